/*
 * Sends pointer moves to the PointerMover installed by setPointer, or, when none is installed, to
 * cursorMover, which moves the real cursor through QCursor::setPos.
 */
#include "platform/pointer.h"

#include <QCursor>

namespace ui {

namespace {

class CursorMover final : public PointerMover
{
public:
    void moveTo(QPoint screenPosition) override { QCursor::setPos(screenPosition); }
};

CursorMover cursorMover;
PointerMover *installedMover = nullptr;

} // namespace

PointerMover &pointer()
{
    return installedMover ? *installedMover : static_cast<PointerMover &>(cursorMover);
}

void setPointer(PointerMover *mover)
{
    installedMover = mover;
}

} // namespace ui

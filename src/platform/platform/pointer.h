#pragma once

// Moving the mouse pointer to a screen position, behind an interface so that
// tests record the move instead of making it:
//
//     ui::pointer().moveTo(QPoint(400, 360));

#include <QPoint>

namespace ui {

class PointerMover
{
public:
    virtual ~PointerMover() = default;
    virtual void moveTo(QPoint screenPosition) = 0;
};

// The mover in force: QCursor::setPos unless a test installed a double.
PointerMover &pointer();
// Installs `mover` (not owned); nullptr restores the real one.
void setPointer(PointerMover *mover);

} // namespace ui

#include "platform/translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace ui {

bool installNorwegianTranslation()
{
    // Lives as long as the application, which keeps a pointer to it.
    static QTranslator translator;
    if (!translator.isEmpty())
        return true;
    if (!translator.load(u":/translations/pontarel_nb.qm"_qs))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace ui

#include "app/startup.h"

#include <QtGlobal>

QString missingDisplayMessage()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QString();
    return u"PONTAREL trenger en skjerm å vise vinduene på, men fant ingen "
           u"(DISPLAY og WAYLAND_DISPLAY er ikke satt).\n"
           u"Start programmet fra et skrivebord, eller på en virtuell skjerm:\n"
           u"    xvfb-run -a -s \"-screen 0 1280x1024x24\" scripts/run.sh\n"
           u"\n"
           u"PONTAREL needs a display for its windows and found none "
           u"(DISPLAY and WAYLAND_DISPLAY are not set).\n"
           u"Start it from a desktop session, or on a virtual display:\n"
           u"    xvfb-run -a -s \"-screen 0 1280x1024x24\" scripts/run.sh\n"_qs;
}

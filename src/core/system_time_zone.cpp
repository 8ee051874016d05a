#include "core/system_time_zone.h"

#include <QtCore/QFileInfo>
#include <QtCore/QtGlobal>

#include <ctime>

void pinSystemTimeZone()
{
#if defined(Q_OS_LINUX)
    static const char *const zoneFile = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(zoneFile)))
        return;
    // The leading colon is the C library's form for a zone file; Qt reads ":/etc/localtime"
    // as the system's zone too.
    qputenv("TZ", QByteArray(":") + zoneFile);
    tzset();
#endif
}

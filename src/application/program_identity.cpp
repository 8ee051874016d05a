#include "application/program_identity.h"

#include "application/settings/program_settings.h"

TProgramIdentity::TProgramIdentity(int appNum)
    : appNum(appNum)
    , appName(applicationName(appNum))
{
}

QString applicationName(int appNum)
{
    return TProgramSettings::appNameFor(appNum);
}

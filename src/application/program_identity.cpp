#include "application/program_identity.h"

TProgramIdentity::TProgramIdentity(int appNum)
    : appNum(appNum)
    , appName(applicationName(appNum))
{
}

QString applicationName(int appNum)
{
    switch (appNum) {
    case 1:
        return QStringLiteral("Yarvela");
    case 2:
        return QStringLiteral("Zentoria");
    default:
        return QStringLiteral("Zentoria Admin");
    }
}

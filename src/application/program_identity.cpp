/*
 * Holds the values that tell the two products apart. The constructor sets only the number and the
 * name looked up for it; the other fields keep their defaults until productIdentityChoose
 * overwrites some of them.
 */
#include "application/program_identity.h"

#include "application/settings/program_settings.h"

TProgramIdentity::TProgramIdentity(int appNum)
    : appNum(appNum)
    , appName(applicationName(appNum))
{
}

void productIdentityChoose(TProgramIdentity &identity)
{
    // Each branch sets only what differs from the defaults: application 2 keeps the default splash
    // and about pictures, while application 1 keeps the default image and animation suffixes.
    if (identity.appNum == 2) {
        identity.logoName = QStringLiteral("Zentoria-Hero-DARK-RGB_8bit");
        identity.wordmarkName = QStringLiteral("header_wordmark_zen");
        identity.productKey = QStringLiteral("zentoria");
        identity.imageSuffix = QStringLiteral("_zen");
        identity.animationSuffix = QStringLiteral("_zen");
        identity.windowIconName = QStringLiteral("main_toolbar/Zentoria-Hero-DARK-RGB_8bit@2x");
    } else if (identity.appNum == 1) {
        identity.logoName = QStringLiteral("Yarvela-Hero-DARK-RGB_8bit");
        identity.wordmarkName = QStringLiteral("header_wordmark_yar");
        identity.productKey = QStringLiteral("yarvela");
        identity.splashName = QStringLiteral("splash_yarvela");
        identity.aboutPictureName = QStringLiteral("splash_yarvela");
        identity.windowIconName = QStringLiteral("main_toolbar/Yarvela-Hero-DARK-RGB_8bit@2x");
    }
}

QString applicationName(int appNum)
{
    return TProgramSettings::appNameFor(appNum);
}

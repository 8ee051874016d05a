#pragma once

#include <QtCore/QString>

// The product identity chosen in main(): one code base builds Zentoria (application
// number 2) and Yarvela (1), and this record switches names, images and defaults.
struct TProgramIdentity
{
    explicit TProgramIdentity(int appNum);

    int appNum;
    bool launchOnly = false;
    bool detailsAsInformativeText = true;
    QString appName;
    QString logoName;
    QString wordmarkName;
    QString productKey;
    QString launchOnlyMessage;
    QString supportMessage;
    QString imageSuffix;
    QString animationSuffix = QStringLiteral("_yar");
    // Pictures under ":/images/" without extension: the start-up screen's, the about
    // box's, and the window icon's (a PNG). The start and finish sounds are
    // ":/wave/<product>/program_start.ogg" and "program_finish.ogg" (the settings' sound paths).
    QString splashName = QStringLiteral("splash_cloud");
    QString aboutPictureName = QStringLiteral("splash_cloud");
    QString windowIconName;
};

// The identity of the product of an application number as its main() chooses it: Zentoria's
// (2) or Yarvela's (1) pictures, keys and suffixes; another number keeps the defaults.
void productIdentityChoose(TProgramIdentity &identity);

// The product name of an application number, from the settings' application-name table;
// empty for a number outside it.
QString applicationName(int appNum);

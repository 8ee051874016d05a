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
};

// The product name of an application number, from the settings' application-name table;
// empty for a number outside it.
QString applicationName(int appNum);

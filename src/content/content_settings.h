#pragma once

#include <QtCore/QString>

// The program's settings that content reads, given to it by the program as they change.
struct TContentSettings
{
    static TContentSettings &instance();

    // The current language code, as the language switch sets it.
    QString languageCode = QStringLiteral("en_US");
    // Rhythm values are named the American way (eighth note, not quaver).
    bool americanRhythmNames = false;
};

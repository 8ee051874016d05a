#pragma once

#include <QtCore/QString>
#include <QtCore/QTranslator>

#include <memory>

// The program's settings that content reads, given to it by the program as they change.
struct TContentSettings
{
    static TContentSettings &instance();

    // The current language code, as the language switch sets it.
    QString languageCode = QStringLiteral("en_US");
    // Rhythm values are named the American way (eighth note, not quaver).
    bool americanRhythmNames = false;
    // The same as the naming that duration tags expand with: TDuration::American or British.
    int rhythmNaming() const;
    // The content catalogue of the current language, asked directly to tell a missing
    // translation from a text that translates to itself; null when none is loaded.
    std::shared_ptr<const QTranslator> contentTranslator;
};

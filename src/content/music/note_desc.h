#pragma once

#include <QtCore/QString>

// The texts of note names as the user reads them: "C#", "Bb", or with German note names
// "B" for B flat and "H" for B.
class TNoteDesc
{
public:
    static constexpr char trContext[] = "TNoteDesc";

    // Translated; the German spellings of the B notes when the German note-name setting
    // is on. Empty for nnNone and any value outside the note names.
    static QString name(int noteName);
    // The untranslated text, with the German spellings of the B notes when asked.
    static QString rawName(int noteName, bool german);
};

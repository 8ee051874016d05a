#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QStringList>

// Textbook progressions with Neapolitan and augmented-sixth chords, written by hand in four
// parts (soprano, alto, tenor, bass as pwVoiceSet tokens, octave 5 holding middle C) in one
// bar in C major or A minor, and copies with one deliberate fault.

struct ChromaticProgression
{
    const char *name = "";
    QStringList voices;
    QList<int> chords;
    bool minor = false;
    // The resolution rule that judges the chromatic chord; empty for none.
    const char *rule = "";
};
Q_DECLARE_METATYPE(ChromaticProgression)

inline const QList<ChromaticProgression> kTextbookProgressions{
    // bII6 - V - i: b2 falls a diminished 3rd to the leading note, 6 to 5, the doubled 4 to 2.
    {"N6 V i, minor", {"Bb5 G#5 A5", "F5 E5 E5", "D5 B4 C5", "D4 E4 A3"}, {58, 13, 1}, true, "4P23.04"},
    {"N6 V I, major", {"Db6 B5 C6", "Ab5 G5 G5", "F5 D5 E5", "F4 G4 C4"}, {61, 13, 1}, false, "4P23.04"},
    // It+6 - V: #4 rises, the doubled 1 splits to 2 and 7, the bass falls to 5.
    {"It+6 V, major", {"C6 B5", "F#5 G5", "C5 D5", "Ab3 G3"}, {66, 13}, false, "4P23.01"},
    {"It+6 V, minor", {"A5 G#5", "D#5 E5", "A4 B4", "F3 E3"}, {63, 13}, true, "4P23.01"},
    // Fr+6 - V: #4 rises, 1 falls, 2 holds.
    {"Fr+6 V, major", {"C6 B5", "F#5 G5", "D5 D5", "Ab3 G3"}, {67, 13}, false, "4P23.02"},
    {"Fr+6 V, minor", {"A5 G#5", "D#5 E5", "B4 B4", "F3 E3"}, {64, 13}, true, "4P23.02"},
    // Ger+6 - I64 - V: the six-four avoids the fifths; b3 rises to 3 in major, 3 holds in minor.
    {"Ger+6 I64 V, major", {"C6 C6 B5", "F#5 G5 G5", "Eb5 E5 D5", "Ab3 G3 G3"}, {68, 3, 13}, false, "4P23.03"},
    {"Ger+6 I64 V, minor", {"A5 A5 G#5", "D#5 E5 E5", "C5 C5 B4", "F3 E3 E3"}, {65, 3, 13}, true, "4P23.03"},
    // i - iv - V: the alto falls F - E, the tenor A - G#.
    {"i iv V, minor", {"C6 D6 B5", "E5 F5 E5", "A4 A4 G#4", "A3 D4 E4"}, {1, 10, 13}, true},
};

// A copy with one fault, the rows ("rule|position") the default rule set lists for it and the
// progression it copies.
struct FaultyProgression
{
    ChromaticProgression progression;
    QStringList rows;
    const char *original = "";
};

// The textbook progression of the name; an empty one for none.
inline ChromaticProgression textbookProgression(const char *name)
{
    for (const ChromaticProgression &progression : kTextbookProgressions) {
        if (qstrcmp(progression.name, name) == 0)
            return progression;
    }
    return {};
}

inline const QList<FaultyProgression> kFaultyProgressions{
    // The It+6's doubled 1 falls to 7 in both voices.
    {{"It+6 V, both 1s fall", {"C6 B5", "F#5 G5", "C5 B4", "Ab3 G3"}, {66, 13}, false},
     // Falling together they move in octaves into a doubled leading note.
     {"4P23.01|Chord 1, Soprano-Tenor", "4P11.01|Chord 1-2, Soprano-Tenor", "4P04.02|Chord 2, Soprano-Tenor"},
     "It+6 V, major"},
    // The bII6's b2 rises to 2 instead of falling to 7, so the doubled 4 falls to the leading
    // note in its place.
    {{"N6 V i, b2 rises", {"Bb5 B5 C6", "F5 E5 E5", "D5 G#4 A4", "D4 E4 A3"}, {58, 13, 1}, true},
     {"4P23.04|Chord 1, Soprano", "4P23.04|Chord 1, Tenor"},
     "N6 V i, minor"},
    // The alto rises an augmented 2nd F - G# to take the leading note from the tenor, which
    // rises a 5th to E.
    {{"i iv V, augmented 2nd", {"C6 D6 B5", "E5 F5 G#5", "A4 A4 E5", "A3 D4 E4"}, {1, 10, 13}, true},
     {"4P40.04|Chord 2-3, Alto"},
     "i iv V, minor"},
};

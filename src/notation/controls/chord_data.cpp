/*
 * Holds a list of jazz chord types, can fill it from a built-in table, and turns a chord in a key
 * into its symbol text. The list lives in one shared instance, which starts empty. Chord values
 * point at definitions inside such a list, so the list has to be filled before chords are looked
 * up and left unchanged while they are in use.
 */
#include "notation/controls/chord_data.h"

#include "content/music/note_desc.h"

#include <iterator>

// Searches from the front, so the first of two equal numbers wins. The pointer refers to an
// element of this list and is no longer valid once the list reallocates or is replaced.
const TChordDefinition *TChordList::findChord(int chordNum) const
{
    for (const TChordDefinition &definition : *this) {
        if (definition.chordNum == chordNum)
            return &definition;
    }
    return nullptr;
}

TChordData &TChordData::instance()
{
    static TChordData data;
    return data;
}

TChordList TChordData::builtInChords()
{
    struct Entry
    {
        int chordNum;
        const char *symbol;
        // Alternatives lead to the same type: both "augmented-seventh" and "dominant,alter#5"
        // stand for number 9, "+7".
        const char *kinds;
    };
    // The kind keys are a MusicXML kind value followed by "," + degree-type + alteration
    // ("#", "b" or nothing) + degree-value for each degree the harmony lists.
    static constexpr Entry entries[] = {
        {1, "", "major"},
        {2, "m", "minor"},
        {3, "+", "augmented"},
        {4, "dim", "diminished"},
        {5, "7", "dominant"},
        {6, "maj7", "major-seventh"},
        {7, "m7", "minor-seventh"},
        {8, "dim7", "diminished-seventh"},
        {9, "+7", "augmented-seventh;dominant,alter#5"},
        {10, "m7b5", "half-diminished;minor-seventh,alterb5"},
        {11, "m(maj7)", "major-minor"},
        {12, "6", "major-sixth"},
        {13, "m6", "minor-sixth"},
        {14, "9", "dominant-ninth;dominant,add9"},
        {15, "maj9", "major-ninth;major-seventh,add9"},
        {16, "m9", "minor-ninth;minor-seventh,add9"},
        {17, "11", "dominant-11th"},
        {18, "maj11", "major-11th"},
        {19, "m11", "minor-11th"},
        {20, "13", "dominant-13th"},
        {21, "maj13", "major-13th"},
        {22, "m13", "minor-13th"},
        {23, "sus2", "suspended-second"},
        {24, "sus4", "suspended-fourth"},
        {25, "7sus4", "suspended-fourth,add7"},
        {26, "5", "power"},
        {27, "add9", "major,add9"},
        {28, "6/9", "major-sixth,add9"},
        {29, "7b9", "dominant,addb9;dominant-ninth,alterb9"},
        {30, "7#9", "dominant,add#9;dominant-ninth,alter#9"},
        {31, "7b5", "dominant,alterb5"},
        {32, "7#5#9", "dominant,alter#5,add#9"},
        {33, "maj7#5", "major-seventh,alter#5"},
        {34, "maj7#11", "major-seventh,add#11"},
        {35, "7#11", "dominant,add#11"},
    };
    TChordList list;
    list.reserve(std::size(entries));
    for (const Entry &entry : entries) {
        list.append(TChordDefinition{entry.chordNum, QString::fromLatin1(entry.symbol),
                                     QString::fromLatin1(entry.kinds)});
    }
    return list;
}

bool TChordData::builtInLoadIfEmpty()
{
    // Replacing a filled list would leave pointers from findChord() dangling.
    if (!chords.isEmpty())
        return false;
    chords = builtInChords();
    return true;
}

// Root C, symbol "m7" and bass G give "Cm7/G".
QString jazzChordText(const TJazzChordValue &value, const TKey &key, const TChordSymbolMap &symbolMap, bool german)
{
    if (!value.chord || !value.root.isValid())
        return QString();
    const QString root = TNoteDesc::rawName(key.noteNameOf(value.root), german);
    if (root.isEmpty())
        return QString();
    QString text = root + symbolMap.value(value.chord->chordNum, value.chord->symbol);
    if (value.slash.isValid()) {
        const QString bass = TNoteDesc::rawName(key.noteNameOf(value.slash), german);
        // A bass that yields no name is dropped and the chord is still written, whereas a root
        // without a name empties the whole text.
        if (!bass.isEmpty())
            text += QLatin1Char('/') + bass;
    }
    return text;
}

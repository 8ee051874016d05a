#pragma once

#include "content/music/key.h"
#include "content/music/sca_deg.h"
#include "notation/model/chord_symbol_map.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One jazz chord type: its number and its symbol after the root ("m7", "maj7", "" for a
// major triad).
struct TChordDefinition
{
    int chordNum = 0;
    QString symbol;
    // For the MusicXML import: the MusicXML kind keys the chord answers to, separated by
    // ";" (a kind value with its degrees appended, e.g. "dominant,add9").
    QString musicXmlChordKind;
};

// The jazz chord types by number.
class TChordList : public QList<TChordDefinition>
{
public:
    using QList<TChordDefinition>::QList;

    // The definition with that number; null when there is none.
    const TChordDefinition *findChord(int chordNum) const;
};

// The program's jazz chord types, filled by whoever loads the reference content; empty
// until then.
class TChordData
{
public:
    static TChordData &instance();

    // For the MusicXML import: the usual jazz chord kinds (triads, sixths, sevenths,
    // suspensions, ninths, elevenths, thirteenths and common alterations), each with its
    // symbol and MusicXML kind keys, standing in for the reference content.
    static TChordList builtInChords();
    // Fills the list with builtInChords() when nothing else has filled it; true when it
    // did. A list that holds chords is kept as it is.
    bool builtInLoadIfEmpty();

    TChordList chords;
};

// A jazz chord: its type, its root and its bass (slash) as degrees of a key; a bass whose
// degree is 0 means none.
struct TJazzChordValue
{
    const TChordDefinition *chord = nullptr;
    TScaDeg root;
    TScaDeg slash;
};

// The chord-symbol text of a jazz chord in a key: the root's note name, the type's symbol
// (the score's own spelling in symbolMap when it has one) and "/" with the bass's note
// name when there is a bass. German spells the B notes the German way. Empty without a
// chord type or a root in the key.
QString jazzChordText(const TJazzChordValue &value, const TKey &key, const TChordSymbolMap &symbolMap, bool german);

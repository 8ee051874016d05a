#pragma once

#include "content/music/note_name.h"

#include <QtCore/QList>
#include <QtCore/QMap>

// How to spell each of the twelve pitch classes (C = 0): pitch class -> note name.
using TSpellingMap = QMap<int, TNoteName>;

// For each name in order, its pitch class is spelled with it (a later name replaces an
// earlier one of the same class).
TSpellingMap buildSpellingMap(const QList<TNoteName> &noteNames);
void addToSpellingMap(TSpellingMap &map, int noteName);
// The map's spelling of the number's pitch class, else the sharp or flat spelling;
// nnNone for a negative number.
TNoteName spellingMapNoteName(const TSpellingMap &map, int midiNote, bool sharps);

// The usual chromatic spelling: C C# D Eb E F F# G Ab A Bb B.
const TSpellingMap &preferredSpellingMap();
// The names random pitches may be restricted to: the naturals with Eb and Bb.
const QList<TNoteName> &plainNoteNames();

#pragma once

#include <QtCore/QString>

class TfrmNotePalette;
class TMidiPlayList;
class TNotation;

// The staves of the library editors that show a record's note strings: loading a part,
// reading it back, comparing it with the stored string and playing what they show.
class TLibraryEditorStaff
{
public:
    // Whether the stored note string and a part's play string name the same notes.
    static bool sameNotes(const QString &stored, const QString &shown);
    // The play string of the part; empty when the notation has no such part.
    static QString partNotes(const TNotation *notation, int part);
    // Loads the note string into the part, when the notation has it.
    static void loadPart(TNotation *notation, int part, const QString &notes);
    // Adds an editable part in the clef: no time signature, one measure.
    static void addEditablePart(TNotation *notation, int clef);
    // The end of a staff's set-up, after its parts: a bar, the palette that enters notes and
    // the prompt duration (not yet shown), then the layout.
    static void finishSetUp(TNotation *notation, TfrmNotePalette *palette, int promptDuration);
    // Stops what plays and plays the list, when there is a player.
    static void play(const TMidiPlayList &list);
};

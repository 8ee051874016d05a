#pragma once

#include "sound/midi/midi_play_list.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One rhythm fragment of the supplied table: a short notated pattern of one or more beats,
// with its length in beats for each beat unit in simple and in compound time, and what the
// generator needs to know of its notes.
class TRhy_DBFragment
{
public:
    // The length in beats where the beat is the note value (2, 4, 8 or 16); 0 for any
    // other value and where the fragment does not fit that beat.
    int lengthFor(int beatUnit, bool compound) const;
    // Stores the text and derives the notes and the facts about them.
    void setRhythm(const QString &text);

    int rhythmNum = 0;
    QString rhythm;
    bool tie = false;
    bool syncopated = false;
    int length2Simp = 0;
    int length4Simp = 0;
    int length8Simp = 0;
    int length16Simp = 0;
    int length2Comp = 0;
    int length4Comp = 0;
    int length8Comp = 0;
    int length16Comp = 0;
    QString defaultGrouping;

    TMidiPlayList notes;
    int noteCount = 0;
    bool hasDots = false;
    bool hasRests = false;
    bool hasTuplets = false;
    bool equalDurations = false;
    QList<int> distinctLengths;
    // Where a beat group may end inside the fragment, in ticks at 1,024 to the whole note,
    // and its total length last.
    QList<int> groupLengths;
};

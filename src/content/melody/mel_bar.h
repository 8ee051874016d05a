#pragma once

#include "content/melody/mel_note.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TMidiPlayList;

// One bar of a melody. Lengths are ticks at 1,024 to the whole note; a tuplet group counts
// with its whole length, so that three triplet quavers fill exactly a crotchet.
class TMel_Bar : public QList<TMel_Note>
{
public:
    // Every note of the rhythm (the rhythm form of the note-string language) without a degree.
    static TMel_Bar fromRhythm(const QString &rhythm);
    static TMel_Bar fromPlayList(const TMidiPlayList &list, int tag);
    // Whether the rhythm fills exactly one bar of the time signature.
    static bool isWholeBar(const QString &rhythm, int timeSig);

    bool allRests() const;
    bool hasRest() const;
    bool hasTripletQuaver() const;
    int ticks() const;
    // Where the note (0-based index) starts in the bar; the note after a tuplet group starts
    // exactly at the group's whole length.
    int ticksBefore(qsizetype index) const;
};

#pragma once

#include "notation/model/notation_score.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TContentExtract;

// The positions of an extract as the editor shows and takes them: times "m:ss.sss" for
// recordings, MIDI and web videos, bar:beat texts and indexes into the score's beat table
// for notation, the length of a beat range, and the conversion between the extract's bar
// and beat columns and beat-table indexes. Reads only the beat table and the duration.
class TExtractPositions
{
public:
    using BeatTable = QList<TNotationScore::BeatPosition>;

    static QString msecsText(int msecs);
    // Milliseconds from 0 to the duration; false for anything else.
    bool parseMsecsText(const QString &text, int &msecs) const;
    QString barBeatText(int index) const;
    // The first index whose (bar, beat) is not before the pair; -1 when all are.
    int findBeat(int bar, int beat) const;
    bool parseBarBeat(const QString &text, int &index) const;
    // Whole bars and remaining beats from index s to index e (s <= e), as "bars:beats".
    QString barBeatLengthText(int s, int e) const;

    // Beat-table indexes of an extract's start and end; the table is not empty.
    int startIndexOf(const TContentExtract &extract) const;
    int endIndexOf(const TContentExtract &extract, bool hasAnacrusis) const;
    // Writes the start or end columns from an index, marking the extract modified when one
    // changes.
    void storeStartIndex(TContentExtract &extract, int index) const;
    void storeEndIndex(TContentExtract &extract, int index) const;

    BeatTable beatTable;
    int durationMs = 0;
};

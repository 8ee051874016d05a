#pragma once

#include "content/theory_reference/chord.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// Chords of the chord library, shared with whoever looked them up.
class TChordList : public QList<QSharedPointer<TChord>>
{
public:
    using QList<QSharedPointer<TChord>>::QList;

    QList<int> chordNumbers() const;
    QSharedPointer<TChord> findChord(int chordNum) const;
    QSharedPointer<TChord> findJazzChord(int jazzTonality, int jazzExtension) const;
    // Another chord, not marked deleted, with the same current name (ignoring case) as the
    // chord at index; -1 when there is none.
    qsizetype indexOfSameName(qsizetype index) const;
    // A copy sorted by current name with the thread's collator, ignoring case.
    TChordList sorted() const;
};

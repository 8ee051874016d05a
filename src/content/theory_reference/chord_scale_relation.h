#pragma once

#include "content/theory_reference/chord.h"
#include "content/theory_reference/scale.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// The scales that go with one chord of the chord library, in ascending scale number.
struct TChordScaleRelation
{
    QSharedPointer<TChord> chord;
    TScaleList scales;
};

using TChordScaleRelationList = QList<QSharedPointer<TChordScaleRelation>>;

// The chord-scale relations, read after the chord and scale libraries, whose records they
// keep; one relation per chord that has scales, in ascending chord number.
class TChordScaleRelationData : public TChordScaleRelationList
{
public:
    static QSharedPointer<TChordScaleRelationData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    int count() const { return int(size()); }

    QList<int> chordNumbers() const;
    QSharedPointer<TChordScaleRelation> findRelation(int chordNum) const;
    void relationsForChords(const QList<int> &chordNums, TChordScaleRelationList &relations) const;
};

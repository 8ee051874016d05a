#pragma once

#include "content/theory_reference/chord_scale_relation.h"
#include "content/topics/topic_level.h"

// A level of the chord-scale relationship topic: the chords asked about, as relations of
// the program's chord-scale relation data in the order they were stored (one
// Z_CHOSCAREL_RELATION row per chord). The level row has no columns of its own.
class TZChoScaRelLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZChoScaRelLevel(QObject *parent = nullptr);
    ~TZChoScaRelLevel() override;

    // A level needs chords, and every chord needs a scale that is offered for it and not
    // for every other chord. A level whose chords were changed (childrenModified) also
    // needs, for every chord, a scale of another chord to offer beside its own; a stored
    // level without one still loads and runs.
    QString check() const override;
    // Chords without relation data are left out.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    QList<int> chordNumbers() const;
    // Chords without relation data are left out.
    void setChordNumbers(const QList<int> &numbers);

    TChordScaleRelationList relations;
};

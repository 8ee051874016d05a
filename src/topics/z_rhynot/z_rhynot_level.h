#pragma once

#include "content/music/duration_list.h"
#include "content/topics/topic_level.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "topics/level_duration/level_duration.h"

// A level of the note value topic (121, level table Z_RHYNOT, no columns of its own): the
// note and rest values it asks about, rows of L_DURATION. The level keeps a decaying
// repeat generator for the answer's position, so that one position seldom comes twice in
// a row while the level lives.
class TZRhyNotLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZRhyNotLevel(QObject *parent = nullptr);
    ~TZRhyNotLevel() override;

    QString check() const override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Fills the list with up to maximum distinct values of the level, shortest first (a
    // note before its rest), and answers the index of the value to ask; -1 when the
    // maximum is 0 or the level has no values.
    int chooseDurations(TDurationList &list, int maximum);

    TLevelDuration duration;

private:
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> mAnswerIndex;
};

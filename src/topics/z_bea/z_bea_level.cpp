/*
 * Narrows the rhythm block to the metres this topic offers, adds a test for beamable notes to the
 * block's own check, and leaves reading and writing to the block under this level's number.
 */
#include "topics/z_bea/z_bea_level.h"

#include "content/music/note_value_order.h"
#include "content/music/time_sig_data.h"

namespace {

constexpr int EighthNote = 8;

} // namespace

TZBeaLevel::TZBeaLevel(QObject *parent)
    : TTopicLevel(parent)
{
    // Runs from the end, so that a removal shifts only entries already looked at.
    for (qsizetype i = rhythm.availableTimeSigs.size() - 1; i >= 0; --i) {
        const int beats = TTimeSigData::timeSig(rhythm.availableTimeSigs.at(i)).beatCount;
        if (beats == 5 || beats == 7)
            rhythm.availableTimeSigs.removeAt(i);
    }
}

TZBeaLevel::~TZBeaLevel() = default;

QString TZBeaLevel::check() const
{
    const QString message = rhythm.check(1, 1);
    if (!message.isEmpty())
        return message;
    for (const TLevelRhythmTimeSig *timeSig : rhythm.timeSigs) {
        const int shortest = timeSig->shortestDuration();
        // A shortest duration of 0 is refused before the comparison. One failing time signature
        // fails the level, and the message names the first such one.
        if (shortest == 0 || !noteValueAtMost(shortest, EighthNote))
            return tr("You haven't selected any notes that need beaming for time signature of %1.")
                .arg(TTimeSigData::timeSigName(timeSig->timeSig));
    }
    return QString();
}

bool TZBeaLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return rhythm.readChildren(result, batch, levelNum);
}

bool TZBeaLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return rhythm.writeChildren(result, database, levelNum);
}

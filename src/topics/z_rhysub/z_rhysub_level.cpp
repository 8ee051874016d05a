/*
 * Holds the durations of a subdivision level, decides whether a question can be made from them,
 * and passes loading and storing on under the level's number.
 */
#include "topics/z_rhysub/z_rhysub_level.h"

#include "content/music/duration_list.h"

#include <algorithm>

TZRhySubLevel::TZRhySubLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZRhySubLevel::~TZRhySubLevel() = default;

QString TZRhySubLevel::check() const
{
    const QList<TDuration> &list = durations.durations;
    // Catches a note paired with the rest of the same length: a crotchet and a crotchet rest agree
    // in duration and dots.
    if (list.size() < 2
        || (list.size() == 2 && list.at(0).duration == list.at(1).duration && list.at(0).dotted == list.at(1).dotted))
        return tr("You must select at least two notes or rests of different durations!");
    TDurationList all;
    all.append(list);
    // Uses the same division test as the drill, so a level that passes has at least one value to
    // display. A crotchet with a dotted crotchet passes the first test but fails here, as neither
    // fits evenly into the other.
    const bool divisible = std::any_of(list.begin(), list.end(), [&all](const TDuration &value) {
        TDurationList dividers;
        all.subdivisionsOf(dividers, value);
        return !dividers.isEmpty();
    });
    if (!divisible)
        return tr("At least one of the values that you choose must have other values that will divide evenly into "
                  "it.  For example, if you have a minim (half note) selected, and only have a dotted quaver (dotted "
                  "eighth note) selected, this will not form a valid selection.");
    return {};
}

bool TZRhySubLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return durations.readChildren(result, batch, levelNum);
}

bool TZRhySubLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return durations.writeChildren(result, database, levelNum);
}

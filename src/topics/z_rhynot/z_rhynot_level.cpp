/*
 * Holds the durations of one level, loads and stores them under the level's number, and picks the
 * values and the answer of a question.
 */
#include "topics/z_rhynot/z_rhynot_level.h"

#include "core/random/random.h"

TZRhyNotLevel::TZRhyNotLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZRhyNotLevel::~TZRhyNotLevel() = default;

QString TZRhyNotLevel::check() const
{
    if (duration.durations.isEmpty())
        return tr("You must select at least one note or rest!");
    return {};
}

bool TZRhyNotLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return duration.readChildren(result, batch, levelNum);
}

bool TZRhyNotLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return duration.writeChildren(result, database, levelNum);
}

int TZRhyNotLevel::chooseDurations(TDurationList &list, int maximum)
{
    list.clear();
    if (maximum <= 0)
        return -1;
    // Drawing from a copy without putting back leaves the level's own list whole and takes no
    // entry twice.
    QList<TDuration> left = duration.durations;
    while (list.size() < maximum && !left.isEmpty())
        list.append(left.takeAt(TRandom::randomInt(int(left.size()))));
    list.sort();
    if (list.isEmpty())
        return -1;
    // Drawn after the sort, because the index refers to the sorted list; six values give the range
    // 0 to 5, both ends included.
    return mAnswerIndex.generate(0, int(list.size()) - 1);
}

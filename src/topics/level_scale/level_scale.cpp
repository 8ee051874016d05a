/*
 * Reads and writes the scales and direction flags of a level, and picks the scale to ask together
 * with its answer list. The flags travel with the level row, while the scales have their own table
 * and are replaced as a whole. Both choosing methods apply the same rule about the melodic minor,
 * so an answer list does not offer a scale that could not have been asked in that direction.
 */
#include "topics/level_scale/level_scale.h"

#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QList>

#include <memory>

namespace {

const QString ScaleTable = QStringLiteral("L_SCALE");
const QString ScaleColumn = QStringLiteral("SCALE_NUM");
const QString UpColumn = QStringLiteral("SCALE_UP");
const QString DownColumn = QStringLiteral("SCALE_DOWN");
const QString UpDownColumn = QStringLiteral("SCALE_UP_DOWN");

bool mayAsk(const TScale &scale, int direction)
{
    // Only the purely descending direction is refused for the melodic minor; up, then down remains
    // allowed.
    return direction != TLevelScale::Descending || scale.scaleNum != TScale::MelodicMinorNum;
}

} // namespace

void TLevelScale::bindValues(TSqlQuery &query) const
{
    query.bindInt(UpColumn, scaleUp ? 1 : 0);
    query.bindInt(DownColumn, scaleDown ? 1 : 0);
    query.bindInt(UpDownColumn, scaleUpDown ? 1 : 0);
}

void TLevelScale::readValues(TSqlQuery &query)
{
    scaleUp = query.valueInt(UpColumn) != 0;
    scaleDown = query.valueInt(DownColumn) != 0;
    scaleUpDown = query.valueInt(UpDownColumn) != 0;
}

QString TLevelScale::check() const
{
    if (!scaleUp && !scaleDown && !scaleUpDown) {
        return tr("You haven't selected a direction for your scales!  Scales must be played either ASCENDING, "
                  "DESCENDING or ASCENDING, THEN DESCENDING!");
    }
    return QString();
}

bool TLevelScale::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, ScaleTable))
        return false;
    QList<int> nums;
    const int scaleAt = query->record().indexOf(ScaleColumn);
    while (query->next())
        nums.append(query->valueIntAt(scaleAt));
    // next() also returns false on an error, so this has to be told apart from the normal end of
    // the rows.
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    // Assigned only after all rows were read, so a failed read leaves the previous scales in
    // place.
    scales = TScaleData::instance()->fromNums(nums);
    return true;
}

bool TLevelScale::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    return query.intListReplace(result, ScaleTable, QStringLiteral("LEVEL_DEF_NUM"), levelNum, ScaleColumn,
                                scales.nums());
}

QSharedPointer<TScale> TLevelScale::chooseScale(int &direction, bool allowUpDown)
{
    struct Candidate
    {
        QSharedPointer<TScale> scale;
        int direction;
    };
    // Each allowed pair of scale and direction is one entry. Two scales, one of them the melodic
    // minor, with up and down switched on give three entries: the other scale twice, the melodic
    // minor once.
    QList<Candidate> candidates;
    for (const QSharedPointer<TScale> &scale : std::as_const(scales)) {
        if (scaleUp)
            candidates.append({scale, Ascending});
        if (scaleDown && mayAsk(*scale, Descending))
            candidates.append({scale, Descending});
        if (allowUpDown && scaleUpDown)
            candidates.append({scale, AscendingDescending});
    }
    // Happens not only without scales: a level with just the melodic minor and only the descending
    // direction has no entry either.
    if (candidates.isEmpty())
        return {};
    const Candidate &chosen = candidates.at(scaleGenerator.generate(0, int(candidates.size()) - 1));
    direction = chosen.direction;
    return chosen.scale;
}

int TLevelScale::chooseScaleChoices(TScaleList &choices, int direction, int otherCount,
                                    const QSharedPointer<TScale> &asked)
{
    choices.clear();
    // A copy, since the draws remove entries and the level's own list must stay complete.
    TScaleList pool = scales;
    // A draw that lands on a scale that may not be offered is still spent.
    for (int draw = 0; draw < otherCount && !pool.isEmpty(); ++draw) {
        const QSharedPointer<TScale> scale = pool.takeAt(TRandom::randomInt64(pool.size()));
        // With otherCount 3, a draw that hits the asked scale leaves at most two others in the
        // answers.
        if (!mayAsk(*scale, direction) || (asked && scale->scaleNum == asked->scaleNum))
            continue;
        choices.append(scale);
    }
    if (asked) {
        choices.append(asked);
        choices = choices.sorted();
        // QSharedPointer compares by address, so this finds the very object appended above, at its
        // place after sorting.
        return int(choices.indexOf(asked));
    }
    choices = choices.sorted();
    if (choices.isEmpty())
        return -1;
    // Nothing was asked beforehand, so the index drawn here names the answer.
    return choiceGenerator.generate(0, int(choices.size()) - 1);
}

/*
 * Keeps the intervals selected for a level per direction group, loads and stores them, counts them
 * for the owner's checks, and builds a question with its answer choices. Reading filters rows
 * through allowedGroups and allowedIntervals, so the owner must fill both lists before it reads.
 * The counts and the question take two group numbers and treat the selections of both as one pool.
 * The question generator keeps state between calls, although chooseInterval is const.
 */
#include "topics/level_interval/level_interval_group.h"

#include "content/music/interval.h"
#include "content/music/interval_inverse.h"
#include "content/music/interval_name.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtSql/QSqlRecord>

#include <algorithm>
#include <memory>

using namespace TIntervalNameNS;

namespace {

const QString IntervalTable = QStringLiteral("L_INTERVAL");

// The code an interval sorts by: twice its own, the tritones between their neighbours.
int sortKey(int interval)
{
    if (interval == intTritone)
        return 38 * 2 + 1;
    if (interval == intCompTritone)
        return 107 * 2 + 1;
    return interval * 2;
}

// Whether a code is dropped from the distinct intervals because one it pairs with is there.
bool hasPartner(int interval, const QList<int> &intervals)
{
    switch (interval) {
    case intDim1:
        return intervals.contains(intAug1);
    case intDim2:
        return intervals.contains(intAug2);
    case intDim3:
        return intervals.contains(intAug3);
    case intDim4:
        return intervals.contains(intAug4);
    case intTritone:
        return intervals.contains(intAug4) || intervals.contains(intDim5);
    case intCompTritone:
        return intervals.contains(intAug11) || intervals.contains(intDim12);
    default:
        return false;
    }
}

} // namespace

bool TLevelIntervalGroup::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    // Cleared before the query, so a failed read leaves no selections of an earlier level, only
    // the rows read up to the failure.
    selections.clear();
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, IntervalTable))
        return false;
    const QSqlRecord columns = query->record();
    const int groupAt = columns.indexOf(QStringLiteral("GROUP_NUM"));
    const int intervalAt = columns.indexOf(QStringLiteral("INTERVAL_NUM"));
    while (query->next()) {
        const Selection selection{query->valueIntAt(groupAt), query->valueIntAt(intervalAt)};
        // Both lists must contain the row's values; if either list is empty, nothing is kept.
        if (allowedGroups.contains(selection.group) && allowedIntervals.contains(selection.interval))
            selections.append(selection);
    }
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    return true;
}

bool TLevelIntervalGroup::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    // The old rows must go first, because the inserts below write the whole selection again. With
    // no selections the level simply ends up without rows.
    if (!query.deleteWhere(result, IntervalTable, QStringLiteral("LEVEL_DEF_NUM"), levelNum))
        return false;
    if (!query.prepare(result, QStringLiteral("insert into L_INTERVAL(LEVEL_DEF_NUM, GROUP_NUM, INTERVAL_NUM) "
                                              "values (:ldn,:gn,:inn)")))
        return false;
    // The level number is bound once and stays bound for each exec; only the group and the
    // interval change per row.
    query.bindInt(QStringLiteral(":ldn"), levelNum);
    for (const Selection &selection : selections) {
        query.bindInt(QStringLiteral(":gn"), selection.group);
        query.bindInt(QStringLiteral(":inn"), selection.interval);
        if (!query.exec(result))
            return false;
    }
    return true;
}

int TLevelIntervalGroup::countInGroup(int group) const
{
    return int(std::count_if(selections.cbegin(), selections.cend(),
                             [group](const Selection &selection) { return selection.group == group; }));
}

// Counts selections, not distinct intervals: a compound interval selected in both groups counts
// twice.
int TLevelIntervalGroup::countIntervals(int groupA, int groupB) const
{
    return int(std::count_if(selections.cbegin(), selections.cend(), [=](const Selection &selection) {
        return (selection.group == groupA || selection.group == groupB) && intervalIsCompound(selection.interval);
    }));
}

int TLevelIntervalGroup::countDistinctIntervals(int groupA, int groupB) const
{
    QList<int> intervals;
    for (const Selection &selection : selections) {
        if ((selection.group == groupA || selection.group == groupB) && !intervals.contains(selection.interval))
            intervals.append(selection.interval);
    }
    // Runs from the back so that a removal does not shift the positions still to be visited. The
    // order does not affect the result, since a code that serves as partner is never removed: an
    // augmented 4th with a tritone counts 1, a tritone alone also 1.
    for (qsizetype i = intervals.size() - 1; i >= 0; --i) {
        if (hasPartner(intervals.at(i), intervals))
            intervals.removeAt(i);
    }
    return int(intervals.size());
}

void TLevelIntervalGroup::chooseInterval(Selection &out, int groupA, int groupB, QList<int> &choices,
                                         int maxChoices, bool withInversions, bool allowUnison) const
{
    // Set before anything else, so that the early return below leaves a defined result and no
    // choices from the previous question.
    out = Selection{0, intNone};
    choices.clear();

    // An interval selected in both groups stays in twice, because the group belongs to the
    // question as well.
    QList<Selection> candidates;
    for (const Selection &selection : selections) {
        if ((selection.group == groupA || selection.group == groupB)
            && (allowUnison || selection.interval != intUnison))
            candidates.append(selection);
    }
    if (candidates.isEmpty())
        return;
    // Both bounds are inclusive, hence the size minus one; the list must not be empty here.
    out = candidates.at(mQuestion.generate(0, int(candidates.size()) - 1));
    const auto question = TIntervalName(out.interval);

    QList<TIntervalName> named;
    for (const Selection &candidate : std::as_const(candidates))
        addIntervalChoice(named, TIntervalName(candidate.interval), question);
    for (const TIntervalName interval : std::as_const(named))
        choices.append(int(interval));

    // Without inversions this stays intNone, so that only the question's own interval is protected
    // from the cut.
    int protectedInversion = intNone;
    if (withInversions) {
        protectedInversion = intervalSimpleInversion(question);
        // The loop runs over a copy because it appends to choices; otherwise it would iterate over
        // a list that changes under it and would also invert the inversions just added.
        const QList<int> plain = choices;
        for (const int interval : plain) {
            const int inversion = intervalSimpleInversion(interval);
            if (!choices.contains(inversion))
                choices.append(inversion);
        }
    }

    // The cut stops once only the question's interval and its inversion are left, so a
    // maximum below two cannot keep it going.
    const auto removable = [&](int interval) { return interval != out.interval && interval != protectedInversion; };
    // A draw that hits a protected interval removes nothing and the next pass draws again. With
    // six choices and a maximum of 4, the loop ends after two removals; with a maximum of 1 and a
    // distinct inversion present, it ends at two choices.
    while (choices.size() > qMax(maxChoices, 0) && std::any_of(choices.cbegin(), choices.cend(), removable)) {
        const int position = TRandom::randomInt(int(choices.size()));
        if (removable(choices.at(position)))
            choices.removeAt(position);
    }
    // Sorted after the cut, so the position of an interval does not depend on the order of
    // selection.
    std::sort(choices.begin(), choices.end(), intervalLess);
}

// The paired groups share the plain direction words, so the text alone does not tell group 1 from
// 4, 6 or 8.
QString TLevelIntervalGroup::groupName(int group)
{
    switch (group) {
    case 0:
        return tr("None");
    case 1:
    case 4:
    case 6:
    case 8:
        return tr("Asc.");
    case 2:
    case 5:
    case 7:
    case 9:
        return tr("Desc.");
    case 3:
        return tr("Harmonic");
    default:
        return QString();
    }
}

bool TLevelIntervalGroup::intervalLess(int a, int b)
{
    return sortKey(a) < sortKey(b);
}

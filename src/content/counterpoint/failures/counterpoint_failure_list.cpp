/*
 * Filters rule results and prepares their marks for drawing. setFailureId stamps a result's marks
 * with its id and rule, allFailureMarks gathers them, dimUnselectedMarks looks those ids up in the
 * selection, and mergeMarks joins marks on one note. Ids must therefore be stamped before dimming,
 * and dimming comes before merging so that an undimmed mark can lead its group. Only setFailureId
 * and moveResults change what they are given; the rest return new lists.
 */
#include "content/counterpoint/failures/counterpoint_failure_list.h"

#include "content/counterpoint/rules/rule_result.h"
#include "widget/skin/skinning.h"

#include <algorithm>

namespace TCounterpoint {

namespace {

// A mark's dimmed flag is drawFirst: dimmed marks are drawn first, under the others.

// Light grey in both skins.
constexpr int kDimmedColourRole = 44;

// Backs all the result selections below. The predicate is used only during this call, so the
// lambdas may capture their arguments by reference.
template<class Keep>
QList<RuleResult> resultsWhere(const QList<RuleResult> &results, Keep keep)
{
    QList<RuleResult> kept;
    for (const RuleResult &result : results) {
        if (keep(result))
            kept.append(result);
    }
    return kept;
}

// Marks of other kinds, such as lines between notes, stay separate in mergeMarks even when they
// compare equal.
bool mergesOnOneNote(int itemType)
{
    return itemType == TNotationFeedbackKindNS::KindNoteColor
        || itemType == TNotationFeedbackKindNS::KindFilledCircleAbove
        || itemType == TNotationFeedbackKindNS::KindLabelColor;
}

} // namespace

// Overwrites any earlier ids and annotation of the marks. The rule id written here is what
// mergeMarks later joins with commas.
void RuleResult::setFailureId(int id)
{
    failureId = id;
    if (marks.isEmpty())
        return;
    // One list for every mark: the marks share it. The marks are copied once (they are
    // shared with the rule's own results), then changed in place.
    const QList<qint32> ids{id};
    TNotationFeedbackItem *mark = marks.data();
    for (qsizetype i = 0, count = marks.size(); i < count; ++i, ++mark) {
        mark->failureIds = ids;
        mark->annotation = ruleId;
    }
}

QList<RuleResult> failedResults(const QList<RuleResult> &results)
{
    return resultsWithStatus(results, RuleResult::Fail);
}

QList<RuleResult> resultsInBar(const QList<RuleResult> &results, int bar)
{
    return resultsWhere(results, [bar](const RuleResult &result) { return result.bar == bar; });
}

QList<RuleResult> resultsAt(const QList<RuleResult> &results, int bar, int beat)
{
    return resultsWhere(results,
                        [bar, beat](const RuleResult &result) { return result.bar == bar && result.beat == beat; });
}

QList<RuleResult> resultsOnBeat(const QList<RuleResult> &results, int beat)
{
    return resultsWhere(results, [beat](const RuleResult &result) { return result.beat == beat; });
}

QList<RuleResult> resultsForRule(const QList<RuleResult> &results, const QString &ruleId)
{
    return resultsWhere(results, [&ruleId](const RuleResult &result) { return result.ruleId == ruleId; });
}

QList<RuleResult> resultsWithStatus(const QList<RuleResult> &results, int status)
{
    return resultsWhere(results, [status](const RuleResult &result) { return result.status == status; });
}

QList<RuleResult> resultsWithBarIndex(const QList<RuleResult> &results, int measureIndex)
{
    return resultsWhere(results, [measureIndex](const RuleResult &result) {
        return result.firstNoteIndexes.measureIndex == measureIndex;
    });
}

QList<RuleResult> resultsWithEventIndex(const QList<RuleResult> &results, int eventIndex)
{
    return resultsWhere(results, [eventIndex](const RuleResult &result) {
        return result.firstNoteIndexes.eventIndex == eventIndex;
    });
}

// Only the reported bar and beat change. The marks and firstNoteIndexes keep the original note, so
// resultsInBar follows a move while resultsWithBarIndex does not.
void moveResults(QList<RuleResult> &results, const QList<FailureMove> &moves)
{
    for (const FailureMove &move : moves) {
        for (RuleResult &result : results) {
            if (result.failureId == move.failureId) {
                result.bar = move.bar;
                result.beat = move.beat;
            }
        }
    }
}

QList<TNotationFeedbackItem> allFailureMarks(const QList<RuleResult> &results)
{
    QList<TNotationFeedbackItem> marks;
    for (const RuleResult &result : results)
        marks.append(result.marks);
    return marks;
}

QList<TNotationFeedbackItem> dimUnselectedMarks(const QList<TNotationFeedbackItem> &marks, const QSet<int> &selection)
{
    QList<TNotationFeedbackItem> copies = marks;
    if (selection.isEmpty()) {
        for (TNotationFeedbackItem &mark : copies)
            mark.drawFirst = false;
        return copies;
    }
    const QColor dimmedColour = TSkinning::color(kDimmedColourRole);
    for (TNotationFeedbackItem &mark : copies) {
        // One selected id is enough to keep a mark undimmed: with selection {7}, a mark with ids
        // {4, 7} keeps its colour and one with {4} turns grey. A mark without ids counts as
        // unselected.
        const bool selected = std::any_of(mark.failureIds.cbegin(), mark.failureIds.cend(),
                                          [&selection](qint32 id) { return selection.contains(id); });
        mark.drawFirst = !selected;
        if (!selected)
            mark.color = dimmedColour;
    }
    return copies;
}

QList<TNotationFeedbackItem> mergeMarks(const QList<TNotationFeedbackItem> &marks)
{
    QList<TNotationFeedbackItem> sorted = marks;
    // Stable: marks that compare equal and share the dimmed flag keep the failure order, so
    // merged annotations read the same on every run.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TNotationFeedbackItem &a, const TNotationFeedbackItem &b) {
        // The dimmed flag only breaks ties, so equal marks stay adjacent and an undimmed one comes
        // first.
        const int order = a.compare(b);
        if (order != 0)
            return order < 0;
        return !a.drawFirst && b.drawFirst;
    });
    QList<TNotationFeedbackItem> merged;
    for (const TNotationFeedbackItem &mark : std::as_const(sorted)) {
        // Sorting has put equal marks side by side, so comparing with the last merged mark is
        // enough. The first of a group supplies the colour and dimmed flag; later ones add only
        // annotation and ids. Marks "A" with {4} and "B" with {7} become "A,B" with {4, 7}.
        if (!merged.isEmpty() && mergesOnOneNote(mark.itemType) && mark.compare(merged.constLast()) == 0) {
            TNotationFeedbackItem &into = merged.last();
            into.annotation += QLatin1Char(',') + mark.annotation;
            into.failureIds.append(mark.failureIds);
            continue;
        }
        merged.append(mark);
    }
    return merged;
}

} // namespace TCounterpoint

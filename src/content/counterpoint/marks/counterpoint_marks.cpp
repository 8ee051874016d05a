/*
 * Turns the failures of an answer into marks and into texts grouped by bar. compute clears the
 * record, adds the entered events and then the general rules to the same two totals, and takes the
 * percentage last. The text methods read the per-event entries that compute leaves behind, so they
 * give an empty string before it has run.
 */
#include "content/counterpoint/marks/counterpoint_marks.h"

#include "content/counterpoint/rules/rule_result.h"
#include "content/counterpoint/rules/rule_set.h"
#include "content/music/score_text.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <functional>

namespace TCounterpoint {

namespace {

// The items of one text per entered event, grouped by bar: a group closes whenever the bar
// changes and the counter goes up by one per closed group, not to the entry's bar.
QString groupedByBar(const QList<NoteMarks> &entries, const std::function<int(const NoteMarks &)> &numberOf)
{
    if (entries.isEmpty())
        return QString();
    QStringList groups;
    QStringList group;
    int counter = 1;
    for (const NoteMarks &entry : entries) {
        // One entry closes at most one group. Bars 1, 1, 2 give "a:b|c"; a list that starts in bar
        // 2 with two entries gives "|a:b", with an empty first group.
        if (entry.bar != counter) {
            groups.append(group.join(QLatin1Char(':')));
            group.clear();
            ++counter;
        }
        group.append(QString::number(numberOf(entry)));
    }
    groups.append(group.join(QLatin1Char(':')));
    return groups.join(QLatin1Char('|'));
}

} // namespace

void Marks::compute(const QList<BarBeat> &editablePlaces, const QList<RuleResult> &results, int maxMarksPerNote,
                    const QList<GeneralRule> &generalRules)
{
    // Clearing first lets the same record be computed again without adding to old totals. It also
    // takes maxMarks from its "not computed" -1 to 0, which the additions below rely on.
    noteMarks.clear();
    maxMarks = 0;
    awardedMarks = 0;
    for (const BarBeat &place : editablePlaces)
        addEventMarks(place, results, maxMarksPerNote);
    for (const GeneralRule &rule : generalRules)
        addGeneralMarks(rule, results);
    percent = roundedPercent(awardedMarks, maxMarks);
}

void Marks::compute(const QList<BarBeat> &editablePlaces, const QList<RuleResult> &results, const RuleSet &ruleSet)
{
    compute(editablePlaces, results, ruleSet.maxMarksPerNote.value, generalRulesOf(ruleSet));
}

QList<Marks::GeneralRule> Marks::generalRulesOf(const RuleSet &ruleSet)
{
    QList<GeneralRule> general;
    for (const RuleBase *rule : ruleSet.rules) {
        // The key kept here is what addGeneralMarks compares with a result's ruleId, so the two
        // must use the same text.
        if (rule->generalRule)
            general.append(GeneralRule{rule->jsonKey, rule->errorGeneralMaxMarks.value});
    }
    return general;
}

void Marks::addEventMarks(const BarBeat &place, const QList<RuleResult> &results, int maxMarksPerNote)
{
    // The floor of 0 keeps one bad event from eating into the marks of others: with 4 marks per
    // note and penalties of 3 and 2, the event gets 0 and not -1. The maximum still grows by the
    // full 4.
    const int awarded = std::max(0, maxMarksPerNote - pointsDeducted(place, results, maxMarksPerNote));
    noteMarks.append(NoteMarks{place.bar, place.beat, awarded});
    awardedMarks += awarded;
    maxMarks += maxMarksPerNote;
}

void Marks::addGeneralMarks(const GeneralRule &rule, const QList<RuleResult> &results)
{
    maxMarks += rule.maxMarks;
    const auto failure = std::find_if(results.cbegin(), results.cend(),
                                      [&rule](const RuleResult &result) { return result.ruleId == rule.key; });
    if (failure == results.cend()) {
        awardedMarks += rule.maxMarks;
        return;
    }
    // A general rule is all or nothing: a failure with marking on takes all its marks, one with
    // marking off takes none. Only the first failure in list order is looked at, so its marking
    // flag decides even if later ones differ.
    const int points = failure->markingEnabled ? rule.maxMarks : 0;
    awardedMarks += std::max(0, rule.maxMarks - points);
}

int Marks::pointsDeducted(const BarBeat &place, const QList<RuleResult> &results, int maxMarksPerNote)
{
    int points = 0;
    for (const RuleResult &result : results) {
        if (!place.equals(result.bar, result.beat) || !result.markingEnabled)
            continue;
        // A penalty of -1 stands for all the marks of the event. The sum may exceed that maximum,
        // and addEventMarks does the limiting.
        points += result.errorPenalty == -1 ? maxMarksPerNote : result.errorPenalty;
    }
    return points;
}

QString Marks::failureCountsText(const QList<RuleResult> &results) const
{
    return groupedByBar(noteMarks, [&results](const NoteMarks &entry) {
        // Failures with marking off are counted here too, unlike in pointsDeducted, so an event
        // can show a count above 0 and still have full marks.
        return int(std::count_if(results.cbegin(), results.cend(), [&entry](const RuleResult &result) {
            return result.bar == entry.bar && result.beat == entry.beat;
        }));
    });
}

QString Marks::noteMarksText() const
{
    return groupedByBar(noteMarks, [](const NoteMarks &entry) { return entry.awarded; });
}

} // namespace TCounterpoint

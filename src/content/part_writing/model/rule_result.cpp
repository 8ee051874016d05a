/*
 * Names a result's status, finds the voices its notes belong to and folds child results into a
 * parent. Voices are looked up through the score map, so the notes must come from the score that
 * map was built on. A combined parent does not get its voices or position block set here.
 */
#include "content/part_writing/model/rule_result.h"

#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/model/rule_status_names.h"
#include "content/part_writing/model/score_map.h"

namespace TPartWriting {

QString RuleResult::statusText() const
{
    return ruleStatusNames.value(status);
}

void RuleResult::setVoicesFromNotes(const ScoreMap &map)
{
    // Resetting first clears the voices of an earlier call, also when the note count leads to the
    // early return.
    voice1 = 4;
    voice2 = 4;
    if (notes.isEmpty() || notes.size() > 2)
        return;
    const QList<VoicePosition> &twoStaves = voicePositionRows.at(0);
    voice1 = voiceIndexOfNoteIndexes(map.noteIndexesOf(notes.at(0)), twoStaves);
    if (notes.size() == 2)
        voice2 = voiceIndexOfNoteIndexes(map.noteIndexesOf(notes.at(1)), twoStaves);
}

RuleResult combineRuleResults(const QList<RuleResult> &children, const Chord *chord, const QString &title)
{
    RuleResult parent;
    int passes = 0;
    int failures = 0;
    QString trail = QStringLiteral("from children");
    // Statuses 1, 2, 2 and 0 give a failed parent with "2 failures", yet all four messages join
    // the trail in child order.
    for (const RuleResult &child : children) {
        if (child.status == 1) {
            ++passes;
        } else if (child.status == 2) {
            ++failures;
            parent.notes.append(child.notes);
            parent.feedbackItems.append(child.feedbackItems);
        }
        trail += QStringLiteral(": ") + child.message;
    }
    // An empty child list ends as not applicable.
    parent.status = failures > 0 ? 2 : (passes > 0 ? 1 : 0);
    QString count;
    if (failures > 0)
        count = QStringLiteral("%1 failure%2").arg(failures).arg(failures > 1 ? QStringLiteral("s") : QString());
    else if (passes == 0)
        count = QStringLiteral("not applicable");
    else
        count = QStringLiteral("%1 pass%2").arg(passes).arg(passes > 1 ? QStringLiteral("es") : QString());
    // The three-argument arg fills all places at once, so a "%1" inside a title or child message
    // stays as text.
    parent.message = QStringLiteral("%1: %2 %3").arg(title, count, trail);
    parent.chord = chord;
    parent.children = children;
    return parent;
}

} // namespace TPartWriting

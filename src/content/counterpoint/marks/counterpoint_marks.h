#pragma once

#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "content/counterpoint/marks/counterpoint_note_marks.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace TCounterpoint {

class Analysis;
class RuleResult;
class RuleSet;

// The marks of one answer. Every entered event is worth the rule set's marks per note, less
// the points of the failures at it; every rule whose failures concern the whole score is
// worth its general marks, less the points of its first failure.
struct Marks
{
    // A rule whose failures concern the whole score, with the marks it is worth.
    struct GeneralRule
    {
        QString key;
        int maxMarks = 0;
    };

    // Fills the record from an analysis whose rules have run: its editable events, its kept
    // failures and its current rule set.
    void compute(const Analysis &analysis);
    // The same from the parts of an analysis: the places of the entered events in order,
    // the kept failures, the marks per entered event and the general rules in the rule
    // set's order (enabled or not).
    void compute(const QList<BarBeat> &editablePlaces, const QList<RuleResult> &results, int maxMarksPerNote,
                 const QList<GeneralRule> &generalRules);
    // The same with the marks per note and the general rules of a rule set.
    void compute(const QList<BarBeat> &editablePlaces, const QList<RuleResult> &results, const RuleSet &ruleSet);
    // The rules of the set whose failures concern the whole score, in the set's order,
    // whether enabled or not.
    static QList<GeneralRule> generalRulesOf(const RuleSet &ruleSet);

    // Appends the entry of one entered event and adds it to the totals.
    void addEventMarks(const BarBeat &place, const QList<RuleResult> &results, int maxMarksPerNote);
    // Adds one general rule to the totals.
    void addGeneralMarks(const GeneralRule &rule, const QList<RuleResult> &results);
    // The points that the failures at one place take: maxMarksPerNote for a penalty of -1,
    // else the penalty, nothing for a failure whose marking is off.
    static int pointsDeducted(const BarBeat &place, const QList<RuleResult> &results, int maxMarksPerNote);

    // Per entered event, the number of the given results at it, grouped by bar: numbers
    // joined by ":", groups by "|".
    QString failureCountsText(const QList<RuleResult> &results) const;
    // Per entered event, its awarded marks, grouped by bar as above.
    QString noteMarksText() const;

    QList<NoteMarks> noteMarks;
    int maxMarks = -1; // -1 until computed
    int awardedMarks = 0;
    int percent = 0;
};

} // namespace TCounterpoint

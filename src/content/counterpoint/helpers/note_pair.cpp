/*
 * Describes the move between two successive notes and answers rule questions about it. The
 * constructor derives the motions of both voices once, and the tests then only read them. Some
 * tests return a plain bool; others return a Condition tree whose children record the checks made,
 * so a rule can show why it held or failed.
 */
#include "content/counterpoint/helpers/note_pair.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/helpers/interval_spec.h"
#include "content/counterpoint/rules/condition.h"
#include "content/music/note_desc.h"
#include "content/part_writing/rules/rule_wording.h"

namespace TCounterpoint {

NotePair::NotePair(const NoteAnalysis &first, const NoteAnalysis &second)
    : first(first)
    , second(second)
    , cpUpper(first.cpUpper)
    , firstIsFirstNote(first.isFirstNote)
    , secondIsLastNote(second.isLastNote)
{
    // Across a rest neither voice moves: the moves stay empty.
    if (first.isRest || second.isRest)
        return;
    cpMotion = PitchInterval(first.cpPitch, second.cpPitch);
    cfMotion = PitchInterval(first.cfPitch, second.cfPitch);
    // The same two moves are also filed by register: with cpUpper true the upper motion is
    // cpMotion, otherwise it is cfMotion.
    upperMotion = cpUpper ? cpMotion : cfMotion;
    lowerMotion = cpUpper ? cfMotion : cpMotion;
    // Compares the notes' addresses, not their pitches, so a repeated pitch on a new cf note does
    // not count as the same note.
    sameCfNote = first.cfPosition.indexes == second.cfPosition.indexes;
}

bool NotePair::isContrary() const
{
    return isContraryMotion(cpMotion.direction, cfMotion.direction);
}

// An empty interval or direction list matches nothing rather than everything. spec.allowed is not
// consulted, so the caller must decide whether a match is good or bad.
bool NotePair::cpMotionMatches(const IntervalSpec &spec) const
{
    return !spec.intervals.isEmpty() && !spec.directions.isEmpty() && spec.intervals.contains(cpMotion.interval)
        && spec.directions.contains(cpMotion.direction);
}

QString NotePair::specText(const IntervalSpec &spec) const
{
    return QStringLiteral("notes [%1, %2] %3 interval %4")
        .arg(TNoteDesc::rawName(first.cpPitch.noteName, false), TNoteDesc::rawName(second.cpPitch.noteName, false),
             TPartWriting::matchText(cpMotionMatches(spec)), spec.text());
}

namespace {

// The root starts true and turns false only when neither note is a rest. A rest on the first note
// ends the tree before the second is checked.
Condition pairRestCondition(bool firstIsRest, bool secondIsRest)
{
    Condition root(QStringLiteral("Has rest"), true);
    if (root.addChild(Condition(QStringLiteral("First is rest"), firstIsRest)))
        return root;
    if (!root.addChild(Condition(QStringLiteral("Second is rest"), secondIsRest)))
        root.value = false;
    return root;
}

} // namespace

Condition NotePair::restCondition() const
{
    // Many steps of many rules ask: the four possible trees are written once and shared.
    static const Condition trees[4] = {pairRestCondition(false, false), pairRestCondition(false, true),
                                       pairRestCondition(true, false), pairRestCondition(true, true)};
    // The index must follow the order of the array: a rest only on the first note gives 2 + 0 = 2,
    // the tree built from (true, false).
    return trees[(first.isRest ? 2 : 0) + (second.isRest ? 1 : 0)];
}

Condition NotePair::barCrossingCondition() const
{
    QString name = argText(u"Crosses bar line (bar:", first.bar);
    name.append(u"->bar:").append(QString::number(second.bar)).append(u')');
    Condition root(name, true);
    // Strictly less: two notes in the same bar do not cross.
    if (!root.addChild(Condition(QStringLiteral("bars different"), first.bar < second.bar)))
        root.value = false;
    return root;
}

// Checks the vertical intervals at both notes in order and stops at the first mismatch. For steps
// 7-6, numbers 7 and 6 match; 7 and 5 leave the root false with both children recorded, and 8 at
// the first note leaves only one child.
Condition NotePair::stepsCondition(int a, int b) const
{
    Condition root(QStringLiteral("matches note steps %1-%2").arg(a).arg(b), false);
    const int firstNumber = first.vertical.displayNumber;
    if (!root.addChild(Condition(argText(u"first is ", firstNumber), firstNumber == a)))
        return root;
    const int secondNumber = second.vertical.displayNumber;
    if (!root.addChild(Condition(argText(u"second is ", secondNumber), secondNumber == b)))
        return root;
    root.name += QStringLiteral("is a match");
    root.value = true;
    return root;
}

} // namespace TCounterpoint

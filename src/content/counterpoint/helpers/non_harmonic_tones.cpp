// The non-harmonic tone tests of NoteTriple: the shape of the line around the middle note.
#include "content/counterpoint/helpers/note_triple.h"

#include "content/counterpoint/rules/condition.h"

#include <QtCore/QList>

namespace TCounterpoint {

namespace {

// One criterion: the child's name and value, and the value at which the test fails.
struct Criterion
{
    QString name;
    bool value;
    bool failsWhen;
};

// Adds the criteria in order up to the first that fails; when all hold, the success text
// joins the root's name and the root becomes true.
Condition judge(const QString &rootName, const QList<Criterion> &criteria, const QString &success)
{
    Condition root(rootName, false);
    for (const Criterion &criterion : criteria) {
        root.addChild(Condition(criterion.name, criterion.value));
        if (criterion.value == criterion.failsWhen)
            return root;
    }
    root.name += success;
    root.value = true;
    return root;
}

// The criteria a passing and a neighbour tone begin with: a sounding consonance before, left
// by step, and a sounding consonance after.
QList<Criterion> approachedByStepBetweenConsonances(const NoteTriple &triple)
{
    const PitchInterval &approach = triple.firstPair.cpMotion;
    return {
        {QStringLiteral("Prev is rest"), triple.firstNote().isRest, true},
        {QStringLiteral("Prev is consonance"), triple.firstNote().vertical.isConsonance, false},
        {QStringLiteral("Approach dir above or below"), approach.direction != Stationary, false},
        {QStringLiteral("Approach is step"), approach.isStep, false},
        {QStringLiteral("Next is rest"), triple.thirdNote().isRest, true},
        {QStringLiteral("Next is consonance"), triple.thirdNote().vertical.isConsonance, false},
    };
}

} // namespace

Condition NoteTriple::passingToneCondition() const
{
    const PitchInterval &approach = firstPair.cpMotion;
    const PitchInterval &departure = secondPair.cpMotion;
    return judge(QStringLiteral("passing tone"),
                 approachedByStepBetweenConsonances(*this) + QList<Criterion>{
                     {QStringLiteral("Departure dir is same as approach"), departure.direction == approach.direction, false},
                     {QStringLiteral("Departure is step"), departure.isStep, false},
                 },
                 QStringLiteral("is a passing tone"));
}

Condition NoteTriple::neighbourToneCondition() const
{
    const PitchInterval &approach = firstPair.cpMotion;
    const PitchInterval &departure = secondPair.cpMotion;
    return judge(QStringLiteral("neighbour tone"),
                 approachedByStepBetweenConsonances(*this) + QList<Criterion>{
                     {QStringLiteral("Depart dir above or below"), departure.direction != Stationary, false},
                     {QStringLiteral("Departure dir is opposite to approach"), departure.direction != approach.direction, false},
                     {QStringLiteral("Departure is step"), departure.isStep, false},
                 },
                 QStringLiteral("is a neighbour tone"));
}

Condition NoteTriple::suspensionCondition() const
{
    const PitchInterval &approach = firstPair.cpMotion;
    const PitchInterval &departure = secondPair.cpMotion;
    return judge(QStringLiteral("suspended dissonance"),
                 {
                     {QStringLiteral("Prev is rest"), firstNote().isRest, true},
                     {QStringLiteral("Prev (%1) is consonance").arg(firstNote().vertical.intervalKey()),
                      firstNote().vertical.isConsonance, false},
                     {QStringLiteral("Approach dir stationary"), approach.direction == Stationary, false},
                     {QStringLiteral("Approach is tied"), middleNote().tiedFromPrevious, false},
                     {QStringLiteral("Next is rest"), thirdNote().isRest, true},
                     {QStringLiteral("Next is consonance"), thirdNote().vertical.isConsonance, false},
                     {QStringLiteral("Departure dir is down"), departure.direction == Descending, false},
                     {QStringLiteral("Departure is step"), departure.isStep, false},
                 },
                 QStringLiteral("is a suspension"));
}

} // namespace TCounterpoint

/*
 * Checks how a NoteTriple classifies its middle note as a passing tone, a neighbour tone or a
 * suspension. Each table row gives three counterpoint pitches, three cantus-firmus pitches and a
 * tie flag; these become events, then two pairs sharing the middle event, then the triple. The row
 * also names the classification to ask for, with the expected value and the full explanation text.
 * That text lists the checks in the order they were made and ends at the first one that fails, so
 * reordering the checks in a condition changes the expected strings here.
 */
#include "../note_records.h"

#include "content/counterpoint/helpers/note_triple.h"
#include "content/counterpoint/rules/condition.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace TNoteNameNS;
using CounterpointRecords::note;
using CounterpointRecords::pitch;
using CounterpointRecords::rest;

namespace {

// Three counterpoint events over their cantus-firmus notes; no pitch makes a rest.
QList<NoteAnalysis> eventsOf(const QList<TPitch> &cp, const QList<TPitch> &cf, bool middleTied)
{
    QList<NoteAnalysis> events;
    // The events stand on beats 1, 2 and 3 of bar 1. Both lists need at least three entries,
    // because at() does not accept an index past the end.
    for (int i = 0; i < 3; ++i) {
        NoteAnalysis event = cp.at(i).isNone() ? rest(cf.at(i), 1, i + 1) : note(cp.at(i), cf.at(i), 1, i + 1);
        // Only the middle event can carry the tie, since the suspension test asks whether the
        // middle note is held over from the one before it.
        if (i == 1)
            event.tiedFromPrevious = middleTied;
        events.append(event);
    }
    return events;
}

// The events with the two pairs of their triple, which refer to them.
struct ThreeEvents
{
    // Members are initialised in the order of their declaration, not of this list, so events must
    // stay declared before the two pairs that are built from it.
    ThreeEvents(const QList<TPitch> &cp, const QList<TPitch> &cf, bool middleTied)
        : events(eventsOf(cp, cf, middleTied))
        , first(events.at(0), events.at(1))
        , second(events.at(1), events.at(2))
    {
    }
    // A copy would take over pairs that still refer to the events of the source object, so copying
    // is ruled out.
    ThreeEvents(const ThreeEvents &) = delete;
    ThreeEvents &operator=(const ThreeEvents &) = delete;

    const QList<NoteAnalysis> events;
    const NotePair first;
    const NotePair second;
};

// These keys fill the "test" column, and classify() compares against them to choose the condition.
const QString PASSING = QStringLiteral("passing");
const QString NEIGHBOUR = QStringLiteral("neighbour");
const QString SUSPENSION = QStringLiteral("suspension");

} // namespace

class tst_NonHarmonicTones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classify_data();
    void classify();
};

void tst_NonHarmonicTones::classify_data()
{
    QTest::addColumn<QList<TPitch>>("cp");
    QTest::addColumn<QList<TPitch>>("cf");
    QTest::addColumn<bool>("tied");
    QTest::addColumn<QString>("test");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("text");

    // A default pitch is none, which eventsOf turns into a rest.
    const TPitch none;
    const TPitch c3 = pitch(nnC, 3);
    const QList<TPitch> overC3 = {c3, c3, c3};
    const QList<TPitch> rising = {pitch(nnC, 4), pitch(nnD, 4), pitch(nnE, 4)};
    const QList<TPitch> turning = {pitch(nnC, 4), pitch(nnD, 4), pitch(nnC, 4)};
    // The passing and neighbour tests share these six checks and part only at the departure. Rows
    // that fail earlier spell out their shorter text themselves.
    const QString passingStart = "Prev is rest: false, Prev is consonance: true, Approach dir above or below: true, "
                                 "Approach is step: true, Next is rest: false, Next is consonance: true, ";

    // An octave, a ninth and a tenth over C3.
    QTest::newRow("passing tone") << rising << overC3 << false << PASSING << true
                                  << "passing toneis a passing tone: true -> [" + passingStart
                                         + "Departure dir is same as approach: true, Departure is step: true]";
    // C4 D4 E4 leaves the middle note in the direction it came from, so the neighbour test ends at
    // the opposite-direction check and the size of the departure is not reported.
    QTest::newRow("passing tone is no neighbour") << rising << overC3 << false << NEIGHBOUR << false
                                                  << "neighbour tone: false -> [" + passingStart
                                                         + "Depart dir above or below: true, "
                                                           "Departure dir is opposite to approach: false]";
    // C4 D4 C4 goes up a step and returns by step, the turn that a neighbour tone needs.
    QTest::newRow("neighbour tone") << turning << overC3 << false << NEIGHBOUR << true
                                    << "neighbour toneis a neighbour tone: true -> [" + passingStart
                                           + "Depart dir above or below: true, Departure dir is opposite to approach: true, "
                                             "Departure is step: true]";
    QTest::newRow("neighbour tone is no passing tone")
        << turning << overC3 << false << PASSING << false
        << "passing tone: false -> [" + passingStart + "Departure dir is same as approach: false]";
    // A twelfth, an augmented twelfth and a thirteenth over F2: the chromatic step counts.
    QTest::newRow("chromatic passing tone")
        << QList<TPitch>{pitch(nnC, 4), pitch(nnCsh, 4), pitch(nnD, 4)} << QList<TPitch>{pitch(nnF, 2), pitch(nnF, 2), pitch(nnF, 2)}
        << false << PASSING << true
        << "passing toneis a passing tone: true -> [" + passingStart + "Departure dir is same as approach: true, Departure is step: true]";
    // C4 to E4 is a third, so the test ends at the approach, even though E4 to F4 would be a step.
    QTest::newRow("leap into the middle note")
        << QList<TPitch>{pitch(nnC, 4), pitch(nnE, 4), pitch(nnF, 4)} << overC3 << false << PASSING << false
        << "passing tone: false -> [Prev is rest: false, Prev is consonance: true, Approach dir above or below: true, "
           "Approach is step: false]";
    // A repeated C4 has no direction of approach. It fails there, before the size of the move is
    // looked at.
    QTest::newRow("repeated note") << QList<TPitch>{pitch(nnC, 4), pitch(nnC, 4), pitch(nnD, 4)} << overC3 << false << NEIGHBOUR
                                   << false
                                   << "neighbour tone: false -> [Prev is rest: false, Prev is consonance: true, "
                                      "Approach dir above or below: false]";
    // A perfect fourth is a dissonance.
    QTest::newRow("dissonant first note")
        << QList<TPitch>{pitch(nnF, 4), pitch(nnG, 4), pitch(nnA, 4)} << QList<TPitch>{pitch(nnC, 4), pitch(nnC, 4), pitch(nnC, 4)}
        << false << PASSING << false << "passing tone: false -> [Prev is rest: false, Prev is consonance: false]";
    // G4 over D4 is a perfect fourth, so the third note fails as a dissonance. The first note, E4
    // over C3, is a tenth and passes.
    QTest::newRow("dissonant third note")
        << QList<TPitch>{pitch(nnE, 4), pitch(nnF, 4), pitch(nnG, 4)} << QList<TPitch>{c3, c3, pitch(nnD, 4)} << false << PASSING
        << false
        << "passing tone: false -> [Prev is rest: false, Prev is consonance: true, Approach dir above or below: true, "
           "Approach is step: true, Next is rest: false, Next is consonance: false]";
    // A rest in first place decides the result at once; consonance is not examined for it.
    QTest::newRow("first note a rest") << QList<TPitch>{none, pitch(nnD, 4), pitch(nnE, 4)} << overC3 << false << PASSING << false
                                       << "passing tone: false -> [Prev is rest: true]";
    // A rest in the middle has no moves, so it is never classified.
    QTest::newRow("middle rest") << QList<TPitch>{pitch(nnC, 4), none, pitch(nnE, 4)} << overC3 << false << PASSING << false
                                 << "passing tone: false -> [Prev is rest: false, Prev is consonance: true, "
                                    "Approach dir above or below: false]";

    // C4 a sixth above E3, tied over as a seventh above D3, resolving to B3, a sixth above D3.
    const QList<TPitch> suspended = {pitch(nnC, 4), pitch(nnC, 4), pitch(nnB, 3)};
    // The cantus firmus moves under the held note: E3 to D3 turns the sixth below C4 into a
    // seventh.
    const QList<TPitch> underSuspension = {pitch(nnE, 3), pitch(nnD, 3), pitch(nnD, 3)};
    // Here the consonance check also names the interval, so this prefix fits only rows whose first
    // interval is a minor sixth.
    const QString suspensionStart = "Prev is rest: false, Prev (Min6) is consonance: true, Approach dir stationary: true, ";
    QTest::newRow("suspension") << suspended << underSuspension << true << SUSPENSION << true
                                << "suspended dissonanceis a suspension: true -> [" + suspensionStart
                                       + "Approach is tied: true, Next is rest: false, Next is consonance: true, "
                                         "Departure dir is down: true, Departure is step: true]";
    // Same pitches as the row above: the repeated C4 counts as a suspension only when the tie flag
    // is set.
    QTest::newRow("suspension without the tie") << suspended << underSuspension << false << SUSPENSION << false
                                                << "suspended dissonance: false -> [" + suspensionStart + "Approach is tied: false]";
    // D4 over D3 is a consonant octave, so the row gets past the consonance check and fails on the
    // upward resolution alone.
    QTest::newRow("suspension resolving up")
        << QList<TPitch>{pitch(nnC, 4), pitch(nnC, 4), pitch(nnD, 4)} << underSuspension << true << SUSPENSION << false
        << "suspended dissonance: false -> [" + suspensionStart
               + "Approach is tied: true, Next is rest: false, Next is consonance: true, Departure dir is down: false]";
    // With a rest in third place there is nothing to resolve to, and the consonance and departure
    // checks are not reached.
    QTest::newRow("suspension resolving to a rest")
        << QList<TPitch>{pitch(nnC, 4), pitch(nnC, 4), none} << underSuspension << true << SUSPENSION << false
        << "suspended dissonance: false -> [" + suspensionStart + "Approach is tied: true, Next is rest: true]";
    // D4 falls to C4 while the tie flag is set. The stationary check comes before the tie, so the
    // flag cannot rescue a note that moved. The prefix is spelled out because the first interval
    // is an octave.
    QTest::newRow("suspension not prepared")
        << QList<TPitch>{pitch(nnD, 4), pitch(nnC, 4), pitch(nnB, 3)} << QList<TPitch>{pitch(nnD, 3), pitch(nnD, 3), pitch(nnD, 3)}
        << true << SUSPENSION << false
        << "suspended dissonance: false -> [Prev is rest: false, Prev (Per8) is consonance: true, Approach dir stationary: false]";
    // A move into a rest counts as stationary, so this row gets past that check and is rejected by
    // the missing tie.
    QTest::newRow("rest is not suspended") << QList<TPitch>{pitch(nnC, 4), none, pitch(nnB, 3)} << underSuspension << false
                                           << SUSPENSION << false
                                           << "suspended dissonance: false -> [" + suspensionStart + "Approach is tied: false]";
}

void tst_NonHarmonicTones::classify()
{
    QFETCH(QList<TPitch>, cp);
    QFETCH(QList<TPitch>, cf);
    QFETCH(bool, tied);
    QFETCH(QString, test);
    QFETCH(bool, value);
    QFETCH(QString, text);

    // Keep this object in a named variable: the triple below refers to its pairs, and they must
    // live until the condition has been read.
    const ThreeEvents three(cp, cf, tied);
    const NoteTriple triple(three.first, three.second);
    // A key that is neither PASSING nor NEIGHBOUR falls through to the suspension test, so a
    // misspelt key in a row would silently select it.
    const Condition condition = test == PASSING     ? triple.passingToneCondition()
                                : test == NEIGHBOUR ? triple.neighbourToneCondition()
                                                    : triple.suspensionCondition();
    // The text is compared first because a failing QCOMPARE leaves the function: the report then
    // shows the chain of checks rather than a bare true or false.
    QCOMPARE(condition.text(), text);
    QCOMPARE(condition.value, value);
}

QTEST_APPLESS_MAIN(tst_NonHarmonicTones)
#include "tst_non_harmonic_tones.moc"

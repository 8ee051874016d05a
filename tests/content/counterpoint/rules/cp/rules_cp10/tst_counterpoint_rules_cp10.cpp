/*
 * Checks which altered notes three rules accept in minor, major and the modes. The first rule
 * judges the 7th degree, the second the 6th degree before it, and the third altered notes on other
 * degrees, so one counterpoint line can pass one rule and fail another. Data rows pair an exercise
 * and key with the failed places and texts, or with complete trace lines. The test functions
 * analyse the row, stop on an error, and compare what check() returns; the reference data is
 * loaded once beforehand.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/rules/cp/r_cp10_01.h"
#include "content/counterpoint/rules/cp/r_cp10_02.h"
#include "content/counterpoint/rules/cp/r_cp10_03.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;


// The scale-degree rules: the raised 7th at the cadence of the modes that need it, the
// raised 6th before it in minor, and chromatic pitches elsewhere.
class tst_CounterpointRulesCp10 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void raisedSeventh_data();
    void raisedSeventh();
    void raisedSeventhTrace();
    void raisedSixth_data();
    void raisedSixth();
    void chromaticPitch_data();
    void chromaticPitch();

private:
    // Loaded in initTestCase() and kept for the lifetime of the test object.
    TPackagedTimeSignatures mReference;
};

namespace {
// These scales consist of natural notes only, so a sharp or flat in a row using one of these keys
// is an altered degree.
const TKey aMinor(TTonalityNS::tonMinor, 0, false);
const TKey dDorian(TTonalityNS::tonDorian, 0, false);
const TKey ePhrygian(TTonalityNS::tonPhrygian, 0, false);
const TKey fLydian(TTonalityNS::tonLydian, 0, false);
const TKey gMixolydian(TTonalityNS::tonMixolydian, 0, false);
const TKey bLocrian(TTonalityNS::tonLocrian, 0, false);
// Ends B4 A4, a step down to the tonic, with the penultimate note in bar 5.
const QString cfMinor = QStringLiteral("A4 C5 E5 D5 B4 A4");
}

void tst_CounterpointRulesCp10::initTestCase()
{
    // The returned text is empty on success; a failure here stops the whole run before the first
    // rule test.
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The columns must match the QFETCH lines of raisedSeventh(). Empty places mean that the rule
// returned nothing, whether the notes were right or the key is not judged.
void tst_CounterpointRulesCp10::raisedSeventh_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("texts");

    // Read only for its texts, so that expected and actual wording come from the same source.
    const R_CP10_01 rule;
    // The 7th degree of A minor is G, raised to G#. The F# in bar 4 is the 6th degree and draws no
    // result from this rule.
    QTest::newRow("minor: raised penultimate 7th")
        << cfMinor << QStringList{"E5:1", "E5:1", "C6:1", "F#5:1", "G#5:1", "A5:1"} << "first" << aMinor << QStringList{}
        << QStringList{};
    QTest::newRow("minor: natural penultimate 7th")
        << cfMinor << QStringList{"E5:1", "E5:1", "C6:1", "F5:1", "G5:1", "A5:1"} << "first" << aMinor
        << QStringList{"5:1"} << QStringList{rule.penultimateRaisedText};
    // The same G# is right in bar 5 and wrong in bar 2: raising is tied to the penultimate note.
    QTest::newRow("minor: raised 7th before the cadence")
        << cfMinor << QStringList{"E5:1", "G#5:1", "C6:1", "F#5:1", "G#5:1", "A5:1"} << "first" << aMinor
        << QStringList{"2:1"} << QStringList{rule.onlyPenultimateRaisedText};
    // The tied G# sounds once but is written as two events, at 2:3 and 3:1, and each gives its own
    // failure. The G# on beat 3 of bar 5 is the penultimate note and passes.
    QTest::newRow("minor, fourth species: each half of a tied raised 7th is judged")
        << cfMinor << QStringList{"r:2 E5:2", "E5:2 G#5:2~", "G#5:2 A5:2~", "A5:2 F5:2", "D5:2 G#5:2", "A5:1"}
        << "fourth" << aMinor << QStringList{"2:3", "3:1"}
        << QStringList{rule.onlyPenultimateRaisedText, rule.onlyPenultimateRaisedText};
    QTest::newRow("dorian: raised penultimate 7th")
        << "D5 F5 G5 F5 E5 D5" << QStringList{"A5:1", "A5:1", "B5:1", "A5:1", "C#6:1", "D6:1"} << "first" << dDorian
        << QStringList{} << QStringList{};
    QTest::newRow("dorian: natural penultimate 7th")
        << "D5 F5 G5 F5 E5 D5" << QStringList{"A5:1", "A5:1", "B5:1", "A5:1", "C6:1", "D6:1"} << "first" << dDorian
        << QStringList{"5:1"} << QStringList{rule.penultimateRaisedText};
    // The 7th degree of G is F, so F#4 before the final G4 is the raised form.
    QTest::newRow("mixolydian: raised penultimate 7th, below")
        << "G5 A5 C6 B5 A5 G5" << QStringList{"G4:1", "F4:1", "E4:1", "G4:1", "F#4:1", "G4:1"} << "first"
        << gMixolydian << QStringList{} << QStringList{};
    QTest::newRow("mixolydian: natural penultimate 7th, below")
        << "G5 A5 C6 B5 A5 G5" << QStringList{"G4:1", "F4:1", "E4:1", "G4:1", "F4:1", "G4:1"} << "first"
        << gMixolydian << QStringList{"5:1"} << QStringList{rule.penultimateRaisedText};
    // The 7th degree of E is D. In this mode the natural form is the right one at the cadence, the
    // reverse of minor, dorian and mixolydian.
    QTest::newRow("phrygian: unraised penultimate 7th")
        << "E4 G4 A4 G4 F4 E4" << QStringList{"B4:1", "B4:1", "C5:1", "B4:1", "D5:1", "E5:1"} << "first" << ePhrygian
        << QStringList{} << QStringList{};
    QTest::newRow("phrygian: raised penultimate 7th fails")
        << "E4 G4 A4 G4 F4 E4" << QStringList{"B4:1", "B4:1", "C5:1", "B4:1", "D#5:1", "E5:1"} << "first" << ePhrygian
        << QStringList{"5:1"} << QStringList{rule.phrygianText};
    // The 7th degree of B is A; raising it to A# fails even on the penultimate note, with a text
    // of its own.
    QTest::newRow("locrian: raised penultimate 7th fails")
        << "B4 D5 E5 D5 C5 B4" << QStringList{"F5:1", "F5:1", "G5:1", "F5:1", "A#5:1", "B5:1"} << "first" << bLocrian
        << QStringList{"5:1"} << QStringList{rule.locrianText};
    // The default key serves as C major. Neither the lowered 7th in bar 2 nor the natural one in
    // bar 5 gives a result.
    QTest::newRow("major: the 7th is not judged")
        << "C5 D5 F5 E5 D5 C5" << QStringList{"G5:1", "Bb5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << "first" << TKey()
        << QStringList{} << QStringList{};
    // Holds both mistakes that fail in plain minor, G# in bar 2 and G natural in bar 5, yet
    // expects no result, because the rule compares the exact tonality.
    QTest::newRow("melodic minor is not minor here")
        << cfMinor << QStringList{"E5:1", "G#5:1", "C6:1", "F5:1", "G5:1", "A5:1"} << "first"
        << TKey(TTonalityNS::tonMelodicMinor, 0, false) << QStringList{} << QStringList{};
}

void tst_CounterpointRulesCp10::raisedSeventh()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(TKey, key);
    QFETCH(QStringList, places);
    QFETCH(QStringList, texts);

    const bool upper = !counterpoint.first().contains(QLatin1Char('4'));
    const Checked checked = analyse(cantus, counterpoint, upper, species, TTimeSigNS::ts44, key);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP10_01().check(*checked.analysis);
    // Places and texts are compared as separate lists; entries with the same index describe the
    // same failure.
    QCOMPARE(failedPlaces(results), places);
    QCOMPARE(failedTexts(results), texts);
    // Failures only, each marked at its note.
    QCOMPARE(failed(results).size(), results.size());
    for (const RuleResult &result : results)
        QCOMPARE(result.marks.size(), 1);
}

// Pins the full wording of one failure, using the exercise of the natural penultimate 7th in
// minor. The other notes leave no step, so the list holds exactly one.
void tst_CounterpointRulesCp10::raisedSeventhTrace()
{
    const Checked checked = analyse(cfMinor, {"E5:1", "E5:1", "C6:1", "F5:1", "G5:1", "A5:1"}, true, "first",
                                    TTimeSigNS::ts44, aMinor);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP10_01().check(*checked.analysis);
    QCOMPARE(results.size(), 1);
    // The key's wording comes from keyDescription(), so the expected line does not depend on how a
    // key is spelled out.
    QCOMPARE(results.first().message(), QStringLiteral("CP10.01, Bar: 5, Beat: 1, fail, Option 1, degree: 7, key: %1, "
                                                     "isRaised: false, isPenultimate: true, "
                                                     "minor, dorian or mixolydian, fail")
                                          .arg(keyDescription(aMinor)));
}

// The cantus firmus and species are fixed in raisedSixth(), so the rows vary only the counterpoint
// and key. The 6th degree of A minor is F, raised to F#.
void tst_CounterpointRulesCp10::raisedSixth_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("texts");

    const R_CP10_02 rule;
    QTest::newRow("raised 6th before the raised penultimate 7th")
        << QStringList{"E5:1", "E5:1", "C6:1", "F#5:1", "G#5:1", "A5:1"} << aMinor << QStringList{} << QStringList{};
    // F5 to G#5 leaves an augmented second, so the failure is placed on the 6th in bar 4, not on
    // the 7th.
    QTest::newRow("natural 6th before the raised penultimate 7th")
        << QStringList{"E5:1", "E5:1", "C6:1", "F5:1", "G#5:1", "A5:1"} << aMinor << QStringList{"4:1"}
        << QStringList{rule.raisingRequiredText};
    // Two opposite failures in one line: F# in bar 2 moves to C and needed no raising, while F in
    // bar 4 moves to the raised 7th and did.
    QTest::newRow("raised 6th before another note")
        << QStringList{"E5:1", "F#5:1", "C6:1", "F5:1", "G#5:1", "A5:1"} << aMinor << QStringList{"2:1", "4:1"}
        << QStringList{rule.raisingNotRequiredText, rule.raisingRequiredText};
    // The 6th is judged by the note that follows it. With G natural in bar 5 nothing has to be
    // raised here, although R_CP10_01 fails this same line at 5:1.
    QTest::newRow("natural 6th before a natural penultimate 7th")
        << QStringList{"E5:1", "E5:1", "C6:1", "F5:1", "G5:1", "A5:1"} << aMinor << QStringList{} << QStringList{};
    QTest::newRow("melodic minor judges nothing")
        << QStringList{"E5:1", "F#5:1", "C6:1", "F5:1", "G#5:1", "A5:1"} << TKey(TTonalityNS::tonMelodicMinor, 0, false)
        << QStringList{} << QStringList{};
}

void tst_CounterpointRulesCp10::raisedSixth()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(TKey, key);
    QFETCH(QStringList, places);
    QFETCH(QStringList, texts);

    const Checked checked = analyse(cfMinor, counterpoint, true, "first", TTimeSigNS::ts44, key);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP10_02().check(*checked.analysis);
    QCOMPARE(failedPlaces(results), places);
    QCOMPARE(failedTexts(results), texts);
    // A substring match that holds for F as well as F#; it applies to each returned step, not only
    // to failures.
    for (const RuleResult &result : results)
        QVERIFY(result.message().contains(QStringLiteral("6th: F")));
}

// Each row lists the complete messages of the steps it expects, in order; an empty list means that
// the rule returns nothing.
void tst_CounterpointRulesCp10::chromaticPitch_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QStringList>("traces");

    QTest::newRow("raised 4th in major")
        << "C5 D5 F5 E5 D5 C5" << QStringList{"G5:1", "F#5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << TKey()
        << QStringList{"CP10.03, Bar: 2, Beat: 1, fail, F#"};
    // Bb and Ab are the lowered 7th and 6th of C major; this rule leaves both degrees out.
    QTest::newRow("altered 6th and 7th are not this rule's")
        << "C5 D5 F5 E5 D5 C5" << QStringList{"G5:1", "Bb5:1", "Ab5:1", "G5:1", "B5:1", "C6:1"} << TKey()
        << QStringList{};
    // The 4th degree of F lydian is B. Lowering it to Bb is accepted, while raising it to B# in
    // the next row fails.
    QTest::newRow("lowered 4th of the lydian mode")
        << "F5 G5 A5 G5 F5"
        << QStringList{"C6:1", "Bb5:1", "C6:1", "E6:1", "F6:1"} << fLydian << QStringList{};
    QTest::newRow("raised 4th of the lydian mode")
        << "F5 G5 A5 G5 F5"
        << QStringList{"C6:1", "B#5:1", "C6:1", "E6:1", "F6:1"} << fLydian << QStringList{"CP10.03, Bar: 2, Beat: 1, fail, B#"};
    // Only C#, the 3rd degree, is reported. F# and G# in the same line are the 6th and 7th degrees
    // and stay out of this rule.
    QTest::newRow("raised 3rd in minor")
        << cfMinor << QStringList{"E5:1", "E5:1", "C#6:1", "F#5:1", "G#5:1", "A5:1"} << aMinor
        << QStringList{"CP10.03, Bar: 3, Beat: 1, fail, C#"};
}

void tst_CounterpointRulesCp10::chromaticPitch()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(TKey, key);
    QFETCH(QStringList, traces);

    const Checked checked = analyse(cantus, counterpoint, true, "first", TTimeSigNS::ts44, key);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP10_03().check(*checked.analysis);
    // Collects every message, so a step that passes would show up as a difference too.
    QStringList got;
    for (const RuleResult &result : results) {
        got.append(result.message());
        // Marked from the counterpoint note to the cantus firmus under it.
        QCOMPARE(result.marks.size(), 1);
        QVERIFY(result.marks.first().start != result.marks.first().end);
        QCOMPARE(result.errorDesc, R_CP10_03().errorDesc);
    }
    // With no results the loop above checks nothing, so this comparison is what catches an
    // expected failure that did not come.
    QCOMPARE(got, traces);
}

// Provides main(); the .moc include that follows holds the meta-object code for the class defined
// above.
QTEST_MAIN(tst_CounterpointRulesCp10)
#include "tst_counterpoint_rules_cp10.moc"

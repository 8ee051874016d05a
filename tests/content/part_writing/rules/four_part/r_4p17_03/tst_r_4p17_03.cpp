/*
 * Builds short four-part progressions, runs rule 4P17.03 on them and checks how the tonic of a I64
 * chord is approached from the chord before. Note strings hold one voice each, soprano to bass,
 * with one note per chord, and the pitches named in the comments lie an octave below those
 * strings. Each score goes through checkScore, and rule.test then returns one result per chord
 * with status 0 for na, 1 for pass or 2 for fail. The chord harmony data must be loaded before any
 * score is built, so initTestCase does that for every test.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p17_03.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// IV - I64 - V: the soprano holds the tonic C5 into the six-four.
const QStringList heldTonic{"C6 C6 B5", "A5 G5 G5", "F5 E5 D5", "F4 G4 G4"};
// IV - I64 - V: the soprano leaps down a fourth from F5 to the tonic C5.
const QStringList leapToTonic{"F6 C6 B5", "A5 G5 G5", "C5 E5 D5", "F4 G4 G4"};

} // namespace

// Qt Test runs the private slots in declaration order on a single object and pairs each _data slot
// with the test of the same name. Every test makes its own rule, so option changes never carry
// over from one row to the next.
class tst_R_4P17_03 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void preparations_data();
    void preparations();
    void chordsNotJudged_data();
    void chordsNotJudged();
    void failureCarriesShortLineAndOptionList();

private:
    // Constructed with the test object, so it exists before initTestCase hands it to
    // loadCheckHarmony, and it lives until the last test has run.
    TPackagedTestDatabase databases{QStringLiteral("r_4p17_03")};
};

void tst_R_4P17_03::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P17_03::preparations_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("status");

    QTest::newRow("common tone") << heldTonic << QList{10, 3, 13} << false << QStringList{} << 1;
    // The options list the permitted approaches. With 1 off and 2 still on, a step is the only one
    // left, so the held C6 to C6 fails.
    QTest::newRow("common tone, option 1 off") << heldTonic << QList{10, 3, 13} << false << QStringList{"1=off"}
                                               << 2;
    QTest::newRow("leap of a fourth") << leapToTonic << QList{10, 3, 13} << false << QStringList{} << 2;
    // With both options off nothing is restricted, so the same F6 to C6 that failed in the row
    // above now passes.
    QTest::newRow("leap of a fourth, no restriction") << leapToTonic << QList{10, 3, 13} << false
                                                      << QStringList{"1=off", "2=off"} << 1;
    // ii6 - I64 - V: the soprano steps down from D5 to the tonic C5.
    const QStringList stepToTonic{"D6 C6 B5", "A5 G5 G5", "F5 E5 D5", "F4 G4 G4"};
    QTest::newRow("step") << stepToTonic << QList{5, 3, 13} << false << QStringList{} << 1;
    QTest::newRow("step, option 2 off") << stepToTonic << QList{5, 3, 13} << false << QStringList{"2=off"} << 2;
    // The inversion V42 also counts as a dominant after the six-four, unlike V6, which
    // chordsNotJudged_data expects to be rejected.
    QTest::newRow("before V42") << heldTonic << QList{10, 3, 33} << false << QStringList{} << 1;
    // A minor: iv - i64 - V, the soprano holds A4.
    QTest::newRow("minor, common tone") << QStringList{"A5 A5 G#5", "F5 E5 E5", "D5 C5 B4", "D4 E4 E4"}
                                        << QList{10, 3, 13} << true << QStringList{} << 1;
    QTest::newRow("minor, leap of a fourth") << QStringList{"D6 A5 G#5", "F5 E5 E5", "A4 C5 B4", "D4 E4 E4"}
                                             << QList{10, 3, 13} << true << QStringList{} << 2;
    // The tonic doubled in soprano and tenor: only the soprano, which leaps, is judged.
    QTest::newRow("doubled tonic") << QStringList{"F6 C6 B5", "A5 G5 G5", "C5 C5 D5", "F4 G4 G4"} << QList{10, 3, 13}
                                   << false << QStringList{} << 2;
}

void tst_R_4P17_03::preparations()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(int, status);

    R_4P17_03 rule;
    // The map points into this rule object, so the settings must be applied before rule.test. A
    // setting that cannot be applied stops the row here instead of letting it run with default
    // options.
    QVERIFY(setOptionValues({{"1", &rule.option1}, {"2", &rule.option2}}, settings));
    const CheckScore answer = checkScore(voices, chords, minor);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(childStatuses(result), QStringLiteral("na %1 na").arg(status == 1 ? "pass" : "fail"));
    // One leaf for the six-four, on the tonic's voice.
    const RuleResult &sixFour = result.children.at(1);
    // The verdict sits on the chord's own result, with no child per note. In the doubled tonic row
    // the tenor holds C5 and would pass as a common tone, so voice 0 with a fail proves that the
    // soprano was judged.
    QVERIFY(sixFour.children.isEmpty());
    QCOMPARE(sixFour.voice1, 0);
    QCOMPARE(sixFour.feedbackItems.size(), status == 2 ? 1 : 0);
    QCOMPARE(result.children.at(0).message, QStringLiteral("chord 1: first chord"));
    QCOMPARE(result.children.at(2).message, QStringLiteral("chord 3: last chord"));
}

void tst_R_4P17_03::chordsNotJudged_data()
{
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QString>("message");

    QTest::newRow("six-four to IV") << QList{10, 3, 10} << "chord 2 (%1): not a V or V7 chord";
    QTest::newRow("six-four to V6") << QList{10, 3, 14} << "chord 2 (%1): not a V or V7 chord";
    QTest::newRow("six-four to V/V") << QList{10, 3, 501} << "chord 2 (%1): not a V or V7 chord";
    QTest::newRow("mixture six-four") << QList{10, 75, 13} << "chord 2 (%1): not a I64 chord";
    QTest::newRow("root-position tonic") << QList{10, 1, 13} << "chord 2 (%1): not a I64 chord";
}

void tst_R_4P17_03::chordsNotJudged()
{
    QFETCH(QList<int>, chords);
    QFETCH(QString, message);

    // Every row reuses the same notes and changes only the chord numbers, so the expected message
    // depends on the harmony and not on the voice leading.
    const CheckScore answer = checkScore(heldTonic, chords);
    const R_4P17_03 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.children.at(1).message, message.arg(stepTextAt(answer, 1)));

    // A six-four at the start is not judged even before V.
    const CheckScore first = checkScore({"C6 B5", "G5 G5", "E5 D5", "G4 G4"}, {3, 13});
    QCOMPARE(rule.test(*first.map).children.at(0).message, QStringLiteral("chord 1: first chord"));
}

void tst_R_4P17_03::failureCarriesShortLineAndOptionList()
{
    const CheckScore answer = checkScore(leapToTonic, {10, 3, 13});
    const R_4P17_03 rule;
    // Taken by value because rule.test returns a temporary; a reference into its children would
    // dangle after this statement.
    const RuleResult sixFour = rule.test(*answer.map).children.at(1);
    QCOMPARE(sixFour.status, 2);
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1)};
    QCOMPARE(sixFour.notes, notes);
    QCOMPARE(markLook(sixFour.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindShortHorizLineLeft, 55, TNotationLineStyleNS::LineDot,
                         TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(sixFour.definition, rule.definition.arg(QStringLiteral(" 1. Common Tone 2. Step")));
    QCOMPARE(sixFour.errorType, rule.errorType);
    // The first place is the six-four, second in bar 0 with one chord before it, and the second
    // place is the chord it came from. This is the reverse of the order in notes, where the
    // preparing note comes first.
    QCOMPARE((QList<int>{sixFour.barIndex1, sixFour.precedingInBar1, sixFour.ordinalInBar1}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{sixFour.barIndex2, sixFour.precedingInBar2, sixFour.ordinalInBar2}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{sixFour.voice1, sixFour.voice2}), (QList<int>{0, 4}));
}

// QTEST_MAIN supplies main(), and the moc include after it is needed because the Q_OBJECT class is
// declared in this .cpp file and not in a header.
QTEST_MAIN(tst_R_4P17_03)
#include "tst_r_4p17_03.moc"

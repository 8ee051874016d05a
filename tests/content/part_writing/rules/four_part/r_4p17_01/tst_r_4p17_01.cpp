/*
 * Tests how the rule judges the resolution of the seventh in seventh chords: falling by step,
 * rising by step inside I - V43 - I6, or moving freely where the next chord offers no step below.
 * sevenths() takes each row through the same path: set the options, build the score, run the rule
 * and read the one note judged in the chord at the given position. Chords that get no verdict must
 * explain why in a message, and a failure must carry its mark, texts and positions.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p17_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// V7 - I: the soprano's seventh F5 falls to E5.
const QStringList sopranoFalls{"F6 E6", "B5 C6", "D5 C5", "G4 C4"};
// I - V43 - I6 with the seventh F4 rising to G4, in tenths with the bass C3 D3 E3, in the
// soprano or in the alto.
const QStringList risingSoprano{"E5 F5 G5", "C5 B4 C5", "G4 G4 G4", "C4 D4 E4"};
// The line E F G that the soprano sings in the previous score now lies in the alto under C B C, so
// the two scores differ in which voice holds the seventh.
const QStringList risingAlto{"C6 B5 C6", "E5 F5 G5", "G4 G4 G4", "C4 D4 E4"};

} // namespace

class tst_R_4P17_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sevenths_data();
    void sevenths();
    void chordsNotJudged_data();
    void chordsNotJudged();
    void failureCarriesShortLineAndOptionList();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p17_01")};
};

void tst_R_4P17_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P17_01::sevenths_data()
{
    // Octaves in the strings are again one number higher than in the comments. The chord numbers
    // include 30 for V7, 32 for V43 and 2 for I6.
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    // The position of the seventh chord.
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("settings");
    // 1 is a pass and 2 a failure; every row expects a verdict, so 0 does not occur.
    QTest::addColumn<int>("status");

    QTest::newRow("falls by step") << sopranoFalls << QList{30, 1} << false << 0 << QStringList{} << 1;
    QTest::newRow("falls by step, option 1 off") << sopranoFalls << QList{30, 1} << false << 0
                                                 << QStringList{"1=off"} << 2;
    // V7 - I: the seventh rises to G5, a step that I offers nothing below.
    QTest::newRow("rises by step") << QStringList{"F6 G6", "B5 C6", "D5 E5", "G4 C4"} << QList{30, 1} << false << 0
                                   << QStringList{} << 2;
    // V7 - I: the seventh leaps down to C5.
    QTest::newRow("leaps") << QStringList{"F6 C6", "B5 G5", "D5 E5", "G4 C4"} << QList{30, 1} << false << 0
                           << QStringList{} << 2;
    // A minor: V7 - i, the seventh D5 falls a whole step to C5.
    QTest::newRow("minor, falls by step") << QStringList{"D6 C6", "G#5 A5", "B4 C5", "E4 A3"} << QList{30, 1} << true
                                          << 0 << QStringList{} << 1;
    // The seventh of E7 is D, and the drop to A is no step. The row above passes with a whole step
    // from D to C, where C major has the half step F to E, so both sizes count.
    QTest::newRow("minor, leaps") << QStringList{"D6 A5", "G#5 E5", "B4 C5", "E4 A3"} << QList{30, 1} << true << 0
                                  << QStringList{} << 2;
    // Soprano and bass form tenths on all three chords: C4-E5, D4-F5 and E4-G5. The first chord
    // matters as well: the later IV - V43 - I6 row also has tenths throughout, starting from
    // F4-A5, and still fails.
    QTest::newRow("I - V43 - I6, soprano in tenths") << risingSoprano << QList{1, 32, 2} << false << 1
                                                     << QStringList{} << 1;
    // The tenths are intact, but 2ai, on by default, accepts them only in the soprano.
    QTest::newRow("I - V43 - I6, alto in tenths") << risingAlto << QList{1, 32, 2} << false << 1 << QStringList{}
                                                  << 2;
    QTest::newRow("I - V43 - I6, alto in tenths, any voice") << risingAlto << QList{1, 32, 2} << false << 1
                                                             << QStringList{"2ai=off"} << 1;
    // Options 2a and 2ai stay on here, yet they permit nothing without option 2.
    QTest::newRow("I - V43 - I6, soprano, option 2 off") << risingSoprano << QList{1, 32, 2} << false << 1
                                                         << QStringList{"2=off"} << 2;
    // The soprano rises without tenths: the alto line C4 B3 C4 is not the bass's.
    QTest::newRow("I - V43 - I6, no tenths") << QStringList{"G5 F5 G5", "C5 B4 C5", "E4 G4 E4", "C4 D4 E4"}
                                             << QList{1, 32, 2} << false << 1 << QStringList{} << 2;
    // In these voices soprano and bass start a twelfth apart, C4-G5, and reach tenths only with
    // D4-F5 and E4-G5. That is too late for 2a, so the rise passes only when 2a is off.
    QTest::newRow("I - V43 - I6, no tenths, tenths not asked") << QStringList{"G5 F5 G5", "C5 B4 C5", "E4 G4 E4",
                                                                              "C4 D4 E4"}
                                                               << QList{1, 32, 2} << false << 1
                                                               << QStringList{"2a=off"} << 1;
    // IV - V43 - I6: the rise is not inside I - V43 - I6.
    QTest::newRow("IV - V43 - I6") << QStringList{"A5 F5 G5", "C5 B4 C5", "F4 G4 G4", "F4 D4 E4"} << QList{10, 32, 2}
                                   << false << 1 << QStringList{} << 2;
    // V7 - V: the seventh rises to G5; V offers no E below F.
    const QStringList toTriad{"F6 G6", "B5 B5", "D5 D5", "G4 G4"};
    // V consists of G, B and D, so F has no E to fall to and option 3 lets it rise to G.
    QTest::newRow("V7 - V, no step below") << toTriad << QList{30, 13} << false << 0 << QStringList{} << 1;
    QTest::newRow("V7 - V, option 3 off") << toTriad << QList{30, 13} << false << 0 << QStringList{"3=off"} << 2;
    // This pass rests on 3b: with 3a as the only condition left, the same progression fails.
    QTest::newRow("V7 - V, triad not asked") << toTriad << QList{30, 13} << false << 0 << QStringList{"3b=off"} << 2;
    // V7 - ii: the seventh F5 is held into a chord of another root that has no E.
    const QStringList heldIntoIi{"F6 F6", "B5 A5", "D5 D5", "G4 D4"};
    // ii has D, F and A but no E. The held F meets 3a, as the failure in the next row shows when
    // 3a is cleared.
    QTest::newRow("held into another root") << heldIntoIi << QList{30, 4} << false << 0 << QStringList{} << 1;
    QTest::newRow("held into another root, only the same root") << heldIntoIi << QList{30, 4} << false << 0
                                                                << QStringList{"3a=off"} << 2;
    // With both conditions cleared, option 3 needs only the missing step below. The last row
    // relies on this too: even the leap from F to A passes.
    QTest::newRow("held into another root, no condition") << heldIntoIi << QList{30, 4} << false << 0
                                                          << QStringList{"3a=off", "3b=off"} << 1;
    // V7 - ii: the seventh leaps to A5; with 3a and 3b off anything goes.
    QTest::newRow("leaps where no step is offered") << QStringList{"F6 A6", "B5 F5", "D5 D5", "G4 D4"} << QList{30, 4}
                                                    << false << 0 << QStringList{"3a=off", "3b=off"} << 1;
}

void tst_R_4P17_01::sevenths()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(int, position);
    QFETCH(QStringList, settings);
    QFETCH(int, status);

    // Not const, because the settings are written into its options through the pointers in the
    // map, and this must happen before test().
    R_4P17_01 rule;
    const QMap<QString, CheckBoxOption *> options{{"1", &rule.option1},   {"2", &rule.option2},
                                                  {"2a", &rule.option2a}, {"2ai", &rule.option2ai},
                                                  {"3", &rule.option3},   {"3a", &rule.option3a},
                                                  {"3b", &rule.option3b}};
    QVERIFY(setOptionValues(options, settings));
    const CheckScore answer = checkScore(voices, chords, minor);
    const RuleResult result = rule.test(*answer.map);
    // A reference is fine here because result is a named object that lives to the end of the
    // function.
    const RuleResult &chord = result.children.at(position);
    // Only the seventh gets a child in this rule, not every voice, so at(0) is the seventh
    // whichever voice sings it.
    QCOMPARE(chord.children.size(), 1);
    const RuleResult &seventh = chord.children.at(0);
    QCOMPARE(seventh.status, status);
    QCOMPARE(seventh.feedbackItems.size(), status == 2 ? 1 : 0);
    // With a single note judged, the chord takes over its status.
    QCOMPARE(chord.status, status);
}

void tst_R_4P17_01::chordsNotJudged_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");

    // Positions count from 0 but the messages count chords from 1, so position 0 reads "chord 1".
    QTest::newRow("triad") << QStringList{"D6 C6", "B5 C6", "G5 G5", "G4 C4"} << QList{13, 1} << 0
                           << "chord 1: not a 7th chord";
    // V7 is a seventh chord, yet as the last one it has nothing to resolve into.
    QTest::newRow("seventh chord at the end") << QStringList{"E6 F6", "C6 B5", "G5 D5", "C4 G4"} << QList{1, 30} << 1
                                              << "chord 2: last chord";
    // F occurs in soprano and tenor. With two sevenths the rule gives no verdict on either, even
    // though both fall to E.
    QTest::newRow("doubled seventh") << QStringList{"F6 E6", "B5 C6", "F5 E5", "G4 C4"} << QList{30, 1} << 0
                                     << "chord 1: 2 chordal 7ths (F) appear in chord";
    // The voices hold G, B, D and G: the chord symbol promises an F that isn't sounded, so there
    // is no note to follow.
    QTest::newRow("missing seventh") << QStringList{"G6 G6", "B5 C6", "D5 E5", "G4 C4"} << QList{30, 1} << 0
                                     << "chord 1: no chordal 7ths (F) appear in chord";
}

void tst_R_4P17_01::chordsNotJudged()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, position);
    QFETCH(QString, message);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P17_01 rule;
    const RuleResult chord = rule.test(*answer.map).children.at(position);
    QCOMPARE(chord.status, 0);
    QCOMPARE(chord.message, message);
    // The reason stands on the chord itself, with no note entries below it.
    QVERIFY(chord.children.isEmpty());
}

void tst_R_4P17_01::failureCarriesShortLineAndOptionList()
{
    const CheckScore answer = checkScore({"F6 C6", "B5 G5", "D5 E5", "G4 C4"}, {30, 1});
    const R_4P17_01 rule;
    const RuleResult seventh = rule.test(*answer.map).children.at(0).children.at(0);
    QCOMPARE(seventh.status, 2);
    // The failure is described by its error texts, so the message stays empty; messages serve for
    // cases without a verdict.
    QVERIFY(seventh.message.isEmpty());
    // The mark joins the soprano's seventh to the note it leapt to, both counted as voice 1 by
    // noteOf().
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1)};
    QCOMPARE(seventh.notes, notes);
    QCOMPARE(markLook(seventh.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindShortHorizLine, 55, TNotationLineStyleNS::LineDot,
                         TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(markPlaces(seventh.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(seventh.errorType, QStringLiteral("Unresolved 7th"));
    // Options 1 to 2ai, on or off; the options of 3 are not named.
    QCOMPARE(seventh.definition,
             rule.definition.arg(QStringLiteral(" 1. Desceding step 2. Ascending step in I-V43-I6 2a. %1 2ai. %2")
                                     .arg(rule.option2a.label, rule.option2ai.label)));
    QCOMPARE((QList<int>{seventh.barIndex2, seventh.precedingInBar2, seventh.ordinalInBar2}), (QList<int>{0, 1, 2}));
    // The soprano is voice 0, and 4 shows that no second voice takes part.
    QCOMPARE((QList<int>{seventh.voice1, seventh.voice2}), (QList<int>{0, 4}));
}

QTEST_MAIN(tst_R_4P17_01)
#include "tst_r_4p17_01.moc"

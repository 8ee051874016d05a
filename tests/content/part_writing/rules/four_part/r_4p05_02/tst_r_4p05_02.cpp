/*
 * Runs R_4P05_02 on one-chord scores that leave out a chord tone and checks whether the omission
 * passes, fails or is not judged. QtTest loads the harmony data once through initTestCase, then
 * calls omittedFifth for each row added by omittedFifth_data. A row goes through checkScore to
 * build the score, through setOptionValues to change the rule's options, and through rule.test to
 * get the result. Each row makes its own rule, so one row's settings can't leak into the next.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p05_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P05_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void omittedFifth_data();
    void omittedFifth();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p05_02")};
};

void tst_R_4P05_02::initTestCase()
{
    // QtTest runs initTestCase before the tests and skips them if it fails, so a failed load shows
    // up once, with its errors joined, and not as a wrong status in row after row.
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P05_02::omittedFifth_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("status");

    const QStringList tonic{"C6", "E5", "C5", "C4"};
    QTest::newRow("I without its fifth") << tonic << 1 << false << QStringList{} << "pass";
    QTest::newRow("I without its fifth, option 1 off") << tonic << 1 << false << QStringList{"1=off"} << "fail";
    QTest::newRow("I without its fifth, option 1a off") << tonic << 1 << false << QStringList{"1a=off"} << "fail";
    // The fifth is there: the missing root is 4P05.01's business.
    QTest::newRow("I6 without its root") << QStringList{"G5", "E5", "G4", "E4"} << 2 << false << QStringList{} << "na";
    // 1ai and 1aii work against 1 and 1a: switching 1 or 1a off turns a pass into a fail, while
    // switching 1ai or 1aii off turns a fail into a pass. They narrow what 1a permits, here for
    // bVI (Ab C without Eb) and below for V/V (D F# without A).
    const QStringList flatSix{"C6", "Ab5", "C5", "Ab3"};
    QTest::newRow("bVI without its fifth") << flatSix << 82 << false << QStringList{} << "fail";
    QTest::newRow("bVI without its fifth, 1ai off") << flatSix << 82 << false << QStringList{"1ai=off"} << "pass";
    const QStringList appliedDominant{"D6", "F#5", "D5", "D4"};
    QTest::newRow("V/V without its fifth") << appliedDominant << 501 << false << QStringList{} << "fail";
    QTest::newRow("V/V without its fifth, 1aii off") << appliedDominant << 501 << false << QStringList{"1aii=off"}
                                                     << "pass";
    // The row without settings fails and 1b=on passes, so these two rows also pin down that the
    // rule starts with 1b off. The same pattern holds below for 1d, 1fi, 1fii and 1h.
    const QStringList leadingNote{"D6", "B5", "D5", "B3"};
    QTest::newRow("viio without its fifth") << leadingNote << 19 << false << QStringList{} << "fail";
    QTest::newRow("viio without its fifth, 1b on") << leadingNote << 19 << false << QStringList{"1b=on"} << "pass";
    QTest::newRow("V7 without its fifth") << QStringList{"F5", "B4", "G4", "G3"} << 30 << false << QStringList{}
                                          << "pass";
    QTest::newRow("V7 without its fifth, 1cv off") << QStringList{"F5", "B4", "G4", "G3"} << 30 << false
                                                   << QStringList{"1cv=off"} << "fail";
    QTest::newRow("viiø7 without its fifth") << QStringList{"A5", "D5", "B4", "B3"} << 34 << false << QStringList{}
                                             << "fail";
    QTest::newRow("ii7 without its fifth") << QStringList{"C6", "F5", "D5", "D4"} << 22 << false << QStringList{}
                                           << "pass";
    // IV7 matches none of 1ci to 1cix: the last sub-option decides.
    const QStringList subdominantSeventh{"E6", "A5", "F5", "F4"};
    QTest::newRow("IV7 without its fifth") << subdominantSeventh << 26 << false << QStringList{} << "pass";
    QTest::newRow("IV7 without its fifth, 1cxii off") << subdominantSeventh << 26 << false << QStringList{"1cxii=off"}
                                                      << "fail";
    // Nothing but 1c changes here, so 1cv keeps the value that let V7 pass above. The fail shows
    // that a sub-option counts for nothing once its parent is off.
    QTest::newRow("V7 without its fifth, 1c off") << QStringList{"F5", "B4", "G4", "G3"} << 30 << false
                                                  << QStringList{"1c=off"} << "fail";
    const QStringList tonicSixth{"C6", "E5", "C5", "E4"};
    QTest::newRow("I6 without its fifth") << tonicSixth << 2 << false << QStringList{} << "fail";
    QTest::newRow("I6 without its fifth, 1d on") << tonicSixth << 2 << false << QStringList{"1d=on"} << "pass";
    // Chord number 2 is the same as for I6 above; the minor flag is what makes it i6 of A minor (A
    // C E, with E left out). The settings name only 1d, so 1di keeps the value the rule starts
    // with.
    QTest::newRow("i6 in A minor without its fifth, 1d and 1di on") << QStringList{"A5", "C5", "A4", "C4"} << 2 << true
                                                                    << QStringList{"1d=on"} << "pass";
    const QStringList dominantSixFive{"G5", "F5", "G4", "B3"};
    QTest::newRow("V65 without its fifth") << dominantSixFive << 31 << false << QStringList{} << "fail";
    QTest::newRow("V65 without its fifth, 1fi on") << dominantSixFive << 31 << false << QStringList{"1fi=on"} << "pass";
    QTest::newRow("V42 without its fifth, 1fii on") << QStringList{"G5", "B4", "G4", "F4"} << 33 << false
                                                    << QStringList{"1fii=on"} << "pass";
    // These are the notes of the first row, which passed as chord 1. With number 69 they fail, so
    // the verdict depends on the chord the notes are said to form and not on the notes alone.
    QTest::newRow("I+ without its fifth") << QStringList{"C6", "E5", "C5", "C4"} << 69 << false << QStringList{}
                                          << "fail";
    QTest::newRow("I+ without its fifth, 1h on") << QStringList{"C6", "E5", "C5", "C4"} << 69 << false
                                                 << QStringList{"1h=on"} << "pass";
}

void tst_R_4P05_02::omittedFifth()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, status);

    const CheckScore answer = checkScore(voices, {chordNumber}, minor);
    // A failed QCOMPARE leaves the function, so the size checks here and after rule.test keep
    // at(0) away from an empty list.
    QCOMPARE(answer.map->chords.size(), 1);
    R_4P05_02 rule;
    // The map holds pointers into rule, so setOptionValues changes the rule itself. The rule can't
    // be const and has to live as long as the map is in use.
    QMap<QString, CheckBoxOption *> options{
        {"1", &rule.option1},       {"1a", &rule.option1a},     {"1ai", &rule.option1ai},  {"1aii", &rule.option1aii},
        {"1b", &rule.option1b},     {"1bi", &rule.option1bi},   {"1bii", &rule.option1bii}, {"1c", &rule.option1c.option},
        {"1d", &rule.option1d.option}, {"1e", &rule.option1e.option}, {"1fi", &rule.option1fi},
        {"1fii", &rule.option1fii}, {"1g", &rule.option1g},     {"1h", &rule.option1h}};
    // The loop variable has to be a reference: the address of a copy would dangle after each pass,
    // and the settings would never reach the rule. This is how keys such as 1cv and 1cxii get into
    // the map.
    for (CheckBoxOption &sub : rule.option1c.subOptions)
        options.insert(sub.key(), &sub);
    QVERIFY(setOptionValues(options, settings));
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);

    // One leaf for the chord, naming no notes; a failure carries a mark over the chord.
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.statusText(), status);
    QVERIFY(chord.children.isEmpty());
    QVERIFY(chord.notes.isEmpty());
    if (chord.status == 0)
        return;
    // Only "na" has returned by now, so a chord that passes is expected to carry this text and
    // these voice numbers too. The mark alone tells a failure from a pass.
    QCOMPARE(chord.errorDesc, QStringLiteral("No chord tones can be omitted from this chord."));
    // Voices are numbered from 0 for the soprano to 3 for the bass, so 4 stands for no single
    // voice.
    QCOMPARE((QList<int>{chord.voice1, chord.voice2}), (QList<int>{4, 4}));
    QCOMPARE(chord.feedbackItems.size(), chord.status == 2 ? 1 : 0);
    if (chord.status == 2) {
        QCOMPARE(markLook(chord.feedbackItems.at(0)).at(0), int(TNotationFeedbackKindNS::KindFilledCircleAbove));
        QCOMPARE(chord.feedbackItems.at(0).annotation, QStringLiteral("4P05.02"));
    }
}

QTEST_MAIN(tst_R_4P05_02)
#include "tst_r_4p05_02.moc"

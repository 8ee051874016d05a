/*
 * Checks the rule that compares a chord's bass note with the inversion its chord number calls for.
 * Each data row gives four voices and the chord numbers, from which checkScore builds a score map;
 * the rule runs on that map, and its overall and per-chord verdicts are compared with the row. A
 * separate test pins down one passing and one failing finding field by field. The harmony
 * databases have to be loaded before a score is built, which the set-up slot does.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p01_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P01_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bassOfTheInversion_data();
    void bassOfTheInversion();
    void wrongBassFinding();

private:
    // A member, so the loaded databases last as long as the test object and serve all its rows.
    TPackagedTestDatabase databases{QStringLiteral("r_4p01_02")};
};

// Qt Test calls this once, before the first test function. If loading reports errors, QVERIFY2
// fails and the test functions are skipped, so a loading failure is not mistaken for a wrong
// verdict.
void tst_R_4P01_02::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P01_02::bassOfTheInversion_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("chordStatuses");

    QTest::newRow("I with the root in the bass") << QStringList{"E6", "C6", "G5", "C4"} << QList{1} << "pass"
                                                 << "pass";
    QTest::newRow("I6 with the third in the bass") << QStringList{"C6", "G5", "C5", "E4"} << QList{2} << "pass"
                                                   << "pass";
    QTest::newRow("I6 with the root in the bass") << QStringList{"E6", "C6", "G5", "C4"} << QList{2} << "fail"
                                                  << "fail";
    QTest::newRow("I64 with the fifth in the bass") << QStringList{"E6", "C6", "C5", "G4"} << QList{3} << "pass"
                                                    << "pass";
    // Cb4 sounds the same key as B3, the leading note this chord wants in its bass. The expected
    // failure shows that spelling counts, not just the sounding key.
    QTest::newRow("V6 with the leading note respelled") << QStringList{"D6", "G5", "D5", "Cb4"} << QList{14}
                                                        << "fail" << "fail";
    // The upper three voices alone: the last column is the tenor, not the bass.
    QTest::newRow("no bass") << QStringList{"E6", "C6", "G5", "r"} << QList{1} << "na" << "na";
    // The second chord has a rest in the bass and yields "na", which leaves the overall "pass" of
    // the first chord untouched.
    QTest::newRow("a missing bass is judged per chord")
        << QStringList{"E6 D6", "C6 B5", "G5 G5", "C4 r"} << QList{1, 13} << "pass" << "pass na";
    QTest::newRow("every chord passes") << QStringList{"E6 F6 D6 C6", "C6 C6 B5 G5", "G5 A5 G5 E5", "C4 F4 G4 C4"}
                                        << QList{1, 10, 13, 1} << "pass" << "pass pass pass pass";
}

void tst_R_4P01_02::bassOfTheInversion()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, status);
    QFETCH(QString, chordStatuses);

    const CheckScore answer = checkScore(voices, chords);
    // Makes sure the score holds one chord for each number given, so that the statuses below line
    // up with the row.
    QCOMPARE(answer.map->chords.size(), chords.size());
    const R_4P01_02 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.statusText(), status);
    QCOMPARE(childStatuses(result), chordStatuses);
    // A chord's result is the finding itself: nothing is combined below it.
    for (const RuleResult &chord : result.children)
        QVERIFY(chord.children.isEmpty());
}

void tst_R_4P01_02::wrongBassFinding()
{
    // Both chords have C in the bass. That is right for chord 1 (root position) and wrong for
    // chord 2 (I6, which wants E), so one score gives a pass and a failure.
    const CheckScore answer = checkScore({"G6 E6", "C6 C6", "E5 G5", "C4 C4"}, {1, 2});
    const R_4P01_02 rule;
    const RuleResult result = rule.test(*answer.map);

    const RuleResult &pass = result.children.at(0);
    QCOMPARE(pass.status, 1);
    // noteOf takes a chord index from 0 and a voice number from 1, so (0, 4) is the bass of the
    // first chord.
    QCOMPARE(pass.notes, QList<TNotationNote *>{answer.noteOf(0, 4)});
    QVERIFY(pass.feedbackItems.isEmpty());
    QCOMPARE(pass.errorType, QStringLiteral("Chord Inversion"));

    const RuleResult &wrong = result.children.at(1);
    QCOMPARE(wrong.status, 2);
    QCOMPARE(wrong.notes, QList<TNotationNote *>{answer.noteOf(1, 4)});
    QCOMPARE(wrong.feedbackItems.size(), 1);
    QCOMPARE(wrong.feedbackItems.at(0).itemType, TNotationFeedbackKindNS::KindNoteColor);
    QCOMPARE(wrong.feedbackItems.at(0).start, answer.map->noteIndexesOf(answer.noteOf(1, 4)));
    QCOMPARE(wrong.errorType, QStringLiteral("Chord Inversion"));
    QCOMPARE(wrong.errorDesc, QStringLiteral("Incorrect pitch in the bass."));
    // The second chord of the first bar: bar index 0, one chord before it, ordinal 2.
    QCOMPARE((QList<int>{wrong.barIndex1, wrong.precedingInBar1, wrong.ordinalInBar1}), (QList<int>{0, 1, 2}));
    // Voices in a finding count from 0, so the bass is 3. There is no second voice here, and
    // voice2 holds 4, one past the last voice index.
    QCOMPARE(wrong.voice1, 3);
    QCOMPARE(wrong.voice2, 4);
    // The failed chord's mark also reaches the overall result; the passing chord adds none.
    QCOMPARE(result.feedbackItems.size(), 1);
}

// Q_OBJECT sits in a .cpp file, so the moc output has to be included after the class for the slots
// to link.
QTEST_MAIN(tst_R_4P01_02)
#include "tst_r_4p01_02.moc"

/*
 * Checks the rule that limits the distance between neighbouring voices. Rows give the voices of
 * one chord, optional replacements for the three limits, and the expected verdict and definition
 * text for each pair from the top down. Distances are counted in steps, so an octave is 7 and a
 * ninth is 8. A last test follows one failing pair through its notes, line mark, texts, position
 * and voice indexes.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p03_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P03_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void neighbouringVoices_data();
    void neighbouringVoices();
    void findingCarriesLineTextsAndVoices();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p03_01")};
};

// Has to succeed before any score is built; if it fails, Qt Test runs none of the test functions.
void tst_R_4P03_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P03_01::neighbouringVoices_data()
{
    QTest::addColumn<QStringList>("voices");
    // The largest steps of soprano - alto, alto - tenor, tenor - bass; empty keeps the default.
    QTest::addColumn<QStringList>("maxima");
    // One word per neighbouring pair, from soprano and alto downwards.
    QTest::addColumn<QString>("pairStatuses");
    // The definition of each pair result that is not "na".
    QTest::addColumn<QStringList>("definitions");

    const QStringList defaults{"", "", ""};
    // The default limits in steps: an octave (7) for the two upper pairs and two octaves (14)
    // between tenor and bass.
    const QStringList definitions{"The maximum allowed interval is 7", "The maximum allowed interval is 7",
                                  "The maximum allowed interval is 14"};
    // The gaps are 2, 3 and 11 steps, all within 7, 7 and 14.
    QTest::newRow("close position") << QStringList{"E6", "C6", "G5", "C4"} << defaults << "pass pass pass"
                                    << definitions;
    // D down to C an octave lower is 8 steps, one more than the limit of 7. The alto and tenor are
    // 3 apart and the tenor and bass 7.
    QTest::newRow("soprano a ninth above the alto") << QStringList{"D7", "C6", "G5", "G4"} << defaults
                                                    << "fail pass pass" << definitions;
    // Exactly 7 steps still passes: the limit itself is allowed.
    QTest::newRow("soprano an octave above the alto") << QStringList{"C7", "C6", "G5", "C4"} << defaults
                                                      << "pass pass pass" << definitions;
    // The same voices as in the failing row above. With the first limit raised to 8 the ninth
    // passes, and the definition text follows the new limit.
    QTest::newRow("a ninth with the soprano allowed a ninth")
        << QStringList{"D7", "C6", "G5", "G4"} << QStringList{"8", "", ""} << "pass pass pass"
        << QStringList{"The maximum allowed interval is 8", definitions.at(1), definitions.at(2)};
    // The middle pair is 9 steps apart (E6 to C5), and its neighbours are judged on their own and
    // pass.
    QTest::newRow("alto a tenth above the tenor") << QStringList{"G6", "E6", "C5", "C4"} << defaults
                                                  << "pass fail pass" << definitions;
    // Three octaves are 21 steps, which would break the limit of 14. Counted as two octaves they
    // come to exactly 14 and pass.
    QTest::newRow("tenor and bass three octaves apart count two octaves")
        << QStringList{"G6", "E6", "C6", "C3"} << defaults << "pass pass pass" << definitions;
    // E5 to C4 is 9 steps: fine under the default 14, too wide once the third limit is 7.
    QTest::newRow("tenor and bass a tenth apart, allowed an octave")
        << QStringList{"G6", "C6", "E5", "C4"} << QStringList{"", "", "7"} << "pass pass fail"
        << QStringList{definitions.at(0), definitions.at(1), "The maximum allowed interval is 7"};
    // A fifth note (a third part) follows the bass: no spacing is set for that pair.
    QTest::newRow("a fifth note below the bass's column")
        << QStringList{"E6", "C6", "G5", "C4", "C5"} << defaults << "pass pass pass na" << definitions;
}

void tst_R_4P03_01::neighbouringVoices()
{
    QFETCH(QStringList, voices);
    QFETCH(QStringList, maxima);
    QFETCH(QString, pairStatuses);
    QFETCH(QStringList, definitions);

    const CheckScore answer = checkScore(voices, {1});
    R_4P03_01 rule;
    // Pointers to the rule's own options, in the same order as the row's limits, so a choice made
    // in the loop changes the rule that is tested.
    NoteStepsOption *options[3] = {&rule.option1, &rule.option2, &rule.option3};
    for (int n = 0; n < 3; ++n) {
        // The option is a list of choices: the text of the limit is looked up as a key, and its
        // index is then selected.
        if (!maxima.at(n).isEmpty())
            options[n]->option.selectOrDefault(options[n]->option.indexOfKey(maxima.at(n)));
    }
    const RuleResult result = rule.test(*answer.map);

    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), pairStatuses);
    QStringList found;
    // Pairs with status 0 are left out, which is why the row with a fifth note lists three
    // definitions for four pairs.
    for (const RuleResult &pair : chord.children) {
        if (pair.status != 0)
            found.append(pair.definition);
    }
    QCOMPARE(found, definitions);
    // The expected overall verdict is derived from the pairs: one failure fails the score, and an
    // "na" pair does not stop it from passing.
    QCOMPARE(result.statusText(), pairStatuses.contains(QStringLiteral("fail")) ? QStringLiteral("fail")
                                                                                 : QStringLiteral("pass"));
}

void tst_R_4P03_01::findingCarriesLineTextsAndVoices()
{
    // I, then IV with the soprano a tenth above the alto.
    const CheckScore answer = checkScore({"E6 C7", "C6 A5", "G5 F5", "C4 F4"}, {1, 10});
    const R_4P03_01 rule;
    const RuleResult result = rule.test(*answer.map);
    // In the second chord C7 lies 9 steps above A5, over the limit of 7.
    QCOMPARE(childStatuses(result), QStringLiteral("pass fail"));

    // First index the chord, second the pair, so this is soprano and alto of the second chord.
    const RuleResult &wide = result.children.at(1).children.at(0);
    QCOMPARE(wide.status, 2);
    QCOMPARE(wide.notes, (QList<TNotationNote *>{answer.noteOf(1, 1), answer.noteOf(1, 2)}));
    // One mark for two notes: the finding is drawn as a single line joining them, not as a colour
    // on each.
    QCOMPARE(wide.feedbackItems.size(), 1);
    QCOMPARE(markLook(wide.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 54, TNotationLineStyleNS::LineSolid,
                         TNotationFeedbackEndsNS::EndsBoth}));
    QCOMPARE(markPlaces(wide.feedbackItems), notePlaces(*answer.map, wide.notes, true));
    QCOMPARE(wide.errorType, QStringLiteral("Spacing"));
    QCOMPARE(wide.errorDesc, QStringLiteral("The interval between these parts is too large."));
    QVERIFY(wide.errorTip.isEmpty());
    QCOMPARE((QList<int>{wide.barIndex1, wide.precedingInBar1, wide.ordinalInBar1}), (QList<int>{0, 1, 2}));
    // Both notes belong to the same chord, and the second bar index stays at -1.
    QCOMPARE(wide.barIndex2, -1);
    // Unlike the one-based voice numbers given to noteOf, these count from 0: soprano 0, alto 1.
    QCOMPARE((QList<int>{wide.voice1, wide.voice2}), (QList<int>{0, 1}));

    // A passing pair carries no mark.
    const RuleResult &close = result.children.at(1).children.at(1);
    QCOMPARE(close.status, 1);
    QVERIFY(close.feedbackItems.isEmpty());
    QCOMPARE((QList<int>{close.voice1, close.voice2}), (QList<int>{1, 2}));
}

QTEST_MAIN(tst_R_4P03_01)
#include "tst_r_4p03_01.moc"

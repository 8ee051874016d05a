/*
 * Checks how R_4P05_03 judges a chord member that sounds in three voices. The row-driven test
 * turns the rule's result tree into one string, with members separated by spaces and chords by
 * "|", and compares it with the row. findingTexts then looks closely at one failing root: its
 * notes, marks, texts and place. Both rely on initTestCase having loaded the harmony data first.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p05_03.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P05_03 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tripling_data();
    void tripling();
    void findingTexts();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p05_03")};
};

void tst_R_4P05_03::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P05_03::tripling_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QStringList>("settings");
    // Root, third, fifth of each chord, chords separated by "|".
    QTest::addColumn<QString>("memberStatuses");

    // I with three Cs, then I with three Cs as the last chord.
    const QStringList tonics{"C6 C6", "E5 G5", "C5 C5", "C4 C4"};
    // A member that is not tripled gives "na", so only the root has a verdict here. The first
    // chord is C E C C and the second C G C C: three roots each time.
    QTest::newRow("tripled roots of I") << tonics << QList{1, 1} << QStringList{} << "pass na na|pass na na";
    // The pair of identical verdicts above splits in two with 1a on: the same tripling fails on
    // the first chord and passes on the last. That takes a score of at least two chords to show.
    QTest::newRow("tripled roots, only on the final chord") << tonics << QList{1, 1} << QStringList{"1a=on"}
                                                            << "fail na na|pass na na";
    QTest::newRow("tripled roots, option 1 off") << tonics << QList{1, 1} << QStringList{"1=off"}
                                                 << "fail na na|fail na na";
    // The root of an inverted major triad may be tripled too.
    QTest::newRow("I6 with three roots") << QStringList{"C6", "C6", "C5", "E4"} << QList{2} << QStringList{}
                                         << "pass na na";
    // The triple D here and the triple B in the next row fail with default options, so a tripled
    // root is not accepted on just any chord: ii7 is a seventh chord and viio is diminished.
    QTest::newRow("ii7 with three roots") << QStringList{"D6", "C6", "D5", "D4"} << QList{22} << QStringList{}
                                          << "fail na na";
    QTest::newRow("viio with three roots") << QStringList{"B5", "D5", "B4", "B3"} << QList{19} << QStringList{}
                                           << "fail na na";
    QTest::newRow("a tripled third") << QStringList{"E6", "E5", "C5", "E4"} << QList{2} << QStringList{}
                                     << "na fail na";
    QTest::newRow("a tripled third, option 2 on") << QStringList{"E6", "E5", "C5", "E4"} << QList{2}
                                                  << QStringList{"2=on"} << "na pass na";
    // Two Es and two Cs are doublings. No member reaches three notes, so all three give "na" and
    // not "pass".
    QTest::newRow("two roots and two thirds") << QStringList{"E6", "C6", "E5", "C4"} << QList{1} << QStringList{}
                                              << "na na na";
}

void tst_R_4P05_03::tripling()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QStringList, settings);
    QFETCH(QString, memberStatuses);

    const CheckScore answer = checkScore(voices, chords);
    R_4P05_03 rule;
    const QMap<QString, CheckBoxOption *> options{{"1", &rule.option1}, {"1a", &rule.option1a}, {"2", &rule.option2}};
    QVERIFY(setOptionValues(options, settings));
    const RuleResult result = rule.test(*answer.map);
    QStringList statuses;
    // The number of chords needs no check of its own: a chord too many or too few changes the
    // joined string, and the comparison below fails.
    for (const RuleResult &chord : result.children)
        statuses.append(childStatuses(chord));
    QCOMPARE(statuses.join(QLatin1Char('|')), memberStatuses);
}

void tst_R_4P05_03::findingTexts()
{
    const CheckScore answer = checkScore({"C6 C6", "E5 G5", "C5 C5", "C4 C4"}, {1, 1});
    R_4P05_03 rule;
    rule.option1a.value = QStringLiteral("on");
    // The RuleResult is copied out on purpose. rule.test returns a temporary that is gone at the
    // end of this statement, so a reference into its children would dangle.
    const RuleResult root = rule.test(*answer.map).children.at(0).children.at(0);

    // noteOf takes the chord counted from 0 and the voice counted from 1, so these are C6, C5 and
    // C4 in soprano, tenor and bass. The alto's E5 must not be among the named notes.
    const QList<TNotationNote *> roots{answer.noteOf(0, 1), answer.noteOf(0, 3), answer.noteOf(0, 4)};
    QCOMPARE(root.status, 2);
    QCOMPARE(root.notes, roots);
    QCOMPARE(markPlaces(root.feedbackItems), notePlaces(*answer.map, roots, false));
    QCOMPARE(root.errorDesc, QStringLiteral("The root cannot be tripled on this chord."));
    QCOMPARE(root.definition,
             QStringLiteral("Tripled roots are only allowed on major and minor root position chords and only on the final chord"));
    QCOMPARE((QList<int>{root.voice1, root.voice2}), (QList<int>{4, 4}));
    // The first chord of the first bar: bar index 0, no chord before it in the bar, and ordinal 1.
    QCOMPARE((QList<int>{root.barIndex1, root.precedingInBar1, root.ordinalInBar1}), (QList<int>{0, 0, 1}));

    // The rule keeps its option values between calls. 1a has to go back to "off" before option 1
    // is switched off, or the definition would still be the one ending in "only on the final
    // chord".
    rule.option1a.value = QStringLiteral("off");
    rule.option1.value = QStringLiteral("off");
    const RuleResult again = rule.test(*answer.map).children.at(0).children.at(0);
    QCOMPARE(again.definition, QStringLiteral("Tripled roots are only allowed on major and minor root position chords"));
}

QTEST_MAIN(tst_R_4P05_03)
#include "tst_r_4p05_03.moc"

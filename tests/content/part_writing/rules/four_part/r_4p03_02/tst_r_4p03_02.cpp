/*
 * Checks the rule that the widest gap in a chord should lie between tenor and bass. The option
 * value picks how strictly the two upper gaps are compared with that lowest one: "a" accepts any
 * gap, "b" wants them smaller, and "c" lets them be up to one step wider. Each row lists the
 * chord's verdict and those of its two upper pairs, and a last test examines the finding of a
 * failed pair.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p03_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P03_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void widestGapBelow_data();
    void widestGapBelow();
    void findingCarriesLineAndTexts();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p03_02")};
};

// Loads the harmony data ahead of the rows; when this fails, Qt Test skips the rest.
void tst_R_4P03_02::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P03_02::widestGapBelow_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("value");
    // The chord's status and those of (soprano, alto) and (alto, tenor).
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("pairStatuses");

    // Three perfect fifths on top of each other, 4 steps each, so the rows using them test exactly
    // equal gaps.
    const QStringList fifths{"C7", "F6", "Bb5", "Eb5"};
    // The upper gaps are 11 and 5 steps over a lowest gap of 2, so "a" accepts what the other two
    // values would reject.
    QTest::newRow("a: any gap passes") << QStringList{"G7", "C6", "E5", "C5"} << "a" << "pass" << "pass pass";
    // A tie is a failure under "b": 4 steps is not smaller than 4.
    QTest::newRow("b: soprano - alto as wide as tenor - bass") << fifths << "b" << "fail" << "fail fail";
    QTest::newRow("c: one step more is allowed") << fifths << "c" << "pass" << "pass pass";
    QTest::newRow("b: tenor - bass wider") << QStringList{"E6", "C6", "G5", "C4"} << "b" << "pass" << "pass pass";
    // Alto to tenor is 6 steps over a lowest gap of 4, beyond the 4 + 1 that "c" allows. The
    // soprano and alto, 2 apart, still pass.
    QTest::newRow("c: alto - tenor a seventh over a fifth") << QStringList{"A6", "F6", "G5", "C5"} << "c" << "fail"
                                                           << "pass fail";
    // Now the gap is 5 over 4, exactly at the limit of "c", and passes.
    QTest::newRow("c: alto - tenor a sixth over a fifth") << QStringList{"A6", "F6", "A5", "D5"} << "c" << "pass"
                                                         << "pass pass";
    // These voices pass under "b", so it is the capital letter that fails them: values match
    // case-sensitively, and an unknown one fails both pairs.
    QTest::newRow("an unknown value fails") << QStringList{"E6", "C6", "G5", "C4"} << "B" << "fail" << "fail fail";
    // Without a tenor there is no lowest gap to measure against, so the whole chord is "na".
    QTest::newRow("no tenor") << QStringList{"E6", "C6", "r", "C4"} << "b" << "na" << "";
}

void tst_R_4P03_02::widestGapBelow()
{
    QFETCH(QStringList, voices);
    QFETCH(QString, value);
    QFETCH(QString, status);
    QFETCH(QString, pairStatuses);

    const CheckScore answer = checkScore(voices, {1});
    R_4P03_02 rule;
    // Written straight into the option, which lets a row supply a value that is not one of the
    // known choices.
    rule.option1.value = value;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.statusText(), status);
    QCOMPARE(childStatuses(chord), pairStatuses);
}

void tst_R_4P03_02::findingCarriesLineAndTexts()
{
    const CheckScore answer = checkScore({"C7", "F6", "Bb5", "Eb5"}, {1});
    R_4P03_02 rule;
    rule.option1.value = QStringLiteral("b");
    // Taken by value on purpose: the result of test() is a temporary that ends with this
    // statement, and a reference into its children would dangle.
    const RuleResult chord = rule.test(*answer.map).children.at(0);

    // Pair 1 is alto and tenor; pair 0 is soprano and alto.
    const RuleResult &alto = chord.children.at(1);
    QCOMPARE(alto.notes, (QList<TNotationNote *>{answer.noteOf(0, 2), answer.noteOf(0, 3)}));
    QCOMPARE(alto.feedbackItems.size(), 1);
    QCOMPARE(markLook(alto.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 54, TNotationLineStyleNS::LineSolid,
                         TNotationFeedbackEndsNS::EndsBoth}));
    QCOMPARE(markPlaces(alto.feedbackItems), notePlaces(*answer.map, alto.notes, true));
    QCOMPARE(alto.errorType, QStringLiteral("Spacing"));
    QCOMPARE(alto.definition,
             QStringLiteral("The largest interval between voices in a single chord must occur between the bass and tenor."));
    QCOMPARE(alto.errorDesc, alto.definition);
    // First chord of the first bar: bar index 0, none before it, ordinal 1.
    QCOMPARE((QList<int>{alto.barIndex1, alto.precedingInBar1, alto.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{alto.voice1, alto.voice2}), (QList<int>{1, 2}));
    // The chord carries the lines of both failed pairs.
    QCOMPARE(chord.feedbackItems.size(), 2);
}

QTEST_MAIN(tst_R_4P03_02)
#include "tst_r_4p03_02.moc"

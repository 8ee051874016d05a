#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p20_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I - ii: alto and tenor both on middle C rise together to D.
const QStringList unisonMoves{"G5 A5", "C5 D5", "C5 D5", "C4 D4"};
// I - IV: alto and tenor both hold middle C.
const QStringList innerUnisonHeld{"G5 A5", "C5 C5", "C5 C5", "C4 F4"};
// I6 - IV: soprano and alto both hold C5.
const QStringList upperUnisonHeld{"C6 C6", "C6 C6", "G5 A5", "E4 F4"};

} // namespace

class tst_R_4P20_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parallelUnisons_data();
    void parallelUnisons();
    void findingCarriesLinesAndTexts();
    void lastChordIsNotJudged();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p20_01")};
};

void tst_R_4P20_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P20_01::parallelUnisons_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // The key of the selected choice; empty for the default (c).
    QTest::addColumn<QString>("choice");
    // The pairs soprano-alto, alto-tenor, tenor-bass of the first chord.
    QTest::addColumn<QString>("pairStatuses");
    // The notes the alto-tenor or soprano-alto finding names: 4 or none.
    QTest::addColumn<int>("notes");

    QTest::newRow("moving unison, default") << unisonMoves << QList{1, 4} << "" << "na fail na" << 4;
    QTest::newRow("moving unison, disallowed") << unisonMoves << QList{1, 4} << "a" << "na fail na" << 4;
    QTest::newRow("moving unison, allowed") << unisonMoves << QList{1, 4} << "b" << "na pass na" << 0;
    QTest::newRow("moving unison, inner voices held only") << unisonMoves << QList{1, 4} << "d" << "na fail na" << 4;
    QTest::newRow("held inner unison, default") << innerUnisonHeld << QList{1, 10} << "" << "na pass na" << 4;
    QTest::newRow("held inner unison, inner voices") << innerUnisonHeld << QList{1, 10} << "d" << "na pass na" << 4;
    QTest::newRow("held upper unison, default") << upperUnisonHeld << QList{2, 10} << "" << "pass na na" << 4;
    QTest::newRow("held upper unison, inner voices") << upperUnisonHeld << QList{2, 10} << "d" << "fail na na" << 4;
    QTest::newRow("held upper unison, disallowed") << upperUnisonHeld << QList{2, 10} << "a" << "fail na na" << 4;
    // Alto and tenor leave their unison for an octave.
    QTest::newRow("unison to an octave") << QStringList{"G5 A5", "C5 D5", "C5 D4", "C4 D3"} << QList{1, 4} << ""
                                         << "na na na" << 0;
    // Alto and tenor meet only in the second chord.
    QTest::newRow("unison in the second chord only") << QStringList{"G5 A5", "E5 D5", "C5 D5", "C4 D4"}
                                                     << QList{1, 4} << "" << "na na na" << 0;
    // Soprano and tenor share a pitch in both chords; the alto, crossed above them, does not.
    QTest::newRow("voices that are not neighbours") << QStringList{"C6 D6", "E6 F6", "C6 D6", "C4 D4"}
                                                    << QList{1, 4} << "" << "na na na" << 0;
}

void tst_R_4P20_01::parallelUnisons()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, choice);
    QFETCH(QString, pairStatuses);
    QFETCH(int, notes);

    R_4P20_01 rule;
    if (!choice.isEmpty()) {
        rule.option1.selectOrDefault(rule.option1.indexOfKey(choice));
        QCOMPARE(rule.option1.valueLabel().isEmpty(), false);
    }
    const CheckScore answer = checkScore(voices, chords);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 2);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), pairStatuses);
    for (const RuleResult &pair : chord.children) {
        if (pair.status == 0) {
            QVERIFY(pair.message.isEmpty());
            continue;
        }
        QCOMPARE(pair.notes.size(), notes);
        QCOMPARE(pair.feedbackItems.size(), pair.status == 2 ? 2 : 0);
    }
}

void tst_R_4P20_01::findingCarriesLinesAndTexts()
{
    const CheckScore answer = checkScore(unisonMoves, {1, 4});
    const R_4P20_01 rule;
    const RuleResult pair = rule.test(*answer.map).children.at(0).children.at(1);
    const QList<TNotationNote *> notes{answer.noteOf(0, 2), answer.noteOf(1, 2), answer.noteOf(0, 3),
                                       answer.noteOf(1, 3)};
    QCOMPARE(pair.status, 2);
    QCOMPARE(pair.notes, notes);
    for (const TNotationFeedbackItem &mark : pair.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineSolid, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(pair.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(pair.errorType, QStringLiteral("Parallel unison"));
    // The default choice c names itself at the end of the definition.
    QVERIFY2(pair.definition.endsWith(QStringLiteral("another unison Only if neither voice moves")),
             qPrintable(pair.definition));
    QCOMPARE((QList<int>{pair.barIndex1, pair.precedingInBar1, pair.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{pair.barIndex2, pair.precedingInBar2, pair.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{pair.voice1, pair.voice2}), (QList<int>{1, 2}));

    // Choices a and b name nothing.
    R_4P20_01 disallowing;
    disallowing.option1.selectOrDefault(disallowing.option1.indexOfKey(QStringLiteral("a")));
    const RuleResult plain = disallowing.test(*answer.map).children.at(0).children.at(1);
    QCOMPARE(plain.definition, disallowing.definition.arg(QString()));
}

void tst_R_4P20_01::lastChordIsNotJudged()
{
    const CheckScore answer = checkScore(unisonMoves, {1, 4});
    const R_4P20_01 rule;
    const RuleResult last = rule.test(*answer.map).children.at(1);
    QCOMPARE(last.status, 0);
    QVERIFY(last.message.isEmpty());
    QVERIFY(last.children.isEmpty());
}

QTEST_MAIN(tst_R_4P20_01)
#include "tst_r_4p20_01.moc"

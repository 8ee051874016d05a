#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p18_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P18_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contraryFifths_data();
    void contraryFifths();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p18_02")};
};

void tst_R_4P18_02::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P18_02::contraryFifths_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("allowed");
    // Pairs (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of the first chord.
    QTest::addColumn<QString>("pairStatuses");

    // I - V: tenor G3 rises to D4 while the bass falls from C3 to G2, a fifth to a twelfth.
    const QStringList fifthToTwelfth{"E6 D6", "C6 B5", "G4 D5", "C4 G3"};
    QTest::newRow("fifth to twelfth") << fifthToTwelfth << QList{1, 13} << false << "na na na na na fail";
    QTest::newRow("fifth to twelfth, allowed") << fifthToTwelfth << QList{1, 13} << true << "na na na na na pass";
    // The same fifth kept while the tenor holds: oblique, not contrary.
    QTest::newRow("one voice held") << QStringList{"E6 D6", "C6 B5", "G4 G4", "C4 G3"} << QList{1, 13} << false
                                    << "na na na na na na";
    // Tenor and bass a fifth apart fall together to another fifth.
    QTest::newRow("parallel fifths") << QStringList{"E6 D6", "C6 B5", "G4 F4", "C4 B3"} << QList{1, 19} << false
                                     << "na na na na na na";
}

void tst_R_4P18_02::contraryFifths()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, allowed);
    QFETCH(QString, pairStatuses);

    R_4P18_02 rule;
    QVERIFY(!rule.option1.isOn());
    rule.option1.value = allowed ? QStringLiteral("on") : QStringLiteral("off");
    const CheckScore answer = checkScore(voices, chords);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(childStatuses(result.children.at(0)), pairStatuses);
    const RuleResult &bass = result.children.at(0).children.at(5);
    if (bass.status != 0) {
        const QList<TNotationNote *> notes{answer.noteOf(0, 3), answer.noteOf(1, 3), answer.noteOf(0, 4),
                                           answer.noteOf(1, 4)};
        QCOMPARE(bass.notes, notes);
        QCOMPARE(bass.feedbackItems.size(), bass.status == 2 ? 2 : 0);
        QCOMPARE(bass.definition, rule.definition);
        QCOMPARE((QList<int>{bass.voice1, bass.voice2}), (QList<int>{2, 3}));
    }
    QCOMPARE(result.children.at(1).message, QStringLiteral("chord 2: last chord"));
}

QTEST_MAIN(tst_R_4P18_02)
#include "tst_r_4p18_02.moc"

/*
 * Checks how R_4P23_02 judges the resolution of a French sixth, and how it reads the words that
 * name scale degrees. A resolution row gives four voices and two chord numbers; checkScore turns
 * them into a score with its map, the rule runs on the map, and verifyResolutionLines compares the
 * result tree with the row. The harmony data is loaded in initTestCase, which Qt Test runs before
 * the first test.
 */
#include "../resolution_findings.h"

#include "content/part_writing/rules/four_part/r_4p23_02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P23_02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolutions_data();
    void resolutions();
    void degreeWords_data();
    void degreeWords();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p23_02")};
};

void tst_R_4P23_02::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    // When initTestCase fails, Qt Test skips the test functions, so a loading error shows up once
    // with its text instead of as a series of wrong verdicts.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Qt Test pairs this with resolutions() by the _data suffix. The voices run from soprano to bass
// and are written an octave above the pitches in the comments: the French sixth named Ab2 D4 F#4
// C5 appears as Ab3, D5, F#5 and C6.
void tst_R_4P23_02::resolutions_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    // The lines of the table row, in order: "#4", "1", "2".
    QTest::addColumn<QString>("lineStatuses");
    // The failure text and voice slots of the first failed line; empty for none.
    QTest::addColumn<QString>("failureText");
    // Slots count from 0 at the soprano. A failure of one voice repeats its slot, as in {2, 2} for
    // the tenor; with 1 doubled in soprano and tenor the pair is {0, 2}.
    QTest::addColumn<QList<int>>("voiceSlots");

    // Fr+6 of C major: Ab2 D4 F#4 C5.
    QTest::newRow("to V, major") << QStringList{"C6 B5", "F#5 G5", "D5 D5", "Ab3 G3"} << QList{67, 13} << false
                                 << "pass pass pass" << "" << QList<int>{};
    // A minor: F2 B3 D#4 A4.
    QTest::newRow("to V, minor") << QStringList{"A5 G#5", "D#5 E5", "B4 B4", "F3 E3"} << QList{64, 13} << true
                                 << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to V7") << QStringList{"C6 B5", "F#5 F5", "D5 D5", "Ab3 G3"} << QList{67, 30} << false
                           << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to V7 in minor") << QStringList{"A5 G#5", "D#5 D5", "B4 B4", "F3 E3"} << QList{64, 30} << true
                                    << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to I64") << QStringList{"C6 C6", "F#5 G5", "D5 E5", "Ab3 G3"} << QList{67, 3} << false
                            << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to It+6") << QStringList{"C6 C6", "F#5 F#5", "D5 C5", "Ab3 Ab3"} << QList{67, 66} << false
                             << "pass pass pass" << "" << QList<int>{};
    // One word for two voices: both falling by step is still a failure; 2 is left out.
    QTest::newRow("to V, doubled 1") << QStringList{"C6 B5", "F#5 G5", "C5 B4", "Ab3 G3"} << QList{67, 13} << false
                                     << "pass fail na" << "Scale degree 1 is incorrectly resolved." << QList{0, 2};
    // 2 leaves the common tone for a third below.
    QTest::newRow("to V, 2 falls") << QStringList{"C6 B5", "F#5 G5", "D5 B4", "Ab3 G3"} << QList{67, 13} << false
                                   << "pass pass fail" << "Scale degree 2 is incorrectly resolved." << QList{2, 2};
    // To I64 the 1 must hold.
    QTest::newRow("to I64, 1 rises") << QStringList{"C6 D6", "F#5 G5", "D5 E5", "Ab3 G3"} << QList{67, 3} << false
                                     << "pass fail pass" << "Scale degree 1 is incorrectly resolved." << QList{0, 0};
    // The same F# to G passes in the "to V, major" row; before V7 the motion that passes is the
    // fall to F of the "to V7" row.
    QTest::newRow("to V7, #4 rises") << QStringList{"C6 B5", "F#5 G5", "D5 D5", "Ab3 G3"} << QList{67, 30} << false
                                     << "fail pass pass" << "Scale degree #4 is incorrectly resolved." << QList{1, 1};
}

void tst_R_4P23_02::resolutions()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QString, lineStatuses);
    QFETCH(QString, failureText);
    QFETCH(QList<int>, voiceSlots);

    const CheckScore answer = checkScore(voices, chords, minor);
    const R_4P23_02 rule;
    const RuleResult result = rule.test(*answer.map);
    verifyResolutionLines(result, lineStatuses, QStringLiteral("Fr+6 Resolution"), failureText, voiceSlots);
    // The second chord has nothing after it, so it gets this message instead of lines. Child 1
    // exists because every row has two chords.
    QCOMPARE(result.children.at(1).message, QStringLiteral(": last chord so can't resolve anywhere"));
}

void tst_R_4P23_02::degreeWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("accidental");

    QTest::newRow("#4") << "#4" << 4 << 1;
    QTest::newRow("1") << "1" << 1 << 0;
    QTest::newRow("2") << "2" << 2 << 0;
    // Words of the German sixth are not the French sixth's.
    QTest::newRow("b3") << "b3" << 0 << 0;
    QTest::newRow("4") << "4" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void tst_R_4P23_02::degreeWords()
{
    QFETCH(QString, word);
    QFETCH(int, degree);
    QFETCH(int, accidental);
    // An unknown word gives degree 0 with accidental 0, which cannot be confused with the degrees
    // 1 to 7.
    QCOMPARE(R_4P23_02::degreeFromText(word), TScaDeg(degree, accidental));
}

QTEST_MAIN(tst_R_4P23_02)
#include "tst_r_4p23_02.moc"

#include "../resolution_findings.h"

#include "content/part_writing/rules/four_part/r_4p23_03.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P23_03 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolutions_data();
    void resolutions();
    void degreeWords_data();
    void degreeWords();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p23_03")};
};

void tst_R_4P23_03::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P23_03::resolutions_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    // The lines of the table row the following chord selects, in order.
    QTest::addColumn<QString>("lineStatuses");
    // The failure text and voice slots of the first failed line; empty for none.
    QTest::addColumn<QString>("failureText");
    QTest::addColumn<QList<int>>("voiceSlots");

    // Ger+6 of C major: Ab2 Eb4 F#4 C5; the rows of V, V7, Fr+6 and It+6 test "#4", "1", "b3".
    QTest::newRow("to V") << QStringList{"C6 B5", "F#5 G5", "Eb5 D5", "Ab3 G3"} << QList{68, 13} << false
                          << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to V7") << QStringList{"C6 B5", "F#5 F5", "Eb5 D5", "Ab3 G3"} << QList{68, 30} << false
                           << "pass pass pass" << "" << QList<int>{};
    // The major-key I64 row: "#4", "1", "b3", "#2". Eb to E is an augmented unison.
    QTest::newRow("to I64, major") << QStringList{"C6 C6", "F#5 G5", "Eb5 E5", "Ab3 G3"} << QList{68, 3} << false
                                   << "pass pass pass na" << "" << QList<int>{};
    // Spelled with D#: the "#2" line takes it, rising a minor second.
    QTest::newRow("to I64, major, spelled #2") << QStringList{"C6 C6", "F#5 G5", "D#5 E5", "Ab3 G3"} << QList{68, 3}
                                               << false << "pass pass na pass" << "" << QList<int>{};
    // A minor (F2 C4 D#4 A4): the other I64 row, "#4", "1", "3".
    QTest::newRow("to I64, minor") << QStringList{"A5 A5", "D#5 E5", "C5 C5", "F3 E3"} << QList{65, 3} << true
                                   << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to I64, minor, 3 rises") << QStringList{"A5 A5", "D#5 E5", "C5 E5", "F3 E3"} << QList{65, 3}
                                            << true << "pass pass fail" << "Scale degree 3 is incorrectly resolved."
                                            << QList{2, 2};
    // In minor the third is 3, not b3: its line finds no voice, whatever the voice does.
    QTest::newRow("to V, minor") << QStringList{"A5 G#5", "D#5 E5", "C5 C5", "F3 E3"} << QList{65, 13} << true
                                 << "pass pass na" << "" << QList<int>{};
    // Spelled with D# before V the third goes untested.
    QTest::newRow("to V, spelled #2") << QStringList{"C6 B5", "F#5 G5", "D#5 E5", "Ab3 G3"} << QList{68, 13}
                                      << false << "pass pass na" << "" << QList<int>{};
    QTest::newRow("to Fr+6") << QStringList{"C6 C6", "F#5 F#5", "Eb5 D5", "Ab3 Ab3"} << QList{68, 67} << false
                             << "pass pass pass" << "" << QList<int>{};
    // F# to Gb is the same key: a common tone.
    QTest::newRow("to Fr+6, #4 respelled") << QStringList{"C6 C6", "F#5 Gb5", "Eb5 D5", "Ab3 Ab3"} << QList{68, 67}
                                           << false << "pass pass pass" << "" << QList<int>{};
    QTest::newRow("to It+6") << QStringList{"C6 C6", "F#5 F#5", "Eb5 C5", "Ab3 Ab3"} << QList{68, 66} << false
                             << "pass pass pass" << "" << QList<int>{};
    // The German sixth's third falls to It+6; rising a sixth to C matches nothing.
    QTest::newRow("to It+6, b3 rises") << QStringList{"C6 C6", "F#5 F#5", "Eb5 C6", "Ab3 Ab3"} << QList{68, 66}
                                       << false << "pass pass fail" << "Scale degree b3 is incorrectly resolved."
                                       << QList{2, 2};
    // To V the third falls; rising by half step is the major-key I64's motion only.
    QTest::newRow("to V, b3 rises a half step") << QStringList{"C6 B5", "F#5 G5", "Eb5 E5", "Ab3 G3"} << QList{68, 13}
                                                << false << "pass pass fail"
                                                << "Scale degree b3 is incorrectly resolved." << QList{2, 2};
}

void tst_R_4P23_03::resolutions()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QString, lineStatuses);
    QFETCH(QString, failureText);
    QFETCH(QList<int>, voiceSlots);

    const CheckScore answer = checkScore(voices, chords, minor);
    const R_4P23_03 rule;
    const RuleResult result = rule.test(*answer.map);
    verifyResolutionLines(result, lineStatuses, QStringLiteral("Ger+6 Resolution"), failureText, voiceSlots);
    QCOMPARE(result.children.at(0).message.section(QLatin1Char(':'), 0, 0), QStringLiteral("chord 1"));
}

void tst_R_4P23_03::degreeWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("accidental");

    QTest::newRow("#4") << "#4" << 4 << 1;
    QTest::newRow("1") << "1" << 1 << 0;
    QTest::newRow("#2") << "#2" << 2 << 1;
    QTest::newRow("b3") << "b3" << 3 << -1;
    QTest::newRow("3") << "3" << 3 << 0;
    QTest::newRow("2") << "2" << 0 << 0;
}

void tst_R_4P23_03::degreeWords()
{
    QFETCH(QString, word);
    QFETCH(int, degree);
    QFETCH(int, accidental);
    QCOMPARE(R_4P23_03::degreeFromText(word), TScaDeg(degree, accidental));
}

QTEST_MAIN(tst_R_4P23_03)
#include "tst_r_4p23_03.moc"

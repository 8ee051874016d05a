#include "../melodic_findings.h"

#include "content/part_writing/rules/four_part/r_4p40_08.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P40_08 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leaps_data();
    void leaps();
    void failureCarriesArrowTextsAndVoices();
    void missingNextNoteAndLastChord();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p40_08")};
};

void tst_R_4P40_08::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P40_08::leaps_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("option1");
    // The voice results of the first chord, soprano to bass.
    QTest::addColumn<QString>("voiceStatuses");

    // C major I - I: the bass C3 - D4 leaps a 9th.
    const QStringList bassNinth{"E6 E6", "C6 C6", "G5 G5", "C4 D5"};
    QTest::newRow("9th in the bass") << bassNinth << "off" << "na na na fail";
    QTest::newRow("9th in the bass, allowed") << bassNinth << "on" << "na na na pass";
    // The soprano E5 - E4 and the bass C3 - C4 leap an octave, which is not larger than one.
    QTest::newRow("octaves") << QStringList{"E6 E5", "C6 C6", "G5 G5", "C4 C5"} << "off" << "na na na na";
    // A 14th (C2 - B3) fails here though not as a 7th.
    QTest::newRow("compound 7th") << QStringList{"E6 E6", "C6 C6", "G5 G5", "C3 B4"} << "off" << "na na na fail";
    // Three octaves and a 3rd is judged as its reduction within two octaves.
    QTest::newRow("more than two octaves") << QStringList{"E6 E6", "C6 C6", "G5 G5", "C3 E6"} << "off"
                                           << "na na na fail";
    QTest::newRow("7th") << QStringList{"E6 E6", "C6 C6", "G5 G5", "C4 B4"} << "off" << "na na na na";
}

void tst_R_4P40_08::leaps()
{
    QFETCH(QStringList, voices);
    QFETCH(QString, option1);
    QFETCH(QString, voiceStatuses);
    verifyLeapSizeVoices<R_4P40_08>(voices, option1, voiceStatuses);
}

void tst_R_4P40_08::failureCarriesArrowTextsAndVoices()
{
    const CheckScore answer = checkScore({"E6 E6", "C6 C6", "G5 G5", "C4 D5"}, {1, 1});
    const R_4P40_08 rule;
    const RuleResult leap = rule.test(*answer.map).children.at(0).children.at(3);
    verifyArrowFinding(leap, answer, 4, rule);
    QCOMPARE(leap.errorDesc, rule.errorDesc);
}

void tst_R_4P40_08::missingNextNoteAndLastChord()
{
    verifyMissingNextNoteAndLastChord<R_4P40_08>();
}

QTEST_MAIN(tst_R_4P40_08)
#include "tst_r_4p40_08.moc"

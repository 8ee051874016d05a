#include "../melodic_findings.h"

#include "content/part_writing/rules/four_part/r_4p40_06.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P40_06 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leaps_data();
    void leaps();
    void failureCarriesArrowTextsAndVoices();
    void missingNextNoteAndLastChord();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p40_06")};
};

void tst_R_4P40_06::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P40_06::leaps_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("option1");
    // The voice results of the first chord, soprano to bass.
    QTest::addColumn<QString>("voiceStatuses");

    // C major I - I: the bass C3 - Bb3 leaps a minor 7th.
    const QStringList bassSeventh{"E6 E6", "C6 C6", "G5 G5", "C4 Bb4"};
    QTest::newRow("minor 7th in the bass") << bassSeventh << "off" << "na na na fail";
    QTest::newRow("minor 7th in the bass, allowed") << bassSeventh << "on" << "na na na pass";
    // The soprano falls a major 7th (C6 - D5); the tenor rises a diminished 7th (G#3 - F4).
    QTest::newRow("major 7th down in the soprano") << QStringList{"C7 D6", "C6 C6", "G5 G5", "C4 C4"} << "off"
                                                   << "fail na na na";
    QTest::newRow("diminished 7th in the tenor") << QStringList{"E6 E6", "C6 C6", "G#4 F5", "C4 C4"} << "off"
                                                 << "na na fail na";
    // A 14th (C2 - B3) is not a 7th; an octave and a 6th neither.
    QTest::newRow("compound 7th") << QStringList{"E6 E6", "C6 C6", "G5 G5", "C3 B4"} << "off" << "na na na na";
    QTest::newRow("6th and octave") << QStringList{"E6 A6", "C6 C5", "G5 G5", "C4 C4"} << "off" << "na na na na";
}

void tst_R_4P40_06::leaps()
{
    QFETCH(QStringList, voices);
    QFETCH(QString, option1);
    QFETCH(QString, voiceStatuses);
    verifyLeapSizeVoices<R_4P40_06>(voices, option1, voiceStatuses);
}

void tst_R_4P40_06::failureCarriesArrowTextsAndVoices()
{
    const CheckScore answer = checkScore({"E6 E6", "C6 C6", "G5 G5", "C4 Bb4"}, {1, 1});
    const R_4P40_06 rule;
    const RuleResult leap = rule.test(*answer.map).children.at(0).children.at(3);
    verifyArrowFinding(leap, answer, 4, rule);
    QCOMPARE(leap.errorDesc, rule.errorDesc);
}

void tst_R_4P40_06::missingNextNoteAndLastChord()
{
    verifyMissingNextNoteAndLastChord<R_4P40_06>();
}

QTEST_MAIN(tst_R_4P40_06)
#include "tst_r_4p40_06.moc"

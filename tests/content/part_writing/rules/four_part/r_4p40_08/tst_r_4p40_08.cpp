#include "../../four_part_check_scores.h"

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
    // An octave is not larger than an octave.
    // The soprano E5 - E4 and the bass C3 - C4 leap an octave.
    QTest::newRow("octave only") << QStringList{"E6 E6", "C6 C6", "G5 G5", "C4 C5"} << "off" << "na na na na";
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

    const CheckScore answer = checkScore(voices, {1, 1});
    R_4P40_08 rule;
    rule.option1.value = option1;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), voiceStatuses);
    for (const RuleResult &voice : chord.children) {
        if (voice.status == 0) {
            QCOMPARE(voice.message, QStringLiteral(" not applicable"));
            QVERIFY(voice.notes.isEmpty());
        } else {
            QVERIFY(voice.message.isEmpty());
            QCOMPARE(voice.feedbackItems.size(), voice.status == 2 ? 1 : 0);
        }
    }
    QCOMPARE(result.statusText(), voiceStatuses.contains(QStringLiteral("fail")) ? QStringLiteral("fail")
                                  : voiceStatuses.contains(QStringLiteral("pass")) ? QStringLiteral("pass")
                                                                                   : QStringLiteral("na"));
}

void tst_R_4P40_08::failureCarriesArrowTextsAndVoices()
{
    const CheckScore answer = checkScore({"E6 E6", "C6 C6", "G5 G5", "C4 D5"}, {1, 1});
    const R_4P40_08 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &leap = result.children.at(0).children.at(3);
    QCOMPARE(leap.status, 2);
    const QList<TNotationNote *> notes{answer.noteOf(0, 4), answer.noteOf(1, 4)};
    QCOMPARE(leap.notes, notes);
    QCOMPARE(markLook(leap.feedbackItems.at(0)), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 57,
                                                             TNotationLineStyleNS::LineSolid,
                                                             TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(leap.feedbackItems.at(0).annotation, QStringLiteral("4P40.08"));
    QCOMPARE(markPlaces(leap.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(leap.errorType, QStringLiteral("Melodic Interval >8ve"));
    QCOMPARE(leap.errorDesc, rule.errorDesc);
    QCOMPARE(leap.definition, rule.definition);
    QCOMPARE((QList<int>{leap.barIndex1, leap.precedingInBar1, leap.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{leap.barIndex2, leap.precedingInBar2, leap.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{leap.voice1, leap.voice2}), (QList<int>{3, 3}));
}

void tst_R_4P40_08::missingNextNoteAndLastChord()
{
    // The bass rests under the second chord.
    const CheckScore answer = checkScore({"E6 E6", "C6 C6", "G5 G5", "C4 r"}, {1, 1});
    const R_4P40_08 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.at(0).children.at(3).message, QStringLiteral(": no leading note for voice C3"));
    QCOMPARE(result.children.at(0).children.at(3).status, 0);
    QCOMPARE(result.children.at(1).message, QStringLiteral("chord 2: last chord"));
    QCOMPARE(result.status, 0);
}

QTEST_MAIN(tst_R_4P40_08)
#include "tst_r_4p40_08.moc"

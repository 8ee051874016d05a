/*
 * Checks that the rule R_4P14_01 finds neighbouring voices out of order within a single chord.
 * Rows build one chord each; the first test compares the verdicts of the three neighbouring pairs
 * and then the notes, places and marks each pair carries. The second covers chords that lack a
 * voice, where the rule gives a message in place of pairs.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p14_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P14_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void neighbouringVoicesInOrder_data();
    void neighbouringVoicesInOrder();
    void missingVoice_data();
    void missingVoice();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p14_01")};
};

void tst_R_4P14_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P14_01::neighbouringVoicesInOrder_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    // Pairs (S,A), (A,T), (T,B).
    QTest::addColumn<QString>("pairStatuses");

    QTest::newRow("in order") << QStringList{"E6", "C6", "G5", "C4"} << 1 << "pass pass pass";
    QTest::newRow("alto above the soprano") << QStringList{"B5", "C6", "G5", "C4"} << 1 << "fail pass pass";
    // A shared pitch is not a crossing; the lower voice has to be strictly higher to fail.
    QTest::newRow("alto on the soprano's pitch") << QStringList{"C6", "C6", "G5", "C4"} << 1 << "pass pass pass";
    QTest::newRow("an enharmonic pair on one key") << QStringList{"Db6", "C#6", "A5", "A4"} << 17 << "pass pass pass";
    // The tenor is above the alto at B5 but level with the soprano at D6, so one pair fails.
    QTest::newRow("tenor above the alto only") << QStringList{"D6", "B5", "D6", "G4"} << 13 << "pass fail pass";
    // Soprano and tenor are not compared directly. The pitches rise by a semitone from voice to
    // voice, C6, C#6, D6, so both upper pairs fail instead.
    QTest::newRow("tenor above alto and soprano") << QStringList{"C6", "C#6", "D6", "G4"} << 13 << "fail fail pass";
    QTest::newRow("bass above the tenor") << QStringList{"G6", "D6", "G5", "B5"} << 14 << "pass pass fail";
}

void tst_R_4P14_01::neighbouringVoicesInOrder()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(QString, pairStatuses);

    const CheckScore answer = checkScore(voices, {chordNumber});
    const R_4P14_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), pairStatuses);

    // Pair p joins voices p and p + 1 counted from 0, while noteOf counts voices from 1: pair 2 is
    // voices 2 and 3, fetched as 3 and 4.
    for (int pair = 0; pair < 3; ++pair) {
        const RuleResult &found = chord.children.at(pair);
        const QList<TNotationNote *> notes{answer.noteOf(0, pair + 1), answer.noteOf(0, pair + 2)};
        QCOMPARE(found.notes, notes);
        QCOMPARE((QList<int>{found.voice1, found.voice2}), (QList<int>{pair, pair + 1}));
        QCOMPARE(found.errorType, QStringLiteral("Voice Crossing"));
        QCOMPARE((QList<int>{found.barIndex1, found.precedingInBar1, found.ordinalInBar1}), (QList<int>{0, 0, 1}));
        // A passing pair still carries its notes, voices and error type, all checked above, but no
        // marks.
        if (found.status == 1) {
            QVERIFY(found.feedbackItems.isEmpty());
            continue;
        }
        // Both notes of a crossed pair coloured.
        QCOMPARE(found.feedbackItems.size(), 2);
        for (const TNotationFeedbackItem &mark : found.feedbackItems) {
            QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindNoteColor, 54,
                                                 TNotationLineStyleNS::LineSolid, TNotationFeedbackEndsNS::EndsNone}));
        }
        QCOMPARE(markPlaces(found.feedbackItems), notePlaces(*answer.map, notes, false));
    }
}

void tst_R_4P14_01::missingVoice_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("message");

    // The voice missing is named from the staff places, whatever columns the others fill.
    QTest::newRow("tenor resting") << QStringList{"E6", "C6", "r", "C4"} << ": no tenor voice";
    QTest::newRow("alto resting") << QStringList{"E6", "r", "G5", "C4"} << ": no alto voice";
    QTest::newRow("bass resting") << QStringList{"E6", "C6", "G5", "r"} << ": no bass voice";
    // Three voices are present, yet the message still names the soprano, so the notes are not
    // simply taken from the top down as soprano, alto and tenor.
    QTest::newRow("soprano resting") << QStringList{"r", "C6", "G5", "C4"} << ": no soprano voice";
    // With every voice missing only the first one, from the top, is named.
    QTest::newRow("no notes") << QStringList{"r", "r", "r", "r"} << ": no soprano voice";
}

void tst_R_4P14_01::missingVoice()
{
    QFETCH(QStringList, voices);
    QFETCH(QString, message);

    const CheckScore answer = checkScore(voices, {1});
    const R_4P14_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    QCOMPARE(result.children.at(0).status, 0);
    QCOMPARE(result.children.at(0).message, message);
    // One missing voice drops all three pairs, even one whose two voices are present, such as
    // soprano and alto when the tenor rests.
    QVERIFY(result.children.at(0).children.isEmpty());
    // The whole result stays at 0 too, so an incomplete chord counts neither as a pass nor as a
    // failure.
    QCOMPARE(result.status, 0);
}

QTEST_MAIN(tst_R_4P14_01)
#include "tst_r_4p14_01.moc"

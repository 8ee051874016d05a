/*
 * Checks the rule that holds each of the four voices to a pitch range. The data rows put one pitch
 * at or just past the end of a range, leave the other three voices of a fixed chord alone, and
 * expect only the changed voice to alter its verdict. Results nest three deep: the score, its
 * chords, and one result per note from the top voice down. Further tests cover the full content of
 * a finding, chords made of rests, and a chord with more notes than voices.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p02.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rangeOfEachVoice_data();
    void rangeOfEachVoice();
    void failingNoteFinding();
    void chordsWithoutOrBeyondTheVoices();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p02")};
};

// Runs once before the other slots; a failure here makes Qt Test skip them, since their scores
// rely on the loaded harmony.
void tst_R_4P02::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P02::rangeOfEachVoice_data()
{
    // Voice numbers run from 1 (soprano) to 4 (bass), as noteOf expects. The voice1 field of a
    // result counts the same voices from 0.
    QTest::addColumn<int>("voice");
    // The pwVoiceSet token: octave 5 holds middle C, so "G6" is G5.
    QTest::addColumn<QString>("pitch");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorDesc");

    // A default-constructed QString is empty, so rows using it skip the option change in the test
    // and run with the rule's own ranges.
    const QString defaults;
    const QString within = QStringLiteral("This pitch lies within the allowed range");
    const QString high = QStringLiteral("This pitch is too high");
    const QString low = QStringLiteral("This pitch is too low");
    // The ends of a range belong to it: G5 passes for the soprano, and A5, one step higher, fails.
    QTest::newRow("soprano on its high end") << 1 << "G6" << defaults << 1 << within;
    QTest::newRow("soprano above it") << 1 << "A6" << defaults << 2 << high;
    QTest::newRow("soprano on its low end") << 1 << "C5" << defaults << 1 << within;
    QTest::newRow("soprano below it") << 1 << "B4" << defaults << 2 << low;
    QTest::newRow("alto on its low end") << 2 << "G4" << defaults << 1 << within;
    // F#3 is a semitone under the alto's lowest note, G3, so an altered note next to the limit is
    // still caught.
    QTest::newRow("alto below it") << 2 << "F#4" << defaults << 2 << low;
    QTest::newRow("alto above its high end") << 2 << "Eb6" << defaults << 2 << high;
    // B#2 sounds the same as C3, the tenor's lowest note, yet counts as too low: the written step
    // and octave decide, not the sounding key.
    QTest::newRow("tenor B#2 lies below C3") << 3 << "B#3" << defaults << 2 << low;
    QTest::newRow("tenor on its high end") << 3 << "G5" << defaults << 1 << within;
    QTest::newRow("bass on its low end") << 4 << "E3" << defaults << 1 << within;
    QTest::newRow("bass below it") << 4 << "D3" << defaults << 2 << low;
    // The same at the upper end. Cb4 sounds like B3, the top of the range set in this row, but is
    // written a step higher and so is too high.
    QTest::newRow("bass Cb4 lies above B3") << 4 << "Cb5"
                                            << "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-B3" << 2 << high;
    // F5 lies inside the default soprano range up to G5, so this failure proves that the range
    // text given in the row is really used.
    QTest::newRow("a narrowed soprano") << 1 << "F6" << "soprano: D4-E5, alto: G3-D5, tenor: C3-G4, bass: E2-D4" << 2
                                        << high;
}

void tst_R_4P02::rangeOfEachVoice()
{
    QFETCH(int, voice);
    QFETCH(QString, pitch);
    QFETCH(QString, ranges);
    QFETCH(int, status);
    QFETCH(QString, errorDesc);

    // A chord in which each voice is within its range. Only the voice under test is replaced, and
    // the chord number stays 1 even if the new pitch does not belong to that chord.
    QStringList voices{"E6", "C6", "G5", "C4"};
    voices[voice - 1] = pitch;
    const CheckScore answer = checkScore(voices, {1});
    R_4P02 rule;
    // The ranges of all four voices travel as one text under the key "1". The rule is not const
    // here because its option may be changed.
    if (!ranges.isEmpty())
        rule.option1.fromJson(QJsonObject{{QStringLiteral("1"), ranges}});

    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.status, status);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.children.size(), 4);
    // The three untouched voices must keep status 1, which shows that a bad note in one voice does
    // not spill over to its neighbours.
    for (int v = 1; v <= 4; ++v) {
        const RuleResult &note = chord.children.at(v - 1);
        QCOMPARE(note.notes, QList<TNotationNote *>{answer.noteOf(0, v)});
        QCOMPARE(note.status, v == voice ? status : 1);
        QCOMPARE(note.voice1, v - 1);
    }
    const RuleResult &judged = chord.children.at(voice - 1);
    QCOMPARE(judged.errorDesc, errorDesc);
    // A failing note has one mark and a passing note none. The overall result repeats that count,
    // because marks are gathered upwards from the notes.
    QCOMPARE(judged.feedbackItems.size(), status == 2 ? 1 : 0);
    QCOMPARE(result.feedbackItems.size(), status == 2 ? 1 : 0);
}

void tst_R_4P02::failingNoteFinding()
{
    // Only the alto of the second chord is out of range: its E5 lies above D5, while the soprano
    // may sing the same pitch.
    const CheckScore answer = checkScore({"E6 E6", "C6 E6", "G5 G5", "C4 C4"}, {1, 1});
    const R_4P02 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(childStatuses(result), QStringLiteral("pass fail"));

    const RuleResult &alto = result.children.at(1).children.at(1);
    QCOMPARE(alto.status, 2);
    QCOMPARE(alto.errorType, QStringLiteral("Range"));
    QCOMPARE(alto.errorDesc, QStringLiteral("This pitch is too high"));
    QVERIFY(alto.errorTip.isEmpty());
    QCOMPARE(alto.definition, QStringLiteral("The standard range of the alto voice = G3 to D5"));
    QCOMPARE(alto.feedbackItems.size(), 1);
    QCOMPARE(alto.feedbackItems.at(0).itemType, TNotationFeedbackKindNS::KindNoteColor);
    QCOMPARE(alto.feedbackItems.at(0).start, answer.map->noteIndexesOf(answer.noteOf(1, 2)));
    // Bar index 0, one chord before it in the bar, ordinal 2: the second chord.
    QCOMPARE((QList<int>{alto.barIndex1, alto.precedingInBar1, alto.ordinalInBar1}), (QList<int>{0, 1, 2}));
    // The alto is index 1 counting from 0; 4 is outside the voice indexes 0 to 3, as a single note
    // has no second voice.
    QCOMPARE(alto.voice1, 1);
    QCOMPARE(alto.voice2, 4);

    // A passing note carries the same texts, with its own verdict and voice.
    const RuleResult &bass = result.children.at(1).children.at(3);
    QCOMPARE(bass.errorDesc, QStringLiteral("This pitch lies within the allowed range"));
    QCOMPARE(bass.definition, QStringLiteral("The standard range of the bass voice = E2 to D4"));
    QVERIFY(bass.feedbackItems.isEmpty());
}

void tst_R_4P02::chordsWithoutOrBeyondTheVoices()
{
    // A chord over rests, then one with a fifth note in the bass's voice: the fifth column
    // belongs to no voice.
    const CheckScore answer = checkScore({"r E6", "r C6", "r G5", "r C4+C5"}, {1, 1});
    const R_4P02 rule;
    const RuleResult result = rule.test(*answer.map);
    // A chord of rests is "na" with no note results at all. The second chord still passes although
    // one of its five notes cannot be judged.
    QCOMPARE(childStatuses(result), QStringLiteral("na pass"));
    QVERIFY(result.children.at(0).children.isEmpty());

    const RuleResult &five = result.children.at(1);
    // "C4+C5" puts two notes in the bass voice, which gives the chord five notes for four voices.
    QCOMPARE(answer.chord(1).notes.size(), 5);
    QCOMPARE(five.children.size(), 5);
    // The surplus entry keeps its place in the list, so that results and note columns stay
    // aligned, but has status 0 and names no note.
    QCOMPARE(five.children.at(4).status, 0);
    QVERIFY(five.children.at(4).notes.isEmpty());
}

QTEST_MAIN(tst_R_4P02)
#include "tst_r_4p02.moc"

/*
 * Checks the rule about tritones between soprano and bass. Each row builds a single chord and sets
 * whether tritones are allowed; a chord whose outer voices form no tritone, or which lacks a bass,
 * is expected to be "na" and not a pass. For the other chords the test goes on to check the notes,
 * texts, voices and position, which are the same for both verdicts, and then the marks, which only
 * a failure has.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p03_03.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P03_03 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outerVoiceTritones_data();
    void outerVoiceTritones();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p03_03")};
};

// A loading error ends the run here, before the rows can give misleading verdicts.
void tst_R_4P03_03::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P03_03::outerVoiceTritones_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("allowTritones");
    QTest::addColumn<QString>("status");

    // V42 with the leading note in the soprano: an augmented eleventh over the bass.
    const QStringList compound{"B5", "G5", "D5", "F4"};
    // F4 up to B5 is 10 steps, an octave plus an augmented fourth, so the rule must see through
    // the added octave.
    QTest::newRow("compound tritone allowed") << compound << 33 << true << "pass";
    QTest::newRow("compound tritone not allowed") << compound << 33 << false << "fail";
    // viio with the fourth degree in the soprano, close over the bass: a diminished fifth.
    const QStringList simple{"F5", "D5", "B4", "B4"};
    // B4 up to F5 is 4 steps, a diminished fifth. Tenor and bass share B4, which must not confuse
    // the choice of the outer voices.
    QTest::newRow("diminished fifth allowed") << simple << 19 << true << "pass";
    QTest::newRow("diminished fifth not allowed") << simple << 19 << false << "fail";
    // Tritones are forbidden in this row, yet the verdict is "na": the rule has nothing to say
    // about other intervals.
    QTest::newRow("an octave is no tritone") << QStringList{"C6", "G5", "E5", "C4"} << 1 << false << "na";
    QTest::newRow("no bass") << QStringList{"B5", "G5", "D5", "r"} << 33 << false << "na";
}

void tst_R_4P03_03::outerVoiceTritones()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, allowTritones);
    QFETCH(QString, status);

    const CheckScore answer = checkScore(voices, {chordNumber});
    R_4P03_03 rule;
    // The option stores its state as the text "on" or "off", not as a bool.
    rule.option1.value = allowTritones ? QStringLiteral("on") : QStringLiteral("off");
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(chord.statusText(), status);
    // An "na" chord has no finding to inspect, so the row ends once its status has been compared.
    if (chord.status == 0)
        return;

    // One finding for the chord: soprano and bass, both coloured on failure.
    QVERIFY(chord.children.isEmpty());
    const QList<TNotationNote *> outer{answer.noteOf(0, 1), answer.noteOf(0, 4)};
    // Both notes are named even when the tritone is allowed and the chord passes.
    QCOMPARE(chord.notes, outer);
    QCOMPARE(chord.errorType, QStringLiteral("Outer Voice Interval"));
    // This text is filled in on a pass as well, so the status, not the presence of a description,
    // tells whether the chord failed.
    QCOMPARE(chord.errorDesc, QStringLiteral("The interval between the outer parts is a tritone."));
    QCOMPARE(chord.definition, QStringLiteral("Tritones are not allowed between outer voices"));
    QCOMPARE((QList<int>{chord.voice1, chord.voice2}), (QList<int>{0, 3}));
    QCOMPARE((QList<int>{chord.barIndex1, chord.precedingInBar1, chord.ordinalInBar1}), (QList<int>{0, 0, 1}));
    if (chord.status == 1) {
        QVERIFY(chord.feedbackItems.isEmpty());
        return;
    }
    // One colour mark per note, hence two, where a line between the notes would be a single mark.
    QCOMPARE(chord.feedbackItems.size(), 2);
    for (const TNotationFeedbackItem &mark : chord.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindNoteColor, 54, TNotationLineStyleNS::LineSolid,
                                             TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(chord.feedbackItems), notePlaces(*answer.map, outer, false));
}

QTEST_MAIN(tst_R_4P03_03)
#include "tst_r_4p03_03.moc"

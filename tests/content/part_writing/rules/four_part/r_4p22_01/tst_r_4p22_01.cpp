/*
 * Runs the rule on two-chord scores and checks the tree of results it returns: the root, one child
 * per chord, and under a judged first chord one child per voice from soprano to bass. Qt Test
 * calls initTestCase first to load the harmony data, and a failure there stops the remaining
 * tests. Each function ending in _data supplies the rows for the test of the same name, which
 * builds a score, runs the rule and compares statuses, while the last two tests check the texts,
 * notes and marks of single voices. Pitches in the input strings are written an octave above the
 * names used in messages, so the tenor's "G5" is reported as G4.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p22_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I64 - V: soprano E5 (3) falls to D5, alto C5 (1) to B4, tenor G4 (5) and bass G3 hold.
const QStringList resolved{"E6 D6", "C6 B5", "G5 G5", "G4 G4"};

} // namespace

class tst_R_4P22_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void voices_data();
    void voices();
    void notCadentialSixFour_data();
    void notCadentialSixFour();
    void voiceTexts();
    void failureIsFinishedWithItsDegree();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p22_01")};
};

void tst_R_4P22_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Expected statuses follow the degree a voice has in the six-four and where it goes next. Degree 5
// is judged only when the next chord is V7 (30); before V (13) it is na. The bass is na in every
// row, even though it also has 5.
void tst_R_4P22_01::voices_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    // Soprano, alto, tenor and bass of the six-four.
    QTest::addColumn<QString>("voiceStatuses");

    QTest::newRow("to V, 3 and 1 fall by step") << resolved << QList{3, 13} << false << "pass pass na na";
    QTest::newRow("to V, 3 leaps to 5") << QStringList{"E6 G6", "C6 B5", "G5 D5", "G4 G4"} << QList{3, 13} << false
                                        << "fail pass na na";
    QTest::newRow("to V, 1 falls by a third") << QStringList{"E6 D6", "C6 G5", "G5 B4", "G4 G4"} << QList{3, 13}
                                              << false << "pass fail na na";
    QTest::newRow("to V7, 5 falls to 4") << QStringList{"E6 D6", "C6 B5", "G5 F5", "G4 G4"} << QList{3, 30} << false
                                         << "pass pass pass na";
    // The same notes as the first row with only the second chord's number changed: the tenor's
    // held G turns from na to fail, because V7 brings degree 5 under judgement.
    QTest::newRow("to V7, 5 held") << resolved << QList{3, 30} << false << "pass pass fail na";
    // The tonic doubled in soprano and alto; the soprano holds it.
    QTest::newRow("doubled 1, one voice held") << QStringList{"C6 C6", "C6 B5", "E5 D5", "G4 G4"} << QList{3, 13}
                                               << false << "fail pass pass na";
    // A minor: i64 - V, soprano C5 (3) falls to B4, alto A4 (1) to G#4.
    QTest::newRow("minor, to V") << QStringList{"C6 B5", "A5 G#5", "E5 E5", "E4 E4"} << QList{3, 13} << true
                                 << "pass pass na na";
    QTest::newRow("minor, 3 rises") << QStringList{"C6 D6", "A5 G#5", "E5 B4", "E4 E4"} << QList{3, 13} << true
                                    << "fail pass na na";
}

void tst_R_4P22_01::voices()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QString, voiceStatuses);

    const CheckScore answer = checkScore(voices, chords, minor);
    const R_4P22_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(childStatuses(result.children.at(0)), voiceStatuses);
    for (const RuleResult &voice : result.children.at(0).children) {
        // A judged voice carries its motion and its short line, pass or fail.
        if (voice.status != 0)
            QCOMPARE(voice.feedbackItems.size(), 1);
    }
    // The second chord has no chord after it to resolve to, so it is reported as not cadential in
    // every row.
    QCOMPARE(result.children.at(1).message,
             QStringLiteral("chord 2 (invalid): chord progression not cadential I64"));
}

// The notes are the same in each row, so only the chord numbers and the option can change the
// outcome. In the row with chord 1 the bass still has G, yet the progression is not taken as a
// six-four.
void tst_R_4P22_01::notCadentialSixFour_data()
{
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("optionOn");

    QTest::newRow("six-four to IV") << QList{3, 10} << true;
    QTest::newRow("root-position I to V") << QList{1, 13} << true;
    QTest::newRow("option off") << QList{3, 13} << false;
}

void tst_R_4P22_01::notCadentialSixFour()
{
    QFETCH(QList<int>, chords);
    QFETCH(bool, optionOn);

    const CheckScore answer = checkScore(resolved, chords);
    R_4P22_01 rule;
    rule.option1.value = optionOn ? QStringLiteral("on") : QStringLiteral("off");
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.status, 0);
    const RuleResult &first = result.children.at(0);
    QVERIFY(first.children.isEmpty());
    if (optionOn) {
        QCOMPARE(first.message,
                 QStringLiteral("chord 1 (%1): chord progression not cadential I64").arg(stepTextAt(answer, 0)));
    } else {
        // With the option off the rule gives this one message for both chords, the last included,
        // and names no chord in it.
        for (const RuleResult &chord : result.children)
            QCOMPARE(chord.message, QStringLiteral("No restrictions on resolving Cadential 64 (option 1 off)"));
    }
}

void tst_R_4P22_01::voiceTexts()
{
    const CheckScore answer = checkScore(resolved, {3, 13});
    const R_4P22_01 rule;
    // Copied by value, since the result tree is a temporary that is gone after this statement; the
    // references below point into this copy.
    const RuleResult chord = rule.test(*answer.map).children.at(0);

    const RuleResult &tenor = chord.children.at(2);
    QCOMPARE(tenor.message,
             QStringLiteral("tenor: %1: scale degree 5 (G4) is not one of [1, 3]").arg(stepTextAt(answer, 0)));
    QCOMPARE(tenor.notes, QList<TNotationNote *>{answer.noteOf(0, 3)});
    QVERIFY(tenor.feedbackItems.isEmpty());
    // Not applicable, yet finished like the others.
    QCOMPARE(tenor.errorDesc, QStringLiteral("Scale degree 5 is incorrectly resolved."));
    // Voice slots count from 0 for the soprano, whereas noteOf counts voices from 1, so the tenor
    // is 2 here and 3 there.
    QCOMPARE(tenor.voice1, 2);

    const RuleResult &bass = chord.children.at(3);
    QCOMPARE(bass.message, QStringLiteral("bass: rule doesn't apply to bass voice"));
    QCOMPARE(bass.notes, QList<TNotationNote *>{answer.noteOf(0, 4)});
    QVERIFY(bass.errorType.isEmpty());
    QVERIFY(bass.definition.isEmpty());
    // The bass keeps the unset values: bar -1 and voice 4, one past the bass's own slot 3. Only
    // the note and the message are filled in.
    QCOMPARE((QList<int>{bass.barIndex1, bass.voice1, bass.voice2}), (QList<int>{-1, 4, 4}));

    // A passing voice keeps the rule's texts.
    const RuleResult &soprano = chord.children.at(0);
    QCOMPARE(soprano.status, 1);
    QCOMPARE(soprano.errorType, rule.errorType);
    QCOMPARE(soprano.errorDesc, QStringLiteral("Scale degree 3 is incorrectly resolved."));
    QCOMPARE(soprano.definition, rule.definition);
}

void tst_R_4P22_01::failureIsFinishedWithItsDegree()
{
    const CheckScore answer = checkScore({"E6 G6", "C6 B5", "G5 D5", "G4 G4"}, {3, 13});
    const R_4P22_01 rule;
    const RuleResult soprano = rule.test(*answer.map).children.at(0).children.at(0);
    QCOMPARE(soprano.status, 2);
    // A failed voice leaves the message empty; its explanation is in the error texts checked
    // below.
    QVERIFY(soprano.message.isEmpty());
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1)};
    QCOMPARE(soprano.notes, notes);
    QCOMPARE(soprano.feedbackItems.size(), 1);
    QCOMPARE(markLook(soprano.feedbackItems.at(0)),
             (QList<int>{TNotationFeedbackKindNS::KindShortHorizLine, 55, TNotationLineStyleNS::LineDot,
                         TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(markPlaces(soprano.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(soprano.errorType, QStringLiteral("Cad 64 Resolution"));
    QCOMPARE(soprano.errorDesc, QStringLiteral("Scale degree 3 is incorrectly resolved."));
    QCOMPARE(soprano.errorTip, rule.errorTip);
    QCOMPARE((QList<int>{soprano.barIndex1, soprano.precedingInBar1, soprano.ordinalInBar1}), (QList<int>{0, 0, 1}));
    // Both chords are in bar 0. The second has one chord before it, which makes its ordinal 2.
    QCOMPARE((QList<int>{soprano.barIndex2, soprano.precedingInBar2, soprano.ordinalInBar2}), (QList<int>{0, 1, 2}));
    // Only one voice is involved, so the second slot stays at 4, meaning none.
    QCOMPARE((QList<int>{soprano.voice1, soprano.voice2}), (QList<int>{0, 4}));
}

QTEST_MAIN(tst_R_4P22_01)
#include "tst_r_4p22_01.moc"

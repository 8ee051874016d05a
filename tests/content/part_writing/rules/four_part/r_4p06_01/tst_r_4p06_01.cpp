/*
 * Checks that R_4P06_01 accepts a chord only when soprano, alto, tenor and bass hold one note
 * each. The row-driven test compares the status of the score and of the four voices, then checks
 * either the circles drawn for failed voices or the bare result given when the chord has an extra
 * note. Two further tests look at the contents of single voice results and at a score without any
 * chord.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/rules/four_part/r_4p06_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P06_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void oneNotePerVoice_data();
    void oneNotePerVoice();
    void voiceFindingTexts();
    void scoreWithoutChordsIsNotApplicable();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p06_01")};
};

void tst_R_4P06_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P06_01::oneNotePerVoice_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("status");
    // Soprano, alto, tenor, bass; empty for the bare failure, which has no voice results.
    QTest::addColumn<QString>("voiceStatuses");

    QTest::newRow("complete") << QStringList{"E6", "C6", "G5", "C4"} << "pass" << "pass pass pass pass";
    // C6+G5 puts two notes into the alto at once and r is a rest. The chord still has four notes,
    // so this row shows that the total is not enough: the alto fails for having two and the tenor
    // for having none.
    QTest::newRow("divided alto and no tenor") << QStringList{"E6", "C6+G5", "r", "C4"} << "fail"
                                               << "pass fail fail pass";
    QTest::newRow("no bass") << QStringList{"E6", "C6", "G5", "r"} << "fail" << "pass pass pass fail";
    QTest::newRow("all voices rest") << QStringList{"r", "r", "r", "r"} << "fail" << "fail fail fail fail";
    // Four voices hold one note each and a fifth entry adds C5. The null QString compares equal to
    // an empty one, so it matches a chord result without children.
    QTest::newRow("a fifth note in a third part") << QStringList{"E6", "C6", "G5", "C4", "C5"} << "fail"
                                                  << QString();
}

void tst_R_4P06_01::oneNotePerVoice()
{
    QFETCH(QStringList, voices);
    QFETCH(QString, status);
    QFETCH(QString, voiceStatuses);

    const CheckScore answer = checkScore(voices, {1});
    // The row in which all voices rest must also give one chord. Silence under a chord is a
    // failure, which differs from having no chord at all.
    QCOMPARE(answer.map->chords.size(), 1);
    const R_4P06_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.statusText(), status);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), voiceStatuses);

    if (voiceStatuses.isEmpty()) {
        // Every voice holds one note, but the chord has more: failed without texts or marks.
        QCOMPARE(chord.status, 2);
        // The failure names the chord's five notes, the extra C5 included, and the -1 checked
        // below shows that no place in the score was filled in.
        QCOMPARE(chord.notes, answer.chord(0).harmony->notes);
        QCOMPARE(chord.notes.size(), 5);
        QVERIFY(chord.feedbackItems.isEmpty());
        QVERIFY(chord.errorType.isEmpty());
        QVERIFY(chord.message.isEmpty());
        QCOMPARE(chord.barIndex1, -1);
        return;
    }
    // One circle above the chord for each failed voice.
    const int failures = int(voiceStatuses.count(QStringLiteral("fail")));
    QCOMPARE(chord.feedbackItems.size(), failures);
    for (const TNotationFeedbackItem &mark : chord.feedbackItems) {
        QCOMPARE(mark.itemType, TNotationFeedbackKindNS::KindFilledCircleAbove);
        QCOMPARE(mark.annotation, QStringLiteral("4P06.01"));
        // Each circle starts from the notes of the whole chord, not from those of the voice that
        // failed, so several circles can share one place.
        QCOMPARE(mark.start, answer.chord(0).noteIndexes());
    }
}

void tst_R_4P06_01::voiceFindingTexts()
{
    // The first chord is complete and the second has a divided alto and a silent tenor. The faulty
    // chord comes second so that its place differs from the one a first chord would give.
    const CheckScore answer = checkScore({"E6 E6", "C6 C6+G5", "G5 r", "C4 C4"}, {1, 1});
    const R_4P06_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(childStatuses(result), QStringLiteral("pass fail"));

    // Children are counted from 0 at both levels: chord 1 is the second chord and voice 1 the
    // alto.
    const RuleResult &alto = result.children.at(1).children.at(1);
    QCOMPARE(alto.notes.size(), 2);
    QCOMPARE(alto.errorType, QStringLiteral("Chord Spelling"));
    QCOMPARE(alto.errorDesc, QStringLiteral("This chord does not have 4 notes, with 1 in each voice."));
    QVERIFY(alto.errorTip.isEmpty());
    QCOMPARE(alto.definition, QStringLiteral("EACH CHORD NEEDS TO HAVE 4 NOTES, WITH ONE IN EACH VOICE"));
    // Bar index 0, one chord before it in the bar, and therefore ordinal 2.
    QCOMPARE((QList<int>{alto.barIndex1, alto.precedingInBar1, alto.ordinalInBar1}), (QList<int>{0, 1, 2}));
    // The result belongs to the alto, yet both voice fields hold 4, the value for no single voice.
    // The voice can be told only from the child's position.
    QCOMPARE(alto.voice1, 4);
    QCOMPARE(alto.voice2, 4);

    // A passing voice carries its note and the texts, and no mark.
    const RuleResult &soprano = result.children.at(1).children.at(0);
    QCOMPARE(soprano.status, 1);
    // noteOf counts chords from 0 but voices from 1, so this is the second chord's soprano, E6.
    QCOMPARE(soprano.notes, QList<TNotationNote *>{answer.noteOf(1, 1)});
    QCOMPARE(soprano.errorType, QStringLiteral("Chord Spelling"));
    QVERIFY(soprano.feedbackItems.isEmpty());
}

void tst_R_4P06_01::scoreWithoutChordsIsNotApplicable()
{
    // The voices have notes, but the list of chord numbers is empty. The rule goes by chords, so
    // it has nothing to judge and answers "na" with no children, not "pass".
    const CheckScore answer = checkScore({"E6", "C6", "G5", "C4"}, {});
    const R_4P06_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.statusText(), QStringLiteral("na"));
    QVERIFY(result.children.isEmpty());
}

QTEST_MAIN(tst_R_4P06_01)
#include "tst_r_4p06_01.moc"

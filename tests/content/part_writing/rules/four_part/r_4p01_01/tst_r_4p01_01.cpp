/*
 * Checks how the rule judges the spelling of notes against the chord given for them. Voices and
 * chord numbers become a score through checkScore(), rule.test() returns a result tree with one
 * child per chord and one per voice below it, and the tests compare statuses, notes, texts and
 * coloured marks. The harmony data must be loaded first, which initTestCase() does for all tests.
 * The German sixth test goes round the tree and hands testNote() a note with an altered harmony.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/rules/four_part/r_4p01_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// (chord, voice) of a note.
using NotePlaces = QList<QPair<int, int>>;

} // namespace

class tst_R_4P01_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wrongNotesFail_data();
    void wrongNotesFail();
    void wrongNotesFailInOtherKeys_data();
    void wrongNotesFailInOtherKeys();
    void findingsCarryTextsAndPlace();
    void swissSpellingOfTheGermanSixth_data();
    void swissSpellingOfTheGermanSixth();
    void scoreWithoutChordsIsNotApplicable();

private:
    // A failed QCOMPARE returns only from this helper, not from the slot that called it, so
    // callers make it their last statement.
    static void judgeWrongNotes(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                const QString &status, const QString &chordStatuses, const NotePlaces &wrongNotes);

    // As a member it lives until the test object is destroyed, past the last test that uses the
    // harmony loaded from it.
    TPackagedTestDatabase databases{QStringLiteral("r_4p01_01")};
};

void tst_R_4P01_01::initTestCase()
{
    // Any error fails this slot, and QtTest then runs none of the tests, so missing harmony data
    // does not show up as a row of wrong judgements.
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P01_01::wrongNotesFail_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("chordStatuses");
    // (chord, voice) of every wrong note, in chord and column order.
    QTest::addColumn<NotePlaces>("wrongNotes");

    using Wrong = NotePlaces;
    // The strings are the voices from soprano to bass, each with one note per chord separated by
    // blanks. Chord number 1 is I, 10 is IV and 13 is V.
    QTest::newRow("members of I") << QStringList{"E6", "C6", "G5", "C4"} << QList{1} << "pass" << "pass" << Wrong{};
    // Fb sounds like E, so this row fails on spelling alone. In {0, 1} the chord counts from 0 but
    // the voice from 1: first chord, soprano.
    QTest::newRow("E written as Fb") << QStringList{"Fb6", "C6", "G5", "C4"} << QList{1} << "fail" << "fail"
                                     << Wrong{{0, 1}};
    QTest::newRow("two wrong notes") << QStringList{"E6", "D6", "A5", "C4"} << QList{1} << "fail" << "fail"
                                     << Wrong{{0, 2}, {0, 3}};
    QTest::newRow("V with its leading note") << QStringList{"D6", "B5", "G5", "G4"} << QList{13} << "pass" << "pass"
                                             << Wrong{};
    QTest::newRow("V with a flattened third") << QStringList{"D6", "Bb5", "G5", "G4"} << QList{13} << "fail"
                                              << "fail" << Wrong{{0, 2}};
    // A rest is no wrong note: the chord passes on its three remaining notes.
    QTest::newRow("a resting alto leaves the others judged")
        << QStringList{"E6", "r", "G5", "C4"} << QList{1} << "pass" << "pass" << Wrong{};
    QTest::newRow("one child per chord") << QStringList{"E6 F6 D6", "C6 C6 B5", "G5 A5 G5", "C4 F4 G4"}
                                         << QList{1, 10, 13} << "pass" << "pass pass pass" << Wrong{};
    // The second chord is IV, F A C, and the tenor holds G, hence {1, 3}. One failing chord is
    // enough to fail the whole result while its neighbours still pass.
    QTest::newRow("the wrong chord of three") << QStringList{"E6 F6 D6", "C6 C6 B5", "G5 G5 G5", "C4 F4 G4"}
                                              << QList{1, 10, 13} << "fail" << "pass fail pass" << Wrong{{1, 3}};
}

void tst_R_4P01_01::wrongNotesFail()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, status);
    QFETCH(QString, chordStatuses);
    QFETCH(NotePlaces, wrongNotes);
    judgeWrongNotes(voices, chords, CheckKey(), status, chordStatuses, wrongNotes);
}

void tst_R_4P01_01::wrongNotesFailInOtherKeys_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<CheckKey>("key");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("chordStatuses");
    QTest::addColumn<NotePlaces>("wrongNotes");

    using Wrong = NotePlaces;
    // The first argument counts sharps when positive and flats when negative; the second is true
    // for minor. So 4 gives E major or C sharp minor, and -4 gives A flat major or F minor.
    const CheckKey eMajor(4, false);
    const CheckKey aFlatMajor(-4, false);
    const CheckKey cSharpMinor(4, true);
    const CheckKey fMinor(-4, true);
    QTest::newRow("E major, I IV V") << QStringList{"G#6 A6 F#6", "E6 E6 D#6", "B5 C#6 B5", "E4 A4 B4"}
                                     << QList{1, 10, 13} << eMajor << "pass" << "pass pass pass" << Wrong{};
    QTest::newRow("E major, G sharp written as A flat") << QStringList{"Ab6", "E6", "B5", "E4"} << QList{1} << eMajor
                                                        << "fail" << "fail" << Wrong{{0, 1}};
    QTest::newRow("E major, V with D natural") << QStringList{"F#6", "D6", "B5", "B4"} << QList{13} << eMajor << "fail"
                                               << "fail" << Wrong{{0, 2}};
    QTest::newRow("A flat major, I IV V") << QStringList{"C6 Db6 Bb5", "Ab5 Ab5 G5", "Eb5 F5 Eb5", "Ab3 Db4 Eb4"}
                                          << QList{1, 10, 13} << aFlatMajor << "pass" << "pass pass pass" << Wrong{};
    // B#5 is the same pitch as the C6 that passes in the row before; only the written name makes
    // it wrong.
    QTest::newRow("A flat major, C written as B sharp") << QStringList{"B#5", "Ab5", "Eb5", "Ab3"} << QList{1}
                                                        << aFlatMajor << "fail" << "fail" << Wrong{{0, 1}};
    QTest::newRow("A flat major, V with G flat") << QStringList{"Bb5", "Gb5", "Eb5", "Eb4"} << QList{13} << aFlatMajor
                                                 << "fail" << "fail" << Wrong{{0, 2}};
    // The leading notes of the minor keys: B sharp in C sharp minor, E natural in F minor.
    QTest::newRow("C sharp minor, V with B sharp") << QStringList{"D#6", "B#5", "G#5", "G#4"} << QList{13}
                                                   << cSharpMinor << "pass" << "pass" << Wrong{};
    // C6 sounds like the B#5 of the passing row above, but V in this key is spelled G# B# D#.
    QTest::newRow("C sharp minor, V with C natural") << QStringList{"D#6", "C6", "G#5", "G#4"} << QList{13}
                                                     << cSharpMinor << "fail" << "fail" << Wrong{{0, 2}};
    QTest::newRow("F minor, V with E natural") << QStringList{"G6", "E6", "C6", "C4"} << QList{13} << fMinor << "pass"
                                               << "pass" << Wrong{};
    QTest::newRow("F minor, V with F flat") << QStringList{"G6", "Fb6", "C6", "C4"} << QList{13} << fMinor << "fail"
                                            << "fail" << Wrong{{0, 2}};
}

// The same judgement in keys with several sharps and several flats: the chord is spelled in
// the key of its symbol.
void tst_R_4P01_01::wrongNotesFailInOtherKeys()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(CheckKey, key);
    QFETCH(QString, status);
    QFETCH(QString, chordStatuses);
    QFETCH(NotePlaces, wrongNotes);
    judgeWrongNotes(voices, chords, key, status, chordStatuses, wrongNotes);
}

void tst_R_4P01_01::judgeWrongNotes(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                    const QString &status, const QString &chordStatuses, const NotePlaces &wrongNotes)
{
    const CheckScore answer = checkScore(voices, chords, key);
    // Makes sure that every chord given was found, so that the statuses below line up with the
    // chord numbers of the row.
    QCOMPARE(answer.map->chords.size(), chords.size());
    const R_4P01_01 rule;
    const RuleResult result = rule.test(*answer.map);

    QCOMPARE(result.statusText(), status);
    QCOMPARE(childStatuses(result), chordStatuses);
    // The places become note pointers, so the comparison tells apart equal pitches in different
    // voices. It is also sensitive to order: chord by chord, soprano to bass. For a passing row
    // the list is empty, so the top result must hold no notes even though passing voice results
    // hold theirs.
    QList<TNotationNote *> expectedNotes;
    for (const auto &[chord, voice] : wrongNotes)
        expectedNotes.append(answer.noteOf(chord, voice));
    QCOMPARE(result.notes, expectedNotes);
    // One coloured note on each wrong note, none elsewhere.
    QCOMPARE(result.feedbackItems.size(), expectedNotes.size());
    // The sizes were compared just before, so at(n) stays in range for the feedback items as well.
    for (int n = 0; n < expectedNotes.size(); ++n) {
        QCOMPARE(result.feedbackItems.at(n).itemType, TNotationFeedbackKindNS::KindNoteColor);
        QCOMPARE(result.feedbackItems.at(n).start, answer.map->noteIndexesOf(expectedNotes.at(n)));
    }
}

void tst_R_4P01_01::findingsCarryTextsAndPlace()
{
    // Bar 1: I, then IV with a G in the soprano.
    const CheckScore answer = checkScore({"E6 G6", "C6 C6", "G5 A5", "C4 F4"}, {1, 10});
    const R_4P01_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 2);

    const RuleResult &second = result.children.at(1);
    QCOMPARE(second.chord, &answer.chord(1));
    // Only the start of the message is fixed. It numbers chords from 1, so the child at index 1
    // calls itself chord 2.
    QVERIFY2(second.message.startsWith(QStringLiteral("chord 2: 1 failure")), qPrintable(second.message));
    QCOMPARE(second.children.size(), 4);

    // The voice results run from soprano at index 0 to bass at index 3.
    const RuleResult &wrong = second.children.at(0);
    QCOMPARE(wrong.status, 2);
    QCOMPARE(wrong.notes, QList<TNotationNote *>{answer.noteOf(1, 1)});
    QCOMPARE(wrong.errorType, QStringLiteral("Chord Spelling"));
    QCOMPARE(wrong.errorTip, rule.errorTip);
    QVERIFY(!wrong.errorTip.isEmpty());
    QVERIFY(wrong.errorDesc.isEmpty());
    QVERIFY(wrong.definition.isEmpty());
    // The chord is in the first bar (0), has one chord before it there (1) and is the second of
    // the bar (2).
    QCOMPARE((QList<int>{wrong.barIndex1, wrong.precedingInBar1, wrong.ordinalInBar1}), (QList<int>{0, 1, 2}));
    // A spelling error concerns a single chord, so the second place keeps -1 throughout.
    QCOMPARE((QList<int>{wrong.barIndex2, wrong.precedingInBar2, wrong.ordinalInBar2}), (QList<int>{-1, -1, -1}));
    // Results count voices from 0, whereas noteOf() counts from 1: the soprano is 0 here and 1
    // there. The 4 in voice2 lies past the bass at 3 and means that there is no second voice.
    QCOMPARE(wrong.voice1, 0);
    QCOMPARE(wrong.voice2, 4);

    // A member note is a bare pass: its note and nothing else.
    const RuleResult &member = second.children.at(3);
    QCOMPARE(member.status, 1);
    QCOMPARE(member.notes, QList<TNotationNote *>{answer.noteOf(1, 4)});
    QVERIFY(member.errorType.isEmpty());
    QVERIFY(member.feedbackItems.isEmpty());
    QCOMPARE(member.barIndex1, -1);
    // This is not the bass, which would be 3, but the same "no voice" value as above: a bare pass
    // names no place.
    QCOMPARE(member.voice1, 4);
}

void tst_R_4P01_01::swissSpellingOfTheGermanSixth_data()
{
    QTest::addColumn<bool>("allowSwiss");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<int>("status");

    // Status 1 is a pass and 2 a failure. The five rows vary the option, the chord number and the
    // degree in turn, and only this combination of all three passes.
    QTest::newRow("raised second allowed") << true << 68 << 2 << 1 << 1;
    QTest::newRow("raised second not allowed") << false << 68 << 2 << 1 << 2;
    QTest::newRow("raised second under another chord") << true << 13 << 2 << 1 << 2;
    QTest::newRow("raised second under the other German sixth") << true << 65 << 2 << 1 << 2;
    // A lowered third sounds like a raised second, yet it fails: the exception goes by scale
    // degree and accidental, not by pitch.
    QTest::newRow("another wrong degree") << true << 68 << 3 << -1 << 2;
}

void tst_R_4P01_01::swissSpellingOfTheGermanSixth()
{
    QFETCH(bool, allowSwiss);
    QFETCH(int, chordNumber);
    QFETCH(int, degree);
    QFETCH(int, accidental);
    QFETCH(int, status);

    // The supplied harmony has no German sixth: judge a note of a real chord against a
    // harmony that names one and lacks the note.
    const CheckScore answer = checkScore({"D#6", "C6", "A5", "Ab4"}, {1});
    const ChordPosition position = listChordPositions(answer.map.get()).at(0);
    // A copy, so the changes below leave the harmony of the score's chord as it was loaded.
    ChordHarmony germanSixth = *position.chord->harmony;
    germanSixth.chordNumber = chordNumber;
    // With D sharp gone from the members, the note cannot pass as an ordinary chord note; a pass
    // must come from the option.
    germanSixth.memberNames.removeAll(int(TNoteNameNS::nnDsh));
    Note note = position.chord->notes.at(0);
    // The note points at the local copy, which therefore has to outlive the testNote() call.
    note.harmony = &germanSixth;
    note.scoreDegree = TScaDeg(degree, accidental);

    R_4P01_01 rule;
    rule.option1.value = allowSwiss ? QStringLiteral("on") : QStringLiteral("off");
    // Called directly because test() would judge the score's own notes, which still refer to the
    // unaltered harmony.
    const RuleResult result = rule.testNote(note, position);

    QCOMPARE(result.status, status);
    // Pass or fail, the finding carries the texts and the place.
    QCOMPARE(result.errorType, rule.errorType);
    // These hold for the passing row too, unlike the chord member in findingsCarryTextsAndPlace(),
    // whose pass has no error type and a bar index of -1.
    QCOMPARE(result.barIndex1, 0);
    QCOMPARE(result.voice1, 0);
    QCOMPARE(result.feedbackItems.size(), status == 2 ? 1 : 0);
}

void tst_R_4P01_01::scoreWithoutChordsIsNotApplicable()
{
    // Notes are present but no chord is given, so there is nothing to judge them against. The
    // result is then 0, not applicable, rather than a pass.
    const CheckScore answer = checkScore({"E6", "C6", "G5", "C4"}, {});
    const R_4P01_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.status, 0);
    QVERIFY(result.children.isEmpty());
    QCOMPARE(result.message, QStringLiteral(": not applicable from children"));
}

QTEST_MAIN(tst_R_4P01_01)
#include "tst_r_4p01_01.moc"

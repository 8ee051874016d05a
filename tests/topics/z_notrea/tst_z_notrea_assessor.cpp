/*
 * Checks how a stored name-the-note or click-the-note question is marked after a trip through
 * JSON. A seeded drill makes the question, storedQuestion() turns its assessor into JSON,
 * restore() reads that into a fresh assessor, and assessAnswer() marks an answer built by the
 * test. The tests keep three outcomes apart: a verdict with feedback, a rejected answer and
 * rejected question data. The last test marks the same answers with the drill as well and expects
 * equal verdicts. The random generator is shared state, so it is seeded before each generated
 * question.
 */
#include "content/music/note_name.h"
#include "content/music/staff_notes.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_notrea/z_notrea_assessor.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "z_notrea_level_setup.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

namespace {

// The stored form of the first seeded question of the level that asks the note name.
QJsonObject storedQuestion(const TNotReaLevelSetup &setup, TNoteName wanted)
{
    // The level, the drill and the assessor end with this function; only the JSON leaves it.
    TZNotReaLevel level;
    applySetup(level, setup);
    TZNotReaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The note can't be asked for directly, so seeds are tried in turn until the drill happens to
    // pick it. An error or 3000 seeds without the note give an empty object, which restore() turns
    // down, so a setup that can't yield the wanted note fails the test at once.
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        TRandom::seed(seed);
        if (!drill.generateQuestion().isEmpty())
            return {};
        // The accidental counts but the octave doesn't, so callers take the octave from the stored
        // staff.
        if (drill.questionPitch.noteName != wanted)
            continue;
        TDrill::Question question;
        TZNotReaAssessor assessor;
        drill.fillQuestion(question, &assessor);
        return qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    }
    return {};
}

// Rests are passed over, and a default TPitch stands for no score, no part or no note. A
// comparison therefore needs a known pitch on one side, as two empty staffs would compare equal.
TPitch firstPitch(const TNotationScore *score)
{
    if (!score || score->PartCount() < 1)
        return TPitch();
    TMidiPlayList notes;
    score->Part(0)->PlayNotesGet(notes, 0);
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            return note.pitch();
    }
    return TPitch();
}

// The MIDI number of the first note that sounds; 0 for none.
int firstMidi(const TSMF *smf)
{
    if (!smf)
        return 0;
    // An event packs its bytes from the low end: status, note number, velocity. In 0x403C90 the
    // note is 0x3C, which is 60, and the velocity 0x40. A note-on with velocity 0 is a note-off in
    // MIDI, so it is skipped.
    for (const TSMF::Event &event : smf->events()) {
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0xFF) > 0)
            return int((event.message >> 8) & 0xFF);
    }
    return 0;
}

// The student's staff: parts of one measure each in the clef (more measures in part 0 on
// request), the notes in voice 0 of part 0's first measure.
QSharedPointer<TNotationScore> enteredScore(int clef, const TMidiPlayList &notes, int parts = 1, int measures = 1)
{
    auto score = QSharedPointer<TNotationScore>::create();
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(clef);
    }
    for (int m = 0; m < measures; ++m) {
        score->BarAdd(m);
        for (int p = 0; p < parts; ++p) {
            // The count is looked at first, so a measure is added only where the part doesn't have
            // it yet. Measure 0 goes to every part and later ones to part 0 alone, which is enough
            // for an answer with two measures.
            if (score->Part(p)->MeasureCount() <= m && (p == 0 || m == 0))
                score->Part(p)->MeasureAdd(m);
        }
    }
    score->Part(0)->MeasureAt(0)->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
    score->Relayout();
    return score;
}

// One note of length 1 for each pitch, in the order of the list. Two pitches make a staff that
// noNoteEntered() expects to be marked wrong.
TMidiPlayList wholeNotes(const QList<TPitch> &pitches)
{
    TMidiPlayList notes;
    for (const TPitch &pitch : pitches)
        notes.addPitch(pitch, 1);
    return notes;
}

// A fresh assessor read from the stored form, as a course result is marked.
bool restore(const QJsonObject &object, TZNotReaAssessor &assessor)
{
    // An empty object is how storedQuestion() reports failure, so it is turned down before the
    // assessor is touched.
    return !object.isEmpty() && qobjectFromJson(object, &assessor);
}

} // namespace

class TstZNotReaAssessor : public QObject
{
    Q_OBJECT

private slots:
    void chosenName_data();
    void chosenName();
    void enteredNote_data();
    void enteredNote();
    void noNoteEntered_data();
    void noNoteEntered();
    void invalidAnswer_data();
    void invalidAnswer();
    void invalidData_data();
    void invalidData();
    void agreesWithTheDrill_data();
    void agreesWithTheDrill();
};

void TstZNotReaAssessor::chosenName_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("wanted");
    // Both names lie on lines of the bass staff, one with an accidental and one without, so the
    // setup below can produce either.
    QTest::newRow("right, G sharp") << true << int(nnGsh);
    QTest::newRow("wrong, G sharp") << false << int(nnGsh);
    QTest::newRow("right, D") << true << int(nnD);
    QTest::newRow("wrong, D") << false << int(nnD);
}

// Questions of the name-the-note type, stored as JSON and read back: the choice is marked
// against the stored one, and a wrong choice is shown nearest the question note.
void TstZNotReaAssessor::chosenName()
{
    QFETCH(bool, right);
    QFETCH(int, wanted);
    TZNotReaAssessor assessor;
    // The setup lists clefs, places, ledger places above and below, accidentals and question
    // types: here the bass clef, lines, no ledger places, sharps and type 0.
    QVERIFY(restore(storedQuestion({"B", "L", 0, 0, "#", "0"}, TNoteName(wanted)), assessor));
    QCOMPARE(assessor.questionType(), 0);
    QCOMPARE(assessor.values().size(), 6);
    // choice() is a slot number and values() holds the names by slot, so the stored answer is
    // right only if the two still match after the trip through JSON.
    QCOMPARE(assessor.values().at(assessor.choice()), wanted);
    const TPitch question = firstPitch(assessor.notation().get());
    QCOMPARE(int(question.noteName), wanted);

    TDrill::UserAnswer answer;
    // The next slot is a wrong answer because the six names differ; the remainder takes slot 5
    // back to 0.
    answer.choice = right ? assessor.choice() : (assessor.choice() + 1) % 6;
    const TNoteName chosen = TNoteName(assessor.values().at(answer.choice));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(result.isOk());
    QCOMPARE(feedback.correct, right);
    QCOMPARE(feedback.questionCaption, QStringLiteral("The note was %1.").arg(noteNameWords(wanted, false)));
    QCOMPARE(feedback.answerCaption, right ? QString() : QStringLiteral("You chose %1.").arg(noteNameWords(chosen, false)));
    // Shared pointers compare by address, so the feedback must hand out the stored staff itself
    // and not an equal copy.
    QCOMPARE(feedback.questionNotation, assessor.notation());
    QCOMPARE(firstMidi(feedback.questionSMF.get()), question.midiNote());
    QCOMPARE(bool(feedback.answerNotation), !right);
    if (!right) {
        const TPitch shown = TPitch::nearestWithName(question, chosen);
        QCOMPARE(firstPitch(feedback.answerNotation.get()), shown);
        QCOMPARE(feedback.answerNotation->Part(0)->clefType, int(TClefTypeNS::ctBass));
        QCOMPARE(feedback.answerNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
        QCOMPARE(firstMidi(feedback.answerSMF.get()), shown.midiNote());
        // A name comes round every 12 semitones, so the nearest one is at most 6 away: from G
        // sharp, a D is 6 semitones off in either direction.
        QVERIFY(qAbs(shown.midiNote() - question.midiNote()) <= 6);
    }
}

void TstZNotReaAssessor::enteredNote_data()
{
    QTest::addColumn<QString>("places");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("octaveShift"); // the entered note against the question's octave
    QTest::addColumn<int>("letterShift"); // the entered name against the question's, in letters
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("questionCaption"); // %1 the question's name
    QTest::addColumn<QString>("answerCaption");   // %1 the entered name

    QTest::newRow("lines: the note itself") << "L" << int(nnG) << 0 << 0 << true << "The note was %1 on a line." << "";
    // An octave is seven staff steps, an odd number, so one octave turns a line into a space and
    // two octaves, 14 steps, keep the line. G5 on the treble staff's second line becomes G6 in the
    // space above the staff, while G3 is on a ledger line again.
    QTest::newRow("lines: an octave up, in a space")
        << "L" << int(nnG) << 1 << 0 << false << "The note was %1 on a line." << "You entered %1 in a space.";
    QTest::newRow("lines: two octaves down, on a line")
        << "L" << int(nnG) << -2 << 0 << true << "The note was %1 on a line." << "";
    QTest::newRow("spaces: an octave down, on a line")
        << "S" << int(nnA) << -1 << 0 << false << "The note was %1 on a space." << "You entered %1 on a line.";
    QTest::newRow("spaces: a letter up, on a line")
        << "S" << int(nnA) << 0 << 1 << false << "The note was %1 on a space." << "You entered %1 on a line.";
    // When either place will do, the octave no longer matters and the captions leave the place
    // out.
    QTest::newRow("either: an octave up") << "LS" << int(nnF) << 1 << 0 << true << "The note was %1." << "";
    QTest::newRow("either: a letter down") << "LS" << int(nnF) << 0 << -1 << false << "The note was %1."
                                           << "You entered %1.";
}

// Questions of the click-the-note type, stored as JSON and read back, with an entered
// staff in the question's clef.
void TstZNotReaAssessor::enteredNote()
{
    QFETCH(QString, places);
    QFETCH(int, wanted);
    QFETCH(int, octaveShift);
    QFETCH(int, letterShift);
    QFETCH(bool, right);
    QFETCH(QString, questionCaption);
    QFETCH(QString, answerCaption);

    TZNotReaAssessor assessor;
    QVERIFY(restore(storedQuestion({"T", places, 2, 2, "", "1"}, TNoteName(wanted)), assessor));
    QCOMPARE(assessor.questionType(), 1);
    // The place counts only when the level allows just one of the two.
    QCOMPARE(assessor.questionCareLineSpace(), places != QStringLiteral("LS"));
    const TPitch question = firstPitch(assessor.notation().get());
    QCOMPARE(int(question.noteName), wanted);
    QCOMPARE(assessor.questionNoteLine(), noteOnLine(question.noteName, question.octave));

    // Names run in blocks of five per letter, so one letter up adds 5 and keeps the accidental: A
    // becomes B. The octave is not adjusted for a letter shift, so a new row should not pass from
    // B to C or back.
    TPitch entered(TNoteName(wanted + 5 * letterShift), question.octave + octaveShift);
    const int clef = assessor.notation()->Part(0)->clefType;
    QCOMPARE(clef, int(TClefTypeNS::ctTreble));
    TDrill::UserAnswer answer;
    answer.notation = enteredScore(clef, wholeNotes({entered}));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(result.isOk());
    QCOMPARE(feedback.correct, right);
    QCOMPARE(feedback.questionCaption, questionCaption.arg(noteNameWords(wanted, false)));
    QCOMPARE(feedback.answerCaption,
             answerCaption.isEmpty() ? QString() : answerCaption.arg(noteNameWords(entered.noteName, false)));
    QVERIFY(feedback.questionNotation);
    QCOMPARE(feedback.questionNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
    // A right answer is shown and played as entered, which may be octaves away from the stored
    // note: in the row two octaves down it is G3, not the G5 of the question.
    if (right) {
        // The student's own staff.
        QCOMPARE(firstPitch(feedback.questionNotation.get()), entered);
        QVERIFY(!feedback.answerNotation);
        QCOMPARE(firstMidi(feedback.questionSMF.get()), entered.midiNote());
        return;
    }
    // After a wrong answer the correct note is placed near the entered one, not copied from the
    // question. If a place was asked for, the note must also be on a line or in a space as stored;
    // otherwise the nearest octave will do.
    const TPitch expected = assessor.questionCareLineSpace()
        ? pitchOnLineOrSpaceNear(entered, TNoteName(wanted), assessor.questionNoteLine(), false, clef)
        : TPitch::nearestWithName(entered, TNoteName(wanted));
    QCOMPARE(int(expected.noteName), wanted);
    QCOMPARE(firstPitch(feedback.questionNotation.get()), expected);
    QCOMPARE(firstMidi(feedback.questionSMF.get()), expected.midiNote());
    QVERIFY(feedback.answerNotation);
    QCOMPARE(firstPitch(feedback.answerNotation.get()), entered);
    QCOMPARE(firstMidi(feedback.answerSMF.get()), entered.midiNote());
}

void TstZNotReaAssessor::noNoteEntered_data()
{
    QTest::addColumn<TMidiPlayList>("notes");
    TMidiPlayList rest;
    // The last argument makes this a rest. It fills the measure but is no note, so the staff must
    // be treated like an empty one.
    rest.addNote(nnC, 5, 1, true);
    QTest::newRow("an empty staff") << TMidiPlayList();
    QTest::newRow("two notes") << wholeNotes({TPitch(nnG, 5), TPitch(nnB, 5)});
    QTest::newRow("a rest") << rest;
}

// An entered staff without exactly one note is a wrong answer, not an error.
void TstZNotReaAssessor::noNoteEntered()
{
    QFETCH(TMidiPlayList, notes);
    TZNotReaAssessor assessor;
    QVERIFY(restore(storedQuestion({"T", "L", 0, 0, "", "1"}, nnG), assessor));
    TDrill::UserAnswer answer;
    answer.notation = enteredScore(TClefTypeNS::ctTreble, notes);
    TDrill::Feedback feedback;
    TTaskResult result;
    // The return value says that the answer could be marked, and feedback.correct holds the
    // verdict. Here the first is true and the second false.
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(result.isOk());
    QVERIFY(!feedback.correct);
    QCOMPARE(feedback.message, QStringLiteral("You did not enter a note!"));
}

void TstZNotReaAssessor::invalidAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("parts"); // 0: no staff
    QTest::addColumn<int>("measures");
    QTest::addColumn<QString>("error");

    // Slots run from 0 to 5, so 6 is the first number past the end, and -1 stands for nothing
    // chosen.
    QTest::newRow("choice 6") << 0 << 6 << 0 << 0 << "Invalid user answer";
    QTest::newRow("no choice") << 0 << -1 << 0 << 0 << "Invalid user answer";
    // From here on the question is of type 1 and the staff is what counts. The choice stays -1,
    // and the message must still be the one about the notation.
    QTest::newRow("no staff") << 1 << -1 << 0 << 0 << "Invalid user answer notation";
    QTest::newRow("two parts") << 1 << -1 << 2 << 1 << "Invalid user answer notation";
    QTest::newRow("two measures") << 1 << -1 << 1 << 2 << "Invalid user answer notation";
}

void TstZNotReaAssessor::invalidAnswer()
{
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(int, parts);
    QFETCH(int, measures);
    QFETCH(QString, error);
    TZNotReaAssessor assessor;
    QVERIFY(restore(storedQuestion({"T", "L", 0, 0, "", QString::number(type)}, nnG), assessor));
    TDrill::UserAnswer answer;
    answer.choice = choice;
    // The note itself is the right one, so the extra part or measure is the only reason to reject
    // the answer.
    if (parts > 0)
        answer.notation = enteredScore(TClefTypeNS::ctTreble, wholeNotes({TPitch(nnG, 5)}), parts, measures);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QVERIFY(!result.isOk());
    QCOMPARE(result.message(), error);
    // The error type tells a bad answer from bad question data, for which invalidData() expects
    // etGeneralError.
    QCOMPARE(int(result.errorType()), int(TErrorTypeNS::etInvalidUserAnswer));
}

void TstZNotReaAssessor::invalidData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value");

    // The value column also selects how the data is spoiled. Numbers and arrays replace the member
    // in the JSON, a null takes the staff away after reading, and a string names a staff that the
    // test builds itself.
    QTest::newRow("question note 36") << 0 << "questionValue" << QJsonValue(36);
    QTest::newRow("question note -1") << 1 << "questionValue" << QJsonValue(-1);
    QTest::newRow("six choices, five names") << 0 << "values" << QJsonValue(QJsonArray{22, 7, 17, 2, 32});
    QTest::newRow("no staff") << 1 << "notation" << QJsonValue();
    QTest::newRow("a staff without parts") << 0 << "notation" << QJsonValue(QStringLiteral("parts"));
    QTest::newRow("the staff's note in octave 10") << 1 << "notation" << QJsonValue(QStringLiteral("octave"));
}

// Malformed stored rows: the assessor reports them and marks nothing.
void TstZNotReaAssessor::invalidData()
{
    QFETCH(int, type);
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QJsonObject stored = storedQuestion({"T", "L", 0, 0, "", QString::number(type)}, nnG);
    QVERIFY(!stored.isEmpty());
    TZNotReaAssessor assessor;
    if (member == QStringLiteral("notation") && value.isString()) {
        QVERIFY(restore(stored, assessor));
        if (value.toString() == QStringLiteral("parts")) {
            assessor.setNotation(QSharedPointer<TNotationScore>::create());
        } else {
            // The changes go to a clone, so the staff in the assessor stays as it was read until
            // setNotation() replaces it.
            QSharedPointer<TNotationScore> high(assessor.notation()->Clone(false, false, true));
            TMidiPlayList notes;
            notes.addPitch(TPitch(nnG, 10), 1);
            // Emptied first, so the new note is the only one in the measure. The check below
            // confirms that the staff kept octave 10; without it the test might fail to reach the
            // case it is for.
            high->Part(0)->MeasureAt(0)->VoicesClear();
            high->Part(0)->MeasureAt(0)->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
            QCOMPARE(firstPitch(high.get()).octave, 10);
            assessor.setNotation(high);
        }
    } else {
        if (!value.isNull())
            stored.insert(member, value);
        QVERIFY(restore(stored, assessor));
        if (value.isNull())
            assessor.setNotation({});
    }
    // The answer suits both question types, with a slot in range and one note in one measure, so
    // only the stored data can cause the error.
    TDrill::UserAnswer answer;
    answer.choice = 0;
    answer.notation = enteredScore(TClefTypeNS::ctTreble, wholeNotes({TPitch(nnG, 5)}));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), QStringLiteral("Invalid answer data"));
    QCOMPARE(int(result.errorType()), int(TErrorTypeNS::etGeneralError));
}

void TstZNotReaAssessor::agreesWithTheDrill_data()
{
    QTest::addColumn<TNotReaLevelSetup>("setup");
    QTest::newRow("treble and bass lines, sharps and flats") << TNotReaLevelSetup{"TB", "L", 2, 2, "# b", "01"};
    QTest::newRow("alto and tenor spaces, doubles") << TNotReaLevelSetup{"AN", "S", 3, 1, "## bb", "01"};
    QTest::newRow("four clefs, lines and spaces") << TNotReaLevelSetup{"TABN", "LS", 4, 4, "# ## b bb", "01"};
}

// Over many seeds, every choice and a set of clicked notes near the question note: the
// drill in practice and the assessor of the stored question, read back from JSON, give
// the same verdict.
void TstZNotReaAssessor::agreesWithTheDrill()
{
    QFETCH(TNotReaLevelSetup, setup);
    TZNotReaLevel level;
    applySetup(level, setup);
    TZNotReaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    int rightVerdicts = 0;
    int wrongVerdicts = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        TDrill::Question question;
        TZNotReaAssessor stored;
        QVERIFY(drill.fillQuestion(question, &stored));
        // The one restored assessor marks all answers to its question in turn, so marking one must
        // leave it fit for the next.
        TZNotReaAssessor assessor;
        QVERIFY(restore(qobjectToJson(&stored, jsonExcludedNames()).toObject(), assessor));

        QList<TDrill::UserAnswer> answers;
        if (drill.questionType == TZNotReaDrill::NameNoteType) {
            for (int choice = 0; choice < TZNotReaDrill::ChoiceCount; ++choice) {
                TDrill::UserAnswer answer;
                answer.choice = choice;
                answers << answer;
            }
        } else {
            const TPitch asked = drill.questionPitch;
            // One letter up, kept within the 35 names by the remainder. A B wraps to a C with the
            // same octave number, which lies below it; that is wrong in any case, because the name
            // differs.
            const int letterUp = (asked.noteName + 5) % 35;
            // With both places allowed, the first three notes are right and the last is wrong.
            // With one place only the first is right, since an octave moves a line note into a
            // space and a space note onto a line.
            for (const TPitch &entered : {asked, TPitch(asked.noteName, asked.octave + 1),
                                          TPitch(asked.noteName, asked.octave - 1),
                                          TPitch(TNoteName(letterUp), asked.octave)}) {
                TDrill::UserAnswer answer;
                answer.notation = enteredScore(drill.clef, wholeNotes({entered}));
                answers << answer;
            }
        }
        for (const TDrill::UserAnswer &answer : std::as_const(answers)) {
            if (drill.questionType == TZNotReaDrill::NameNoteType) {
                drill.chosenChoice = answer.choice;
            } else {
                // The drill takes its pitch from the same staff that the assessor reads, so both
                // judge one entry.
                drill.enteredPitch = firstPitch(answer.notation.get());
            }
            // isAnswerCorrect() returns an empty text for a right answer and the message to show
            // otherwise.
            const bool drillRight = drill.isAnswerCorrect().isEmpty();
            TDrill::Feedback feedback;
            TTaskResult result;
            QVERIFY(assessor.assessAnswer(answer, feedback, result));
            QVERIFY2(feedback.correct == drillRight,
                     qPrintable(QStringLiteral("seed %1, question %2, answer %3 %4")
                                    .arg(seed)
                                    .arg(drill.questionPitch.toString())
                                    .arg(answer.choice)
                                    .arg(drill.enteredPitch.toString())));
            (drillRight ? rightVerdicts : wrongVerdicts) += 1;
        }
    }
    // Agreement proves little if all answers had the same verdict, so both kinds must have come
    // up.
    QVERIFY(rightVerdicts > 0 && wrongVerdicts > 0);
}

QTEST_MAIN(TstZNotReaAssessor)
#include "tst_z_notrea_assessor.moc"

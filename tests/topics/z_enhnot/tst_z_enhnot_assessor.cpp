/*
 * Tests marking from the stored form of a question alone: a drill generates a question and fills
 * an assessor, which is turned into JSON and read back into a fresh assessor that then marks
 * answers. The drill stays at hand as the reference, either for the pitch asked or, once the same
 * answer is set in its fields, for the verdict of isAnswerCorrect. Random draws are seeded, so
 * each run sees the same questions. Small helpers turn staffs and MIDI data into short texts, so
 * that a whole staff is compared in one check.
 */
#include "content/music/note_name.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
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
#include "topics/z_enhnot/z_enhnot_assessor.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "z_enhnot_level_text.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

namespace {

// A generated question of the level whose question note is the wanted one, and its stored
// form; empty when none comes.
QJsonObject storedQuestion(TZEnhNotDrill &drill, TNoteName wanted)
{
    // The drill draws at random, so seeds are tried in order until the wanted note comes. The
    // first match wins, which makes the result the same on every run.
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        TRandom::seed(seed);
        // A non-empty return is an error text. It ends the search at once, and the caller sees an
        // empty object.
        if (!drill.generateQuestion().isEmpty())
            return {};
        if (drill.questionNote != wanted)
            continue;
        TDrill::Question question;
        TZEnhNotAssessor assessor;
        drill.fillQuestion(question, &assessor);
        // Only the assessor's form is returned; the question record is there because fillQuestion
        // needs one to fill.
        return qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    }
    return {};
}

// The student's staff: parts of one measure each, the notes in voice 0 of part 0.
QSharedPointer<TNotationScore> enteredScore(const TMidiPlayList &notes, int parts = 1)
{
    auto score = QSharedPointer<TNotationScore>::create();
    for (int p = 0; p < parts; ++p)
        score->PartAdd(-1)->ClefSet(TClefTypeNS::ctTreble);
    // The measures must be there before notes can be loaded into measure 0, so parts, bar and
    // measures are added in that order and the layout is computed last.
    score->BarAdd(0);
    for (int p = 0; p < parts; ++p)
        score->Part(p)->MeasureAdd(0);
    // Only part 0 receives notes. A second part keeps its bare measure, which is enough for the
    // answer with two staffs.
    score->Part(0)->MeasureAt(0)->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
    score->Relayout();
    return score;
}

TMidiPlayList wholeNote(const TPitch &pitch)
{
    TMidiPlayList notes;
    notes.addPitch(pitch, 1);
    return notes;
}

// Part 0's notes as "name octave" in bar order, with the bar of each.
QString partText(const TNotationScore *score, int part)
{
    // A dash marks a missing score or part, which keeps it apart from the empty text of a staff
    // that exists but has no notes.
    if (!score || part >= score->PartCount())
        return QStringLiteral("-");
    QStringList texts;
    const TNotationPart *staff = score->Part(part);
    for (int m = 0; m < staff->MeasureCount(); ++m) {
        TMidiPlayList notes;
        // A measure without voices has no voice 0 to read. It still counts, so the notes after it
        // keep their true bar number.
        if (staff->MeasureAt(m)->VoiceCount() == 0)
            continue;
        staff->MeasureAt(m)->PlayNotesGet(notes, 0);
        for (const TMidiPlayNote &note : std::as_const(notes)) {
            // Rests are left out. A C sharp of octave 5 in the first bar gives "C#5/0".
            if (note.isNote())
                texts.append(QStringLiteral("%1%2/%3").arg(spellingText(note.noteName)).arg(note.octave).arg(m));
        }
    }
    return texts.join(u' ');
}

// The MIDI numbers and lengths of the file's notes, as "number:ticks".
QStringList smfNotes(const TSMF *smf)
{
    QStringList notes;
    if (!smf)
        return notes;
    // Start tick of each sounding note by its number. The same number struck again before its end
    // overwrites the earlier start.
    QHash<int, int> started;
    for (const TSMF::Event &event : smf->events()) {
        if (event.type != TSMF::NoteOn && event.type != TSMF::NoteOff)
            continue;
        const int number = int((event.message >> 8) & 0xFF);
        // A note-on with velocity 0 ends a note, as the MIDI standard has it.
        const bool on = event.type == TSMF::NoteOn && ((event.message >> 16) & 0xFF) > 0;
        // Taking the entry out means a stray second note-off adds nothing. Notes are listed in the
        // order they end: number 60 struck at tick 0 and released at 512 gives "60:512".
        if (on)
            started.insert(number, event.tick);
        else if (started.contains(number))
            notes.append(QStringLiteral("%1:%2").arg(number).arg(event.tick - started.take(number)));
    }
    return notes;
}

// An empty object means that no question was found, and counts as a failure without being read.
bool restore(const QJsonObject &object, TZEnhNotAssessor &assessor)
{
    return !object.isEmpty() && qobjectFromJson(object, &assessor);
}

} // namespace

class TstZEnhNotAssessor : public QObject
{
    Q_OBJECT

private slots:
    void chosenNote();
    void enteredNote_data();
    void enteredNote();
    void unmarkable_data();
    void unmarkable();
    void agreesWithTheDrill();
};

// A stored choice question, read back and marked for every choice: the right one, and the
// others with the student's note on a staff of its own.
void TstZEnhNotAssessor::chosenNote()
{
    TZEnhNotLevel level;
    // After the level come the question types, clef letters, allowed double accidentals and
    // question notes. This level has choice questions in the bass clef on C sharp, with no double
    // accidentals.
    setLevel(level, QStringLiteral("1"), QStringLiteral("B"), QString(), QStringLiteral("C#"));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const QJsonObject stored = storedQuestion(drill, nnCsh);
    QVERIFY(!stored.isEmpty());
    // Without double accidentals D flat is the only other spelling of C sharp, so the right answer
    // is known whatever the seed.
    QCOMPARE(drill.answerNote, nnDfl);
    // The octave comes from the draw, so the expected texts below are built from this pitch
    // instead of being fixed.
    const TPitch asked = drill.questionNotes.constFirst().pitch();
    const int half = 512; // a half note at 256 ticks to the quarter

    for (int chosen = 0; chosen < TZEnhNotDrill::ChoiceCount; ++chosen) {
        TZEnhNotAssessor assessor;
        // Each choice gets a newly restored assessor, so nothing left by one marking can reach the
        // next.
        QVERIFY(restore(stored, assessor));
        QCOMPARE(assessor.questionNote(), asked);
        QCOMPARE(assessor.questionClef(), TClefTypeNS::ctBass);
        TDrill::UserAnswer answer;
        answer.choice = chosen;
        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        // The drill is given the same choice, and its verdict is the expected one.
        drill.chosenChoice = chosen;
        const bool right = drill.isAnswerCorrect().isEmpty();
        QCOMPARE(feedback.correct, right);
        QCOMPARE(feedback.questionCaption, QStringLiteral("These notes are enharmonically equivalent."));
        QCOMPARE(feedback.questionPlayCaption, QStringLiteral("Play Question"));
        // The question note, then the right spelling in a bar of its own, on one unnamed staff.
        const TPitch answerPitch = TPitch::nearestWithName(asked, nnDfl);
        // The answer's octave is the one nearest the question note, so for C sharp 3 the text is
        // "C#3/0 Db3/1".
        QCOMPARE(partText(feedback.questionNotation.data(), 0),
                 QStringLiteral("C#%1/0 Db%2/1").arg(asked.octave).arg(answerPitch.octave));
        QCOMPARE(feedback.questionNotation->PartCount(), 1);
        QCOMPARE(feedback.questionNotation->Part(0)->partName, QString());
        QCOMPARE(feedback.questionNotation->Part(0)->clefType, int(TClefTypeNS::ctBass));
        // Both notes have the same MIDI number; the list shows that they are played one after the
        // other, each as a half note.
        QCOMPARE(smfNotes(feedback.questionSMF.data()),
                 (QStringList{QStringLiteral("%1:%2").arg(asked.midiNote()).arg(half),
                              QStringLiteral("%1:%2").arg(answerPitch.midiNote()).arg(half)}));
        // A right answer gets no staff or sound of its own, so the checks below hold for wrong
        // choices only.
        if (right) {
            QVERIFY(!feedback.answerNotation);
            QVERIFY(!feedback.answerSMF);
            continue;
        }
        const TNoteName chosenNote = drill.choiceNotes[std::size_t(chosen)];
        const TPitch chosenPitch = TPitch::nearestWithName(asked, chosenNote);
        QVERIFY(feedback.answerNotation);
        QCOMPARE(feedback.answerNotation->PartCount(), 1);
        QCOMPARE(feedback.answerNotation->Part(0)->partName, QString());
        QCOMPARE(partText(feedback.answerNotation.data(), 0),
                 QStringLiteral("%1%2/0").arg(spellingText(chosenNote)).arg(chosenPitch.octave));
        QCOMPARE(smfNotes(feedback.answerSMF.data()),
                 QStringList{QStringLiteral("%1:%2").arg(chosenPitch.midiNote()).arg(half)});
        QCOMPARE(feedback.answerPlayCaption, QStringLiteral("Play Your Answer"));
    }
}

void TstZEnhNotAssessor::enteredNote_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("doubles");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("message");
    // The question staff as partText gives it: the question note beside the entered one,
    // then the right spellings, each in a bar of its own.
    QTest::addColumn<QString>("questionStaff");
    QTest::addColumn<QString>("answerStaff");

    // The octave is that of the entered note, and the question note on the expected staff follows
    // it: B sharp 5 sounds as C6, so the question is shown as C6 and not C5.
    QTest::newRow("C with double flats, B sharp") << "C" << "F" << "B#" << 5 << true << "" << "C6/0 Dbb6/1 B#5/2" << "-";
    QTest::newRow("C without double flats, B sharp") << "C" << "" << "B#" << 5 << true << "" << "C6/0 B#5/1" << "-";
    QTest::newRow("E sharp, F above") << "E#" << "" << "F" << 7 << true << "" << "E#7/0 F7/1" << "-";
    // The level doesn't allow double flats, yet G double flat is marked right and joins the staff
    // as a third bar. The row above, answered with F, shows only F.
    QTest::newRow("E sharp, G double flat") << "E#" << "" << "Gbb" << 5 << true << "" << "E#5/0 F5/1 Gbb5/2"
                                            << "-";
    // The same spelling sounds right but is wrong, and it is the one row here with a message.
    QTest::newRow("E sharp, the same note") << "E#" << "" << "E#" << 4 << false << "You have entered the same note!"
                                            << "E#4/0 F4/1" << "E#4/0";
    // D has only equivalents with double accidentals, so both are shown although the level allows
    // none.
    QTest::newRow("D, E") << "D" << "" << "E" << 5 << false << "" << "D5/0 C##5/1 Ebb5/2" << "E5/0";
}

// A written answer marked from the stored question alone.
void TstZEnhNotAssessor::enteredNote()
{
    QFETCH(QString, question);
    QFETCH(QString, doubles);
    QFETCH(QString, entered);
    QFETCH(int, octave);
    QFETCH(bool, right);
    QFETCH(QString, message);
    QFETCH(QString, questionStaff);
    QFETCH(QString, answerStaff);
    TZEnhNotLevel level;
    setLevel(level, QStringLiteral("2"), QStringLiteral("T"), doubles, question);
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const QJsonObject stored = storedQuestion(drill, spellingOf(question));
    QVERIFY(!stored.isEmpty());
    TZEnhNotAssessor assessor;
    QVERIFY(restore(stored, assessor));

    TDrill::UserAnswer answer;
    // The note is written in the row's octave, which need not be the octave of the stored
    // question.
    answer.notation = enteredScore(wholeNote(TPitch(spellingOf(entered), octave)));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, right);
    QCOMPARE(feedback.message, message);
    QCOMPARE(feedback.questionCaption, QStringLiteral("These notes are enharmonically equivalent."));
    QCOMPARE(partText(feedback.questionNotation.data(), 0), questionStaff);
    // For a right answer the expected text is the dash that partText gives for a missing score.
    QCOMPARE(partText(feedback.answerNotation.data(), 0), answerStaff);
    QCOMPARE(bool(feedback.answerSMF), !right);
}

void TstZEnhNotAssessor::unmarkable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("restOnly");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    const int invalid = TErrorTypeNS::etInvalidUserAnswer;
    QTest::newRow("choice below the list") << 1 << -1 << 1 << false << false << invalid << "Invalid user answer";
    // The choices are numbered 0 to 5, so 6 is the first index past the end and -1 means that
    // nothing was chosen.
    QTest::newRow("choice past the list") << 1 << 6 << 1 << false << false << invalid << "Invalid user answer";
    QTest::newRow("two staffs") << 2 << -1 << 2 << false << false << invalid << "Invalid user answer notation";
    QTest::newRow("no staff") << 2 << -1 << 0 << false << false << invalid << "Invalid user answer notation";
    // The only row that gets marked. Its error type is a filler, because the marked branch below
    // doesn't look at it.
    QTest::newRow("rest only") << 2 << -1 << 1 << true << true << 0 << "You did not enter a note!";
    // Type 3 is put on the assessor after restoring; the question itself is generated as type 1.
    QTest::newRow("unknown type") << 3 << 0 << 1 << false << false << invalid << "Unhandled question type 3";
}

// Answers it cannot read are refused with the reason and leave the feedback alone; a bar
// without a note is a wrong answer with its message and no staffs.
void TstZEnhNotAssessor::unmarkable()
{
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(int, parts);
    QFETCH(bool, restOnly);
    QFETCH(bool, marked);
    QFETCH(int, errorType);
    QFETCH(QString, message);
    TZEnhNotLevel level;
    setLevel(level, type == 2 ? QStringLiteral("2") : QStringLiteral("1"), QStringLiteral("T"), QString(),
             QStringLiteral("F#"));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const QJsonObject stored = storedQuestion(drill, nnFsh);
    TZEnhNotAssessor assessor;
    QVERIFY(restore(stored, assessor));
    // Changes the type only for the row with type 3. For the others it writes the value that the
    // level already produced.
    assessor.setQuestionType(type);

    TDrill::UserAnswer answer;
    answer.choice = choice;
    // With no parts the notation stays null, so "no staff" tests a missing score and not an empty
    // one.
    if (parts > 0) {
        TMidiPlayList notes;
        // The rest fills the bar, so the staff is readable but holds no note.
        if (restOnly)
            notes.addNote(nnNone, 5, 1, true);
        else
            notes.addPitch(TPitch(nnGfl, 5), 1);
        answer.notation = enteredScore(notes, parts);
    }
    TDrill::Feedback feedback;
    TTaskResult result;
    // The return value tells whether the answer could be read, not whether it is right: the bar
    // with only a rest returns true and is still wrong.
    QCOMPARE(assessor.assessAnswer(answer, feedback, result), marked);
    if (marked) {
        QVERIFY(!feedback.correct);
        QCOMPARE(feedback.message, message);
        QVERIFY(!feedback.questionNotation && !feedback.answerNotation);
    } else {
        QCOMPARE(int(result.errorType()), errorType);
        QVERIFY2(result.fullMessage().contains(message), qPrintable(result.fullMessage()));
        QVERIFY(feedback.questionCaption.isEmpty() && !feedback.questionNotation);
    }
}

// Over many seeded questions of both types the assessor gives each answer the drill's
// verdict: every choice, and every spelling written next to the question note.
void TstZEnhNotAssessor::agreesWithTheDrill()
{
    TZEnhNotLevel level;
    // Both types, four clefs, both kinds of double accidental and ten notes, so that the seeds
    // reach many different questions.
    setLevel(level, QStringLiteral("12"), QStringLiteral("TANB"), QStringLiteral("FS"),
             QStringLiteral("C,D,E#,Fb,G#,Ab,Bbb,C##,Gb,A"));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    int marked = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        TDrill::Question question;
        TZEnhNotAssessor made;
        QVERIFY(drill.fillQuestion(question, &made));
        // Stored once per question and restored for each answer, so all answers to a question are
        // marked from the same data.
        const QJsonObject stored = qobjectToJson(&made, jsonExcludedNames()).toObject();
        const TPitch asked = drill.questionNotes.constFirst().pitch();
        QList<TDrill::UserAnswer> answers;
        if (drill.questionType == TZEnhNotDrill::ChooseType) {
            for (int chosen = 0; chosen < TZEnhNotDrill::ChoiceCount; ++chosen) {
                TDrill::UserAnswer answer;
                answer.choice = chosen;
                answers.append(answer);
            }
        } else {
            // Runs through every note name below nnNone, including the question's own spelling,
            // which both sides must call wrong.
            for (int name = 0; name < nnNone; ++name) {
                TDrill::UserAnswer answer;
                answer.notation = enteredScore(wholeNote(TPitch::nearestWithName(asked, TNoteName(name))));
                answers.append(answer);
            }
        }
        for (const TDrill::UserAnswer &answer : std::as_const(answers)) {
            if (drill.questionType == TZEnhNotDrill::ChooseType) {
                drill.chosenChoice = answer.choice;
            } else {
                // The pitch is read back from the written staff, so the drill judges the note that
                // the assessor sees. Each staff here holds exactly one note, which constFirst
                // relies on.
                TMidiPlayList notes;
                answer.notation->Part(0)->PlayNotesGet(notes, 0);
                drill.enteredPitch = notes.constFirst().pitch();
            }
            TZEnhNotAssessor assessor;
            QVERIFY(restore(stored, assessor));
            TDrill::Feedback feedback;
            TTaskResult result;
            QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
            QCOMPARE(feedback.correct, drill.isAnswerCorrect().isEmpty());
            ++marked;
        }
    }
    // Guards against a loop that passes because it marked little. 120 choice questions of six
    // answers would make only 720, so passing 1000 also shows that written questions came up.
    QVERIFY(marked > 1000);
}

QTEST_GUILESS_MAIN(TstZEnhNotAssessor)
#include "tst_z_enhnot_assessor.moc"

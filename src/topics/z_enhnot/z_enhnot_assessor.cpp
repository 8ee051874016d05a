/*
 * Marks an enharmonic answer from the stored properties alone, then builds the scores and playback
 * shown as feedback. assessAnswer first turns away unusable stored data and malformed answers,
 * then decides right or wrong by choice index or by pitch class. After that, one score made by
 * buildEnharmonicScore is taken apart: the student's part becomes the answer score, and the
 * spellings move into extra bars behind the question note. The playback is read from those
 * finished scores, so it has to come last.
 */
#include "topics/z_enhnot/z_enhnot_assessor.h"

#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_enhnot/z_enhnot_score.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

#include <algorithm>

namespace {

constexpr int PlayTempo = 90;
constexpr int HighestOctave = 9;

bool noteNameValid(int value)
{
    // nnNone lies just past the last real name, so it fails the test together with negative
    // numbers.
    return value >= 0 && value < TNoteNameNS::nnNone;
}

TMidiPlayList partNotes(const TNotationScore &score, int part)
{
    TMidiPlayList notes;
    // A part that does not exist gives an empty list instead of an access out of range.
    if (part < score.PartCount())
        score.Part(part)->PlayNotesGet(notes, 0);
    return notes;
}

QSharedPointer<TSMF> halfNoteSmf(const TMidiPlayList &notes)
{
    // The durations are changed on a copy, so the caller's list keeps its own.
    TMidiPlayList halves = notes;
    halves.setDuration(EnhNotHalfNoteCode);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(halves, 0);
    smf->setTempo(PlayTempo);
    return smf;
}

void dropLabel(TNotationPart *part)
{
    part->partName.clear();
}

} // namespace

TZEnhNotAssessor::TZEnhNotAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZEnhNotAssessor::~TZEnhNotAssessor() = default;

bool TZEnhNotAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    // A fault in the stored question is reported as a general error, while a fault in what the
    // student sent is reported as etInvalidUserAnswer. Returning false means that nothing was
    // marked.
    if (!noteNameValid(mQuestionNote.noteName) || mQuestionNote.octave < 0 || mQuestionNote.octave > HighestOctave) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    TNoteName answerNote = TNoteNameNS::nnNone;
    TNoteName chosenNote = TNoteNameNS::nnNone;
    TPitch entered;
    bool correct = false;
    switch (questionType()) {
    case EnhNotChooseType: {
        const QList<int> names = values();
        const int count = choices() ? int(choices()->list.size()) : 0;
        // Names, displayed choices and the right index have to agree before an index is used on
        // them. Missing choices count as 0, which would need an empty name list, and then no value
        // of choice() is in range, so that case is refused too.
        if (choice() < 0 || choice() >= names.size() || names.size() != count
            || !std::all_of(names.begin(), names.end(), noteNameValid)) {
            result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
            return false;
        }
        if (answer.choice < 0 || answer.choice >= count) {
            result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        correct = answer.choice == choice();
        answerNote = TNoteName(names.at(choice()));
        chosenNote = TNoteName(names.at(answer.choice));
        break;
    }
    case EnhNotEnterType: {
        const QSharedPointer<TNotationScore> &notation = answer.notation;
        // Only a score of one part with one measure can be read as an answer; a missing score is
        // caught first by the null test.
        if (!notation || notation->PartCount() != 1 || notation->Part(0)->MeasureCount() != 1) {
            result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        const TNotationMeasure *measure = notation->Part(0)->MeasureAt(0);
        // Each step yields null unless there is exactly one voice with exactly one event. A rest,
        // an empty bar or several events therefore leave the note list empty and end in the
        // message below.
        const TNotationVoice *voice = measure->VoiceCount() == 1 ? measure->VoiceAt(0) : nullptr;
        const TNotationEvent *event = voice && voice->Count() == 1 ? voice->Event(0) : nullptr;
        TMidiPlayList notes;
        if (event && !event->IsRest() && event->NoteCount() > 0)
            notation->Part(0)->PlayNotesGet(notes, 0);
        const auto first =
            std::find_if(notes.begin(), notes.end(), [](const TMidiPlayNote &note) { return note.isNote(); });
        if (first == notes.end()) {
            // An empty bar is a marked, wrong answer and not an error, hence the true result. It
            // returns before any feedback score or playback is made.
            feedback.correct = false;
            feedback.message = tr("You did not enter a note!");
            return true;
        }
        entered = first->pitch();
        // Only the names are compared, so the question's own spelling is refused in any octave,
        // although its pitch class would match.
        if (entered.noteName == mQuestionNote.noteName) {
            correct = false;
            feedback.message = tr("You have entered the same note!");
        } else {
            // The octave does not matter: MIDI notes 61 and 73 both leave 1 when divided by 12 and
            // count as the same pitch.
            correct = mQuestionNote.midiNote() % 12 == entered.midiNote() % 12;
        }
        break;
    }
    default:
        result.setError(tr("Unhandled question type %1").arg(questionType()), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = correct;
    feedback.questionCaption = tr("These notes are enharmonically equivalent.");

    auto question = QSharedPointer<TNotationScore>::create();
    question->defaultClefValue = mQuestionClef;
    question->barRestsDraw = false;
    question->timeSigDraw = false;
    // The code below relies on the order of the parts: the question note in part 0, the right
    // spellings in part 1 and, after a wrong answer, the student's note in the last part.
    buildEnharmonicScore(*question, questionType(), mQuestionNote, mAllowDoubleFlat, mAllowDoubleSharp, correct,
                         answerNote, chosenNote, entered);

    if (!correct) {
        // The clone has to be taken while the student's part is still in the score. Deleting part
        // 0 until one is left keeps the last: with three parts, two deletions leave the student's.
        // The same part is then removed from the question score.
        QSharedPointer<TNotationScore> own(question->Clone(false, false, true));
        while (own->PartCount() > 1)
            own->PartDelete(0);
        dropLabel(own->Part(0));
        own->Relayout();
        feedback.answerNotation = own;
        question->PartDelete(question->PartCount() - 1);
    }

    // The right spellings follow the question note, each in a bar of its own.
    const TMidiPlayList spellings = partNotes(*question, 1);
    // The part can go only now that its notes have been copied into spellings.
    question->PartDelete(1);
    TNotationPart *questionPart = question->Part(0);
    dropLabel(questionPart);
    for (const TMidiPlayNote &note : spellings) {
        if (!note.isNote())
            continue;
        TMidiPlayList single;
        single.append(note);
        // The count before the addition is also the index of the new bar: with one bar present,
        // the spelling goes into bar 1, the second.
        const int bar = question->BarCount();
        question->BarAdd(bar);
        questionPart->Measure(bar)->VoicePlayNotesLoad(single, 0, TNotationStemDirectionNS::StemEither);
    }
    question->Relayout();
    feedback.questionNotation = question;

    // Part 0 now holds the question note and the added spellings, so the playback runs through all
    // of them.
    feedback.questionSMF = halfNoteSmf(partNotes(*question, 0));
    feedback.questionPlayCaption = tr("Play Question");
    if (!correct) {
        feedback.answerSMF = halfNoteSmf(partNotes(*feedback.answerNotation, 0));
        feedback.answerPlayCaption = tr("Play Your Answer");
    }
    return true;
}

namespace {

void registerEnharmonicNoteAssessor()
{
    qRegisterMetaType<TZEnhNotAssessor>();
}

} // namespace

// Qt runs the function when the application object is constructed, so the type is registered
// before any event loop starts.
Q_COREAPP_STARTUP_FUNCTION(registerEnharmonicNoteAssessor)

/*
 * Marks stored note-reading questions, in which the student either names a shown note or enters a
 * named one. assessAnswer first validates the stored data, then hands over to assessChoice or
 * assessEntry by question type. A false return means that the data or the answer could not be
 * used, while a wrong answer returns true with feedback.correct false. The feedback for a wrong
 * answer includes a pitch worked out to lie near the other one, so that the two can be compared.
 */
#include "topics/z_notrea/z_notrea_assessor.h"

#include "content/music/note_name.h"
#include "content/music/staff_notes.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_notes.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_staff.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

#include <algorithm>

namespace {

constexpr int HighestOctave = 9;

bool noteNameValid(int value)
{
    // The stored names are plain integers, so the range is checked before they are cast to
    // TNoteName; nnNone itself is refused.
    return value >= 0 && value < TNoteNameNS::nnNone;
}

TMidiPlayList partNotes(const TNotationScore &score)
{
    TMidiPlayList notes;
    // A score without parts gives an empty list instead of a request for a part that does not
    // exist.
    if (score.PartCount() > 0)
        score.Part(0)->PlayNotesGet(notes, 0);
    return notes;
}

using TDrillNotes::firstPitch;

QSharedPointer<TSMF> smfOf(const TMidiPlayList &notes)
{
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(notes, 0);
    return smf;
}

} // namespace

TZNotReaAssessor::TZNotReaAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZNotReaAssessor::~TZNotReaAssessor() = default;

// The later methods use the stored score, names and choices without checking them again, so it has
// to run first.
bool TZNotReaAssessor::storedDataValid() const
{
    // The null check on the notation must come before its part count is read.
    if (!noteNameValid(questionValue()) || !notation() || notation()->PartCount() < 1)
        return false;
    const TPitch pitch = firstPitch(partNotes(*notation()));
    if (!noteNameValid(pitch.noteName) || pitch.octave < 0 || pitch.octave > HighestOctave)
        return false;
    // Only a naming question has choices, so for other types the name list is not examined.
    if (questionType() != TZNotReaDrill::NameNoteType)
        return true;
    // The values run parallel to the choices, one note name for each text. Equal sizes mean that
    // an index valid for one list is valid for the other.
    const QList<int> names = values();
    return choices() && names.size() == choices()->list.size() && choice() >= 0 && choice() < names.size()
        && std::all_of(names.begin(), names.end(), noteNameValid);
}

bool TZNotReaAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    if (!storedDataValid()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const TMidiPlayList questionNotes = partNotes(*notation());
    // Set before the type is considered, so an entry question answered without a note still has
    // its sound. assessEntry replaces it once a note was entered.
    feedback.questionSMF = smfOf(questionNotes);
    switch (questionType()) {
    case TZNotReaDrill::NameNoteType:
        return assessChoice(answer, feedback, result, firstPitch(questionNotes));
    case TZNotReaDrill::EnterNoteType:
        return assessEntry(answer, feedback, result);
    default:
        return true;
    }
}

bool TZNotReaAssessor::assessChoice(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result, const TPitch &questionPitch)
{
    if (answer.choice < 0 || answer.choice >= choices()->list.size()) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    const TNoteName chosen = TNoteName(values().at(answer.choice));
    feedback.questionCaption = tr("The note was %1.").arg(noteDisplayName(questionValue()));
    feedback.correct = answer.choice == choice();
    feedback.questionNotation = notation();
    if (!feedback.correct) {
        feedback.answerCaption = tr("You chose %1.").arg(noteDisplayName(chosen));
        // The student chose only a name, with no octave, so the pitch of that name nearest the
        // question's is used, which keeps the two notes close on the staff.
        const TMidiPlayList chosenNotes = wholeNoteOf(TPitch::nearestWithName(questionPitch, chosen));
        feedback.answerSMF = smfOf(chosenNotes);
        feedback.answerNotation = staffShowing(*notation(), chosenNotes);
    }
    return true;
}

bool TZNotReaAssessor::assessEntry(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                   TTaskResult &result)
{
    const QSharedPointer<TNotationScore> &entered = answer.notation;
    // An entry of the wrong shape is an invalid answer and gives an error, unlike an empty
    // measure, which is marked as wrong below.
    if (!entered || entered->PartCount() != 1 || entered->Part(0)->MeasureCount() != 1) {
        result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    const TNotationPart *part = entered->Part(0);
    const TNotationMeasure *measure = part->MeasureAt(0);
    const TNotationVoice *voice = measure->VoiceCount() == 1 ? measure->VoiceAt(0) : nullptr;
    // The tests run from left to right, each making the next possible: the voice must exist before
    // its events are counted, and an event must exist before it is asked for notes. A rest counts
    // as no note.
    if (!voice || voice->Count() != 1 || voice->Event(0)->IsRest() || voice->Event(0)->NoteCount() < 1) {
        feedback.correct = false;
        feedback.message = tr("You did not enter a note!");
        return true;
    }
    TMidiPlayList enteredNotes;
    part->PlayNotesGet(enteredNotes, 0);
    const TPitch enteredPitch = firstPitch(enteredNotes);
    const TNoteName asked = TNoteName(questionValue());
    const QString questionText = noteDisplayName(asked);

    if (!mQuestionCareLineSpace)
        feedback.questionCaption = tr("The note was %1.").arg(questionText);
    else if (mQuestionNoteLine)
        feedback.questionCaption = tr("The note was %1 on a line.").arg(questionText);
    else
        feedback.questionCaption = tr("The note was %1 on a space.").arg(questionText);

    const bool enteredOnLine = noteOnLine(enteredPitch.noteName, enteredPitch.octave);
    // The octave is not compared as such. Any E answers a plain question for E, but if E on a line
    // was asked, an E in a space is wrong even though the name matches.
    feedback.correct = enteredPitch.noteName == asked && (!mQuestionCareLineSpace || enteredOnLine == mQuestionNoteLine);
    // The correction starts from the entered pitch, so it shows the closest note that would have
    // met the question. It is used only when the answer is wrong.
    const TPitch expected = mQuestionCareLineSpace
        ? pitchOnLineOrSpaceNear(enteredPitch, asked, mQuestionNoteLine, false, part->clefType)
        : TPitch::nearestWithName(enteredPitch, asked);

    TMidiPlayList shown;
    if (feedback.correct) {
        // The feedback gets its own clone, so changing the mouse mode leaves the student's score
        // alone. The shared pointer takes over the clone.
        QSharedPointer<TNotationScore> own(entered->Clone(false, false, true));
        own->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
        feedback.questionNotation = own;
        shown = enteredNotes;
    } else {
        const QString enteredName = noteDisplayName(enteredPitch.noteName);
        if (mQuestionCareLineSpace)
            feedback.answerCaption = enteredOnLine ? tr("You entered %1 on a line.").arg(enteredName)
                                                   : tr("You entered %1 in a space.").arg(enteredName);
        else
            feedback.answerCaption = tr("You entered %1.").arg(enteredName);
        QSharedPointer<TNotationScore> own(entered->Clone(false, false, true));
        own->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
        feedback.answerNotation = own;
        feedback.answerSMF = smfOf(enteredNotes);
        // For a wrong entry the question side shows the expected note on the stored question's
        // staff, and the student's own score goes to the answer side.
        shown = wholeNoteOf(expected);
        feedback.questionNotation = staffShowing(*notation(), shown);
    }
    // Plays what the question side shows: the entered note when it was right, the expected one
    // otherwise.
    feedback.questionSMF = smfOf(shown);
    return true;
}

namespace {

void registerNoteReadingAssessor()
{
    // Makes the assessor known to Qt's meta-type system when the application object is created,
    // before any stored question is marked.
    qRegisterMetaType<TZNotReaAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerNoteReadingAssessor)

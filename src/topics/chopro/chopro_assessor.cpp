/*
 * Assesses a chord progression answer against the question's notation. It checks its own settings
 * and the answer's part count, copies the question's tempo and metre into the feedback, then
 * passes cloned scores to choProCompareNotation and copies the outcome back. A false return means
 * that the input was unusable; a wrong answer still returns true, with feedback.correct false.
 */
#include "topics/chopro/chopro_assessor.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/chopro/chopro_compare.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>

TChoProAssessor::TChoProAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TChoProAssessor::~TChoProAssessor() = default;

bool TChoProAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    if (!notation() || !choProVoiceActionsValid(mVoiceActions)) {
        result.setError(tr("Invalid assessor data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QSharedPointer<TNotationScore> &score = answer.notation;
    // A negative expected count accepts any number of parts, 0 asks for at least one, and a
    // positive count must match exactly: 4 rejects a score of 3. A null score fails in every case.
    const bool partsOk = score && (mExpectedPartCount < 0 || (mExpectedPartCount == 0 && score->PartCount() >= 1) ||
                                   (mExpectedPartCount > 0 && score->PartCount() == mExpectedPartCount));
    if (!partsOk) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }

    feedback.questionNotation = QSharedPointer<TNotationScore>(notation()->Clone(true, false, true));
    feedback.answerNotation.reset();
    feedback.questionSMF = mQuestionSMF;
    // Without a question SMF, the tempo and time signature fields of the feedback keep the values
    // they came with.
    if (mQuestionSMF) {
        feedback.tempo = mQuestionSMF->tempo();
        const TTimeSigItem &item = TTimeSigData::timeSig(mQuestionSMF->timeSig());
        feedback.tempoNote = item.beatNoteValue;
        feedback.timeSigCompound = item.compound;
    }

    TChoProComparison comparison;
    comparison.chordsEnter = mChordsEnter;
    comparison.displayFirstChord = mDisplayFirstChord;
    comparison.displayFirstNote = mDisplayFirstNote;
    comparison.voiceActions = mVoiceActions;
    comparison.voicesEnter = mVoiceEnter;
    comparison.assessInversions = mAssessInversions;
    // Shares the clone held by the feedback, so anything the comparison changes in it shows there,
    // while the assessor's own notation is a separate object.
    comparison.expected = feedback.questionNotation;
    comparison.student = QSharedPointer<TNotationScore>(score->Clone(true, false, true));
    const QString error = choProCompareNotation(comparison);
    // A comparison that cannot run leaves the answer marked wrong.
    feedback.correct = error.isEmpty() && comparison.correct;
    // Copied even when the comparison returned an error.
    feedback.answerNotation = comparison.answer;
    feedback.answerSMF = comparison.answerSMF;
    feedback.complexExpected = comparison.expectedCount;
    feedback.complexIncorrect = comparison.incorrectCount;
    feedback.complexCorrect = comparison.correctCount;
    return true;
}

namespace {

// Run by Qt when the QCoreApplication is created, so no other code has to call it.
void registerChordProgressionAssessor()
{
    qRegisterMetaType<TChoProAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerChordProgressionAssessor)

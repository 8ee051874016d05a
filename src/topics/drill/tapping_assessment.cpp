/*
 * Marks recorded taps against a stored question and fills the feedback a student sees. A temporary
 * Question is loaded with options, bar lengths, expected and recorded taps, its assess method does
 * the matching, and the results are then copied out of it.
 */
#include "topics/drill/tapping_assessment.h"

#include "content/music/notation_ticks.h"
#include "core/task_result.h"
#include "notation/model/notation_enums.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"

namespace Tapping {

namespace {

class TTappingAssessment
{
    Q_DECLARE_TR_FUNCTIONS(TTappingAssessment)
};

} // namespace

void loadBarTicks(Question &question, const QSharedPointer<TNotationScore> &score)
{
    // The score measures its bars in its own ticks, the taps in 256 to the quarter note.
    if (score) {
        // A 4/4 bar becomes 1024. Lengths are appended to those already there, so a question
        // should come in with an empty list.
        for (const int length : score->BarLengths())
            question.barTicks.append(notationTicksTo1024(length));
    }
}

bool assessStoredTaps(const StoredQuestion &stored, bool shareNotation, const TDrill::UserAnswer &answer,
                      TDrill::Feedback &feedback, TTaskResult &result)
{
    if (stored.correctTimes.isEmpty()) {
        result.setError(TTappingAssessment::tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }

    Question taps;
    taps.options = stored.options;
    loadBarTicks(taps, stored.notation);
    taps.expectedTaps = stored.correctTimes;
    taps.recordedTaps = answer.tapping;
    // All inputs must be set before this call. It fills the four feedback values by reference and
    // leaves the matched taps and counts in the question for the copying below.
    feedback.message =
        taps.assess(feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect, feedback.correct);

    auto section = QSharedPointer<TDrill::FeedbackSection>::create();
    if (shareNotation) {
        section->notation = stored.notation;
    } else if (stored.notation) {
        // The mouse mode is changed on a clone, so the stored score keeps its own.
        section->notation.reset(stored.notation->Clone(false, false, true));
        section->notation->MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    }
    section->playSMF = stored.playSMF;
    feedback.addResultSection(section);

    feedback.tappingOptions = stored.options;
    feedback.tappingResults = taps.results;
    feedback.tappingCounts = taps.counts.toTapCounts();
    // An error the caller had already put in the result also makes this false.
    return result.isOk();
}

} // namespace Tapping

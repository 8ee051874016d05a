/*
 * Marks polyrhythm taps by packing the stored expected taps and the answer's recorded taps into a
 * temporary tapping question and passing it to the drill's static assessTaps, so a stored question
 * is judged by the same rules as a live one. The counts, the per-tap results and the score then go
 * into the feedback.
 */
#include "topics/z_polrhy/z_polrhy_assessor.h"

#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "topics/z_polrhy/z_polrhy_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZPolRhyAssessor::TZPolRhyAssessor(QObject *parent)
    : TTappingAssessor(parent)
{
}

TZPolRhyAssessor::~TZPolRhyAssessor() = default;

void TZPolRhyAssessor::setCorrectTimesRight(const Tapping::TapList &value)
{
    if (mCorrectTimesRight != value)
        mCorrectTimesRight = value;
}

bool TZPolRhyAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    Q_UNUSED(result)
    Tapping::Question taps;
    taps.options = options();
    // Needed before assessTaps, which copies the bar ticks into the question it builds for each
    // hand.
    Tapping::loadBarTicks(taps, notation());
    taps.expectedTaps = correctTimes();
    taps.expectedTapsRight = mCorrectTimesRight;
    taps.recordedTaps = answer.tapping;
    taps.recordedTapsRight = answer.tappingRight;
    feedback.message =
        TZPolRhyDrill::assessTaps(taps, feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect);
    // The message doubles as the verdict: any text, including the one for no taps at all, makes
    // the answer wrong.
    feedback.correct = feedback.message.isEmpty() && feedback.complexIncorrect == 0;

    auto section = QSharedPointer<TDrill::FeedbackSection>::create();
    section->notation = notation();
    section->playSMF = questionSMF();
    feedback.addResultSection(section);

    feedback.tappingOptions = options();
    // assessTaps fills these results, so they are read after it. For a one-hand question the left
    // hand's list stays empty.
    feedback.tappingResults = taps.results;
    feedback.tappingResultsRight = taps.resultsRight;
    feedback.tappingCounts = taps.counts.toTapCounts();
    return true;
}

namespace {

void registerPolRhyAssessor()
{
    // Runs when the application object is constructed. The shared MIDI pointer is registered as
    // well because the questionSMF property has that type.
    qRegisterMetaType<TZPolRhyAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPolRhyAssessor)

#include "topics/z_polrhy/z_polrhy_assessor.h"

#include "content/music/notation_ticks.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "topics/z_polrhy/z_polrhy_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZPolRhyAssessor::TZPolRhyAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZPolRhyAssessor::~TZPolRhyAssessor() = default;

void TZPolRhyAssessor::setOptions(const Tapping::Options &value)
{
    if (!(mOptions == value))
        mOptions = value;
}

void TZPolRhyAssessor::setCorrectTimes(const Tapping::TapList &value)
{
    if (mCorrectTimes != value)
        mCorrectTimes = value;
}

void TZPolRhyAssessor::setCorrectTimesRight(const Tapping::TapList &value)
{
    if (mCorrectTimesRight != value)
        mCorrectTimesRight = value;
}

void TZPolRhyAssessor::setQuestionSMF(const QSharedPointer<TSMF> &value)
{
    if (mSMF != value)
        mSMF = value;
}

bool TZPolRhyAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    Q_UNUSED(result)
    Tapping::Question taps;
    taps.options = mOptions;
    // The score measures its bars in its own ticks, the taps in 256 to the quarter note.
    if (const QSharedPointer<TNotationScore> score = notation()) {
        for (const int length : score->BarLengths())
            taps.barTicks.append(notationTicksTo1024(length));
    }
    taps.expectedTaps = mCorrectTimes;
    taps.expectedTapsRight = mCorrectTimesRight;
    taps.recordedTaps = answer.tapping;
    taps.recordedTapsRight = answer.tappingRight;
    feedback.message =
        TZPolRhyDrill::assessTaps(taps, feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect);
    feedback.correct = feedback.message.isEmpty() && feedback.complexIncorrect == 0;

    auto section = QSharedPointer<TDrill::FeedbackSection>::create();
    section->notation = notation();
    section->playSMF = mSMF;
    feedback.addResultSection(section);

    feedback.tappingOptions = mOptions;
    feedback.tappingResults = taps.results;
    feedback.tappingResultsRight = taps.resultsRight;
    feedback.tappingCounts = taps.counts.toTapCounts();
    return true;
}

namespace {

void registerPolRhyAssessor()
{
    qRegisterMetaType<TZPolRhyAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPolRhyAssessor)

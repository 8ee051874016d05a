/*
 * Marks a stored cadence answer without the drill that asked it. assessAnswer first checks the
 * stored data, then the student's positions, and sets the marks; buildFeedback relies on those
 * checks when it turns positions into captions and cadence indexes. For a wrong answer it loads an
 * example of the chosen cadence through TDrillCadence::prepareCadence, in the question's key, so
 * that both can be seen and heard.
 */
#include "topics/z_cad/z_cad_assessor.h"

#include "content/drill_options.h"
#include "core/task_result.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_cad/drill_cadence.h"

#include <QtCore/QCoreApplication>

namespace {

constexpr int TwoCadences = 2;

// True when names and cadence indexes have equal length and the right position lies inside them;
// the at() calls in buildFeedback depend on this.
bool matches(const QSharedPointer<TDrill::Choices> &choices, const QList<int> &values, int correct)
{
    return choices && choices->list.size() == values.size() && correct >= 0 && correct < values.size();
}

void displaySettings(TNotationScore &score, const TGroupingPair &grouping)
{
    score.MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    score.justified = TNotationJustifyNS::JustifySingle;
    score.defaultBeamGrouping = grouping.beam;
    score.defaultBeatGrouping = grouping.beat;
    score.systemsVAlign = TNotationVAlignNS::VAlignMiddle;
    score.measureMarginTop = 0;
    score.systemMarginTop = 0;
    score.systemMarginBottom = 0;
    score.Relayout();
}

} // namespace

TZCadAssessor::TZCadAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZCadAssessor::~TZCadAssessor() = default;

bool TZCadAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const bool two = questionType() == TwoCadences;
    if (!matches(choices(), values(), choice()) || (two && !matches(choices2(), values2(), choice2()))) {
        result.setError(QStringLiteral("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // The second position counts only for two cadences; otherwise it may hold any value, such as
    // -1.
    if (answer.choice < 0 || answer.choice >= values().size() || (two && (answer.choice2 < 0 || answer.choice2 >= values2().size()))) {
        result.setError(QStringLiteral("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    if (two) {
        // With the first cadence right and the second wrong, right is 1: one correct, one
        // incorrect of two expected, and the answer as a whole is wrong.
        const int right = int(answer.choice == choice()) + int(answer.choice2 == choice2());
        feedback.correct = right == 2;
        feedback.complexExpected = 2;
        feedback.complexCorrect = right;
        feedback.complexIncorrect = 2 - right;
    } else {
        feedback.correct = answer.choice == choice();
    }
    buildFeedback(answer, feedback);
    return true;
}

void TZCadAssessor::buildFeedback(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback) const
{
    const bool two = questionType() == TwoCadences;
    const auto text = [&](int first, int second) {
        const QString firstText = choices()->list.at(first).text;
        return two ? tr("%1, %2").arg(firstText, choices2()->list.at(second).text) : firstText;
    };
    feedback.questionCaption = text(choice(), choice2());
    feedback.questionSMF = mQuestionSMF;
    if (notation()) {
        // The display settings go on a clone, so the stored question score keeps its own.
        feedback.questionNotation.reset(notation()->Clone(false, false, true));
        displaySettings(*feedback.questionNotation, mQuestionGrouping);
    }
    if (feedback.correct)
        return;
    feedback.answerCaption = text(answer.choice, answer.choice2);
    // Starts from the question's filter, so naming, mode and melody stay the same and just the
    // cadence types change. A position becomes a cadence index through values: with values {0, 3},
    // position 1 asks for cadence 3.
    TCadenceFilter chosen = mCadenceFilter;
    chosen.cadType1 = values().at(answer.choice);
    chosen.cadType2 = two ? values2().at(answer.choice2) : -1;
    auto score = QSharedPointer<TNotationScore>::create();
    auto smf = QSharedPointer<TSMF>::create();
    QString fileName;
    // If no example can be loaded, the feedback keeps its captions and the marking still stands.
    if (!TDrillCadence::prepareCadence(chosen, *smf, *score, fileName, mQuestionKey).isEmpty())
        return;
    displaySettings(*score, TDrillOptions::groupingText(mAnswerGroupingNums, smf->timeSig()));
    feedback.answerNotation = score;
    feedback.answerSMF = smf;
}

namespace {

// Stored questions name their assessor's type.
void registerCadenceAssessor()
{
    qRegisterMetaType<TZCadAssessor>();
}

} // namespace

// Runs the registration when the QCoreApplication object is constructed.
Q_COREAPP_STARTUP_FUNCTION(registerCadenceAssessor)

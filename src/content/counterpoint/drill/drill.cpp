/*
 * Runs one analysis of a counterpoint answer and keeps its outcome for the feedback display.
 * analyse wipes the old rows and marks, hands the question to the shared Analysis object and, on
 * success, fills the feedback model and rewrites the interval labels. feedbackFlags and isPerfect
 * read that same object, so they describe the latest run. Rules and species should be set before
 * analyse.
 */
#include "content/counterpoint/drill/drill.h"

#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/counterpoint/counterpoint_keys.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>

namespace TCounterpoint {

Drill::Drill(QObject *parent)
    : QObject(parent)
    , species(SPECIES_FIRST)
    , mFeedbackModel(new RuleFeedbackTableModel(this))
{
}

// The model is a child of this object and is deleted by the QObject destructor, which runs after
// this body, so it still exists here.
Drill::~Drill()
{
    mFeedbackModel->clear();
}

void Drill::setSpecies(const QString &value)
{
    species = value.isEmpty() ? SPECIES_FIRST : value;
}

void Drill::setRulesJson(const QByteArray &json)
{
    // Malformed text and a JSON array both give an empty object here, so no separate error path
    // exists.
    analysis.speciesRuleSets.fromJson(QJsonDocument::fromJson(json).object());
}

bool Drill::analyse(TTaskResult &result, TNotationScore *score, const QJsonObject &question)
{
    // Old rows and marks go before the analysis starts, so a failed run leaves none from the
    // previous answer on show.
    mFeedbackModel->clear();
    if (score) {
        score->FeedbackItemsSet({});
        score->Relayout();
    }
    const QuestionType type = question.isEmpty() ? QuestionType(score, species) : QuestionType(question);
    analysis.setQuestionType(type);
    if (analysis.analyse(score)) {
        analysis.fillFeedbackModel(mFeedbackModel);
        analysis.clearIntervalLabels();
        analysis.writeIntervalLabels();
        // The new labels show only once the score is laid out again.
        score->Relayout();
        return true;
    }
    result.setError(QCoreApplication::translate("TCounterpoint::Drill", "Error occurred while analysing counterpoint."),
                    TErrorTypeNS::etInvalidUserAnswer, analysis.errorTexts.join(QLatin1Char('\n')));
    return result.isOk();
}

FeedbackFlags Drill::feedbackFlags() const
{
    const FeedbackOptions &options = analysis.currentRuleSet->feedback;
    FeedbackFlags flags;
    flags.showDetail = options.errorDetail.isOn();
    flags.showPosition = options.errorLocation.isOn();
    flags.showScore = options.scoreInDrill.isOn();
    flags.showType = options.errorName.isOn();
    flags.maxMarks = analysis.marks.maxMarks;
    flags.awardedMarks = analysis.marks.awardedMarks;
    flags.percent = analysis.marks.percent;
    flags.spellingErrors = int(analysis.errorTexts.size());
    flags.voiceLeadingErrors = flags.spellingErrors;
    return flags;
}

// Compares marks only, not the number of failures: 10 of 10 is perfect, and so is 0 of 0.
bool Drill::isPerfect() const
{
    return analysis.marks.maxMarks == analysis.marks.awardedMarks;
}

QString Drill::missingNotesMessage()
{
    return QCoreApplication::translate("TCounterpoint::Drill", "One or more notes are missing.");
}

} // namespace TCounterpoint

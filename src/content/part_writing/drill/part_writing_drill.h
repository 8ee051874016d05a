#pragma once

#include "topics/drill/drill_part_writing_feedback.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>

class TNotationScore;
class TTaskResult;

namespace TPartWriting {

class Blob;
class FourPartAnalysis;
class RuleFeedbackTableModel;
class ScoreAnalysis;

// Assesses the four-part answers of one question: holds the question's rule settings, runs
// the rules over an answer score, keeps the analysis and its feedback rows, draws the
// failures the student picks on the score and sums the result up for the feedback panel and
// the stored question feedback. The caller adds its own Roman-numeral check through the
// roman fields, which it resets before each assessment.
class Drill : public QObject
{
    Q_OBJECT

public:
    explicit Drill(QObject *parent = nullptr);
    ~Drill() override;

    // Keeps the bytes and loads them into the settings; bytes that are no JSON object
    // leave every setting at its default.
    void setRulesJson(const QByteArray &json);
    const QByteArray &rulesJson() const { return mRulesJson; }

    // Discards the previous analysis, rows and score marks, then analyses the score and runs
    // the rules. False, with the error on result, when no chord carries a chord symbol (a
    // null score counts as an empty one).
    bool applyRules(TTaskResult &result, TNotationScore *score);

    RuleFeedbackTableModel *feedbackModel() const { return mFeedbackModel; }
    // The analysis of the last successful applyRules; null before it and after a failure.
    FourPartAnalysis *analysis() const { return mAnalysis.get(); }
    ScoreAnalysis *scoreAnalysis() const { return mScoreAnalysis.get(); }
    Blob *settings() const { return mSettings.get(); }

    // Puts on the score the marks of exactly the failures whose ids are given (none for an
    // empty set, and none without an analysis), then lays it out again. Nothing without a
    // score.
    void markScore(TNotationScore *score, const QSet<int> &failureIds) const;
    // The ids of every failure the feedback rows hold, for marking them all at once.
    QSet<int> failureIds() const;
    // The counts, score and tips of the analysis; every field empty without one. Leaves
    // items empty.
    TDrill::PartWritingFeedback feedbackSummary() const;
    // The marks possible and awarded agree once rounded, and the Roman numerals are right.
    bool isPerfect() const;
    // Every chord has one note per voice (true without an analysis).
    bool voicesComplete() const;
    // What to tell the student when voicesComplete is false.
    QString voicesMessage() const;

    bool showDrillScore = true;
    // An answer shown for grading: the summary shows its score whatever the options say.
    bool gradingMode = false;
    int romanErrors = 0;
    int romanMaxMarks = 0;
    int romanMarks = 0;

private:
    void clearAnalysis();

    std::unique_ptr<ScoreAnalysis> mScoreAnalysis;
    std::unique_ptr<FourPartAnalysis> mAnalysis;
    RuleFeedbackTableModel *mFeedbackModel = nullptr;
    QByteArray mRulesJson;
    std::unique_ptr<Blob> mSettings;
};

} // namespace TPartWriting

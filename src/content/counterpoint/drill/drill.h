#pragma once

#include "content/counterpoint/analysis/analysis.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QColor>

class TNotationScore;
class TTaskResult;

namespace TCounterpoint {

class RuleFeedbackTableModel;

// The summary of the last analysis for the drill feedback.
struct FeedbackFlags
{
    bool showDetail = false;
    bool showPosition = false;
    bool showScore = false;
    bool showType = false;
    int maxMarks = -1;
    int awardedMarks = 0;
    int percent = 0;
    int spellingErrors = 0;
    int voiceLeadingErrors = 0;
    QString text1;
    QColor color1;
    QString text2;
    QColor color2;
};

// Assesses the two-part answers of one counterpoint question: holds the rule settings of
// the five species, analyses an answer, keeps its failures, feedback rows and marks.
class Drill : public QObject
{
    Q_OBJECT

public:
    explicit Drill(QObject *parent = nullptr);
    ~Drill() override;

    // An empty text gives "first"; other unknown texts fail the analysis.
    void setSpecies(const QString &species);
    // Bytes that are no JSON object restore every species' default settings.
    void setRulesJson(const QByteArray &json);
    // An empty question object takes the question from the score and the species.
    bool analyse(TTaskResult &result, TNotationScore *score, const QJsonObject &question);
    FeedbackFlags feedbackFlags() const;
    bool isPerfect() const;
    static QString missingNotesMessage();

    RuleFeedbackTableModel *feedbackModel() const { return mFeedbackModel; }

    // Set by the drill form before it asks for the failure marks; nothing here reads them.
    bool showDrillScore = true;
    bool gradingMode = false;
    QString species;
    Analysis analysis;

private:
    RuleFeedbackTableModel *mFeedbackModel = nullptr;
};

} // namespace TCounterpoint

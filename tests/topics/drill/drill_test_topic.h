#pragma once

#include "content/topics/registered_topic.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_dummy_assessor.h"
#include "topics/drill/drill_library_engine.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QStringList>

#include <functional>

// A topic of its own for the drill tests: its level keeps one column of its own level
// table, its drill makes questions and checks answers as the test tells it, and a library
// engine stands in for the content library.

constexpr int DrillTestTopicNum = 198;

inline const QString &drillTestLevelTable()
{
    static const QString name = QStringLiteral("Z_DRILL_LEVEL");
    return name;
}

class TDrillTestLevel : public TTopicLevel
{
public:
    QString check() const override { return drillType > 0 ? QString() : QStringLiteral("Choose a drill type."); }
    void bindValues(TSqlQuery &query) const override { query.bindValue(QStringLiteral("DRILL_TYPE"), drillType); }
    void initDefaults() override { drillType = 4; }
    void readValues(TSqlQuery &query) override { drillType = query.valueInt(QStringLiteral("DRILL_TYPE")); }

    int drillType = 1;
};

class TDrillTestDrill : public TDrill
{
public:
    using TDrill::TDrill;

    QString generateQuestion() override
    {
        if (useBaseGenerator)
            return TDrill::generateQuestion();
        return generatorErrors.value(generated++);
    }
    QString isAnswerCorrect() override
    {
        if (useBaseCheck)
            return TDrill::isAnswerCorrect();
        evaluateLater = markEvaluateLater;
        noFeedbackOrScore = markNoFeedback;
        return answerFeedback;
    }
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *) override
    {
        ++filled;
        if (fill)
            fill(question);
        return fillSucceeds;
    }

    // The errors of the questions generated in turn; empty (or beyond the list) succeeds.
    QStringList generatorErrors;
    int generated = 0;
    bool useBaseGenerator = false;
    bool useBaseCheck = false;
    QString answerFeedback;
    bool markEvaluateLater = false;
    bool markNoFeedback = false;
    bool fillSucceeds = true;
    std::function<void(TDrill::Question &)> fill;
    int filled = 0;
};

class TDrillTestTopic : public TRegisteredTopic
{
public:
    TDrillTestTopic()
        : TRegisteredTopic(DrillTestTopicNum, "Z_DRILLTEST")
    {
        databaseName = drillTestLevelTable();
        name.setText(QStringLiteral("Drill Test"));
        nameFormatted.setText(QStringLiteral("Drill^Test"));
    }

    TDrillAssessor *createAssessor() override { return new TDrillDummyAssessor; }
    TDrill *createDrill(QObject *parent) override { return new TDrillTestDrill(this, parent); }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return new TDrillTestLevel; }
    TLevelEditor *createLevelEditor(QWidget *) override { return nullptr; }
};

// Library questions as the test tells them to go.
class TRecordingLibraryEngine : public TDrillLibraryEngine
{
public:
    QString generateQuestion() override
    {
        ++generated;
        return generateError;
    }
    bool getQuestion(TDrill::Question &, TDrillAssessor &, TTaskResult &result) override
    {
        ++questionsFilled;
        if (getQuestionError.isEmpty())
            return true;
        result.setError(getQuestionError, getQuestionErrorType, QStringLiteral("engine detail"));
        return false;
    }
    QString isAnswerComplete() override { return QStringLiteral("library incomplete"); }
    QString isAnswerCorrect() override { return answerFeedback; }
    QString drillInfo() override { return QStringLiteral("library info"); }
    QWidget *resultForm(QWidget *) override { return nullptr; }
    QSharedPointer<Tapping::Question> tapQuestion() override { return {}; }

    int generated = 0;
    int questionsFilled = 0;
    QString generateError;
    QString getQuestionError;
    TErrorType getQuestionErrorType = TErrorTypeNS::etGeneralError;
    QString answerFeedback;
};

// The level table of the test topic in a copy of the packaged database: supplied levels 5
// and 6 (6 cannot generate), a school's level 1000007, and library questions of level 5.
inline QStringList drillTestStatements()
{
    return {QStringLiteral("CREATE TABLE Z_DRILL_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                           "DRILL_TYPE INTEGER DEFAULT 1 NOT NULL)")};
}

inline QStringList drillTestRows()
{
    return {QStringLiteral("INSERT INTO Z_DRILL_LEVEL VALUES (5, 3)"),
            QStringLiteral("INSERT INTO Z_DRILL_LEVEL VALUES (6, 0)"),
            QStringLiteral("INSERT INTO Z_DRILL_LEVEL VALUES (1000007, 2)"),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (5, 2, 302)"),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (5, 1, 301)")};
}

#pragma once

#include "content/course/course_enums.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_level.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class QLabel;
class TSqlQuery;

// A topic of its own for the runner tests, registered in the program's topic registry as
// the supplied topics are. Its drill makes plain numbered questions, one after the other,
// and its drill form answers when the test tells it to: it submits a right or a wrong
// answer, or it is closed, and ends the question through its own Submit or close handler
// as every drill form does. Its level keeps one column of the topic's level table; the
// runner topic fixture makes that table and a level of the topic in a throwaway database.

constexpr int RunnerTestTopicNum = 197;

class TRunnerTestLevel : public TTopicLevel
{
public:
    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void initDefaults() override;
    void readValues(TSqlQuery &query) override;

    // How many notes a question of the level names; a level needs at least one.
    int noteCount = 1;
};

class TRunnerTestDrill : public TDrill
{
public:
    using TDrill::TDrill;

    // Question n (counted from 1 over the drill's life) is "Generated question n".
    QString generateQuestion() override;
    QString isAnswerCorrect() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    static QString wrongAnswerFeedback();

    int generated = 0;
    QString questionText;
    // What the form read of the answer when it ended the question.
    bool answerCorrect = false;
};

class TRunnerTestDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TRunnerTestDrillForm(TDrill *drill, QWidget *parent);
    ~TRunnerTestDrillForm() override;

    // Commands of the test. Submit answers rightly or wrongly and ends the question through
    // the form's Submit handler; a drill action other than cdaContinue stands for a code the
    // runner stored while the form took input, which the handler passes on. Close closes
    // the window, which ends the question with cdaUserQuit unless a code was stored.
    void submitAnswer(bool correct,
                      TCourseEnumsNS::TCourseDrillAction action = TCourseEnumsNS::cdaContinue);
    void closeByUser();

    // What the test reads.
    QString shownQuestion() const;
    int showCount() const { return mShown; }
    int scrapeCount() const { return mScraped; }

    // Submit finds the answer incomplete for this reason (an "Answer incomplete" box) while it is set.
    QString incompleteReason;

    // The drill services.
    QString isAnswerComplete() override;
    void scrapeDrill() override;
    void showDrill() override;

protected:
    void retranslateUi() override;

private:
    QLabel *mQuestion;
    bool mAnswerCorrect = false;
    int mShown = 0;
    int mScraped = 0;
};

class TRunnerTestTopic : public TRegisteredTopic
{
public:
    TRunnerTestTopic();

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;

    // Back to a topic that makes forms and has made none.
    void reset();

    // False: the topic has no drill form, as a topic whose form is not built yet.
    bool makesForms = true;
    int formsCreated = 0;
    QPointer<TRunnerTestDrillForm> lastForm;
};

// The one registered instance.
TRunnerTestTopic &runnerTestTopic();

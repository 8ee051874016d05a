#pragma once

#include "application/course_runner/question_runner.h"
#include "question_runner_session.h"
#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "core/task_result.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include <memory>

// What the tests around a question runner share: the runner test topic's database, and for
// each test a session, a drill area and a question runner on it, with the answer queue on so
// that a box nobody expects fails the test instead of blocking it.
class TQuestionRunnerTestBase : public QObject
{
protected:
    bool openFixture(QString &error) { return mFixture.open(error); }

    void startRunner()
    {
        runnerTestTopic().reset();
        mSession = std::make_unique<TQuestionRunnerSession>();
        mHost = std::make_unique<QWidget>();
        mHost->resize(900, 700);
        mRunner = std::make_unique<TQuestionRunner>(mSession.get(), mHost.get(), mHost.get(), nullptr);
        TScriptedAnswers::startQueue();
    }

    // Drops the runner and what it showed; the answer queue's problems, empty when every ask
    // was expected and answered.
    QString finishRunner()
    {
        const QString problems = TScriptedAnswers::queueProblems();
        TScriptedAnswers::clear();
        mRunner.reset();
        mDrill.reset();
        mHost.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mSession.reset();
        runnerTestTopic().reset();
        return problems;
    }

    // The drill given the fixture's level, asking the questions in order (library question
    // numbers, 0 for a generated question).
    bool loadDrill(TTaskResult &result, TRunnerTestDrill &drill, const QList<int> &order)
    {
        drill.topicManager = mSession->manager.data();
        if (!mFixture.loadLevel(result, drill))
            return false;
        TRunnerTopicFixture::askInOrder(drill, order);
        return true;
    }

    // The runner with a drill of the topic (a new one in mDrill) whose questions are all
    // generated; a first question started.
    bool startGenerated(TTaskResult &result)
    {
        mDrill = std::make_unique<TRunnerTestDrill>(&runnerTestTopic(), nullptr);
        if (!loadDrill(result, *mDrill, {0}))
            return false;
        mRunner->setDrill(mDrill.get());
        return mRunner->startQuestion(result);
    }

    TRunnerTopicFixture mFixture;
    std::unique_ptr<TQuestionRunnerSession> mSession;
    std::unique_ptr<QWidget> mHost;
    std::unique_ptr<TRunnerTestDrill> mDrill;
    std::unique_ptr<TQuestionRunner> mRunner;
};

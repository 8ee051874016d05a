#include "application/course_runner/question_grading_runner.h"
#include "question_runner_session.h"
#include "runner_topic_fixture.h"

#include "core/task_result.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

// A library form as the grading editor makes it, whose grading flag the test reads.
class TGradingForm : public TGenericDrillForm
{
public:
    using TGenericDrillForm::TGenericDrillForm;
    using TGenericDrillForm::gradingMode;
};

} // namespace

// The grading editor's question runner: a stored library question in both forms, any
// other question as the editor's two labels.
class TstQuestionGradingRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void formsOrLabels_data();
    void formsOrLabels();

private:
    TRunnerTopicFixture mFixture;
};

void TstQuestionGradingRunner::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
}

void TstQuestionGradingRunner::cleanup()
{
    TScriptedAnswers::clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstQuestionGradingRunner::formsOrLabels_data()
{
    QTest::addColumn<int>("questionNum"); // 0: a question the topic generates
    QTest::addColumn<bool>("formsShown");

    QTest::newRow("generated question") << 0 << false;
    QTest::newRow("library question of a fixed list") << int(TRunnerTopicFixture::FirstQuestionNum) << true;
}

void TstQuestionGradingRunner::formsOrLabels()
{
    QFETCH(int, questionNum);
    QFETCH(bool, formsShown);

    TScriptedAnswers::startQueue();
    TQuestionRunnerSession session;
    TRunnerTestDrill drill(&runnerTestTopic(), nullptr);
    drill.topicManager = session.manager.data();
    TTaskResult result;
    QVERIFY2(mFixture.loadLevel(result, drill), qPrintable(result.fullMessage()));
    TRunnerTopicFixture::askInOrder(drill, {questionNum});

    QWidget editor;
    const QString unsupported = QStringLiteral("Display of this question type is not currently supported.");
    auto *answerForm = new TGradingForm(&drill, &editor);
    auto *questionForm = new TGradingForm(&drill, &editor);
    auto *answerLabel = new QLabel(unsupported, &editor);
    auto *questionLabel = new QLabel(unsupported, &editor);
    editor.show();
    answerForm->show();
    questionForm->show();

    TQuestionGradingRunner runner(&session, &editor, &editor, &editor);
    runner.setGradingForms(answerForm, answerLabel, questionForm, questionLabel);
    QVERIFY(answerForm->isHidden());
    QVERIFY(questionForm->isHidden());
    QCOMPARE(answerForm->gradingMode, 0);
    QVERIFY(questionForm->gradingMode != 0);
    runner.setDrill(&drill);

    QVERIFY2(runner.startQuestion(result), qPrintable(result.fullMessage()));
    QCOMPARE(answerForm->isVisible(), formsShown);
    QCOMPARE(questionForm->isVisible(), formsShown);
    QCOMPARE(answerLabel->isVisible(), !formsShown);
    QCOMPARE(questionLabel->isVisible(), !formsShown);
    // Both forms show the drill's question: the answer form made it, the question form
    // was prepared for it.
    QCOMPARE(answerForm->active, formsShown);
    QCOMPARE(questionForm->active, formsShown);
    QCOMPARE(drill.generated, 0);
    // The editor keeps its forms and labels; the grading runner shows no window of its own.
    QVERIFY(!runner.currentForm());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

QTEST_MAIN(TstQuestionGradingRunner)
#include "tst_question_grading_runner.moc"

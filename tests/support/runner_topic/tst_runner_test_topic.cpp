/*
 * Checks the runner test topic and its fixture against the real topic manager, drill and form
 * classes. The fixture database is opened once for the program, while the manager, drill, topic
 * flags and queue of scripted box answers are renewed around each test. Tests get their drill from
 * newDrill, which loads the fixture's level, then either ask questions directly or put them
 * through a form. The end of a question is observed through the form's questionEnded signal, and
 * the answer through the drill.
 */
#include "runner_topic_fixture.h"

#include "content/topics/generic_drill_assessor.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "topics/drill/drill_dummy_assessor.h"
#include "topics/drill/drill_question.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace TCourseEnumsNS;

// The runner test topic as the runners meet it: registered, read with the topic rows,
// asking generated and library questions from its level, and a drill form that ends each
// question as a real form does.
class TstRunnerTestTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function, and around each data row of the
    // functions that have a _data partner.
    void init();
    void cleanup();

    void registeredAndRead();
    void levelMixesGeneratedAndLibraryQuestions();
    void formAnswersOnCommand_data();
    void formAnswersOnCommand();
    void incompleteAnswerKeepsTheQuestion();
    void libraryQuestionAnswered_data();
    void libraryQuestionAnswered();
    void topicWithoutForm();

private:
    // A drill of the topic made by the manager, with the fixture's level.
    TRunnerTestDrill *newDrill(TTaskResult &result);

    TRunnerTopicFixture mFixture;
    std::unique_ptr<TTopicManager> mManager;
    // Declared after the manager, so it is destroyed first; cleanup keeps the same order.
    std::unique_ptr<TRunnerTestDrill> mDrill;
};

void TstRunnerTestTopic::initTestCase()
{
    QString error;
    // A failure here makes Qt Test skip the test functions, so they can rely on an open fixture.
    QVERIFY2(mFixture.open(error), qPrintable(error));
}

void TstRunnerTestTopic::init()
{
    // The topic is a global object, so flags and counters from an earlier test would otherwise
    // carry over.
    runnerTestTopic().reset();
    mManager = std::make_unique<TTopicManager>();
    // No box may wait for a user; one the test does not expect fails it.
    TScriptedAnswers::startQueue();
}

void TstRunnerTestTopic::cleanup()
{
    // Read before clear empties the queue, and verified last: QVERIFY2 returns from the function
    // on failure, which would skip the rest of the cleanup.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mDrill.reset();
    mManager.reset();
    runnerTestTopic().reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

TRunnerTestDrill *TstRunnerTestTopic::newDrill(TTaskResult &result)
{
    // The drill gets no parent, so mDrill is its sole owner. Resetting also deletes the drill of
    // an earlier call, whose pointer then dangles.
    mDrill.reset(dynamic_cast<TRunnerTestDrill *>(mManager->createTopicDrill(RunnerTestTopicNum, nullptr)));
    if (!mDrill) {
        result.setError(QStringLiteral("the manager makes no drill of the topic"), TErrorTypeNS::etGeneralError);
        return nullptr;
    }
    // Null means the level did not load, with the reason in result; mDrill still holds the drill
    // until the next reset.
    return mFixture.loadLevel(result, *mDrill) ? mDrill.get() : nullptr;
}

void TstRunnerTestTopic::registeredAndRead()
{
    int registered = 0;
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry()) {
        if (topic->topicNum == RunnerTestTopicNum) {
            ++registered;
            // Compares addresses: the registry has to hold the global object itself, not an equal
            // one.
            QCOMPARE(topic.data(), &runnerTestTopic());
        }
    }
    // Counting catches both a missing registration and a double one.
    QCOMPARE(registered, 1);

    // Reading the topic rows keeps the registered object and gives it its row.
    TTaskResult result;
    QVERIFY2(mManager->readDB(result, mFixture.database(), 0, false), qPrintable(result.fullMessage()));
    QCOMPARE(mManager->findRegisteredTopic(RunnerTestTopicNum).data(), &runnerTestTopic());
    QCOMPARE(mManager->topicName(RunnerTestTopicNum), QStringLiteral("Runner Test"));
    QCOMPARE(runnerTestTopic().databaseName, QStringLiteral("Z_RUNNER_LEVEL"));
    // The caller owns the assessor that the manager returns.
    std::unique_ptr<TDrillAssessor> assessor(mManager->createAssessor(RunnerTestTopicNum));
    QVERIFY(dynamic_cast<TDrillDummyAssessor *>(assessor.get()));
}

void TstRunnerTestTopic::levelMixesGeneratedAndLibraryQuestions()
{
    TTaskResult result;
    TRunnerTestDrill *drill = newDrill(result);
    QVERIFY2(drill, qPrintable(result.fullMessage()));
    auto *level = dynamic_cast<TRunnerTestLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->levelNum, TRunnerTopicFixture::LevelNum);
    // 3 is the value from the fixture's UPDATE; 2 would come from initDefaults and 1 from the
    // column's or member's default.
    QCOMPARE(level->noteCount, 3);
    QCOMPARE(level->useContentPercentage, TRunnerTopicFixture::LibraryShare);
    QCOMPARE(level->contentQuestions, TRunnerTopicFixture::libraryQuestions());
    QVERIFY2(level->levelError().isEmpty(), qPrintable(level->levelError()));

    // Each question as a runner asks it: library or not, generated, filled.
    const QList<int> order{0, TRunnerTopicFixture::FirstQuestionNum, 0, TRunnerTopicFixture::SecondQuestionNum};
    // 0 stands for a generated question, so the drill should alternate: generated, 19701,
    // generated, 19702.
    TRunnerTopicFixture::askInOrder(*drill, order);
    QStringList asked;
    for (int i = 0; i < order.size(); ++i) {
        // The position in the order follows this zero-based counter. With i = 1 the entry is
        // 19701, so a library question is expected; with i = 2 it is 0, so a generated one.
        drill->counters.que = i;
        const bool library = drill->useLibraryQuestion();
        QCOMPARE(library, order.at(i) > 0);
        QVERIFY2(drill->newQuestion(result), qPrintable(result.fullMessage()));
        // A library question is filled through the generic assessor, a generated one through the
        // topic's own.
        std::unique_ptr<TDrillAssessor> assessor(library ? new TGenericDrillAssessor
                                                         : mManager->createAssessor(RunnerTestTopicNum));
        TDrill::Question question;
        QVERIFY2(drill->getQuestion(question, *assessor, result, i + 1, level->levelNum, true, 0, QUuid()),
                 qPrintable(result.fullMessage()));
        // Library questions do not advance the drill's own counter, so the third question asked is
        // "Generated question 2".
        asked.append(question.instructions);
    }
    // The library engine gives the question's instructions as rich text.
    QCOMPARE(asked, (QStringList{QStringLiteral("Generated question 1"), QStringLiteral("<p>Answer question 19701</p>"),
                                 QStringLiteral("Generated question 2"), QStringLiteral("<p>Answer question 19702</p>")}));
}

void TstRunnerTestTopic::formAnswersOnCommand_data()
{
    QTest::addColumn<QString>("command"); // "submit" or "close"
    QTest::addColumn<bool>("correct");
    // The action codes travel through the table as int and are cast back for submitAnswer.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("ended");
    QTest::addColumn<QString>("feedback"); // the drill's check of the answer read

    const QString wrong = TRunnerTestDrill::wrongAnswerFeedback();
    QTest::newRow("right answer") << "submit" << true << int(cdaContinue) << int(cdaContinue) << QString();
    QTest::newRow("wrong answer") << "submit" << false << int(cdaContinue) << int(cdaContinue) << wrong;
    // A code other than cdaContinue has to come out of the Submit handler unchanged, while the
    // answer is still read as right.
    QTest::newRow("runner's code") << "submit" << true << int(cdaEntryExpired) << int(cdaEntryExpired) << QString();
    // Closing ignores the correct and action columns. The answer reads as wrong because nothing
    // was submitted since the question was shown.
    QTest::newRow("closed") << "close" << false << int(cdaContinue) << int(cdaUserQuit) << wrong;
}

void TstRunnerTestTopic::formAnswersOnCommand()
{
    QFETCH(QString, command);
    QFETCH(bool, correct);
    QFETCH(int, action);
    QFETCH(int, ended);
    QFETCH(QString, feedback);

    TTaskResult result;
    TRunnerTestDrill *drill = newDrill(result);
    QVERIFY2(drill, qPrintable(result.fullMessage()));
    QWidget host;
    // The form has two owners, the host as parent and this pointer. Declared after host, the
    // pointer deletes the form first, which also takes it off the host's child list; the other
    // order would delete it twice.
    std::unique_ptr<TDrillForm> made(mManager->createDrillForm(drill, &host));
    auto *form = qobject_cast<TRunnerTestDrillForm *>(made.get());
    QVERIFY(form);
    QCOMPARE(runnerTestTopic().formsCreated, 1);
    QCOMPARE(runnerTestTopic().lastForm.data(), form);
    QCOMPARE(form->parentWidget(), &host);

    QVERIFY2(form->nextQuestion(result, true), qPrintable(result.fullMessage()));
    QCOMPARE(form->shownQuestion(), QStringLiteral("Generated question 1"));
    QCOMPARE(form->showCount(), 1);
    QVERIFY(form->active);

    // Created after the question is shown, so it records just what the command causes.
    QSignalSpy spy(form, &TDrillForm::questionEnded);
    if (command == QLatin1String("close"))
        form->closeByUser();
    else
        form->submitAnswer(correct, TCourseDrillAction(action));
    // The form's own handler ends the question, at once and once.
    QCOMPARE(spy.size(), 1);
    // The signal's first argument is the code that the question ended with.
    QCOMPARE(spy.at(0).at(0).toInt(), ended);
    QVERIFY(!form->active);
    QCOMPARE(drill->isAnswerCorrect(), feedback);
}

void TstRunnerTestTopic::incompleteAnswerKeepsTheQuestion()
{
    TTaskResult result;
    TRunnerTestDrill *drill = newDrill(result);
    QVERIFY2(drill, qPrintable(result.fullMessage()));
    std::unique_ptr<TDrillForm> made(mManager->createDrillForm(drill, nullptr));
    auto *form = qobject_cast<TRunnerTestDrillForm *>(made.get());
    QVERIFY(form);
    QVERIFY2(form->nextQuestion(result, true), qPrintable(result.fullMessage()));

    // The form's "Answer incomplete" box, answered without showing it.
    const QString reason = QStringLiteral("Name every note first.");
    // Queued before Submit, since the box asks for its answer while submitAnswer is still running.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, QStringLiteral("Answer incomplete"), reason});
    QSignalSpy spy(form, &TDrillForm::questionEnded);
    form->incompleteReason = reason;
    form->submitAnswer(true);
    QCOMPARE(spy.size(), 0);
    // Checked before the second Submit, so a problem reported here belongs to the incomplete
    // answer.
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(form->active);

    // With the reason gone, the same question on the same form can be submitted, without another
    // nextQuestion.
    form->incompleteReason.clear();
    form->submitAnswer(true);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), int(cdaContinue));
}

void TstRunnerTestTopic::libraryQuestionAnswered_data()
{
    QTest::addColumn<bool>("correct");

    QTest::newRow("right choice") << true;
    QTest::newRow("wrong choice") << false;
}

// The fixture answers a library question of the level on the library drill form, which
// ends the question through its Submit button.
void TstRunnerTestTopic::libraryQuestionAnswered()
{
    QFETCH(bool, correct);

    TTaskResult result;
    TRunnerTestDrill *drill = newDrill(result);
    QVERIFY2(drill, qPrintable(result.fullMessage()));
    // An order of one entry repeats, so the very first question is already 19702.
    TRunnerTopicFixture::askInOrder(*drill, {TRunnerTopicFixture::SecondQuestionNum});
    QVERIFY(drill->useLibraryQuestion());
    // The form uses the drill, which mDrill owns. As a local it is gone before cleanup deletes the
    // drill.
    TGenericDrillForm form(drill, nullptr, Qt::Window);
    QVERIFY2(form.nextQuestion(result, true), qPrintable(result.fullMessage()));

    QSignalSpy spy(&form, &TDrillForm::questionEnded);
    QVERIFY(TRunnerTopicFixture::answerLibraryQuestion(&form, correct));
    QCOMPARE(spy.size(), 1);
    // Right and wrong choices end with the same code; the difference shows in the drill after
    // checkAnswer.
    QCOMPARE(spy.at(0).at(0).toInt(), int(cdaContinue));
    drill->checkAnswer();
    QCOMPARE(drill->correct, correct);
    // Still 0, which proves that the question came from the library and generateQuestion never
    // ran.
    QCOMPARE(drill->generated, 0);
}

void TstRunnerTestTopic::topicWithoutForm()
{
    TTaskResult result;
    TRunnerTestDrill *drill = newDrill(result);
    QVERIFY2(drill, qPrintable(result.fullMessage()));
    // Switched off after the drill is made, because it affects forms alone; cleanup switches it on
    // again.
    runnerTestTopic().makesForms = false;
    QVERIFY(!mManager->createDrillForm(drill, nullptr));
    QCOMPARE(runnerTestTopic().formsCreated, 0);
}

// Supplies main with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstRunnerTestTopic)
#include "tst_runner_test_topic.moc"

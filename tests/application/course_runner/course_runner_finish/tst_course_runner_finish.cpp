#include "../support/conflicting_session.h"
#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/course_runner.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/topics/class.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/lesson_viewer.h"
#include "forms/results/retry_form.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

using namespace TCourseEnumsNS;

namespace {

constexpr int CourseNum = 980;
constexpr int TestNum = 981;
constexpr int StudentNum = 1000001;
const QString CourseName = QStringLiteral("Finish");
const QString TestName = QStringLiteral("Quiz");
constexpr int LessonNum = 6;

constexpr int LevelDrillEntry = 3;
constexpr int LibraryDrillEntry = 4;
constexpr int DisplayEntry = 5;
constexpr int TestEntry = 6;

// The course: two lessons, a timed level drill of three questions whose score bands ask for
// all of them right (a lower score offers only a repeat or a review of the lessons), a
// library drill of both library questions, a display page and a test of one library
// question. The course may be resumed and shows no results form at its end.
QStringList courseStatements()
{
    using F = TRunnerTopicFixture;
    QStringList statements = {
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "RESULTS_SHOW_END, RESULTS_USER_VIEW) VALUES (%1, '%2', 0, 0, 999, 1, 0, 0)")
            .arg(CourseNum)
            .arg(CourseName),
        // The test's library drill needs chord symbols in its drill options.
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 0, 999, 1, %1)")
            .arg(TestNum)
            .arg(TestName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (%1, 1, 1, %2)")
            .arg(CourseNum)
            .arg(LessonNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (%1, 2, 1, %2)")
            .arg(CourseNum)
            .arg(LessonNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS) VALUES (%1, 3, 0, 60, 10)")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM, "
                       "USE_ASSESSMENT_PERCENTAGES, PERC_FORWARD, PERC_BACKWARD, PERC_F_REPEAT, PERC_F_LESSONS, "
                       "PERC_S_CONTINUE, PERC_B_CONTINUE) VALUES (%1, 3, 3, %2, 1, 100, 0, 0, 0, 0, 0)")
            .arg(CourseNum)
            .arg(F::LevelNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 4, 4)").arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 4, 2)")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 5, 3, '<p>Nearly there.</p>')")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, 6, 2, %2)")
            .arg(CourseNum)
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)").arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, 1, 1, %2)")
            .arg(TestNum)
            .arg(F::FirstQuestionNum)};
    int seq = 0;
    for (const int questionNum : F::libraryQuestions())
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, 4, %2, %3)")
                          .arg(CourseNum)
                          .arg(++seq)
                          .arg(questionNum);
    return statements;
}

const QString Finished = QStringLiteral("You have finished the course!");
const QString EntryTimedOut = QStringLiteral("The entry has timed-out, and needs to be repeated.");
const QString CourseTimedOut = QStringLiteral("The course has timed-out, and will now finish.");
const QString CannotResume = QStringLiteral(
    "You CANNOT resume this course and will have to start over if you exit before completing all of the entries.");
const QString AttemptsUsed = QStringLiteral("You have reached the maximum number of attempts allowed.");
const QString ResumeLater = QStringLiteral(
    "You have exited the course before completing it, and you can resume from where you left off at a later date.");
const QString Exited = QStringLiteral("You have exited the course before completing it.");
const QString WriteFailed = QStringLiteral("Unable to write course %1 results.").arg(CourseName);

void settle()
{
    // A question's end and the viewer's buttons reach the runner queued, a form closes later.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void markPassed(TCourseRunnerEntry &entry)
{
    entry.counters.drillQ = qMax(1, entry.counters.drillQ);
    entry.counters.att = entry.counters.drillQ;
    entry.counters.cor = entry.counters.drillQ;
    entry.lastDrillAction = cdaContinue;
}

TScriptedAnswers::TExpected warning(const QString &text)
{
    return {QStringLiteral("warning"), QMessageBox::Ok, CourseName, text};
}

} // namespace

// The entries of a stored course ended as the student, the navigator, the countdowns and an
// entry's test end them: where the course goes next, the questions asked on the way, the end
// of the course, and the result row each ended entry leaves.
class TstCourseRunnerFinish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void continueGoesOn_data();
    void continueGoesOn();
    void repeatOrReview_data();
    void repeatOrReview();
    void wrongAnswerOffersARetry_data();
    void wrongAnswerOffersARetry();
    void navigation_data();
    void navigation();
    void leaveQuestion_data();
    void leaveQuestion();
    void quitting_data();
    void quitting();
    void courseTimeOutDuringTheFeedback();
    void timeOutDuringTheExitQuestion_data();
    void timeOutDuringTheExitQuestion();
    void expiries_data();
    void expiries();
    void testEntryEnds_data();
    void testEntryEnds();
    void questionThatCannotStartEndsTheCourse();
    void failedWriteIsAlwaysTold_data();
    void failedWriteIsAlwaysTold();

private:
    // A runner of the course whose entry entryNum has started (after entry 1, which the
    // course starts with); null, with a failed check, when it did not start.
    std::unique_ptr<TCourseRunner> started(int entryNum, bool previewMode = false);
    // Answers the question shown, rightly or wrongly, and lets the runner take the answer.
    static void answer(TCourseRunner &runner, bool correct);
    // Answers every question of the current drill entry rightly until the entry ends.
    static void answerAll(TCourseRunner &runner);
    static void clickViewer(TCourseRunner &runner, const char *button);
    // The result rows of the runner's attempt, in entry and entry-attempt order.
    QStringList results(const TCourseRunner &runner,
                        const QString &columns = QStringLiteral(
                            "ENTRY_NUM, ENTRY_ATTEMPT_NUM, ENTRY_ACTION, DRILL_ATTEMPTED, DRILL_CORRECT")) const;
    QString attemptResult(const TCourseRunner &runner) const;
    // Ends the course's countdown of level (1 the whole course, 0 the entry) at once; what
    // the runner does then may wait for events.
    static void expire(TCourseRunner &runner, int level);

    TRunnerTopicFixture mFixture;
    TConflictingSession mSession{StudentNum, QSharedPointer<TClass>::create()};
    std::unique_ptr<QWidget> mWindow;
    // Called at every ask of a box or dialog, before it is answered.
    std::function<void(const TScriptedAnswers::TAsked &)> mDuringAsk;
};

void TstCourseRunnerFinish::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase database = mFixture.database();
    for (const QString &sql : courseStatements())
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mSession.setDatabase(database);
    mSession.TAppSession::currentUser()->userNum = StudentNum;
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    TTaskResult result;
    QVERIFY2(TLessonData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
}

void TstCourseRunnerFinish::cleanupTestCase()
{
    mFixture.library().clear();
}

void TstCourseRunnerFinish::init()
{
    runnerTestTopic().reset();
    mSession.schoolClass->retryWrong = false;
    mSession.TAppSession::currentUser()->showCorrectFeedback = false;
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(900, 700);
    TScriptedAnswers::startQueue();
    mDuringAsk = {};
    // The result of a question is not what these tests look at: it is accepted wherever it shows.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (mDuringAsk)
            mDuringAsk(asked);
        if (asked.kind == QLatin1String("TResultDesktopForm"))
            return int(QDialog::Accepted);
        return std::nullopt;
    });
}

void TstCourseRunnerFinish::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mDuringAsk = {};
    mWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TCourseRunner> TstCourseRunnerFinish::started(int entryNum, bool previewMode)
{
    auto runner = std::make_unique<TCourseRunner>(&mSession, mWindow.get(), mWindow.get(), nullptr, TLtiTaskPtr(), true);
    if (!runner->startCourse(CourseNum, false, previewMode)) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    // The library drill takes the course's drill options, which need the chord symbols.
    runner->course->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    if (entryNum != 1) {
        runner->curEntryNum = entryNum;
        if (!runner->startEntry()) {
            qWarning() << runner->taskResult.fullMessage();
            return {};
        }
    }
    // The level drill asks generated questions from here on.
    if (auto *drill = qobject_cast<TDrill *>(runner->currentDrill); drill && entryNum == LevelDrillEntry)
        TRunnerTopicFixture::askInOrder(*drill, {0});
    return runner;
}

void TstCourseRunnerFinish::answer(TCourseRunner &runner, bool correct)
{
    TDrillForm *form = runner.questionRunner->currentForm();
    QVERIFY(form);
    if (auto *own = qobject_cast<TRunnerTestDrillForm *>(form))
        own->submitAnswer(correct);
    else
        QVERIFY(TRunnerTopicFixture::answerLibraryQuestion(form, correct));
    settle();
}

void TstCourseRunnerFinish::answerAll(TCourseRunner &runner)
{
    const TCourseRunnerEntryPtr entry = runner.currentEntry;
    for (int asked = 0; runner.currentEntry == entry && entry->counters.att < entry->counters.drillQ && asked < 5;
         ++asked)
        answer(runner, true);
}

void TstCourseRunnerFinish::clickViewer(TCourseRunner &runner, const char *button)
{
    QVERIFY(runner.lessonViewer);
    auto *clicked = runner.lessonViewer->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY(clicked);
    clicked->click();
    settle();
}

QStringList TstCourseRunnerFinish::results(const TCourseRunner &runner, const QString &columns) const
{
    return TPackagedTestDatabase::rows(mFixture.database(),
                                       QStringLiteral("SELECT %1 FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = %2 AND "
                                                      "COURSE_ATTEMPT_NUM = %3 ORDER BY ENTRY_NUM, ENTRY_ATTEMPT_NUM")
                                           .arg(columns)
                                           .arg(runner.courseUserNum)
                                           .arg(runner.attemptNum));
}

QString TstCourseRunnerFinish::attemptResult(const TCourseRunner &runner) const
{
    return TPackagedTestDatabase::value(mFixture.database(),
                                        QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT WHERE "
                                                       "COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = %2")
                                            .arg(runner.courseUserNum)
                                            .arg(runner.attemptNum))
        .toString();
}

void TstCourseRunnerFinish::expire(TCourseRunner &runner, int level)
{
    QVERIFY(runner.courseTimer);
    runner.courseTimer->startTimer(level, 1, 0, 0);
    runner.courseTimer->timerTick();
}

void TstCourseRunnerFinish::continueGoesOn_data()
{
    QTest::addColumn<int>("entryNum");
    // Drill entries of the attempt that were passed before.
    QTest::addColumn<QList<int>>("passedBefore");
    // The course ends after this entry (the entries after it are dropped); 0 keeps them all.
    QTest::addColumn<int>("lastEntry");
    // The entry that starts next; 0 when the course finishes.
    QTest::addColumn<int>("nextEntry");
    QTest::addColumn<QString>("row");

    QTest::newRow("lesson") << 1 << QList<int>() << 0 << 2 << QStringLiteral("1|1|0|1|1");
    QTest::newRow("drill passed") << LevelDrillEntry << QList<int>() << 0 << LibraryDrillEntry
                                  << QStringLiteral("3|1|0|3|3");
    QTest::newRow("drill passed, the next one passed before")
        << LevelDrillEntry << QList<int>{LibraryDrillEntry} << 0 << DisplayEntry << QStringLiteral("3|1|0|3|3");
    QTest::newRow("drill passed, every later one passed before")
        << LevelDrillEntry << QList<int>{LibraryDrillEntry} << LibraryDrillEntry << 0 << QStringLiteral("3|1|0|3|3");
    QTest::newRow("last entry a display") << DisplayEntry << QList<int>() << DisplayEntry << 0
                                          << QStringLiteral("5|1|4|1|1");
    QTest::newRow("last entry a drill") << LibraryDrillEntry << QList<int>() << LibraryDrillEntry << 0
                                        << QStringLiteral("4|1|4|2|2");
}

// A finished entry is recorded and the course goes on at the next entry not passed yet; past
// the last entry, whatever its kind, the course is finished and the attempt complete.
void TstCourseRunnerFinish::continueGoesOn()
{
    QFETCH(int, entryNum);
    QFETCH(QList<int>, passedBefore);
    QFETCH(int, lastEntry);
    QFETCH(int, nextEntry);
    QFETCH(QString, row);

    std::unique_ptr<TCourseRunner> runner = started(entryNum);
    QVERIFY(runner);
    for (const int n : passedBefore)
        markPassed(*runner->entries.at(n - 1));
    if (lastEntry > 0) {
        runner->entries = runner->entries.first(lastEntry);
        runner->entryCount = lastEntry;
    }
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    if (nextEntry == 0)
        TScriptedAnswers::enqueue(warning(Finished));

    if (runner->currentEntry->courseEntry->isDrill())
        answerAll(*runner);
    else
        clickViewer(*runner, "btnNext");

    QCOMPARE(results(*runner), QStringList{row});
    if (nextEntry > 0) {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(runner->curEntryNum, nextEntry);
        QCOMPARE(runner->currentEntry, runner->entries.at(nextEntry - 1));
        QCOMPARE(runner->lastEntryAction, cdaContinue);
        QCOMPARE(attemptResult(*runner), QString::number(carIncomplete));
    } else {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(attemptResult(*runner), QString::number(carComplete));
    }
}

void TstCourseRunnerFinish::repeatOrReview_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("nextEntry");
    QTest::addColumn<QString>("row");

    QTest::newRow("repeat drill") << int(cdaRepeatDrill) << LevelDrillEntry << QStringLiteral("3|1|1|3|1");
    // Entries 1 and 2 are the lessons before the drill: the review starts at the first.
    QTest::newRow("review lessons") << int(cdaReviewLesson) << 1 << QStringLiteral("3|1|2|3|1");
}

// Below the pass mark the student repeats the drill from its first question, or goes back to
// the first of the lessons just before it.
void TstCourseRunnerFinish::repeatOrReview()
{
    QFETCH(int, choice);
    QFETCH(int, nextEntry);
    QFETCH(QString, row);

    std::unique_ptr<TCourseRunner> runner = started(LevelDrillEntry);
    QVERIFY(runner);
    TScriptedAnswers::enqueue({QStringLiteral("TCourseDrillActionForm"), choice, QString(),
                               QStringLiteral("You scored 33% (1 out of 3) but you needed to score at least 100% to "
                                              "move on!  You may also review the lessons.")});
    answer(*runner, true);
    answer(*runner, false);
    answer(*runner, false);

    QCOMPARE(results(*runner), QStringList{row});
    QCOMPARE(runner->curEntryNum, nextEntry);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    if (nextEntry == LevelDrillEntry) {
        QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
        QCOMPARE(runner->currentEntry->counters.att, 0);
        QCOMPARE(runner->questionNumber, 1);
        QVERIFY(runner->questionRunner->currentForm() && runner->questionRunner->currentForm()->isVisible());
    } else {
        QVERIFY(runner->lessonViewer && runner->lessonViewer->isVisible());
    }
}

void TstCourseRunnerFinish::wrongAnswerOffersARetry_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("retried") << true;
    QTest::newRow("not retried") << false;
}

// A wrong answer that the class lets the student retry is offered again; a retry asks the
// same question and counts nothing, a refusal counts the wrong answer and goes on.
void TstCourseRunnerFinish::wrongAnswerOffersARetry()
{
    QFETCH(bool, retry);
    mSession.schoolClass->retryWrong = true;
    std::unique_ptr<TCourseRunner> runner = started(LevelDrillEntry);
    QVERIFY(runner);
    TScriptedAnswers::enqueue({QStringLiteral("TRetryForm"), retry ? TRetryForm::RetryChosen : 0, {}, {}});
    answer(*runner, false);

    const TResultCounters &counters = runner->currentEntry->counters;
    QCOMPARE(counters.att, retry ? 0 : 1);
    QCOMPARE(counters.cor, 0);
    QCOMPARE(runner->questionNumber, retry ? 1 : 2);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    // The question is open for an answer.
    answer(*runner, true);
    QCOMPARE(counters.att, retry ? 1 : 2);
    QCOMPARE(counters.cor, 1);
    QVERIFY(results(*runner).isEmpty());
}

void TstCourseRunnerFinish::navigation_data()
{
    QTest::addColumn<int>("fromEntry");
    // The entry the navigator asks for; -1 for the viewer's Previous button.
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("highwater");
    QTest::addColumn<int>("nextEntry");
    QTest::addColumn<QString>("row");

    QTest::newRow("beyond the furthest entry reached") << 1 << 7 << 4 << 4 << QStringLiteral("1|1|7|0|0");
    QTest::newRow("entry 0") << 1 << 0 << 4 << 1 << QStringLiteral("1|1|7|0|0");
    QTest::newRow("an entry reached before") << DisplayEntry << 2 << 5 << 2 << QStringLiteral("5|1|7|0|0");
    QTest::newRow("previous from a lesson") << 2 << -1 << 2 << 1 << QStringLiteral("2|1|7|0|0");
    QTest::newRow("drill left before any answer") << LevelDrillEntry << 1 << 3 << 1 << QStringLiteral("3|1|7|0|0");
}

// A navigation records the entry left and starts the entry asked for, never one past the
// furthest entry reached; a drill left before any answer asks nothing.
void TstCourseRunnerFinish::navigation()
{
    QFETCH(int, fromEntry);
    QFETCH(int, requested);
    QFETCH(int, highwater);
    QFETCH(int, nextEntry);
    QFETCH(QString, row);

    std::unique_ptr<TCourseRunner> runner = started(fromEntry);
    QVERIFY(runner);
    runner->highwater = highwater;
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    if (requested < 0) {
        clickViewer(*runner, "btnPrevious");
    } else {
        QVERIFY(runner->courseTree);
        Q_EMIT runner->courseTree->entryActivated(requested, -1);
        settle();
    }

    QCOMPARE(results(*runner), QStringList{row});
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner->curEntryNum, nextEntry);
    QCOMPARE(runner->currentEntry, runner->entries.at(nextEntry - 1));
    QCOMPARE(runner->requestedEntry, 0);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    QVERIFY(TScriptedAnswers::asked().isEmpty());
}

void TstCourseRunnerFinish::leaveQuestion_data()
{
    QTest::addColumn<bool>("leave");
    // The entry's time runs out while the question is open.
    QTest::addColumn<bool>("timeOut");
    QTest::addColumn<int>("nextEntry");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("Leave") << true << false << 1 << QStringList{QStringLiteral("3|1|7|1|1")};
    QTest::newRow("Continue Entry") << false << false << LevelDrillEntry << QStringList();
    QTest::newRow("time-out, Leave") << true << true << 1 << QStringList{QStringLiteral("3|1|7|1|1")};
    // The question open at the time-out counts, unanswered, as wrong.
    QTest::newRow("time-out, Continue Entry")
        << false << true << LevelDrillEntry << QStringList{QStringLiteral("3|1|6|2|1")};
}

// Leaving a drill entry with answers asks first. Leave records the entry and goes on, also
// when the entry's time ran out meanwhile (the time-out is not told); Continue Entry stays on
// the question, and after a time-out meanwhile the entry ends as timed out and starts again.
void TstCourseRunnerFinish::leaveQuestion()
{
    QFETCH(bool, leave);
    QFETCH(bool, timeOut);
    QFETCH(int, nextEntry);
    QFETCH(QStringList, rows);

    std::unique_ptr<TCourseRunner> runner = started(LevelDrillEntry);
    QVERIFY(runner);
    answer(*runner, true);
    TCourseRunner *course = runner.get();
    const QString question =
        QStringLiteral("You are leaving entry 3 before completing it.\n\nIf you leave, the current score will be "
                       "recorded, and you will have to start this entry again if you return.\n\nAre you sure that "
                       "you wish to leave the entry?");
    TScriptedAnswers::enqueue(
        {QStringLiteral("question"), leave ? QMessageBox::Yes : QMessageBox::No, CourseName, question});
    if (timeOut) {
        mDuringAsk = [course, question](const TScriptedAnswers::TAsked &asked) {
            if (asked.text == question)
                expire(*course, 0);
        };
        if (!leave)
            TScriptedAnswers::enqueue(warning(EntryTimedOut));
    }
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    Q_EMIT runner->courseTree->entryActivated(1, -1);
    settle();

    QCOMPARE(results(*runner), rows);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner->curEntryNum, nextEntry);
    QCOMPARE(runner->requestedEntry, 0);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
    if (nextEntry != LevelDrillEntry)
        return;
    if (timeOut) {
        QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
        QCOMPARE(runner->currentEntry->counters.att, 0);
        return;
    }
    // The entry goes on with its second question.
    QCOMPARE(runner->currentEntry->entryAttemptNum, 1);
    answerAll(*runner);
    QCOMPARE(results(*runner), QStringList{QStringLiteral("3|1|0|3|3")});
    QCOMPARE(runner->curEntryNum, LibraryDrillEntry);
}

void TstCourseRunnerFinish::quitting_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<bool>("attemptsUsed");
    QTest::addColumn<bool>("previewMode");
    QTest::addColumn<bool>("exit");
    // The first part of the exit question; empty when none is asked.
    QTest::addColumn<QString>("question");
    // The box at the end of the course; empty when the course goes on.
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QStringList>("rows");

    const QStringList quit{QStringLiteral("1|1|3|0|0")};
    QTest::newRow("not resumable, Exit") << 1 << false << false << false << true << CannotResume << CannotResume
                                         << quit;
    QTest::newRow("attempts used up, Exit") << 1 << false << true << false << true << AttemptsUsed << AttemptsUsed
                                            << quit;
    QTest::newRow("not resumable, Continue Course")
        << LevelDrillEntry << false << false << false << false << CannotResume << QString()
        << QStringList{QStringLiteral("3|1|1|1|1")};
    QTest::newRow("resumable") << 1 << true << false << false << false << QString() << ResumeLater << quit;
    QTest::newRow("preview") << 1 << false << false << true << false << QString() << Exited << QStringList();
}

// Quitting a course that cannot be resumed asks first; Exit ends the course with the reason,
// Continue Course starts the entry again from its first question. A resumable course or a
// preview ends at once with its own text.
void TstCourseRunnerFinish::quitting()
{
    QFETCH(int, entryNum);
    QFETCH(bool, resume);
    QFETCH(bool, attemptsUsed);
    QFETCH(bool, previewMode);
    QFETCH(bool, exit);
    QFETCH(QString, question);
    QFETCH(QString, endText);
    QFETCH(QStringList, rows);

    std::unique_ptr<TCourseRunner> runner = started(entryNum, previewMode);
    QVERIFY(runner);
    runner->course->RESUME = resume;
    if (attemptsUsed)
        runner->course->RETAKE = runner->attemptsMade;
    if (!question.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("question"), exit ? QMessageBox::Yes : QMessageBox::No, CourseName,
                                   question + QStringLiteral("\n\nAre you sure that you wish to exit?")});
    if (!endText.isEmpty())
        TScriptedAnswers::enqueue(warning(endText));
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);

    if (runner->currentEntry->courseEntry->isDrill()) {
        answer(*runner, true);
        auto *form = qobject_cast<TRunnerTestDrillForm *>(runner->questionRunner->currentForm());
        QVERIFY(form);
        form->closeByUser();
        settle();
    } else {
        QVERIFY(runner->lessonViewer);
        runner->lessonViewer->close();
        settle();
    }

    QCOMPARE(results(*runner), rows);
    QCOMPARE(finished.count(), endText.isEmpty() ? 0 : 1);
    if (endText.isEmpty()) {
        QCOMPARE(runner->curEntryNum, entryNum);
        QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
        QCOMPARE(runner->currentEntry->counters.att, 0);
        QCOMPARE(runner->questionNumber, 1);
        QCOMPARE(runner->lastEntryAction, cdaContinue);
    }
}

// The course's time running out while the drill's score is shown ends the course as expired,
// whatever the student chose there.
void TstCourseRunnerFinish::courseTimeOutDuringTheFeedback()
{
    std::unique_ptr<TCourseRunner> runner = started(LevelDrillEntry);
    QVERIFY(runner);
    TCourseRunner *course = runner.get();
    mDuringAsk = [course](const TScriptedAnswers::TAsked &asked) {
        if (asked.kind == QLatin1String("TCourseDrillActionForm"))
            expire(*course, 1);
    };
    TScriptedAnswers::enqueue({QStringLiteral("TCourseDrillActionForm"), int(cdaRepeatDrill), {}, {}});
    TScriptedAnswers::enqueue(warning(CourseTimedOut));
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    answer(*runner, true);
    answer(*runner, false);
    answer(*runner, false);

    QCOMPARE(results(*runner), QStringList{QStringLiteral("3|1|5|3|1")});
    QCOMPARE(attemptResult(*runner), QString::number(carCourseExpired));
    QCOMPARE(finished.count(), 1);
}

void TstCourseRunnerFinish::timeOutDuringTheExitQuestion_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("Exit") << true;
    QTest::newRow("Continue Course") << false;
}

// The entry's time running out while the exit question is open ends the entry as timed out
// once, whatever the answer: it is recorded so and starts again.
void TstCourseRunnerFinish::timeOutDuringTheExitQuestion()
{
    QFETCH(bool, exit);

    std::unique_ptr<TCourseRunner> runner = started(1);
    QVERIFY(runner);
    runner->course->RESUME = false;
    const QString question = CannotResume + QStringLiteral("\n\nAre you sure that you wish to exit?");
    TScriptedAnswers::enqueue(
        {QStringLiteral("question"), exit ? QMessageBox::Yes : QMessageBox::No, CourseName, question});
    TScriptedAnswers::enqueue(warning(EntryTimedOut));
    TCourseRunner *course = runner.get();
    mDuringAsk = [course, question](const TScriptedAnswers::TAsked &asked) {
        if (asked.text == question)
            expire(*course, 0);
    };
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    runner->lessonViewer->close();
    settle();

    QCOMPARE(results(*runner), QStringList{QStringLiteral("1|1|6|0|0")});
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
}

void TstCourseRunnerFinish::expiries_data()
{
    QTest::addColumn<int>("entryNum");
    // 1 the whole course, 0 the entry.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("attemptResult");
    // Drill questions answered, correctly, before the time runs out.
    QTest::addColumn<int>("answered");

    // The open question is submitted and counts, unanswered, as wrong.
    QTest::newRow("course, during a drill question")
        << LevelDrillEntry << 1 << CourseTimedOut << QStringLiteral("3|1|5|2|1") << int(carCourseExpired) << 1;
    QTest::newRow("entry, during a drill question")
        << LevelDrillEntry << 0 << EntryTimedOut << QStringLiteral("3|1|6|2|1") << int(carIncomplete) << 1;
    // Every question is answered then, but the score (2 of 3) is below the 100% the entry
    // needs: the entry is not passed, it timed out.
    QTest::newRow("entry, during the last drill question")
        << LevelDrillEntry << 0 << EntryTimedOut << QStringLiteral("3|1|6|3|2") << int(carIncomplete) << 2;
    QTest::newRow("entry, during a lesson") << 1 << 0 << EntryTimedOut << QStringLiteral("1|1|6|0|0")
                                            << int(carIncomplete) << 0;
}

// The course's time running out ends the course as expired; an entry's time running out
// records the entry as timed out and starts it again.
void TstCourseRunnerFinish::expiries()
{
    QFETCH(int, entryNum);
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, row);
    QFETCH(int, attemptResult);
    QFETCH(int, answered);

    std::unique_ptr<TCourseRunner> runner = started(entryNum);
    QVERIFY(runner);
    for (int question = 0; question < answered; ++question)
        answer(*runner, true);
    TScriptedAnswers::enqueue(warning(text));
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    expire(*runner, level);
    settle();

    QCOMPARE(results(*runner), QStringList{row});
    QCOMPARE(this->attemptResult(*runner), QString::number(attemptResult));
    QCOMPARE(finished.count(), level == 1 ? 1 : 0);
    if (level == 0) {
        QCOMPARE(runner->curEntryNum, entryNum);
        QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
        QCOMPARE(runner->lastEntryAction, cdaContinue);
        QVERIFY(runner->taskResult.isOk());
    }
}

void TstCourseRunnerFinish::testEntryEnds_data()
{
    // How the test ended: "quit", "timed out", "passed" or "failed to store".
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<bool>("courseEnds");
    QTest::addColumn<QString>("row");

    QTest::newRow("quit") << QStringLiteral("quit") << ResumeLater << true << QStringLiteral("6|3");
    // A test that runs out of time starts again without the time-out box.
    QTest::newRow("timed out") << QStringLiteral("timed out") << QString() << false << QStringLiteral("6|6");
    QTest::newRow("passed, the last entry") << QStringLiteral("passed") << Finished << true << QStringLiteral("6|4");
    QTest::newRow("failed to store") << QStringLiteral("failed to store") << QString() << true
                                     << QStringLiteral("6|9");
}

// The end of an entry's test ends the entry by the test's own result.
void TstCourseRunnerFinish::testEntryEnds()
{
    QFETCH(QString, outcome);
    QFETCH(QString, endText);
    QFETCH(bool, courseEnds);
    QFETCH(QString, row);

    std::unique_ptr<TCourseRunner> runner = started(TestEntry);
    QVERIFY(runner);
    TCourseTestRunner *test = runner->currentEntry->testRunner;
    QVERIFY(test);
    if (outcome == QLatin1String("timed out"))
        test->entries.first()->lastDrillAction = cdaCourseExpired;
    if (outcome == QLatin1String("passed") || outcome == QLatin1String("failed to store"))
        test->curEntryNum = test->entryCount + 1;
    if (outcome == QLatin1String("failed to store"))
        test->taskResult.setError(QStringLiteral("The test was not stored."), TErrorTypeNS::etDatabaseError);
    if (!endText.isEmpty())
        TScriptedAnswers::enqueue(warning(endText));
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    // The runner takes the test's end at once; events are left alone, so that nothing else of
    // the test can end it meanwhile.
    Q_EMIT test->taskFinished();

    QCOMPARE(results(*runner, QStringLiteral("ENTRY_NUM, ENTRY_ACTION")), QStringList{row});
    QCOMPARE(finished.count(), courseEnds ? 1 : 0);
    if (!courseEnds) {
        // The test started afresh.
        QCOMPARE(runner->curEntryNum, TestEntry);
        QCOMPARE(runner->lastEntryAction, cdaContinue);
        QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
        QCOMPARE(test->curEntryNum, 1);
        QCOMPARE(test->entries.first()->lastDrillAction, int(cdaContinue));
    }
}

// When the next question of a drill cannot be asked the student is told, the entry is
// recorded as ended by the error and the course ends.
void TstCourseRunnerFinish::questionThatCannotStartEndsTheCourse()
{
    std::unique_ptr<TCourseRunner> runner = started(LevelDrillEntry);
    QVERIFY(runner);
    // A library question that no library holds.
    TRunnerTopicFixture::askInOrder(*qobject_cast<TDrill *>(runner->currentDrill), {1999999});
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, QStringLiteral("Course question error"), {}});
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    answer(*runner, true);

    QCOMPARE(results(*runner), QStringList{QStringLiteral("3|1|8|1|1")});
    QCOMPARE(finished.count(), 1);
}

void TstCourseRunnerFinish::failedWriteIsAlwaysTold_data()
{
    // How the entry ends: "next", "last entry", "quit", "closing the program", "navigation",
    // "time-out".
    QTest::addColumn<QString>("ending");

    for (const char *ending : {"next", "last entry", "quit", "closing the program", "navigation", "time-out"})
        QTest::newRow(ending) << QString::fromLatin1(ending);
}

// An entry result that cannot be written ends the course with the failure's box, whatever
// ended the entry; no end text shows and nothing of the entry is stored.
void TstCourseRunnerFinish::failedWriteIsAlwaysTold()
{
    QFETCH(QString, ending);

    std::unique_ptr<TCourseRunner> runner = started(1);
    QVERIFY(runner);
    if (ending == QLatin1String("last entry")) {
        runner->entries = runner->entries.first(1);
        runner->entryCount = 1;
    }
    mSession.TAppSession::currentUser()->firstResultTime = QDateTime();
    const QString otherName = QStringLiteral("finish-other");
    mSession.other = QSqlDatabase::cloneDatabase(mFixture.database(), otherName);
    QVERIFY2(mSession.other.open(), qPrintable(mSession.other.lastError().text()));
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, CourseName, {}});
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);

    if (ending == QLatin1String("next") || ending == QLatin1String("last entry"))
        clickViewer(*runner, "btnNext");
    else if (ending == QLatin1String("quit"))
        runner->lessonViewer->close();
    else if (ending == QLatin1String("closing the program"))
        runner->finishEntry(cdaUserClosedApp);
    else if (ending == QLatin1String("navigation"))
        Q_EMIT runner->courseTree->entryActivated(2, -1);
    else
        expire(*runner, 0);
    settle();
    mSession.other = QSqlDatabase();
    QSqlDatabase::removeDatabase(otherName);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner->taskResult.message(), WriteFailed);
    const TScriptedAnswers::TAsked box = TScriptedAnswers::asked().constLast();
    QVERIFY2(box.text.contains(WriteFailed) || box.detail.contains(WriteFailed), qPrintable(box.text + box.detail));
    QVERIFY(results(*runner).isEmpty());
    QCOMPARE(attemptResult(*runner), QString::number(carIncomplete));
}

QTEST_MAIN(TstCourseRunnerFinish)
#include "tst_course_runner_finish.moc"

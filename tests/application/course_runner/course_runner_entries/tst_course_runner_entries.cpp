#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/course_runner.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question.h"
#include "content/library/question_extract.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QLocale>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

constexpr int CourseNum = 960;
constexpr int TestNum = 961;
constexpr int StudentNum = 1000001;
const QString CourseName = QStringLiteral("Entries");
const QString TestName = QStringLiteral("Check");
constexpr int LessonNum = 6;
const QString DisplayText = QStringLiteral("<p>Half way there.</p>");

// A course of every kind of entry, each in its own entry: a level drill of the runner topic
// with a minute to answer, a library drill of both library questions, a lesson, a display
// page and a test of one library question; the course and its test may be resumed.
QStringList courseStatements()
{
    using F = TRunnerTopicFixture;
    QStringList statements = {
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME) "
                       "VALUES (%1, '%2', 0, 0, 999, 1)")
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
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS) VALUES (%1, 1, 0, 60, 10)")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM) "
                       "VALUES (%1, 1, 2, %2)")
            .arg(CourseNum)
            .arg(F::LevelNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 2, 4)").arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 2)")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (%1, 3, 1, %2)")
            .arg(CourseNum)
            .arg(LessonNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 4, 3, '%2')")
            .arg(CourseNum)
            .arg(DisplayText),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, 5, 2, %2)")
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
                                     "QUESTION_NUM) VALUES (%1, 2, %2, %3)")
                          .arg(CourseNum)
                          .arg(++seq)
                          .arg(questionNum);
    return statements;
}

// A library question with a prompt image of its own, which only the media test asks.
constexpr int MediaQuestionNum = 19703;

// A session whose database is the cloud's, so that media of a test entry is announced.
class TCloudSession : public TAppSession
{
public:
    bool isHttpDatabase() const override { return true; }
};

void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The entries of a stored course started one by one, as the course runner starts them after
// its start checks: what each kind shows, records and counts, the entry countdown, and the
// start failures, with their boxes and the end of the run that follows them.
class TstCourseRunnerEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entryKinds_data();
    void entryKinds();
    void repeatedDrillAsksTheSameQuestions();
    void startFailures_data();
    void startFailures();
    void firstStartFailureIsLeftToTheMainWindow();
    void unfinishedTestEntryAsksToResume();
    void testEntryMediaIsAnnounced_data();
    void testEntryMediaIsAnnounced();

private:
    // A runner of the course whose first entry has started; null (and a failed check) when
    // the course did not start.
    std::unique_ptr<TCourseRunner> startedRunner();
    // What a test entry of the runner's course holds as the runner's entry.
    static QAbstractButton *viewerButton(TCourseRunner &runner, const char *name);

    TRunnerTopicFixture mFixture;
    TAppSession mSession;
    TCloudSession mCloudSession;
    // The prompt image of the media question.
    int mMediaExtract = 0;
    std::unique_ptr<QWidget> mWindow;
};

void TstCourseRunnerEntries::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase database = mFixture.database();
    for (const QString &sql : courseStatements())
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mSession.setDatabase(database);
    mSession.currentUser()->userNum = StudentNum;
    // The syllabus of the runner topic's level, whose drill options the library questions need.
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    TTaskResult result;
    QVERIFY2(TLessonData::instance()->readDB(result, database), qPrintable(result.fullMessage()));

    mCloudSession.setDatabase(database);
    mCloudSession.currentUser()->userNum = StudentNum;
    TLibraryFixture &library = mFixture.library();
    const TContentQuestionPtr question = library.addQuestion(MediaQuestionNum, TDrill::Question::MultipleChoice);
    TLibraryFixture::addChoice(question, QStringLiteral("Yes"), true);
    TLibraryFixture::addChoice(question, QStringLiteral("No"), false);
    mMediaExtract = library.addFile(cmtImage, TLibraryFixture::pngImage(40, 30), QStringLiteral("prompt.png"));
    question->setQuestionExtract(TQuestionExtract::DrillImage, mMediaExtract, QString());
    question->promptShowType = TQuestionExtract::DrillImage;
    // Sizes in the user's number format.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TstCourseRunnerEntries::cleanupTestCase()
{
    mFixture.library().clear();
}

void TstCourseRunnerEntries::init()
{
    runnerTestTopic().reset();
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(900, 700);
    TScriptedAnswers::startQueue();
}

void TstCourseRunnerEntries::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mWindow.reset();
    deliverDeferredDeletes();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TCourseRunner> TstCourseRunnerEntries::startedRunner()
{
    auto runner = std::make_unique<TCourseRunner>(&mSession, mWindow.get(), mWindow.get(), nullptr, TLtiTaskPtr(), true);
    const bool started = runner->startCourse(CourseNum, false, false);
    if (!started) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    // The packaged database's drill options name no chord symbols; the library drill of the
    // second entry takes the course's options.
    runner->course->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    return runner;
}

QAbstractButton *TstCourseRunnerEntries::viewerButton(TCourseRunner &runner, const char *name)
{
    return runner.lessonViewer ? runner.lessonViewer->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

void TstCourseRunnerEntries::entryKinds_data()
{
    QTest::addColumn<int>("entryNum");
    // The form or window the entry shows: "topic", "library", "lesson", "display" or "test".
    QTest::addColumn<QString>("shows");
    // The entry countdown's seconds, -1 when it does not run.
    QTest::addColumn<int>("entrySecs");
    // The course ends after this entry (the entries after it are dropped).
    QTest::addColumn<bool>("last");
    // The lesson viewer's next button.
    QTest::addColumn<QString>("nextText");

    QTest::newRow("level drill") << 1 << QStringLiteral("topic") << 60 << false << QString();
    QTest::newRow("library drill") << 2 << QStringLiteral("library") << -1 << false << QString();
    QTest::newRow("lesson") << 3 << QStringLiteral("lesson") << -1 << false << QStringLiteral("&Next");
    QTest::newRow("display") << 4 << QStringLiteral("display") << -1 << false << QStringLiteral("&Next");
    QTest::newRow("display, last entry") << 4 << QStringLiteral("display") << -1 << true
                                         << QStringLiteral("&Finish Course");
    QTest::newRow("test") << 5 << QStringLiteral("test") << -1 << false << QString();
}

// Each kind starts in its own window with its attempt counted, and only a timed entry runs
// the entry countdown.
void TstCourseRunnerEntries::entryKinds()
{
    QFETCH(int, entryNum);
    QFETCH(QString, shows);
    QFETCH(int, entrySecs);
    QFETCH(bool, last);
    QFETCH(QString, nextText);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    if (last) {
        runner->entries = runner->entries.first(entryNum);
        runner->entryCount = entryNum;
    }
    // Time used before, as an entry that timed out has: a start gives the whole limit again.
    runner->entries.at(entryNum - 1)->usedMs = 45000;
    runner->curEntryNum = entryNum;
    runner->lastEntryAction = cdaEntryExpired;
    QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner->currentEntry, runner->entries.at(entryNum - 1));
    QCOMPARE(runner->highwater, entryNum);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    QVERIFY(runner->taskResult.isOk());

    QVERIFY(runner->courseTimer);
    const TCountdown &entryCountdown = runner->courseTimer->countdown(0);
    QCOMPARE(entryCountdown.active, entrySecs > 0);
    if (entrySecs > 0)
        QCOMPARE(entryCountdown.remainingSecs, entrySecs);

    TDrillForm *form = runner->questionRunner->currentForm();
    const bool drill = shows == QLatin1String("topic") || shows == QLatin1String("library");
    if (drill) {
        QVERIFY(form && form->isVisible());
        // The level mixes library questions in, which the library form shows.
        if (shows == QLatin1String("library"))
            QVERIFY(form->inherits("TGenericDrillForm"));
        QCOMPARE(runner->currentEntry->entryAttemptNum, entryNum == 1 ? 2 : 1);
        QCOMPARE(runner->entryAttemptNum, runner->currentEntry->entryAttemptNum);
        QCOMPARE(runner->questionNumber, 1);
        QVERIFY(runner->currentDrill);
        QCOMPARE(runner->currentDrill->inherits("TGenericDrill"), shows == QLatin1String("library"));
        QCOMPARE(dynamic_cast<TRunnerTestDrill *>(runner->currentDrill) != nullptr, shows == QLatin1String("topic"));
    }
    if (shows == QLatin1String("lesson") || shows == QLatin1String("display")) {
        QVERIFY(runner->lessonViewer && runner->lessonViewer->isVisible());
        QAbstractButton *next = viewerButton(*runner, "btnNext");
        QAbstractButton *previous = viewerButton(*runner, "btnPrevious");
        QAbstractButton *print = viewerButton(*runner, "btnPrint");
        QVERIFY(next && previous && print);
        QCOMPARE(next->text(), nextText);
        QVERIFY(previous->isEnabled());
        QCOMPARE(print->isVisibleTo(runner->lessonViewer), shows == QLatin1String("lesson"));
        QCOMPARE(runner->currentEntry->entryAttemptNum, 1);
    } else if (runner->lessonViewer) {
        QVERIFY(!runner->lessonViewer->isVisible());
    }
    if (shows == QLatin1String("test")) {
        TCourseTestRunner *test = runner->currentEntry->testRunner;
        QVERIFY(test);
        QVERIFY2(test->taskResult.isOk(), qPrintable(test->taskResult.fullMessage()));
        QVERIFY(test->attemptNum > 0);
        QCOMPARE(test->curEntryNum, 1);
        // The test numbers the entry's attempt after its own.
        QCOMPARE(runner->currentEntry->entryAttemptNum, test->attemptNum);
        QCOMPARE(runner->entryAttemptNum, test->attemptNum);
        QCOMPARE(TPackagedTestDatabase::rows(mFixture.database(),
                                             QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE "
                                                            "COURSE_NUM = %1 AND TEST_NUM = %2 AND LAST_ATTEMPT_NUM = %3")
                                                 .arg(CourseNum)
                                                 .arg(TestNum)
                                                 .arg(test->attemptNum)),
                 QStringList{QStringLiteral("1")});
    }
}

// A drill entry repeated by the student asks the questions it drew before; the draw is not
// made again.
void TstCourseRunnerEntries::repeatedDrillAsksTheSameQuestions()
{
    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    runner->curEntryNum = 2;
    QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
    // A list that no draw makes.
    const TCourseRunnerEntryPtr entry = runner->currentEntry;
    for (const TCourseRunnerQuestionPtr &question : std::as_const(entry->questions))
        question->questionNum = TRunnerTopicFixture::SecondQuestionNum;
    const QList<int> asked = entry->entryQuestionNums();

    runner->lastEntryAction = cdaRepeatDrill;
    QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
    QCOMPARE(entry->entryQuestionNums(), asked);
    QCOMPARE(entry->entryAttemptNum, 2);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
}

void TstCourseRunnerEntries::startFailures_data()
{
    QTest::addColumn<int>("entryNum");
    // What goes wrong: "no questions", "unknown question" (one that cannot be read) or "no
    // drill for the topic".
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("boxTitle");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("message");

    QTest::newRow("library drill without questions")
        << 2 << QStringLiteral("no questions") << QStringLiteral("Course drill error")
        << QStringLiteral("A problem occurred allocating library questions for a course drill.")
        << QStringLiteral("No library questions selected for entry number 2.");
    QTest::newRow("library question that cannot be read")
        << 2 << QStringLiteral("unknown question") << CourseName << QString()
        << QStringLiteral("Course %1 uses a library question that has a problem.").arg(CourseName);
    QTest::newRow("topic without a drill")
        << 1 << QStringLiteral("no drill for the topic") << QStringLiteral("Course drill error")
        << QStringLiteral("A problem occurred setting up a course drill.")
        << QStringLiteral("Unimplemented drill for topic Nowhere.");
}

// A later entry that cannot start shows its box and ends the run.
void TstCourseRunnerEntries::startFailures()
{
    QFETCH(int, entryNum);
    QFETCH(QString, fault);
    QFETCH(QString, boxTitle);
    QFETCH(QString, boxText);
    QFETCH(QString, message);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    const TCourseRunnerEntryPtr entry = runner->entries.at(entryNum - 1);
    if (fault == QLatin1String("no drill for the topic")) {
        auto topic = TTopicPtr::create();
        topic->topicNum = 9999;
        topic->name.setText(QStringLiteral("Nowhere"));
        entry->topic = topic;
    } else {
        const TCourseEntryDrillPtr settings = entry->courseEntry->drill();
        settings->contentQuestions.clear();
        // A question not loaded yet is read from the runner's connection, which has gone.
        if (fault == QLatin1String("unknown question")) {
            settings->contentQuestions.append({1999999, QString()});
            runner->database = QSqlDatabase();
        }
    }
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, boxTitle, {}});

    runner->curEntryNum = entryNum;
    QVERIFY(!runner->startEntry());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner->taskResult.message(), message);
    const TScriptedAnswers::TAsked box = TScriptedAnswers::asked().constLast();
    if (!boxText.isEmpty())
        QVERIFY2(box.text.startsWith(boxText), qPrintable(box.text));
    QVERIFY2(box.text.contains(message) || box.detail.contains(message), qPrintable(box.text + box.detail));
}

// When the first entry of a run cannot prepare its questions the start returns false with
// the reason for the main window, which shows it; the runner itself shows nothing.
void TstCourseRunnerEntries::firstStartFailureIsLeftToTheMainWindow()
{
    TCourseRunner runner(&mSession, mWindow.get(), mWindow.get(), nullptr, TLtiTaskPtr(), true);
    QVERIFY2(runner.loadCourse(CourseNum) && runner.prepareCourse() && runner.startChecks(false),
             qPrintable(runner.taskResult.fullMessage()));
    runner.course->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    runner.entries.at(1)->courseEntry->drill()->contentQuestions = {{1999999, QString()}};
    runner.database = QSqlDatabase();
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    runner.curEntryNum = 2;
    QVERIFY(!runner.startEntry());
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner.taskResult.message(),
             QStringLiteral("Course %1 uses a library question that has a problem.").arg(CourseName));
    QVERIFY(TScriptedAnswers::asked().isEmpty());
}

// A test entry begun in this attempt and not finished asks to resume; Cancel ends the run
// without an error box, and Resume goes on with the same test attempt.
void TstCourseRunnerEntries::unfinishedTestEntryAsksToResume()
{
    const QString question =
        QStringLiteral("You have already started %1.  Would you like to resume from where you left off?").arg(TestName);
    for (const bool resume : {true, false}) {
        std::unique_ptr<TCourseRunner> runner = startedRunner();
        QVERIFY(runner);
        runner->curEntryNum = 5;
        QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
        TCourseTestRunner *test = runner->currentEntry->testRunner;
        const int attempt = test->attemptNum;
        QCOMPARE(runner->currentEntry->entryAttemptNum, attempt);

        QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
        TScriptedAnswers::enqueue(
            {QStringLiteral("question"), resume ? QMessageBox::Yes : QMessageBox::No, TestName, question});
        QCOMPARE(runner->startEntry(), resume);
        QCOMPARE(test->attemptNum, attempt);
        if (resume) {
            QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
            QCOMPARE(finished.count(), 0);
        } else {
            QCOMPARE(runner->taskResult.errorType(), TErrorTypeNS::etUserCancelled);
            QCOMPARE(finished.count(), 1);
        }
        QVERIFY(TScriptedAnswers::queueProblems().isEmpty());
    }
}

void TstCourseRunnerEntries::testEntryMediaIsAnnounced_data()
{
    QTest::addColumn<int>("sizeKb");
    QTest::addColumn<QString>("size");

    QTest::newRow("1,024 kB") << 1024 << QStringLiteral("The next entry needs to download 1,024kB of media content.");
    QTest::newRow("1,025 kB") << 1025 << QStringLiteral("The next entry needs to download 2MB of media content.");
}

// Over the cloud the media a test entry needs is announced before it downloads; Cancel ends
// the start as the user's choice.
void TstCourseRunnerEntries::testEntryMediaIsAnnounced()
{
    QFETCH(int, sizeKb);
    QFETCH(QString, size);
    TContentFileData::instance()->findExtract(mMediaExtract)->contentFile()->sizeKb = sizeKb;

    TCourseTestRunner test(&mCloudSession, mWindow.get(), mWindow.get(), nullptr, TLtiTaskPtr(), false);
    test.course->COURSE_NAME.setText(TestName);
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = 1;
    record->ENTRY_TYPE = TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary;
    auto settings = TCourseEntryDrillPtr::create();
    settings->contentQuestions = {{MediaQuestionNum, QString()}};
    record->setDrill(settings);
    test.course->entries.append(record);
    test.course->entriesLoaded = true;
    test.entries = {TCourseRunnerEntryPtr::create(record)};
    test.entryCount = 1;
    test.nextAttemptNum = 1;
    TCourseRunnerEntry courseEntry(TCourseEntryPtr::create());

    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::No, TestName,
                               size + QStringLiteral("  Depending on the speed of your internet connection, this may "
                                                     "take some time.  You will not be able to begin the task until "
                                                     "all the media has downloaded.")});
    QVERIFY(!test.startCourseEntry(courseEntry, true));
    QCOMPARE(test.taskResult.errorType(), TErrorTypeNS::etUserCancelled);
    QCOMPARE(test.taskResult.message(), QStringLiteral("Cancelled."));
    QCOMPARE(courseEntry.entryAttemptNum, 1);
}

QTEST_MAIN(TstCourseRunnerEntries)
#include "tst_course_runner_entries.moc"

#include "application/course_runner/activity_tool_bar.h"
#include "application/runners/lesson_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/topics/lesson.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// Topics of the test and the courses they name.
constexpr int ReadingTopic = 501;     // lessons course 9001: lessons 1, 2 and 6
constexpr int PlainCourseTopic = 502; // course 9002, an ordinary course
constexpr int EmptyTopic = 503;       // lessons course 9003 without entries
constexpr int BrokenTopic = 504;      // lessons course 9004, whose second entry names no lesson
constexpr int NoLessonsTopic = 505;   // no lessons course
constexpr int MissingTopic = 506;     // lessons course 9999, not on file
constexpr int Student = 7;

// Lesson numbers in entry order. Entries count from 1 and this list from 0, so entry 3 is at(2),
// lesson 6.
const QList<int> ReadingLessons = {1, 2, 6};

const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, LESSON_TOPIC_NUM) "
                   "VALUES (9001, 'Reading Music', 2, 501)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE) VALUES (9002, 'Week One', 0)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, LESSON_TOPIC_NUM) "
                   "VALUES (9003, 'Nothing Yet', 2, 503)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, LESSON_TOPIC_NUM) "
                   "VALUES (9004, 'Broken', 2, 504)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (9001, 1, 1, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (9001, 2, 1, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (9001, 3, 1, 6)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (9002, 1, 1, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (9004, 1, 1, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (9004, 2, 1, 999)"),
};

// A session with only the topic registry, which holds the test's topics.
class TLessonSession : public TAppSession
{
public:
    TLessonSession()
        : TAppSession(false)
        , manager(QSharedPointer<TTopicManager>::create())
    {
        // Topic number and course number. Course 0 means the topic has no lessons; 9999 is a
        // number no course has. Topic 999 is left out on purpose for the unknown topic case, so it
        // must not be added here.
        const QList<std::pair<int, int>> topics = {{ReadingTopic, 9001}, {PlainCourseTopic, 9002},
                                                   {EmptyTopic, 9003},   {BrokenTopic, 9004},
                                                   {NoLessonsTopic, 0},  {MissingTopic, 9999}};
        for (const auto &[topicNum, courseNum] : topics) {
            auto topic = TTopicPtr::create();
            topic->topicNum = topicNum;
            topic->name.setText(QStringLiteral("Topic %1").arg(topicNum));
            topic->lessonsCourse = courseNum;
            manager->registeredTopics().append(topic);
        }
    }

    QSharedPointer<TTopicManager> topicManager() const override { return manager; }

    QSharedPointer<TTopicManager> manager;
};

// The main window of the test: the toolbar on top; the runner and its viewer belong to it.
struct TMainWindow
{
    // The toolbar is a child of the window and is deleted with it, so the raw pointer is good only
    // as long as the window lives.
    TMainWindow()
        : window(std::make_unique<QWidget>())
        , toolBar(new TActivityToolBar(window.get()))
    {
        window->resize(900, 120);
        window->show();
    }

    std::unique_ptr<QWidget> window;
    TActivityToolBar *toolBar;
};

} // namespace

// The lesson runner: what loading a topic's lessons gives and what a failed load leaves,
// the student's steps through the viewer, and the row of time written for every page left.
class TstLessonRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void failedLoadsReportAndHoldNothing_data();
    void failedLoadsReportAndHoldNothing();
    void failedLoadReadsTheCourseAgain();
    void topicWithoutLessonsShowsNothing();
    void firstLessonShownWithTheToolbar();
    void choosersLoadLessonsThroughTheMetaObject();
    void stepsRecordEveryPageLeft_data();
    void stepsRecordEveryPageLeft();
    void secondLoadKeepsTheCourseAndRecordsTheOpenPage();
    void studentRecordsOnlyOwnPagesThroughTheCloud_data();
    void studentRecordsOnlyOwnPagesThroughTheCloud();
    void cleanupTestCase();

private:
    // The stand-in with the test's courses, and ann signed in to it; started once.
    bool startStandIn(QString &error);
    std::unique_ptr<TLessonRunner> makeRunner();
    // Delivers the viewer's queued requests to the runner.
    static void settle() { QCoreApplication::processEvents(); }
    QList<int> statsLessons() const;

    // Declared before the connection handle so that it is destroyed after it.
    TPackagedTestDatabase mDatabases{QStringLiteral("lesson_runner")};
    QSqlDatabase mDatabase;
    TLessonSession mSession;
    std::unique_ptr<TMainWindow> mMain;
    // Title and text of every message box asked for in the current test; cleanup expects none.
    QStringList mBoxes;

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Null until the first cloud test starts it; startStandIn takes a set pointer as already
    // started.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
};

void TstLessonRunner::initTestCase()
{
    TProgramSettings::instance()->mLangRhythm = 0;
}

// Runs before every data row as well, which is why each row can expect G_LESSON_STATS to hold only
// its own records, and why a test may change course entries without disturbing the next.
void TstLessonRunner::init()
{
    mBoxes.clear();
    // The runner shows no box of its own; any would block a headless run.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        // Only noted here, because a failed check would leave this lambda and not the test;
        // cleanup makes the test fail.
        mBoxes.append(asked.title + QStringLiteral(": ") + asked.text);
        return TScriptedAnswers::UnexpectedAnswer;
    });
    mDatabase = mDatabases.open(Fixture);
    QVERIFY(mDatabase.isValid());
    TTaskResult result;
    // The lesson list is a shared instance, so it is filled again from this test's database, which
    // has to be open by now.
    QVERIFY2(TLessonData::instance()->readDB(result, mDatabase), qPrintable(result.fullMessage()));
    mMain = std::make_unique<TMainWindow>();
}

void TstLessonRunner::cleanup()
{
    mMain.reset();
    // Processing events does not by itself carry out every deleteLater; this does it now, so no
    // widget of this test lives on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Before the comparison, which returns from the function when it fails and would leave the
    // handler installed.
    TScriptedAnswers::clear();
    QCOMPARE(mBoxes, QStringList());
}

// The runner also belongs to the main window, so the caller must let go of it before cleanup
// destroys the window, or it would be deleted twice. A local variable in the test function does
// this.
std::unique_ptr<TLessonRunner> TstLessonRunner::makeRunner()
{
    return std::make_unique<TLessonRunner>(&mSession, mMain->toolBar, mMain->window.get());
}

// Lesson numbers of the recorded pages. The table is sorted by the record's database key, which
// for rows added to a fresh table follows the order of writing, so tests can compare the sequence
// and not just the set.
QList<int> TstLessonRunner::statsLessons() const
{
    QList<int> lessons;
    const QStringList rows = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT LESSON_NUM FROM G_LESSON_STATS ORDER BY RDB$DB_KEY"));
    for (const QString &row : rows)
        lessons.append(row.toInt());
    return lessons;
}

// One row for each stage at which a load can stop: finding the topic, reading its course, checking
// the type, finding entries, finding each entry's lesson. The detail is empty where the message
// already says everything.
void TstLessonRunner::failedLoadsReportAndHoldNothing_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");

    QTest::newRow("unknown topic") << 999 << QStringLiteral("Unknown topic number 999.") << QString();
    QTest::newRow("course not on file") << MissingTopic << QStringLiteral("Unable to read lessons course 9999.")
                                        << QStringLiteral("Course 9999 is not on file.");
    QTest::newRow("not a lessons course") << PlainCourseTopic << QStringLiteral("Course Week One is not type Lessons.")
                                          << QString();
    QTest::newRow("no entries") << EmptyTopic << QStringLiteral("Lessons Nothing Yet does not have any entries yet.")
                                << QString();
    // The first entry of this course is good, so the load fails with one entry already valid; the
    // test then checks that not even that one is kept.
    QTest::newRow("entry without its lesson") << BrokenTopic << QStringLiteral("Lessons Broken has invalid entries.")
                                              << QStringLiteral("Unable to find lesson with number 999.");
}

void TstLessonRunner::failedLoadsReportAndHoldNothing()
{
    QFETCH(int, topicNum);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    // Lessons held before: a failed load lets go of them.
    const auto runner = makeRunner();
    // Loaded for user 0, for whom no time is recorded. The page that the failed load drops
    // therefore writes no row, and the empty table expected at the end holds.
    QVERIFY(runner->loadLessons(ReadingTopic, 0, mDatabase));
    settle();
    QVERIFY(runner->viewer->isVisible());
    // Attached after the good load, which asks for the toolbar itself; only a request from the
    // failed load would count.
    QSignalSpy toolBarAsked(runner.get(), &TLessonRunner::showActivityToolBar);
    QVERIFY(!runner->loadLessons(topicNum, Student, mDatabase));
    QCOMPARE(runner->taskResult.message(), message);
    QCOMPARE(runner->taskResult.detail(), detail);
    QVERIFY(!runner->taskResult.isOk());
    QVERIFY(runner->entries.isEmpty());
    QVERIFY(!runner->loading);
    // The reading course loaded before must be gone too, not just its entries, so that the runner
    // does not take it for a course it still holds.
    QCOMPARE(runner->course->COURSE_NUM, 0);
    QCOMPARE(runner->currentLessonNum, 0);
    QVERIFY(!runner->viewer->isVisible());
    QCOMPARE(toolBarAsked.count(), 0);
    // Lets any request queued by hiding the viewer arrive before the table is checked.
    settle();
    QVERIFY(statsLessons().isEmpty());
}

// A course whose load failed must not count as held: once its entry is mended on file, the same
// runner has to read it again and succeed. Compare secondLoadKeepsTheCourseAndRecordsTheOpenPage,
// where a course that loaded well is not read twice.
void TstLessonRunner::failedLoadReadsTheCourseAgain()
{
    const auto runner = makeRunner();
    QVERIFY(!runner->loadLessons(BrokenTopic, Student, mDatabase));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE_ENTRY SET LESSON_NUM = 2 WHERE COURSE_NUM = 9004 AND ENTRY_NUM = 2")));

    QVERIFY2(runner->loadLessons(BrokenTopic, Student, mDatabase), qPrintable(runner->taskResult.fullMessage()));
    QCOMPARE(runner->entries.size(), 2);
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->currentLessonNum, 1);
    QVERIFY(runner->viewer->isVisible());
    // The list of the course read again offers both lessons and can be used.
    auto *combo = runner->viewer->findChild<QComboBox *>(QStringLiteral("comboLessons"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // Index 1 is the second entry, whose lesson is now 2 in place of 999.
    combo->setCurrentIndex(1);
    settle();
    QCOMPARE(runner->currentLessonNum, 2);
}

// Having no lessons is a success and not an error: the load returns true, but nothing is shown,
// the toolbar is not asked for and no end is reported, as nothing was begun.
void TstLessonRunner::topicWithoutLessonsShowsNothing()
{
    const auto runner = makeRunner();
    QSignalSpy toolBarAsked(runner.get(), &TLessonRunner::showActivityToolBar);
    QSignalSpy finished(runner.get(), &TLessonRunner::taskFinished);
    QVERIFY(runner->loadLessons(NoLessonsTopic, Student, mDatabase));
    QVERIFY(runner->taskResult.isOk());
    settle();
    QVERIFY(!runner->viewer->isVisible());
    QVERIFY(runner->entries.isEmpty());
    QCOMPARE(toolBarAsked.count(), 0);
    QCOMPARE(finished.count(), 0);
    // Leaving with no page open has to be harmless and must not write a row.
    runner->lessonExit();
    QVERIFY(statsLessons().isEmpty());
}

void TstLessonRunner::firstLessonShownWithTheToolbar()
{
    const auto runner = makeRunner();
    QSignalSpy toolBarAsked(runner.get(), &TLessonRunner::showActivityToolBar);
    QVERIFY2(runner->loadLessons(ReadingTopic, Student, mDatabase), qPrintable(runner->taskResult.fullMessage()));
    settle();
    // Exactly one request for each load that shows lessons.
    QCOMPARE(toolBarAsked.count(), 1);
    QCOMPARE(runner->entries.size(), ReadingLessons.size());
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->currentLessonNum, 1);

    TLessonViewer *viewer = runner->viewer;
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("The Stave and Clefs"));
    auto *combo = viewer->findChild<QComboBox *>(QStringLiteral("comboLessons"));
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(2), QStringLiteral("Intervals"));
    // The list counts from 0 and curEntryNum from 1, so entry 1 is index 0.
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(viewer->findChild<QAbstractButton *>(QStringLiteral("btnNext"))->isEnabled());
    QVERIFY(!viewer->findChild<QAbstractButton *>(QStringLiteral("btnPrevious"))->isEnabled());

    QCOMPARE(mMain->toolBar->findChild<QLabel *>(QStringLiteral("activityLine1"))->text(),
             QStringLiteral("Topic %1").arg(ReadingTopic));
    QCOMPARE(mMain->toolBar->findChild<QLabel *>(QStringLiteral("activityLine2"))->text(),
             QStringLiteral("The Stave and Clefs (1 / 3)"));
    // Showing the first lesson leaves nothing to record yet.
    QVERIFY(statsLessons().isEmpty());

    // Through the real button, unlike the step tests, which emit the viewer's signals themselves.
    viewer->findChild<QAbstractButton *>(QStringLiteral("btnNext"))->click();
    settle();
    QCOMPARE(runner->curEntryNum, 2);
    QVERIFY(viewer->findChild<QAbstractButton *>(QStringLiteral("btnPrevious"))->isEnabled());
    // A row is written when a page is left, not when it is opened: lesson 1 has its row, lesson 2
    // gets one only when it is left in turn.
    QCOMPARE(statsLessons(), QList<int>{1});
}

void TstLessonRunner::choosersLoadLessonsThroughTheMetaObject()
{
    // The level choosers sit below the runners and call the runner by name.
    const auto runner = makeRunner();
    bool loaded = false;
    // The name and argument types are matched at run time, so renaming loadLessons or changing its
    // parameters still compiles and shows up only here. The direct connection runs the call at
    // once, which the return value needs.
    QVERIFY(QMetaObject::invokeMethod(runner.get(), "loadLessons", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                      Q_ARG(int, ReadingTopic), Q_ARG(int, Student), Q_ARG(QSqlDatabase, mDatabase)));
    QVERIFY2(loaded, qPrintable(runner->taskResult.fullMessage()));
    QCOMPARE(runner->curEntryNum, 1);
}

// Each row gives the steps, the lessons expected in G_LESSON_STATS in order of leaving, the entry
// number at the end, and whether the lessons ended.
void TstLessonRunner::stepsRecordEveryPageLeft_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("recorded");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("ended");

    const QString next = QStringLiteral("next");
    const QString previous = QStringLiteral("previous");
    const QString close = QStringLiteral("close");

    // The first two steps leave lessons 1 and 2. The third, on the last entry, leaves lesson 6 and
    // ends the lessons, with the position staying at 3.
    QTest::newRow("next to the end ends the lessons")
        << Student << QStringList{next, next, next} << QList<int>{1, 2, 6} << 3 << true;
    // The first step finds no earlier entry and writes nothing. Next leaves lesson 1, previous
    // leaves lesson 2, and the last step is again on entry 1 and does nothing.
    QTest::newRow("previous on the first does nothing")
        << Student << QStringList{previous, next, previous, previous} << QList<int>{1, 2} << 1 << false;
    // The number is the index in the list: choose 2 leaves lesson 1 for lesson 6, and choose 0
    // leaves lesson 6 for lesson 1, which is still open and has no row.
    QTest::newRow("list choices") << Student << QStringList{QStringLiteral("choose 2"), QStringLiteral("choose 0")}
                                  << QList<int>{1, 6} << 1 << false;
    // After next, index 1 is the lesson shown. Asking for it twice must neither write a row nor
    // restart the page, so lesson 2 appears once, when the last step leaves it.
    QTest::newRow("choosing the lesson shown changes nothing")
        << Student << QStringList{next, QStringLiteral("same 1"), QStringLiteral("same 1"), next}
        << QList<int>{1, 2} << 3 << false;
    // Closing leaves the open page as well, so lesson 2 is recorded although no step went past it.
    QTest::newRow("closing the viewer ends the lessons")
        << Student << QStringList{next, close} << QList<int>{1, 2} << 2 << true;
    // User 0 can move through the lessons and end them like a student, only without any rows.
    QTest::newRow("nobody signed in") << 0 << QStringList{next, next, close} << QList<int>{} << 3 << true;
}

void TstLessonRunner::stepsRecordEveryPageLeft()
{
    QFETCH(int, userNum);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, recorded);
    QFETCH(int, position);
    QFETCH(bool, ended);

    // A second of slack here and at the upper bound below, so that rounding in the stored times
    // does not fail the check.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    QElapsedTimer clock;
    // Started before the runner exists, so no page can have been open for longer than this clock
    // shows.
    clock.start();
    const auto runner = makeRunner();
    QSignalSpy finished(runner.get(), &TLessonRunner::taskFinished);
    QVERIFY2(runner->loadLessons(ReadingTopic, userNum, mDatabase), qPrintable(runner->taskResult.fullMessage()));
    settle();

    TLessonViewer *viewer = runner->viewer;
    auto *combo = viewer->findChild<QComboBox *>(QStringLiteral("comboLessons"));
    for (const QString &step : std::as_const(steps)) {
        // What the viewer asks for; Next also on the last lesson, where its button is off.
        if (step == QLatin1String("next"))
            Q_EMIT viewer->nextLesson();
        else if (step == QLatin1String("previous"))
            Q_EMIT viewer->previousLesson();
        else if (step == QLatin1String("close"))
            viewer->close();
        else if (step.startsWith(QLatin1String("same")))
            Q_EMIT viewer->selectLesson(step.section(QLatin1Char(' '), 1).toInt());
        else
            combo->setCurrentIndex(step.section(QLatin1Char(' '), 1).toInt());
        // After every step, since the request is queued: otherwise the next step would be sent
        // before the runner had acted on this one.
        settle();
    }

    QCOMPARE(runner->curEntryNum, position);
    QCOMPARE(finished.count(), ended ? 1 : 0);
    QCOMPARE(viewer->isVisible(), !ended);
    // Once ended the viewer is hidden, so the list and the toolbar are compared only while a
    // lesson is on show.
    if (!ended) {
        QCOMPARE(runner->currentLessonNum, ReadingLessons.at(position - 1));
        QCOMPARE(combo->currentIndex(), position - 1);
        QCOMPARE(mMain->toolBar->findChild<QLabel *>(QStringLiteral("activityLine2"))->text(),
                 QStringLiteral("%1 (%2 / 3)").arg(runner->lessonTitle).arg(position));
    }
    QCOMPARE(statsLessons(), recorded);

    // Every row is the student's, for the topic, with the time the page was open.
    const qint64 limit = clock.elapsed();
    const QStringList rows = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT USER_NUM, TOPIC_NUM, TIME_SPENT_MSECS, FINISHED_TIME FROM G_LESSON_STATS"));
    // The columns of a row come joined by a bar, in the order of the SELECT. With nobody signed in
    // there are no rows and the loop checks nothing.
    for (const QString &row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        QCOMPARE(values.size(), 4);
        QCOMPARE(values.at(0).toInt(), userNum);
        QCOMPARE(values.at(1).toInt(), ReadingTopic);
        QVERIFY2(values.at(2).toLongLong() >= 0 && values.at(2).toLongLong() <= limit, qPrintable(row));
    }
    // MIN and MAX over an empty table are null and give no valid time to compare. With rows
    // present, the two extremes bound all of them.
    if (!rows.isEmpty()) {
        const QVariant first = TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT MIN(FINISHED_TIME) FROM G_LESSON_STATS"));
        const QVariant last = TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT MAX(FINISHED_TIME) FROM G_LESSON_STATS"));
        QVERIFY2(first.toDateTime() >= started, qPrintable(first.toString()));
        QVERIFY2(last.toDateTime() <= QDateTime::currentDateTime().addSecs(1), qPrintable(last.toString()));
    }
}

// Loading the same topic again starts over at its first entry from the course already held, after
// closing the open page with a row of its own.
void TstLessonRunner::secondLoadKeepsTheCourseAndRecordsTheOpenPage()
{
    const auto runner = makeRunner();
    QVERIFY(runner->loadLessons(ReadingTopic, Student, mDatabase));
    settle();
    runner->viewer->findChild<QAbstractButton *>(QStringLiteral("btnNext"))->click();
    settle();
    // The course is not read again: its entries changed on file meanwhile.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 9001")));
    QVERIFY2(runner->loadLessons(ReadingTopic, Student, mDatabase), qPrintable(runner->taskResult.fullMessage()));
    settle();
    // Still three entries although the table now has none for this course.
    QCOMPARE(runner->entries.size(), ReadingLessons.size());
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->currentLessonNum, 1);
    QVERIFY(runner->viewer->isVisible());
    // The second lesson, open when the lessons were loaded again, has its row.
    QCOMPARE(statsLessons(), (QList<int>{1, 2}));
}

// Starts the server process and signs ann in, on the first call only; later calls return at once.
// On failure it returns false with the reason in error.
bool TstLessonRunner::startStandIn(QString &error)
{
    if (mStandIn)
        return true;
    const QList<TCloudPeerProcess::Account> accounts = {
        {QStringLiteral("ann"), QStringLiteral("ann's password"), 0},
        {QStringLiteral("ben"), QStringLiteral("ben's password"), 0},
    };
    const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The authority comes first, as the server needs it, and the database has to be ready before
    // it is served. The second call is skipped when the first fails, so error keeps the first
    // reason.
    if (!TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error)
        || !TCloudPeerFixture::prepareDatabase(path, accounts, Fixture, &error))
        return false;
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    if (!mStandIn)
        return false;
    // Account 0 is ann. Every cloud test goes over this one connection, whichever user number it
    // records for.
    mAnn = TDatabase::addCloudConnection(QStringLiteral("lessons-ann"), QStringLiteral("DEMO"), accounts.at(0).loginName,
                                         accounts.at(0).password, 2, true, mStandIn->entryPoint().toString(), true);
    if (!mAnn.open()) {
        error = mAnn.lastError().text();
        return false;
    }
    return true;
}

// Runs once after all tests, also when no cloud test ran and there is nothing to close. The client
// side goes first, while the server can still answer it.
void TstLessonRunner::cleanupTestCase()
{
    mAnn.close();
    // Lets go of the handle's hold on the connection before the server is stopped.
    mAnn = QSqlDatabase();
    mStandIn.reset();
}

// Both rows are signed in as ann; the user column only chooses whose number the runner is given.
void TstLessonRunner::studentRecordsOnlyOwnPagesThroughTheCloud_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("written");

    QTest::newRow("her own pages") << QStringLiteral("ann") << true;
    QTest::newRow("pages in another student's name") << QStringLiteral("ben") << false;
}

void TstLessonRunner::studentRecordsOnlyOwnPagesThroughTheCloud()
{
    QFETCH(QString, user);
    QFETCH(bool, written);

    QString error;
    QVERIFY2(startStandIn(error), qPrintable(error));
    const int userNum = TPackagedTestDatabase::value(
        mAnn, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'").arg(user)).toInt();
    // A missing account would give 0, the number for nobody signed in, and the case with no rows
    // would then pass for the wrong reason.
    QVERIFY(userNum > 0);

    const auto runner = makeRunner();
    QVERIFY2(runner->loadLessons(ReadingTopic, userNum, mAnn), qPrintable(runner->taskResult.fullMessage()));
    settle();
    Q_EMIT runner->viewer->nextLesson();
    settle();
    runner->viewer->close();
    settle();
    // Reached for ben as well: a row that cannot be written does not stop the steps, and by the
    // check in cleanup it shows no box.
    QCOMPARE(runner->curEntryNum, 2);

    const QStringList rows = TPackagedTestDatabase::rows(
        mAnn, QStringLiteral("SELECT LESSON_NUM, USER_NUM FROM G_LESSON_STATS WHERE USER_NUM = %1 ORDER BY RDB$DB_KEY")
                  .arg(userNum));
    // For ann, one row for lesson 1, left by the step, and one for lesson 2, left by closing; for
    // ben none.
    QCOMPARE(rows, written ? (QStringList{QStringLiteral("1|%1").arg(userNum), QStringLiteral("2|%1").arg(userNum)})
                           : QStringList());
}

// The test needs a full application object, as it shows widgets.
QTEST_MAIN(TstLessonRunner)
#include "tst_lesson_runner.moc"

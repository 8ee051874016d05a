/*
 * Starts courses against a packaged database and checks which starts are accepted, what state the
 * runner then holds and which rows are stored. Some cases go through startCourse() as a whole,
 * others call loadCourse(), prepareCourse() and startChecks() in that order and set runner fields
 * in between to reach states that would take many stored rows. The cases share one database and,
 * except where a course is loaded under a launch title, one session for the same student. Stored
 * attempts are deleted before each case, so row counts can be compared exactly.
 */
#include "application/course_runner/course_runner.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/session/app_session.h"
#include "content/lti/lti_launch.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

using namespace TCourseEnumsNS;

namespace {

constexpr int StudentNum = 1000001;
// Three display pages, two attempts that may be resumed.
constexpr int PagesNum = 960;
// Gets a course row but no entries, so that a start has nothing to run.
constexpr int EmptyNum = 961;
// Gets entries 1, 2 and 4, so the sequence breaks where 3 is expected.
constexpr int GapsNum = 962;
// A whole limit and two library drills of a minute each.
constexpr int TimedNum = 963;
// One page, one attempt.
constexpr int OnceNum = 964;

// Builds the statements in dependency order: the student and the courses first, then the entries
// that name a course, then the drill rows that name an entry.
QStringList fixtureStatements()
{
    // Courses are stored with no whole limit and with resuming allowed; a case that needs other
    // values changes them itself, in the table or in the loaded course.
    const auto course = [](int num, const char *name, int retake) {
        return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME) "
                              "VALUES (%1, '%2', 0, 0, %3, 1)")
            .arg(num)
            .arg(QLatin1String(name))
            .arg(retake);
    };
    // The last value is the entry's own limit in seconds; pages pass 0 for none.
    const auto entry = [](int num, int entryNum, int type, int seconds) {
        return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS) "
                              "VALUES (%1, %2, %3, %4)")
            .arg(num)
            .arg(entryNum)
            .arg(type)
            .arg(seconds);
    };
    QStringList statements{
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        course(PagesNum, "Scales", 2), course(EmptyNum, "Empty", 1), course(GapsNum, "Gaps", 1),
        course(TimedNum, "Timed", 1), course(OnceNum, "Once", 1), entry(OnceNum, 1, 3, 0)};
    for (const int entryNum : {1, 2, 3})
        statements << entry(PagesNum, entryNum, 3, 0);
    for (const int entryNum : {1, 2, 4})
        statements << entry(GapsNum, entryNum, 3, 0);
    // Each of the two drills has 60 seconds, together 120, the sum that courseAsLoaded() expects a
    // shorter whole limit to be raised to.
    for (const int entryNum : {1, 2}) {
        statements << entry(TimedNum, entryNum, 4, 60)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) "
                                     "VALUES (%1, %2, 1)")
                          .arg(TimedNum)
                          .arg(entryNum);
    }
    return statements;
}

} // namespace

// The fixture rows are inserted once for the whole class. Only attempts are cleared between cases,
// so a case that alters a course row must set the values it relies on itself, as courseAsLoaded()
// does.
class TstCourseRunnerStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void refusedStarts_data();
    void refusedStarts();
    void courseAsLoaded_data();
    void courseAsLoaded();
    void attemptLimits_data();
    void attemptLimits();
    void resumedAttempt_data();
    void resumedAttempt();
    void storedEntryOfTheAttempt_data();
    void storedEntryOfTheAttempt();
    void storedRowsOfStarts();

private:
    // Counts the attempts of every user and course, which is exact only because init() empties the
    // table first.
    int attemptRows() const;
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }

    // Declared before the connection handle and the session, so it is destroyed after both.
    TPackagedTestDatabase mDatabases{QStringLiteral("course_start")};
    QSqlDatabase mDatabase;
    TAppSession mSession;
};

void TstCourseRunnerStart::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open(fixtureStatements());
    QVERIFY(mDatabase.isOpen());
    mSession.setDatabase(mDatabase);
    // The number must match the G_USER row of the fixture, since attempts are stored under the
    // session's current user.
    mSession.currentUser()->userNum = StudentNum;
}

// Each case starts without any stored attempt.
void TstCourseRunnerStart::init()
{
    // Only the parent rows are deleted here; the count after it confirms that the attempts
    // belonging to them went too.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM G_COURSE_USER")));
    QCOMPARE(attemptRows(), 0);
}

int TstCourseRunnerStart::attemptRows() const
{
    return TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT")).toInt();
}

void TstCourseRunnerStart::refusedStarts_data()
{
    QTest::addColumn<int>("courseNum");
    // Number of successful starts made before the refused one. It is also the number of attempt
    // rows expected at the end.
    QTest::addColumn<int>("earlierStarts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("type");

    QTest::newRow("no such course") << 999 << 0 << QStringLiteral("Unable to read course 999.")
                                    << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("no entries") << EmptyNum << 0
                                << QStringLiteral("Course Empty does not have any entries or questions yet.")
                                << int(TErrorTypeNS::etSoftError);
    QTest::newRow("entries 1, 2, 4") << GapsNum << 0
                                     << QStringLiteral("Course Gaps has gaps in the sequence of entries at 3, found 4.")
                                     << int(TErrorTypeNS::etGeneralError);
    // The course has RETAKE 1, so one earlier start uses up its attempts and the second start is
    // refused.
    QTest::newRow("its one attempt used")
        << OnceNum << 1
        << QStringLiteral("You have already attempted 'Once' the maximum number of times!\n\nYou may not repeat it "
                          "again unless the number of times you may take the test is increased, or the results are "
                          "reset.")
        << int(TErrorTypeNS::etSoftError);
}

// A start that cannot go on says why, writes no attempt and does not finish the runner itself.
void TstCourseRunnerStart::refusedStarts()
{
    QFETCH(int, courseNum);
    QFETCH(int, earlierStarts);
    QFETCH(QString, message);
    QFETCH(int, type);

    QWidget window;
    for (int i = 0; i < earlierStarts; ++i) {
        // Each earlier runner is gone at the end of its turn of the loop; only its stored attempt
        // carries over to the start under test.
        TCourseRunner earlier(&mSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        QVERIFY2(earlier.startCourse(courseNum, false, false), qPrintable(earlier.taskResult.fullMessage()));
    }
    TCourseRunner runner(&mSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    QVERIFY(!runner.startCourse(courseNum, false, false));
    QCOMPARE(runner.taskResult.message(), message);
    QCOMPARE(int(runner.taskResult.errorType()), type);
    // The count is 0 for the first three rows and 1 for the used-up course, so the refused start
    // itself added nothing.
    QCOMPARE(attemptRows(), earlierStarts);
    // Pending events run first, so that a finish posted to the event loop would reach the spy
    // before it is read.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
}

void TstCourseRunnerStart::courseAsLoaded_data()
{
    QTest::addColumn<int>("storedLimit");
    QTest::addColumn<bool>("lti");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("name");

    // 100 seconds is less than 60 + 60, so the limit becomes 120, while 300 below stays as stored.
    // A stored 0 means no limit and is not raised to the sum.
    QTest::newRow("whole limit below the entries' two minutes") << 100 << false << 120 << QStringLiteral("Timed");
    QTest::newRow("whole limit above them") << 300 << false << 300 << QStringLiteral("Timed");
    QTest::newRow("no whole limit") << 0 << false << 0 << QStringLiteral("Timed");
    QTest::newRow("learning-platform task") << 100 << true << 120 << QStringLiteral("Week 3");
}

// The whole limit is at least the entries' limits together; a task's course takes the
// platform's title and may always be resumed.
void TstCourseRunnerStart::courseAsLoaded()
{
    QFETCH(int, storedLimit);
    QFETCH(bool, lti);
    QFETCH(int, limit);
    QFETCH(QString, name);

    // RESUME is stored as 0, so a course that loads as resumable can only have got that from the
    // task. Both columns are rewritten for each row, which keeps the rows independent of their
    // order.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET TIME_LIMIT = %1, RESUME = 0 WHERE COURSE_NUM = %2")
                       .arg(storedLimit)
                       .arg(TimedNum)));
    // A session of its own takes the launch title, leaving the shared one unchanged. The title is
    // parsed for every row, so the rows without a task also show that a title alone does not
    // rename the course.
    TAppSession session;
    session.setDatabase(mDatabase);
    TLtiLaunch::parse(session.ltiLaunch(), QStringLiteral("<lti resource_link_title=\"Week 3\"/>"));
    TCourseRunner runner(&session, nullptr, nullptr, nullptr, lti ? TLtiTaskPtr::create() : TLtiTaskPtr(), true);
    QVERIFY2(runner.loadCourse(TimedNum), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(runner.course->TIME_LIMIT, limit);
    QCOMPARE(runner.course->COURSE_NAME.text(), name);
    QCOMPARE(runner.course->RESUME, lti);
    QCOMPARE(runner.course->entries.size(), 2);
}

void TstCourseRunnerStart::attemptLimits_data()
{
    QTest::addColumn<bool>("lti");
    QTest::addColumn<bool>("limitAttempts");
    QTest::addColumn<int>("attemptsMade");
    QTest::addColumn<QString>("message");

    // A learning-platform student gets just this first sentence; the hint about more attempts or a
    // reset is added for the others.
    const QString most = QStringLiteral("You have already attempted 'Scales' the maximum number of times!");
    const QString hint = most
        + QStringLiteral("\n\nYou may not repeat it again unless the number of times you may take the test is "
                         "increased, or the results are reset.");
    QTest::newRow("below the limit") << false << true << 1 << QString();
    QTest::newRow("at the limit") << false << true << 2 << hint;
    QTest::newRow("at the limit, learning platform") << true << true << 2 << most;
    QTest::newRow("platform without attempt limits") << true << false << 2 << QString();
    // With limits off, five attempts made against a RETAKE of 2 still lead to a sixth.
    QTest::newRow("beyond the limit, limits off") << false << false << 5 << QString();
}

// RETAKE 2 attempts: a new one within them begins at the first entry with nothing spent.
void TstCourseRunnerStart::attemptLimits()
{
    QFETCH(bool, lti);
    QFETCH(bool, limitAttempts);
    QFETCH(int, attemptsMade);
    QFETCH(QString, message);

    TCourseRunner runner(&mSession, nullptr, nullptr, nullptr, TLtiTaskPtr(), limitAttempts);
    QVERIFY2(runner.loadCourse(PagesNum) && runner.prepareCourse(), qPrintable(runner.taskResult.fullMessage()));
    // The task is set after loading, so the course is loaded as an ordinary one and keeps the name
    // 'Scales' that the messages quote.
    if (lti)
        runner.ltiTask = TLtiTaskPtr::create();
    // The earlier attempts exist only in these fields, not in the database. Entry 3, highwater 3
    // and 4000 ms are leftovers that a new attempt has to reset, so the checks below would notice
    // one that was kept.
    runner.attemptsMade = attemptsMade;
    runner.nextAttemptNum = attemptsMade + 1;
    runner.curEntryNum = 3;
    runner.highwater = 3;
    runner.timeSpentMs = 4000;
    QCOMPARE(runner.startChecks(false), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(runner.taskResult.message(), message);
        QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etSoftError);
        // A refusal leaves the count of attempts as it was and stores no row.
        QCOMPARE(runner.attemptsMade, attemptsMade);
        QCOMPARE(attemptRows(), 0);
        return;
    }
    QCOMPARE(runner.attemptsMade, attemptsMade + 1);
    QCOMPARE(runner.attemptNum, attemptsMade + 1);
    QCOMPARE(runner.attemptResult, carIncomplete);
    QCOMPARE(runner.curEntryNum, 1);
    QCOMPARE(runner.startEntryNum, 1);
    QCOMPARE(runner.highwater, 1);
    QCOMPARE(runner.timeSpentMs, 0);
    QVERIFY(runner.attemptStarted.isValid());
    // Only the new attempt is in the table: with one attempt made before, the single row is "2|0",
    // attempt 2 and still incomplete.
    QCOMPARE(rows(QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT")),
             QStringList{QStringLiteral("%1|0").arg(attemptsMade + 1)});
}

// The entry and remaining columns matter only for rows with an empty message, as a refused resume
// returns before they are compared.
void TstCourseRunnerStart::resumedAttempt_data()
{
    QTest::addColumn<int>("storedEntry");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("timeLimit");
    QTest::addColumn<int>("spentMs");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("message");

    const QString expired =
        QStringLiteral("Your previous attempt of 'Scales' exceeded the time limit.  You cannot resume this attempt.");
    // Entry 1 is passed, so the resume lands on 2. Entry 3 in the next row is passed too, but has
    // no successor and stays current.
    QTest::newRow("passed, moves on") << 1 << true << int(cdaContinue) << 0 << 0 << 2 << 0 << QString();
    QTest::newRow("passed, the last one") << 3 << true << int(cdaContinue) << 0 << 0 << 3 << 0 << QString();
    QTest::newRow("not passed") << 2 << false << int(cdaContinue) << 0 << 0 << 2 << 0 << QString();
    // Of 60000 ms, 59000 are spent, which leaves exactly one second. One millisecond more leaves
    // 999 ms, and the attempt is refused as out of time.
    QTest::newRow("a second of the minute left") << 2 << false << int(cdaContinue) << 60 << 59000 << 2 << 1 << QString();
    QTest::newRow("a millisecond too many")
        << 2 << false << int(cdaContinue) << 60 << 59001 << 2 << 0
        << QStringLiteral("Course 'Scales' has run out of time.");
    // Only one second of the minute is spent, so the refusal comes from the stored action and not
    // from the clock.
    QTest::newRow("whole course expired") << 1 << false << int(cdaCourseExpired) << 60 << 1000 << 1 << 0 << expired;
    // An expired entry ends the attempt only when it is the last one; the same action on entry 2
    // in the next row lets the resume go on.
    QTest::newRow("last entry expired") << 3 << false << int(cdaEntryExpired) << 0 << 0 << 3 << 0 << expired;
    QTest::newRow("an earlier entry expired") << 2 << false << int(cdaEntryExpired) << 0 << 0 << 2 << 0 << QString();
}

// A stored attempt goes on where it was left, with what is left of the whole limit; a passed
// entry that is not the last one hands over to the next.
void TstCourseRunnerStart::resumedAttempt()
{
    QFETCH(int, storedEntry);
    QFETCH(bool, passed);
    QFETCH(int, action);
    QFETCH(int, timeLimit);
    QFETCH(int, spentMs);
    QFETCH(int, entry);
    QFETCH(int, remaining);
    QFETCH(QString, message);

    TCourseRunner runner(&mSession, nullptr, nullptr, nullptr, TLtiTaskPtr(), true);
    QVERIFY2(runner.loadCourse(PagesNum) && runner.prepareCourse(), qPrintable(runner.taskResult.fullMessage()));
    // The limit is changed in the loaded course only, so the stored course keeps its 0 for the
    // other cases.
    runner.course->TIME_LIMIT = timeLimit;
    runner.attemptNum = 4;
    // Two attempts made already equal RETAKE 2, yet the resume must pass: the limit on attempts
    // applies to new ones.
    runner.attemptsMade = 2;
    runner.curEntryNum = storedEntry;
    // Entry numbers start at 1 and the list at 0, hence the subtraction. The current entry has to
    // be set along with its number, since the checks below expect the two to agree.
    runner.currentEntry = runner.entries.at(storedEntry - 1);
    runner.currentEntry->counters.att = passed ? 1 : 0;
    runner.currentEntry->lastDrillAction = action;
    runner.timeSpentMs = spentMs;
    QCOMPARE(runner.startChecks(true), message.isEmpty());
    QCOMPARE(runner.taskResult.message(), message);
    // Resumed or refused, the attempt keeps its number, the count does not grow and no row is
    // written.
    QCOMPARE(runner.attemptNum, 4);
    QCOMPARE(runner.attemptsMade, 2);
    QCOMPARE(attemptRows(), 0);
    if (!message.isEmpty())
        return;
    QCOMPARE(runner.curEntryNum, entry);
    QCOMPARE(runner.currentEntry, runner.entries.at(entry - 1));
    QCOMPARE(runner.startEntryNum, entry);
    // A timer exists only for a course with a whole limit, so the remaining time is compared just
    // in that case.
    QCOMPARE(bool(runner.courseTimer), timeLimit > 0);
    if (runner.courseTimer)
        QCOMPARE(runner.courseTimer->countdown(1).remainingSecs, remaining);
}

// A student's first start writes the attempt; a resume and a preview add nothing; a second
// attempt adds its row, and with both attempts used the next is refused.
void TstCourseRunnerStart::storedEntryOfTheAttempt_data()
{
    QTest::addColumn<int>("storedEntry");
    QTest::addColumn<QString>("message");

    QTest::newRow("the second of three") << 2 << QString();
    QTest::newRow("the last of three") << 3 << QString();
    // The course has entries 1 to 3, so a stored position of 4 points past its end.
    QTest::newRow("beyond the three")
        << 4
        << QStringLiteral(
               "Course 'Scales' has changed since your last attempt, and the current entry number 4 is invalid.");
}

// The stored attempt goes on at the entry it was left at; one whose entry the course no
// longer has is refused as a course that changed, a soft error.
void TstCourseRunnerStart::storedEntryOfTheAttempt()
{
    QFETCH(int, storedEntry);
    QFETCH(QString, message);

    // The user's course row goes in first, as the attempt row after it refers to its number 1.
    // LAST_ATTEMPT_NUM and LAST_ENTRY_NUM are what prepareCourse() is expected to pick up.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ATTEMPT_NUM, "
                                  "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM) VALUES (1, %1, %2, 1, %3, 1)")
                       .arg(StudentNum)
                       .arg(PagesNum)
                       .arg(storedEntry)));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, "
                                                                 "COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) VALUES (1, 1, 0)")));

    TCourseRunner runner(&mSession, nullptr, nullptr, nullptr, TLtiTaskPtr(), true);
    QVERIFY2(runner.loadCourse(PagesNum), qPrintable(runner.taskResult.fullMessage()));
    // The result is kept rather than verified at once, so that a failure shows the message first.
    const bool prepared = runner.prepareCourse();
    QCOMPARE(runner.taskResult.message(), message);
    QCOMPARE(prepared, message.isEmpty());
    // The attempt number is taken over even when the stored entry is refused.
    QCOMPARE(runner.attemptNum, 1);
    if (prepared) {
        QCOMPARE(runner.curEntryNum, storedEntry);
        QCOMPARE(runner.currentEntry, runner.entries.at(storedEntry - 1));
    } else {
        QCOMPARE(int(runner.taskResult.errorType()), int(TErrorTypeNS::etSoftError));
        // A refused position leaves no current entry, so nothing can run on from an entry that
        // does not exist.
        QVERIFY(!runner.currentEntry);
    }
}

// The starts build on each other through the stored rows, so their order matters: new, resumed,
// preview, new again, refused.
void TstCourseRunnerStart::storedRowsOfStarts()
{
    QWidget window;
    // Runs one start with a runner of its own and returns an empty string if all went as expected,
    // otherwise the reason, which a failed comparison then prints. The runner ends with the call,
    // so the next start knows only what the database holds.
    const auto start = [this, &window](bool resumeLatest, bool previewMode, int attemptNum) {
        TCourseRunner runner(&mSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
        if (!runner.startCourse(PagesNum, resumeLatest, previewMode))
            return runner.taskResult.message();
        if (runner.attemptNum != attemptNum || runner.curEntryNum != 1 || runner.currentEntry != runner.entries.first())
            return QStringLiteral("attempt %1 at entry %2").arg(runner.attemptNum).arg(runner.curEntryNum);
        // Visibility is asked relative to the window, so the check holds even while the window
        // itself is not shown.
        if (!runner.courseTree || !runner.courseTree->isVisibleTo(&window))
            return QStringLiteral("no navigator");
        // The first page shows and the run goes on.
        QCoreApplication::processEvents();
        if (!runner.lessonViewer || !runner.lessonViewer->isVisible())
            return QStringLiteral("first page not shown");
        // A start must leave the run open: showing the first page may not end the task.
        if (finished.count() != 0)
            return QStringLiteral("finished");
        return QString();
    };
    const QString course = QStringLiteral("SELECT USER_NUM, COURSE_NUM, TEST_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM, "
                                          "LAST_ENTRY_ATTEMPT_NUM FROM G_COURSE_USER");
    const QString attempts = QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT ORDER BY 1");

    QCOMPARE(start(false, false, 1), QString());
    // The fields follow the select: student, course, no test number, then attempt 1 at entry 1,
    // first try of that entry.
    QCOMPARE(rows(course), QStringList{QStringLiteral("%1|%2|<null>|1|1|1").arg(StudentNum).arg(PagesNum)});
    QCOMPARE(rows(attempts), QStringList{QStringLiteral("1|0")});
    QCOMPARE(start(true, false, 1), QString());
    // A preview runs as attempt 0, outside the stored numbering, and the table still holds the
    // single row of attempt 1.
    QCOMPARE(start(true, true, 0), QString());
    QCOMPARE(rows(attempts), QStringList{QStringLiteral("1|0")});
    QCOMPARE(start(false, false, 2), QString());
    // The second attempt updates the student's one row for the course to attempt 2, while
    // G_COURSE_ATTEMPT gets a further row.
    QCOMPARE(rows(course), QStringList{QStringLiteral("%1|%2|<null>|2|1|1").arg(StudentNum).arg(PagesNum)});
    QCOMPARE(rows(attempts), (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0")}));
    // RETAKE 2 is used up, so the lambda returns the runner's message before the expected number 3
    // is looked at.
    QVERIFY(start(false, false, 3).startsWith(QLatin1String("You have already attempted 'Scales'")));
    QCOMPARE(rows(attempts).size(), 2);
}

QTEST_MAIN(TstCourseRunnerStart)
#include "tst_course_runner_start.moc"

/*
 * Checks how loadTest and validateTest accept, refuse or adjust tests stored in a database.
 * fixtureStatements describes one small course for each situation, and initTestCase hands them to
 * the fixture once, so the test functions share one database and pick courses by number in their
 * data tables. The load tests go through a runner and then read its taskResult, course and
 * entries. The validation tests read the course and its entries themselves and pass both to
 * validateTest. Only storedEntryOfTheAttempt writes further rows, for a student and a session of
 * its own.
 */
#include "../../../content/topics/support/library_fixture.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_list.h"
#include "content/music/pitch_range.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtWidgets/QProgressBar>

#include <QtTest/QTest>

namespace {

// The number also goes into the name, because arg() replaces every %1: course 902 is called 'Test
// 902'. That is why expected messages read "Test Test 902 ...", the first word being the message's
// own.
QString insertCourse(int courseNum, int type, int timeLimit = 0)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT) "
                          "VALUES (%1, 'Test %1', %2, %3)")
        .arg(courseNum)
        .arg(type)
        .arg(timeLimit);
}

// An entry of the type; drill entries get their drill row unless withDrill is false.
QStringList insertEntry(int courseNum, int entryNum, int type, int timeLimitSecs = 0, bool withDrill = true)
{
    QStringList statements{
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS) "
                       "VALUES (%1, %2, %3, %4)")
            .arg(courseNum)
            .arg(entryNum)
            .arg(type)
            .arg(timeLimitSecs)};
    // 0 and 4 are Level and Library, the types that carry a drill row. For other types withDrill
    // has no effect.
    if (withDrill && (type == 0 || type == 4))
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) "
                                     "VALUES (%1, %2, 2)")
                          .arg(courseNum)
                          .arg(entryNum);
    // The entry row comes before its drill row, and fixtureStatements puts the course before both,
    // so a row follows the one it refers to.
    return statements;
}

// Course types and entry types are numbered separately: 0 is Course in COURSE_TYPE but Level in
// ENTRY_TYPE.
constexpr int Course = 0, Test = 1;
constexpr int Level = 0, Lesson = 1, Display = 3, Library = 4;

// Each course has one deliberate property, and the data tables rely on it. Changing an entry or a
// limit here changes the expected messages, indexes and counts below.
QStringList fixtureStatements()
{
    QStringList s;
    // Its entry is a complete library drill, so the course type is the only ground for refusal.
    s << insertCourse(901, Course) << insertEntry(901, 1, Library);
    s << insertCourse(902, Test);
    // Entry number 3 is left out on purpose; the three entries have the numbers 1, 2 and 4.
    s << insertCourse(903, Test) << insertEntry(903, 1, Library) << insertEntry(903, 2, Library)
      << insertEntry(903, 4, Library);
    s << insertCourse(904, Test) << insertEntry(904, 1, Library) << insertEntry(904, 2, Lesson);
    // withDrill is false, so this level entry has no drill row to name its level.
    s << insertCourse(905, Test) << insertEntry(905, 1, Level, 0, false);
    // The numbering is sound and the type is allowed, so the check gets as far as finding that
    // there is no drill.
    s << insertCourse(906, Test) << insertEntry(906, 1, Display) << insertEntry(906, 2, Display);
    // The entry limits add up to 200 + 0 + 200 = 400 seconds, more than the whole limit of 300.
    s << insertCourse(907, Test, 300) << insertEntry(907, 1, Library, 200) << insertEntry(907, 2, Display)
      << insertEntry(907, 3, Library, 200);
    // The entries have the same limits as the drills of 907, but a whole limit of 0 means that the
    // test has none.
    s << insertCourse(908, Test, 0) << insertEntry(908, 1, Library, 200) << insertEntry(908, 2, Library, 200);
    return s;
}

} // namespace

class TstTestRunnerLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadRefusesTest_data();
    void loadRefusesTest();
    void validationPointsAtTheFaultyEntry_data();
    void validationPointsAtTheFaultyEntry();
    void validationShowsItsProgress();
    void wholeTimeLimitCoversTheEntries_data();
    void wholeTimeLimitCoversTheEntries();
    void storedEntryOfTheAttempt_data();
    void storedEntryOfTheAttempt();

private:
    // Opened once for the whole class and shared by all data rows, so rows that a test writes are
    // still there for the next one.
    TLibraryFixture mFixture;
    TAppSession mSession;
};

void TstTestRunnerLoad::initTestCase()
{
    QString error;
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without the fixture's courses.
    QVERIFY2(mFixture.open(error, fixtureStatements()), qPrintable(error));
    mSession.setDatabase(mFixture.database());
}

void TstTestRunnerLoad::init()
{
    TScriptedAnswers::startQueue();
}

void TstTestRunnerLoad::cleanup()
{
    // No test here queues an answer; a problem recorded by the queue fails the test that has just
    // run.
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::clear();
}

void TstTestRunnerLoad::cleanupTestCase()
{
    mFixture.clear();
}

void TstTestRunnerLoad::loadRefusesTest_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("attemptNum");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    // The column holds plain ints so that -1 can stand for "do not compare the type", which no
    // enumerator has to express.
    const int general = TErrorTypeNS::etGeneralError;
    const int soft = TErrorTypeNS::etSoftError;
    // Course 903 also has a gap in its entries, so getting this message shows that the attempt
    // number is refused before the sequence is checked.
    QTest::newRow("stored attempt when not grading")
        << 903 << 2 << general << QStringLiteral("loadTest called with attemptNum set when not grading.");
    // fixtureStatements inserts no course 999, and this row depends on that.
    QTest::newRow("not on file") << 999 << 0 << -1 << QStringLiteral("Unable to read test 999.");
    QTest::newRow("a course") << 901 << 0 << general << QStringLiteral("Course Test 901 is not type Test.");
    QTest::newRow("no entries") << 902 << 0 << soft
                                << QStringLiteral("Test Test 902 does not have any entries or questions yet.");
    QTest::newRow("entries 1, 2, 4")
        << 903 << 0 << general << QStringLiteral("Test 'Test 903' has gaps in the sequence of entries at 3, found 4.");
    QTest::newRow("a lesson entry")
        << 904 << 0 << general
        << QStringLiteral("Test 'Test 904' has entries that are not drills or text, or that are invalid.");
    QTest::newRow("a level drill without its level")
        << 905 << 0 << -1 << QStringLiteral("Test Test 905 uses a level that has a problem at entry 1.");
    QTest::newRow("only display entries") << 906 << 0 << general
                                          << QStringLiteral("Test Test 906 does not have any drill entries.");
}

// Each refusal leaves its own message and type, and the load fails.
void TstTestRunnerLoad::loadRefusesTest()
{
    QFETCH(int, courseNum);
    QFETCH(int, attemptNum);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    TTestRunner runner(&mSession, nullptr, nullptr, nullptr, TLtiTaskPtr(), true);
    runner.database = mFixture.database();
    QVERIFY(!runner.loadTest(courseNum, attemptNum, 0, 0, QString(), false));
    if (errorType >= 0)
        QVERIFY2(int(runner.taskResult.errorType()) == errorType, qPrintable(runner.taskResult.fullMessage()));
    // Only the start is compared, so the full message may go on with further detail after the
    // expected text.
    QVERIFY2(runner.taskResult.fullMessage().startsWith(message), qPrintable(runner.taskResult.fullMessage()));
}

void TstTestRunnerLoad::validationPointsAtTheFaultyEntry_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("problemEntry");
    QTest::addColumn<int>("runnerEntries");

    // The index counts from 0 and is a position, not an entry number: in 1, 2, 4 the faulty entry
    // 4 is at index 2.
    QTest::newRow("gap at the third") << 903 << false << 2 << 0;
    QTest::newRow("lesson second") << 904 << false << 1 << 0;
    // The fault belongs to the test as a whole, so the index is -1 as for a valid test. Both
    // run-time entries exist already, since the sequence itself was sound.
    QTest::newRow("no drill: no entry to blame") << 906 << false << -1 << 2;
    QTest::newRow("valid") << 907 << true << -1 << 3;
}

// The entry editor's check: the index of the faulty entry, and the run-time entries built
// once the sequence is sound.
void TstTestRunnerLoad::validationPointsAtTheFaultyEntry()
{
    QFETCH(int, courseNum);
    QFETCH(bool, valid);
    QFETCH(int, problemEntry);
    QFETCH(int, runnerEntries);

    TTaskResult result;
    const TCoursePtr course = TCourseList::readOneCourse(result, mFixture.database(), courseNum);
    QVERIFY2(course, qPrintable(result.fullMessage()));
    TSqlQuery query(mFixture.database());
    QVERIFY2(course->entries.readDB(result, query, courseNum, false), qPrintable(result.fullMessage()));

    QList<TCourseRunnerEntryPtr> entries;
    // Starts as true, the opposite of what is expected, so the later check passes only if
    // validateTest cleared it.
    bool needsMic = true;
    // 99 is no index in these courses and not -1 either, so the comparison below shows that
    // validateTest set the value even when no entry is at fault.
    int problem = 99;
    QCOMPARE(TTestRunnerBase::validateTest(result, &mSession, mFixture.database(), *course, course->entries, entries,
                                           TPitchRange(), needsMic, &problem),
             valid);
    QCOMPARE(result.isOk(), valid);
    QCOMPARE(problem, problemEntry);
    QCOMPARE(entries.size(), runnerEntries);
    // needsMic is compared only where run-time entries were built; for a faulty sequence its value
    // is left open.
    if (runnerEntries > 0)
        QVERIFY(!needsMic);
    // The run-time entries must stand in the order of the course entries, each holding the course
    // entry at its own index.
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i)->courseEntry, course->entries.at(i));
}

// The check counts its entries in the shared progress window, under a message of its own,
// and gives the window back as the task around it left it.
void TstTestRunnerLoad::validationShowsItsProgress()
{
    TTaskResult result;
    const TCoursePtr course = TCourseList::readOneCourse(result, mFixture.database(), 907);
    QVERIFY2(course, qPrintable(result.fullMessage()));
    TSqlQuery query(mFixture.database());
    QVERIFY2(course->entries.readDB(result, query, 907, false), qPrintable(result.fullMessage()));

    // Stands for the surrounding load. It has to be alive before the shared form is fetched and
    // until the last checks, which expect its message to be back.
    const TLongRunningTask outer(nullptr, QStringLiteral("Loading test"), true, -1);
    TProgressForm *form = TLongRunningTask::sharedForm();
    QVERIFY(form);
    auto *bar = form->findChild<QProgressBar *>();
    QVERIFY(bar);
    QList<int> steps;
    QStringList messages;
    // Context object of the connection. It is declared after the two lists and so destroyed before
    // them, which disconnects the lambda while the references it holds are still valid.
    const QObject recorder;
    // valueChanged comes only when the value differs from the last one, so a step set twice is
    // recorded once. The message is read at that moment, because it is replaced again when the
    // check ends.
    QObject::connect(bar, &QProgressBar::valueChanged, &recorder, [&](int value) {
        steps << value;
        messages << form->progressMessage();
    });

    QList<TCourseRunnerEntryPtr> entries;
    bool needsMic = true;
    // The index of the faulty entry is optional; null is passed by a caller that does not want it.
    QVERIFY2(TTestRunnerBase::validateTest(result, &mSession, mFixture.database(), *course, course->entries, entries,
                                           TPitchRange(), needsMic, nullptr),
             qPrintable(result.fullMessage()));
    // Three entries, two steps each, from nothing done; without level drills there are no
    // levels to check.
    QCOMPARE(bar->maximum(), 6);
    QCOMPARE(steps, (QList<int>{0, 1, 2, 3}));
    // One message for each of the four recorded values 0 to 3, so the check's own text was in
    // place from the first step.
    QCOMPARE(messages, QStringList(4, QStringLiteral("Checking test Test 907")));
    QCOMPARE(form->progressMessage(), QStringLiteral("Loading test"));
    // isHidden() is asked rather than isVisible(), because a bar inside a form that is not shown
    // is invisible even when it was not hidden itself.
    QVERIFY(bar->isHidden());
    QVERIFY(!form->isVisible());
}

void TstTestRunnerLoad::wholeTimeLimitCoversTheEntries_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("timeLimit");

    QTest::newRow("300 s below two entries of 200 s") << 907 << 400;
    QTest::newRow("no whole limit") << 908 << 0;
}

// The load raises a whole limit that is shorter than its entries' limits together and leaves
// a test without one alone, before the attempt is looked at.
void TstTestRunnerLoad::wholeTimeLimitCoversTheEntries()
{
    QFETCH(int, courseNum);
    QFETCH(int, timeLimit);

    TTestRunner runner(&mSession, nullptr, nullptr, nullptr, TLtiTaskPtr(), true);
    runner.database = mFixture.database();
    // The return value is ignored on purpose: the limit and the entry count are checked whether or
    // not the load goes on to succeed.
    runner.loadTest(courseNum, 0, 0, 0, QString(), false);
    QCOMPARE(runner.course->COURSE_NUM, courseNum);
    QCOMPARE(runner.course->TIME_LIMIT, timeLimit);
    // 907 has its display page besides the two drills, which makes 3; 908 has the 2 drills alone.
    QCOMPARE(runner.entryCount, 2 + (courseNum == 907 ? 1 : 0));
}

void TstTestRunnerLoad::storedEntryOfTheAttempt_data()
{
    QTest::addColumn<int>("storedEntry");
    QTest::addColumn<QString>("message");

    QTest::newRow("the last of three") << 3 << QString();
    QTest::newRow("beyond the three")
        << 4
        << QStringLiteral(
               "Test Test 907 has changed since your last attempt, and the current entry number 4 is invalid.");
}

// The stored attempt goes on at the entry it was left at; one whose entry the test no
// longer has is refused as a general error.
void TstTestRunnerLoad::storedEntryOfTheAttempt()
{
    QFETCH(int, storedEntry);
    QFETCH(QString, message);

    // Also used as COURSE_USER_NUM, which links the attempt row to the student's row for test 907.
    constexpr int StudentNum = 1000201;
    TTaskResult result;
    TSqlQuery query(mFixture.database());
    // Both data rows use the same student in the same database, so the user is updated or inserted
    // and the old G_COURSE_USER row is deleted before the new one goes in.
    for (const QString &sql :
         {QStringLiteral("UPDATE OR INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) "
                         "VALUES (%1, 1, 'Resumer', 1)")
              .arg(StudentNum),
          QStringLiteral("DELETE FROM G_COURSE_USER WHERE USER_NUM = %1").arg(StudentNum),
          QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM, LAST_ATTEMPT_NUM, "
                         "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM) VALUES (%1, %1, 907, 1, %2, 1)")
              .arg(StudentNum)
              .arg(storedEntry),
          QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                         "VALUES (%1, 1, 0)")
              .arg(StudentNum)})
        QVERIFY2(query.exec(result, sql), qPrintable(result.fullMessage()));

    // A separate session keeps this student's number out of mSession, which the other tests share.
    TAppSession session;
    session.setDatabase(mFixture.database());
    session.currentUser()->userNum = StudentNum;
    TTestRunner runner(&session, nullptr, nullptr, nullptr, TLtiTaskPtr(), true);
    runner.database = mFixture.database();
    const bool loaded = runner.loadTest(907, 0, 0, 0, QString(), false);
    QCOMPARE(runner.taskResult.message(), message);
    QCOMPARE(loaded, message.isEmpty());
    // loadTest was given attempt 0, so the 1 comes from the stored attempt. It is set even when
    // the entry is then refused.
    QCOMPARE(runner.attemptNum, 1);
    if (loaded) {
        QCOMPARE(runner.curEntryNum, storedEntry);
        // Entry numbers start at 1 and list positions at 0: stored entry 3 is entries.at(2), the
        // last of the three, while 4 would lie past the end.
        QCOMPARE(runner.currentEntry, runner.entries.at(storedEntry - 1));
    } else {
        QCOMPARE(int(runner.taskResult.errorType()), int(TErrorTypeNS::etGeneralError));
        QVERIFY(!runner.currentEntry);
    }
}

QTEST_MAIN(TstTestRunnerLoad)
#include "tst_test_runner_load.moc"

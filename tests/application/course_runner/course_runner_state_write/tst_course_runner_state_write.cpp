/*
 * Runs the writers of a course runner's state against a local database and reads the rows back as
 * text. init() opens a database for the case and makeState() ties a session and a runner state to
 * it. A case then follows the order the writers expect: writeEmptyEntries() creates the
 * course-user row and the attempt, the case fills in the current entry by hand as a runner would,
 * writeEntryResult() stores it, and writeSubmitted() or writeTaskCompleted() closes the attempt.
 * Later calls depend on courseUserNum, which the first one leaves in the state. The last case
 * works on encoded bytes alone.
 */
#include "../support/conflicting_session.h"
#include "application/course_runner/course_runner_question.h"
#include "application/course_runner/course_runner_state.h"
#include "../support/entry_with_questions.h"
#include "../support/plain_runner_state.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_entry.h"
#include "content/lti/lti_launch.h"
#include "content/users/user.h"
#include "core/json/binary_json.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_dummy_assessor.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>
#include <QtSql/QSqlError>
#include <QtTest/QTest>

#include <memory>

namespace {

using TCourseType = TCourseTypeEnumNS::TCourseType;
using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

// These numbers go both into the rows that open() inserts and into the session and course that
// makeState() fills, so what the writers store refers to a user and a course that exist.
const int StudentNum = 1000001;
const int CourseNum = 7;

// Gives the single row a query is expected to return, with its columns joined by "|" and nulls
// shown as "<null>". Several rows come back joined by " / ", so that a comparison with one row
// fails and its output shows all of them; no row gives an empty text.
QString one(const QSqlDatabase &database, const QString &sql)
{
    const QStringList rows = TPackagedTestDatabase::rows(database, sql);
    return rows.size() == 1 ? rows.first() : rows.join(QLatin1String(" / "));
}

} // namespace

class TstCourseRunnerStateWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void courseAttemptAndEntryResult();
    void entryEndedByErrorBeforeItsEndIsNotDone_data();
    void entryEndedByErrorBeforeItsEndIsNotDone();
    void testRowsWrittenInAdvance_data();
    void testRowsWrittenInAdvance();
    void nothingWrittenInPreviewOrWhenGrading_data();
    void nothingWrittenInPreviewOrWhenGrading();
    void lockConflictRollsBackTheEntryResult();
    void completedAndSubmitted();
    void ltiReportFailsOffTheCloud();
    void storedObjectsRoundTrip();

private:
    // Takes statements that a case needs beyond the student and the course, such as course entries
    // or changes to the schema.
    QSqlDatabase open(const QStringList &extra = {});
    std::unique_ptr<TPlainRunnerState> makeState(TAppSession &session, TCourseType type);

    // Lives from initTestCase() through all the cases, while mDatabase is only the handle of the
    // current case and may be replaced within it.
    std::unique_ptr<TPackagedTestDatabase> mCopies;
    QSqlDatabase mDatabase;
};

void TstCourseRunnerStateWrite::initTestCase()
{
    mCopies = std::make_unique<TPackagedTestDatabase>(QStringLiteral("write"));
    QVERIFY(mCopies->isValid());
}

void TstCourseRunnerStateWrite::init()
{
    // Runs before each data row too, not just once for each test function, so one row's attempt is
    // not there to disturb the counts of the next.
    mDatabase = open();
    QVERIFY(mDatabase.isOpen());
}

void TstCourseRunnerStateWrite::cleanup()
{
    // Assigning an empty handle drops this object's hold on the connection, so the next init()
    // does not start with the old one.
    mDatabase = QSqlDatabase();
}

QSqlDatabase TstCourseRunnerStateWrite::open(const QStringList &extra)
{
    // The user and the course come first because the extra statements may refer to them: an
    // inserted G_COURSE_ENTRY row, for example, names course 7.
    QStringList statements{
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME) VALUES (%1, 'Rhythm')").arg(CourseNum)};
    statements += extra;
    return mCopies->open(statements);
}

std::unique_ptr<TPlainRunnerState> TstCourseRunnerStateWrite::makeState(TAppSession &session, TCourseType type)
{
    // The session takes whatever mDatabase is at this moment. A case that needs another database
    // must therefore replace mDatabase before it calls makeState().
    session.setDatabase(mDatabase);
    session.currentUser()->userNum = StudentNum;
    auto state = std::make_unique<TPlainRunnerState>(&session, TLtiTaskPtr(), false);
    state->course->COURSE_NUM = CourseNum;
    state->course->COURSE_TYPE = type;
    // The limit that the override checks rest on: the cases use attempts 3 and 4, one at this
    // number and one beyond it.
    state->course->RETAKE = 3;
    state->attemptNum = 1;
    state->attemptResult = TCourseEnumsNS::carIncomplete;
    // Set a minute back so that the time row's ATTEMPT_LATEST can be checked to lie after
    // ATTEMPT_STARTED without the test having to wait.
    state->attemptStarted = QDateTime::currentDateTime().addSecs(-60);
    return state;
}

// A course attempt: the course-user row with its resume position, the attempt with its
// allowances, the run's time row, the automatic grading row moved to pending by a question
// that waits for a teacher, and a library drill's question rows with the gap of a question
// that could not be drawn.
void TstCourseRunnerStateWrite::courseAttemptAndEntryResult()
{
    // Declared before the state because the state is built with its address: locals are destroyed
    // in reverse order, so the session outlives it.
    TAppSession session;
    auto state = makeState(session, TCourseType::ctCourse);
    // 1.5 has an exact binary form, so the float reads back as the text "1.5" without rounding
    // digits.
    state->allowancePlays = 1.5f;
    // Stored here because attempt 4 lies beyond the RETAKE of 3. testRowsWrittenInAdvance() sets
    // the same override for attempt 3 and expects null.
    state->maxAttemptsOverride = 5;
    state->attemptNum = 4;
    // The 0 is the question that could not be drawn. When the entry is written, 11 and 13 get rows
    // 1 and 3, and number 2 stays unused instead of the later question moving up.
    state->entries = {entryWithQuestions(TEntryType::cetDrillLibrary, {11, 0, 13})};
    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));
    const int owner = state->courseUserNum;
    QVERIFY(owner > 0);
    // A new course-user row already points at entry 1, attempt 1 of that entry, but has no
    // question index yet. For a course the number goes to COURSE_NUM and TEST_NUM stays null; a
    // test fills them the other way round.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM, LAST_ATTEMPT_NUM, "
                                           "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX "
                                           "FROM G_COURSE_USER")),
             QStringLiteral("%1|%2|<null>|<null>|4|1|1|<null>").arg(StudentNum).arg(CourseNum));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ATTEMPT_RESULT, ALLOWANCE_PLAYS, MAX_ATTEMPTS_OVERRIDE "
                                           "FROM G_COURSE_ATTEMPT")),
             QStringLiteral("0|1.5|5"));
    // A course gets its result rows only when an entry is written, whereas a test has them from
    // the start.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT")), QStringLiteral("0"));
    QCOMPARE(state->resultsCourseNum, CourseNum);

    // From here the case plays the runner's part: writeEntryResult() takes the position and the
    // current entry from these fields, so they must be set before it is called.
    state->curEntryNum = 1;
    state->entryAttemptNum = 1;
    state->questionIndex = 2;
    state->currentEntry = state->entries.first();
    state->currentEntry->startTime = QDateTime::currentDateTime().addSecs(-30);
    state->currentEntry->counters.att = 2;
    state->currentEntry->counters.cor = 1;
    TCourseRunnerQuestion &first = *state->currentEntry->questions.first();
    // This one flag has two effects checked below: the question's row gets AUTO_GRADED 0, and the
    // attempt's grading status goes from automatic to 1, pending.
    first.needsGrading = true;
    first.playsUsed = 3;
    first.state = TDrill::ContentInfo::qsCompleted;
    first.complexMarks = 4;
    first.answer = QSharedPointer<TDrill::UserAnswer>::create();
    first.answer->text = QStringLiteral("C major");
    QVERIFY2(state->writeEntryResult(TCourseEnumsNS::cdaContinue, true),
             qPrintable(state->taskResult.fullMessage()));

    QCOMPARE(one(mDatabase, QStringLiteral("SELECT LAST_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX FROM G_COURSE_USER")),
             QStringLiteral("4|2"));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ENTRY_NUM, DRILL_ATTEMPTED, DRILL_CORRECT FROM G_COURSE_RESULT")),
             QStringLiteral("1|2|1"));
    // Row 1 carries what was set above: question 11, not graded automatically, action 2, 3 plays
    // and an answer. Row 3 belongs to a question left untouched, so it keeps the automatic flag,
    // zero counts and a null answer.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase,
                                         QStringLiteral("SELECT DRILL_QUESTION_NUM, QUESTION_NUM, AUTO_GRADED, "
                                                        "QUESTION_ACTION, PLAYS_USED, ANSWER IS NULL, QUESTION IS NULL "
                                                        "FROM G_COURSE_RESULT_QUESTION ORDER BY 1")),
             QStringList({QStringLiteral("1|11|0|2|3|false|true"), QStringLiteral("3|13|1|0|0|true|true")}));
    // LIST takes the rows in the order of the inner query, so "4,0" ties the 4 marks to the first
    // question and the 0 to the third.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT LIST(COMPLEX_MARKS) FROM (SELECT COMPLEX_MARKS FROM "
                                           "G_COURSE_RESULT_Q_GRADE WHERE GRADING_NUM = 0 ORDER BY DRILL_QUESTION_NUM)")),
             QStringLiteral("4,0"));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING")), QStringLiteral("1"));
    // The time spent differs from run to run, so it is compared with itself read a second time.
    // What this fixes is that there is exactly one time row and that its latest time is after its
    // start.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*), MIN(TIME_SPENT_MSECS) FROM G_COURSE_ATTEMPT_TIME "
                                           "WHERE ATTEMPT_LATEST > ATTEMPT_STARTED")),
             QStringLiteral("1|") + one(mDatabase, QStringLiteral("SELECT TIME_SPENT_MSECS FROM G_COURSE_ATTEMPT_TIME")));
    QVERIFY(!one(mDatabase, QStringLiteral("SELECT FIRST_RESULT_TIME FROM G_USER WHERE USER_NUM = %1").arg(StudentNum))
                 .startsWith(QLatin1String("<null>")));

    // A later attempt that took over the course-user row keeps its own position; the grading
    // row that left the automatic state is not moved again.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_COURSE_USER SET LAST_ATTEMPT_NUM = 5")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_COURSE_ATTEMPT_GRADING SET GRADING_STATUS = 2")));
    // Differs from the stored index of 2 on purpose: if the write touched the row that attempt 5
    // now owns, the check below would read 0.
    state->questionIndex = 0;
    QVERIFY2(state->writeEntryResult(TCourseEnumsNS::cdaContinue, true),
             qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT LAST_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX FROM G_COURSE_USER")),
             QStringLiteral("5|2"));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING")), QStringLiteral("2"));
    // Writing results reuses the course-user row found or made at the start and does not switch
    // the state to another one.
    QCOMPARE(owner, state->courseUserNum);
}

// With two questions in the entry, the rows follow one rule. The date is missing only when an
// error action meets fewer than 2 attempted questions, and the entry is done only when it is dated
// and both were attempted. So an error after 1 question gives false and false, the student leaving
// after 1 gives true and false, and either after 2 gives true and true.
void TstCourseRunnerStateWrite::entryEndedByErrorBeforeItsEndIsNotDone_data()
{
    // The action travels as an int, which test data can hold without registering the enum, and is
    // cast back just before the write.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("attempted");
    QTest::addColumn<bool>("dated");
    // Done as the course's results read it (the student's home page among them).
    QTest::addColumn<bool>("done");

    QTest::newRow("drill error at the start") << int(TCourseEnumsNS::cdaDrillError) << 0 << false << false;
    QTest::newRow("drill error at a later question") << int(TCourseEnumsNS::cdaDrillError) << 1 << false << false;
    QTest::newRow("drill error after the last question") << int(TCourseEnumsNS::cdaDrillError) << 2 << true << true;
    QTest::newRow("test error at the start") << int(TCourseEnumsNS::cdaTestError) << 0 << false << false;
    QTest::newRow("student left") << int(TCourseEnumsNS::cdaUserQuit) << 1 << true << false;
    QTest::newRow("student left after the last question") << int(TCourseEnumsNS::cdaUserQuit) << 2 << true << true;
    QTest::newRow("student closed the program") << int(TCourseEnumsNS::cdaUserClosedApp) << 1 << true << false;
    QTest::newRow("student went to another entry") << int(TCourseEnumsNS::cdaCourseNavigation) << 0 << true << false;
    QTest::newRow("entry ended") << int(TCourseEnumsNS::cdaContinue) << 2 << true << true;
}

// An entry of two questions that an error ended before its questions were all asked is
// written with its action and what it was asked, but without the result date that the
// results read as done; an entry ended otherwise keeps its date. One that the student left
// before its questions were all asked keeps its date and is not done either.
void TstCourseRunnerStateWrite::entryEndedByErrorBeforeItsEndIsNotDone()
{
    QFETCH(int, action);
    QFETCH(int, attempted);
    QFETCH(bool, dated);
    QFETCH(bool, done);

    // The course's one entry, a library drill of two questions.
    mDatabase = open({QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) "
                                     "VALUES (%1, 1, 'Beats', %2)")
                          .arg(CourseNum)
                          .arg(int(TEntryType::cetDrillLibrary)),
                      QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 2)")
                          .arg(CourseNum)});
    QVERIFY(mDatabase.isOpen());
    TAppSession session;
    // Must follow the open() above, since makeState() hands the current mDatabase to the session.
    auto state = makeState(session, TCourseType::ctCourse);
    state->entries = {entryWithQuestions(TEntryType::cetDrillLibrary, {11, 12})};
    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));
    state->curEntryNum = 1;
    state->entryAttemptNum = 1;
    state->currentEntry = state->entries.first();
    // Half a minute back, so that the time spent is above zero however fast the test runs.
    state->currentEntry->startTime = QDateTime::currentDateTime().addSecs(-30);
    // Agrees with the QUESTIONS value of the inserted drill row. The writer sees the total through
    // this counter and the results procedure reads the database, so both must say two for "after
    // the last question" to mean the same to each.
    state->currentEntry->counters.drillQ = 2;
    state->currentEntry->counters.att = attempted;
    QVERIFY2(state->writeEntryResult(TCourseEnumsNS::TCourseDrillAction(action), true),
             qPrintable(state->taskResult.fullMessage()));
    // The action and the number attempted are expected in all rows, with or without a date:
    // leaving out the date does not leave out the record of what happened.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ENTRY_ACTION, DRILL_ATTEMPTED, RESULT_DATE IS NOT NULL, "
                                           "TIME_SPENT_MSECS > 0 FROM G_COURSE_RESULT")),
             QStringLiteral("%1|%2|%3|true").arg(action).arg(attempted).arg(dated ? "true" : "false"));
    // The student's last attempt of the course, as its results read it.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ENTRY_NUM, ATTEMPTED, ENTRY_COMPLETED, STATS_DATE IS NOT NULL "
                                           "FROM RES_COURSE_ENTRY(%1, %2, 0, 1, 0, 0, 0, '', '', 1)")
                                .arg(StudentNum)
                                .arg(CourseNum)),
             QStringLiteral("1|%1|%2|%3").arg(attempted).arg(done ? 1 : 0).arg(dated ? "true" : "false"));
}

void TstCourseRunnerStateWrite::testRowsWrittenInAdvance_data()
{
    // The flag chooses the schema, and attemptRow is the text expected from it: result 0, stored
    // marks 1 and, only where the column exists, a null override.
    QTest::addColumn<bool>("withAllowanceColumns");
    QTest::addColumn<QString>("attemptRow");
    QTest::newRow("allowance columns") << true << QStringLiteral("0|1|<null>");
    QTest::newRow("no allowance columns") << false << QStringLiteral("0|1");
}

// A test with entries of four, two and no questions writes three entry rows, six question
// rows and six automatic grade rows as soon as the attempt is made; the attempt row holds
// the allowances only where the schema has them, and no override at or under the limit.
void TstCourseRunnerStateWrite::testRowsWrittenInAdvance()
{
    QFETCH(bool, withAllowanceColumns);
    QFETCH(QString, attemptRow);
    // Replaces the database that init() opened, so it has to come before makeState().
    if (!withAllowanceColumns) {
        // A school database from before the allowances: the result procedures that read
        // them go first.
        mDatabase = open({QStringLiteral("DROP PROCEDURE RES_COURSE_ENTRY"), QStringLiteral("DROP PROCEDURE RES_TEST_ENTRY"),
                          QStringLiteral("ALTER TABLE G_COURSE_ATTEMPT DROP ALLOWANCE_CHECKS, DROP ALLOWANCE_PLAYS, "
                                         "DROP ALLOWANCE_TIME_LIMITS, DROP MAX_ATTEMPTS_OVERRIDE")});
        QVERIFY(mDatabase.isOpen());
    }
    TAppSession session;
    auto state = makeState(session, TCourseType::ctTest);
    state->useStoredMarks = true;
    // Above the RETAKE of 3, yet not stored: attempt 3 is still within the limit and needs no
    // override.
    state->maxAttemptsOverride = 5;
    state->attemptNum = 3;
    // Four, two and no questions make the six question rows counted below. The zeros of the level
    // drill still get rows, only without a question number.
    state->entries = {entryWithQuestions(TEntryType::cetDrillLibrary, {21, 22, 23, 24}),
                      entryWithQuestions(TEntryType::cetDrillLevel, {0, 0}), entryWithQuestions(TEntryType::cetLesson, {})};
    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));

    // The column list has to follow the schema too, because a query that names a dropped column
    // fails as a whole.
    const QString attemptColumns = withAllowanceColumns ? QStringLiteral("ATTEMPT_RESULT, USE_STORED_MARKS, "
                                                                         "MAX_ATTEMPTS_OVERRIDE")
                                                        : QStringLiteral("ATTEMPT_RESULT, USE_STORED_MARKS");
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT %1 FROM G_COURSE_ATTEMPT").arg(attemptColumns)), attemptRow);
    // For a test the same number is kept in TEST_NUM, and COURSE_NUM stays null.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COURSE_NUM, TEST_NUM FROM G_COURSE_USER")),
             QStringLiteral("<null>|%1").arg(CourseNum));
    // Three rows whose entry attempts add up to 3, one for each entry. MAX skips nulls, so a null
    // here means that none of them has a result date yet.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*), SUM(ENTRY_ATTEMPT_NUM), MAX(RESULT_DATE) "
                                           "FROM G_COURSE_RESULT")),
             QStringLiteral("3|3|<null>"));
    // COUNT of a column leaves out nulls: only the library questions 21 to 24 have a number, hence
    // 4 of 6, and no row has a question, answer or assessor stored. The AUTO_GRADED sum of 6 shows
    // that the rows start out as automatically graded.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*), SUM(AUTO_GRADED), SUM(QUESTION_ACTION), "
                                           "SUM(TIME_SPENT_MSECS), SUM(PLAYS_USED), COUNT(QUESTION_NUM), "
                                           "COUNT(QUESTION), COUNT(ANSWER), COUNT(ASSESSOR) "
                                           "FROM G_COURSE_RESULT_QUESTION")),
             QStringLiteral("6|6|0|0|0|4|0|0|0"));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT_Q_GRADE WHERE GRADING_NUM = 0")),
             QStringLiteral("6"));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*), MIN(TIME_SPENT_MSECS) FROM G_COURSE_ATTEMPT_TIME")),
             QStringLiteral("1|0"));
    QCOMPARE(state->resultsCourseNum, CourseNum);
}

void TstCourseRunnerStateWrite::nothingWrittenInPreviewOrWhenGrading_data()
{
    QTest::addColumn<bool>("preview");
    // The flag is also the result expected from the three writers: a preview reports success
    // without writing, a grading state reports failure.
    QTest::newRow("preview") << true;
    QTest::newRow("grading") << false;
}

namespace {

// Differs from the plain state only in what isGrading() answers, so a refusal in the grading row
// can be put down to that answer. The inherited constructors let both be built from the same
// arguments.
class TGradingState : public TPlainRunnerState
{
public:
    using TPlainRunnerState::TPlainRunnerState;
    bool isGrading() const override { return true; }
};

} // namespace

// A teacher's trial run writes nothing but keeps the entry's action, times and the submitted
// result in memory; a grading runner's calls are refused.
void TstCourseRunnerStateWrite::nothingWrittenInPreviewOrWhenGrading()
{
    QFETCH(bool, preview);
    TAppSession session;
    session.setDatabase(mDatabase);
    session.currentUser()->userNum = StudentNum;
    std::unique_ptr<TPlainRunnerState> state = preview
        ? std::make_unique<TPlainRunnerState>(&session, TLtiTaskPtr(), false)
        : std::make_unique<TGradingState>(&session, TLtiTaskPtr(), false);
    state->previewMode = preview;
    state->course->COURSE_NUM = CourseNum;
    state->attemptNum = 1;
    // Gives the writers an owner although no such row exists. Without one, writeTaskCompleted()
    // returns early with success, as completedAndSubmitted() shows, and the refusal while grading
    // would not be reached.
    state->courseUserNum = 99;
    state->attemptStarted = QDateTime::currentDateTime();
    state->entries = {entryWithQuestions(TEntryType::cetDrillLevel, {0})};
    state->currentEntry = state->entries.first();
    state->curEntryNum = 1;

    QCOMPARE(state->writeEmptyEntries(), preview);
    QCOMPARE(state->writeEntryResult(TCourseEnumsNS::cdaUserQuit, true), preview);
    // Checked for both rows: even a refused call has already set the action, the result time and,
    // further down, the attempt's result in memory. A false return does not mean that the state is
    // unchanged.
    QCOMPARE(state->currentEntry->lastDrillAction, int(TCourseEnumsNS::cdaUserQuit));
    QVERIFY(!state->currentEntry->resultTime.isNull());
    QCOMPARE(state->writeSubmitted(true), preview);
    QCOMPARE(state->attemptResult, TCourseEnumsNS::carSubmittedComplete);
    // The message names writeTaskCompleted although the case called writeSubmitted(): the latter
    // settles the attempt's result and leaves the storing, with its refusal, to the former.
    if (!preview) {
        QCOMPARE(state->taskResult.errorType(), TErrorTypeNS::etDatabaseError);
        QVERIFY(state->taskResult.fullMessage().contains(QLatin1String("writeTaskCompleted: Attempt to write when grading.")));
    }
    // The text is put straight after FROM, so an item may bring its own WHERE. G_USER needs one
    // because the student's row is there from the start.
    for (const char *table : {"G_COURSE_USER", "G_COURSE_ATTEMPT", "G_COURSE_RESULT", "G_USER WHERE FIRST_RESULT_TIME IS NOT NULL"})
        QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), QStringLiteral("0"));
}

// A statement that fails late leaves nothing of the entry result, and the in-memory marks
// of what was written (the first result time) are put back, so a retry writes again.
void TstCourseRunnerStateWrite::lockConflictRollsBackTheEntryResult()
{
    TConflictingSession session{StudentNum};
    auto state = makeState(session, TCourseType::ctCourse);
    state->entries = {entryWithQuestions(TEntryType::cetDrillLevel, {0, 0})};
    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));
    state->curEntryNum = 1;
    state->entryAttemptNum = 1;
    state->currentEntry = state->entries.first();
    state->currentEntry->startTime = QDateTime::currentDateTime().addSecs(-5);

    // A clone shares the settings but is a separate connection with transactions of its own, and
    // it has to be opened explicitly. It is opened only after writeEmptyEntries() has succeeded,
    // so the conflict falls on the entry result.
    session.other = QSqlDatabase::cloneDatabase(mDatabase, QStringLiteral("write-other"));
    QVERIFY2(session.other.open(), qPrintable(session.other.lastError().text()));
    QVERIFY(!state->writeEntryResult(TCourseEnumsNS::cdaContinue, true));
    QCOMPARE(state->taskResult.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(session.currentUser()->firstResultTime.isNull());
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT")), QStringLiteral("0"));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT_QUESTION")), QStringLiteral("0"));
    // The course-user row itself survives because an earlier write committed it. Only the new
    // position is undone, back to the null it was created with.
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT LAST_ENTRY_QUESTION_INDEX FROM G_COURSE_USER")),
             QStringLiteral("<null>"));

    // The same state is used again without resetting anything, which works only if the failed call
    // left no mark behind. Both questions get rows although their numbers are 0, since this is a
    // level drill and not a library one.
    QVERIFY2(state->writeEntryResult(TCourseEnumsNS::cdaContinue, true), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT_QUESTION")), QStringLiteral("2"));
    QVERIFY(!session.currentUser()->firstResultTime.isNull());
    QSqlDatabase::removeDatabase(QStringLiteral("write-other"));
}

// Closing an attempt stores its result and end time; a submission after a whole-task
// time-out keeps the expiry; without a course-user row nothing is written.
void TstCourseRunnerStateWrite::completedAndSubmitted()
{
    TAppSession session;
    auto state = makeState(session, TCourseType::ctTest);
    // No writeEmptyEntries() has run yet, so the state has no course-user row. The call counts as
    // a success, and callers cannot tell from it that something was stored.
    QVERIFY2(state->writeTaskCompleted(), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT")), QStringLiteral("0"));

    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));
    // writeSubmitted(true) would otherwise turn the result into carSubmittedComplete; an expiry
    // set beforehand is kept.
    state->attemptResult = TCourseEnumsNS::carCourseExpired;
    QVERIFY2(state->writeSubmitted(true), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ATTEMPT_RESULT, TEST_SUBMITTED IS NOT NULL FROM G_COURSE_ATTEMPT")),
             QStringLiteral("%1|true").arg(int(TCourseEnumsNS::carCourseExpired)));
    // Takes the expiry away again, so that the next call is free to set its own result. It updates
    // the same attempt row, as the single value read below shows.
    state->attemptResult = TCourseEnumsNS::carIncomplete;
    QVERIFY2(state->writeSubmitted(false), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT")),
             QString::number(int(TCourseEnumsNS::carSubmittedIncomplete)));
}

// A launched attempt on a local connection: its learning-platform row is written with the
// attempt, the report at its end fails, named with the platform, and the closed attempt
// stays committed.
void TstCourseRunnerStateWrite::ltiReportFailsOffTheCloud()
{
    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    const TLtiLaunch keptLaunch = settings->mLtiLaunch;
    // The settings are one object for the whole program, and a failing QVERIFY returns from the
    // function at once. The guard puts them back on that path as well; the kept values are
    // declared before it, so they still exist when it runs.
    auto restoreSettings = qScopeGuard([&] {
        settings->mLtiSession = wasLtiSession;
        settings->mLtiLaunch = keptLaunch;
    });
    settings->mLtiSession = true;
    // Starts from an empty launch so that no field of an earlier one remains beside the parsed
    // ones.
    settings->mLtiLaunch = TLtiLaunch();
    TLtiLaunch::parse(settings->mLtiLaunch,
                      QStringLiteral("<lti resource_link_id=\"rl-3\" custom_resource_global=\"0\" custom_resource_task=\"1\" "
                                     "lis_result_sourcedid=\"s-3\" custom_lms_name=\"Campus\"/>"));

    TAppSession session;
    session.setDatabase(mDatabase);
    session.currentUser()->userNum = StudentNum;
    auto task = TLtiTaskPtr::create();
    task->ltiResourceLinkId = QStringLiteral("rl-3");
    // Built directly because makeState() passes an empty task, and this attempt needs the one
    // whose link matches the launch.
    TPlainRunnerState state(&session, task, false);
    state.course->COURSE_NUM = CourseNum;
    state.course->COURSE_TYPE = TCourseType::ctCourse;
    state.attemptNum = 1;
    state.attemptStarted = QDateTime::currentDateTime().addSecs(-60);
    QVERIFY2(state.writeEmptyEntries(), qPrintable(state.taskResult.fullMessage()));
    QVERIFY(state.ltiResultWritten);
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM FROM G_LTI_RESULT")),
             QStringLiteral("%1|rl-3|1").arg(StudentNum));

    state.attemptResult = TCourseEnumsNS::carComplete;
    // False here does not mean that the attempt is still open: its result and end time are
    // committed before the report is tried, as the last check shows.
    QVERIFY(!state.writeTaskCompleted());
    // The short message names the platform by the custom_lms_name of the launch, while the
    // driver's reason is found only in the full message.
    QCOMPARE(state.taskResult.message(), QStringLiteral("A problem occurred reporting the result to Campus."));
    QVERIFY2(state.taskResult.fullMessage().contains(QLatin1String("Cannot return LTI results with this driver")),
             qPrintable(state.taskResult.fullMessage()));
    QCOMPARE(one(mDatabase, QStringLiteral("SELECT ATTEMPT_RESULT, TEST_SUBMITTED IS NOT NULL FROM G_COURSE_ATTEMPT")),
             QStringLiteral("%1|true").arg(int(TCourseEnumsNS::carComplete)));
}

// The stored objects read back as they were written; the columns' counts win over the
// answer's own; bytes that are not binary JSON read as an empty object.
void TstCourseRunnerStateWrite::storedObjectsRoundTrip()
{
    TCourseRunnerQuestion written;
    written.question = QSharedPointer<TDrill::Question>::create();
    written.question->instructions = QStringLiteral("Name the chord");
    written.answer = QSharedPointer<TDrill::UserAnswer>::create();
    written.answer->text = QStringLiteral("D minor");
    // Three different counts show which one wins. Encoding replaces the answer's 9 with the
    // question's playsUsed of 2, and decoding into a question whose playsUsed is 4 sets the answer
    // to 4.
    written.answer->usedPlays = 9;
    written.playsUsed = 2;
    written.assessor = QSharedPointer<TDrillDummyAssessor>::create();
    written.assessor->setTopicNum(197);
    written.assessor->setObjectName(QStringLiteral("not stored"));

    const QByteArray assessorBytes = written.encodedAssessor();
    QVERIFY(!binaryJsonToDocument(assessorBytes).object().contains(QLatin1String("objectName")));
    // Reads the topic from the bytes without building an assessor, so a caller can learn which
    // kind to create before it decodes.
    QCOMPARE(TCourseRunnerQuestion::storedAssessorTopicNum(assessorBytes), 197);

    TCourseRunnerQuestion read;
    read.playsUsed = 4;
    TTaskResult result;
    QVERIFY2(read.decodeQuestion(result, written.encodedQuestion()), qPrintable(result.fullMessage()));
    QVERIFY2(read.decodeAnswer(result, written.encodedAnswer()), qPrintable(result.fullMessage()));
    QCOMPARE(read.question->instructions, QStringLiteral("Name the chord"));
    QCOMPARE(read.answer->text, QStringLiteral("D minor"));
    QCOMPARE(read.answer->usedPlays, 4);
    // Encoding changes the answer in memory too, not just the bytes it returns.
    QCOMPARE(written.answer->usedPlays, 2);
    // decodeAssessor() fills an object the caller has made, unlike decodeQuestion() and
    // decodeAnswer(), which supply their own.
    TDrillDummyAssessor assessor;
    QVERIFY2(TCourseRunnerQuestion::decodeAssessor(result, assessorBytes, &assessor), qPrintable(result.fullMessage()));
    QCOMPARE(assessor.topicNum(), 197);

    TCourseRunnerQuestion garbage;
    // Unreadable bytes are no error: the call returns true and leaves an answer with empty text.
    // The "n" after \x02 is not a hex digit, so the escape ends there and the word stays whole.
    QVERIFY(garbage.decodeAnswer(result, QByteArrayLiteral("\x01\x02not binary json")));
    QCOMPARE(garbage.answer->text, QString());
    // 0 is the answer when no topic can be read.
    QCOMPARE(TCourseRunnerQuestion::storedAssessorTopicNum(QByteArrayLiteral("garbage")), 0);
    // A question object that was never set encodes to no bytes at all.
    QVERIFY(TCourseRunnerQuestion().encodedQuestion().isEmpty());
}

// No case needs a window, so this main runs without a GUI application. The .moc included after it
// is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstCourseRunnerStateWrite)
#include "tst_course_runner_state_write.moc"

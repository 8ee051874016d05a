/*
 * Puts practice runs through TPractiseRunner on two databases, an embedded one and a peer process
 * reached over a cloud connection, and compares the statistics, question and progress rows left
 * behind with the expected ones. A test picks the database with useBackend, gets a running runner
 * from start, overwrites the drill's counters and asked questions, queues the message it expects,
 * ends or advances the run, and reads the rows through readBack. The session, the topic's level
 * list and the current student number are shared by the tests, so init puts the session and
 * student back on the embedded database and empties the tables before each data row. The peer is
 * started by the first data row that needs it and then kept until cleanupTestCase.
 */
#include "application/runners/practise_runner.h"

#include "cloud_peer_fixture.h"
#include "runner_topic_fixture.h"

#include "application/session/app_session.h"
#include "content/course/course_enums.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// The student of the embedded runs, who has no row of G_USER.
constexpr int StudentNum = 4711;

// The stand-in's accounts: an administrator who clears and reads the rows (clearing other
// users' statistics needs that level), and two students.
const QList<TCloudPeerProcess::Account> StandInAccounts = {
    {QStringLiteral("tess"), QStringLiteral("tess's password"), int(TUserAccessLevel::Admin)},
    {QStringLiteral("ann"), QStringLiteral("ann's password"), int(TUserAccessLevel::Student)},
    {QStringLiteral("ben"), QStringLiteral("ben's password"), int(TUserAccessLevel::Student)},
};

// Gives the prefix of the data row names. It is a plain C string because QTest::addRow formats its
// arguments printf-style, and a literal stays valid after the return.
const char *backendName(bool standIn)
{
    return standIn ? "stand-in" : "embedded";
}

// One row of a query as integers; empty when there is none.
QList<int> rowOf(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    // A statement that fails gives the same empty list as one that finds no row. Where a test
    // expects an empty list, the COUNT(*) check beside it tells the two apart.
    if (!query.exec(result, sql) || !query.next())
        return {};
    QList<int> values;
    for (int i = 0; i < query.record().count(); ++i)
        values << query.valueIntAt(i);
    return values;
}

// Returns the first column of the first row, or -1 without a row. A COUNT(*) has a row even for an
// empty table, so there -1 means that the statement failed. startStandIn also uses it to read a
// user number, where -1 can mean an unknown login name too.
int countOf(const QSqlDatabase &database, const QString &sql)
{
    const QList<int> row = rowOf(database, sql);
    return row.isEmpty() ? -1 : row.first();
}

// Executes a statement for its effect. The error text stays in the local result, so the caller
// learns only whether it succeeded.
bool run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    return query.exec(result, sql);
}

} // namespace

// QtTest calls the private slots: initTestCase and cleanupTestCase once around everything, init
// and cleanup around each data row. A slot ending in _data fills the table from which the test of
// the same name fetches its values.
class TstPractiseRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void levelRunWrites_data();
    void levelRunWrites();
    void runsOfOneDayAddUp_data();
    void runsOfOneDayAddUp();
    void failedWriteEndsPracticeOnLevelChange_data();
    void failedWriteEndsPracticeOnLevelChange();

private:
    // The runner's database from now on: the embedded one, or the stand-in's with ann
    // signed in (started on first use); the student is the one of that database.
    bool useBackend(bool standIn, QString &error);
    // Where the test clears and reads the rows: the embedded database, or the stand-in
    // through the teacher.
    QSqlDatabase readBack(bool standIn) const { return standIn ? mTeacher : mFixture.database(); }
    bool clearRows(const QSqlDatabase &database);
    bool startStandIn(QString &error);
    // A runner started at the fixture's level, twice over when twoLevels, for the student.
    std::unique_ptr<TPractiseRunner> start(bool preview, bool twoLevels = false);
    void setCounters(TDrill *drill, int att, int cor, int cxexp, int cxcor, int cxinc);

    // Members are destroyed in reverse order, so the fixture, being first, outlives the session
    // and the window.
    TRunnerTopicFixture mFixture;
    TAppSession mSession;
    QWidget mWindow;
    // The same object that initTestCase appends to the session's syllabus. Through it start()
    // changes the levels of that topic in place.
    QSharedPointer<TSyllabusTopic> mTopicLevels;
    QSharedPointer<TLevel> mLevel;
    // The student of the database in use. init sets it back to the embedded student and useBackend
    // to the one that fits its choice.
    int mStudentNum = StudentNum;

    // Holds the peer's database file. It is declared before mStandIn and so is removed after the
    // process object is gone.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Null until startStandIn has served the database. init takes it as the sign that there are
    // peer rows to clear.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // The administrator's connection, for clearing and reading rows; mAnn is the student's
    // connection, which the session gets for the runner's writes.
    QSqlDatabase mTeacher;
    QSqlDatabase mAnn;
    // Both numbers are read from the peer's G_USER after signing in and are 0 before that.
    int mAnnNum = 0;
    int mBenNum = 0;
};

void TstPractiseRunner::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mSession.setDatabase(mFixture.database());
    TTaskResult result;
    mLevel = QSharedPointer<TLevel>::create();
    // The level is read once, from the embedded database, and the same object then serves the runs
    // on both databases.
    QVERIFY2(mLevel->readDB(result, mFixture.database(), TRunnerTopicFixture::LevelNum, false),
             qPrintable(result.fullMessage()));
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    // The library questions' choices read the syllabus's chord symbols.
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mTopicLevels = QSharedPointer<TSyllabusTopic>::create();
    mTopicLevels->syllabusNum = syllabus->syllabusNum;
    mTopicLevels->topicNum = RunnerTestTopicNum;
    // The syllabus keeps a shared pointer, so later changes made through mTopicLevels show up in
    // the session's syllabus as well.
    syllabus->topics.append(mTopicLevels);
    mSession.syllabi()->append(syllabus);
}

void TstPractiseRunner::init()
{
    TScriptedAnswers::startQueue();
    mSession.setDatabase(mFixture.database());
    mStudentNum = StudentNum;
    mSession.currentUser()->userNum = StudentNum;
    // failedWriteEndsPracticeOnLevelChange may have set this time, and the user object lives on
    // between tests.
    mSession.currentUser()->firstResultTime = QDateTime();
    QVERIFY(clearRows(mFixture.database()));
    if (mStandIn)
        QVERIFY(clearRows(mTeacher));
    // A read inside the writing transaction that cannot see the writes before it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("wait for the commit")));
}

// Deletes without a WHERE clause, so the rows of all users go. The counts in levelRunWrites that
// don't filter by user rely on this. The chain stops at the first statement that fails.
bool TstPractiseRunner::clearRows(const QSqlDatabase &database)
{
    return run(database, QStringLiteral("DELETE FROM G_STATS"))
        && run(database, QStringLiteral("DELETE FROM G_STATS_QUESTION"))
        && run(database, QStringLiteral("DELETE FROM G_PROGRESS"));
}

// Builds the peer step by step: certificate authority, database file, process, two connections,
// the students' numbers. Each step needs the ones before it, and the first to fail ends the call
// with false. Later calls return at once.
bool TstPractiseRunner::startStandIn(QString &error)
{
    if (mStandIn)
        return true;
    const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The database is prepared only once the authority is in place. It gets the fixture's own
    // statements, so the fixture's level, topic and question numbers are used on the peer too.
    if (!TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error)
        || !TCloudPeerFixture::prepareDatabase(path, StandInAccounts, TRunnerTopicFixture::databaseStatements(),
                                               &error))
        return false;
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    if (!mStandIn)
        return false;
    // Hands back the connection even when opening it failed, with the reason in error; the callers
    // must check isOpen(). The two connections need different names, since Qt registers
    // connections by name.
    const auto signIn = [this, &error](const QString &name, const TCloudPeerProcess::Account &account) {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mStandIn->entryPoint().toString(), true);
        if (!database.open())
            error = database.lastError().text();
        return database;
    };
    mTeacher = signIn(QStringLiteral("practise-tess"), StandInAccounts.at(0));
    if (!mTeacher.isOpen())
        return false;
    mAnn = signIn(QStringLiteral("practise-ann"), StandInAccounts.at(1));
    if (!mAnn.isOpen())
        return false;
    const QString userOf = QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'");
    mAnnNum = countOf(mTeacher, userOf.arg(StandInAccounts.at(1).loginName));
    mBenNum = countOf(mTeacher, userOf.arg(StandInAccounts.at(2).loginName));
    // Catches both a missing login, which countOf reports as -1, and a number of 0, which
    // levelRunWrites uses for a user who is not stored.
    if (mAnnNum < 1 || mBenNum < 1) {
        error = QStringLiteral("the stand-in's students have no numbers");
        return false;
    }
    // init has already run for the current data row, but at that time mStandIn was still null and
    // the peer's tables were skipped. They are therefore emptied here.
    return clearRows(mTeacher);
}

// Switches the session's database, the student number and the current user together, so that they
// belong to the same database. Call it before start(), and change the user number only afterwards,
// as it is overwritten here. The peer is not started for the embedded choice.
bool TstPractiseRunner::useBackend(bool standIn, QString &error)
{
    if (standIn && !startStandIn(error))
        return false;
    mSession.setDatabase(standIn ? mAnn : mFixture.database());
    mStudentNum = standIn ? mAnnNum : StudentNum;
    mSession.currentUser()->userNum = mStudentNum;
    return true;
}

void TstPractiseRunner::cleanup()
{
    TScriptedAnswers::clear();
    runnerTestTopic().reset();
    // Objects given to deleteLater() wait for an event loop, which may not run between two tests.
    // A null receiver delivers the pending deletions of all objects now, so none is carried into
    // the next data row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstPractiseRunner::cleanupTestCase()
{
    // The session lets go of its connection first, then both peer connections are closed, and only
    // then is the process object released. Copies of a QSqlDatabase share one connection, so
    // assigning an empty one drops the reference that this member holds.
    mSession.setDatabase(QSqlDatabase());
    mAnn.close();
    mAnn = QSqlDatabase();
    mTeacher.close();
    mTeacher = QSqlDatabase();
    mStandIn.reset();
    mFixture.library().clear();
}

// Returns null when practice does not start, and the runner is destroyed with it. Callers must
// check the pointer before asking for the drill.
std::unique_ptr<TPractiseRunner> TstPractiseRunner::start(bool preview, bool twoLevels)
{
    // Listing the same level twice is enough to give the drill a next level without a second one
    // in the database. Both entries point to one object.
    mTopicLevels->levels = twoLevels ? QList<QSharedPointer<TLevel>>{mLevel, mLevel} : QList{mLevel};
    auto runner = std::make_unique<TPractiseRunner>(&mSession, &mWindow, &mWindow, nullptr, nullptr, preview, false);
    if (!runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum))
        return nullptr;
    return runner;
}

// Puts the drill in the state of a run without asking anything. The number of questions is set
// equal to the number of attempts, as if each question had been answered.
void TstPractiseRunner::setCounters(TDrill *drill, int att, int cor, int cxexp, int cxcor, int cxinc)
{
    drill->counters.que = att;
    drill->counters.att = att;
    drill->counters.cor = cor;
    drill->counters.cxexp = cxexp;
    drill->counters.cxcor = cxcor;
    drill->counters.cxinc = cxinc;
}

void TstPractiseRunner::levelRunWrites_data()
{
    QTest::addColumn<bool>("standIn");
    QTest::addColumn<bool>("storedUser");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("statsWritten");
    QTest::addColumn<bool>("progressWritten");

    // Through the stand-in the student writes these rows for herself, as a student.
    for (const bool standIn : {false, true}) {
        const char *via = backendName(standIn);
        // Five cases for each database make ten data rows. The last two columns are independent: a
        // level left without an answer writes no statistics but does record progress, while a
        // preview, a custom level or an unstored user writes neither.
        QTest::addRow("%s: a student's answered level", via) << standIn << true << false << false << 3 << true << true;
        QTest::addRow("%s: a level left before any answer", via)
            << standIn << true << false << false << 0 << false << true;
        QTest::addRow("%s: preview", via) << standIn << true << true << false << 3 << false << false;
        QTest::addRow("%s: a custom level", via) << standIn << true << false << true << 3 << false << false;
        QTest::addRow("%s: a user not stored", via) << standIn << false << false << false << 3 << false << false;
    }
}

// The student leaves a level run: its counters, the library questions it asked and the
// level reached are written for the student and the day, or nothing at all.
void TstPractiseRunner::levelRunWrites()
{
    QFETCH(bool, standIn);
    QFETCH(bool, storedUser);
    QFETCH(bool, preview);
    QFETCH(bool, custom);
    QFETCH(int, answered);
    QFETCH(bool, statsWritten);
    QFETCH(bool, progressWritten);

    QString error;
    QVERIFY2(useBackend(standIn, error), qPrintable(error));
    // Number 0 stands for a user without a row. It is set after useBackend, which has just entered
    // the student's number.
    const int userNum = storedUser ? mStudentNum : 0;
    mSession.currentUser()->userNum = userNum;
    std::unique_ptr<TPractiseRunner> runner = start(preview);
    QVERIFY2(runner, qPrintable(TScriptedAnswers::asked().isEmpty() ? QString()
                                                                     : TScriptedAnswers::asked().first().text));
    TDrill *drill = runner->currentDrill();
    QVERIFY(drill);
    if (custom) {
        // Comes before the counters and asked questions are set, so that these land on the level
        // with which the run ends.
        drill->resetToCustomLevel();
        QVERIFY(drill->currentLevel());
    }
    // With 3 answered the counters are 3 attempted, 2 correct (2 * 3 / 3), and 12, 9 and 3 for the
    // complex values. With 0 they are all zero, the case of a level left before any answer.
    setCounters(drill, answered, 2 * answered / 3, 4 * answered, 3 * answered, answered);
    drill->currentLevel()->askedQuestions = {TRunnerTopicFixture::FirstQuestionNum,
                                             TRunnerTopicFixture::SecondQuestionNum};
    // The score message depends on answers and preview alone. A custom level and an unstored user
    // still show it, although nothing is written for them.
    if (answered > 0 && !preview)
        TScriptedAnswers::enqueue({QStringLiteral("information"), 0, QStringLiteral("Practice Score"), {}});
    // The spy has to be connected before the run ends, as the count is checked right after
    // questionEnded returns.
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    // Whole seconds around the end of the run, as a timestamp may come back without its fraction.
    const QDateTime endsAfter = QDateTime::currentDateTime().addSecs(-1);
    runner->questionEnded(TCourseEnumsNS::cdaUserQuit);
    const QDateTime endsBefore = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(finished.count(), 1);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));

    // On the peer this is a different connection from the one that wrote, so the checks see what
    // was committed.
    const QSqlDatabase db = readBack(standIn);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    if (statsWritten) {
        // The time of the run's end, which the reports show as the time of the practice.
        QSqlQuery stamp(db);
        QVERIFY2(stamp.exec(QStringLiteral("SELECT STATS_TIMESTAMP FROM G_STATS WHERE USER_NUM = %1").arg(userNum))
                     && stamp.next(),
                 qPrintable(stamp.lastError().text()));
        const QDateTime written = stamp.value(0).toDateTime();
        QVERIFY2(written >= endsAfter && written <= endsBefore, qPrintable(written.toString(Qt::ISODateWithMs)));
    }
    const QList<int> stats = rowOf(
        db, QStringLiteral("SELECT PRAC_ATTEMPTED, PRAC_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT "
                           "FROM G_STATS WHERE LEVEL_DEF_NUM = %1 AND USER_NUM = %2 AND STATS_DATE = '%3'")
                .arg(TRunnerTopicFixture::LevelNum)
                .arg(userNum)
                .arg(today));
    // The tables were empty before the run, so the stored values must equal the counters
    // themselves: 3, 2, 12, 9, 3 for three answers.
    const QList<int> expectedStats{answered, 2 * answered / 3, 4 * answered, 3 * answered, answered};
    QCOMPARE(stats, statsWritten ? expectedStats : QList<int>());
    // Counts without a user or date, so a row written under another number or day fails the test
    // as well.
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS")), statsWritten ? 1 : 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS_QUESTION WHERE LEVEL_DEF_NUM = %1 AND "
                                        "USER_NUM = %2 AND STATS_DATE = '%3' AND QUESTION_NUM IN (%4, %5)")
                             .arg(TRunnerTopicFixture::LevelNum)
                             .arg(userNum)
                             .arg(today)
                             .arg(TRunnerTopicFixture::FirstQuestionNum)
                             .arg(TRunnerTopicFixture::SecondQuestionNum)),
             statsWritten ? 2 : 0);
    const QList<int> expectedProgress{TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum,
                                      TRunnerTopicFixture::LevelNum};
    QCOMPARE(rowOf(db, QStringLiteral("SELECT SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM FROM G_PROGRESS "
                                      "WHERE USER_NUM = %1")
                           .arg(userNum)),
             progressWritten ? expectedProgress : QList<int>());
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_PROGRESS")), progressWritten ? 1 : 0);
    // The runner reports the topic only when statistics were written; otherwise the number is 0,
    // even if progress was saved.
    QCOMPARE(runner->statsTopicNum(), statsWritten ? RunnerTestTopicNum : 0);
}

void TstPractiseRunner::runsOfOneDayAddUp_data()
{
    QTest::addColumn<bool>("standIn");
    for (const bool standIn : {false, true})
        QTest::addRow("%s", backendName(standIn)) << standIn;
}

// Two runs of one level on one day collect in one statistics row: the first inserts it,
// the second reads it and adds to it. A question asked in both keeps one row, one asked
// only in the second gets its own.
void TstPractiseRunner::runsOfOneDayAddUp()
{
    QFETCH(bool, standIn);
    QString error;
    QVERIFY2(useBackend(standIn, error), qPrintable(error));
    // The first question is asked in both runs and the second one only in the later run: three
    // askings that must end as two rows.
    const QList<QList<int>> askedByRun{{TRunnerTopicFixture::FirstQuestionNum},
                                       {TRunnerTopicFixture::FirstQuestionNum, TRunnerTopicFixture::SecondQuestionNum}};
    const QList<int> answeredByRun{2, 5};
    for (int i = 0; i < answeredByRun.size(); ++i) {
        const int answered = answeredByRun.at(i);
        // Each pass has its own runner, destroyed at the end of the pass. The second run can
        // therefore know of the first only through the database and the objects that the tests
        // share.
        std::unique_ptr<TPractiseRunner> runner = start(false);
        QVERIFY(runner);
        // The first run counts 2, 1, 4, 2, 2 and the second 5, 4, 10, 5, 5.
        setCounters(runner->currentDrill(), answered, answered - 1, 2 * answered, answered, answered);
        runner->currentDrill()->currentLevel()->askedQuestions = askedByRun.at(i);
        TScriptedAnswers::enqueue({QStringLiteral("information"), 0, QStringLiteral("Practice Score"), {}});
        runner->questionEnded(TCourseEnumsNS::cdaUserQuit);
        QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
        QCOMPARE(runner->statsTopicNum(), RunnerTestTopicNum);
    }
    const QSqlDatabase db = readBack(standIn);
    // One row with the sums 7, 5, 14, 7, 7 shows that the second run was added to the first.
    // Overwriting would leave 5, 4, 10, 5, 5, and a second insert would give a count of 2.
    QCOMPARE(rowOf(db, QStringLiteral("SELECT COUNT(*), SUM(PRAC_ATTEMPTED), SUM(PRAC_CORRECT), SUM(COMPLEX_EXPECTED), "
                                      "SUM(COMPLEX_CORRECT), SUM(COMPLEX_INCORRECT) FROM G_STATS WHERE USER_NUM = %1")
                           .arg(mStudentNum)),
             (QList<int>{1, 7, 5, 14, 7, 7}));
    // A count of 2 with these two limits means one row for each question. It takes the first
    // question's number to be the smaller.
    QCOMPARE(rowOf(db, QStringLiteral("SELECT COUNT(*), MIN(QUESTION_NUM), MAX(QUESTION_NUM) FROM G_STATS_QUESTION "
                                      "WHERE USER_NUM = %1")
                           .arg(mStudentNum)),
             (QList<int>{2, TRunnerTopicFixture::FirstQuestionNum, TRunnerTopicFixture::SecondQuestionNum}));
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_PROGRESS WHERE USER_NUM = %1").arg(mStudentNum)), 1);
}

void TstPractiseRunner::failedWriteEndsPracticeOnLevelChange_data()
{
    // The cause is a piece of text that must appear in the runner's error message, so a write that
    // fails for some other reason does not pass.
    QTest::addColumn<bool>("standIn");
    QTest::addColumn<QString>("cause");

    QTest::newRow("embedded: a trigger refuses the statistics") << false << QStringLiteral("statistics refused");
    // Signed in as ann, the runner writes in ben's name: the stand-in refuses the commit.
    QTest::newRow("stand-in: rows in another student's name")
        << true << QStringLiteral("You may change only your own rows of G_STATS");
}

// A level change whose results cannot be written shows why, ends practice once and moves
// no further: no level change, no next question, nothing of the run committed.
void TstPractiseRunner::failedWriteEndsPracticeOnLevelChange()
{
    QFETCH(bool, standIn);
    QFETCH(QString, cause);

    QString error;
    QVERIFY2(useBackend(standIn, error), qPrintable(error));
    const QSqlDatabase db = readBack(standIn);
    int userNum = mStudentNum;
    if (standIn) {
        // Only the user number changes. The session keeps the connection of the student who is
        // signed in, and this mismatch is what the peer refuses.
        userNum = mBenNum;
        mSession.currentUser()->userNum = userNum;
        // Ben's first result time is his own business; the refusal is the statistics'.
        mSession.currentUser()->firstResultTime = QDateTime::currentDateTime();
    } else {
        // The exception must exist before the trigger that raises it can be created, and for the
        // same reason the guard below drops the trigger first.
        QVERIFY(run(db, QStringLiteral("CREATE EXCEPTION E_PRACTISE_TEST 'statistics refused'")));
        QVERIFY(run(db, QStringLiteral("CREATE TRIGGER T_PRACTISE_TEST FOR G_STATS BEFORE INSERT AS "
                                       "BEGIN EXCEPTION E_PRACTISE_TEST; END")));
    }
    // A failing QVERIFY or QCOMPARE returns from the function at once, and the guard still removes
    // the trigger then, which would otherwise refuse the statistics of later tests. Being declared
    // before the runner, it acts after the runner is destroyed.
    const auto dropTrigger = qScopeGuard([db, standIn] {
        if (!standIn) {
            run(db, QStringLiteral("DROP TRIGGER T_PRACTISE_TEST"));
            run(db, QStringLiteral("DROP EXCEPTION E_PRACTISE_TEST"));
        }
    });

    std::unique_ptr<TPractiseRunner> runner = start(false, true);
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();
    // Without a next level, the unchanged level index checked below would prove nothing.
    QVERIFY(drill->hasNextLevel());
    // No form may exist yet, which counts as 0. The same expression is evaluated after the level
    // change, and an equal count means that no further question was shown.
    const int formsShown = runnerTestTopic().lastForm ? runnerTestTopic().lastForm->showCount() : 0;
    setCounters(drill, 2, 1, 2, 1, 1);
    drill->currentLevel()->askedQuestions = {TRunnerTopicFixture::FirstQuestionNum};
    // The error is the only message queued. A score message or a second error would break the
    // queue check or the count of one below.
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Write practice results"),
                               QStringLiteral("An error has occurred while saving your practice score.")});
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    runner->nextLevel();
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    QVERIFY2(runner->taskResult.fullMessage().contains(cause), qPrintable(runner->taskResult.fullMessage()));
    QCOMPARE(finished.count(), 1);
    // The drill is still on its first level, and its attempts below are still 2, so the counters
    // were not reset for a new level.
    QCOMPARE(drill->currentLevelIndex(), 0);
    QCOMPARE(runnerTestTopic().lastForm ? runnerTestTopic().lastForm->showCount() : 0, formsShown);
    QCOMPARE(drill->counters.att, 2);
    const QStringList tables{QStringLiteral("G_STATS"), QStringLiteral("G_STATS_QUESTION"), QStringLiteral("G_PROGRESS")};
    // The embedded trigger refuses G_STATS alone, yet the other two tables must be empty for this
    // user too: the three are written together or not at all.
    for (const QString &table : tables)
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE USER_NUM = %2").arg(table).arg(userNum)), 0);
    QCOMPARE(runner->statsTopicNum(), 0);
}

// Supplies main() with the application object that the window and forms need. The moc file is
// included after it because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TstPractiseRunner)
#include "tst_practise_runner.moc"

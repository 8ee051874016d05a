// A user's progress map, first result time, welcome flag and agreements, and the clearing
// of practice, course and test results, against copies of the packaged database.

#include "content/users/user.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

namespace {

// Runs TUser's database methods against databases that each test opens and seeds with SQL
// statements. A test calls the method, then checks the rows read back by plain SELECTs and, where
// the user object holds state, that object too. Three things recur: the result in the row, the
// untouched rows of the second user, and what is left after a failure or a rollback. The progress
// and first-result-time tests depend on the order of their steps, since one user object and one
// database carry on from block to block. The _data slots supply the table rows for the test slot
// of the same name.
const int Anna = 1000001;
// Bert is mostly the bystander: his rows share syllabus, course or test numbers with Anna's, so a
// statement that forgets to restrict by user changes them and fails the comparison.
const int Bert = 1000002;

// The numbers are written out again inside the SQL, so they must change together with Anna and
// Bert. Both SHOW_ flags start at 1, which lets an acceptance show as a 0. SHOW_FIRST_LOGIN_SCREEN
// is not given, yet showFirstLogin() expects 1 for Bert, so that test relies on what the database
// fills in.
const QStringList Users = {
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, SHOW_LICENSE, SHOW_PRIVACY_POLICY) "
                   "VALUES (1000001, 'anna', 1, 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, SHOW_LICENSE, SHOW_PRIVACY_POLICY) "
                   "VALUES (1000002, 'bert', 1, 1)"),
};

// Refuses every agreement row, so that the acceptance fails after its G_USER update.
const QString RefuseAgreements = QStringLiteral(
    "CREATE TRIGGER FIXTURE_REFUSE FOR G_USER_AGREEMENT BEFORE INSERT AS BEGIN "
    "EXCEPTION E_CLASS_NOT_ON_FILE 'refused'; END");

// Turns the progress entries into tuples, which compare as a whole. The order of progress() is
// kept, so each comparison with entries() checks the sorting as well as the values.
QList<std::tuple<int, int, int>> entries(const TUser &user)
{
    QList<std::tuple<int, int, int>> found;
    for (const TUser::TProgressEntry &entry : user.progress())
        found.append({entry.syllabusNum, entry.topicNum, entry.levelDefNum});
    return found;
}

// A stored wall time taken as UTC.
QDateTime storedUtc(const QVariant &value)
{
    // Date and time are relabelled as UTC, not converted. A stored 09:30 becomes 09:30 UTC,
    // whereas converting a local 09:30 on a machine at UTC+2 would give 07:30 and miss the range
    // checked in acceptances().
    const QDateTime stored = value.toDateTime();
    return QDateTime(stored.date(), stored.time(), Qt::UTC);
}

} // namespace

class tst_UserProgress : public QObject
{
    Q_OBJECT

private slots:
    void progressLoadAndUpdate();
    void progressWithoutNumber();
    void firstResultTime();
    void showFirstLogin();
    void acceptances_data();
    void acceptances();
    void acceptanceFails_data();
    void acceptanceFails();
    void agreementWithoutTime();
    void clearResults_data();
    void clearResults();

private:
    // One object serves all test slots, but each slot calls open() anew, once per data row. The
    // exact row counts expected below hold only because no rows of an earlier run are left in the
    // database.
    TPackagedTestDatabase mDatabases{QStringLiteral("user_progress")};
};

// Goes through load, committed update, rolled-back update and reload with the same user object, so
// each expected list builds on the step before it.
void tst_UserProgress::progressLoadAndUpdate()
{
    // The rows go in unsorted, 47/12 before 2/30 before 47/3, so the ascending order expected
    // below cannot come from the order of insertion. Bert's 900 has the same key 47/12 as Anna's
    // 300 and would surface if the load ignored the user number.
    const QSqlDatabase database = mDatabases.open(
        Users
        + QStringList{QStringLiteral("INSERT INTO G_PROGRESS VALUES (1000001, 47, 12, 300)"),
                      QStringLiteral("INSERT INTO G_PROGRESS VALUES (1000001, 2, 30, 500)"),
                      QStringLiteral("INSERT INTO G_PROGRESS VALUES (1000001, 47, 3, 310)"),
                      QStringLiteral("INSERT INTO G_PROGRESS VALUES (1000002, 47, 12, 900)")});
    // QVERIFY leaves the test function when it fails, so nothing below runs on an invalid
    // database.
    QVERIFY(database.isValid());
    TUser user;
    user.userNum = Anna;
    TTaskResult result;
    QVERIFY(user.progressLoad(result, database));
    QCOMPARE(entries(user), (QList<std::tuple<int, int, int>>{{2, 30, 500}, {47, 3, 310}, {47, 12, 300}}));
    QCOMPARE(user.progressLevel(47, 12), 300);
    // Topic 30 exists under syllabus 2 only, so the pair 47/30 has no entry and the level is 0.
    QCOMPARE(user.progressLevel(47, 30), 0);
    // The numbers of an existing entry, swapped: 0 shows that syllabus and topic are not mixed up.
    QCOMPARE(user.progressLevel(12, 47), 0);

    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // The first call changes a stored level from 300 to 301, the second adds a key that has no
        // row yet, so both the update and the insert path are taken.
        QVERIFY(user.progressUpdate(result, query, 47, 12, 301));
        QVERIFY(user.progressUpdate(result, query, 10, 5, 200));
        // Without this commit the end of the block would undo both updates, as the next block
        // shows.
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The new 10/5 stands between 2/30 and 47/3: an added entry is put in its sorted place in
    // memory, without a reload.
    QCOMPARE(entries(user),
             (QList<std::tuple<int, int, int>>{{2, 30, 500}, {10, 5, 200}, {47, 3, 310}, {47, 12, 301}}));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM FROM G_PROGRESS "
                            "ORDER BY 1, 2, 3"),
             (QStringList{"1000001|2|30|500", "1000001|10|5|200", "1000001|47|3|310", "1000001|47|12|301",
                          "1000002|47|12|900"}));

    // Updated inside a transaction that rolls back, changed and added levels are the stored ones again.
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // The same key is changed twice, 301 to 302 to 303, so the rollback has to go back to 301,
        // the value before the transaction, and not just one step to 302. The entry 9/1 is new and
        // has to vanish altogether.
        QVERIFY(user.progressUpdate(result, query, 47, 12, 302));
        QVERIFY(user.progressUpdate(result, query, 47, 12, 303));
        QVERIFY(user.progressUpdate(result, query, 9, 1, 100));
        // While the transaction is open, the object already answers with the uncommitted level.
        QCOMPARE(user.progressLevel(47, 12), 303);
    }
    // Leaving the block without a commit rolls back, and by this point the object's own map has
    // been put back too, with no call on the user in between.
    QCOMPARE(entries(user),
             (QList<std::tuple<int, int, int>>{{2, 30, 500}, {10, 5, 200}, {47, 3, 310}, {47, 12, 301}}));

    // A reload gives what is stored and nothing more.
    TUser again;
    // A second object starts without any entries, so equality with the first proves that memory
    // and table agree after the rollback.
    again.userNum = Anna;
    QVERIFY(again.progressLoad(result, database));
    QCOMPARE(entries(again), entries(user));
}

// A user whose number was never set has no progress: load and update both report success but
// neither reads nor writes.
void tst_UserProgress::progressWithoutNumber()
{
    // The row under number 0 is there to be ignored. A load that simply queried for 0 would pick
    // up its level 300.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_PROGRESS VALUES (0, 47, 12, 300)")});
    QVERIFY(database.isValid());
    TUser user;
    TTaskResult result;
    QVERIFY(user.progressLoad(result, database));
    QVERIFY(user.progress().isEmpty());
    TSqlQuery query(database);
    // Returns true although nothing is stored: the map stays empty and the table still counts the
    // one seeded row.
    QVERIFY(user.progressUpdate(result, query, 47, 3, 310));
    QVERIFY(user.progress().isEmpty());
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COUNT(*) FROM G_PROGRESS"), QStringList{"1"});
}

// The time is written once per user and kept afterwards. The steps share the row of Anna, and the
// NULL set in the middle is also the starting point for the rollback part.
void tst_UserProgress::firstResultTime()
{
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    const QDateTime first(QDate(2026, 2, 1), QTime(9, 30));
    const QDateTime later(QDate(2026, 2, 3), QTime(10, 0));
    TUser user;
    user.userNum = Anna;
    TTaskResult result;
    TSqlQuery query(database);
    // Sets the field and the row together, here without an explicit TSqlTransaction.
    QVERIFY(user.updateFirstResultTime(result, query, first));
    QCOMPARE(user.firstResultTime, first);
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT FIRST_RESULT_TIME FROM G_USER WHERE USER_NUM = 1000001")
                 .toDateTime(),
             first);

    // The earlier time stays, and nothing is written even where the row differs.
    QVERIFY(TPackagedTestDatabase::run(database, "UPDATE G_USER SET FIRST_RESULT_TIME = NULL WHERE USER_NUM = 1000001"));
    // The row was emptied behind the object's back. That it stays NULL shows the decision is made
    // from the time held in the object, and that skipping the write still counts as success.
    QVERIFY(user.updateFirstResultTime(result, query, later));
    QCOMPARE(user.firstResultTime, first);
    QVERIFY(TPackagedTestDatabase::value(database, "SELECT FIRST_RESULT_TIME FROM G_USER WHERE USER_NUM = 1000001")
                .isNull());
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));

    // Written inside a transaction that rolls back, the time is forgotten, so a retry writes it.
    TUser fresh;
    // This object has no first result time and the row is NULL as well, so the next call is a true
    // first write.
    fresh.userNum = Anna;
    {
        TSqlTransaction transaction(database);
        TSqlQuery inside(database);
        QVERIFY(fresh.updateFirstResultTime(result, inside, later));
        QCOMPARE(fresh.firstResultTime, later);
    }
    // If the object kept the time after the rollback, the next call would take it as already
    // stored and skip the write, leaving the row NULL for good.
    QVERIFY(fresh.firstResultTime.isNull());
    QVERIFY(fresh.updateFirstResultTime(result, query, later));
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT FIRST_RESULT_TIME FROM G_USER WHERE USER_NUM = 1000001")
                 .toDateTime(),
             later);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
}

// Clears and sets the flag again through a static method that takes the user number. Bert's 1
// shows that only the given user's row is changed.
void tst_UserProgress::showFirstLogin()
{
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    TTaskResult result;
    QVERIFY(TUser::updateUserShowFirstLogin(result, Anna, false, database));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, SHOW_FIRST_LOGIN_SCREEN FROM G_USER ORDER BY 1"),
             (QStringList{"1000001|0", "1000002|1"}));
    QVERIFY(TUser::updateUserShowFirstLogin(result, Anna, true, database));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT SHOW_FIRST_LOGIN_SCREEN FROM G_USER WHERE USER_NUM = 1000001"),
             QStringList{"1"});
}

// The single column picks the method under test: true for acceptLicense(), false for
// acceptPrivacyPolicy().
void tst_UserProgress::acceptances_data()
{
    QTest::addColumn<bool>("license");
    QTest::newRow("terms of use") << true;
    QTest::newRow("privacy policy") << false;
}

void tst_UserProgress::acceptances()
{
    QFETCH(bool, license);
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    // One second of slack on each side absorbs precision lost in storage. A time of 12:00:00.900
    // cut to 12:00:00 would otherwise seem to lie before the call.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    TTaskResult result;
    // Both are static members with the same signature, so the choice gives an ordinary function
    // pointer that is called without an object.
    const auto accept = license ? &TUser::acceptLicense : &TUser::acceptPrivacyPolicy;
    QVERIFY2(accept(result, Anna, database), qPrintable(result.fullMessage()));
    // A second acceptance, when the flag is already 0, must succeed as well and add its own
    // agreement row.
    QVERIFY(accept(result, Anna, database));
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

    // Agreement number 0 is the terms of use, 1 the privacy policy.
    const QString agreement = license ? QStringLiteral("0") : QStringLiteral("1");
    // Every acceptance is kept.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, AGREEMENT_NUM FROM G_USER_AGREEMENT"),
             (QStringList{"1000001|" + agreement, "1000001|" + agreement}));
    // MAX takes the later of the two acceptances, the one LICENSE_TIMESTAMP is compared with
    // below.
    const QDateTime accepted = storedUtc(TPackagedTestDatabase::value(
        database, "SELECT MAX(ACCEPTANCE_DATE) FROM G_USER_AGREEMENT"));
    QVERIFY2(accepted >= before && accepted <= after, qPrintable(accepted.toString(Qt::ISODate)));
    // Only the flag of the accepted document drops to 0; the other flag and both of Bert's stay at
    // 1.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, SHOW_LICENSE, SHOW_PRIVACY_POLICY FROM G_USER ORDER BY 1"),
             (QStringList{license ? "1000001|0|1" : "1000001|1|0", "1000002|1|1"}));
    const QVariant stamp = TPackagedTestDatabase::value(
        database, "SELECT LICENSE_TIMESTAMP FROM G_USER WHERE USER_NUM = 1000001");
    // The terms of use also stamp the user row, with exactly the time of the newest agreement row,
    // so both must be written from one time value and a repeat overwrites the stamp. The privacy
    // policy leaves the stamp NULL.
    if (license)
        QCOMPARE(storedUtc(stamp), accepted);
    else
        QVERIFY(stamp.isNull());
}

void tst_UserProgress::acceptanceFails_data()
{
    // Same column and rows, so the failure is tried for both methods too.
    acceptances_data();
}

void tst_UserProgress::acceptanceFails()
{
    QFETCH(bool, license);
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    // The trigger raises an exception that is not created here, so the database must already
    // define E_CLASS_NOT_ON_FILE. G_USER stays writable, which lets the first statement of the
    // acceptance succeed.
    QVERIFY(TPackagedTestDatabase::run(database, RefuseAgreements));
    TTaskResult result;
    const auto accept = license ? &TUser::acceptLicense : &TUser::acceptPrivacyPolicy;
    QVERIFY(!accept(result, Anna, database));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // The flag update before the failing insert is rolled back.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT SHOW_LICENSE, SHOW_PRIVACY_POLICY, LICENSE_TIMESTAMP FROM G_USER "
                            "WHERE USER_NUM = 1000001"),
             QStringList{"1|1|<null>"});
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COUNT(*) FROM G_USER_AGREEMENT"), QStringList{"0"});
}

void tst_UserProgress::agreementWithoutTime()
{
    const QSqlDatabase database = mDatabases.open(Users);
    QVERIFY(database.isValid());
    TTaskResult result;
    // A null time is stored as NULL instead of being replaced by the current time. rows() shows it
    // as <null>.
    QVERIFY(TUser::recordAgreement(result, Bert, 1, QDateTime(), database));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, AGREEMENT_NUM, ACCEPTANCE_DATE FROM G_USER_AGREEMENT"),
             QStringList{"1000002|1|<null>"});
}

// The last three columns list what must remain after the operation, not what is removed.
void tst_UserProgress::clearResults_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("enrolments");
    QTest::addColumn<QStringList>("ltiResults");
    QTest::addColumn<QString>("stats");

    // Anna (1000001): enrolments 1 and 2 in courses 10 and 11, 3 a test inside course 10,
    // 4 and 5 the tests 20 and 21 on their own; Bert (1000002): 6 in course 10, 7 test 20.
    const QStringList allEnrolments{"1", "2", "3", "4", "5", "6", "7"};
    const QStringList allLti{"1000001|c10", "1000001|c11", "1000001|t20", "1000001|t21", "1000002|c10",
                             "1000002|t20"};
    // Practice results live in G_STATS alone: Anna's two rows go and Bert's one stays, while
    // enrolments and LTI results are untouched.
    QTest::newRow("practice") << "prac" << allEnrolments << allLti << "1000002";
    // Enrolment 3 goes along with 1 and 2: it names test 20 but also course 10, and a course
    // number makes it a course result.
    QTest::newRow("courses") << "course" << QStringList{"4", "5", "6", "7"}
                             << QStringList{"1000001|t20", "1000001|t21", "1000002|c10", "1000002|t20"}
                             << "1000001,1000001,1000002";
    // Course 10 takes both its own enrolment 1 and the test inside it, 3. Course 11 keeps
    // enrolment 2 and its LTI result.
    QTest::newRow("one course") << "course10" << QStringList{"2", "4", "5", "6", "7"}
                                << QStringList{"1000001|c11", "1000001|t20", "1000001|t21", "1000002|c10",
                                               "1000002|t20"}
                                << "1000001,1000001,1000002";
    // Only enrolments without a course number count as tests, so 4 and 5 go and 3 stays.
    QTest::newRow("tests") << "test" << QStringList{"1", "2", "3", "6", "7"}
                           << QStringList{"1000001|c10", "1000001|c11", "1000002|c10", "1000002|t20"}
                           << "1000001,1000001,1000002";
    // Test 20 occurs twice for Anna, in enrolments 3 and 4. Only 4, the one outside a course, is
    // removed.
    QTest::newRow("one test, not inside courses") << "test20" << QStringList{"1", "2", "3", "5", "6", "7"}
                                                  << QStringList{"1000001|c10", "1000001|c11", "1000001|t21",
                                                                 "1000002|c10", "1000002|t20"}
                                                  << "1000001,1000001,1000002";
}

void tst_UserProgress::clearResults()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, enrolments);
    QFETCH(QStringList, ltiResults);
    QFETCH(QString, stats);

    // An LTI result holds only a link id, and G_LTI_TASK tells which course or test that link
    // belongs to, so the tasks are inserted before the results. Anna and Bert share the links c10
    // and t20, so a clearing by link alone would also take Bert's results.
    const QSqlDatabase database = mDatabases.open(
        Users
        + QStringList{
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (1, 1000001, 10, NULL)"),
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (2, 1000001, 11, NULL)"),
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (3, 1000001, 10, 20)"),
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (4, 1000001, NULL, 20)"),
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (5, 1000001, NULL, 21)"),
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (6, 1000002, 10, NULL)"),
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                           "VALUES (7, 1000002, NULL, 20)"),
            QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('c10', 10, NULL)"),
            QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('c11', 11, NULL)"),
            QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('t20', NULL, 20)"),
            QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('t21', NULL, 21)"),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000001, 'c10')"),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000001, 'c11')"),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000001, 't20')"),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000001, 't21')"),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000002, 'c10')"),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000002, 't20')"),
            QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000001, 1, '2024-03-01')"),
            QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000001, 2, '2024-03-01')"),
            QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000002, 1, '2024-03-01')"),
        });
    QVERIFY(database.isValid());

    TTaskResult result;
    // Starts as false so that a row with an operation name that matches no branch fails instead of
    // passing without a call.
    bool ok = false;
    if (operation == QLatin1String("prac"))
        ok = TUser::clearUserPracResults(result, Anna, database);
    else if (operation == QLatin1String("course"))
        ok = TUser::clearUserCourseResults(result, Anna, database);
    else if (operation == QLatin1String("course10"))
        ok = TUser::clearUserSingleCourseResults(result, Anna, 10, database);
    else if (operation == QLatin1String("test"))
        ok = TUser::clearUserTestResults(result, Anna, database);
    else if (operation == QLatin1String("test20"))
        ok = TUser::clearUserSingleTestResults(result, Anna, 20, database);
    QVERIFY2(ok, qPrintable(result.fullMessage()));

    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COURSE_USER_NUM FROM G_COURSE_USER ORDER BY 1"), enrolments);
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, LTI_RESOURCE_LINK_ID FROM G_LTI_RESULT ORDER BY 1, 2"), ltiResults);
    // There is one number per remaining row, so Anna's two untouched rows appear as 1000001 twice.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM FROM G_STATS ORDER BY 1").join(QLatin1Char(',')), stats);
}

// Supplies main() with a QCoreApplication, as no window is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_UserProgress)
#include "tst_user_progress.moc"

/*
 * Checks what a TAppSession reads from a database and what it then holds in memory: rule sets,
 * scoring bands, and the entry count and total time of a course. The database tests open a
 * packaged database with their own SQL statements, hand it to a new session through setDatabase
 * and then change the tables directly, so that a changed or unchanged answer shows whether the
 * session has read again. The databases object is declared before the session and so outlives it.
 * courseSession needs no database and only follows the session's lifetime.
 */
#include "application/app_session.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

class TstAppSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rulesetsReloadWhenForcedOrEmpty();
    void scoringBandsReadOnFirstUseAndAgainAfterAFailure();
    void courseSession();
    void reloadCourseExtraFields_data();
    void reloadCourseExtraFields();
};

void TstAppSession::rulesetsReloadWhenForcedOrEmpty()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open(
        {QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULES_BLOB) VALUES (1000000, 'A', '{}')")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    TTaskResult result;
    // Not forced, yet the table is read, because a new session holds no rule sets.
    QVERIFY2(session.reloadPartWritingRulesets(result, false), qPrintable(result.fullMessage()));
    // The count is taken from the session and not written as a number, so the test holds however
    // many rule sets the packaged database brings along; only the difference of one matters below.
    const qsizetype count = session.partWritingRulesets().size();
    QVERIFY(session.partWritingRulesets().findByNum(1000000));

    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME) VALUES (1000001, 'B')")));
    // Held rule sets are kept until a forced reload.
    QVERIFY(session.reloadPartWritingRulesets(result, false));
    QCOMPARE(session.partWritingRulesets().size(), count);
    QVERIFY(session.reloadPartWritingRulesets(result, true));
    QCOMPARE(session.partWritingRulesets().size(), count + 1);
    // Emptying the collection through the reference that the session returns is enough to make the
    // next unforced reload read again, this time with the added row.
    session.partWritingRulesets().clear();
    QVERIFY(session.reloadPartWritingRulesets(result, false));
    QCOMPARE(session.partWritingRulesets().size(), count + 1);
}

void TstAppSession::scoringBandsReadOnFirstUseAndAgainAfterAFailure()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open({QStringLiteral("DROP TABLE G_SCORING_BAND")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    // Both warnings must be announced before scoringBands() raises them, and QtTest fails the test
    // if one of them does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G_SCORING_BAND")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to read scoring bands .*G_SCORING_BAND")));
    QVERIFY(session.scoringBands().isEmpty());

    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("CREATE TABLE G_SCORING_BAND (FROM_PERCENT INTEGER NOT NULL PRIMARY KEY, "
                                 "TO_PERCENT INTEGER NOT NULL, BAND_TEXT VARCHAR(100) DEFAULT '' NOT NULL)")));
    // One band from 0 to 100 percent, so that 50 falls into it.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (0, 100, 'Done')")));
    // The failed read is tried again on the next request.
    QCOMPARE(session.scoringBands().bandText(50), QStringLiteral("Done"));
    // With the table emptied, a second read would give 0 bands; a size of 1 shows that the held
    // ones answer.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_SCORING_BAND")));
    // Once read, the bands are kept.
    QCOMPARE(session.scoringBands().size(), 1);
}

void TstAppSession::courseSession()
{
    QCOMPARE(TCourseSession::current(), nullptr);
    {
        TAppSession session;
        QCOMPARE(TCourseSession::current(), &session);
        // The last two characters of the locale name: en_US gives US.
        QCOMPARE(session.systemIso(), QLocale::system().name().right(2));
    }
    // A session that is gone is no longer reached.
    QCOMPARE(TCourseSession::current(), nullptr);
}

void TstAppSession::reloadCourseExtraFields_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<int>("totalTime");

    // A course without entries gives 0 and 0, which is a valid answer and no error.
    QTest::newRow("no entries") << QStringList{} << 0 << 0;
    // The highest entry number, gaps and all, and the sum of every time limit.
    QTest::newRow("entries with a gap") << QStringList{"1, 60", "2, 0", "5, 45"} << 5 << 105;
}

void TstAppSession::reloadCourseExtraFields()
{
    QFETCH(QStringList, entries);
    QFETCH(int, entryCount);
    QFETCH(int, totalTime);

    // Course 1000002 is there to be left out: if its entry 9 with 600 seconds were counted, the
    // row with the gap would give 9 and 705 instead of 5 and 105.
    QStringList statements{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
                           QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000002)"),
                           QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) "
                                          "VALUES (1000002, 9, 600)")};
    for (const QString &entry : entries) {
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) "
                                     "VALUES (1000001, %1)")
                          .arg(entry);
    }
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open(statements);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    // No row expects -1, so a 0 found afterwards was written by the call.
    int count = -1;
    int time = -1;
    TTaskResult result;
    QVERIFY2(session.reloadCourseExtraFields(result, 1000001, count, time), qPrintable(result.fullMessage()));
    QCOMPARE(count, entryCount);
    QCOMPARE(time, totalTime);

    // A failed read leaves the values as they were.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("ALTER TABLE G_COURSE_ENTRY DROP TIME_LIMIT_SECS")));
    // Dropping the column makes the query itself fail, and the warning has to name that column.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TIME_LIMIT_SECS")));
    QVERIFY(!session.reloadCourseExtraFields(result, 1000001, count, time));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QCOMPARE(count, entryCount);
    QCOMPARE(time, totalTime);
}

QTEST_GUILESS_MAIN(TstAppSession)
#include "tst_app_session.moc"

/*
 * Checks that the tables holding course attempts, results and grades accept the update-or-insert
 * statements of TSqlQuery, matching rows on the whole key. Each data row names a table, the parent
 * rows it needs and three saves: a key with first values, the same key with second values, and a
 * neighbouring key with the first values again. The table must then hold exactly two rows, the
 * first updated and the second new. Two further tests cover the numbering of course users and the
 * removal of everything below a deleted one. The SQL constants build on each other and are run
 * from parent to child.
 */
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "packaged_test_database.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariantMap>
#include <QtTest/QTest>

namespace {

// The top of a chain of four rows: courseUser, attempt, result, question. Each key extends the one
// before it, so a setup list names them in this order and stops at the parent of the table under
// test.
const QString courseUser = QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) "
                                          "VALUES (1, 1000001, 40)");
const QString attempt = QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (1, 1)");
// Entry 1, first try, under attempt 1 of course user 1. The "result" data row saves entry 2
// instead and does not use this constant.
const QString result = QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                      "ENTRY_ATTEMPT_NUM) VALUES (1, 1, 1, 1)");
// Question 1 of the result above; a grade needs it as its parent.
const QString question = QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                        "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM) VALUES (1, 1, 1, 1, 1)");

// The text has no offset, so it is read as local time. The times used below fall on the day
// Europe's clocks go forward: the attempt's 02:30 lies in the hour that Central European time
// skips. The expected rows want the same clock time back.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

// Binds every column of the table, NULL where values has none, as the runner's builder
// statements do.
bool upsert(TTaskResult &taskResult, const QSqlDatabase &database, const QString &table, const QVariantMap &values)
{
    TSqlQuery query(database);
    // On failure the caller reports the message in taskResult, so nothing more is said here.
    if (!query.prepareInsert(taskResult, table, TSqlQuery::uoiUpdateOrInsert))
        return false;
    // The column list comes from the schema, not from values. A name in values that matches no
    // column is therefore ignored without an error, and names must be spelled in the same case as
    // the schema gives them.
    const QSqlRecord columns = TSqlSchema::forDatabase(database)->record(table);
    // The placeholder is a colon and the column name, which the prepared statement has to use as
    // well. A name missing from values gives an invalid QVariant, so an update also clears what an
    // earlier save stored there: in "question grade" the remark "draft" turns into NULL because
    // the second save leaves it out.
    for (int i = 0; i < columns.count(); ++i)
        query.bindValue(QLatin1Char(':') + columns.fieldName(i), values.value(columns.fieldName(i)));
    return query.exec(taskResult);
}

// Works on its own copy of values, so the fetched key can be merged again for the next save. Where
// both maps hold a name, the entry from more wins.
QVariantMap merged(QVariantMap values, const QVariantMap &more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

} // namespace

class TestAttemptTables : public QObject
{
    Q_OBJECT

private slots:
    void updateOrInsertMatchesKey_data();
    void updateOrInsertMatchesKey();
    void courseUserKeys();
    void clearingCourseUserTakesEverythingUnderIt();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("attempt_tables")};
};

// For a row to be useful, second should differ from first in some column that select reads;
// otherwise a second save that did nothing would pass unnoticed.
void TestAttemptTables::updateOrInsertMatchesKey_data()
{
    // Statements that add the parent rows, run while the database is opened. An empty list means
    // that the table is filled without any.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("key");
    // Used twice, for the row that is then updated and for the one under otherKey.
    QTest::addColumn<QVariantMap>("first");
    QTest::addColumn<QVariantMap>("second");
    // The key with only its last column changed: a row of its own.
    QTest::addColumn<QVariantMap>("otherKey");
    // Must sort by the key, since expected is compared in order. Timestamps are cast to
    // varchar(24), which is just long enough: 10 characters of date, a space, 8 of time, a point
    // and 4 decimals.
    QTest::addColumn<QString>("select");
    // One string for each row, with fields separated by | and NULL written as <null>. The last row
    // shows the first values under otherKey, which is why the later run in "attempt time" has a
    // latest time before its own start.
    QTest::addColumn<QStringList>("expected");

    // Saved over the short text "old", so the update has to make the stored value much longer,
    // while the row under the other key keeps "old".
    const QString token = QString::fromLatin1("eyJ0b2tlbiI6").repeated(120); // 1,440 characters

    // Both expected rows have user 1000001 and course 40, so the match must rest on
    // COURSE_USER_NUM alone. The second row shows NULL in the five columns that first leaves out,
    // but 0 for LAST_ATTEMPT_NUM, which it sets.
    QTest::newRow("course user") << QStringList{} << QStringLiteral("G_COURSE_USER")
                                 << QVariantMap{{"COURSE_USER_NUM", 1}}
                                 << QVariantMap{{"USER_NUM", 1000001}, {"COURSE_NUM", 40}, {"LAST_ATTEMPT_NUM", 0}}
                                 << QVariantMap{{"USER_NUM", 1000001}, {"COURSE_NUM", 40}, {"COURSE_ENTRY_NUM", 3},
                                                {"TEST_NUM", 41}, {"LAST_ATTEMPT_NUM", 2}, {"LAST_ENTRY_NUM", 3},
                                                {"LAST_ENTRY_ATTEMPT_NUM", 1}, {"LAST_ENTRY_QUESTION_INDEX", 4}}
                                 << QVariantMap{{"COURSE_USER_NUM", 2}}
                                 << QStringLiteral("select COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM, "
                                                   "LAST_ATTEMPT_NUM, LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, "
                                                   "LAST_ENTRY_QUESTION_INDEX from G_COURSE_USER order by 1")
                                 << QStringList{"1|1000001|40|3|41|2|3|1|4", "2|1000001|40|<null>|<null>|0|<null>|<null>|<null>"};
    // The result goes from 0 to 6 and the check allowance from 1.0 to 1.5. Whole numbers come back
    // without decimals, so 2.0 is expected as "2". Attempt 2 gets only the three first values, and
    // its other columns stay NULL.
    QTest::newRow("attempt") << QStringList{courseUser} << QStringLiteral("G_COURSE_ATTEMPT")
                             << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}}
                             << QVariantMap{{"ATTEMPT_RESULT", 0}, {"USE_STORED_MARKS", 0}, {"ALLOWANCE_CHECKS", 1.0}}
                             << QVariantMap{{"ATTEMPT_RESULT", 6}, {"USE_STORED_MARKS", 1}, {"ALLOWANCE_CHECKS", 1.5},
                                            {"ALLOWANCE_PLAYS", 2.0}, {"ALLOWANCE_TIME_LIMITS", 1.25},
                                            {"MAX_ATTEMPTS_OVERRIDE", 5},
                                            {"TEST_SUBMITTED", at("2026-03-29T02:30:00")}}
                             << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 2}}
                             << QStringLiteral("select COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, USE_STORED_MARKS, ALLOWANCE_CHECKS, "
                                               "ALLOWANCE_PLAYS, ALLOWANCE_TIME_LIMITS, MAX_ATTEMPTS_OVERRIDE, "
                                               "cast(TEST_SUBMITTED as varchar(24)) from G_COURSE_ATTEMPT order by 1")
                             << QStringList{"1|6|1|1.5|2|1.25|5|2026-03-29 02:30:00.0000",
                                            "2|0|0|1|<null>|<null>|<null>|<null>"};
    // A run is told apart by its start, so a second run of the attempt is a row of its own.
    QTest::newRow("attempt time") << QStringList{courseUser, attempt} << QStringLiteral("G_COURSE_ATTEMPT_TIME")
                                  << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1},
                                                 {"ATTEMPT_STARTED", at("2026-03-29T01:50:00")}}
                                  << QVariantMap{{"ATTEMPT_LATEST", at("2026-03-29T01:50:00")}, {"TIME_SPENT_MSECS", 0}}
                                  << QVariantMap{{"ATTEMPT_LATEST", at("2026-03-29T03:10:00")}, {"TIME_SPENT_MSECS", 1200000}}
                                  << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1},
                                                 {"ATTEMPT_STARTED", at("2026-03-30T09:00:00")}}
                                  << QStringLiteral("select cast(ATTEMPT_STARTED as varchar(24)), "
                                                    "cast(ATTEMPT_LATEST as varchar(24)), TIME_SPENT_MSECS "
                                                    "from G_COURSE_ATTEMPT_TIME order by 1")
                                  << QStringList{"2026-03-29 01:50:00.0000|2026-03-29 03:10:00.0000|1200000",
                                                 "2026-03-30 09:00:00.0000|2026-03-29 01:50:00.0000|0"};
    // GRADING_NUM 0 is an ordinary key value here and must not be taken for a missing one. Status
    // 0 becomes 1 for grading 0, while grading 1 starts with 0.
    QTest::newRow("attempt grading") << QStringList{courseUser, attempt} << QStringLiteral("G_COURSE_ATTEMPT_GRADING")
                                     << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"GRADING_NUM", 0}}
                                     << QVariantMap{{"GRADING_STATUS", 0}} << QVariantMap{{"GRADING_STATUS", 1}}
                                     << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"GRADING_NUM", 1}}
                                     << QStringLiteral("select GRADING_NUM, GRADING_STATUS from G_COURSE_ATTEMPT_GRADING "
                                                       "order by 1")
                                     << QStringList{"0|1", "1|0"};
    // The first save holds nothing but the key, so a row with its ten other selected columns NULL
    // must be accepted; the second save then fills them all. Both rows belong to entry 2, so the
    // select sorts by the entry's attempt number as well.
    QTest::newRow("result") << QStringList{courseUser, attempt} << QStringLiteral("G_COURSE_RESULT")
                            << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"ENTRY_NUM", 2},
                                           {"ENTRY_ATTEMPT_NUM", 1}}
                            << QVariantMap{}
                            << QVariantMap{{"RESULT_DATE", at("2026-03-29T03:10:00")},
                                           {"ENTRY_ATTEMPT_STARTED", at("2026-03-29T01:55:00")}, {"ENTRY_ACTION", 2},
                                           {"DRILL_ATTEMPTED", 10}, {"DRILL_CORRECT", 8}, {"COMPLEX_EXPECTED", 20},
                                           {"COMPLEX_CORRECT", 15}, {"COMPLEX_INCORRECT", 3}, {"COMPLEX_MARKS", 12},
                                           {"TIME_SPENT_MSECS", 900000}}
                            << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"ENTRY_NUM", 2},
                                           {"ENTRY_ATTEMPT_NUM", 2}}
                            << QStringLiteral("select ENTRY_NUM, ENTRY_ATTEMPT_NUM, cast(RESULT_DATE as varchar(24)), "
                                              "cast(ENTRY_ATTEMPT_STARTED as varchar(24)), ENTRY_ACTION, DRILL_ATTEMPTED, "
                                              "DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, "
                                              "COMPLEX_MARKS, TIME_SPENT_MSECS from G_COURSE_RESULT order by 1, 2")
                            << QStringList{"2|1|2026-03-29 03:10:00.0000|2026-03-29 01:55:00.0000|2|10|8|20|15|3|12|900000",
                                           "2|2|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"};
    // The three binary values are 5 bytes each, four letters and one control byte, and
    // octet_length shows that none was cut or padded. USER_TEMPO and USER_TIMESIG start at 0 and
    // end as NULL, because the second save leaves them out. The other key is question 3, so
    // question numbers may have gaps.
    QTest::newRow("result question") << QStringList{courseUser, attempt, result}
                                     << QStringLiteral("G_COURSE_RESULT_QUESTION")
                                     << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"ENTRY_NUM", 1},
                                                    {"ENTRY_ATTEMPT_NUM", 1}, {"DRILL_QUESTION_NUM", 1}}
                                     << QVariantMap{{"AUTO_GRADED", 1}, {"QUESTION_ACTION", 0}, {"USER_TEMPO", 0},
                                                    {"USER_TIMESIG", 0}}
                                     << QVariantMap{{"QUESTION_NUM", 77}, {"QUESTION_ACTION", 2}, {"AUTO_GRADED", 0},
                                                    {"QUESTION_ATTEMPT_STARTED", at("2026-03-29T02:05:00")},
                                                    {"TIME_SPENT_MSECS", 4000}, {"PLAYS_USED", 2}, {"PLAYS2_USED", 1},
                                                    {"RECORDS_USED", 3}, {"QUESTION", QByteArray("qbjs\x01")},
                                                    {"ASSESSOR", QByteArray("qbjs\x02")}, {"ANSWER", QByteArray("qbjs\x03")}}
                                     << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"ENTRY_NUM", 1},
                                                    {"ENTRY_ATTEMPT_NUM", 1}, {"DRILL_QUESTION_NUM", 3}}
                                     << QStringLiteral("select DRILL_QUESTION_NUM, QUESTION_NUM, QUESTION_ACTION, AUTO_GRADED, "
                                                       "cast(QUESTION_ATTEMPT_STARTED as varchar(24)), TIME_SPENT_MSECS, "
                                                       "PLAYS_USED, PLAYS2_USED, RECORDS_USED, octet_length(QUESTION), "
                                                       "octet_length(ASSESSOR), octet_length(ANSWER), QUESTION_JSON, "
                                                       "ANSWER_JSON, USER_TEMPO, USER_TIMESIG "
                                                       "from G_COURSE_RESULT_QUESTION order by 1")
                                     << QStringList{"1|77|2|0|2026-03-29 02:05:00.0000|4000|2|1|3|5|5|5|<null>|<null>|<null>|<null>",
                                                    "3|<null>|0|1|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
                                                    "<null>|<null>|0|0"};
    // Needs all four parent rows, as its key is the question's key plus GRADING_NUM. After the
    // update grading 0 has its marks and no remark, while grading 1 keeps "draft" with 0 expected
    // and no marks.
    QTest::newRow("question grade") << QStringList{courseUser, attempt, result, question}
                                    << QStringLiteral("G_COURSE_RESULT_Q_GRADE")
                                    << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"ENTRY_NUM", 1},
                                                   {"ENTRY_ATTEMPT_NUM", 1}, {"DRILL_QUESTION_NUM", 1}, {"GRADING_NUM", 0}}
                                    << QVariantMap{{"COMPLEX_EXPECTED", 0}, {"GRADING_REMARKS", QStringLiteral("draft")}}
                                    << QVariantMap{{"COMPLEX_EXPECTED", 4}, {"COMPLEX_CORRECT", 3}, {"COMPLEX_INCORRECT", 1},
                                                   {"COMPLEX_MARKS", 2}}
                                    << QVariantMap{{"COURSE_USER_NUM", 1}, {"COURSE_ATTEMPT_NUM", 1}, {"ENTRY_NUM", 1},
                                                   {"ENTRY_ATTEMPT_NUM", 1}, {"DRILL_QUESTION_NUM", 1}, {"GRADING_NUM", 1}}
                                    << QStringLiteral("select GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                                                      "COMPLEX_INCORRECT, COMPLEX_MARKS, GRADING_REMARKS, PRIVATE_REMARKS "
                                                      "from G_COURSE_RESULT_Q_GRADE order by 1")
                                    << QStringList{"0|4|3|1|2|<null>|<null>", "1|0|<null>|<null>|<null>|draft|<null>"};
    // The login token is longer than any other text the program keeps; it must come back whole.
    QTest::newRow("lti result") << QStringList{} << QStringLiteral("G_LTI_RESULT")
                                << QVariantMap{{"USER_NUM", 1000001}, {"LTI_RESOURCE_LINK_ID", QStringLiteral("link-7")},
                                               {"ATTEMPT_NUM", 1}}
                                << QVariantMap{{"LTI_SESSION", QStringLiteral("old")}}
                                << QVariantMap{{"LTI_SESSION", token}}
                                << QVariantMap{{"USER_NUM", 1000001}, {"LTI_RESOURCE_LINK_ID", QStringLiteral("link-7")},
                                               {"ATTEMPT_NUM", 2}}
                                << QStringLiteral("select ATTEMPT_NUM, LTI_SESSION from G_LTI_RESULT order by 1")
                                << QStringList{"1|" + token, "2|old"};
}

void TestAttemptTables::updateOrInsertMatchesKey()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, table);
    QFETCH(QVariantMap, key);
    QFETCH(QVariantMap, first);
    QFETCH(QVariantMap, second);
    QFETCH(QVariantMap, otherKey);
    QFETCH(QString, select);
    QFETCH(QStringList, expected);

    // Each data row opens the database with its own setup, and expected counts on the table
    // holding nothing but what the three saves write.
    const QSqlDatabase database = mDatabases.open(setup);
    QVERIFY(database.isValid());
    TTaskResult taskResult;
    // Inserts the row. A failed save ends the test here, so the later ones never run on a
    // half-prepared table.
    QVERIFY2(upsert(taskResult, database, table, merged(key, first)), qPrintable(taskResult.message()));
    // The same key again: this has to change the row just written. A plain insert would either
    // fail on the key or leave a third row for the comparison to find.
    QVERIFY2(upsert(taskResult, database, table, merged(key, second)), qPrintable(taskResult.message()));
    // Differs only in the last key column, so a match on fewer columns would overwrite the first
    // row instead of adding one.
    QVERIFY2(upsert(taskResult, database, table, merged(otherKey, first)), qPrintable(taskResult.message()));
    // Compares the complete list, so a missing or extra row fails as surely as a wrong value.
    QCOMPARE(TPackagedTestDatabase::rows(database, select), expected);
}

void TestAttemptTables::courseUserKeys()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isValid());
    TTaskResult taskResult;
    TSqlQuery query(database);
    // Two calls in a row with no insert between them: the second must still move on, so the number
    // can't be derived from the rows in the table.
    const int firstKey = query.nextTableKey(taskResult, QStringLiteral("G_COURSE_USER"));
    const int secondKey = query.nextTableKey(taskResult, QStringLiteral("G_COURSE_USER"));
    QVERIFY2(taskResult.isOk(), qPrintable(taskResult.message()));
    // Only the sign of the first key is fixed, not its value, so the test doesn't depend on where
    // the numbering starts.
    QVERIFY(firstKey > 0);
    QCOMPARE(secondKey, firstKey + 1);
}

// Clearing results deletes course-user rows alone; nothing of theirs may stay behind.
void TestAttemptTables::clearingCourseUserTakesEverythingUnderIt()
{
    // Gives course user 1 a row in each of the six tables below G_COURSE_USER, and course user 2
    // only an attempt. Parents come before children, and the delete has to be last so that there
    // is something to remove. A new table under the course user needs an insert here and a count
    // below.
    const QSqlDatabase database = mDatabases.open(
        {courseUser, attempt, result, question,
         QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (2, 1000002, 40)"),
         QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (2, 1)"),
         QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED) "
                        "VALUES (1, 1, '2026-03-29 01:50:00')"),
         QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM) "
                        "VALUES (1, 1, 0)"),
         QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM) VALUES (1, 1, 1, 1, 1, 0)"),
         QStringLiteral("DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM = 1")});
    QVERIFY(database.isValid());
    // RDB$DATABASE is Firebird's system table with a single row, so selecting from it returns the
    // six counts as one line.
    const QString counts = QStringLiteral(
        "select (select count(*) from G_COURSE_ATTEMPT), (select count(*) from G_COURSE_ATTEMPT_TIME), "
        "(select count(*) from G_COURSE_ATTEMPT_GRADING), (select count(*) from G_COURSE_RESULT), "
        "(select count(*) from G_COURSE_RESULT_QUESTION), (select count(*) from G_COURSE_RESULT_Q_GRADE) "
        "from RDB$DATABASE");
    // Before the delete the counts would be 2|1|1|1|1|1. The 1 that remains is the attempt of
    // course user 2, which shows that the delete reaches only the rows of the user it names.
    QCOMPARE(TPackagedTestDatabase::rows(database, counts), QStringList{"1|0|0|0|0|0"});
}

// These tests show no widgets, so they run with a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestAttemptTables)
#include "tst_attempt_tables.moc"

/*
 * Tests the TCourse operations that work directly on stored rows: copying a course, deleting and
 * exchanging entries, clearing results, and listing entries that do not suit a browser or a
 * review. Each test opens a database filled from fixtureRows, calls the operation and compares
 * rows read back by SQL with values worked out from the fixture. Entry titles E1 to E5 and results
 * of 10 times the entry number act as labels, so a row can still be recognised after its entry
 * number has changed. Deleting runs on the caller's query, while the other operations take the
 * connection.
 */
#include "content/course/records/course.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

using TDb = TPackagedTestDatabase;

// Course 1000 (options 500, class 10, country US, a time slot) has five entries: 1 a
// level drill of level 70 (topic 9001) with a library question, options and a figured
// chord, 2 a library drill with question 801 (type 5), 3 a test entry running test 2000,
// 4 a page, 5 a level drill of level 71 (topic 9002). Test 2000 (browser only) has
// two entries. User 5 has attempt 1 of the course (results for every entry, questions and
// grades on entry 5, resume position on entry 4), a run of test 2000 from entry 3 and an
// attempt at test 2000 on its own; user 6 stopped in question 3 of entry 2. LTI task
// 'link-c' opens the course, 'link-t' the test.
const QStringList fixtureRows{
    QStringLiteral("DELETE FROM G_COURSE"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (10, 'Ten')"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (5, 'five', 10)"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME) VALUES (9001, 'Intervals here')"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME) VALUES (9002, 'Chords here')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_NAME) VALUES (70, 9001, 'L70')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_NAME) VALUES (71, 9002, 'L71')"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_TYPE) VALUES (800, 3)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_TYPE) VALUES (801, 5)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (70, 1, 801)"),
    QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US) VALUES (500, 0)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, SORT_KEY, GROUP_NAME, "
                   "DRILL_OPTIONS_NUM, UUID, CREATED) VALUES (1000, 0, 2, 'Source', 'SK', 'Group', 500, "
                   "'6f1c1d2e-8a3b-4c5d-9e0f-a1b2c3d4e5f6', '2020-01-01 00:00:00')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, TARGET_PLATFORM) VALUES "
                   "(2000, 1, 2, 'Browser test', 2)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000, 10)"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000, 'US')"),
    QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME) VALUES (1000, '2025-01-01 09:00:00')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1000, 1, 0, 'E1')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1000, 2, 4, 'E2')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TEST_NUM) VALUES "
                   "(1000, 3, 2, 'E3', 2000)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1000, 4, 3, 'E4')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1000, 5, 0, 'E5')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS) VALUES "
                   "(1000, 1, 70, 11)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (1000, 2, 12)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS) VALUES "
                   "(1000, 5, 71, 15)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                   "VALUES (1000, 1, 1, 800)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                   "VALUES (1000, 2, 1, 801)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (1000, 1, '{}')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) VALUES "
                   "(1000, 1, 1, 4)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (2000, 1, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (2000, 2, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ENTRY_NUM) VALUES "
                   "(1, 5, 1000, 4)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM) "
                   "VALUES (2, 5, 1000, 3, 2000)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (3, 5, 2000)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ENTRY_NUM, "
                   "LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX) VALUES (4, 6, 1000, 2, 2, 3)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (1, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (2, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (3, 1)"),
    QStringLiteral("EXECUTE BLOCK AS DECLARE e INTEGER = 1; BEGIN WHILE (e <= 5) DO BEGIN "
                   "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                   "DRILL_CORRECT) VALUES (1, 1, :e, 1, 10 * :e); e = e + 1; END END"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                   "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM) VALUES (1, 1, 5, 1, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                   "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) VALUES (1, 1, 5, 1, 1, 0, 7)"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                   "DRILL_CORRECT) VALUES (2, 1, 1, 1, 99)"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                   "DRILL_CORRECT) VALUES (3, 1, 2, 1, 98)"),
    QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM) VALUES ('link-c', 1000)"),
    QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, TEST_NUM) VALUES ('link-t', 2000)"),
    QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, TEST_NUM) VALUES ('link-other', 3000)"),
    QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES (5, 'link-c', 1)"),
    QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES (5, 'link-t', 1)"),
    QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES (5, 'link-other', 1)"),
};

// Entry number, title and drill questions of a course's entries.
const QString entriesSql = QStringLiteral(
    "SELECT e.ENTRY_NUM, e.ENTRY_TITLE, d.QUESTIONS FROM G_COURSE_ENTRY e LEFT JOIN G_COURSE_ENTRY_DRILL d "
    "ON d.COURSE_NUM = e.COURSE_NUM AND d.ENTRY_NUM = e.ENTRY_NUM WHERE e.COURSE_NUM = %1 ORDER BY 1");
// The course's own results by entry, with the marks of their graded questions.
const QString resultsSql = QStringLiteral(
    "SELECT r.ENTRY_NUM, r.DRILL_CORRECT, (SELECT SUM(g.COMPLEX_MARKS) FROM G_COURSE_RESULT_Q_GRADE g "
    "WHERE g.COURSE_USER_NUM = r.COURSE_USER_NUM AND g.ENTRY_NUM = r.ENTRY_NUM) FROM G_COURSE_RESULT r "
    "WHERE r.COURSE_USER_NUM = 1 ORDER BY 1");

} // namespace

// Lets QTest columns and QFETCH carry an optional string. The macro has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(std::optional<QString>)

class TstCourseEditing : public QObject
{
    Q_OBJECT

private:
    // Source of the databases. The tests change the rows they work on, so each one calls open()
    // again instead of sharing a connection.
    TDb mCopies{QStringLiteral("course_editing")};

private Q_SLOTS:
    // Qt Test runs these slots in the order declared and calls a _data slot before the test it
    // belongs to.
    void copyCourse_data();
    void copyCourse();
    void deleteCourseEntries();
    void deleteStopsAtTheFirstFailure();
    void moveEntries();
    void clearCourseSingleResults();
    void findNonBrowserEntries_data();
    void findNonBrowserEntries();
    void findNonReviewableEntries();
};

// An unset optional leaves what the copy took from the source, while a set one replaces it, even
// with an empty string.
void TstCourseEditing::copyCourse_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("group");
    QTest::addColumn<QString>("expected");

    // With neither value given, the name, sort key and group are those of course 1000.
    QTest::newRow("procedure only") << std::optional<QString>() << std::optional<QString>()
                                    << QStringLiteral("Source|SK|Group");
    // A new name also becomes the sort key: 'SK' gives way to "Copy", and the group stays.
    QTest::newRow("renamed") << std::optional<QString>(QStringLiteral("Copy")) << std::optional<QString>()
                             << QStringLiteral("Copy|Copy|Group");
    // The optional holds an empty string, so the group is cleared. The expected text ends in
    // nothing and not in <null>, so the column holds an empty text.
    QTest::newRow("renamed and regrouped") << std::optional<QString>(QStringLiteral("Copy"))
                                           << std::optional<QString>(QString()) << QStringLiteral("Copy|Copy|");
}

// Compares the copy with its source from the outside in: the header texts, the options and
// identity that must differ, the entries, the child tables, and last the attempts, which must not
// be copied.
void TstCourseEditing::copyCourse()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, group);
    QFETCH(QString, expected);

    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TTaskResult result;
    const int copy = TCourse::copyCourse(result, 1000, db, name, group);
    // A positive return value is the number of the new course, so anything else counts as failure.
    QVERIFY2(copy > 0, qPrintable(result.fullMessage()));
    QVERIFY(copy != 1000);

    const QString num = QString::number(copy);
    QCOMPARE(TDb::rows(db, "SELECT COURSE_NAME, SORT_KEY, GROUP_NAME FROM G_COURSE WHERE COURSE_NUM = " + num),
             QStringList{expected});
    // Drill options, UUID and creation time of its own.
    const QStringList own = TDb::rows(db, "SELECT c.DRILL_OPTIONS_NUM <> 500, c.UUID <> s.UUID, c.CREATED > s.CREATED, "
                                          "o.RHYTHM_US FROM G_COURSE c JOIN G_COURSE s ON s.COURSE_NUM = 1000 "
                                          "JOIN G_DRILL_OPTIONS o ON o.DRILL_OPTIONS_NUM = c.DRILL_OPTIONS_NUM "
                                          "WHERE c.COURSE_NUM = " + num);
    // The first three columns compare the copy with course 1000 and must all differ in the
    // expected direction. The final 0 is RHYTHM_US of options 500, so the new options row carries
    // the source's value under its own number.
    QCOMPARE(own, QStringList{QStringLiteral("true|true|true|0")});
    // The same query runs for both courses, so numbers, titles and question counts must agree,
    // including the null count of the test and page entries.
    QCOMPARE(TDb::rows(db, entriesSql.arg(copy)), TDb::rows(db, entriesSql.arg(1000)));
    for (const char *table : {"G_COURSE_CLASS", "G_COURSE_COUNTRY", "G_COURSE_TIMESLOT", "G_COURSE_ENTRY_QUESTION",
                              "G_COURSE_ENTRY_OPTIONS", "G_COURSE_ENTRY_FIGURED_CHORD"}) {
        // arg() fills the lowest marker left: the table name takes %1 here, and the later arg()
        // calls put the course number in %2.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COURSE_NUM = %2").arg(table);
        QCOMPARE(TDb::value(db, count.arg(copy)).toInt(), TDb::value(db, count.arg(1000)).toInt());
        // Equal counts alone would also pass at 0 and 0, so the table must really hold rows of the
        // copy.
        QVERIFY2(TDb::value(db, count.arg(copy)).toInt() > 0, table);
    }
    // The source has three such rows, numbers 1, 2 and 4, and none may follow into the copy.
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_USER WHERE COURSE_NUM = " + num).toInt(), 0);
}

// Deletes two neighbouring entries at once and checks that everything keyed by entry number closes
// the gap in step: drill settings, results, grades and resume positions.
void TstCourseEditing::deleteCourseEntries()
{
    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TTaskResult result;
    {
        // The operation takes a query and leaves the commit to its caller. The block ends the
        // transaction before the rows are read.
        TSqlTransaction transaction(db);
        TSqlQuery query(db);
        // Both numbers refer to the numbering before the call. If 3 were looked up after entry 2
        // had gone and the rest had moved up, E4 would be deleted in place of E3.
        QVERIFY2(TCourse::deleteCourseEntries(result, 1000, {2, 3}, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // Entries 1, 4 and 5 are left as 1, 2 and 3, their drill settings, results and graded
    // questions with them.
    QCOMPARE(TDb::rows(db, entriesSql.arg(1000)),
             (QStringList{QStringLiteral("1|E1|11"), QStringLiteral("2|E4|<null>"), QStringLiteral("3|E5|15")}));
    // The marks tell where a row came from: 40 belonged to entry 4 and 50 to entry 5, whose grade
    // of 7 has moved with it to entry 3.
    QCOMPARE(TDb::rows(db, resultsSql),
             (QStringList{QStringLiteral("1|10|<null>"), QStringLiteral("2|40|<null>"), QStringLiteral("3|50|7")}));
    // The run of the test that entry 3 started is gone, the attempt at the test on its own
    // is untouched, and the resume position followed entry 4.
    // A student who stopped in the deleted entry 2 starts the entry now numbered 2 afresh.
    QCOMPARE(TDb::rows(db, "SELECT COURSE_USER_NUM, LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX "
                           "FROM G_COURSE_USER ORDER BY 1"),
             (QStringList{QStringLiteral("1|2|0|<null>"), QStringLiteral("3|0|0|<null>"),
                          QStringLiteral("4|2|0|<null>")}));
    // Attempt 3 was made at test 2000 outside the course, so its result has to survive the
    // deletion of entry 3, which runs the same test.
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = 3").toInt(), 1);
    // Entries 1 and 2 had one question each, and the one of entry 2 goes with it.
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1000").toInt(), 1);
}

// The list mixes entry 2, which exists, with entry 7, which does not. The call must fail as a
// whole and leave entry 2 in place.
void TstCourseEditing::deleteStopsAtTheFirstFailure()
{
    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TTaskResult result;
    TSqlQuery query(db);
    // The test starts no transaction here, so no rollback of its own explains the five entries
    // counted at the end.
    QVERIFY(!TCourse::deleteCourseEntries(result, 1000, {2, 7}, query));
    // The short message names the entry, and the reason is found in the detail.
    QCOMPARE(result.message(), QStringLiteral("Unable to delete entry number 7"));
    QVERIFY2(result.detail().contains(QStringLiteral("not on file")), qPrintable(result.detail()));
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1000").toInt(), 5);
}

// Makes two exchanges one after the other and checks that settings, results, questions and resume
// position travel with their entries, then tries both ends of the list, where there is no
// neighbour.
void TstCourseEditing::moveEntries()
{
    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TTaskResult result;
    // Exchanges entries 4 and 5, which gives the order E1, E2, E3, E5, E4.
    QVERIFY2(TCourse::moveCourseEntryDown(result, 1000, 4, db), qPrintable(result.fullMessage()));
    // Exchanges entries 2 and 1, which gives E2, E1, E3, E5, E4.
    QVERIFY2(TCourse::moveCourseEntryUp(result, 1000, 2, db), qPrintable(result.fullMessage()));
    QCOMPARE(TDb::rows(db, entriesSql.arg(1000)),
             (QStringList{QStringLiteral("1|E2|12"), QStringLiteral("2|E1|11"), QStringLiteral("3|E3|<null>"),
                          QStringLiteral("4|E5|15"), QStringLiteral("5|E4|<null>")}));
    // Results move with their entry: 20 now comes first and 10 second, and the 50 with its grade
    // of 7 has gone from entry 5 to entry 4.
    QCOMPARE(TDb::rows(db, resultsSql),
             (QStringList{QStringLiteral("1|20|<null>"), QStringLiteral("2|10|<null>"), QStringLiteral("3|30|<null>"),
                          QStringLiteral("4|50|7"), QStringLiteral("5|40|<null>")}));
    // This student stopped in the page E4, which is now entry 5.
    QCOMPARE(TDb::value(db, "SELECT LAST_ENTRY_NUM FROM G_COURSE_USER WHERE COURSE_USER_NUM = 1").toInt(), 5);
    // Question 801 belonged to the library drill E2 and 800 to the level drill E1, so the two have
    // changed places.
    QCOMPARE(TDb::rows(db, "SELECT ENTRY_NUM, QUESTION_NUM FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1000 "
                           "ORDER BY 1"),
             (QStringList{QStringLiteral("1|801"), QStringLiteral("2|800")}));

    // No neighbour: nothing changes.
    QVERIFY(!TCourse::moveCourseEntryUp(result, 1000, 1, db));
    // Entry 5 is the last one, so there is nothing below it to exchange with.
    QVERIFY(!TCourse::moveCourseEntryDown(result, 1000, 5, db));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("cannot be exchanged")), qPrintable(result.fullMessage()));
    // After both refusals the last place still holds E4, as the second exchange left it.
    QCOMPARE(TDb::value(db, "SELECT ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1000 AND ENTRY_NUM = 5"),
             QVariant(QStringLiteral("E4")));
}

// Clears the test first and the course second on the same database. Attempt 2 names both course
// 1000 and test 2000, so the order matters: clearing the test first proves that the run is found
// by its test number.
void TstCourseEditing::clearCourseSingleResults()
{
    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TTaskResult result;
    // The test: its own attempt and the run inside the course, and the link that opens it.
    QVERIFY2(TCourse::clearCourseSingleResults(result, 2000, db), qPrintable(result.fullMessage()));
    // Attempts 2 and 3 name test 2000 and are gone; 1 and 4 belong to the course alone.
    QCOMPARE(TDb::rows(db, "SELECT COURSE_USER_NUM FROM G_COURSE_USER ORDER BY 1"), (QStringList{"1", "4"}));
    // Only the result behind 'link-t' goes. 'link-other' opens test 3000, which is not being
    // cleared.
    QCOMPARE(TDb::rows(db, "SELECT LTI_RESOURCE_LINK_ID FROM G_LTI_RESULT ORDER BY 1"),
             (QStringList{"link-c", "link-other"}));
    // Attempt 4 never had results, so whatever is left must belong to attempt 1.
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_RESULT WHERE COURSE_USER_NUM <> 1").toInt(), 0);

    QVERIFY2(TCourse::clearCourseSingleResults(result, 1000, db), qPrintable(result.fullMessage()));
    // The second call takes attempts 1 and 4, which leaves the table empty.
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_USER").toInt(), 0);
    // The grade hangs three levels below attempt 1, so this shows that clearing reaches the
    // deepest rows.
    QCOMPARE(TDb::value(db, "SELECT COUNT(*) FROM G_COURSE_RESULT_Q_GRADE").toInt(), 0);
    // 'link-c' opens course 1000 and has now gone as well.
    QCOMPARE(TDb::rows(db, "SELECT LTI_RESOURCE_LINK_ID FROM G_LTI_RESULT"), QStringList{"link-other"});
}

// The two sets name the question types and topics that are allowed, and an empty set switches its
// check off. The expected items are "entry number:text", where the text is a test name, a topic
// name or "Library".
void TstCourseEditing::findNonBrowserEntries_data()
{
    QTest::addColumn<int>("courseType");
    QTest::addColumn<QSet<int>>("questionTypes");
    QTest::addColumn<QSet<int>>("topics");
    QTest::addColumn<QStringList>("expected");

    // With course type 1 and both sets empty no check applies, so the result is empty.
    QTest::newRow("nothing to check") << 1 << QSet<int>() << QSet<int>() << QStringList();
    // Course type 0 adds the check of test entries, which reports entry 3 under the name of the
    // test it runs.
    QTest::newRow("test entry") << 0 << QSet<int>() << QSet<int>() << QStringList{"3:Browser test"};
    // Only type 3 is allowed, and question 801 has type 5. Entry 2 holds 801 itself. Entry 1 holds
    // question 800 of type 3 but is reported too, because its level 70 contains 801.
    QTest::newRow("question types") << 1 << QSet<int>{3} << QSet<int>()
                                    << QStringList{"1:Library", "2:Library"};
    // Topic 9001 of entry 1 is not in the set, while topic 9002 of entry 5 is.
    QTest::newRow("topics") << 1 << QSet<int>() << QSet<int>{9002} << QStringList{"1:Intervals here"};
    // Neither type 5 nor the two topics are allowed. Entry 1 fails both checks and is therefore
    // listed twice, once for its topic and once for its library question.
    QTest::newRow("everything") << 0 << QSet<int>{3, 4} << QSet<int>{9003}
                                << QStringList{"1:Intervals here", "1:Library", "2:Library", "3:Browser test",
                                               "5:Chords here"};
    // Types 3 and 5 and both topics cover the whole fixture, and course type 1 leaves the test
    // entry out.
    QTest::newRow("all allowed") << 1 << QSet<int>{3, 5} << QSet<int>{9001, 9002} << QStringList();
}

void TstCourseEditing::findNonBrowserEntries()
{
    QFETCH(int, courseType);
    QFETCH(QSet<int>, questionTypes);
    QFETCH(QSet<int>, topics);
    QFETCH(QStringList, expected);

    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TCourse course;
    course.COURSE_NUM = 1000;
    // The type comes from the object and not from the stored row, which has type 0 throughout.
    course.COURSE_TYPE = TCourseTypeEnumNS::TCourseType(courseType);
    // The list starts with an item that must not survive. The rows that expect nothing fail unless
    // the call empties the list first.
    TIntTextList found{{99, QStringLiteral("stale")}};
    TTaskResult result;
    QVERIFY2(course.findNonBrowserEntries(result, db, found, questionTypes, topics), qPrintable(result.fullMessage()));
    QStringList texts;
    for (const TIntText &item : std::as_const(found))
        texts.append(QStringLiteral("%1:%2").arg(item.value).arg(item.text));
    // Sorting makes the comparison independent of the order in which the checks add their items.
    // Text order is enough while the entry numbers have one digit.
    std::sort(texts.begin(), texts.end());
    QCOMPARE(texts, expected);
}

// Checks the entries reported for a course on its default platform, then repeats the search for a
// browser course with the same list.
void TstCourseEditing::findNonReviewableEntries()
{
    QSqlDatabase db = mCopies.open(fixtureRows);
    QVERIFY(db.isOpen());
    TCourse course;
    course.COURSE_NUM = 1000;
    TIntTextList found;
    TTaskResult result;
    QVERIFY2(course.findNonReviewableEntries(result, db, found), qPrintable(result.fullMessage()));
    // Only the two level drills are reported. The library drill, the test and the page are not.
    QCOMPARE(found.values(), (QList<int>{1, 5}));
    QCOMPARE(found.texts(), (QStringList{"Intervals here", "Chords here"}));

    // Changed on the object alone, which is enough to alter the outcome.
    course.TARGET_PLATFORM = TCourseTypeEnumNS::TCoursePlatform::Browser;
    QVERIFY(course.findNonReviewableEntries(result, db, found));
    // The list still held the two items found above, so the call also has to empty it.
    QVERIFY(found.isEmpty());
}

// No test here needs a window or an image, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstCourseEditing)
#include "tst_course_editing.moc"

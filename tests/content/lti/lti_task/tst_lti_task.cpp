/*
 * Checks the record that ties an LTI link to a course, test, level, topic or lesson, both in
 * memory and in a packaged test database. The attachment is handled as a list of five numbers in a
 * fixed order, which the helpers turn into a task and back. Writing follows the mark set on the
 * task, so a test first marks it as inserted, modified or deleted, then writes and commits, and
 * finally reads the row back with a query of its own. The check for results is tested with result
 * rows, without a usable connection and with its table removed.
 */
#include "content/lti/lti_task.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

using Numbers = QList<int>; // course, test, level, topic and lesson numbers

Numbers attachment(const TLtiTask &task)
{
    return {task.courseNum, task.testNum, task.levelDefNum, task.topicNum, task.lessonNum};
}

// A position missing from the list gives 0, which means not attached.
TLtiTask taskWith(const Numbers &numbers)
{
    TLtiTask task;
    task.courseNum = numbers.value(0);
    task.testNum = numbers.value(1);
    task.levelDefNum = numbers.value(2);
    task.topicNum = numbers.value(3);
    task.lessonNum = numbers.value(4);
    return task;
}

// The commit runs only if the task was written, so after a failure nothing is committed and the
// result says why. Callers can look at the return value alone to learn whether the row was stored.
bool write(TLtiTask &task, const QSqlDatabase &database, TTaskResult &result)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return task.writeDB(result, query) && transaction.commit(result);
}

// The stored row as text, NULL for NULL, in the column order of the table.
QString storedRow(const QSqlDatabase &database, const QString &linkId)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, LTI_CONTEXT_TITLE, COURSE_NUM, "
                                 "TEST_NUM, LEVEL_DEF_NUM, TOPIC_NUM, LESSON_NUM, ATTACHED_BY_USER_NUM, ATTACHED_AT, "
                                 "HIDDEN, RESULT_ATTEMPT_TYPE FROM G_LTI_TASK WHERE LTI_RESOURCE_LINK_ID = ?"));
    query.addBindValue(linkId);
    // The error text is returned in place of the row, so the comparison in the test fails and
    // shows the reason.
    if (!query.exec())
        return query.lastError().text();
    if (!query.next())
        return QStringLiteral("no row");
    QStringList fields;
    // The limit has to match the number of columns in the SELECT above; a column added there is
    // not compared until this is raised too.
    for (int i = 0; i < 12; ++i) {
        const QVariant value = query.value(i);
        // An empty text is not null and leaves nothing between two bars, which keeps it apart from
        // a stored NULL.
        if (value.isNull())
            fields.append(QStringLiteral("NULL"));
        else if (value.metaType().id() == QMetaType::QDateTime)
            fields.append(value.toDateTime().toString(Qt::ISODate));
        else
            fields.append(value.toString());
    }
    return fields.join(QLatin1Char('|'));
}

} // namespace

class tst_LtiTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newTaskIsEmpty();
    void taskType_data();
    void taskType();
    void setAttachment_data();
    void setAttachment();
    void insertUpdateAndDelete();
    void hasResults_data();
    void hasResults();
    void otherKindsHaveNoResultsWithoutReading();
    void failedResultsCheck();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("lti-task")};
};

void tst_LtiTask::initTestCase()
{
    // When this first step fails, Qt Test does not run the other tests, so they need not check the
    // database setup again.
    QVERIFY(mDatabases.isValid());
}

void tst_LtiTask::newTaskIsEmpty()
{
    const TLtiTask task;
    QVERIFY(task.ltiResourceLinkId.isEmpty() && task.ltiResourceLinkTitle.isEmpty() && task.ltiContextTitle.isEmpty());
    QCOMPARE(attachment(task), (Numbers{0, 0, 0, 0, 0}));
    QCOMPARE(task.attachedByUserNum, 0);
    QVERIFY(task.attachedAt.isNull());
    QVERIFY(!task.hidden);
    QCOMPARE(task.resultAttemptType, 0);
    QVERIFY(!task.modified());
    QCOMPARE(task.taskType(), 0);
    QCOMPARE(task.tableName(), QStringLiteral("G_LTI_TASK"));
}

// The kind is that of the first number above 0, looked for in the order course, test, level,
// topic, lesson.
void tst_LtiTask::taskType_data()
{
    QTest::addColumn<Numbers>("numbers");
    QTest::addColumn<int>("kind");
    QTest::newRow("nothing attached") << Numbers{0, 0, 0, 0, 0} << 0;
    QTest::newRow("course") << Numbers{3, 0, 0, 0, 0} << 1;
    QTest::newRow("test") << Numbers{0, 7, 0, 0, 0} << 2;
    QTest::newRow("level") << Numbers{0, 0, 1000004, 0, 0} << 3;
    QTest::newRow("topic") << Numbers{0, 0, 0, 12, 0} << 4;
    QTest::newRow("lesson") << Numbers{0, 0, 0, 0, 5} << 5;
    QTest::newRow("course before test") << Numbers{3, 7, 0, 0, 0} << 1;
    QTest::newRow("test before lesson") << Numbers{0, 7, 0, 0, 5} << 2;
    // Course, test and topic are negative and the level is 0, so they are passed over and the
    // lesson number 5 decides.
    QTest::newRow("negative numbers are not set") << Numbers{-3, -7, 0, -1, 5} << 5;
    QTest::newRow("only negative numbers") << Numbers{-1, -1, -1, -1, -1} << 0;
}

void tst_LtiTask::taskType()
{
    QFETCH(Numbers, numbers);
    QFETCH(int, kind);
    QCOMPARE(taskWith(numbers).taskType(), kind);
}

void tst_LtiTask::setAttachment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<Numbers>("expected");
    // Every task starts with all five numbers set, which setAttachment never makes.
    QTest::newRow("course") << 1 << 40 << Numbers{40, 0, 0, 0, 0};
    QTest::newRow("test") << 2 << 41 << Numbers{0, 41, 0, 0, 0};
    QTest::newRow("level") << 3 << 1000004 << Numbers{0, 0, 1000004, 0, 0};
    QTest::newRow("topic") << 4 << 12 << Numbers{0, 0, 0, 12, 0};
    QTest::newRow("lesson") << 5 << 6 << Numbers{0, 0, 0, 0, 6};
    // Kind 0 detaches the task: the number 99 is ignored and the five fields are cleared.
    QTest::newRow("nothing") << 0 << 99 << Numbers{0, 0, 0, 0, 0};
    // An unknown kind leaves the earlier attachment in place and does not clear it.
    QTest::newRow("kind 9 changes nothing") << 9 << 12 << Numbers{1, 2, 3, 4, 5};
    QTest::newRow("kind -1 changes nothing") << -1 << 12 << Numbers{1, 2, 3, 4, 5};
}

void tst_LtiTask::setAttachment()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(Numbers, expected);
    // Five different numbers make it visible which fields were cleared, set or left alone.
    TLtiTask task = taskWith({1, 2, 3, 4, 5});
    task.setAttachment(kind, number);
    QCOMPARE(attachment(task), expected);
}

// Zeros and a null time are stored as NULL, texts never as NULL; an update writes every
// column and a delete removes the row of the key.
void tst_LtiTask::insertUpdateAndDelete()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;

    TLtiTask task;
    task.ltiResourceLinkId = QStringLiteral("link-1");
    // The mark tells the write to insert a row. A successful write clears it, which is checked
    // after the call.
    task.setInserted();
    QVERIFY2(write(task, database, result), qPrintable(result.fullMessage()));
    QVERIFY(!task.modified());
    // Only the key was set. The two titles are stored as empty texts, the five numbers, the user
    // and the time as NULL, and the last two columns as plain zeros.
    QCOMPARE(storedRow(database, "link-1"), QStringLiteral("link-1|||NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|0"));

    task.ltiResourceLinkTitle = QStringLiteral("Week 3: \"Intervals\"");
    task.ltiContextTitle = QStringLiteral("Music 101");
    task.setAttachment(TLtiTask::ttTest, 41);
    task.attachedByUserNum = 1000001;
    task.attachedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    task.hidden = true;
    task.resultAttemptType = 4;
    // The fields were assigned directly, so the task is marked by hand to make the next write an
    // update.
    task.setModified();
    QVERIFY2(write(task, database, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database, "link-1"), QStringLiteral("link-1|Week 3: \"Intervals\"|Music 101|NULL|41|NULL|NULL|"
                                                          "NULL|1000001|2026-03-14T09:26:53|1|4"));

    // Moving from a test to a lesson has to clear the old test number in the row as well, so 41
    // turns into NULL while the titles stay.
    task.setAttachment(TLtiTask::ttLesson, 6);
    task.attachedByUserNum = 0;
    task.attachedAt = QDateTime();
    task.hidden = false;
    task.resultAttemptType = 0;
    task.setModified();
    QVERIFY2(write(task, database, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database, "link-1"),
             QStringLiteral("link-1|Week 3: \"Intervals\"|Music 101|NULL|NULL|NULL|NULL|6|NULL|NULL|0|0"));

    task.setDeleted();
    QVERIFY2(write(task, database, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database, "link-1"), QStringLiteral("no row"));

    // A second task with the same key is refused; the failure names the table and key.
    TLtiTask first;
    first.ltiResourceLinkId = QStringLiteral("link-2");
    first.setInserted();
    QVERIFY2(write(first, database, result), qPrintable(result.fullMessage()));
    // The copy carries the key of a row that is already stored, and marking it as inserted forces
    // a second insert with that key.
    TLtiTask twin = first;
    twin.setInserted();
    QVERIFY(!write(twin, database, result));
    QVERIFY(result.message().contains(QStringLiteral("G_LTI_TASK key=link-2")));
    // The mark survives the failed write, so the task still counts as not stored.
    QVERIFY(twin.insertedFlag());
}

// Only course and test tasks can have results, and these are matched by link id.
void tst_LtiTask::hasResults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("linkId");
    QTest::addColumn<bool>("expected");
    QTest::newRow("course task with results") << 1 << "course-link" << true;
    QTest::newRow("test task with results") << 2 << "test-link" << true;
    QTest::newRow("course task without results") << 1 << "quiet-link" << false;
    // Ids are compared as stored: one that differs in letter case has no results.
    QTest::newRow("id in other letter case") << 2 << "TEST-LINK" << false;
    // There is a result under this link, but a level task is answered with no all the same.
    QTest::newRow("level task whose link has results") << 3 << "course-link" << false;
}

void tst_LtiTask::hasResults()
{
    QFETCH(int, kind);
    QFETCH(QString, linkId);
    QFETCH(bool, expected);
    // Two users have results under the test link, so the check also has to cope with more than one
    // matching row.
    const QSqlDatabase database = mDatabases.open({
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                       "VALUES (1000001, 'course-link', 1)"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                       "VALUES (1000001, 'test-link', 1)"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                       "VALUES (1000002, 'test-link', 2)"),
    });
    QVERIFY(database.isOpen());
    TLtiTask task;
    task.ltiResourceLinkId = linkId;
    // The number 40 does not occur in the result rows, so the answer can come only from the link
    // id and the kind.
    task.setAttachment(kind, 40);
    TTaskResult result;
    // Starts as the opposite of the expected answer, so a check that never sets it fails the test.
    bool has = !expected;
    QVERIFY2(task.hasResults(result, database, has), qPrintable(result.fullMessage()));
    QCOMPARE(has, expected);
}

// Level, topic and lesson tasks (and tasks with nothing attached) are answered without a
// statement: even a connection that is not open gives the answer.
void tst_LtiTask::otherKindsHaveNoResultsWithoutReading()
{
    // Kind 0 stands for a task with nothing attached; 1 and 2 are missing because those kinds have
    // to read the table.
    for (int kind : {0, 3, 4, 5}) {
        TLtiTask task;
        task.ltiResourceLinkId = QStringLiteral("course-link");
        task.setAttachment(kind, 12);
        TTaskResult result;
        bool has = true;
        // The default connection is invalid and a statement on it would fail, so success here
        // means that none was run.
        QVERIFY(task.hasResults(result, QSqlDatabase(), has));
        QVERIFY(!has);
        QVERIFY(result.isOk());
    }
}

void tst_LtiTask::failedResultsCheck()
{
    // With the result table gone, the query for a course task has to fail.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TRIGGER G_USER_AD_OWN_ROWS"), QStringLiteral("DROP TABLE G_LTI_RESULT")});
    QVERIFY(database.isOpen());
    TLtiTask task;
    task.ltiResourceLinkId = QStringLiteral("course-link");
    task.setAttachment(TLtiTask::ttCourse, 40);
    TTaskResult result;
    bool has = true;
    QVERIFY(!task.hasResults(result, database, has));
    // A failure also sets the answer to no, so only the return value tells a failed check from a
    // task without results.
    QVERIFY(!has);
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

QTEST_MAIN(tst_LtiTask)
#include "tst_lti_task.moc"

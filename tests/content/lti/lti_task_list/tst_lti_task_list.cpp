/*
 * Checks how a list of tasks is read from G_LTI_TASK, searched in memory and asked for the titles
 * attached to a course or test. The database tests pass SQL statements to mDatabases.open, then
 * call readDB or the static findAttachment, and judge the returned value together with the
 * TTaskResult that carries the error. They insert the same keys again and again and two of them
 * drop the table, so they count on open giving a database without the changes of earlier tests.
 * The shared list from TLtiTaskList::instance is used in one test, which empties it again.
 */
#include "content/lti/lti_task_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// Three attaching users: with both names, with only a first name, with neither.
const QStringList userRows{
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                   "VALUES (1000001, 'ann', 'Ann', 'Archer', 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                   "VALUES (1000002, 'bea', 'Bea', '', 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000003, 'cid', 1)"),
};

QString taskRow(const QString &id, const QString &title, const QString &course, const QString &test,
                const QString &hidden, const QString &user)
{
    // The id and title are put between quotes, so neither may hold an apostrophe. The other values
    // go in as bare SQL, which is why callers can pass NULL as well as a number.
    return QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, COURSE_NUM, "
                          "TEST_NUM, HIDDEN, ATTACHED_BY_USER_NUM) VALUES ('%1', '%2', %3, %4, %5, %6)")
        .arg(id, title, course, test, hidden, user);
}

// Four tasks on course 40 (one hidden, one with HIDDEN NULL), one on test 40, one on test 41.
QStringList taskRows()
{
    // User 1000099 of c4 has no row in userRows, and t1 has no user at all: both tasks must still
    // be read, with an empty name. Course 40 and test 40 share their number, so a search that
    // ignored the kind of task would find too much.
    return userRows + QStringList{
        taskRow("c1", "Course one", "40", "NULL", "0", "1000001"),
        taskRow("c2", "Course two", "40", "NULL", "1", "1000002"),
        taskRow("c3", "Course three", "40", "NULL", "NULL", "1000003"),
        taskRow("c4", "Course four", "40", "NULL", "0", "1000099"),
        taskRow("t1", "Test one", "NULL", "40", "0", "NULL"),
        taskRow("t2", "Test two", "NULL", "41", "1", "1000001"),
    };
}

QStringList idsAndNames(const TLtiTaskList &list)
{
    QStringList entries;
    for (const TLtiTaskPtr &task : list)
        entries.append(task->ltiResourceLinkId + QLatin1Char('=') + task->attachedByName);
    // Sorting makes the comparison independent of the order in which rows are read. An entry looks
    // like c1=Archer, Ann, and a task without a known user ends at the equals sign.
    entries.sort();
    return entries;
}

TLtiTaskPtr task(const QString &id)
{
    auto made = TLtiTaskPtr::create();
    made->ltiResourceLinkId = id;
    return made;
}

} // namespace

class tst_LtiTaskList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void instanceIsOneList();
    void readDB_data();
    void readDB();
    void readDBReadsEveryColumnWritten();
    void failedReadReports();
    void findByResourceLinkId();
    void findAttachment_data();
    void findAttachment();
    void failedFindAttachment();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("lti-task-list")};
};

void tst_LtiTaskList::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void tst_LtiTaskList::instanceIsOneList()
{
    // Holding this pointer keeps the list alive through the test, so the equal addresses below
    // cannot come from a second list built where the first one was.
    const QSharedPointer<TLtiTaskList> list = TLtiTaskList::instance();
    QVERIFY(list);
    QVERIFY(list->isEmpty());
    list->append(task("shared"));
    QCOMPARE(TLtiTaskList::instance().get(), list.get());
    QVERIFY(TLtiTaskList::instance()->findByResourceLinkId("shared"));
    list->clear();
}

void tst_LtiTaskList::readDB_data()
{
    QTest::addColumn<QString>("linkId");
    QTest::addColumn<QStringList>("expected"); // id=attached-by name, sorted
    // With no id the hidden tasks c2 and t2 are left out, while c3, whose HIDDEN is NULL, counts
    // as visible. User cid has neither name, so the login name is shown.
    QTest::newRow("all visible") << QString()
        << QStringList{"c1=Archer, Ann", "c3=cid", "c4=", "t1="};
    QTest::newRow("one visible task") << "c1" << QStringList{"c1=Archer, Ann"};
    // Asking for an id finds a hidden task as well. Bea has an empty last name, and the comma
    // before the first name stays.
    QTest::newRow("one hidden task") << "c2" << QStringList{"c2=, Bea"};
    QTest::newRow("unknown id") << "c9" << QStringList();
    QTest::newRow("id in other letter case") << "C1" << QStringList();
}

void tst_LtiTaskList::readDB()
{
    QFETCH(QString, linkId);
    QFETCH(QStringList, expected);
    const QSqlDatabase database = mDatabases.open(taskRows());
    QVERIFY(database.isOpen());
    TLtiTaskList list;
    // readDB must replace what the list holds; if it only added, an entry "left over=" would turn
    // up in the comparison.
    list.append(task("left over"));
    TTaskResult result;
    QVERIFY2(list.readDB(result, database, linkId), qPrintable(result.fullMessage()));
    QCOMPARE(idsAndNames(list), expected);
}

void tst_LtiTaskList::readDBReadsEveryColumnWritten()
{
    const QSqlDatabase database = mDatabases.open(userRows);
    QVERIFY(database.isOpen());
    TLtiTask written;
    written.ltiResourceLinkId = QStringLiteral("link-1");
    written.ltiResourceLinkTitle = QStringLiteral("Week 3");
    written.ltiContextTitle = QStringLiteral("Music 101");
    written.setAttachment(TLtiTask::ttTopic, 12);
    written.attachedByUserNum = 1000001;
    written.attachedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    written.resultAttemptType = 5;
    written.setInserted();
    TTaskResult result;
    {
        // The inner block ends the query and the transaction before the list is read. The commit
        // is tried only when writeDB succeeded.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query) && transaction.commit(result), qPrintable(result.fullMessage()));
    }

    TLtiTaskList list;
    QVERIFY2(list.readDB(result, database, QString()), qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 1);
    const TLtiTask &read = *list.first();
    QCOMPARE(read.ltiResourceLinkId, written.ltiResourceLinkId);
    QCOMPARE(read.ltiResourceLinkTitle, written.ltiResourceLinkTitle);
    QCOMPARE(read.ltiContextTitle, written.ltiContextTitle);
    QCOMPARE((QList<int>{read.courseNum, read.testNum, read.levelDefNum, read.topicNum, read.lessonNum}),
             (QList<int>{0, 0, 0, 12, 0}));
    QCOMPARE(read.taskType(), int(TLtiTask::ttTopic));
    QCOMPARE(read.attachedByUserNum, 1000001);
    // The name was not set on the written task: it must come from the G_USER row of user 1000001.
    QCOMPARE(read.attachedByName, QStringLiteral("Archer, Ann"));
    QCOMPARE(read.attachedAt, written.attachedAt);
    QVERIFY(!read.hidden);
    QCOMPARE(read.resultAttemptType, 5);
    QVERIFY(!read.modified());
}

void tst_LtiTaskList::failedReadReports()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TABLE G_LTI_TASK")});
    QVERIFY(database.isOpen());
    TLtiTaskList list;
    list.append(task("left over"));
    TTaskResult result;
    QVERIFY(!list.readDB(result, database, QString()));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // A failed read leaves the list empty rather than with its old tasks.
    QVERIFY(list.isEmpty());
}

void tst_LtiTaskList::findByResourceLinkId()
{
    TLtiTaskList list;
    QVERIFY(!list.findByResourceLinkId("a"));
    const TLtiTaskPtr first = task("a");
    const TLtiTaskPtr second = task("a");
    list << task("b") << first << second;
    // Of two tasks with the same id the first in the list is returned, and the match is exact in
    // letter case and trailing space.
    QCOMPARE(list.findByResourceLinkId("a"), first);
    QVERIFY(!list.findByResourceLinkId("A"));
    QVERIFY(!list.findByResourceLinkId("a "));
}

void tst_LtiTaskList::findAttachment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("expected"); // the possible titles
    QTest::addColumn<int>("count");
    const QStringList course40{"Course four", "Course one", "Course three", "Course two"};
    QTest::newRow("course, every title, hidden too") << 1 << 40 << 0 << course40 << 4;
    // Which two of the four titles come back is left open, so the row gives the possible titles
    // and the number apart. A limit of 0 or below means no limit.
    QTest::newRow("course, at most two") << 1 << 40 << 2 << course40 << 2;
    QTest::newRow("course, negative limit") << 1 << 40 << -1 << course40 << 4;
    QTest::newRow("course, limit above the count") << 1 << 40 << 9 << course40 << 4;
    QTest::newRow("test") << 2 << 40 << 0 << QStringList{"Test one"} << 1;
    QTest::newRow("hidden test, at most one") << 2 << 41 << 1 << QStringList{"Test two"} << 1;
    QTest::newRow("course nobody uses") << 1 << 41 << 0 << QStringList() << 0;
    // Callers pass course and test tasks only; anything else counts as a course.
    QTest::newRow("lesson task") << 5 << 40 << 0 << QStringList() << 0;
}

void tst_LtiTaskList::findAttachment()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(int, limit);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    const QSqlDatabase database = mDatabases.open(taskRows());
    QVERIFY(database.isOpen());
    TLtiTask given;
    given.ltiResourceLinkId = QStringLiteral("new-link");
    given.setAttachment(kind, number);
    TTaskResult result;
    QStringList titles = TLtiTaskList::findAttachment(result, database, given, limit);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
    QCOMPARE(titles.size(), count);
    titles.removeDuplicates();
    // Checked again after duplicates are gone, so a title returned twice cannot make up the
    // number.
    QCOMPARE(titles.size(), count);
    for (const QString &title : titles)
        QVERIFY2(expected.contains(title), qPrintable(title));
}

void tst_LtiTaskList::failedFindAttachment()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TABLE G_LTI_TASK")});
    QVERIFY(database.isOpen());
    TLtiTask given;
    given.setAttachment(TLtiTask::ttCourse, 40);
    TTaskResult result;
    QVERIFY(TLtiTaskList::findAttachment(result, database, given, 2).isEmpty());
    // An empty answer also means that nobody uses the course, so the error type is what tells a
    // failure apart.
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

QTEST_MAIN(tst_LtiTaskList)
#include "tst_lti_task_list.moc"

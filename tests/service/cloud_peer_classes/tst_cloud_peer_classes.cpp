// Classes read, written and copied by signed-in clients through the cloud stand-in: staff
// from the teacher up may run the class copy, lower sessions may not.

#include "cloud_peer_fixture.h"
#include "content/topics/class.h"
#include "content/topics/class_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");
// Each entry holds a login name, a password and an access level. The list serves twice:
// initTestCase() prepares the database from it and password() looks sign-ins up in it, so the two
// cannot differ. Levels 3 and 4 stand for the sessions that may copy, 2 and 0 for those refused.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
};

// Class 5 with two syllabi, a minimum level and a topic of its own.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, PERC_UP, HIDDEN) "
                   "VALUES (5, 'Choir', 47, 90, 2)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (5, 47)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (5, 1000003)"),
    QStringLiteral("INSERT INTO G_CLASSLEVELS VALUES (5, 12, 47, 300)"),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES) VALUES (5, 12, 0, 3)"),
};

QString password(const QString &login)
{
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            return account.password;
    }
    return QString();
}

} // namespace

// The slots share one database and run in the order they are declared, so what one commits the
// next one finds: readWriteAndCopy() leaves class 5 changed and two copies behind. Checks on class
// 5 have to hold for the state the earlier slots and rows leave, not just for the fixture.
class tst_CloudPeerClasses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readWriteAndCopy_data();
    void readWriteAndCopy();
    void lowerSessionsMayNotCopy_data();
    void lowerSessionsMayNotCopy();
    void studentReadsAClassThatNeedsMending();

private:
    QSqlDatabase signIn(const QString &login);
    int classCount(const QSqlDatabase &database);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

// The connection is named after the login, for example "classes-teacher", so one login has one
// name in this test. A failed open is only logged here; the closed connection is returned and the
// caller has to check isOpen().
QSqlDatabase tst_CloudPeerClasses::signIn(const QString &login)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("classes-") + login, School, login,
                                                          password(login), 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    if (!database.open())
        qWarning().noquote() << login << database.lastError().text();
    return database;
}

// Gives -1 when the query fails or has no row, a value no real count can take.
int tst_CloudPeerClasses::classCount(const QSqlDatabase &database)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT COUNT(*) FROM G_CLASS")) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

void tst_CloudPeerClasses::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, Fixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_CloudPeerClasses::cleanupTestCase()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

void tst_CloudPeerClasses::readWriteAndCopy_data()
{
    // Both rows write the same class, so each has a level of its own: the copy's 302 cannot be the
    // 301 left by the teacher's row.
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("levelNum"); // the new minimum level of topic 12
    QTest::newRow("teacher") << "teacher" << 301;
    QTest::newRow("administrator") << "admin" << 302;
}

// The list reads with details through the stand-in, a change goes back in one transaction,
// and the copy is a class of its own with the source's settings, syllabi, level and topic.
void tst_CloudPeerClasses::readWriteAndCopy()
{
    QFETCH(QString, login);
    QFETCH(int, levelNum);
    const QSqlDatabase cloud = signIn(login);
    QVERIFY(cloud.isOpen());
    TTaskResult result;
    TClassList classes;
    QVERIFY2(classes.readDB(result, cloud, true, {}), qPrintable(result.fullMessage()));
    const TClassPtr choir = classes.findByNum(5);
    QVERIFY(choir);
    QCOMPARE(choir->syllabi, (QSet<int>{47, 1000003}));
    // The fixture stores HIDDEN as 2, which is 1 << 1, the flag asked for by the number 1.
    QVERIFY(choir->hidden(1));
    // A lower bound, because the first row reads the fixture's 300 and the second the 301 that the
    // first one committed.
    QVERIFY(choir->minimumLevel(12, 47) >= 300);
    QCOMPARE(choir->inactiveTopics(), QList<int>{12});

    choir->setMinimumLevel(12, 47, levelNum);
    choir->setProfessorTopic(14, 70, 20, 10);
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        QVERIFY2(classes.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(!choir->modified());

    int copyNum = -1;
    {
        TSqlTransaction transaction(cloud);
        copyNum = TClass::copyClass(result, 5, cloud);
        // copyNum starts at -1 and the class made by the copy is numbered from 1000000 up, so this
        // rejects a failed copy as well as the source's own number 5.
        QVERIFY2(copyNum >= 1000000, qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    TClass copy;
    TSqlQuery query(cloud);
    QVERIFY2(copy.readDB(result, query, copyNum), qPrintable(result.fullMessage()));
    QCOMPARE(copy.classNum, copyNum);
    QCOMPARE(copy.name.text(), QStringLiteral("Choir"));
    QCOMPARE(copy.percUp, 90);
    QCOMPARE(copy.hiddenFlags(), 2);
    QCOMPARE(copy.syllabi, (QSet<int>{47, 1000003}));
    // The copy carries the level written a moment ago, 301 or 302, and not the fixture's 300: the
    // change had been committed before the copy was made.
    QCOMPARE(copy.minimumLevel(12, 47), levelNum);
    QVERIFY(copy.classTopic(14));
    QCOMPARE(copy.classTopic(14)->percUp, 70);
    QCOMPARE(copy.inactiveTopics(), QList<int>{12});
}

void tst_CloudPeerClasses::lowerSessionsMayNotCopy_data()
{
    QTest::addColumn<QString>("login");
    QTest::newRow("assistant") << "assistant";
    QTest::newRow("student") << "student";
}

// The refused copy makes no class and uses no class number.
void tst_CloudPeerClasses::lowerSessionsMayNotCopy()
{
    QFETCH(QString, login);
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    QVERIFY(teacher.isOpen());
    const int before = classCount(teacher);
    // Rules out the -1 of a failed count, which would otherwise equal a second failed count at the
    // end of the test.
    QVERIFY(before >= 2);

    const QSqlDatabase cloud = signIn(login);
    QVERIFY(cloud.isOpen());
    TTaskResult result;
    TSqlQuery query(cloud);
    // The procedure is called by a plain statement and not through TClass::copyClass(), so the
    // refusal has to come from the service.
    QVERIFY(!query.exec(result, QStringLiteral("execute procedure PROC_CLASS_COPY(5,1000900)")));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not run PROC_CLASS_COPY")),
             qPrintable(result.fullMessage()));
    QCOMPARE(classCount(teacher), before);
}

// A class whose syllabi lack its default is mended when the list is read. A student may not
// write classes: the read still gives the mended class, and the stored rows stay as they were.
void tst_CloudPeerClasses::studentReadsAClassThatNeedsMending()
{
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    QVERIFY(teacher.isOpen());
    TTaskResult result;
    TSqlQuery query(teacher);
    // Counts the stored link between class 5 and its default syllabus 47, through the teacher's
    // session, and gives -1 on failure so that an error is not taken for a missing row.
    const auto defaultLinks = [&]() {
        TTaskResult countResult;
        TSqlQuery count(teacher);
        if (!count.exec(countResult, QStringLiteral("SELECT COUNT(*) FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 5 "
                                                    "AND SYLLABUS_NUM = 47"))
            || !count.next())
            return -1;
        return count.valueIntAt(0);
    };
    QVERIFY2(query.exec(result, QStringLiteral("DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 5 AND SYLLABUS_NUM = 47")),
             qPrintable(result.fullMessage()));
    // Runs on every way out, including the early return of a failed check. The row is put back
    // only if it is missing, so a link that was stored meanwhile is not inserted twice. Being
    // declared after the teacher's connection, the guard runs before that handle is destroyed.
    const auto restore = qScopeGuard([&] {
        TTaskResult restoreResult;
        TSqlQuery insert(teacher);
        if (defaultLinks() == 0)
            insert.exec(restoreResult, QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (5, 47)"));
    });
    QCOMPARE(defaultLinks(), 0);

    const QSqlDatabase cloud = signIn(QStringLiteral("student"));
    QVERIFY(cloud.isOpen());
    TClassList classes;
    QVERIFY2(classes.readDB(result, cloud, true, {}), qPrintable(result.fullMessage()));
    const TClassPtr choir = classes.findByNum(5);
    QVERIFY(choir);
    QCOMPARE(choir->syllabusNum, 47);
    QVERIFY(choir->syllabi.contains(47));
    // The mended class still counts as modified because its change was not stored; the count below
    // shows the same from the database's side.
    QVERIFY(choir->modified());
    // Read after the refused write: the class's own topic settings.
    QCOMPARE(choir->inactiveTopics(), QList<int>{12});
    QCOMPARE(defaultLinks(), 0);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(tst_CloudPeerClasses)
#include "tst_cloud_peer_classes.moc"

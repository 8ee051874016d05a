// The service's rules on syllabi, met through the cloud driver in a transaction as the
// Syllabus page writes: a teacher renames and describes the school's editable syllabi and
// hides or sets the drill options of any, but a syllabus without EDITABLE (the supplied
// syllabus 47) keeps its name, description, copyright, country and lock; the school's
// change of terminology still rewrites the supplied syllabus's options and levels. Below
// the teacher no syllabus is written or copied. A refused write leaves nothing of its
// transaction.

#include "cloud_peer_fixture.h"
#include "content/reference/cadence_terminology.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

// These accounts are created in the served database by initTestCase() and looked up again by login
// name in signIn(). The number at the end ranks them: the data rows expect 0 and 2 to be refused
// where 3 may write.
const TCloudPeerProcess::Account Student{QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("Adm1nistrator pass"), 4};

// The school's editable syllabus 1000001 and its import-locked syllabus 1000002, with
// drill options of their own.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (1000001, 1, 0)"),
    QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (1000002, 0, 1)"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, EDITABLE, DRILL_OPTIONS_NUM, "
                   "SORT_KEY) VALUES (1000001, 'Our Syllabus', 'GB', 1, 1000001, 'Our Syllabus')"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, EDITABLE, DRILL_OPTIONS_NUM, "
                   "IMPORTED, LOCK_WHEN_IMPORTED, SORT_KEY) VALUES (1000002, 'Imported', 'US', 1, 1000002, 1, 1, "
                   "'Imported')"),
};

// Compared as a substring of the failed write's message, so it has to match the service's wording
// letter for letter. The same sentence is expected when EDITABLE itself is changed, although the
// text does not name that column.
const QString Fixed = QStringLiteral("The name, description, copyright, country and lock of a syllabus that is not "
                                     "editable may not be changed.");

} // namespace

// One service and one database serve the whole run, and committed writes stay for the rows and
// tests after them. Qt Test runs the slots in the order they are declared, so the terminology test
// meets syllabus 47 as the data rows left it. Each write uses a connection of its own, while
// mReader looks at the outcome from outside that transaction.
class tst_CloudPeerSyllabusRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void syllabusWrites_data();
    void syllabusWrites();
    void terminologyChangeOverSuppliedSyllabus();

private:
    // What the rows could change, read through the teacher's connection.
    QStringList state();
    QStringList rows(const QSqlDatabase &database, const QString &sql);
    QSqlDatabase signIn(const QString &login);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Opened once in initTestCase() and kept for the whole run. It is a handle on a named
    // connection, so it has to be let go before that connection can be removed.
    QSqlDatabase mReader;
    // Counts the connections opened so far. Its value goes into the connection name, because
    // adding a connection under a name in use would replace the earlier one, mReader's included.
    int mConnections = 0;
};

// Opens a new connection for one of the accounts above. When it can't be opened, the reason goes
// to the log and the closed handle is returned, so callers check isOpen() themselves.
QSqlDatabase tst_CloudPeerSyllabusRights::signIn(const QString &login)
{
    // A login that matches none of the first three names gets the student's account, so a data row
    // has to spell its login exactly as the account does.
    const TCloudPeerProcess::Account &account = login == Teacher.loginName ? Teacher
        : login == Assistant.loginName                                     ? Assistant
        : login == Admin.loginName                                         ? Admin
                                                                           : Student;
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("syllabus-rights-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << login << error;
    return database;
}

// Turns a result into one string per row, with the columns joined by a bar, so that a whole result
// can be compared with a short list of literals. A null column reads as an empty string: a
// syllabus without a description gives "1000002|Imported||US|0". A statement that fails gives a
// single "error: ..." line, which shows the reason in the failed comparison.
QStringList tst_CloudPeerSyllabusRights::rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList read;
    while (query.next()) {
        QStringList values;
        // The column count comes from the result itself, so one helper serves each probe whatever
        // it selects. Trimming keeps padding blanks out of the comparison.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        read << values.join(QLatin1Char('|'));
    }
    return read;
}

// Joins three results into one list, each in a fixed order, so that two snapshots are equal
// exactly when the selected values are. All syllabi are read, not just the known ones, so a copy
// or a removal that slipped through shows up as an added or missing line.
QStringList tst_CloudPeerSyllabusRights::state()
{
    return rows(mReader, QStringLiteral("SELECT SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_DESC, COPYRIGHT_MESSAGE, "
                                        "SYLLABUS_COUNTRY, EDITABLE, LOCK_WHEN_IMPORTED, ADMIN_HIDDEN, SORT_KEY "
                                        "FROM G_SYLLABUS ORDER BY SYLLABUS_NUM"))
        + rows(mReader, QStringLiteral("SELECT DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK FROM G_DRILL_OPTIONS "
                                       "WHERE DRILL_OPTIONS_NUM IN (47, 1000001, 1000002) ORDER BY 1"))
        + rows(mReader, QStringLiteral("SELECT COUNT(*), MAX(LEVEL_NAME) FROM G_LEVEL WHERE SYLLABUS_NUM = 47"));
}

// The steps depend on each other: the authority has to exist before the service is started with
// it, and the service has to run before the reader can sign in. A failed check here keeps Qt Test
// from running the test functions, so they may rely on mStandIn and an open mReader.
void tst_CloudPeerSyllabusRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Student, Assistant, Teacher, Admin}, Fixture, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mReader = signIn(Teacher.loginName);
    QVERIFY(mReader.isOpen());
}

void tst_CloudPeerSyllabusRights::cleanupTestCase()
{
    // Qt warns that a connection is still in use if it is removed while a handle refers to it, so
    // the member is emptied first.
    mReader = QSqlDatabase();
    // The names come as a list of their own, so removing connections inside the loop does not
    // disturb it. Passing false fetches the handle without opening a closed connection again, and
    // that temporary handle is gone before removeDatabase() runs.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // The service ends last, when its clients have been closed.
    mStandIn.reset();
}

// Each row is a list of statements run in one transaction, followed by one of two outcomes. A row
// with a non-empty "committed" list has to succeed, and its probe has to read exactly that list. A
// row with an empty one has to fail with the text in "refusal". A probe for a successful write
// must therefore return at least one row.
void tst_CloudPeerSyllabusRights::syllabusWrites_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");
    // What a probe reads after a committed write; empty when the write is refused, with the
    // refusal's reason.
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<QString>("refusal");

    // The empty list is what marks a row as refused in syllabusWrites().
    const QStringList refused;
    QTest::newRow("teacher renames syllabus 47")
        << "teacher" << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Mine' WHERE SYLLABUS_NUM = 47"} << QString()
        << refused << Fixed;
    QTest::newRow("teacher describes syllabus 47")
        << "teacher" << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_DESC = 'Ours now' WHERE SYLLABUS_NUM = 47"}
        << QString() << refused << Fixed;
    QTest::newRow("teacher gives syllabus 47 a copyright")
        << "teacher" << QStringList{"UPDATE G_SYLLABUS SET COPYRIGHT_MESSAGE = 'Ours' WHERE SYLLABUS_NUM = 47"}
        << QString() << refused << Fixed;
    QTest::newRow("teacher moves syllabus 47 to another country")
        << "teacher" << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_COUNTRY = 'FR' WHERE SYLLABUS_NUM = 47"}
        << QString() << refused << Fixed;
    QTest::newRow("teacher locks syllabus 47")
        << "teacher" << QStringList{"UPDATE G_SYLLABUS SET LOCK_WHEN_IMPORTED = 1 WHERE SYLLABUS_NUM = 47"}
        << QString() << refused << Fixed;
    QTest::newRow("teacher makes syllabus 47 editable")
        << "teacher" << QStringList{"UPDATE G_SYLLABUS SET EDITABLE = 1 WHERE SYLLABUS_NUM = 47"} << QString()
        << refused << Fixed;
    // The school's own rename goes first and comes back with the refused one.
    QTest::newRow("teacher renames the school's syllabus, then syllabus 47")
        << "teacher"
        << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Renamed' WHERE SYLLABUS_NUM = 1000001",
                       "UPDATE G_SYLLABUS SET SYLLABUS_NAME = SYLLABUS_NAME || '!' WHERE SYLLABUS_NUM >= 47"}
        << QString() << refused << Fixed;
    // SYLLABUS_NAME is assigned its own value here: naming a protected column in the update is
    // allowed as long as the value stays the same. The row leaves the rhythm names of syllabus 47
    // at 1 and 1, which the terminology test later starts from.
    QTest::newRow("teacher hides syllabus 47 and sets its rhythm names")
        << "teacher"
        << QStringList{"UPDATE G_SYLLABUS SET ADMIN_HIDDEN = 1, SYLLABUS_NAME = SYLLABUS_NAME WHERE SYLLABUS_NUM = 47",
                       "UPDATE G_DRILL_OPTIONS SET RHYTHM_US = 1, RHYTHM_UK = 1 WHERE DRILL_OPTIONS_NUM = 47"}
        << "SELECT S.ADMIN_HIDDEN, D.RHYTHM_US, D.RHYTHM_UK FROM G_SYLLABUS S JOIN G_DRILL_OPTIONS D "
           "ON D.DRILL_OPTIONS_NUM = S.DRILL_OPTIONS_NUM WHERE S.SYLLABUS_NUM = 47"
        << QStringList{"1|1|1"} << QString();
    // The lock of 1000002 goes from 1 to 0, so an editable syllabus may be relocked even though it
    // was imported. The probe takes in all numbers above 1000000, so this row has to run before
    // the copy below adds 1000003.
    QTest::newRow("teacher renames, describes and relocks the school's syllabi")
        << "teacher"
        << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Grade One', SORT_KEY = 'Grade One', "
                       "SYLLABUS_DESC = 'First year', SYLLABUS_COUNTRY = 'FR' WHERE SYLLABUS_NUM = 1000001",
                       "UPDATE G_SYLLABUS SET LOCK_WHEN_IMPORTED = 0 WHERE SYLLABUS_NUM = 1000002"}
        << "SELECT SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_DESC, SYLLABUS_COUNTRY, LOCK_WHEN_IMPORTED FROM G_SYLLABUS "
           "WHERE SYLLABUS_NUM > 1000000 ORDER BY 1"
        << QStringList{"1000001|Grade One|First year|FR|0", "1000002|Imported||US|0"}
        << QString();
    // The copy is editable although its source is not, and the EXISTS test shows that levels came
    // along with the syllabus row.
    QTest::newRow("teacher copies syllabus 47")
        << "teacher" << QStringList{"EXECUTE PROCEDURE PROC_SYLLABUS_COPY(47, 1000003)"}
        << "SELECT SYLLABUS_NUM, EDITABLE, CASE WHEN EXISTS (SELECT 1 FROM G_LEVEL L WHERE L.SYLLABUS_NUM = 1000003) "
           "THEN 'levels' ELSE 'none' END FROM G_SYLLABUS WHERE SYLLABUS_NUM = 1000003"
        << QStringList{"1000003|1|levels"} << QString();
    // Below the teacher: no syllabus renamed, made, removed or copied.
    for (const char *login : {"assistant", "student"}) {
        QTest::addRow("%s renames the school's syllabus", login)
            << login << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Theirs' WHERE SYLLABUS_NUM = 1000001"}
            << QString() << refused << QStringLiteral("You may not change G_SYLLABUS.");
        // The same column that the teacher may set on syllabus 47. The expected message refuses
        // the table as a whole, not the protected columns.
        QTest::addRow("%s hides syllabus 47", login)
            << login << QStringList{"UPDATE G_SYLLABUS SET ADMIN_HIDDEN = 1 WHERE SYLLABUS_NUM = 47"} << QString()
            << refused << QStringLiteral("You may not change G_SYLLABUS.");
        QTest::addRow("%s removes the school's syllabus", login)
            << login << QStringList{"DELETE FROM G_SYLLABUS WHERE SYLLABUS_NUM = 1000002"} << QString() << refused
            << QStringLiteral("You may not change G_SYLLABUS.");
        // Only the procedure's name is looked for in the message. The target 1000009 is used by no
        // other row, so state() would show it as a new line if the copy went through.
        QTest::addRow("%s copies syllabus 47", login)
            << login << QStringList{"EXECUTE PROCEDURE PROC_SYLLABUS_COPY(47, 1000009)"} << QString() << refused
            << QStringLiteral("PROC_SYLLABUS_COPY");
    }
}

void tst_CloudPeerSyllabusRights::syllabusWrites()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(QString, probe);
    QFETCH(QStringList, committed);
    QFETCH(QString, refusal);

    // Taken before the writing connection exists, so it holds what earlier rows committed and
    // nothing of this one.
    const QStringList before = state();
    const QSqlDatabase database = signIn(login);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    // Once a statement fails, the && skips the rest and the commit, so result keeps the message of
    // the first refusal. The test accepts a refusal at either point, in a statement or at the
    // commit.
    bool ok = true;
    {
        // The inner block ends the query and the transaction before anything is read back through
        // mReader.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        for (const QString &statement : std::as_const(statements))
            ok = ok && query.exec(result, statement);
        ok = ok && transaction.commit(result);
    }
    if (committed.isEmpty()) {
        QVERIFY2(!ok, "the write was committed");
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        // Shows that earlier statements of the same transaction were undone too: a kept 'Renamed'
        // on syllabus 1000001 would make the lists differ.
        QCOMPARE(state(), before);
        return;
    }
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    // Read through another connection than the writer's, so the values come from the committed
    // data.
    QCOMPARE(rows(mReader, probe), committed);
}

// The language settings' change of terminology, run by an administrator, rewrites the
// options and cadence levels of the supplied syllabus that follows the school's terms.
void tst_CloudPeerSyllabusRights::terminologyChangeOverSuppliedSyllabus()
{
    const QSqlDatabase database = signIn(Admin.loginName);
    QVERIFY(database.isOpen());
    const QString rhythm = QStringLiteral("SELECT RHYTHM_US, RHYTHM_UK FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM = 47");
    const QStringList before = rows(mReader, rhythm);
    // One row is needed because first() is called on the list below.
    QCOMPARE(before.size(), 1);
    // The other terminology than the one held.
    const int american = before.first() == QLatin1String("1|0") ? 0 : 1;
    TTaskResult result;
    bool ok = false;
    {
        TSqlTransaction transaction(database);
        TSyllabusList list;
        ok = list.changeSyllabiTerminology(result, database, american, true, TCadenceTerminologyNS::ct_uk,
                                           TCadenceTerminologyNS::ct_usa_perf_auth)
            && transaction.commit(result);
    }
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    // The expected pair differs from the one before in each case. A start of "1|0" gives american
    // 0 and expects "0|1"; any other start, such as the "1|1" left by the data rows, gives
    // american 1 and expects "1|0".
    QCOMPARE(rows(mReader, rhythm), QStringList{american == 1 ? QStringLiteral("1|0") : QStringLiteral("0|1")});
}

QTEST_MAIN(tst_CloudPeerSyllabusRights)
#include "tst_cloud_peer_syllabus_rights.moc"

/*
 * Runs TDBUpgrade against throwaway copies of a Firebird fixture database and checks what it
 * leaves behind: the returned text, the rows of FIXTURE_STEPS and the version numbers in
 * G_VERSION. An empty returned text means success; otherwise it holds the error message. The
 * upgrade scripts come from a Qt resource pack, which initTestCase registers before it runs the
 * first upgrade. That run also yields an upgraded database file, from which the failure tests take
 * their copies. Connections are recorded by name as they are added, so that cleanup can drop them
 * after each test.
 */
#include "core/task_result.h"
#include "database/dbupgrade/db_upgrade.h"
#include "database/ibase/ibase_driver_registration.h"
#include "database/sql/sql_query.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// Registering and unregistering a resource file must name the same path, so both use this
// constant.
const QString fixturePack = kdTestPath(KD_FIXTURE_PACK);

// An unreadable file and an empty one both give an empty array; the result alone does not tell
// them apart.
QByteArray fixtureFile(const QString &resourcePath)
{
    QFile file(resourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstDbUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void upgradesThroughStepsAndContent();
    void contentTargets_data();
    void contentTargets();
    void failingStatementNamesScriptLine();
    void failuresEndTheRun_data();
    void failuresEndTheRun();
    void updateContent();
    void unopenableDatabase();
    void permissionsProcedureQuotesNames();

private:
    // Without a source the copy is made from the untouched fixture; pass mUpgraded to start from
    // version 761 instead.
    QSqlDatabase openCopy(const QString &name, const QString &source = kdTestPath(KD_FIXTURE_DATABASE));
    QVariant value(const QSqlDatabase &database, const QString &sql);
    QStringList steps(const QSqlDatabase &database);

    // Names of the connections the current test has added. Qt keeps connections in a global
    // registry, so they outlive the local handles until cleanup removes them.
    QStringList mConnections;
    // The fixture database after a successful upgrade to 761.
    QString mUpgraded;
};

void TstDbUpgrade::initTestCase()
{
    TTestDatabase::temporaryRoot();
    // The driver must be registered before openCopy asks addDatabase for it by name.
    registerFirebirdDriver();
    QVERIFY2(QResource::registerResource(fixturePack), qPrintable(fixturePack));

    {
        // The scope ends the life of this handle before cleanup() runs, because removeDatabase
        // expects that no QSqlDatabase still refers to the connection.
        QSqlDatabase database = openCopy(QStringLiteral("upgrade-template"));
        QVERIFY(database.isOpen());
        TDBUpgrade upgrade;
        const QString text = upgrade.upgrade(database, 750, 761, 1, 0);
        QVERIFY2(text.isEmpty(), qPrintable(text));
        // Keeps the path, not the connection. The file survives because openCopy deletes only the
        // file of the name it is given, and no test reuses "upgrade-template".
        mUpgraded = database.databaseName();
        database.close();
    }
    // Qt Test calls cleanup after test functions but not after initTestCase, hence the explicit
    // call.
    cleanup();
}

void TstDbUpgrade::cleanupTestCase()
{
    QResource::unregisterResource(fixturePack);
}

// Qt Test runs this after every data row too, and also when a check has failed, so rows can share
// a connection name. By then the test function has returned and its local handles are gone.
void TstDbUpgrade::cleanup()
{
    for (const QString &name : std::as_const(mConnections)) {
        // Passing false fetches the connection without opening it. The temporary handle dies at
        // the end of this statement, before removeDatabase runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mConnections.clear();
}

// If the file cannot be copied, the result is an invalid handle and no connection is added. If
// opening fails, the result is a valid but closed handle. In both cases isOpen() is false.
QSqlDatabase TstDbUpgrade::openCopy(const QString &name, const QString &source)
{
    const QString path = TTestDatabase::temporaryRoot() + QLatin1Char('/') + name + QStringLiteral(".fdb");
    // QFile::copy refuses to overwrite, so a file left by an earlier row or run has to go first.
    QFile::remove(path);
    if (!QFile::copy(source, path))
        return QSqlDatabase();
    // The copy inherits the permissions of its source, and a read-only fixture would otherwise
    // give a database that cannot be upgraded.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QSqlDatabase database = QSqlDatabase::addDatabase(firebirdDriverName(), name);
    // Recorded before open(), so a connection that fails to open is removed as well.
    mConnections.append(name);
    database.setDatabaseName(path);
    database.setUserName(QStringLiteral("SYSDBA"));
    if (!database.open())
        qWarning() << database.lastError().text();
    return database;
}

// Sorting by name makes the result comparable with literal lists, but it says nothing about the
// order in which the steps ran.
QStringList TstDbUpgrade::steps(const QSqlDatabase &database)
{
    QStringList names;
    TTaskResult result;
    TSqlQuery query(database);
    if (query.exec(result, QStringLiteral("SELECT STEP_NAME FROM FIXTURE_STEPS ORDER BY STEP_NAME"))) {
        while (query.next())
            names.append(query.valueStringAt(0));
    }
    return names;
}

// Gives the first column of the first row, or an invalid QVariant if the statement fails or
// returns no row.
QVariant TstDbUpgrade::value(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql) || !query.next())
        return QVariant();
    return query.value(0);
}

void TstDbUpgrade::upgradesThroughStepsAndContent()
{
    QSqlDatabase database = openCopy(QStringLiteral("upgrade-main"));
    QVERIFY(database.isOpen());

    // The second pass again passes 750 and content 1 although the database already stands at 761
    // and content 4. The starting point is taken from the arguments, so the scripts are replayed
    // and must cope with their own earlier results.
    for (int run = 1; run <= 2; ++run) {
        TDBUpgrade upgrade;
        QSignalSpy progress(&upgrade, &TDBUpgrade::upgradeProgress);
        const QString text = upgrade.upgrade(database, 750, 761, 1, 0);
        QVERIFY2(text.isEmpty(), qPrintable(text));
        QVERIFY(database.isOpen());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first().at(0).toInt(), 0);

        QCOMPARE(steps(database),
                 QStringList({QStringLiteral("content_2"), QStringLiteral("content_4"), QStringLiteral("upgrade_760"),
                              QStringLiteral("upgrade_761")}));
        QCOMPARE(value(database, QStringLiteral("SELECT VERSION_NUM FROM G_VERSION")).toInt(), 761);
        QCOMPARE(value(database, QStringLiteral("SELECT CONTENT_VERSION_NUM FROM G_VERSION")).toInt(), 4);

        // Loaded compressed, and compressed later by the step after; never twice.
        const QByteArray one = fixtureFile(QStringLiteral(":/upgrade_760/blobs/one.txt"));
        const QByteArray two = fixtureFile(QStringLiteral(":/upgrade_760/blobs/two.txt"));
        QVERIFY(!one.isEmpty() && !two.isEmpty());
        // The comparison is byte for byte, so raw data and data compressed twice would both fail,
        // in the second pass as well.
        QCOMPARE(value(database, QStringLiteral("SELECT MEDIA_DATA FROM G_MEDIA WHERE MEDIA_NUM = 1")).toByteArray(),
                 qCompress(one));
        QCOMPARE(value(database, QStringLiteral("SELECT MEDIA_DATA FROM G_MEDIA WHERE MEDIA_NUM = 2")).toByteArray(),
                 qCompress(two));
        // Only the row of the task's language.
        QCOMPARE(value(database, QStringLiteral("SELECT TEXT_DATA FROM G_MEDIA_TEXT WHERE LANGUAGE_CODE = 'en'"))
                     .toByteArray(),
                 fixtureFile(QStringLiteral(":/content_4/blobs/text_en.txt")));
        QVERIFY(value(database, QStringLiteral("SELECT TEXT_DATA FROM G_MEDIA_TEXT WHERE LANGUAGE_CODE = 'de'")).isNull());

        // On the second pass the column and the index already exist; the upgrade must still
        // succeed and leave one of each.
        QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                                "WHERE RDB$RELATION_NAME = 'G_MEDIA' AND RDB$FIELD_NAME = 'NEW_NAME'"))
                     .toInt(),
                 1);
        QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_MEDIA_NAME'"))
                     .toInt(),
                 1);
        QVERIFY(value(database, QStringLiteral("SELECT ID FROM ID_G_MEDIA")).toInt() >= 1);
        // A table without a key takes plain inserts, so the second run adds a row.
        QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM FIXTURE_LOG")).toInt(), run);
    }
}

// Each row starts at version 750 with content 1. A contentTo of 0 sets no limit, -1 skips content
// updates on the target version, and a positive number is the highest content version to reach.
void TstDbUpgrade::contentTargets_data()
{
    QTest::addColumn<int>("dbTo");
    QTest::addColumn<int>("contentTo");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("as far as the versions allow") << 760 << 0
        << QStringList{"content_2", "content_4", "upgrade_760"};
    // content_2 still runs because it belongs to 750, which is passed on the way and is not the
    // target; content_4 is left out.
    QTest::newRow("no content updates on the target version") << 760 << -1
        << QStringList{"content_2", "upgrade_760"};
    QTest::newRow("not beyond content 3") << 761 << 3
        << QStringList{"content_2", "upgrade_760", "upgrade_761"};
    // Here 750 is itself the target, so -1 suppresses even content_2 and no step is recorded.
    QTest::newRow("same version, nothing to do") << 750 << -1 << QStringList();
}

void TstDbUpgrade::contentTargets()
{
    QFETCH(int, dbTo);
    QFETCH(int, contentTo);
    QFETCH(QStringList, expected);

    QSqlDatabase database = openCopy(QStringLiteral("upgrade-targets"));
    TDBUpgrade upgrade;
    const QString text = upgrade.upgrade(database, 750, dbTo, 1, contentTo);
    QVERIFY2(text.isEmpty(), qPrintable(text));
    QCOMPARE(steps(database), expected);
}

void TstDbUpgrade::failingStatementNamesScriptLine()
{
    QSqlDatabase database = openCopy(QStringLiteral("upgrade-failing"), mUpgraded);
    TDBUpgrade upgrade;
    const QString text = upgrade.upgrade(database, 761, 762, 4, 0);
    QVERIFY2(text.startsWith(QStringLiteral("DBUpgrade: Executing query: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("NO_SUCH_COLUMN")), qPrintable(text));
    // The statement starts on line 5; the server places the fault on its third line.
    QVERIFY2(text.endsWith(QStringLiteral("\nAt :/upgrade_762/upgrade/762/fail.sql:7 (statement starting on line 5).")),
             qPrintable(text));
    QVERIFY(database.isOpen());

    const QStringList done = steps(database);
    // The two markers show that a failure undoes uncommitted work but keeps what the script had
    // already committed. The version number stays at 761, so the step does not count as done.
    QVERIFY(done.contains(QStringLiteral("upgrade_762_committed")));
    QVERIFY(!done.contains(QStringLiteral("upgrade_762_rolled_back")));
    QCOMPARE(value(database, QStringLiteral("SELECT VERSION_NUM FROM G_VERSION")).toInt(), 761);
}

// The from and content values are arguments to the upgrade and need not match the copy, which
// stands at 761 with content 4. This lets a row enter at any version, such as 100 or 765.
void TstDbUpgrade::failuresEndTheRun_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("text");
    // A step that succeeded before the failure stays committed.
    QTest::addColumn<QString>("committedStep");

    QTest::newRow("task that is not supported") << 762 << 763 << 4 << "DBUpgrade: This upgrade is not supported"
                                                << QString();
    QTest::newRow("task list names a statement, not a table")
        << 763 << 764 << 4
        << "DBUpgrade: Invalid SQL identifier 'G_MEDIA t SET t.MEDIA_DATA = NULL; --'\n\n"
           ":/upgrade_764/upgrade/764/tasks.xml"
        << QString();
    QTest::newRow("task list names a missing column")
        << 764 << 765 << 4
        << "DBUpgrade: Column G_MEDIA.NO_SUCH_BLOB named in :/upgrade_765/upgrade/765/tasks.xml does not exist"
        << QString();
    QTest::newRow("no content version") << 500 << 760 << 0
        << "DBUpgrade: Content version not specified for database upgrade." << QString();
    QTest::newRow("content version outside the range") << 750 << 760 << 5
        << "DBUpgrade: Content version 5 specified for database upgrade does not match the range of 1 to 2 for "
           "database version 750."
        << QString();
    // Content 2 has to advance by way of version 3, for which the version list has no entry.
    QTest::newRow("content version without an address") << 760 << 761 << 2
        << "DBUpgrade: versions.xml missing content_version 3" << QString();
    QTest::newRow("step without a task list") << 100 << 101 << 0
        << "DBUpgrade: Cannot open task xml file :/upgrade_101/upgrade/101/tasks.xml" << QString();
    // The scripts of 766 succeed and are committed; the run fails afterwards, when it looks up the
    // content range of 766. Hence the one row with a committed step.
    QTest::newRow("version reached without a range") << 765 << 766 << 4
        << "DBUpgrade: Unable to get content version for upgrade version 766." << "upgrade_766";
}

void TstDbUpgrade::failuresEndTheRun()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, content);
    QFETCH(QString, text);
    QFETCH(QString, committedStep);

    QSqlDatabase database = openCopy(QStringLiteral("upgrade-failures"), mUpgraded);
    QStringList before = steps(database);
    // steps() returns sorted names, so the expected list must be sorted again after the addition.
    if (!committedStep.isEmpty()) {
        before.append(committedStep);
        before.sort();
    }
    TDBUpgrade upgrade;
    QCOMPARE(upgrade.upgrade(database, from, to, content, 0), text);
    // The caller's connection must be usable again after a failed upgrade.
    QVERIFY(database.isOpen());
    QCOMPARE(steps(database), before);
}

// updateContent takes the content version to install and goes straight to its task list: 9 looks
// for content_9 without trying the versions between. Its messages start with "update_content:"
// instead of "DBUpgrade:".
void TstDbUpgrade::updateContent()
{
    QSqlDatabase database = openCopy(QStringLiteral("upgrade-content"));
    {
        TDBUpgrade upgrade;
        const QString text = upgrade.updateContent(database, 2);
        QVERIFY2(text.isEmpty(), qPrintable(text));
    }
    QCOMPARE(steps(database), QStringList{QStringLiteral("content_2")});
    QCOMPARE(value(database, QStringLiteral("SELECT CONTENT_VERSION_NUM FROM G_VERSION")).toInt(), 2);

    TDBUpgrade upgrade;
    QCOMPARE(upgrade.updateContent(database, 9),
             QStringLiteral("update_content: Cannot open task xml file :/content_9/upgrade_content/9/tasks.xml"));
}

void TstDbUpgrade::unopenableDatabase()
{
    // Set up by hand because openCopy would create the file, and this test needs a path where none
    // exists.
    QSqlDatabase database = QSqlDatabase::addDatabase(firebirdDriverName(), QStringLiteral("upgrade-missing"));
    mConnections.append(QStringLiteral("upgrade-missing"));
    database.setDatabaseName(TTestDatabase::temporaryRoot() + QStringLiteral("/no-such-database.fdb"));
    database.setUserName(QStringLiteral("SYSDBA"));

    TDBUpgrade upgrade;
    const QString text = upgrade.upgrade(database, 750, 760, 1, 0);
    // The middle of the message is left unchecked; only its start and its end are compared. The
    // end shows that reopening the connection was tried and failed too.
    QVERIFY2(text.startsWith(QStringLiteral("DBUpgrade: Failed to open database: ")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\nUnable to reopen database")), qPrintable(text));
}

void TstDbUpgrade::permissionsProcedureQuotesNames()
{
    QSqlDatabase database = openCopy(QStringLiteral("upgrade-permissions"));
    {
        TDBUpgrade upgrade;
        QVERIFY(upgrade.upgrade(database, 750, 760, 1, 0).isEmpty());
    }
    TTaskResult result;
    TSqlQuery query(database);
    // A name that is not a plain identifier gets nothing; a proper one gets every object.
    QVERIFY2(query.exec(result, QStringLiteral("EXECUTE PROCEDURE grant_perms_admin('X TO PUBLIC')")),
             qPrintable(result.fullMessage()));
    // The call above must succeed without granting anything: a malformed name is skipped, not
    // reported as an error.
    QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' "
                                            "AND RDB$RELATION_NAME = 'G_MEDIA'"))
                 .toInt(),
             0);
    QVERIFY2(query.exec(result, QStringLiteral("EXECUTE PROCEDURE grant_perms_admin('KD_TEACHER')")),
             qPrintable(result.fullMessage()));
    // Firebird stores one row per privilege, so full rights on a table count as five: select,
    // insert, update, delete and references.
    QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'KD_TEACHER' "
                                            "AND RDB$RELATION_NAME = 'G_MEDIA'"))
                 .toInt(),
             5);
    QCOMPARE(value(database, QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'KD_TEACHER' "
                                            "AND RDB$RELATION_NAME = 'ID_G_MEDIA'"))
                 .toInt(),
             1);
}

// The tests need an event loop but no GUI. The moc output is included below because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(TstDbUpgrade)
#include "tst_db_upgrade.moc"

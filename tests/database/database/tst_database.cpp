/*
 * Exercises the TDatabase facade against real Firebird files: unpacking the packaged database,
 * opening connections, reading versions, checking and changing passwords, upgrading, and refusing
 * requests meant for the cloud. initTestCase() unpacks one copy, adds three users and keeps it
 * open in mUsers, which several tests share and must leave as they found it. init() points the
 * "database" search path back at the packaged resource before each test, so a test may redirect it
 * freely. Tests that open a connection of their own do so in an inner block, because a connection
 * can be removed cleanly only after its handles are gone.
 */
#include "core/resources/resource_file_record.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/ibase/ibase_driver_registration.h"
#include "database/sql/sql_query.h"
#include "database/user_password/user_password.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

// Two folders, each with a pack named database.rcc: the one holding the program's database, and a
// fixture for the upgrade test that comes with an older database file.
const QString packagedDir = kdTestPath(KD_PACKAGED_PACK_DIR);
const QString fixtureDir = kdTestPath(KD_FIXTURE_PACK_DIR);

// A device that promises more bytes than it gives, as a truncated download would.
class TShortDevice : public QBuffer
{
public:
    using QBuffer::QBuffer;
    // Twenty-two bytes of data, for example, are announced as 122, so a copy that trusts the size
    // comes up short.
    qint64 size() const override { return QBuffer::size() + 100; }
};

// Stands in for the progress window: the facade connects to this slot by name.
class TProgressReceiver : public QObject
{
    Q_OBJECT

public:
    // Value and maximum of each report, in the order received.
    QList<QPair<int, int>> calls;

public Q_SLOTS:
    // Qt looks the slot up by its signature at run time, so a changed name or parameter type still
    // compiles but no longer receives anything.
    void setProgressValueMaximum(int value, int maximum) { calls.append({value, maximum}); }
};

// A hash from the argon2 command-line tool, independent of the program's own encoder.
QString argon2ToolHash(const QByteArray &password)
{
    QProcess tool;
    // The tool takes the salt as its first argument. Then -i selects Argon2i, -e prints just the
    // encoded hash, -t sets two passes, and -m 10 asks for 2 to the power of 10 KiB of memory.
    tool.start(QStringLiteral("argon2"), {QStringLiteral("facadesalt16byte"), QStringLiteral("-i"), QStringLiteral("-e"),
                                          QStringLiteral("-t"), QStringLiteral("2"), QStringLiteral("-m"),
                                          QStringLiteral("10")});
    // Without the tool the result is empty, which initTestCase() turns into a failure that says
    // what is needed.
    if (!tool.waitForStarted())
        return QString();
    // The tool takes its whole input as the password, so no line break may follow it. Closing the
    // channel marks the end of the input; without that the tool would keep waiting.
    tool.write(password);
    tool.closeWriteChannel();
    tool.waitForFinished();
    // Removes the line break that the tool prints after the hash.
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

// Gives lower-case hexadecimal text, the form that the file writer takes as its expected digest
// and quotes in its error text.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The separate wasSet argument tells a variable that held empty text from one that did not exist;
// the second has to be removed, not set to nothing.
void restoreVariable(const char *name, const QByteArray &value, bool wasSet)
{
    if (wasSet)
        qputenv(name, value);
    else
        qunsetenv(name);
}

} // namespace

// Makes the function type known to Qt's type system, so it can be a column of a test table. The
// comma in the type does no harm to the macro, as it stands inside parentheses.
Q_DECLARE_METATYPE(std::function<bool(TTaskResult &, const QSqlDatabase &)>)

class TstDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void firebirdDriverIsRegisteredAtStart();
    void localServerHost_data();
    void localServerHost();
    void firebirdEnvironment();
    void addConnectionReplacesExisting();
    void extractsPackagedDatabase();
    void extractFailures();
    void failedWriteKeepsOldFile();
    void damagedPackKeepsOldFile();
    void versionTable_data();
    void versionTable();
    void passwordCheckName_data();
    void passwordCheckName();
    void lookupFailure();
    void verifyUserPassword();
    void changeUserPassword();
    void cloudOnlyRequests_data();
    void cloudOnlyRequests();
    void upgradeAndContentUpdate();
    void serverConnection();

private:
    // Unpacks the packaged database under the connection's name and opens it.
    QSqlDatabase openPackagedCopy(const QString &connectionName);
    // Reads a single value for a check.
    QVariant value(const QSqlDatabase &database, const QString &sql);

    // Holds the database files made here and is removed with its content when the test object
    // goes, which is after cleanupTestCase() has closed the connections.
    QTemporaryDir mTemp;
    // Copy of the packaged database with the three test users, open for the whole run.
    QSqlDatabase mUsers;
};

void TstDatabase::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    // Qt Test calls init() only after this function, but unpacking below already needs the search
    // path. It comes after setupSearchPaths() so that the path set here is the one in force.
    init();

    mUsers = openPackagedCopy(QStringLiteral("facade-users"));
    QVERIFY2(mUsers.isOpen(), qPrintable(mUsers.lastError().text()));
    // A hash made by another program shows that the password check reads the standard encoded form
    // and not merely its own output.
    const QString adaHash = argon2ToolHash("Fugue 7");
    QVERIFY2(adaHash.startsWith(QLatin1String("$argon2i$")), "the argon2 command-line tool is needed");

    struct User
    {
        int num;
        int accessCode;
        const char *login;
        const char *email;
        QString password;
    };
    // One user for each way a password can be stored: as an Argon2 hash, as plain text and not at
    // all. The access codes 4, 1 and 0 are database codes; passwordCheckName() reports them as
    // levels 1, 3 and 0.
    const QList<User> users{
        {1000001, 4, "ada", "Ada@Example.org", adaHash},
        {1000002, 1, "bach", "js@example.org", QStringLiteral("CANTATA")},
        {1000003, 0, "nopass", "", QString()},
    };
    for (const User &user : users) {
        TTaskResult result;
        TSqlQuery query(mUsers);
        // MUST_CHANGE_PASSWORD starts at 1, so that changeUserPassword() can show both keeping the
        // flag and clearing it.
        QVERIFY(query.prepare(result, QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, "
                                                     "LAST_NAME, EMAIL, PASS_WORD, MUST_CHANGE_PASSWORD) VALUES (:USER_NUM, "
                                                     ":USER_ACCESS, :LOGIN_NAME, 'First', 'Last', :EMAIL, :PASS_WORD, 1)")));
        query.bindInt(QStringLiteral("USER_NUM"), user.num);
        query.bindInt(QStringLiteral("USER_ACCESS"), user.accessCode);
        query.bindString(QStringLiteral("LOGIN_NAME"), QLatin1String(user.login));
        query.bindString(QStringLiteral("EMAIL"), QLatin1String(user.email));
        query.bindString(QStringLiteral("PASS_WORD"), user.password);
        QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
    }
}

void TstDatabase::cleanupTestCase()
{
    // Drops the member's handle before its connection is removed below.
    mUsers = QSqlDatabase();
    // Goes through whatever connections are registered, as a test that stopped at a failed check
    // did not get to remove its own.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false keeps Qt from opening a closed connection just to close it again.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstDatabase::init()
{
    // Replaces the whole list for this prefix, which undoes whatever the previous test set.
    QDir::setSearchPaths(QStringLiteral("database"), {packagedDir});
}

// Returns an invalid handle when unpacking fails and a closed one when opening fails, so callers
// have to check isOpen(). The file is named after the connection, which gives copies under
// different names separate files.
QSqlDatabase TstDatabase::openPackagedCopy(const QString &connectionName)
{
    const QString path = mTemp.filePath(connectionName + QStringLiteral(".fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        qWarning() << result.fullMessage();
        return QSqlDatabase();
    }
    QSqlDatabase database =
        TDatabase::addFirebirdConnection(connectionName, QString(), path, QStringLiteral("SYSDBA"), QString(), 3050);
    database.open();
    return database;
}

// Gives the first column of the first row. A failed query and an empty result both come back as an
// invalid QVariant, which reads as 0 or as empty text.
QVariant TstDatabase::value(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql) || !query.next())
        return QVariant();
    return query.value(0);
}

void TstDatabase::firebirdDriverIsRegisteredAtStart()
{
    // Nothing in this test registered it: constructing the application object did.
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE_KD")));
}

void TstDatabase::localServerHost_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("host");

    // A null byte array stands for a variable that is not set at all.
    QTest::newRow("unset") << QByteArray() << QString();
    QTest::newRow("0") << QByteArray("0") << QString();
    // Text that is not a number counts as off, the same as 0.
    QTest::newRow("yes") << QByteArray("yes") << QString();
    QTest::newRow("1") << QByteArray("1") << QStringLiteral("localhost");
    // The value may be written in hexadecimal: 0x10 is 16, which is not 0 and so switches the
    // server on.
    QTest::newRow("0x10") << QByteArray("0x10") << QStringLiteral("localhost");
}

void TstDatabase::localServerHost()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, host);

    // Notes the outside setting, so that the value under test can be taken back at the end.
    const bool wasSet = qEnvironmentVariableIsSet("USE_FBSERVER");
    const QByteArray old = qgetenv("USE_FBSERVER");
    if (setting.isNull())
        qunsetenv("USE_FBSERVER");
    else
        qputenv("USE_FBSERVER", setting);
    QCOMPARE(TDatabase::localServerHost(), host);
    // The connection is not opened; it merely carries a host name for the question below.
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QIBASE_KD"), QStringLiteral("facade-host"));
    // In capitals, to show that case does not matter. The name counts as the local server only
    // while the variable asks for one.
    connection.setHostName(QStringLiteral("LOCALHOST"));
    QCOMPARE(TDatabase::isLocalServerHost(connection), !host.isEmpty());
    connection.setHostName(QString());
    // An empty host name counts as local whatever the variable says.
    QVERIFY(TDatabase::isLocalServerHost(connection));
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("facade-host"));
    restoreVariable("USE_FBSERVER", old, wasSet);
}

void TstDatabase::firebirdEnvironment()
{
    const bool wasSet = qEnvironmentVariableIsSet("FIREBIRD");
    const QByteArray old = qgetenv("FIREBIRD");

    // A value set from outside wins: the program path passed next has no effect on it.
    qputenv("FIREBIRD", "/opt/engine");
    TDatabase::setFirebirdEnvironment("/somewhere/else/zentoria");
    QCOMPARE(qgetenv("FIREBIRD"), QByteArray("/opt/engine"));

    // Without an engine of its own beside the program, the system's engine is used.
    qunsetenv("FIREBIRD");
    const QString programDir = mTemp.filePath(QStringLiteral("program/bin"));
    QVERIFY(QDir().mkpath(programDir));
    // The path takes a detour, program/bin/../bin, so the last comparison also shows that the
    // folder is cleaned before it goes into the variable.
    const QByteArray programPath = QFile::encodeName(programDir + QStringLiteral("/../bin/zentoria"));
    // The folder exists but has no engine in it yet, so the variable has to stay unset.
    TDatabase::setFirebirdEnvironment(programPath.constData());
    QVERIFY(!qEnvironmentVariableIsSet("FIREBIRD"));

    QVERIFY(QDir().mkpath(programDir + QStringLiteral("/plugins")));
    // An empty file will do, since it is enough that the engine exists under this name; nothing
    // loads it here.
    QFile engine(programDir + QStringLiteral("/plugins/libEngine12.so"));
    QVERIFY(engine.open(QIODevice::WriteOnly));
    engine.close();
    // The same call as before now sets the variable to the program's folder, because the engine
    // file is the one thing that changed.
    TDatabase::setFirebirdEnvironment(programPath.constData());
    QCOMPARE(QString::fromLatin1(qgetenv("FIREBIRD")), QDir::cleanPath(programDir));

    restoreVariable("FIREBIRD", old, wasSet);
}

void TstDatabase::addConnectionReplacesExisting()
{
    const QString name = QStringLiteral("facade-replace");
    {
        // Opens a real database under the name first, so that a closed connection afterwards
        // proves the old one was replaced.
        QSqlDatabase first = TDatabase::addFirebirdConnection(name, QString(), mUsers.databaseName(),
                                                              QStringLiteral("SYSDBA"), QString(), 3050);
        QVERIFY(first.open());
    }
    {
        // Differs from the first connection in host, file, user and port, so a setting left over
        // from it would show. The server need not exist, as nothing is opened.
        QSqlDatabase second = TDatabase::addConnection(name, QStringLiteral("school-server"), QStringLiteral("/data/x.fdb"),
                                                       QStringLiteral("TEACHER"), QStringLiteral("secret"), 3051,
                                                       QStringLiteral("QIBASE_KD"));
        QVERIFY(!second.isOpen());
        QCOMPARE(second.hostName(), QStringLiteral("school-server"));
        QCOMPARE(second.databaseName(), QStringLiteral("/data/x.fdb"));
        QCOMPARE(second.userName(), QStringLiteral("TEACHER"));
        QCOMPARE(second.port(), 3051);
        QVERIFY(!TDatabase::isHttpDriver(second));
        QVERIFY(!TDatabase::isCloud(second));
    }
    // Asked after both handles are gone; false makes Qt return the connection as it is, without
    // trying to open it.
    QVERIFY(!QSqlDatabase::database(name, false).isOpen());
    QSqlDatabase::removeDatabase(name);
}

void TstDatabase::extractsPackagedDatabase()
{
    // Neither of the two folders exists yet, so the call has to create them.
    const QString path = mTemp.filePath(QStringLiteral("new/folder/koldar7.fdb"));
    TTaskResult result;
    QVERIFY2(TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb")), qPrintable(result.fullMessage()));
    // And over the existing file.
    QVERIFY2(TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb")), qPrintable(result.fullMessage()));

    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("facade-extracted"), QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        int dbVersion = 0;
        int contentVersion = 0;
        QVERIFY2(TDatabase::dbVersions(result, database, dbVersion, contentVersion), qPrintable(result.fullMessage()));
        // Ties the packaged file to the program: when programDbVersion goes up, the pack must be
        // renewed and the literal numbers below changed with it.
        QCOMPARE(dbVersion, TDatabase::programDbVersion);
        QCOMPARE(contentVersion, 55);
        QCOMPARE(TDatabase::dbVersion(result, database), 760);
        // The key procedure of users gives numbers of school-made records.
        QCOMPARE(value(database, QStringLiteral("SELECT ID FROM ID_G_USER")).toInt(), 1000000);
        // Closed and then released by the end of the block, so that removeDatabase() finds no
        // handle in use.
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("facade-extracted"));
}

void TstDatabase::extractFailures()
{
    const QString path = mTemp.filePath(QStringLiteral("failures/koldar7.fdb"));
    TTaskResult missingEntry;
    // The pack itself can be registered here, but it has no entry of this name.
    QVERIFY(!TDatabase::extractLocalDatabase(missingEntry, path, QStringLiteral("no-such.fdb")));
    QCOMPARE(missingEntry.message(), QStringLiteral("Error opening database in resource file."));
    QCOMPARE(missingEntry.detail(), QStringLiteral("Resource file: database:database.rcc"));
    QCOMPARE(missingEntry.errorType(), TErrorTypeNS::etDatabaseError);
    // The failure comes before anything is written, so no empty file may be left at the target.
    QVERIFY(!QFile::exists(path));

    // Points at a folder that was not created, so this time the pack cannot be found at all.
    QDir::setSearchPaths(QStringLiteral("database"), {mTemp.filePath(QStringLiteral("empty"))});
    TTaskResult missingPack;
    QVERIFY(!TDatabase::extractLocalDatabase(missingPack, path, QStringLiteral("koldar7.fdb")));
    QCOMPARE(missingPack.message(), QStringLiteral("Error registering database resource file."));
    // upgradeDatabase() reports through its return value: message, empty line and detail in one
    // text, or empty text on success. It also accepts a null progress receiver.
    QCOMPARE(TDatabase::upgradeDatabase(mUsers, 750, 760, 1, 0, nullptr),
             QStringLiteral("Error registering database resource file.\n\nResource file: database:database.rcc"));
}

// Three failures and one success of writeLocalDatabaseFile(): too few bytes, the wrong bytes, the
// right bytes, and a target that cannot be opened as a file.
void TstDatabase::failedWriteKeepsOldFile()
{
    const QString folder = mTemp.filePath(QStringLiteral("replace"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/local.fdb");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old database");
    old.close();

    TShortDevice truncated;
    truncated.setData("part of a new database");
    QVERIFY(truncated.open(QIODevice::ReadOnly));
    TTaskResult result;
    // The digest fits the bytes that are there, so the missing 100 bytes are what must make this
    // fail.
    QVERIFY(!TDatabase::writeLocalDatabaseFile(result, path, truncated, sha256(truncated.data())));
    QCOMPARE(result.message(), QStringLiteral("Error writing local database file."));
    QCOMPARE(result.detail(), QStringLiteral("Database file: ") + path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old database"));
    old.close();
    // Looks for leftovers: a partly written file beside the target would show up in this list.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("local.fdb")});

    QBuffer complete;
    complete.setData("the new database");
    QVERIFY(complete.open(QIODevice::ReadOnly));
    // Whole, but not the bytes the digest names.
    QVERIFY(!TDatabase::writeLocalDatabaseFile(result, path, complete, sha256("the newer database")));
    QCOMPARE(result.message(), QStringLiteral("Error writing local database file."));
    // Names both digests, first the one of the bytes written and then the one expected, which
    // tells a wrong file from a short one.
    QCOMPARE(result.detail(), QStringLiteral("Database file: %1\nThe written file's SHA-256 %2 differs from the "
                                             "packaged database's %3.")
                                  .arg(path, QString::fromLatin1(sha256("the new database")),
                                       QString::fromLatin1(sha256("the newer database"))));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old database"));
    old.close();
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("local.fdb")});

    // The failed attempt read the buffer to its end, so it has to be rewound before it can be
    // copied again.
    complete.seek(0);
    // Starts with an empty result, as the old one still holds the error from above.
    result = TTaskResult();
    QVERIFY2(TDatabase::writeLocalDatabaseFile(result, path, complete, sha256(complete.data())),
             qPrintable(result.fullMessage()));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the new database"));
    old.close();

    QBuffer any;
    any.setData("x");
    QVERIFY(any.open(QIODevice::ReadOnly));
    TTaskResult toFolder;
    // The target is an existing folder, so the call fails on opening it, before any copying, and
    // gives a different message.
    QVERIFY(!TDatabase::writeLocalDatabaseFile(toFolder, folder, any, sha256(any.data())));
    QCOMPARE(toFolder.message(), QStringLiteral("Error creating and opening local database file for writing."));
}

void TstDatabase::damagedPackKeepsOldFile()
{
    // The packaged database and its digest, packed again without compression so that 400
    // bytes inside the database can be changed after packing, as a damaged copy of the pack
    // would hold them (a compressed pack holds no checksum of its own either).
    const QString packDir = mTemp.filePath(QStringLiteral("damaged-pack"));
    QVERIFY(QDir().mkpath(packDir));
    // Keeps the good database in memory; it serves as content for the new pack, as a search
    // pattern in it and as the reference for the digest checks.
    QByteArray database;
    {
        std::unique_ptr<TResourceFileRecord> record = registerResourceFile(QStringLiteral("database:database.rcc"));
        QVERIFY(record->isRegistered());
        QFile packaged(QStringLiteral(":/database/koldar7.fdb"));
        QVERIFY(packaged.open(QIODevice::ReadOnly));
        database = packaged.readAll();
        QVERIFY(QFile::copy(QStringLiteral(":/database/koldar7.fdb.sha256"), packDir + QStringLiteral("/koldar7.fdb.sha256")));
        // Must happen before the damaged pack is used, as otherwise the good one would still
        // answer for the same resource paths.
        unregisterResourceFile(record);
    }
    QFile databaseFile(packDir + QStringLiteral("/koldar7.fdb"));
    QVERIFY(databaseFile.open(QIODevice::WriteOnly));
    databaseFile.write(database);
    databaseFile.close();
    QFile qrc(packDir + QStringLiteral("/pack.qrc"));
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    // The aliases give both files the same resource paths as in the program's pack, so the
    // extraction finds them unchanged.
    qrc.write("<RCC><qresource prefix=\"/\"><file alias=\"database/koldar7.fdb\">koldar7.fdb</file>"
              "<file alias=\"database/koldar7.fdb.sha256\">koldar7.fdb.sha256</file></qresource></RCC>");
    qrc.close();
    QProcess rcc;
    rcc.setWorkingDirectory(packDir);
    // Binary output makes a pack that can be registered at run time, and storing without
    // compression keeps the database bytes as they are, so they can be found below.
    rcc.start(QStringLiteral(KD_RCC_TOOL), {QStringLiteral("--binary"), QStringLiteral("--no-compress"),
                                            QStringLiteral("-o"), QStringLiteral("database.rcc"), QStringLiteral("pack.qrc")});
    QVERIFY(rcc.waitForFinished(60000));
    QCOMPARE(rcc.exitCode(), 0);
    QFile pack(packDir + QStringLiteral("/database.rcc"));
    QVERIFY(pack.open(QIODevice::ReadWrite));
    QByteArray bytes = pack.readAll();
    // Finds the database by its first 4096 bytes and goes on to its middle. If the search fails it
    // gives -1, so start ends up one below half the size and the next check stops the test.
    const qsizetype start = bytes.indexOf(database.left(4096)) + database.size() / 2;
    QVERIFY(start > database.size() / 2);
    for (qsizetype i = start; i < start + 400; ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    // Reading left the position at the end, so without this the changed bytes would be appended
    // instead of written over the old ones.
    QVERIFY(pack.seek(0));
    QCOMPARE(pack.write(bytes), bytes.size());
    pack.close();

    const QString path = mTemp.filePath(QStringLiteral("damaged/koldar7.fdb"));
    TTaskResult result;
    // Still uses the program's own pack, which puts a good file at the target for the damaged one
    // to threaten.
    QVERIFY2(TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb")), qPrintable(result.fullMessage()));
    QFile previous(path);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(sha256(previous.readAll()), sha256(database));
    previous.close();

    // From here the changed pack is used. Its digest entry is the original one and no longer fits
    // the database next to it.
    QDir::setSearchPaths(QStringLiteral("database"), {packDir});
    TTaskResult damaged;
    QVERIFY(!TDatabase::extractLocalDatabase(damaged, path, QStringLiteral("koldar7.fdb")));
    QCOMPARE(damaged.message(), QStringLiteral("Error writing local database file."));
    QVERIFY2(damaged.detail().startsWith(QStringLiteral("Database file: %1\nThe written file's SHA-256 ").arg(path)),
             qPrintable(damaged.detail()));
    // The previous file stays, and nothing else is left beside it.
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(sha256(previous.readAll()), sha256(database));
    previous.close();
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("koldar7.fdb")});
}

void TstDatabase::versionTable_data()
{
    QTest::addColumn<QString>("rows");
    // What dbVersion() returns; the two columns after versionsRead are what dbVersions() writes to
    // its arguments.
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("versionsRead");
    QTest::addColumn<int>("dbVersionOut");
    QTest::addColumn<int>("contentVersionOut");
    QTest::addColumn<QString>("message");

    // With no row both numbers are -1, which tells an empty table from a stored 0.
    QTest::newRow("empty table") << QString() << -1 << false << -1 << -1 << "Version table is empty";
    // A version of 0 ends the reading early: the content version stays at -1 although the row
    // holds 3.
    QTest::newRow("version 0") << "0, 3" << 0 << false << 0 << -1 << "Unexpected database version 0";
    // Here both numbers are handed out, yet the call still fails because the second one is 0.
    QTest::newRow("content 0") << "755, 0" << 755 << false << 755 << 0 << "Unexpected content version 0";
    QTest::newRow("both set") << "755, 3" << 755 << true << 755 << 3 << QString();
}

void TstDatabase::versionTable()
{
    QFETCH(QString, rows);
    QFETCH(int, version);
    QFETCH(bool, versionsRead);
    QFETCH(int, dbVersionOut);
    QFETCH(int, contentVersionOut);
    QFETCH(QString, message);

    // Runs once for each table row, so each case starts from a database without a version table.
    TTestDatabase testDatabase(TTestDatabase::Embedded, QStringLiteral("facade-versions"));
    QVERIFY2(testDatabase.isValid(), qPrintable(testDatabase.errorText()));
    QVERIFY(testDatabase.execute(
        QStringLiteral("CREATE TABLE G_VERSION (VERSION_NUM INTEGER NOT NULL, CONTENT_VERSION_NUM INTEGER NOT NULL)")));
    if (!rows.isEmpty())
        QVERIFY(testDatabase.execute(QStringLiteral("INSERT INTO G_VERSION VALUES (%1)").arg(rows)));
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("facade-versions"), QString(),
                                                                 testDatabase.filePath(), testDatabase.userName(),
                                                                 QString(), 3050);
        QVERIFY(database.open());
        // The two calls get separate results, so the message checked at the end can come only from
        // dbVersions().
        TTaskResult single;
        QCOMPARE(TDatabase::dbVersion(single, database), version);
        TTaskResult both;
        // 99 is not among the expected values, so the comparisons also prove that both arguments
        // are set when the call fails.
        int dbVersion = 99;
        int contentVersion = 99;
        QCOMPARE(TDatabase::dbVersions(both, database, dbVersion, contentVersion), versionsRead);
        QCOMPARE(dbVersion, dbVersionOut);
        QCOMPARE(contentVersion, contentVersionOut);
        QCOMPARE(both.message(), message);
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("facade-versions"));
}

void TstDatabase::passwordCheckName_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("userNum");
    // 1 means the password fits, 0 that it does not, and -1 that there is no such user. A failed
    // query gives -2, which lookupFailure() covers.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("foundNum");
    QTest::addColumn<int>("access");

    QTest::newRow("hash, right password") << "ada" << "Fugue 7" << 0 << 1 << 1000001 << 1;
    // A hashed password is compared exactly. The user is still identified, so the number and the
    // access level are filled in despite the mismatch.
    QTest::newRow("hash, other case") << "ada" << "fugue 7" << 0 << 0 << 1000001 << 1;
    // The login may also be the e-mail address, whose case is ignored.
    QTest::newRow("e-mail in another case") << "ada@example.ORG" << "Fugue 7" << 0 << 1 << 1000001 << 1;
    // With an empty login the number decides. A password stored as plain text is compared without
    // regard to case.
    QTest::newRow("by number, plain form") << "" << "cantata" << 1000002 << 1 << 1000002 << 3;
    // The number belongs to another user, but a login that is given takes precedence.
    QTest::newRow("login wins over number") << "bach" << "CANTATA" << 1000001 << 1 << 1000002 << 3;
    // Nothing is stored and nothing is entered, which counts as a match.
    QTest::newRow("no password") << "nopass" << "" << 0 << 1 << 1000003 << 0;
    // The user number is -2 here, while a failed query leaves it at 0.
    QTest::newRow("no such user") << "nobody" << "x" << 0 << -1 << -2 << 0;
}

void TstDatabase::passwordCheckName()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, userNum);
    QFETCH(int, result);
    QFETCH(int, foundNum);
    QFETCH(int, access);

    TTaskResult taskResult;
    const TDatabase::UserLookupResult lookup =
        TDatabase::passwordCheckName(taskResult, mUsers, true, login, password, userNum);
    // Holds for each row: a wrong password or an unknown user is an ordinary answer, not an error
    // of the task.
    QVERIFY(taskResult.isOk());
    QCOMPARE(lookup.result, result);
    QCOMPARE(lookup.userNum, foundNum);
    QCOMPARE(lookup.userAccess, access);
    // Applies also to the row with the wrong password: the names and the address, in its stored
    // spelling, are returned anyway.
    if (foundNum == 1000001) {
        QCOMPARE(lookup.loginName, QStringLiteral("ada"));
        QCOMPARE(lookup.email, QStringLiteral("Ada@Example.org"));
        QCOMPARE(lookup.firstName, QStringLiteral("First"));
        QCOMPARE(lookup.lastName, QStringLiteral("Last"));
    } else if (foundNum < 0) {
        QVERIFY(lookup.loginName.isEmpty() && lookup.email.isEmpty());
    }
}

// The database has no user table, so the query already fails while it is being prepared. The
// result of -2 together with the error lets a caller tell this from an unknown user.
void TstDatabase::lookupFailure()
{
    TTestDatabase testDatabase(TTestDatabase::Embedded, QStringLiteral("facade-nousers"));
    QVERIFY2(testDatabase.isValid(), qPrintable(testDatabase.errorText()));
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("facade-nousers"), QString(),
                                                                 testDatabase.filePath(), testDatabase.userName(),
                                                                 QString(), 3050);
        QVERIFY(database.open());
        TTaskResult result;
        const TDatabase::UserLookupResult lookup =
            TDatabase::passwordCheckName(result, database, true, QStringLiteral("ada"), QStringLiteral("x"), 0);
        QCOMPARE(lookup.result, -2);
        QCOMPARE(lookup.userNum, 0);
        QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
        QVERIFY(result.message().startsWith(QStringLiteral("Preparing query: ")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("facade-nousers"));
}

// Unlike passwordCheckName(), this reports a wrong password as an error, and with a type of its
// own, so that it can be told from a database problem.
void TstDatabase::verifyUserPassword()
{
    TTaskResult right;
    QVERIFY(TDatabase::verifyUserPassword(right, mUsers, 1000001, QStringLiteral("Fugue 7")));

    TTaskResult wrong;
    QVERIFY(!TDatabase::verifyUserPassword(wrong, mUsers, 1000001, QStringLiteral("Fugue 8")));
    QCOMPARE(wrong.message(), QStringLiteral("Your current password was not correct."));
    QCOMPARE(wrong.errorType(), TErrorTypeNS::etLoginFailed);

    TTaskResult unknown;
    QVERIFY(!TDatabase::verifyUserPassword(unknown, mUsers, 42, QStringLiteral("x")));
    QCOMPARE(unknown.message(), QStringLiteral("User not found"));
}

void TstDatabase::changeUserPassword()
{
    // The stored password and its flag are noted before the first change, for the guard below to
    // put back.
    const QString storedBefore = value(mUsers, QStringLiteral("SELECT PASS_WORD FROM G_USER WHERE USER_NUM = 1000002")).toString();
    const int flagBefore =
        value(mUsers, QStringLiteral("SELECT MUST_CHANGE_PASSWORD FROM G_USER WHERE USER_NUM = 1000002")).toInt();
    // The other functions sign in with the user's first password.
    const auto restore = qScopeGuard([&] {
        // Runs however the function is left, including the early return of a failed check. It uses
        // a plain QSqlQuery and not the facade, which would store a hash instead of the original
        // text.
        QSqlQuery query(mUsers);
        query.prepare(QStringLiteral("UPDATE G_USER SET PASS_WORD = :PASS_WORD, MUST_CHANGE_PASSWORD = :FLAG "
                                     "WHERE USER_NUM = 1000002"));
        query.bindValue(QStringLiteral(":PASS_WORD"), storedBefore);
        query.bindValue(QStringLiteral(":FLAG"), flagBefore);
        if (!query.exec())
            qWarning() << query.lastError().text();
    });

    TTaskResult wrongCurrent;
    // Asks for the flag to be cleared too, but the wrong current password must stop the call
    // before anything is stored.
    QVERIFY(!TDatabase::changeUserPassword(wrongCurrent, mUsers, true, 1000002, QStringLiteral("motet"),
                                           QStringLiteral("Neue Stimme"), true));
    QCOMPARE(wrongCurrent.errorType(), TErrorTypeNS::etLoginFailed);
    QCOMPARE(value(mUsers, QStringLiteral("SELECT PASS_WORD FROM G_USER WHERE USER_NUM = 1000002")).toString(), storedBefore);

    TTaskResult withCurrent;
    // The current password is given in lower case and still fits, since this user's password is
    // stored as plain text.
    QVERIFY2(TDatabase::changeUserPassword(withCurrent, mUsers, true, 1000002, QStringLiteral("cantata"),
                                           QStringLiteral("Neue Stimme"), false),
             qPrintable(withCurrent.fullMessage()));
    // The last argument was false, so the duty to change the password remains.
    QCOMPARE(value(mUsers, QStringLiteral("SELECT MUST_CHANGE_PASSWORD FROM G_USER WHERE USER_NUM = 1000002")).toInt(), 1);

    // An empty current password skips the check; the flag is cleared when asked.
    TTaskResult withoutCurrent;
    QVERIFY2(TDatabase::changeUserPassword(withoutCurrent, mUsers, true, 1000002, QString(), QStringLiteral("Dritte"), true),
             qPrintable(withoutCurrent.fullMessage()));
    const QString stored = value(mUsers, QStringLiteral("SELECT PASS_WORD FROM G_USER WHERE USER_NUM = 1000002")).toString();
    // The user began with a plain password; after a change the column holds an Argon2 hash
    // instead.
    QVERIFY(stored.startsWith(QLatin1String("$argon2i$")));
    QCOMPARE(value(mUsers, QStringLiteral("SELECT MUST_CHANGE_PASSWORD FROM G_USER WHERE USER_NUM = 1000002")).toInt(), 0);
    TTaskResult signIn;
    // Signs in through the normal path: the last password set works and the one before it does
    // not.
    QCOMPARE(TDatabase::passwordCheckName(signIn, mUsers, true, QStringLiteral("bach"), QStringLiteral("Dritte"), 0).result, 1);
    QCOMPARE(TDatabase::passwordCheckName(signIn, mUsers, true, QStringLiteral("bach"), QStringLiteral("Neue Stimme"), 0).result,
             0);

    TTaskResult unknown;
    // No current password is given, so it is the missing user and not a mismatch that makes this
    // fail.
    QVERIFY(!TDatabase::changeUserPassword(unknown, mUsers, true, 42, QString(), QStringLiteral("x"), false));
    QCOMPARE(unknown.message(), QStringLiteral("User not found"));
}

using CloudRequest = std::function<bool(TTaskResult &, const QSqlDatabase &)>;

void TstDatabase::cloudOnlyRequests_data()
{
    // Each row holds a function that makes one facade call, so that calls with quite different
    // parameters can share a single test body.
    QTest::addColumn<CloudRequest>("request");
    QTest::addColumn<QString>("message");

    QTest::newRow("event") << CloudRequest([](TTaskResult &r, const QSqlDatabase &d) {
        return TDatabase::recordEvent(r, d, 3, QJsonDocument());
    }) << "Cannot record events with this driver";
    QTest::newRow("LTI result") << CloudRequest([](TTaskResult &r, const QSqlDatabase &d) {
        return TDatabase::sendLtiResult(r, d, QStringLiteral("<result/>"));
    }) << "Cannot return LTI results with this driver";
    QTest::newRow("attachment download") << CloudRequest([](TTaskResult &r, const QSqlDatabase &d) {
        // Output argument that the call needs; its content is not looked at, as the request must
        // be refused.
        QString url;
        return TDatabase::attachmentDownloadUrl(r, d, QStringLiteral("a/b"), url);
    }) << "Cannot do answer attachments with this driver";
    QTest::newRow("attachment upload") << CloudRequest([](TTaskResult &r, const QSqlDatabase &d) {
        QString url;
        QString stored;
        QMap<QString, QString> fields;
        return TDatabase::attachmentUpload(r, d, QStringLiteral("a/b"), QStringLiteral("audio/ogg"), url, fields, stored);
    }) << "Cannot do answer attachments with this driver";
}

void TstDatabase::cloudOnlyRequests()
{
    QFETCH(CloudRequest, request);
    QFETCH(QString, message);

    TTaskResult result;
    // mUsers is a direct Firebird connection. The facade has to refuse such a request by itself,
    // with a message that fits the kind of request.
    QVERIFY(!request(result, mUsers));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

void TstDatabase::upgradeAndContentUpdate()
{
    const QString path = mTemp.filePath(QStringLiteral("upgrade.fdb"));
    // QFile::copy() does not overwrite, so a file already at this path would make it fail.
    QFile::remove(path);
    QVERIFY(QFile::copy(fixtureDir + QStringLiteral("/base750.fdb"), path));
    // A copy takes over the permissions of its source. If the fixture is read-only, the database
    // could not be upgraded without this.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("facade-upgrade"), QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        QVERIFY(database.open());

        // Switches to the fixture pack, which holds the upgrade steps used here; init() switches
        // back before the next test.
        QDir::setSearchPaths(QStringLiteral("database"), {fixtureDir});
        TProgressReceiver receiver;
        const QString text = TDatabase::upgradeDatabase(database, 750, 760, 1, -1, &receiver);
        QVERIFY2(text.isEmpty(), qPrintable(text));
        QVERIFY(!receiver.calls.isEmpty());
        // Progress has to begin at 0, so that a display starts out empty.
        QCOMPARE(receiver.calls.first().first, 0);
        // The caller's handle must still be usable after the upgrade, as the rest of the test goes
        // on with it.
        QVERIFY(database.isOpen());
        TTaskResult result;
        QCOMPARE(TDatabase::dbVersion(result, database), 760);
        // The pack is registered only while the upgrade runs.
        QVERIFY(!QFile::exists(QStringLiteral(":/database/versions.xml")));

        // A content update arrives as resource data in memory.
        QFile pack(fixtureDir + QStringLiteral("/database.rcc"));
        QVERIFY(pack.open(QIODevice::ReadOnly));
        const QByteArray data = pack.readAll();
        // Empty text means success here too. The number passed in is what the version table holds
        // afterwards.
        QCOMPARE(TDatabase::applyContentUpdate(database, 4, data, nullptr), QString());
        QCOMPARE(value(database, QStringLiteral("SELECT CONTENT_VERSION_NUM FROM G_VERSION")).toInt(), 4);
        QVERIFY(!QFile::exists(QStringLiteral(":/database/versions.xml")));

        // Seven bytes that are not resource data: registering them fails, and the message quotes
        // the update number and the length.
        const QByteArray garbage("garbage");
        QCOMPARE(TDatabase::applyContentUpdate(database, 5, garbage, nullptr),
                 QStringLiteral("Error registering content update 5 resource data with length 7."));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("facade-upgrade"));
}

// The same version reading as in the embedded tests, but through a server, with its host, port,
// user and password.
void TstDatabase::serverConnection()
{
    KD_REQUIRE_FB_SERVER();
    TTestDatabase testDatabase(TTestDatabase::Server, QStringLiteral("facade-server"));
    QVERIFY2(testDatabase.isValid(), qPrintable(testDatabase.errorText()));
    QVERIFY(testDatabase.execute(
        QStringLiteral("CREATE TABLE G_VERSION (VERSION_NUM INTEGER NOT NULL, CONTENT_VERSION_NUM INTEGER NOT NULL)")));
    QVERIFY(testDatabase.execute(QStringLiteral("INSERT INTO G_VERSION VALUES (760, 2)")));
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("facade-server"), testDatabase.hostName(),
                                                                 testDatabase.filePath(), testDatabase.userName(),
                                                                 testDatabase.password(), testDatabase.port());
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        // A connection to this host must not be taken for one that merely opens a local file.
        QVERIFY(!TDatabase::isLocalServerHost(database));
        TTaskResult result;
        int dbVersion = 0;
        int contentVersion = 0;
        QVERIFY2(TDatabase::dbVersions(result, database, dbVersion, contentVersion), qPrintable(result.fullMessage()));
        QCOMPARE(dbVersion, 760);
        QCOMPARE(contentVersion, 2);
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("facade-server"));
}

// Creates a QCoreApplication without a user interface before the tests run.
// firebirdDriverIsRegisteredAtStart() depends on that object being constructed.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"

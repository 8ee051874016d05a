// Content updates from the support folder of the local stand-in of the cloud service: the
// versions file, update packs and complete content databases it serves over HTTPS.

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/updates/content_update.h"
#include "cloud_peer_fixture.h"
#include "database/dbupgrade/versions_xml.h"
#include "packaged_test_database.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// The local content before an update; the packs and databases of the fixture go on from it.
constexpr int StartVersion = 50;

// The start state of a local database. The log needs its one row with an empty string, because the
// updates extend that row: afterwards "51;52;" tells which updates ran and in which order. The 50
// is written out here and has to agree with StartVersion, which the tests pass as the local
// version.
const QStringList LocalStatements = {
    QStringLiteral("UPDATE G_VERSION SET CONTENT_VERSION_NUM = 50"),
    // The updates of the fixture append their version to the one row, in the order they run.
    QStringLiteral("CREATE TABLE T_UPDATE_LOG (STEPS VARCHAR(100) NOT NULL)"),
    QStringLiteral("INSERT INTO T_UPDATE_LOG (STEPS) VALUES ('')"),
};

// In a database made by zipDatabase the log table does not exist, and the answer to this query
// then begins with "error".
const QString Steps = QStringLiteral("SELECT STEPS FROM T_UPDATE_LOG");

// The text expected when the local content lies outside the range. The bounds are quoted as the
// versions file gives them, so a range that allows only its first version reads "5 to 0".
QString rangeError(int content, int first, int last)
{
    return QStringLiteral("Internal error: Content version %1 does not match the range of %2 to %3 for database "
                          "version 760.")
        .arg(content)
        .arg(first)
        .arg(last);
}

// The counterpart for the version asked for, when the local content itself is within the range.
QString toVersionError(int target, int first, int last)
{
    return QStringLiteral("Internal error: To-version %1 does not match the range of %2 to %3 for database version 760.")
        .arg(target)
        .arg(first)
        .arg(last);
}

} // namespace

// One server process and one support folder serve all the tests. A test writes its own
// versions.xml into the folder, opens a local database of its own with LocalStatements, runs
// check() and then compares three things: the message of the result, the content version in the
// program settings and the state of the database. The log table tells the two kinds of update
// apart, since packs write to it and a complete database comes without it.
class TstContentUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void refusedRanges_data();
    void refusedRanges();
    void updatesRunInOrder();
    void completeDatabaseReplacesTheFile_data();
    void completeDatabaseReplacesTheFile();
    void stepThatLeavesTheVersion();
    void foreignAddressesAreNotFetched_data();
    void foreignAddressesAreNotFetched();
    void downloadsAreCapped_data();
    void downloadsAreCapped();

private:
    // Writes the versions file of the support folder: the range for 760 and, per content
    // version, the update pack and the complete database offered ("" none). Names without
    // a scheme are files of the folder.
    void writeVersions(int first, int last, const QList<std::tuple<int, QString, QString>> &downloads = {});
    // Needs the running server, whose port is part of the address. An empty name gives the folder
    // itself with a slash at its end, which serves as the download base.
    QString supportUrl(const QString &name) const;
    // A complete content database at the content version, zipped into the support folder.
    void zipDatabase(const QString &name, int contentVersion);
    TTaskResult check(const QSqlDatabase &database, int localVersion, int target);

    // Members are destroyed in reverse order, so the folder goes last, after the server process
    // that reads from it.
    QTemporaryDir mFolder;
    QString mSupport;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("content-update")};
};

// The order counts. The certificate authority has to be set up before the server that uses it, and
// the server has to run before supportUrl() can name its port for the download base.
void TstContentUpdate::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    mSupport = mFolder.filePath(QStringLiteral("support"));
    QVERIFY(QDir().mkpath(mSupport));
    // The pack stuck_52 writes its step to the log but leaves the content version as it was;
    // stepThatLeavesTheVersion needs it.
    for (const char *pack : {"update_51", "update_52", "stuck_52"}) {
        const QString name = QString::fromLatin1(pack) + QStringLiteral(".rcc");
        QVERIFY(QFile::copy(kdTestPath(KD_FIXTURE_FOLDER "/") + name, QDir(mSupport).filePath(name)));
    }
    zipDatabase(QStringLiteral("whole_52.zip"), 52);
    // Offered under version 52 in one row, to show what happens when an archive holds another
    // version than the file promises.
    zipDatabase(QStringLiteral("whole_51.zip"), 51);

    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {}, &error), qPrintable(error));
    // The server finds what is in the folder at the time of a request, so the tests can rewrite
    // versions.xml without starting it again.
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--support-folder"), mSupport});
    QVERIFY2(mStandIn, qPrintable(error));

    TProgramBuildSettings build = TProgramBuildSettings::builtIn();
    // Downloads are accepted only from the program's own addresses, and the port counts as part of
    // them. The base therefore has to be that of the running server, or its files would be refused
    // like foreign ones.
    build.supportDownloadBaseUrl = supportUrl(QString());
    TProgramBuildSettings::setCurrent(build);
    // The base is handed over separately as well as through the build settings; both have to name
    // the same address.
    setSupportDownloadBase(build.supportDownloadBaseUrl);
}

void TstContentUpdate::cleanupTestCase()
{
    mStandIn.reset();
}

void TstContentUpdate::init()
{
    // Each case reads the versions file anew, as a new run would.
    versionsDocument().clear();
    // New settings also drop the local version and the download limits that an earlier row has
    // set.
    TProgramSettings::setInstance(TProgramSettings());
}

QString TstContentUpdate::supportUrl(const QString &name) const
{
    return QStringLiteral("https://127.0.0.1:%1/support/%2").arg(mStandIn->port()).arg(name);
}

// The entry for 759 is always written and must not be mistaken for that of 760. With first at 0
// there is no entry for 760 at all; with last at 0 only the first version is allowed.
void TstContentUpdate::writeVersions(int first, int last, const QList<std::tuple<int, QString, QString>> &downloads)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<program_info>\n"
                                  "  <version db_version=\"759\" content=\"1\"/>\n");
    if (first > 0)
        text += QStringLiteral("  <version db_version=\"760\" content=\"%1\" content_upg_max=\"%2\"/>\n")
                    .arg(first)
                    .arg(last);
    // A colon marks a full address, which is kept as it is, whatever its scheme. A plain name such
    // as whole_52.zip becomes an address in the support folder.
    auto address = [this](const QString &name) { return name.contains(QLatin1Char(':')) ? name : supportUrl(name); };
    for (const auto &[version, update, whole] : downloads) {
        text += QStringLiteral("  <content content_version=\"%1\">").arg(version);
        // An empty name leaves its element out, so a version can offer the pack alone, the
        // database alone or both.
        if (!update.isEmpty())
            text += QStringLiteral("<url_win>%1</url_win>").arg(address(update));
        if (!whole.isEmpty())
            text += QStringLiteral("<url_win_db>%1</url_win_db>").arg(address(whole));
        text += QStringLiteral("</content>\n");
    }
    text += QStringLiteral("</program_info>\n");
    QFile file(QDir(mSupport).filePath(QStringLiteral("versions.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed when the method ends, so the whole text is written before a test goes on
    // to check().
    file.write(text.toUtf8());
}

// The table T_WHOLE_DATABASE is the mark by which a test recognises that the local file was
// replaced. The log table is left out on purpose of the same check.
void TstContentUpdate::zipDatabase(const QString &name, int contentVersion)
{
    const QSqlDatabase made = mDatabases.open({QStringLiteral("UPDATE G_VERSION SET CONTENT_VERSION_NUM = %1")
                                                   .arg(contentVersion),
                                               QStringLiteral("CREATE TABLE T_WHOLE_DATABASE (N INTEGER)")});
    QVERIFY(made.isOpen());
    const QString path = made.databaseName();
    // close() needs a handle that is not const. The copy refers to the same connection, so this
    // closes the database itself, and its file is read only after that.
    QSqlDatabase(made).close();
    QFile source(path);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QuaZip zip(QDir(mSupport).filePath(name));
    QVERIFY(zip.open(QuaZip::mdCreate));
    QuaZipFile entry(&zip);
    QVERIFY(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("koldar7.fdb"))));
    entry.write(source.readAll());
    entry.close();
    zip.close();
    // Closing writes the directory of the archive, so the error is asked for only after close().
    QCOMPARE(zip.getZipError(), UNZ_OK);
}

// The local version is taken from the settings and not from the database. This lets refusedRanges
// claim versions such as 4 or 10 although its database stands at 50. A target of 0 asks for the
// newest version that the versions file allows.
TTaskResult TstContentUpdate::check(const QSqlDatabase &database, int localVersion, int target)
{
    TProgramSettings::instance()->mLocalContentVersion = localVersion;
    TContentUpdate update(nullptr, database);
    return update.checkForUpdates(target);
}

void TstContentUpdate::refusedRanges_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("local");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("message");

    // A last version of 0 leaves 5 as the only version allowed, so 6 is already outside.
    QTest::newRow("only the first allowed, local later") << 5 << 0 << 6 << 0 << rangeError(6, 5, 0);
    QTest::newRow("local below the range") << 5 << 9 << 4 << 0 << rangeError(4, 5, 9);
    QTest::newRow("local above the range") << 5 << 9 << 10 << 0 << rangeError(10, 5, 9);
    // Without an entry for 760 both bounds count as 0, and the message says so.
    QTest::newRow("no entry for the database version") << 0 << 0 << 5 << 0 << rangeError(5, 0, 0);
    // The local version 7 passes the range of 5 to 9, so it is the target that is refused.
    QTest::newRow("target above the range") << 5 << 9 << 7 << 10 << toVersionError(10, 5, 9);
    QTest::newRow("target not the only one allowed") << 5 << 0 << 5 << 6 << toVersionError(6, 5, 0);
    // Both 6 and 7 lie within 5 to 9; what is refused here is their order, with a message of its
    // own.
    QTest::newRow("target below the local content")
        << 5 << 9 << 7 << 6 << QStringLiteral("Cloud content version 6, precedes local content version 7.");
}

// Nothing is fetched beyond the versions file, and the local file stays as it is.
void TstContentUpdate::refusedRanges()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, local);
    QFETCH(int, target);
    QFETCH(QString, message);

    // An update for the very next version is on offer, for local 6 one under 7, so the refusal
    // cannot come from a lack of updates.
    writeVersions(first, last, {{local + 1, QStringLiteral("update_51.rcc"), QString()}});
    const QSqlDatabase database = mDatabases.open(LocalStatements);
    const TTaskResult result = check(database, local, target);
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), int(TErrorTypeNS::etGeneralError));
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, local);
    // One row with an empty string, not an empty list: the log is there and no update has added to
    // it.
    QCOMPARE(TPackagedTestDatabase::rows(database, Steps), QStringList{""});
}

// The updates run one version after the other; content already at the newest version is
// left alone, and the versions file is read once per run.
void TstContentUpdate::updatesRunInOrder()
{
    writeVersions(StartVersion, 52,
                  {{51, QStringLiteral("update_51.rcc"), QString()}, {52, QStringLiteral("update_52.rcc"), QString()}});
    const QSqlDatabase database = mDatabases.open(LocalStatements);
    // With target 0 the way goes from 50 through 51 to 52, the upper bound in the versions file.
    const TTaskResult result = check(database, StartVersion, 0);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, 52);
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::rows(database, Steps), QStringList{"51;52;"});
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CONTENT_VERSION_NUM FROM G_VERSION")),
             QStringList{"52"});

    // Already up to date: an ok result, nothing run; the file is not fetched again.
    writeVersions(StartVersion, 53, {{53, QStringLiteral("update_51.rcc"), QString()}});
    // Had the rewritten file been read, 53 would be the newest version and its pack would add
    // another step to the log. The document read by the first check stays in force until init()
    // clears it.
    const TTaskResult again = check(database, 52, 0);
    QVERIFY2(again.isOk(), qPrintable(again.fullMessage()));
    QCOMPARE(again.message(), QString());
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, 52);
    QCOMPARE(TPackagedTestDatabase::rows(database, Steps), QStringList{"51;52;"});
}

void TstContentUpdate::completeDatabaseReplacesTheFile_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("contentAfter");

    QTest::newRow("the version asked for") << "whole_52.zip" << QString() << 52;
    // The file holds what it holds, and the settings say so.
    QTest::newRow("another version")
        << "whole_51.zip" << QStringLiteral("Applying content update 52 has left the database with value 51.") << 51;
}

// A complete database is tried first: it replaces the local file, and no update runs.
void TstContentUpdate::completeDatabaseReplacesTheFile()
{
    QFETCH(QString, archive);
    QFETCH(QString, message);
    QFETCH(int, contentAfter);

    // Version 52 offers both a pack and a complete database, so the outcome shows which one is
    // taken. The database leads from 50 straight to its own version, without the step to 51.
    writeVersions(StartVersion, 52,
                  {{51, QStringLiteral("update_51.rcc"), QString()}, {52, QStringLiteral("update_52.rcc"), archive}});
    const QSqlDatabase database = mDatabases.open(LocalStatements);
    const TTaskResult result = check(database, StartVersion, 52);
    QCOMPARE(result.message(), message);
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, contentAfter);
    // The handle was opened on the old file and has to work on the new one after the exchange.
    QVERIFY(database.isOpen());
    // The table is empty, so the count is 0; that the query works at all proves that the file was
    // replaced.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(*) FROM T_WHOLE_DATABASE")),
             QStringList{"0"});
    // The log went away with the old file, so this query has to fail. A log still found here would
    // mean that the old database is in use.
    QVERIFY(TPackagedTestDatabase::rows(database, Steps).value(0).startsWith(QLatin1String("error")));
}

// The loop stops at the first update that leaves the content version where it was; the
// steps before it stay.
void TstContentUpdate::stepThatLeavesTheVersion()
{
    // The pack under 53 would add another step if it were reached, so the log also shows that the
    // loop ended at 52.
    writeVersions(StartVersion, 53,
                  {{51, QStringLiteral("update_51.rcc"), QString()},
                   {52, QStringLiteral("stuck_52.rcc"), QString()},
                   {53, QStringLiteral("update_52.rcc"), QString()}});
    const QSqlDatabase database = mDatabases.open(LocalStatements);
    const TTaskResult result = check(database, StartVersion, 53);
    QCOMPARE(result.message(), QStringLiteral("Applying content update 52 has left the database with value 51."));
    // The settings follow the version that the database has really reached, even though the run as
    // a whole failed.
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, 51);
    // The 52 in the log comes from stuck_52: the pack ran and wrote its step, and only the version
    // number stayed at 51.
    QCOMPARE(TPackagedTestDatabase::rows(database, Steps), QStringList{"51;52;"});
}

void TstContentUpdate::foreignAddressesAreNotFetched_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("whole");

    QTest::newRow("an update elsewhere") << "https://updates.example.org/update_51.rcc" << QString();
    QTest::newRow("a database elsewhere") << QString() << "https://updates.example.org/whole_52.zip";
    // The same host is not enough; an address with another port than the download base is foreign
    // too.
    QTest::newRow("the same host, another port") << "https://127.0.0.1:1/support/update_51.rcc" << QString();
    QTest::newRow("a local file") << "file:///etc/passwd" << QString();
}

void TstContentUpdate::foreignAddressesAreNotFetched()
{
    QFETCH(QString, update);
    QFETCH(QString, whole);

    writeVersions(StartVersion, 51, {{51, update, whole}});
    const QSqlDatabase database = mDatabases.open(LocalStatements);
    const TTaskResult result = check(database, StartVersion, 51);
    // Each row fills just one of the two addresses, and the message has to name that one.
    const QString named = update.isEmpty() ? whole : update;
    QCOMPARE(result.message(), QStringLiteral("The address %1 is not one of the program's support or service addresses.")
                                   .arg(QUrl(named).toDisplayString()));
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, StartVersion);
    // The empty log shows that no pack ran before the address was refused.
    QCOMPARE(TPackagedTestDatabase::rows(database, Steps), QStringList{""});
}

void TstContentUpdate::downloadsAreCapped_data()
{
    QTest::addColumn<qint64>("downloadLimit");
    QTest::addColumn<qint64>("unpackedLimit");
    QTest::addColumn<QString>("message");

    // The versions file passes; the archive does not.
    QTest::newRow("the download") << qint64(4096) << qint64(0)
                                  << QStringLiteral("The download from %1 is larger than 4096 bytes.");
    // A limit of 0 does not block everything: the archive that is too large for 4096 bytes in the
    // row above is downloaded here, and only its unpacking is stopped.
    QTest::newRow("the unpacked database") << qint64(0) << qint64(4096)
                                           << QStringLiteral("The content database in %1 is larger than 4096 bytes.");
}

void TstContentUpdate::downloadsAreCapped()
{
    QFETCH(qint64, downloadLimit);
    QFETCH(qint64, unpackedLimit);
    QFETCH(QString, message);

    // No pack is offered beside the archive, so there is no other way to 52 once the archive is
    // refused.
    writeVersions(StartVersion, 52, {{52, QString(), QStringLiteral("whole_52.zip")}});
    const QSqlDatabase database = mDatabases.open(LocalStatements);
    TProgramSettings::instance()->mContentDownloadMaxBytes = downloadLimit;
    TProgramSettings::instance()->mContentUnpackedMaxBytes = unpackedLimit;
    const TTaskResult result = check(database, StartVersion, 52);
    QCOMPARE(result.message(), message.arg(supportUrl(QStringLiteral("whole_52.zip"))));
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, StartVersion);
    QVERIFY(database.isOpen());
    // The version is read from the database as well as from the settings, to show that the old
    // file is still in place and usable after the refusal.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CONTENT_VERSION_NUM FROM G_VERSION")),
             QStringList{"50"});
}

QTEST_MAIN(TstContentUpdate)
#include "tst_content_update.moc"

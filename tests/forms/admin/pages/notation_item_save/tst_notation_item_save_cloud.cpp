// The save of notation bytes as a library item through the cloud stand-in: a teacher's new
// item is uploaded to the service's media store and its record stored, and the bytes download
// again equal; a student's upload is refused by the service, an upload to an address that
// does not answer fails, and a refused commit fails after the upload. Each failure gives the
// reason, leaves the records and the bytes of an edited item as they were, and stores no
// bytes that a record of the library names.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/pages/notation_item_save.h"
#include "notation/io/notation_source.h"
#include "notation_score_bytes.h"
#include "sound/audio/audio_system.h"
#include "test_database.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// The accounts are created in both services by initTestCase, so a test can sign in to either
// service with either of them.
const TCloudPeerProcess::Account Student{QStringLiteral("student1"), QStringLiteral("Stud3nt pass"), 0};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// The number also serves as the extract's number in the fixture, and it lies above 1000000, so the
// state queries of the failures test include the item.
constexpr int StoredItem = 1900201;
// Kept in the braced lower-case form because the failures test compares this text directly with
// the UUID column.
const QString StoredUuid = QStringLiteral("{3b0f6a1e-52c4-4d8e-9a71-0c5e2f4b8d19}");
// This goes between single quotes into the fixture's INSERT as Latin-1 text, so an apostrophe here
// would break the statement.
const QByteArray StoredBytes = QByteArrayLiteral("the notation as it was stored");

// A notation item of the school's with its bytes in the media store.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, SIZE_KB, EDITABLE) VALUES "
                   "(%1, 'Gavotte.kolml', 3, '%2', 1, 1)")
        .arg(StoredItem)
        .arg(StoredUuid),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME) VALUES "
                   "(%1, %1, 1, 'Gavotte')")
        .arg(StoredItem),
    QStringLiteral("INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES ('%1', '%2')")
        .arg(StoredUuid, QString::fromLatin1(StoredBytes)),
};

QByteArray scoreBytes(int size)
{
    return notationScoreBytes(size);
}

} // namespace

// Both services run from initTestCase to cleanupTestCase, while the session, global store, content
// list and connections belong to one test or data row. A test calls startSession, then
// closeDetailsEditor, then saveNotationItem, and checks the outcome with read and download, which
// sign in separately. Rows stored by one test stay in the service for the next, so the failures
// test compares with a state read beforehand rather than with fixed lists.
class TstNotationItemSaveCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresNewItem();
    void failuresStoreNothingTheLibraryShows_data();
    void failuresStoreNothingTheLibraryShows();

private:
    enum Service { Ordinary, DeadUpload };

    // Both pointers are dereferenced unchecked; they are set by initTestCase, and Qt Test skips
    // the test functions when that fails.
    TCloudPeerProcess &service(Service which) const { return which == Ordinary ? *mService : *mDeadUpload; }
    QSqlDatabase signIn(Service which, const TCloudPeerProcess::Account &account);
    // The first value of each row, read through a teacher's connection of its own.
    QStringList read(Service which, const QString &sql);
    // The bytes under the UUID, downloaded from the service by a store with nothing cached.
    QByteArray download(Service which, const QUuid &uuid, TTaskResult &result);
    bool startSession(Service which, const TCloudPeerProcess::Account &account);
    // Closes the item details editor once it is shown; counts the editors closed.
    void closeDetailsEditor();

    // Holds the databases, the commit switch and the cache. It is declared before the services, so
    // it is destroyed after them.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    std::unique_ptr<TCloudPeerProcess> mDeadUpload;
    // Path of the switch file: while the file exists, the ordinary service refuses commits. The
    // failures test creates it and cleanup removes it.
    QString mRefuseCommit;
    // The session's own connection; cleanup must empty this handle before it removes the
    // connection by name.
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<QTimer> mCloser;
    int mEditorsClosed = 0;
    // Never reset, so connection names stay unique through the run: the first is
    // notation-item-save-1, the next notation-item-save-2. Qt would replace an open connection if
    // a name were used again.
    int mConnections = 0;
};

QSqlDatabase TstNotationItemSaveCloud::signIn(Service which, const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("notation-item-save-%1").arg(++mConnections), service(which), account, &error);
    // A failed sign-in only prints its reason; the closed handle is still returned, so the caller
    // has to test isOpen or let its first query fail.
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

// Joins the trimmed columns of a row with '|', so the stored item's row reads
// 1900201|Gavotte.kolml|3|1| followed by its UUID.
QStringList TstNotationItemSaveCloud::read(Service which, const QString &sql)
{
    // A separate sign-in keeps the answer independent of the session's transaction and of the
    // rights of the account under test.
    const QSqlDatabase reader = signIn(which, Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    // The failure text is returned as the only row, so a comparison with expected rows fails and
    // prints the reason.
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QByteArray TstNotationItemSaveCloud::download(Service which, const QUuid &uuid, TTaskResult &result)
{
    // The address is a global setting and the two services differ, so it is set again for each
    // download. The %1 is appended after toString because QUrl would otherwise encode its percent
    // sign.
    TContentFileSettings::current().mediaServerUrls = {
        service(which).entryPoint().resolved(QUrl(QStringLiteral("/media/"))).toString() + QStringLiteral("%1")};
    TCloudContentFileStore store(signIn(which, Teacher), true, 30000);
    // The cache folder is shared with the session's store, so clearing it makes the bytes come
    // from the service and not from a copy left by the save.
    store.clearDiskCache();
    QByteArray bytes;
    store.getBlob(uuid, bytes, result);
    return bytes;
}

// The steps build on each other: the session, the global store and the content list all use
// mDatabase, so sign-in comes first. The content list is read last, and findFile can then return
// the stored item.
bool TstNotationItemSaveCloud::startSession(Service which, const TCloudPeerProcess::Account &account)
{
    mDatabase = signIn(which, account);
    if (!mDatabase.isOpen())
        return false;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The store keeps working on the session's connection, so cleanup takes it out of the global
    // place before that connection is closed.
    TContentFileStore::setGlobal(new TCloudContentFileStore(mDatabase, true, 30000));
    TTaskResult result;
    if (!TContentFileData::instance()->readDB(result, mDatabase, std::nullopt, kctAll)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    return true;
}

// The save shows a modal editor and waits in its event loop, so the closer has to be running
// before the save is called. It looks every 10 ms for an active modal widget of the editor's type
// and leaves any other modal widget open.
void TstNotationItemSaveCloud::closeDetailsEditor()
{
    mCloser = std::make_unique<QTimer>();
    connect(mCloser.get(), &QTimer::timeout, this, [this] {
        if (auto *editor = qobject_cast<TContentFileEditor *>(QApplication::activeModalWidget())) {
            editor->close();
            ++mEditorsClosed;
        }
    });
    mCloser->start(10);
}

void TstNotationItemSaveCloud::initTestCase()
{
    // The factory is registered once, before any test handles notation bytes; the source it
    // creates is given the caller's parent.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    // The authority has to be ready before the services start, since both are started with it.
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mRefuseCommit = mFolder.filePath(QStringLiteral("refuse-commit"));
    // Both services get the same accounts and fixture and differ only in their extra arguments, so
    // a different outcome comes from the switch or the upload address.
    mService = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Student, Teacher},
                                                  Fixture, mAuthority, &error,
                                                  {QStringLiteral("--refuse-commit-switch"), mRefuseCommit});
    QVERIFY2(mService, qPrintable(error));
    // Announces an upload address where nothing answers.
    mDeadUpload = TCloudPeerFixture::prepareAndServe(
        mFolder.filePath(QStringLiteral("dead-upload.fdb")), {Student, Teacher}, Fixture, mAuthority, &error,
        {QStringLiteral("--media-upload-url"), QStringLiteral("https://127.0.0.1:9/mediaupload/")});
    QVERIFY2(mDeadUpload, qPrintable(error));
    // These two settings are global and cleanup does not touch them, so setting them once covers
    // the run. The cache lies in the temporary folder and goes away with it.
    TProgramSettings::instance()->mDatabaseCloud = true;
    TContentFileSettings::current().cacheDir = mFolder.filePath(QStringLiteral("cache"));
}

void TstNotationItemSaveCloud::cleanup()
{
    // Stopped first, so the timer cannot fire while the rest is taken down.
    mCloser.reset();
    mEditorsClosed = 0;
    // Left in place, the switch would make the ordinary service refuse the commits of later tests.
    // Where no file exists, the call does nothing.
    QFile::remove(mRefuseCommit);
    TContentFileStore::setGlobal(nullptr);
    // Objects released with deleteLater are destroyed here, while the database connection still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TContentFileData::instance()->clear();
    mSession.reset();
    // Qt warns that a connection is still in use if removeDatabase runs while a handle to it is
    // alive, so the member is emptied first.
    mDatabase = QSqlDatabase();
    // Covers the connections of read and download too. The false argument fetches a handle without
    // opening it, and that temporary is gone before removeDatabase runs.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstNotationItemSaveCloud::cleanupTestCase()
{
    // The services stop while the folder with their database files still exists.
    mService.reset();
    mDeadUpload.reset();
}

void TstNotationItemSaveCloud::teacherStoresNewItem()
{
    QVERIFY(startSession(Ordinary, Teacher));
    TTaskResult result;
    const TContentFilePtr file = TContentFile::createNew(result, mDatabase);
    QVERIFY2(file, qPrintable(result.fullMessage()));
    // One byte over 4 KB, so the size is rounded up: 4097 bytes give the SIZE_KB of 5 expected
    // below.
    const QByteArray bytes = scoreBytes(4097);
    closeDetailsEditor();
    QVERIFY2(saveNotationItem(result, mSession.get(), nullptr, bytes, file, false), qPrintable(result.fullMessage()));
    // Shows that the save really opened the details editor, and opened it once.
    QCOMPARE(mEditorsClosed, 1);
    QVERIFY(!file->uuid.isNull());
    QCOMPARE(read(Ordinary, QStringLiteral("SELECT FILE_NAME, CONTENT_TYPE, SIZE_KB, UUID FROM C_CONTENT_FILE WHERE "
                                           "FILE_NUM = %1")
                                .arg(file->fileNum)),
             QStringList{QStringLiteral("notation editor.kolml|3|5|") + TContentFileStore::uuidText(file->uuid)});
    QCOMPARE(download(Ordinary, file->uuid, result), bytes);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
}

void TstNotationItemSaveCloud::failuresStoreNothingTheLibraryShows_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("refuseCommit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // a part of the detail
    QTest::addColumn<bool>("bytesStored");

    const QString upload = QStringLiteral("Unable to upload file to cloud or database.");
    const QString commit = QStringLiteral("We couldn't commit file details.");
    QTest::newRow("a student's new item") << int(Ordinary) << false << false << false << upload
                                          << "Uploading library media needs a teacher's sign-in." << false;
    // A teacher signs in here, so the failure comes from the silent address and not from a missing
    // right.
    QTest::newRow("a new item, the upload failing")
        << int(DeadUpload) << true << false << false << upload << "Upload of 'notation editor.kolml' failed" << false;
    QTest::newRow("an edited item, the upload failing")
        << int(DeadUpload) << true << true << false << upload << "Upload of 'Gavotte.kolml' failed" << false;
    // The upload is complete before the commit is refused, so these rows expect one added blob.
    QTest::newRow("a new item, the commit refused") << int(Ordinary) << true << false << true << commit << "" << true;
    QTest::newRow("an edited item, the commit refused")
        << int(Ordinary) << true << true << true << commit << "" << true;
}

void TstNotationItemSaveCloud::failuresStoreNothingTheLibraryShows()
{
    QFETCH(int, which);
    QFETCH(bool, teacher);
    QFETCH(bool, edited);
    QFETCH(bool, refuseCommit);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QFETCH(bool, bytesStored);
    const auto at = Service(which);

    QVERIFY(startSession(at, teacher ? Teacher : Student));
    TTaskResult result;
    // An edited item is the object that startSession loaded; a new one exists only in memory as
    // far as the later comparisons are concerned.
    const TContentFilePtr file =
        edited ? TContentFileData::instance()->findFile(StoredItem) : TContentFile::createNew(result, mDatabase);
    QVERIFY2(file, qPrintable(result.fullMessage()));
    const QString fileState = QStringLiteral("SELECT FILE_NUM, FILE_NAME, CONTENT_TYPE, SIZE_KB, UUID FROM "
                                             "C_CONTENT_FILE WHERE FILE_NUM >= 1000000 ORDER BY FILE_NUM");
    const QString extractState = QStringLiteral("SELECT EXTRACT_NUM, FILE_NUM, EXTRACT_NAME FROM C_CONTENT_EXTRACT "
                                                "WHERE EXTRACT_NUM >= 1000000 ORDER BY EXTRACT_NUM");
    const QString blobs = QStringLiteral("SELECT UUID FROM C_CONTENT_FILE_DATA ORDER BY UUID");
    // The state is read after the item is made, so the comparison covers the save alone.
    const QStringList filesBefore = read(at, fileState);
    // Also proves that the query worked, since a failed read would return its message instead of
    // this row.
    QVERIFY(filesBefore.contains(QStringLiteral("%1|Gavotte.kolml|3|1|%2").arg(StoredItem).arg(StoredUuid)));
    const QStringList extractsBefore = read(at, extractState);
    const QStringList blobsBefore = read(at, blobs);
    QVERIFY(blobsBefore.contains(StoredUuid));
    const QUuid uuidBefore = file->uuid;
    const QString nameBefore = file->fileName;
    // The switch is set only after sign-in and the first reads, so it is the save that meets the
    // refusal. An empty file is enough.
    if (refuseCommit) {
        QFile refusal(mRefuseCommit);
        QVERIFY(refusal.open(QIODevice::WriteOnly));
    }

    closeDetailsEditor();
    QVERIFY(!saveNotationItem(result, mSession.get(), nullptr, scoreBytes(3000), file, false));
    QCOMPARE(result.message(), message);
    QVERIFY2(result.detail().contains(reason), qPrintable(result.detail()));
    // The library's rows are as they were, and so is the file in memory.
    QCOMPARE(read(at, fileState), filesBefore);
    QCOMPARE(read(at, extractState), extractsBefore);
    QCOMPARE(file->uuid, uuidBefore);
    QCOMPARE(file->fileName, nameBefore);
    // The 3000 bytes offered would count as 3 KB, so 1 for the stored item and 0 for a new one
    // show that the size was not taken over.
    QCOMPARE(file->sizeKb, edited ? 1 : 0);
    // An edited item still plays what it was stored with.
    if (edited) {
        TTaskResult downloaded;
        QCOMPARE(download(at, QUuid(StoredUuid), downloaded), StoredBytes);
    }
    // Bytes stored before a refused commit belong to no record.
    QStringList blobsAdded = read(at, blobs);
    // Taking away the earlier UUIDs leaves those the save added, which works whatever earlier rows
    // have stored.
    for (const QString &uuid : blobsBefore)
        blobsAdded.removeOne(uuid);
    QCOMPARE(blobsAdded.size(), bytesStored ? 1 : 0);
    for (const QString &uuid : std::as_const(blobsAdded))
        QCOMPARE(read(at, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE UUID = '%1'").arg(uuid)),
                 QStringList{"0"});
}

// QTEST_MAIN creates a QApplication here, which the details editor needs. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstNotationItemSaveCloud)
#include "tst_notation_item_save_cloud.moc"

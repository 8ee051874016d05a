#pragma once

#include "cloud_peer_fixture.h"
#include "cloud_peer_process.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "peer_certificate_authority.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>

#include <memory>

// The fixture library's media behind the cloud stand-in: the service runs on a database of
// its own, every stored file of the shared content-file data is uploaded to its media
// store through a cloud store signed in as the teacher, and use(true) makes that store the
// global one with empty caches, so the next read of any file downloads it from the service
// ("Fetching media" with real progress). use(false) goes back to the fixture's local store.
// One per test program, started after the fixture library was filled.
class TLibraryMediaService
{
public:
    TLibraryMediaService() = default;
    ~TLibraryMediaService()
    {
        use(false);
        mStore.reset();
        if (mUuids.isEmpty() && !mService)
            return;
        TContentFileSettings::current() = mSavedSettings;
        if (mDatabase.isValid()) {
            mDatabase.close();
            mDatabase = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName());
        }
    }

    // False with the reason when the service does not start or an upload fails. localStore
    // is the store the files' bytes are read from now and that use(false) puts back.
    bool start(TContentFileStore *localStore, QString &error)
    {
        mLocalStore = localStore;
        if (!TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("media"), mTransport, &error))
            return false;
        const QString path = mFolder.filePath(QStringLiteral("media-service.fdb"));
        mService = TCloudPeerFixture::prepareAndServe(path, TCloudPeerProcess::defaultAccounts(), {}, mAuthority, &error);
        if (!mService)
            return false;
        const TCloudPeerProcess::Account teacher = TCloudPeerProcess::defaultAccounts().constFirst();
        mDatabase = TCloudPeerFixture::openConnection(connectionName(), *mService, teacher, &error);
        if (!mDatabase.isOpen())
            return false;
        mSavedSettings = TContentFileSettings::current();
        TContentFileSettings::current().cacheDir = mFolder.filePath(QStringLiteral("cache"));
        TContentFileSettings::current().mediaServerUrls = {
            mService->entryPoint().resolved(QUrl(QStringLiteral("/media/"))).toString() + QStringLiteral("%1")};
        mStore = std::make_unique<TCloudContentFileStore>(mDatabase, true, 30000);
        for (const TContentFilePtr &file : TContentFileData::instance()->files()) {
            if (file->mediaType == cmtVideo)
                continue;
            TTaskResult result;
            QByteArray bytes;
            if (!mLocalStore->getBlob(file->uuid, bytes, result)) {
                error = QStringLiteral("%1: %2").arg(file->fileName, result.fullMessage());
                return false;
            }
            QBuffer device(&bytes);
            device.open(QIODevice::ReadOnly);
            QUuid uploaded;
            if (!mStore->loadBlobFromFile(uploaded, device, file->fileName, result)) {
                error = QStringLiteral("upload of %1: %2").arg(file->fileName, result.fullMessage());
                return false;
            }
            mUuids.insert(file->fileNum, {file->uuid, uploaded});
        }
        TContentFileSettings::current().cacheDir = mSavedSettings.cacheDir;
        return true;
    }

    // The service's store with nothing cached (cloud) or the local store, with the files'
    // UUIDs those of that store.
    void use(bool cloud)
    {
        if (mUuids.isEmpty())
            return;
        for (const TContentFilePtr &file : TContentFileData::instance()->files()) {
            const auto it = mUuids.constFind(file->fileNum);
            if (it != mUuids.constEnd())
                file->uuid = cloud ? it->second : it->first;
        }
        if (cloud) {
            mStore->clearDiskCache();
            mStore->clearCache();
        }
        // Neither store goes with the swap: each belongs to its owner.
        TContentFileStore *previous = TContentFileStore::global();
        TContentFileStore *next = cloud ? mStore.get() : mLocalStore;
        TContentFileStore::setGlobal(next);
        if (previous && previous != next)
            QCoreApplication::removePostedEvents(previous, QEvent::DeferredDelete);
        mCloud = cloud;
    }

    TCloudContentFileStore *store() const { return mStore.get(); }
    bool inUse() const { return mCloud; }

private:
    static QString connectionName() { return QStringLiteral("library-media-service"); }

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    QSqlDatabase mDatabase;
    std::unique_ptr<TCloudContentFileStore> mStore;
    TContentFileStore *mLocalStore = nullptr;
    TContentFileSettings mSavedSettings;
    // File number to (local UUID, the service's UUID).
    QHash<int, std::pair<QUuid, QUuid>> mUuids;
    bool mCloud = false;
};

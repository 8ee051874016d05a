#pragma once

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_settings.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// Content files of the extract editor tests: their bytes are rows of a copy of the
// packaged database, read through the local store installed as the global one, and the
// derived-data cache lies in a folder of the test's own.
class TExtractEditorFixture
{
public:
    // Empty on success, else what failed.
    QString setUp()
    {
        if (!mDatabases.isValid() || !mCache.isValid())
            return QStringLiteral("no temporary folders");
        TContentFileSettings::current().cacheDir = mCache.path();
        mDatabase = mDatabases.open();
        if (!mDatabase.isOpen())
            return QStringLiteral("the database copy does not open");
        mStore = std::make_unique<TLocalContentFileStore>(mDatabase);
        TContentFileStore::setGlobal(mStore.get());
        return QString();
    }

    void tearDown()
    {
        TContentFileStore::setGlobal(nullptr);
        mStore.reset();
    }

    static QByteArray fixture(const QString &name)
    {
        QFile file(kdTestPath(KD_EXTRACT_FIXTURES "/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Stores the bytes under the UUID (a new one when null) and answers it.
    QUuid store(const QByteArray &bytes, QUuid uuid = QUuid())
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TTaskResult result;
        if (!mStore->loadBlobFromFile(uuid, buffer, QStringLiteral("item.bin"), result))
            qWarning("storing failed: %s", qPrintable(result.fullMessage()));
        return uuid;
    }

    // A file of the media type whose default extract covers the duration, and a custom
    // extract of it with the given range columns.
    QSharedPointer<TContentExtract> extractOf(int mediaType, const QUuid &uuid, int durationMs, int startPos, int endPos,
                                              int startBeat = 0, int endAfterBeat = 0)
    {
        auto file = QSharedPointer<TContentFile>::create();
        file->fileNum = 70 + int(mFiles.size());
        file->mediaType = mediaType;
        file->uuid = uuid;
        file->setTitle(QStringLiteral("Fixture file"));
        auto whole = QSharedPointer<TContentExtract>::create();
        whole->isDefault = true;
        whole->endPos = durationMs;
        whole->file = file;
        auto extract = QSharedPointer<TContentExtract>::create();
        extract->extractNum = 900 + int(mFiles.size());
        extract->file = file;
        extract->startPos = startPos;
        extract->endPos = endPos;
        extract->startBeat = startBeat;
        extract->endAfterBeat = endAfterBeat;
        extract->name.setText(QStringLiteral("Opening"));
        // Stored musical items, so that an unchanged close has nothing to write (7: Allegro).
        extract->setMetaInfoInt(TContentExtract::mtTempoTerm, 7);
        extract->setMetaInfoInt(TContentExtract::mtFeaturedInstrument, 0);
        extract->startTempo = 132;
        extract->setModified(false);
        extract->metaChanged = false;
        file->extracts = {whole, extract};
        mFiles.append(file);
        return extract;
    }

    QString cachePath() const { return mCache.path(); }
    QSqlDatabase database() const { return mDatabase; }

private:
    TPackagedTestDatabase mDatabases;
    QTemporaryDir mCache;
    QSqlDatabase mDatabase;
    std::unique_ptr<TLocalContentFileStore> mStore;
    QList<QSharedPointer<TContentFile>> mFiles;
};

// The media items the packaged database supplies to the library, read as the program reads
// them: included and locked, stored in the forms the library stores (native notation, Ogg
// Opus), and each with a default extract whose length, key, tempo and time signature are
// what the media layer reads from the stored bytes, so that the rows and the media cannot
// drift apart.

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "notation/io/notation_source.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"

#include <QtCore/QBuffer>
#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <memory>

class TstLibraryMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void suppliedItemsAreIncludedAndLocked();
    void bytesAreInTheLibrarysForms_data();
    void bytesAreInTheLibrarysForms();
    void defaultExtractsMatchTheirMedia_data();
    void defaultExtractsMatchTheirMedia();

private:
    // One row per supplied item, named by its file name, with its number.
    void itemRows();
    static QByteArray bytesOf(const TContentFile &file);

    TPackagedTestDatabase mDatabases{QStringLiteral("library-media")};
    QSqlDatabase mDatabase;
};

void TstLibraryMedia::initTestCase()
{
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    // The time signatures the extracts name, and the notation reader, as the program's
    // start-up sets them up.
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
    QVERIFY2(TContentFileData::instance()->readFromDatabases(result, mDatabase, std::nullopt), qPrintable(result.fullMessage()));
}

void TstLibraryMedia::cleanupTestCase()
{
    TContentFileData::instance()->clear();
    TContentFileStore::setGlobal(nullptr);
    mDatabase = QSqlDatabase();
}

void TstLibraryMedia::itemRows()
{
    QTest::addColumn<int>("fileNum");
    for (const TContentFilePtr &file : TContentFileData::instance()->files())
        QTest::newRow(qPrintable(file->fileName)) << file->fileNum;
}

QByteArray TstLibraryMedia::bytesOf(const TContentFile &file)
{
    TTaskResult result;
    const QByteArray bytes = file.loadBlob(result);
    if (!result.isOk())
        qWarning() << file.fileName << result.fullMessage();
    return bytes;
}

// Every item is included media that no school may change: its number is below the school's
// own, and neither it nor any of its extracts is editable. The library holds a score and a
// recording.
void TstLibraryMedia::suppliedItemsAreIncludedAndLocked()
{
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE F WHERE "
                                                                   "F.FILE_NUM >= 1000000 OR F.EDITABLE <> 0 OR "
                                                                   "EXISTS (SELECT 1 FROM C_CONTENT_EXTRACT E WHERE "
                                                                   "E.FILE_NUM = F.FILE_NUM AND E.EDITABLE <> 0)")),
             QStringList{"0"});
    QSet<int> types;
    for (const TContentFilePtr &file : TContentFileData::instance()->files()) {
        QVERIFY2(file->fileNum < 1000000, qPrintable(file->fileName));
        QVERIFY2(!file->editable, qPrintable(file->fileName));
        int defaults = 0;
        for (const TContentExtractPtr &extract : std::as_const(file->extracts)) {
            QVERIFY2(!extract->editable, qPrintable(file->fileName));
            defaults += extract->isDefault ? 1 : 0;
        }
        QCOMPARE(defaults, 1);
        types.insert(file->mediaType);
    }
    QVERIFY(types.contains(cmtNotation));
    QVERIFY(types.contains(cmtAudio));
}

void TstLibraryMedia::bytesAreInTheLibrarysForms_data()
{
    itemRows();
}

// Scores are stored as compressed native notation and recordings as Ogg Opus, as the
// library's own saves and imports store them; the size and link follow the bytes and name.
void TstLibraryMedia::bytesAreInTheLibrarysForms()
{
    QFETCH(int, fileNum);
    const TContentFilePtr file = TContentFileData::instance()->findFile(fileNum);
    QVERIFY(file);
    const QByteArray bytes = bytesOf(*file);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(file->sizeKb, int((bytes.size() + 1023) / 1024));
    QCOMPARE(file->url, file->fileName);
    switch (file->mediaType) {
    case cmtNotation:
        QVERIFY(bytes.startsWith("KDML"));
        break;
    case cmtAudio:
        QVERIFY(bytes.startsWith("OggS"));
        // The instruments' recordings, hidden from the library, keep the Ogg Vorbis bytes of
        // the instruments resource.
        if (file->hidden)
            QCOMPARE(bytes.mid(28, 7), QByteArray("\x01vorbis"));
        else
            QCOMPARE(bytes.mid(28, 8), QByteArray("OpusHead"));
        break;
    default:
        QFAIL(qPrintable(QStringLiteral("no supplied media of type %1 is expected").arg(file->mediaType)));
    }
}

void TstLibraryMedia::defaultExtractsMatchTheirMedia_data()
{
    itemRows();
}

// The media layer, reading the stored bytes into a copy of the item, finds the length, key,
// tempo and time signature its default extract holds, and no other name or copyright.
void TstLibraryMedia::defaultExtractsMatchTheirMedia()
{
    QFETCH(int, fileNum);
    const TContentFilePtr file = TContentFileData::instance()->findFile(fileNum);
    QVERIFY(file);
    const TContentExtractPtr stored = file->defaultExtract();
    QVERIFY(stored);
    QByteArray bytes = bytesOf(*file);
    QVERIFY(!bytes.isEmpty());

    const auto copy = TContentFilePtr::create(*file);
    for (const TContentExtractPtr &extract : std::as_const(copy->extracts))
        extract->file = copy;
    const TContentExtractPtr read = copy->defaultExtract();
    QVERIFY(read);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    TTaskResult result;
    QVERIFY2(TAudioSystem::convertMedia(nullptr, result, read, &buffer, nullptr, nullptr, false),
             qPrintable(result.fullMessage()));

    QCOMPARE(stored->endPos, read->endPos);
    QVERIFY(stored->endPos > 0);
    QCOMPARE(stored->startTonality, read->startTonality);
    QCOMPARE(stored->startKeySig, read->startKeySig);
    QCOMPARE(stored->startTonicNote, read->startTonicNote);
    QCOMPARE(stored->startTempo, read->startTempo);
    QCOMPARE(stored->startTimeSig, read->startTimeSig);
    QCOMPARE(copy->title(), file->title());
    QCOMPARE(copy->copyright.text(), file->copyright.text());
}

QTEST_MAIN(TstLibraryMedia)
#include "tst_library_media.moc"

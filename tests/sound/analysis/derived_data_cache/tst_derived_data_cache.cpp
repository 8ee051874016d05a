/*
 * Tests the on-disk cache of derived sound data, with wave envelopes as the cached item. Synthetic
 * wave bytes are turned into an envelope, written to a fresh temporary folder and read back, and
 * in between some tests alter the file, make a write fail or change the content. One fixed UUID
 * names both the content and its cache file, so successive writes within a test meet the same
 * entry. The last test goes through loadWaveEnvelope with an in-memory content store and tells a
 * cache hit from a computation by whether the sound source was read.
 */
#include "content/files/content_file_store.h"
#include "content/files/wave_envelope_cache.h"
#include "core/task_result.h"
#include "sound/analysis/derived_data_cache.h"
#include "sound/analysis/wave_envelope.h"
#include "sound/media/wave_source.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamWriter>
#include <QtSql/QSqlDatabase>
#include <QtTest/QTest>

#include <cmath>

namespace {

const QString kUuid = QStringLiteral("5b0e3f5e-8c1a-4d2b-9a7e-0c4f1d2e3a4b");

// Makes a sine at 8 kHz, so 8000 frames last one second. Equal frame counts give equal bytes and
// so equal hashes, while another count stands for changed content.
QByteArray waveBytes(int frames)
{
    QList<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = float(0.8 * std::sin(i * 0.05));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeWaveFile(samples, &buffer, 8000);
    return buffer.data();
}

// Builds the envelope as a finished cache entry: besides the computed points it carries the UUID
// that names the file and the hash of the very bytes it was computed from.
TWaveEnvelope envelopeOf(const QByteArray &bytes, int points)
{
    QBuffer buffer;
    // QBuffer ignores setData while it is open, so the data goes in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TWaveSource source(&buffer);
    TWaveEnvelope envelope(points);
    envelope.computeFromSource(source, true);
    envelope.setOriginalContentUuid(kUuid);
    envelope.setOriginalContentHash(TContentFileStore::hashBytes(bytes));
    return envelope;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An item whose content stops with an error after writing part of it.
class TBrokenItem : public TDerivedDataItem
{
public:
    // Shares its type label and UUID with the good envelopes, so that writing it aims at the same
    // cache file.
    TBrokenItem()
        : TDerivedDataItem(QStringLiteral("waveenv"))
    {
        setOriginalContentUuid(kUuid);
    }
    bool writeContent(QXmlStreamWriter &writer, TTaskResult &result) const override
    {
        // The element is left open on purpose: the failure comes when part of the content has
        // already gone to the writer.
        writer.writeStartElement(QStringLiteral("WaveEnvelope"));
        writer.writeTextElement(QStringLiteral("OriginalSamplingRate"), QStringLiteral("8000"));
        result.setError(QStringLiteral("out of disk space"), TErrorTypeNS::etGeneralError);
        return false;
    }
    bool readContent(QXmlStreamReader &, TTaskResult &) override { return false; }
};

// The content store's data by UUID, as the program's stores keep it.
class TMemoryStore : public TContentFileStore
{
public:
    // Works on an invalid database, as blobs come from the hash below. The checksum map is emptied
    // so that a test does not start with checksums already in it.
    TMemoryStore()
        : TContentFileStore(QSqlDatabase())
    {
        checksumMap().clear();
    }
    // Replacing the bytes also drops the checksum held for the UUID; otherwise the old one could
    // still stand for the new data.
    void put(const QUuid &uuid, const QByteArray &bytes)
    {
        mBlobs.insert(uuid, bytes);
        checksumMap().remove(uuid);
    }
    // An unknown UUID gives empty data and false, without setting an error in the task result.
    bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &) override
    {
        data = mBlobs.value(uuid);
        return mBlobs.contains(uuid);
    }
    QString getBlobPublicURL(const QUuid &, int, int, TTaskResult &) override { return QString(); }
    bool loadBlobFromFile(QUuid &, QIODevice &, const QString &, TTaskResult &) override { return false; }
    bool deleteBlob(const QUuid &, TTaskResult &) override { return false; }
    void clearCache() override {}
    void invalidateBlob(const QUuid &) override {}
    bool fetchBlobs(const QSet<QUuid> &, TTaskResult &) override { return true; }
    qint64 cacheCost() override { return 0; }

private:
    QHash<QUuid, QByteArray> mBlobs;
};

} // namespace

// The functions ending in _data supply the rows for the test of the same name, which runs once per
// row.
class tst_DerivedDataCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void roundTrip();
    void fileFormat();
    void rejectedFiles_data();
    void rejectedFiles();
    void failedWriteKeepsOldFile();
    void fileNameOnlyFromUuid_data();
    void fileNameOnlyFromUuid();
    void clearRemovesEnvelopesOnly();
    void rebuiltWhenContentChanges();

private:
    std::unique_ptr<QTemporaryDir> mTemp;
    QDir mDir;
};

// Qt Test calls this before each test function and each data row, so no run sees files from
// another. Replacing the pointer deletes the previous folder.
void tst_DerivedDataCache::init()
{
    mTemp = std::make_unique<QTemporaryDir>();
    QVERIFY(mTemp->isValid());
    mDir = QDir(mTemp->path());
}

void tst_DerivedDataCache::roundTrip()
{
    const TWaveEnvelope written = envelopeOf(waveBytes(8000), 500);
    QVERIFY(writeDerivedDataItem(mDir, written));
    QVERIFY(QFile::exists(mDir.filePath(kUuid + QStringLiteral(".waveenv"))));
    // The reader is given just the point count and the UUID that locates the file; hash and signal
    // length have to come out of the file.
    TWaveEnvelope read(500);
    read.setOriginalContentUuid(kUuid);
    QVERIFY(readDerivedDataItem(mDir, read));
    QVERIFY(read.isValid());
    QCOMPARE(read.originalContentHash(), written.originalContentHash());
    QCOMPARE(read.originalSignalLength(), 8000);
    QCOMPARE(read.envelopeLength(), 500);
}

void tst_DerivedDataCache::fileFormat()
{
    QVERIFY(writeDerivedDataItem(mDir, envelopeOf(waveBytes(8000), 500)));
    // The text is compared down to the indentation, and the UUID has to follow its tag without
    // braces. A deliberate change of the format or of a version number has to be made here as
    // well.
    const QString text = QString::fromUtf8(fileBytes(mDir.filePath(kUuid + QStringLiteral(".waveenv"))));
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DerivedDataContainer version=\"1\">\n"
                                           "    <DerivedDataHeaderContainer>\n        <OriginalContentUuid>")
                            + kUuid));
    QVERIFY(text.contains(QStringLiteral("<DerivedDataTypeLabel>waveenv</DerivedDataTypeLabel>")));
    QVERIFY(text.contains(QStringLiteral("<WaveEnvelope version=\"4\">")));
    QVERIFY(text.contains(QStringLiteral("<WavePeaksUpper><![CDATA[")));
}

// Each row is a text replacement in an intact file, with the verdict and the start of the warning
// expected for it.
void tst_DerivedDataCache::rejectedFiles_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");
    QTest::newRow("container version 2") << QByteArray("<DerivedDataContainer version=\"1\">")
                                         << QByteArray("<DerivedDataContainer version=\"2\">") << false
                                         << "cache data is incompatible version.";
    QTest::newRow("labelled as another type") << QByteArray(">waveenv<") << QByteArray(">pitchtrack<") << false
                                              << "Data Item pitchtrack in file not the same as requested type waveenv";
    // The replacement hits the opening and the closing tag alike, so the XML stays well formed and
    // it is the element's name that is refused.
    QTest::newRow("another top-level element") << QByteArray("DerivedDataContainer") << QByteArray("Container") << false
                                               << "Missing top-level element.";
    QTest::newRow("extra element skipped") << QByteArray("<DerivedDataContentContainer>")
                                           << QByteArray("<Notes><Note>a</Note></Notes><DerivedDataContentContainer>")
                                           << true << "";
    // No wording is given for the parser's own error, so the test matches just the common prefix
    // of the warning.
    QTest::newRow("not XML") << QByteArray("<?xml") << QByteArray("garbage <?xml") << false << "";
}

void tst_DerivedDataCache::rejectedFiles()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);
    QVERIFY(writeDerivedDataItem(mDir, envelopeOf(waveBytes(8000), 500)));
    const QString path = mDir.filePath(kUuid + QStringLiteral(".waveenv"));
    QByteArray bytes = fileBytes(path);
    // Guards against a row whose text no longer occurs in the file: the replacement would do
    // nothing and the test would read an intact file.
    QVERIFY(bytes.contains(from));
    writeFile(path, bytes.replace(from, to));
    // An announced message that does not arrive also fails the test, so the warning is required
    // here and not merely silenced.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error reading data: ")
                                                              + QRegularExpression::escape(warning)));
    TWaveEnvelope read(500);
    read.setOriginalContentUuid(kUuid);
    // Return value and item state have to agree: a refused file must not leave an envelope that
    // calls itself valid.
    QCOMPARE(readDerivedDataItem(mDir, read), accepted);
    QCOMPARE(read.isValid(), accepted);
}

void tst_DerivedDataCache::failedWriteKeepsOldFile()
{
    QVERIFY(writeDerivedDataItem(mDir, envelopeOf(waveBytes(8000), 500)));
    const QString path = mDir.filePath(kUuid + QStringLiteral(".waveenv"));
    const QByteArray good = fileBytes(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error writing data: out of disk space")));
    QVERIFY(!writeDerivedDataItem(mDir, TBrokenItem()));
    QCOMPARE(fileBytes(path), good);
    // Hidden files are listed too, so a partly written temporary file left behind would show up
    // beside the old entry.
    QCOMPARE(mDir.entryList(QDir::Files | QDir::Hidden), QStringList({kUuid + QStringLiteral(".waveenv")}));
    // The old entry still reads.
    TWaveEnvelope read(500);
    read.setOriginalContentUuid(kUuid);
    QVERIFY(readDerivedDataItem(mDir, read));
}

// Accepted spellings have to end in one canonical name, lower case and without braces, so the same
// content does not get two entries. The path row holds a valid UUID after its prefix and is
// refused all the same.
void tst_DerivedDataCache::fileNameOnlyFromUuid_data()
{
    QTest::addColumn<QString>("uuidText");
    QTest::addColumn<QString>("fileName"); // empty: not cached
    QTest::newRow("plain") << kUuid << kUuid + ".waveenv";
    QTest::newRow("braces and capitals rewritten") << "{" + kUuid.toUpper() + "}" << kUuid + ".waveenv";
    QTest::newRow("a path") << "../../" + kUuid << "";
    QTest::newRow("a name") << "notes" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("null uuid") << "00000000-0000-0000-0000-000000000000" << "";
}

void tst_DerivedDataCache::fileNameOnlyFromUuid()
{
    QFETCH(QString, uuidText);
    QFETCH(QString, fileName);
    TWaveEnvelope envelope = envelopeOf(waveBytes(4000), 200);
    envelope.setOriginalContentUuid(uuidText);
    // The name is checked by itself first, then through the writer, which has to refuse an item
    // with an empty name and create no file.
    QCOMPARE(envelope.cacheFileName(), fileName);
    if (fileName.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, "Not cached: the content id is not a UUID");
        QVERIFY(!writeDerivedDataItem(mDir, envelope));
        QVERIFY(mDir.entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(mTemp->path() + "/..").entryList({"*.waveenv"}, QDir::Files).isEmpty());
    } else {
        QVERIFY(writeDerivedDataItem(mDir, envelope));
        QCOMPARE(mDir.entryList(QDir::Files), QStringList({fileName}));
    }
}

void tst_DerivedDataCache::clearRemovesEnvelopesOnly()
{
    QVERIFY(writeDerivedDataItem(mDir, envelopeOf(waveBytes(4000), 200)));
    writeFile(mDir.filePath("other.pitchtrack"), "x");
    writeFile(mDir.filePath("notes.txt"), "x");
    // A directory whose name fits the pattern has to survive, since the clearing is meant for
    // files.
    QVERIFY(mDir.mkdir("sub.waveenv"));
    clearDerivedDataCache(mDir);
    // The list is compared in order; entryList sorts by name by default, which puts notes.txt
    // before other.pitchtrack.
    QCOMPARE(mDir.entryList(QDir::Files), QStringList({"notes.txt", "other.pitchtrack"}));
    QVERIFY(mDir.exists("sub.waveenv"));
    clearDerivedDataCache(QDir(mTemp->path() + "/missing")); // nothing to clear
}

void tst_DerivedDataCache::rebuiltWhenContentChanges()
{
    TMemoryStore store;
    const QUuid uuid = QUuid::fromString(kUuid);
    QByteArray data = waveBytes(8000);
    store.put(uuid, data);
    // The source has a buffer of its own, so reading the other device cannot move its position,
    // and a position above 0 means that the sound was decoded. A false result covers a failed load
    // as well as a cache hit, which is why the checks after it look at the envelope. The bytes are
    // captured by reference, so later calls see the changed data.
    auto load = [&](TWaveEnvelope &envelope) {
        QBuffer device(&data);
        device.open(QIODevice::ReadOnly);
        QBuffer sourceDevice(&data);
        sourceDevice.open(QIODevice::ReadOnly);
        TWaveSource source(&sourceDevice);
        TTaskResult result;
        const bool loaded = loadWaveEnvelope(store, mDir, uuid, device, source, envelope, result);
        return loaded && result.isOk() && source.position() > 0; // true: computed from the sound
    };
    TWaveEnvelope first(400);
    QVERIFY(load(first));
    QCOMPARE(first.originalContentHash(), TContentFileStore::hashBytes(data));
    TWaveEnvelope second(400);
    QVERIFY(!load(second)); // from the cache, no decoding
    QVERIFY(second.isValid());
    QCOMPARE(second.originalSignalLength(), 8000);

    // The content's data changes: the intact cache file is computed again.
    data = waveBytes(6000);
    // The store and the local bytes have to change together, because the loader is given both. The
    // UUID stays the same, and with it the file name, so the 8000-frame entry is still found and
    // has to be rejected for its content.
    store.put(uuid, data);
    TWaveEnvelope third(400);
    QVERIFY(load(third));
    QCOMPARE(third.originalSignalLength(), 6000);
    // Shows that the recomputed envelope replaced the old entry: this load decodes nothing and
    // still reports 6000 frames.
    TWaveEnvelope fourth(400);
    QVERIFY(!load(fourth));
    QCOMPARE(fourth.originalSignalLength(), 6000);

    // Another point count: the entry does not fit and is computed again.
    TWaveEnvelope wider(500);
    // The content is unchanged here, so the difference between 400 stored and 500 requested points
    // is what forces the computation.
    QVERIFY(load(wider));
    QCOMPARE(wider.envelopeLength(), 500);
}

QTEST_MAIN(tst_DerivedDataCache)
#include "tst_derived_data_cache.moc"

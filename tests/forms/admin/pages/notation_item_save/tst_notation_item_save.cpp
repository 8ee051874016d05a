// The save of notation bytes as a library item into a copy of the packaged database through
// the local content-file store: a new item named, typed and sized as a notation item, given
// its details in the item editor and stored with the bytes the store reads back; an item that
// has a name keeps it; the default extract stores the score's tonality, key signature and
// tonic alike on a new item and an edited one; and failures of the store and of the record's write, each reported
// with its reason, that leave the library as it was.

#include "application/session/app_session.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "core/task_result.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/pages/notation_item_save.h"
#include "content/music/key.h"
#include "notation/io/notation_source.h"
#include "notation/model/notation_score.h"
#include "notation_score_bytes.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "content/music/time_sig_data.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace {

QByteArray notationBytes(int size)
{
    return size == 0 ? QByteArray() : notationScoreBytes(size);
}

} // namespace

class TstNotationItemSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newItemIsStoredWithItsDetails_data();
    void newItemIsStoredWithItsDetails();
    void editedItemTakesTheNewBytes();
    void newItemTakesTheScoresFacts();
    void editedItemsExtract_data();
    void editedItemsExtract();
    void storedTonalityIsTheScoresOnEveryRoad_data();
    void storedTonalityIsTheScoresOnEveryRoad();
    void failuresLeaveTheLibraryAsItWas_data();
    void failuresLeaveTheLibraryAsItWas();

private:
    // Closes the item details editor once it is shown, after typing the name into it; the
    // names of the editors closed so far are kept.
    void closeDetailsEditor(const QString &name);
    // An item of the library, file 1900302 "Gavotte.kolml", stored with its default extract
    // (so named, 5 bars in a minor key of two flats at 120, in 6/8) and held as the library
    // holds it; null when its rows are not written.
    TContentFilePtr storedItem(const QString &extractName);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<QTimer> mCloser;
    QStringList mEditorsClosed;
};

void TstNotationItemSave::init()
{
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    mEditorsClosed.clear();
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("notation-item-save"));
    mDatabase = mDatabases->open();
    QVERIFY(mDatabase.isOpen());
    // The time signatures and tonalities the details editor offers, read as the program's
    // start-up reads them.
    TTaskResult loaded;
    QVERIFY2(TTimeSigData::readDB(loaded, mDatabase), qPrintable(loaded.fullMessage()));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
}

void TstNotationItemSave::cleanup()
{
    mCloser.reset();
    TContentFileStore::setGlobal(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstNotationItemSave::closeDetailsEditor(const QString &name)
{
    mCloser = std::make_unique<QTimer>();
    connect(mCloser.get(), &QTimer::timeout, this, [this, name] {
        auto *editor = qobject_cast<TContentFileEditor *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        mCloser->stop();
        editor->findChild<QLineEdit *>(QStringLiteral("workName"))->setText(name);
        editor->close();
        mEditorsClosed.append(name);
    });
    mCloser->start(10);
}

TContentFilePtr TstNotationItemSave::storedItem(const QString &extractName)
{
    const QString uuid = QStringLiteral("{0b7e4d21-6c3a-4f58-9e12-7d4a3c8b5f60}");
    for (const QString &statement :
         {QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, SIZE_KB, EDITABLE, URL) "
                         "VALUES (1900302, 'Gavotte.kolml', 3, '%1', 1, 1, 'Gavotte.kolml')")
              .arg(uuid),
          QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, END_POS, "
                         "START_TONALITY, START_KEY_SIG, START_TONIC_NOTE, START_TEMPO) VALUES "
                         "(1900302, 1900302, 1, '%1', 5, 2, -2, 6, 120)")
              .arg(extractName)}) {
        if (!TPackagedTestDatabase::run(mDatabase, statement))
            return {};
    }
    auto file = TContentFilePtr::create();
    file->fileNum = 1900302;
    file->fileName = QStringLiteral("Gavotte.kolml");
    file->url = file->fileName;
    file->mediaType = cmtNotation;
    file->uuid = QUuid(uuid);
    file->sizeKb = 1;
    auto extract = TContentExtractPtr::create();
    extract->fileNum = 1900302;
    extract->extractNum = 1900302;
    extract->isDefault = true;
    extract->name.setSource(extractName, false);
    extract->endPos = 5;
    extract->startTonality = 2;
    extract->startKeySig = -2;
    extract->startTonicNote = 6;
    extract->startTempo = 120;
    extract->startTimeSig = TTimeSigData::findTimeSigNum(6, 8);
    extract->file = file;
    file->extracts.append(extract);
    return file;
}

void TstNotationItemSave::newItemIsStoredWithItsDetails_data()
{
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("sizeKb");

    QTest::newRow("unnamed, one byte") << QString() << 1 << "notation editor.kolml" << 1;
    QTest::newRow("unnamed, one kilobyte") << QString() << 1024 << "notation editor.kolml" << 1;
    QTest::newRow("unnamed, a byte over two kilobytes") << QString() << 2049 << "notation editor.kolml" << 3;
    QTest::newRow("named") << "Minuet.kolml" << 5000 << "Minuet.kolml" << 5;
}

void TstNotationItemSave::newItemIsStoredWithItsDetails()
{
    QFETCH(QString, givenName);
    QFETCH(int, size);
    QFETCH(QString, storedName);
    QFETCH(int, sizeKb);

    TTaskResult result;
    const TContentFilePtr file = TContentFile::createNew(result, mDatabase);
    QVERIFY2(file, qPrintable(result.fullMessage()));
    file->fileName = givenName;
    const QByteArray bytes = notationBytes(size);
    closeDetailsEditor(QStringLiteral("Minuet in G"));
    QVERIFY2(saveNotationItem(result, mSession.get(), nullptr, bytes, file, false), qPrintable(result.fullMessage()));
    QVERIFY(result.isOk());
    QCOMPARE(mEditorsClosed, QStringList{"Minuet in G"});

    const QString number = QString::number(file->fileNum);
    QCOMPARE(rows(QStringLiteral("SELECT FILE_NAME, CONTENT_TYPE, SIZE_KB, UUID, URL FROM C_CONTENT_FILE WHERE "
                                 "FILE_NUM = ")
                  + number),
             QStringList{QStringLiteral("%1|3|%2|%3|%1")
                             .arg(storedName)
                             .arg(sizeKb)
                             .arg(TContentFileStore::uuidText(file->uuid))});
    // The name typed into the details editor went in with the same write.
    QCOMPARE(rows(QStringLiteral("SELECT EXTRACT_NAME, IS_DEFAULT FROM C_CONTENT_EXTRACT WHERE FILE_NUM = ") + number),
             QStringList{"Minuet in G|1"});
    QVERIFY(!file->modified());
    // A store of its own reads the bytes from the database.
    TLocalContentFileStore reader(mDatabase);
    QByteArray read;
    QVERIFY2(reader.getBlob(file->uuid, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(read, bytes);
}

// An item of the library keeps its name and is stored without the details editor; the record
// names the new bytes, and the bytes it named before are left as they were.
void TstNotationItemSave::editedItemTakesTheNewBytes()
{
    const QString oldUuid = QStringLiteral("{5d2c7e90-1f3a-4b6c-8d4e-2a9b0c7f1e35}");
    for (const QString &statement :
         {QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, SIZE_KB, EDITABLE, URL) "
                         "VALUES (1900301, 'Gavotte.kolml', 3, '%1', 1, 1, 'gavotte.xml')")
              .arg(oldUuid),
          QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME) VALUES "
                         "(1900301, 1900301, 1, 'Gavotte')"),
          QStringLiteral("INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES ('%1', 'old score')").arg(oldUuid)})
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    auto file = TContentFilePtr::create();
    file->fileNum = 1900301;
    file->fileName = QStringLiteral("Gavotte.kolml");
    file->url = QStringLiteral("gavotte.xml");
    file->mediaType = cmtNotation;
    file->uuid = QUuid(oldUuid);
    file->sizeKb = 1;
    auto extract = TContentExtractPtr::create();
    extract->fileNum = 1900301;
    extract->extractNum = 1900301;
    extract->isDefault = true;
    extract->file = file;
    file->extracts.append(extract);

    const QByteArray bytes = notationBytes(6000);
    closeDetailsEditor(QStringLiteral("Not asked"));
    TTaskResult result;
    QVERIFY2(saveNotationItem(result, mSession.get(), nullptr, bytes, file, false), qPrintable(result.fullMessage()));
    QVERIFY(mEditorsClosed.isEmpty());
    QVERIFY(file->uuid != QUuid(oldUuid));
    // Its link, which named another file, follows the name.
    QCOMPARE(rows(QStringLiteral("SELECT FILE_NAME, CONTENT_TYPE, SIZE_KB, UUID, URL FROM C_CONTENT_FILE WHERE "
                                 "FILE_NUM = 1900301")),
             QStringList{QStringLiteral("Gavotte.kolml|3|6|") + TContentFileStore::uuidText(file->uuid)
                         + QStringLiteral("|Gavotte.kolml")});
    TLocalContentFileStore reader(mDatabase);
    QByteArray read;
    QVERIFY2(reader.getBlob(file->uuid, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(read, bytes);
    QVERIFY(reader.getBlob(QUuid(oldUuid), read, result));
    QCOMPARE(read, QByteArray("old score"));
}

namespace {

// The default extract's facts of the score: length in bars, tonality, key signature, tonic and
// tempo.
const QString ExtractFacts = QStringLiteral(
    "SELECT END_POS, START_TONALITY, START_KEY_SIG, START_TONIC_NOTE, START_TEMPO FROM C_CONTENT_EXTRACT "
    "WHERE IS_DEFAULT = 1 AND FILE_NUM = ");
// Two bars in G major (one sharp, major, the tonic G of the note names) at 90.
const QString ScoreFacts = QStringLiteral("2|1|1|22|90");

} // namespace

// A new item's default extract is given the score's length, tonality, key, tonic, tempo and
// time signature, whatever it held before, and the details editor that runs on it keeps them.
void TstNotationItemSave::newItemTakesTheScoresFacts()
{
    TTaskResult result;
    const TContentFilePtr file = TContentFile::createNew(result, mDatabase);
    QVERIFY2(file, qPrintable(result.fullMessage()));
    const TContentExtractPtr extract = file->defaultExtract();
    QVERIFY(extract);
    extract->endPos = 77;
    extract->startTempo = 200;
    extract->startKeySig = -3;
    extract->startTonality = 2;
    extract->startTimeSig = TTimeSigData::findTimeSigNum(6, 8);
    closeDetailsEditor(QStringLiteral("Minuet in G"));
    QVERIFY2(saveNotationItem(result, mSession.get(), nullptr, notationScoreBytes(), file, false),
             qPrintable(result.fullMessage()));
    QCOMPARE(mEditorsClosed, QStringList{"Minuet in G"});
    QCOMPARE(rows(ExtractFacts + QString::number(file->fileNum)), QStringList{ScoreFacts});
    QCOMPARE(extract->startTimeSig, TTimeSigData::findTimeSigNum(4, 4));
}

void TstNotationItemSave::editedItemsExtract_data()
{
    QTest::addColumn<bool>("keepExtractMetadata");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("timeSig");

    const QString kept = QStringLiteral("5|2|-2|6|120");
    const int sixEight = TTimeSigData::findTimeSigNum(6, 8);
    const int fourFour = TTimeSigData::findTimeSigNum(4, 4);
    QVERIFY(sixEight != fourFour);
    QTest::newRow("kept") << true << "Gavotte" << kept << "Gavotte" << sixEight;
    QTest::newRow("from the score") << false << "Gavotte" << ScoreFacts << "Gavotte" << fourFour;
    // An extract without a name takes the file's, kept facts or not.
    QTest::newRow("kept, unnamed") << true << QString() << kept << "Gavotte.kolml" << sixEight;
    QTest::newRow("from the score, unnamed") << false << QString() << ScoreFacts << "Gavotte.kolml" << fourFour;
}

// An item of the library keeps its default extract's facts when the caller asks, and takes the
// score's otherwise; an unnamed extract is named after the file.
void TstNotationItemSave::editedItemsExtract()
{
    QFETCH(bool, keepExtractMetadata);
    QFETCH(QString, name);
    QFETCH(QString, facts);
    QFETCH(QString, storedName);
    QFETCH(int, timeSig);

    const TContentFilePtr file = storedItem(name);
    QVERIFY(file);
    const TContentExtractPtr extract = file->defaultExtract();

    TTaskResult result;
    QVERIFY2(saveNotationItem(result, mSession.get(), nullptr, notationScoreBytes(), file, keepExtractMetadata),
             qPrintable(result.fullMessage()));
    QCOMPARE(rows(ExtractFacts + QStringLiteral("1900302")), QStringList{facts});
    QCOMPARE(rows(QStringLiteral("SELECT EXTRACT_NAME FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1900302")),
             QStringList{storedName});
    QCOMPARE(extract->startTimeSig, timeSig);
}

void TstNotationItemSave::storedTonalityIsTheScoresOnEveryRoad_data()
{
    QTest::addColumn<bool>("newItem"); // else an item of the library, stored in a minor key before
    QTest::addColumn<bool>("native");  // the bytes as the notation editor writes them, else MusicXML
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("facts"); // START_TONALITY, START_KEY_SIG, START_TONIC_NOTE

    const struct
    {
        const char *name;
        QByteArray key;
        QString facts;
    } keys[] = {
        {"G major", GMajorKey, QStringLiteral("1|1|%1").arg(int(TNoteNameNS::nnG))},
        {"C major", "<key><fifths>0</fifths><mode>major</mode></key>",
         QStringLiteral("1|0|%1").arg(int(TNoteNameNS::nnC))},
        {"E flat major", "<key><fifths>-3</fifths><mode>major</mode></key>",
         QStringLiteral("1|-3|%1").arg(int(TNoteNameNS::nnEfl))},
        {"A minor", "<key><fifths>0</fifths><mode>minor</mode></key>",
         QStringLiteral("2|0|%1").arg(int(TNoteNameNS::nnA))},
        {"F sharp minor", "<key><fifths>3</fifths><mode>minor</mode></key>",
         QStringLiteral("2|3|%1").arg(int(TNoteNameNS::nnFsh))},
        // A MusicXML key without a mode is read as major, a score without a key as C major.
        {"one sharp, no mode", "<key><fifths>1</fifths></key>", QStringLiteral("1|1|%1").arg(int(TNoteNameNS::nnG))},
        {"no key", "", QStringLiteral("1|0|%1").arg(int(TNoteNameNS::nnC))},
    };
    for (const auto &key : keys) {
        for (const bool newItem : {true, false}) {
            for (const bool native : {false, true})
                QTest::addRow("%s, %s item, %s", key.name, newItem ? "new" : "edited", native ? "native" : "MusicXML")
                    << newItem << native << key.key << key.facts;
        }
    }
}

// The default extract stores the tonality of the score, its key signature and tonic, the same
// on a new item (through its details editor) as on an edited one, whichever form the bytes take.
void TstNotationItemSave::storedTonalityIsTheScoresOnEveryRoad()
{
    QFETCH(bool, newItem);
    QFETCH(bool, native);
    QFETCH(QByteArray, key);
    QFETCH(QString, facts);

    QByteArray bytes = notationScoreBytes(0, key);
    if (native) {
        TNotationScore score;
        TKey ownKey;
        ownKey.keyTonality = TTonalityNS::tonNone;
        QCOMPARE(score.MusicXmlLoadData(bytes, ownKey), QString());
        bytes = score.SaveData(true);
        QVERIFY(bytes.startsWith("KDML"));
    }
    TTaskResult result;
    TContentFilePtr file;
    if (newItem) {
        file = TContentFile::createNew(result, mDatabase);
        QVERIFY2(file, qPrintable(result.fullMessage()));
        closeDetailsEditor(QStringLiteral("Minuet"));
    } else {
        file = storedItem(QStringLiteral("Gavotte"));
        QVERIFY(file);
    }
    QVERIFY2(saveNotationItem(result, mSession.get(), nullptr, bytes, file, false), qPrintable(result.fullMessage()));
    QCOMPARE(mEditorsClosed.size(), newItem ? 1 : 0);
    QCOMPARE(rows(QStringLiteral("SELECT START_TONALITY, START_KEY_SIG, START_TONIC_NOTE FROM C_CONTENT_EXTRACT WHERE "
                                 "IS_DEFAULT = 1 AND FILE_NUM = %1")
                      .arg(file->fileNum)),
             QStringList{facts});
}

void TstNotationItemSave::failuresLeaveTheLibraryAsItWas_data()
{
    QTest::addColumn<bool>("withStore");
    QTest::addColumn<bool>("numberTaken");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");

    QTest::newRow("no store") << false << false << 3000 << "Unable to upload file to cloud or database.";
    // Another writer took the file's number after it was given out.
    QTest::newRow("record refused") << true << true << 3000 << "We couldn't save file details.";
    // A score that could not be written out gives no bytes: no item is made of nothing.
    QTest::newRow("no bytes") << true << false << 0 << "Unable to upload file to cloud or database.";
}

void TstNotationItemSave::failuresLeaveTheLibraryAsItWas()
{
    QFETCH(bool, withStore);
    QFETCH(bool, numberTaken);
    QFETCH(int, size);
    QFETCH(QString, message);

    TTaskResult result;
    const TContentFilePtr file = TContentFile::createNew(result, mDatabase);
    QVERIFY2(file, qPrintable(result.fullMessage()));
    const QString number = QString::number(file->fileNum);
    if (numberTaken)
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE) VALUES (%1, "
                                      "'theirs.ogg', 1)")
                           .arg(number)));
    if (!withStore)
        TContentFileStore::setGlobal(nullptr);
    const QString fileState = QStringLiteral("SELECT FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID FROM C_CONTENT_FILE "
                                             "WHERE FILE_NUM >= 1000000 ORDER BY FILE_NUM");
    const QString extractState = QStringLiteral("SELECT EXTRACT_NUM FROM C_CONTENT_EXTRACT WHERE FILE_NUM = ") + number;
    const QStringList filesBefore = rows(fileState);
    const QStringList extractsBefore = rows(extractState);
    const QString blobs = QStringLiteral("SELECT UUID FROM C_CONTENT_FILE_DATA ORDER BY UUID");
    const QStringList blobsBefore = rows(blobs);

    closeDetailsEditor(QStringLiteral("Never stored"));
    QVERIFY(!saveNotationItem(result, mSession.get(), nullptr, notationBytes(size), file, false));
    QCOMPARE(result.message(), message);
    QVERIFY(!result.detail().isEmpty());
    QCOMPARE(rows(fileState), filesBefore);
    QCOMPARE(rows(extractState), extractsBefore);
    // The file in memory is as it was, still to be written.
    QVERIFY(file->fileName.isEmpty());
    QCOMPARE(file->mediaType, int(cmtUnknown));
    QCOMPARE(file->sizeKb, 0);
    QVERIFY(file->uuid.isNull());
    QVERIFY(file->insertedFlag());
    QStringList blobsAdded = rows(blobs);
    for (const QString &uuid : blobsBefore)
        blobsAdded.removeOne(uuid);
    if (!withStore || size == 0) {
        QVERIFY(blobsAdded.isEmpty());
        QVERIFY(mEditorsClosed.isEmpty());
        return;
    }
    // The bytes stored first belong to no item of the library.
    QCOMPARE(blobsAdded.size(), 1);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE UUID = '%1'").arg(blobsAdded.constFirst())),
             QStringList{"0"});
}

QTEST_MAIN(TstNotationItemSave)
#include "tst_notation_item_save.moc"

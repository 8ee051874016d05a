/*
 * Checks the registry of content files and their extracts against copies of a packaged Firebird
 * database. Helpers build the rows as SQL text, and the class's open() first removes the supplied
 * media, so a test knows exactly what its library holds. Tests read the rows into a registry,
 * change the shared file and extract objects, save with checkFileSave() and compare both the
 * objects and the stored cells. Numbers below 1000000 belong to supplied content and higher ones
 * to custom content, a split that several tests depend on. The time-signature table is read once
 * at the start, since saving and reading extracts translate through it.
 */
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// The number also makes the file name: fileRow(10, 1) stores 'file10.ogg'. Without a UUID the
// column gets an empty string, which reads back as a null QUuid, and composer 0 becomes NULL. The
// size is fixed at 10, which loadMissingExtracts() relies on when it adds up sizes.
QString fileRow(int number, int type, const QString &uuid = QString(), int composer = 0)
{
    return QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, COMPOSER_NUM, SIZE_KB) "
                          "VALUES (%1, 'file%1.ogg', %2, '%3', %4, 10)")
        .arg(number)
        .arg(type)
        .arg(uuid)
        .arg(composer == 0 ? QStringLiteral("NULL") : QString::number(composer));
}

// The extra argument is one "COLUMN=value" pair, split at its first '=', so a value such as '<...
// version="2"/>' keeps its own equals signs. The value must bring its SQL quotes along. The last
// arg() call fills %4, %5 and %6 in one pass, so percent signs in these texts aren't taken for
// placeholders. The name isn't escaped and must not hold a single quote.
QString extractRow(int number, int file, bool isDefault, const QString &name, const QString &extra = QString())
{
    return QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, END_POS%5) "
                          "VALUES (%1, %2, %3, '%4', 60000%6)")
        .arg(number)
        .arg(file)
        .arg(int(isDefault))
        .arg(name, extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0),
             extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1));
}

const QString uuidA = QStringLiteral("{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e11}");

// File 10 has its default extract 12 between two others, so the order read differs from the order
// by number. File 20 has no UUID, file 1000000 is custom, and extract 1000001 is custom but
// belongs to supplied file 10. Many tests count on these numbers, so add new rows in the test that
// needs them.
QStringList smallLibrary()
{
    return {fileRow(10, 1, uuidA),
            extractRow(11, 10, false, QStringLiteral("Second")),
            extractRow(12, 10, true, QStringLiteral("Minuet")),
            extractRow(15, 10, false, QStringLiteral("Trio")),
            fileRow(20, 5),
            extractRow(21, 20, true, QStringLiteral("Video")),
            fileRow(1000000, 2, QStringLiteral("{00000000-0000-0000-0000-000000000001}")),
            extractRow(1000000, 1000000, true, QStringLiteral("Custom picture")),
            extractRow(1000001, 10, false, QStringLiteral("Custom part of a supplied file"))};
}

// Lets a test store extracts of files that do not exist.
QString dropExtractForeignKey()
{
    // A separate copy used only to look up the constraint's name, which then has to be the same in
    // the copy the test opens.
    TPackagedTestDatabase probe(QStringLiteral("probe"));
    // One value is taken, so the table is expected to have a single foreign key. TRIM removes the
    // blanks that can pad names in Firebird's system tables.
    return QStringLiteral("ALTER TABLE C_CONTENT_EXTRACT DROP CONSTRAINT ") +
           TPackagedTestDatabase::value(probe.open(),
                                        QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                                       "WHERE RDB$RELATION_NAME = 'C_CONTENT_EXTRACT' AND "
                                                       "RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"))
               .toString();
}

// The media the packaged database supplies go first, so that a copy's library holds only
// the rows a test writes.
QStringList withoutSuppliedMedia(QStringList rows)
{
    // Each prepend() goes in front of the last, so the statements run in the reverse of the order
    // written here. The media data must be deleted first, because its subquery finds the UUIDs
    // through the file rows that this statement removes.
    rows.prepend(QStringLiteral("DELETE FROM C_CONTENT_FILE WHERE FILE_NUM < 1000000"));
    rows.prepend(QStringLiteral("DELETE FROM C_CONTENT_FILE_DATA WHERE UUID IN (SELECT UUID FROM C_CONTENT_FILE WHERE "
                                "FILE_NUM < 1000000)"));
    return rows;
}

QVariant cell(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::value(database, sql);
}

} // namespace

class TstContentFileData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void bulkReadOrdersAndLinks();
    void repeatedLookupsSeeLaterChanges();
    void columnFormsRoundTrip_data();
    void columnFormsRoundTrip();
    void splitBulkRead();
    void readByNumberSet();
    void largeNumberSetInChunks();
    void unknownFileStopsRead();
    void badMetaInfoFails();
    void loadMissingExtracts();
    void copyFilePrefixes();
    void sortFiles();
    void sortFilesAfterAnEdit_data();
    void sortFilesAfterAnEdit();
    void referenceLists();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();
    void checkFileSaveGuards();

private:
    // A copy of the packaged database whose library is the rows given.
    QSqlDatabase open(const QStringList &rows = {}) { return mDatabases.open(withoutSuppliedMedia(rows)); }

    TPackagedTestDatabase mDatabases;
};

// TTimeSigData keeps its table statically, so one read serves all tests. Without it
// columnFormsRoundTrip() couldn't translate between the codes in an extract and the numbers in the
// column.
void TstContentFileData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
}

// splitBulkRead() turns on reading from a second connection. Left in place, that setting would
// send the reads of later tests to the wrong database.
void TstContentFileData::init()
{
    TContentFileSettings::current() = TContentFileSettings();
}

void TstContentFileData::bulkReadOrdersAndLinks()
{
    const QSqlDatabase database = open(smallLibrary());
    TContentFileData data;
    TTaskResult result;
    QVERIFY2(data.readFromDatabases(result, database, std::nullopt), qPrintable(result.fullMessage()));
    QCOMPARE(data.files().size(), 3);
    const TContentFilePtr file = data.findFile(10);
    QVERIFY(file);
    // The file rows carry no title here: it comes from the name of the default extract, number 12.
    QCOMPARE(file->title(), QStringLiteral("Minuet"));
    QList<int> numbers;
    for (const auto &extract : file->extracts)
        numbers.append(extract->extractNum);
    // The default extract comes first although its number isn't the lowest, and the others follow
    // by number.
    QCOMPARE(numbers, (QList<int>{12, 11, 15, 1000001}));
    QCOMPARE(file->uuid, QUuid(uuidA));
    QCOMPARE(data.findExtract(15)->contentFile(), file);
    QCOMPARE(data.findExtract(1000001)->name.text(), QStringLiteral("Custom part of a supplied file"));
    // Zero, negative and unknown numbers all give a null pointer rather than an error.
    QVERIFY(!data.findExtract(0));
    QVERIFY(!data.findExtract(-3));
    QVERIFY(!data.findExtract(99));
    QCOMPARE(data.findFile(20)->uuid, QUuid());

    // Read again: the same file objects with new extracts.
    const TContentExtractPtr old = data.findExtract(15);
    // The set names extracts, not files. Asking for 15 reads its file 10 again, and the file
    // object stays the same so that pointers held elsewhere remain valid.
    QVERIFY(data.readDB(result, database, QSet<int>{15}, kctAll));
    QCOMPARE(data.findFile(10), file);
    QVERIFY(data.findExtract(15) != old);
    QCOMPARE(old->contentFile(), file);
}

// Lookups repeated on one thread answer from what the registry holds at each call: an added
// file, an emptied registry, and another registry on the same thread.
void TstContentFileData::repeatedLookupsSeeLaterChanges()
{
    const QSqlDatabase database = open(smallLibrary());
    TContentFileData data;
    TTaskResult result;
    QVERIFY2(data.readFromDatabases(result, database, std::nullopt), qPrintable(result.fullMessage()));
    // The repeats matter: a later lookup may take a quicker path than the first one, and it must
    // give the same answer.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(data.findExtract(15)->name.text(), QStringLiteral("Trio"));
    // This registry is empty, and number 15 has just been found in the other one on the same
    // thread. An answer remembered across registries would show up here.
    TContentFileData other;
    QVERIFY(!other.findExtract(15));
    QVERIFY(!other.findExtract(15));

    auto file = TContentFilePtr::create();
    file->fileNum = 7000;
    auto extract = TContentExtractPtr::create();
    extract->extractNum = 7001;
    // Both directions are set by hand: the extract refers to its file and the file lists its
    // extract. addFile() then has to make the extract findable by number as well.
    extract->file = file;
    file->extracts.append(extract);
    data.addFile(file);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(data.findExtract(7001), extract);
        QCOMPARE(data.findExtract(15)->name.text(), QStringLiteral("Trio"));
    }

    // The local pointers still keep file 7000 and its extract alive, so the null results show that
    // the registry has let go of them, not that the objects are gone.
    data.clear();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!data.findExtract(15));
        QVERIFY(!data.findExtract(7001));
    }
}

void TstContentFileData::columnFormsRoundTrip_data()
{
    QTest::addColumn<bool>("oldSchema");
    QTest::newRow("current schema") << false;
    QTest::newRow("without UUID and HIDDEN") << true;
}

// Builds a custom file with two extracts and a supplied file in memory, saves them, checks the raw
// cells and reads everything back into a second registry. With the old schema the save must leave
// out the dropped columns, and the read must give default values for them.
void TstContentFileData::columnFormsRoundTrip()
{
    QFETCH(bool, oldSchema);
    QStringList statements;
    if (oldSchema)
        statements += {QStringLiteral("ALTER TABLE C_CONTENT_FILE DROP HIDDEN"),
                       QStringLiteral("ALTER TABLE C_CONTENT_FILE DROP IS_DEPRECATED"),
                       QStringLiteral("ALTER TABLE C_CONTENT_EXTRACT DROP UUID"),
                       QStringLiteral("ALTER TABLE C_CONTENT_EXTRACT DROP HIDDEN"),
                       QStringLiteral("ALTER TABLE C_CONTENT_EXTRACT DROP IS_DEPRECATED")};
    const QSqlDatabase database = open(statements);
    QVERIFY(database.isValid());
    TTaskResult result;
    const int metaLength = TSqlSchema::fieldLength(database, QStringLiteral("C_CONTENT_EXTRACT"),
                                                   QStringLiteral("META_INFO"), true);
    // The text built below is the column's length less the XML around it, so the column has to be
    // clearly longer than that markup.
    QVERIFY(metaLength > 100);

    TContentFileData data;
    const TContentFilePtr file = TContentFile::createNew(result, database);
    QVERIFY2(file, qPrintable(result.fullMessage()));
    // The library has no custom rows at this point, so the new file gets the first custom number.
    QCOMPARE(file->fileNum, 1000000);
    file->mediaType = cmtAudio;
    file->fileName = QStringLiteral("Étude.ogg");
    file->composerNum = 4;
    file->hidden = true;
    file->copyright.setText(QStringLiteral("© 2026"));
    file->setTitle(QStringLiteral("Étude"));
    const TContentExtractPtr whole = file->defaultExtract();
    whole->endPos = 95000;
    whole->startTimeSig = 5;
    whole->startTonality = 2;
    whole->startKeySig = -3;
    whole->startTonicNote = 2;
    whole->imageProperties.zoom = 150;
    // The performer alone is as long as the column. With the XML around it the text can't fit in
    // META_INFO, so it has to go to META_INFO_BLOB, which is checked below.
    whole->setMetaInfo(TContentExtract::mtPerformer, QString(metaLength, QLatin1Char('x')));
    data.addFile(file);
    TContentExtractPtr part = data.addExtract(whole, result, database);
    QVERIFY2(part, qPrintable(result.fullMessage()));
    QCOMPARE(part->name.text(), QStringLiteral("Extract 1"));
    part->startPos = 1500;
    part->startTimeSig = 77; // no such code: written as the default time signature
    part->deprecated = true;
    // A text of exactly the column's length stays in META_INFO.
    part->metaItems.clear();
    part->setMetaInfo(TContentExtract::mtAlbum, QStringLiteral("S"));
    part->writeMetaInfo();
    // With a one-letter album the text is the markup plus 1. If that came to 91, the markup would
    // be 90, and a column of 1000 would be filled exactly by 910 letters. The letter S needs no
    // XML escaping, so the sum holds for any number of them.
    const qsizetype overhead = part->metaInfoText.size() - 1;
    part->setMetaInfo(TContentExtract::mtAlbum, QString(metaLength - overhead, QLatin1Char('S')));
    part->writeMetaInfo();
    QCOMPARE(part->metaInfoText.size(), metaLength);
    // A supplied file is put together by hand, since createNew() gives custom numbers. Both the
    // file and its extract are marked as inserted so that the save writes them.
    auto supplied = TContentFilePtr::create();
    supplied->fileNum = 5;
    supplied->setInserted();
    auto suppliedExtract = TContentExtractPtr::create();
    suppliedExtract->extractNum = 5;
    suppliedExtract->fileNum = 5;
    suppliedExtract->isDefault = true;
    suppliedExtract->editable = false;
    suppliedExtract->name.setSource(QStringLiteral("Stored name"), false);
    suppliedExtract->setInserted();
    supplied->extracts = {suppliedExtract};
    suppliedExtract->file = supplied;
    data.addFile(supplied);
    QVERIFY2(data.checkFileSave(result, database, false), qPrintable(result.fullMessage()));
    QVERIFY(!file->modified());

    // The stored forms.
    const QString extractSql = QStringLiteral("SELECT %1 FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = %2");
    // A file without a UUID is stored with the all-zero text instead of NULL, and it reads back as
    // a null QUuid.
    QCOMPARE(cell(database, QStringLiteral("SELECT UUID FROM C_CONTENT_FILE WHERE FILE_NUM = 5")).toString(),
             QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    QVERIFY(cell(database, extractSql.arg(QStringLiteral("META_INFO")).arg(whole->extractNum)).isNull());
    QVERIFY(!cell(database, extractSql.arg(QStringLiteral("META_INFO_BLOB")).arg(whole->extractNum)).isNull());
    // The extract holds a code, while the column holds the number that the time-signature table
    // gives for that code. Comparing the cell with 5 directly would be wrong.
    QCOMPARE(cell(database, extractSql.arg(QStringLiteral("START_TIME_SIG_NUM")).arg(whole->extractNum)).toInt(),
             TTimeSigData::timeSig(5).timeSigNum);
    // The unknown code 77 is written as code 8, and the read further down gives 8 as well.
    QCOMPARE(cell(database, extractSql.arg(QStringLiteral("START_TIME_SIG_NUM")).arg(part->extractNum)).toInt(),
             TTimeSigData::timeSig(8).timeSigNum);
    QVERIFY(cell(database, extractSql.arg(QStringLiteral("META_INFO_BLOB")).arg(part->extractNum)).isNull());
    if (!oldSchema) {
        // The save gives a custom extract a UUID if it has none and stores it without braces,
        // unlike the file's UUID. The supplied extract 5 gets none and its cell stays NULL.
        QVERIFY(!part->uuid.isNull());
        QCOMPARE(cell(database, extractSql.arg(QStringLiteral("UUID")).arg(part->extractNum)).toString(),
                 part->uuid.toString(QUuid::WithoutBraces));
        QVERIFY(cell(database, extractSql.arg(QStringLiteral("UUID")).arg(5)).isNull());
        // A second save of the same extract must not replace its UUID, or references to it would
        // break.
        const QUuid kept = part->uuid;
        part->setModified();
        QVERIFY(data.checkFileSave(result, database, false));
        QCOMPARE(part->uuid, kept);
    }

    // Read back into a fresh registry.
    TContentFileData back;
    QVERIFY2(back.readFromDatabases(result, database, std::nullopt), qPrintable(result.fullMessage()));
    const TContentFilePtr read = back.findFile(file->fileNum);
    QVERIFY(read);
    QCOMPARE(read->fileName, QStringLiteral("Étude.ogg"));
    QCOMPARE(read->composerNum, 4);
    QCOMPARE(read->copyright.text(), QStringLiteral("© 2026"));
    QCOMPARE(read->title(), QStringLiteral("Étude"));
    // The flag was set before the save, but without the column there was nowhere to store it, so
    // it reads as false. The deprecated flag of the part behaves the same way.
    QCOMPARE(read->hidden, !oldSchema);
    QCOMPARE(read->uuid, QUuid());
    const TContentExtractPtr readWhole = read->defaultExtract();
    QCOMPARE(readWhole->startTimeSig, 5);
    QCOMPARE(readWhole->startKeySig, -3);
    QCOMPARE(readWhole->startTonality, 2);
    QCOMPARE(readWhole->imageProperties, whole->imageProperties);
    QCOMPARE(readWhole->metaInfo(TContentExtract::mtPerformer).size(), metaLength);
    const TContentExtractPtr readPart = back.findExtract(part->extractNum);
    QCOMPARE(readPart->startPos, 1500);
    QCOMPARE(readPart->startTimeSig, 8);
    QCOMPARE(readPart->deprecated, !oldSchema);
    QCOMPARE(readPart->metaInfo(TContentExtract::mtAlbum), QString(metaLength - overhead, QLatin1Char('S')));
    QCOMPARE(readPart->uuid, oldSchema ? QUuid() : part->uuid);
    QCOMPARE(back.findExtract(5)->name.text(), QStringLiteral("Stored name"));

    // A stored number that the time-signature table lacks reads as no time signature.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("UPDATE C_CONTENT_EXTRACT SET START_TIME_SIG_NUM = 9999 WHERE EXTRACT_NUM = 5")));
    QVERIFY(back.readDB(result, database, QSet<int>{5}, kctAll));
    // Code 42 stands for no time signature. It differs from the write side, where an unknown code
    // becomes the default, code 8.
    QCOMPARE(back.findExtract(5)->startTimeSig, 42);
    // A file deleted with modified extracts writes only its own row; its extracts go with it.
    read->setDeleted();
    readPart->setModified();
    QVERIFY2(back.checkFileSave(result, database, false), qPrintable(result.fullMessage()));
    QVERIFY(!back.findFile(file->fileNum));
    // The file had two extracts, the whole and the part. Neither may remain, not even the part
    // that was marked as modified.
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_EXTRACT WHERE FILE_NUM = %1")
                                .arg(file->fileNum))
                 .toInt(),
             0);
}

// Both databases hold the same rows, but in the main one every extract is named 'Main copy'. The
// name alone therefore tells which database an extract was read from.
void TstContentFileData::splitBulkRead()
{
    const QSqlDatabase main = open(smallLibrary() << QStringLiteral("UPDATE C_CONTENT_EXTRACT SET "
                                                                               "EXTRACT_NAME = 'Main copy'"));
    const QSqlDatabase local = open(smallLibrary());
    TContentFileSettings::current().readBuiltInContentLocally = true;
    TContentFileSettings::current().localConnectionName = local.connectionName();
    TContentFileData data;
    TTaskResult result;
    QVERIFY2(data.readFromDatabases(result, main, std::nullopt), qPrintable(result.fullMessage()));
    // Three files, not six: supplied ones are taken only from the local database and custom ones
    // only from the main one.
    QCOMPARE(data.files().size(), 3);
    QCOMPARE(data.findExtract(12)->name.text(), QStringLiteral("Minuet"));   // supplied: local
    QCOMPARE(data.findExtract(1000000)->name.text(), QStringLiteral("Main copy")); // custom: main
    // The custom extract of a supplied file joins the file read from the local database.
    QCOMPARE(data.findExtract(1000001)->contentFile(), data.findFile(10));
    // Extracts 11, 12 and 15 come from the local database and 1000001 from the main one.
    QCOMPARE(data.findFile(10)->extracts.size(), 4);
}

void TstContentFileData::readByNumberSet()
{
    const QSqlDatabase database = open(smallLibrary() << fileRow(30, 1) << extractRow(31, 30, true, "x"));
    TContentFileData data;
    // A file already held, with no row in the database. It must survive a read by number set,
    // which adds to the registry.
    auto held = TContentFilePtr::create();
    held->fileNum = 500;
    data.addFile(held);
    TTaskResult result;
    // Both numbers belong to file 10. The file is read once and complete, so extracts 11 and
    // 1000001 arrive too although nobody asked for them.
    QVERIFY2(data.readFromDatabases(result, database, QSet<int>{12, 15}), qPrintable(result.fullMessage()));
    // These are the held file 500 and file 10.
    QCOMPARE(data.files().size(), 2); // not emptied; file 10 once
    QCOMPARE(data.findFile(10)->extracts.size(), 4);
    QVERIFY(data.findExtract(11));
    QVERIFY(!data.findFile(30));

    // A bulk read does not take extracts beyond the highest file read.
    const QSqlDatabase beyond = open(
        {dropExtractForeignKey(), fileRow(10, 1), extractRow(12, 10, true, "a"), extractRow(41, 40, true, "beyond")});
    QVERIFY(beyond.isValid());
    TContentFileData bulk;
    QVERIFY2(bulk.readFromDatabases(result, beyond, std::nullopt), qPrintable(result.fullMessage()));
    QVERIFY(bulk.findExtract(12));
    QVERIFY(!bulk.findExtract(41));
}

void TstContentFileData::largeNumberSetInChunks()
{
    QStringList rows;
    // The loop runs on the server, so one call writes 6000 rows. For n from 0 to 1999 it adds file
    // n + 1 with extracts 2n + 1, the default, and 2n + 2. The last round gives file 2000 the
    // extracts 3999 and 4000.
    rows << QStringLiteral("CREATE OR ALTER PROCEDURE FILL_LIBRARY AS DECLARE n INTEGER = 0; BEGIN WHILE (n < 2000) DO "
                           "BEGIN INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME) VALUES (:n + 1, 'f'); INSERT INTO "
                           "C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT) VALUES (2 * :n + 1, :n + 1, 1); "
                           "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM) VALUES (2 * :n + 2, :n + 1); n = n + "
                           "1; END END")
         << QStringLiteral("EXECUTE PROCEDURE FILL_LIBRARY");
    const QSqlDatabase database = open(rows);
    QVERIFY(database.isValid());
    QSet<int> numbers;
    for (int number = 1; number <= 4000; ++number)
        numbers.insert(number);
    TContentFileData data;
    TTaskResult result;
    QVERIFY2(data.readFromDatabases(result, database, numbers), qPrintable(result.fullMessage()));
    QCOMPARE(data.files().size(), 2000);
    // Besides both ends, the samples include neighbours such as 1500 and 1501, where a chunk could
    // end. A chunk that is dropped or starts one too late would leave a gap there.
    for (int number : {1, 1500, 1501, 2999, 4000})
        QVERIFY2(data.findExtract(number), qPrintable(QString::number(number)));
    QSet<QUuid> blobs;
    int kb = 0;
    // All the extracts are in the registry by now, but the call still has to cope with a set of
    // 4000 numbers.
    QVERIFY(data.loadMissingExtracts(result, database, numbers, blobs, kb));
}

// File 15 is missing but lies between files 10 and 20, so its extract 16 isn't skipped as being
// beyond the last file. The read stops at that row: extract 12 was taken before it, and 21 is not
// reached.
void TstContentFileData::unknownFileStopsRead()
{
    const QSqlDatabase database = open({dropExtractForeignKey(), fileRow(10, 1), extractRow(12, 10, true, "a"),
                                                   extractRow(16, 15, true, "orphan"), fileRow(20, 1),
                                                   extractRow(21, 20, true, "b")});
    QVERIFY(database.isValid());
    TContentFileData data;
    TTaskResult result;
    QVERIFY(!data.readFromDatabases(result, database, std::nullopt));
    QCOMPARE(result.message(), QStringLiteral("ContentExtract has unknown file number 15"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(data.findExtract(12)); // the rows before stay
    QVERIFY(!data.findExtract(21));
}

// Extract 12 has the wrong top element and 13 an unsupported version. Extract 14 keeps valid text
// in the blob column, and 15 has image properties that are a JSON array instead of an object.
void TstContentFileData::badMetaInfoFails()
{
    const QSqlDatabase database = open(
        {fileRow(10, 1), extractRow(12, 10, true, "a", QStringLiteral("META_INFO='<Wrong/>'")),
         extractRow(13, 10, false, "b", QStringLiteral("META_INFO='<ContentExtractMetaInfo version=\"2\"/>'")),
         extractRow(14, 10, false, "c",
                    QStringLiteral("META_INFO_BLOB='<ContentExtractMetaInfo version=\"1\"><MetaItem "
                                   "type=\"9\">Trio</MetaItem></ContentExtractMetaInfo>'")),
         extractRow(15, 10, false, "d", QStringLiteral("IMAGE_PROPERTIES='[1]'"))});
    TContentFileData data;
    TTaskResult result;
    QVERIFY(!data.readFromDatabases(result, database, std::nullopt));
    QCOMPARE(result.message(), QStringLiteral("Reading meta info"));
    // Two extracts are bad, and the test accepts the error of either one, so it doesn't depend on
    // the order in which they are parsed.
    QVERIFY(result.detail().startsWith(QStringLiteral("Missing top-level element.")) ||
            result.detail().startsWith(QStringLiteral("Attribute version value 2")));
    // Every row was taken and every other extract parsed.
    QCOMPARE(data.findFile(10)->extracts.size(), 4);
    QCOMPARE(data.findExtract(14)->metaInfo(TContentExtract::mtPerformer), QStringLiteral("Trio"));
    // Image properties in the wrong form leave the extract with default values.
    QCOMPARE(data.findExtract(15)->imageProperties, TContentImageProperties());
}

void TstContentFileData::loadMissingExtracts()
{
    const QSqlDatabase database = open(smallLibrary());
    TContentFileData data;
    TTaskResult result;
    // Both outputs start with something in them, because the call must add to what the caller has
    // already gathered and not start over.
    QSet<QUuid> blobs{QUuid::createUuid()};
    int kb = 5;
    // 12 and 15 share a file with a UUID; 21 is a video; 1000000 has a UUID; 77 is nowhere.
    QVERIFY2(data.loadMissingExtracts(result, database, {12, 15, 21, 1000000, 77, 0}, blobs, kb),
             qPrintable(result.fullMessage()));
    // The UUID from the start plus those of files 10 and 1000000. File 20 has none, and 12 and 15
    // share one.
    QCOMPARE(blobs.size(), 3);
    QVERIFY(blobs.contains(QUuid(uuidA)));
    // Files 10, 20 and 1000000 add 10 each, so 5 becomes 35. File 10 counts once although two of
    // its extracts were asked for. The unknown 77 and the 0 add nothing and don't fail the call.
    QCOMPARE(kb, 5 + 3 * 10);
    QVERIFY(data.findExtract(21));
    QVERIFY(!data.findFile(1000000) || data.findExtract(1000000));

    // A failing read fails the call.
    TContentFileData broken;
    // The connection itself is open; only the table is gone, so the query fails on the server and
    // not for want of a connection.
    const QSqlDatabase closed = open({QStringLiteral("DROP TABLE C_CONTENT_EXTRACT")});
    QVERIFY(!broken.loadMissingExtracts(result, closed, {12}, blobs, kb));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

void TstContentFileData::copyFilePrefixes()
{
    const QSqlDatabase database = open(smallLibrary());
    TContentFileData data;
    TTaskResult result;
    QVERIFY(data.readFromDatabases(result, database, std::nullopt));
    const TContentFilePtr source = data.findFile(10);
    const TContentFilePtr copy = data.copyFile(source, result, database);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
    QCOMPARE(copy->fileName, QStringLiteral("Copy of file10.ogg"));
    QCOMPARE(copy->title(), QStringLiteral("Copy of Minuet"));
    QCOMPARE(copy->defaultExtract()->name.text(), QStringLiteral("Copy of Minuet"));
    // A copy is a new custom file in its own right: its own number, no UUID, marked for insertion
    // and editable even where the source is not.
    QVERIFY(copy->fileNum >= 1000000 && copy->uuid.isNull() && copy->insertedFlag() && copy->editable);
    QCOMPARE(copy->extracts.size(), 4);
    for (const auto &extract : copy->extracts) {
        QVERIFY(extract->extractNum >= 1000000);
        QCOMPARE(extract->contentFile(), copy);
        // The copied extracts can already be found by number although the copy itself isn't in the
        // file list yet.
        QCOMPARE(data.findExtract(extract->extractNum), extract);
        QVERIFY(extract->insertedFlag());
    }
    QCOMPARE(source->fileName, QStringLiteral("file10.ogg"));
    QCOMPARE(data.files().size(), 3); // the caller adds the copy

    // The prefix is recognised whatever its case, so copying a copy doesn't give "Copy of COPY OF
    // minuet".
    source->fileName = QStringLiteral("COPY OF minuet");
    QCOMPARE(data.copyFile(source, result, database)->fileName, QStringLiteral("COPY OF minuet"));
    const int length = TContentFile::fileNameMaxLength(database);
    // The name already fills the column, and "Copy of " would add 8 characters. The result has to
    // be cut back to the column's length, or the later save would fail.
    source->fileName = QString(length, QLatin1Char('n'));
    QCOMPARE(data.copyFile(source, result, database)->fileName.size(), length);
}

void TstContentFileData::sortFiles()
{
    TContentFileData data;
    QList<int> expected;
    // The files go in with falling numbers, so the expected order can't come from the order of
    // insertion. Four of them differ only in media type, which brings out the ranking of the
    // types.
    for (const auto &[number, type] : {std::pair{6, int(cmtVideo)}, std::pair{5, int(cmtNotation)},
                                       std::pair{4, int(cmtMidi)}, std::pair{3, int(cmtAudio)},
                                       std::pair{2, int(cmtImage)}, std::pair{1, int(cmtImage)}}) {
        auto file = TContentFilePtr::create();
        file->fileNum = number;
        file->mediaType = type;
        file->titleText.setText(QStringLiteral("Same"));
        data.addFile(file);
    }
    auto earlier = TContentFilePtr::create();
    earlier->fileNum = 9;
    earlier->mediaType = cmtAudio;
    // The lower-case title must come before "Same". A comparison by character code would put every
    // capital first, so this also checks that case is ignored.
    earlier->titleText.setText(QStringLiteral("another"));
    data.addFile(earlier);
    data.sortFiles();
    QList<int> order;
    for (const auto &file : data.files())
        order.append(file->fileNum);
    // Images without a composer first, then by title, then by media rank and number.
    QCOMPARE(order, (QList<int>{1, 2, 9, 3, 4, 5, 6}));
}

// Each row gives the new title and media type of file 2. "Zeta" moves it behind "Gamma", and as an
// image without a composer it goes to the front.
void TstContentFileData::sortFilesAfterAnEdit_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mediaType");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("nothing changed") << QStringLiteral("Beta") << int(cmtAudio) << QList<int>{1, 2, 3};
    QTest::newRow("title") << QStringLiteral("Zeta") << int(cmtAudio) << QList<int>{1, 3, 2};
    QTest::newRow("media kind") << QStringLiteral("Beta") << int(cmtImage) << QList<int>{2, 1, 3};
}

// A file edited in place after a sort takes its new place at the next one.
void TstContentFileData::sortFilesAfterAnEdit()
{
    QFETCH(QString, title);
    QFETCH(int, mediaType);
    QFETCH(QList<int>, expected);

    TContentFileData data;
    const QStringList titles{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    for (int i = 0; i < titles.size(); ++i) {
        auto file = TContentFilePtr::create();
        file->fileNum = i + 1;
        file->mediaType = cmtAudio;
        file->titleText.setText(titles.at(i));
        data.addFile(file);
    }
    const auto order = [&data] {
        QList<int> numbers;
        for (const auto &file : data.files())
            numbers.append(file->fileNum);
        return numbers;
    };
    data.sortFiles();
    // The first sort is needed for the test: the registry is now in order, and the next sort must
    // not rely on that.
    QCOMPARE(order(), (QList<int>{1, 2, 3}));
    // The object is changed directly and the registry isn't told, so the next sort has to look at
    // the current values itself.
    data.findFile(2)->titleText.setText(title);
    data.findFile(2)->mediaType = mediaType;
    data.sortFiles();
    QCOMPARE(order(), expected);
}

void TstContentFileData::referenceLists()
{
    TContentFileData empty;
    // A registry that has read nothing still offers the "Not applicable" entry, so a selection
    // list built from it is not empty.
    QCOMPARE(empty.ensembleList(), (TIntTextList{{0, QStringLiteral("Not applicable")}}));
    const QSqlDatabase database = open();
    TContentFileData data;
    TTaskResult result;
    QVERIFY(data.readFromDatabases(result, database, std::nullopt));
    const TIntTextList ensembles = data.ensembleList();
    QCOMPARE(ensembles.first(), TIntText(0, QStringLiteral("Not applicable")));
    // The position in the list is not the number: index 1 holds ensemble 11, and in the periods it
    // holds number 3. Code that stores a choice has to take the number from the entry.
    QCOMPARE(ensembles.at(1), TIntText(11, QStringLiteral("Big band")));
    QCOMPARE(data.genreList().size(), 13);
    QCOMPARE(data.periodList().at(1), TIntText(3, QStringLiteral("Baroque")));
}

void TstContentFileData::failedSaveLeavesEverything_data()
{
    QTest::addColumn<bool>("failCommit");
    QTest::newRow("failing statement") << false;
    QTest::newRow("failing commit") << true;
}

// Deletes a file and an extract and renames another extract in one save that must fail, then
// repeats the save without marking anything again. The retry works only if the failed save left
// all marks and lists as they were.
void TstContentFileData::failedSaveLeavesEverything()
{
    QFETCH(bool, failCommit);
    // A trigger fails the statement, or a commit trigger the commit.
    QStringList statements = smallLibrary() << QStringLiteral("CREATE EXCEPTION E_BLOCK 'blocked'");
    // The commit trigger runs at every commit but raises only when an extract named 'Blocked'
    // exists, so the setup and the read still go through. The other trigger raises during the
    // update itself, before any commit.
    if (failCommit)
        statements << QStringLiteral("CREATE TRIGGER T_BLOCK_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT "
                                     "1 FROM C_CONTENT_EXTRACT WHERE EXTRACT_NAME = 'Blocked')) THEN EXCEPTION "
                                     "E_BLOCK; END");
    else
        statements << QStringLiteral("CREATE TRIGGER T_BLOCK_EXTRACT FOR C_CONTENT_EXTRACT BEFORE UPDATE AS BEGIN IF "
                                     "(NEW.EXTRACT_NAME = 'Blocked') THEN EXCEPTION E_BLOCK; END");
    const QSqlDatabase database = open(statements);
    QVERIFY(database.isValid());
    TContentFileData data;
    TTaskResult result;
    QVERIFY(data.readFromDatabases(result, database, std::nullopt));
    const TContentFilePtr file = data.findFile(10);
    const TContentExtractPtr trio = data.findExtract(15);
    const TContentExtractPtr second = data.findExtract(11);
    const TContentFilePtr video = data.findFile(20);
    video->setDeleted();
    second->setDeleted();
    trio->name.setText(QStringLiteral("Blocked"));
    trio->setModified();
    QVERIFY(!data.checkFileSave(result, database, false));
    // The message shows which step failed, which confirms that each data row reached the failure
    // meant for it.
    QCOMPARE(result.message(), failCommit ? QStringLiteral("We couldn't commit file/extract details.")
                                          : QStringLiteral("We couldn't save file/extract details."));
    // Everything as it was: the deleted file and extract back in their lists, all marks kept.
    QVERIFY(data.findFile(20));
    QVERIFY(video->deletedFlag());
    QVERIFY(file->extracts.contains(second));
    QVERIFY(second->deletedFlag());
    QVERIFY(trio->modifiedFlag());
    // File 20 was deleted in the same transaction, so finding its row again shows that the whole
    // transaction was rolled back.
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NUM = 20")).toInt(), 1);

    // The retry writes them once the cause is gone.
    trio->name.setText(QStringLiteral("Trio again"));
    QVERIFY2(data.checkFileSave(result, database, false), qPrintable(result.fullMessage()));
    QVERIFY(!data.findFile(20));
    QVERIFY(!file->extracts.contains(second));
    QCOMPARE(cell(database, QStringLiteral("SELECT EXTRACT_NAME FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 15"))
                 .toString(),
             QStringLiteral("Trio again"));
    // File 10 had four extracts and lost number 11, which leaves three. File 20 went together with
    // its extract 21.
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_EXTRACT WHERE FILE_NUM IN (10, 20)")).toInt(),
             3);
}

void TstContentFileData::checkFileSaveGuards()
{
    const QSqlDatabase database = open(smallLibrary());
    TContentFileData data;
    TTaskResult result;
    QVERIFY(data.readFromDatabases(result, database, std::nullopt));
    QVERIFY(data.checkFileSave(result, database, false)); // nothing to write
    data.findFile(10)->setModified();
    // The last argument says that a reload is under way. Pending changes are then refused instead
    // of written; the same call with false and nothing changed succeeded above.
    QVERIFY(!data.checkFileSave(result, database, true));
    QCOMPARE(result.message(), QStringLiteral("checkFileSave with modifications occurred while reloading!"));
    // File 10 is still marked as modified after the refused save, so the next one looks at it and
    // finds that none of its extracts is the default.
    for (const auto &extract : data.findFile(10)->extracts)
        extract->isDefault = false;
    QVERIFY(!data.checkFileSave(result, database, false));
    QCOMPARE(result.message(), QStringLiteral("One or more files missing default details."));
    QVERIFY(result.detail().startsWith(QStringLiteral("File object missing default extract.  Number 10.")));
}

QTEST_GUILESS_MAIN(TstContentFileData)
#include "tst_content_file_data.moc"

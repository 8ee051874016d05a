// Level records against copies of the packaged database: options stored by length, the
// checks, uuids, the procedures that copy and move levels, and the triggers that keep a
// level's rows in its topic's tables. One fixture topic has a level table with column
// defaults and a link table; a second topic has no level table.

#include "content/topics/level.h"
#include "content/topics/syllabus_topic.h"

#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"
#include "test_database.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

namespace {

// The SQL texts below repeat these numbers as literals, so both must change together.
constexpr int FixtureTopic = 900;
// Has a row in G_TOPICS but no DATABASE_NAME, for levels that need no row in a level table.
constexpr int PlainTopic = 901;
// Lies below 1000000 and so counts as a supplied syllabus; the tests use numbers such as 1000003
// for custom ones.
constexpr int Syllabus = 5;

// The column defaults of Z_FIX (3, 'C4', 0.5) are what insertMakesLevelTableRow() expects in a new
// row. The row in G_TOPIC_LINK is what ties L_FIX_CHORD to the topic.
const QStringList FixtureTables = {
    QStringLiteral("CREATE TABLE Z_FIX (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, DRILL_TYPE INTEGER DEFAULT 3 "
                   "NOT NULL, NOTE VARCHAR(20) DEFAULT 'C4' NOT NULL, RATIO DOUBLE PRECISION DEFAULT 0.5)"),
    QStringLiteral("CREATE TABLE L_FIX_CHORD (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL, NAME VARCHAR(20), "
                   "PRIMARY KEY (LEVEL_DEF_NUM, N))"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, DATABASE_NAME) VALUES (900, 'Fixture', 'Z_FIX')"),
    QStringLiteral("INSERT INTO G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) VALUES (900, 'L_FIX_CHORD')"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME) VALUES (901, 'Without level table')"),
};

// Levels 10, 11 and 12 at places 1 to 3 of the fixture topic in syllabus 5; level 10 with
// everything that can belong to a level, level 11 with a link row of its own.
const QStringList FixtureLevels = {
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC, "
                   "TEST_ONLY, USE_CONTENT_PERCENTAGE, FIGURED_CHORDS_SELECTION_TYPE, UUID) VALUES (10, 5, 900, 1, "
                   "'Seconds', 'Major and minor', 1, 40, 4, '0b3c3f7e-9d55-4e47-9a3b-43a5a9d8c101')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (11, 5, 900, 2, 'Thirds')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (12, 5, 900, 3, 'Fourths')"),
    QStringLiteral("UPDATE Z_FIX SET DRILL_TYPE = 7, NOTE = 'G5', RATIO = 0.25 WHERE LEVEL_DEF_NUM = 10"),
    QStringLiteral("INSERT INTO L_FIX_CHORD VALUES (10, 1, 'I')"),
    QStringLiteral("INSERT INTO L_FIX_CHORD VALUES (10, 2, 'V7')"),
    QStringLiteral("INSERT INTO L_FIX_CHORD VALUES (11, 1, 'IV')"),
    QStringLiteral("INSERT INTO G_LEVEL_OPTIONS (LEVEL_DEF_NUM, OPTIONS) VALUES (10, "
                   "'{\"choproAssessInversions\":false,\"transposeList\":[],\"transposeOriginal\":true}')"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (10, 1, 501)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (10, 2, 502)"),
    QStringLiteral("INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (10, 1, 5)"),
    QStringLiteral("INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (10, 2, 7)"),
};

// What belongs to a level in every table, with the level number left out so that a copy
// can be compared with its source.
QStringList levelRows(const QSqlDatabase &database, int levelNum)
{
    const QString n = QString::number(levelNum);
    QStringList all;
    // Each query starts with a word for its table, so that a row of one table cannot pass for a
    // row of another: a link row reads "link|1|IV". The ORDER BY clauses make two levels
    // comparable line by line. Level 10 gives 8 rows: one of options, one of the level table, and
    // two each of links, questions and chords.
    all << TPackagedTestDatabase::rows(database, "SELECT 'options', OPTIONS, OPTIONS_BLOB FROM G_LEVEL_OPTIONS WHERE LEVEL_DEF_NUM = " + n)
        << TPackagedTestDatabase::rows(database, "SELECT 'level table', DRILL_TYPE, NOTE, RATIO FROM Z_FIX WHERE LEVEL_DEF_NUM = " + n)
        << TPackagedTestDatabase::rows(database, "SELECT 'link', N, NAME FROM L_FIX_CHORD WHERE LEVEL_DEF_NUM = " + n + " ORDER BY N")
        << TPackagedTestDatabase::rows(database, "SELECT 'question', QUESTION_SEQ_NUM, QUESTION_NUM FROM L_CONTENT_QUESTION "
                          "WHERE LEVEL_DEF_NUM = " + n + " ORDER BY QUESTION_SEQ_NUM")
        << TPackagedTestDatabase::rows(database, "SELECT 'chord', TONALITY, CHORD_NUM FROM L_QUESTION_FIGURED_CHORD WHERE LEVEL_DEF_NUM = "
                              + n + " ORDER BY TONALITY, CHORD_NUM");
    return all;
}

// Makes a level in memory only, without marking it as inserted or modified. The tests of
// TSyllabusTopic depend on that, as they check which levels become marked.
TLevelPtr level(int levelNum, int seqNum, const QString &name, bool testOnly = false)
{
    auto made = TLevelPtr::create();
    made->levelNum = levelNum;
    made->levelSeqNum = seqNum;
    made->name.setSource(name, true);
    made->testOnly = testOnly;
    return made;
}

// Options whose JSON is exactly length bytes: key signatures of one digit add two bytes
// each, and one of two digits adds the odd byte.
TLevelCourseEntryOptions optionsOfLength(int length)
{
    // The length asked for must be well above that of the JSON with an empty key list, as the
    // function can only lengthen the text.
    TLevelCourseEntryOptions options;
    options.choproAssessInversions = false;
    Transpose::Options keys;
    keys.type = Transpose::Type::Key;
    options.transposeList = {keys};
    // Stops one byte short at the latest, since a step of two from below length - 1 cannot pass
    // length. For 2000, a text of 1998 bytes grows to 2000 and one of 1997 to 1999.
    while (options.toJson()->toUtf8().size() < length - 1)
        options.transposeList[0].keySigs.append(1);
    // Still one byte short: the last key signature changes from 1 to 10, which has one digit more.
    if (options.toJson()->toUtf8().size() == length - 1)
        options.transposeList[0].keySigs.last() = 2 * 5;
    return options;
}

} // namespace

// Tests of database access start from a new fixture(), so what one of them writes is not seen by
// the next. The tests of TSyllabusTopic's own methods work on levels in memory and open no
// database.
class tst_Level : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void optionsStoredByLength_data();
    void optionsStoredByLength();
    void unreadableLevel_data();
    void unreadableLevel();
    void check_data();
    void check();
    void namesAndUuidsWritten_data();
    void namesAndUuidsWritten();
    void failedCommitKeepsPendingWrite();
    void schemaWithoutOptionalParts_data();
    void schemaWithoutOptionalParts();
    void levelsFrom_data();
    void levelsFrom();
    void deleteLevel();
    void namesInTopic();
    void copies_data();
    void copies();
    void copyNames_data();
    void copyNames();
    void copyOfMissingLevelFails();
    void moves_data();
    void moves();
    void insertMakesLevelTableRow_data();
    void insertMakesLevelTableRow();
    void deleteRemovesLevelRows();
    void isqlSeesWhatTheProgramReads();

private:
    QSqlDatabase fixture();

    // One object serves all tests and is checked once, in initTestCase().
    TPackagedTestDatabase mDatabases{QStringLiteral("level")};
};

// Opens a database with the fixture topics and levels. The tables must come before the levels:
// inserting a level makes its row in Z_FIX by trigger, and the UPDATE among the level statements
// needs that row to be there.
QSqlDatabase tst_Level::fixture()
{
    return mDatabases.open(FixtureTables + FixtureLevels);
}

void tst_Level::initTestCase()
{
    // If this fails, Qt Test skips the test functions, which could not open a database anyway.
    QVERIFY(mDatabases.isValid());
}

void tst_Level::cleanupTestCase()
{
    // TSqlSchema is used through static calls, so what it holds is not tied to a test object and
    // is cleared once after the last test.
    TSqlSchema::clearAll();
}

void tst_Level::optionsStoredByLength_data()
{
    // With a column of 2000, the values -1500, 0 and 1 stand for JSON of 500, 2000 and 2001 bytes.
    QTest::addColumn<int>("lengthOverColumn"); // the JSON's length less the column's
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<bool>("writtenBefore"); // long options were stored before

    QTest::newRow("short") << -1500 << false << false;
    QTest::newRow("exactly the column's length") << 0 << false << false;
    QTest::newRow("one byte more") << 1 << false << false;
    // The earlier write left the text in OPTIONS_BLOB, so this shows that the blob is set back to
    // NULL when the options fit the column again.
    QTest::newRow("short after long") << -1500 << false << true;
    // The length is not used in this row. An earlier write makes sure there is a row to delete.
    QTest::newRow("defaults delete the row") << 0 << true << true;
}

// The options go to OPTIONS while they fit it, else to OPTIONS_BLOB with the other NULL,
// and read back the same; options at their defaults leave no row.
void tst_Level::optionsStoredByLength()
{
    QFETCH(int, lengthOverColumn);
    QFETCH(bool, defaults);
    QFETCH(bool, writtenBefore);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    // The length comes from the schema and not from a constant, as the code under test must also
    // go by the real column.
    const int columnLength = TSqlSchema::fieldLength(database, QStringLiteral("G_LEVEL_OPTIONS"),
                                                     QStringLiteral("OPTIONS"), true);
    // Pins the packaged column's length. Were it to change, the offsets in the data rows would no
    // longer give the lengths they were chosen for.
    QCOMPARE(columnLength, 2000);
    const int length = columnLength + lengthOverColumn;

    TLevel written;
    TTaskResult result;
    // Level 11 has no options row in the fixture, so the first write has to create one.
    QVERIFY2(written.readDB(result, database, 11, false), qPrintable(result.fullMessage()));
    if (writtenBefore) {
        // 2050 bytes do not fit the column, so this write fills OPTIONS_BLOB.
        written.options = optionsOfLength(columnLength + 50);
        written.options.modified = true;
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
    }
    if (defaults) {
        written.options = TLevelCourseEntryOptions();
        // Only the original flag differs, which counts as the defaults.
        written.options.transposeOriginal = false;
    } else {
        written.options = optionsOfLength(length);
        // Makes sure the helper met the length exactly; at the boundary one byte more or less
        // would test the other case.
        QCOMPARE(written.options.toJson()->toUtf8().size(), length);
    }
    // Marks the options for writing. The level as a whole then counts as modified although none of
    // its own fields changed.
    written.options.modified = true;
    QVERIFY(written.modified());
    {
        // The block ends the transaction before the stored row is looked at.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // After the commit both the options' own flag and the level's are clear, so a further write
    // would have nothing to store.
    QVERIFY(!written.options.modified);
    QVERIFY(!written.modified());

    // The two lengths show which column holds the text, and the other must be NULL rather than
    // empty.
    const QStringList stored = TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CHAR_LENGTH(OPTIONS), CHAR_LENGTH(OPTIONS_BLOB) "
                                                             "FROM G_LEVEL_OPTIONS WHERE LEVEL_DEF_NUM = 11"));
    // Options at their defaults leave no row at all; 2001 bytes give "<null>|2001" and 2000 bytes
    // "2000|<null>".
    if (defaults)
        QCOMPARE(stored, QStringList());
    else if (lengthOverColumn > 0)
        QCOMPARE(stored, QStringList{QStringLiteral("<null>|%1").arg(length)});
    else
        QCOMPARE(stored, QStringList{QStringLiteral("%1|<null>").arg(length)});

    // A separate object, so that nothing can be left over from the level that was written.
    TLevel read;
    QVERIFY2(read.readDB(result, database, 11, false), qPrintable(result.fullMessage()));
    QCOMPARE(read.options, defaults ? TLevelCourseEntryOptions() : written.options);
    // True also in the defaults case, where it was set to false before the write: with no row
    // stored, that difference is lost.
    QVERIFY(read.options.transposeOriginal);
    QVERIFY(!read.modified());
}

void tst_Level::unreadableLevel_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("message");

    // The fixture has no level 77. The empty options mean that no options row is inserted.
    QTest::newRow("not on file") << 77 << QString() << QStringLiteral("Level 77 not on file");
    // Valid JSON, but an array where an object is needed.
    QTest::newRow("options not an object") << 11 << QStringLiteral("[1, 2]")
                                           << QStringLiteral("Unable to unpack transpose options.");
    // An object this time, but transposeOriginal holds an object where a truth value belongs.
    QTest::newRow("options that do not convert")
        << 11 << QStringLiteral("{\"choproAssessInversions\":false,\"transposeOriginal\":{}}")
        << QStringLiteral("Unable to unpack transpose options.");
    // The JSON breaks off in the middle. Level 12 is the one whose text goes into the blob, so
    // this covers reading from there.
    QTest::newRow("options in the blob not JSON")
        << 12 << QStringLiteral("{\"choproAssessInversions\":") << QStringLiteral("Unable to unpack transpose options.");
}

void tst_Level::unreadableLevel()
{
    QFETCH(int, levelNum);
    QFETCH(QString, options);
    QFETCH(QString, message);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    if (!options.isEmpty()) {
        QSqlQuery query(database);
        // The second column is OPTIONS and the third OPTIONS_BLOB. The level number decides
        // between them: 12 fills the blob, any other the plain column.
        QVERIFY(query.prepare(levelNum == 12 ? QStringLiteral("INSERT INTO G_LEVEL_OPTIONS VALUES (?, NULL, ?)")
                                             : QStringLiteral("INSERT INTO G_LEVEL_OPTIONS VALUES (?, ?, NULL)")));
        query.addBindValue(levelNum);
        query.addBindValue(options);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    TLevel read;
    TTaskResult result;
    // A level whose options cannot be read fails as a whole; it is not loaded with default options
    // instead.
    QVERIFY(!read.readDB(result, database, levelNum, false));
    QCOMPARE(result.message(), message);
    // Both a missing level and unusable options are general errors, since the database itself
    // answered without one.
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

void tst_Level::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("descriptionOverColumn");
    QTest::addColumn<QString>("problem");

    // An offset of -990 gives a description of 10 characters.
    QTest::newRow("valid") << QStringLiteral("Seconds") << -990 << QString();
    QTest::newRow("no name") << QString() << 0 << QStringLiteral("Each level must have a name!");
    // Blanks and tabs alone do not count as a name.
    QTest::newRow("a name of blanks") << QStringLiteral(" \t ") << 0 << QStringLiteral("Each level must have a name!");
    QTest::newRow("description at the column's length") << QStringLiteral("Seconds") << 0 << QString();
    // The message gives the excess: 1001 characters in a column of 1000 are 1 too many.
    QTest::newRow("one character too many")
        << QStringLiteral("Seconds") << 1
        << QStringLiteral("Your level description is too long - you have 1 characters too many.");
    QTest::newRow("twelve too many")
        << QStringLiteral("Seconds") << 12
        << QStringLiteral("Your level description is too long - you have 12 characters too many.");
}

void tst_Level::check()
{
    QFETCH(QString, name);
    QFETCH(int, descriptionOverColumn);
    QFETCH(QString, problem);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TLevel level;
    TTaskResult result;
    // The allowed length comes from the schema the levels are read from.
    QVERIFY2(level.readDB(result, database, 11, false), qPrintable(result.fullMessage()));
    const int columnLength = TSqlSchema::fieldLength(database, QStringLiteral("G_LEVEL"), QStringLiteral("LEVEL_DESC"), true);
    // The offsets in the data rows count from this length, so 0 means exactly 1000 characters.
    QCOMPARE(columnLength, 1000);
    QCOMPARE(TLevel::nameMaxLength(database), 100);
    level.name.setText(name);
    // Characters, not bytes, count.
    level.description.setText(QString(columnLength + descriptionOverColumn, QChar(0x00e9)));
    // The result is empty for a valid level. The letter é takes two bytes in UTF-8, so the
    // description at the limit has 1000 characters but 2000 bytes and must still pass.
    QCOMPARE(level.check(), problem);
}

void tst_Level::namesAndUuidsWritten_data()
{
    // Two things decide what is stored: the level's number decides on the uuid, the syllabus's
    // number on the name. The rows combine numbers below 1000000 with numbers above it.
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<bool>("uuidGiven");
    QTest::addColumn<QString>("storedName");

    // The source text is "Unisons", the shown text "Einklang".
    QTest::newRow("custom level of a supplied syllabus") << 1000050 << Syllabus << true << QStringLiteral("Unisons");
    // A custom syllabus stores the name as it is shown, so this row alone expects the translated
    // text.
    QTest::newRow("custom level of a custom syllabus") << 1000051 << 1000003 << true << QStringLiteral("Einklang");
    QTest::newRow("supplied level") << 50 << Syllabus << false << QStringLiteral("Unisons");
    // Syllabus 0 stands for none and is stored as NULL.
    QTest::newRow("supplied level without syllabus") << 51 << 0 << false << QStringLiteral("Unisons");
}

// A custom level gets a uuid when it is first written, stored lower case without braces; a
// supplied one stays without. Supplied syllabi keep the untranslated names.
void tst_Level::namesAndUuidsWritten()
{
    QFETCH(int, levelNum);
    QFETCH(int, syllabusNum);
    QFETCH(bool, uuidGiven);
    QFETCH(QString, storedName);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TLevel written;
    written.levelNum = levelNum;
    written.syllabusNum = syllabusNum;
    written.topicNum = PlainTopic;
    written.levelSeqNum = 1;
    // Knows a single text, found by its context and source.
    TStubTranslator german({{{"g_level.level_name", "Unisons"}, QStringLiteral("Einklang")}});
    QCoreApplication::installTranslator(&german);
    // The second argument lets the text be translated. The translation is looked up here, which is
    // why the translator has to be installed before this line.
    written.name.setSource(QStringLiteral("Unisons"), true);
    QCoreApplication::removeTranslator(&german);
    // The shown text stays German after the translator is gone, so the level now holds two
    // different texts and the write has to choose one.
    QCOMPARE(written.name.text(), QStringLiteral("Einklang"));
    written.figuredChordsSelectionType = 3;
    // Set to show that it does not reach the table: the expected row below ends in 0 for
    // PREVENT_USE.
    written.preventUse = true;
    // Marks the level as new, so that the write inserts a row.
    written.setInserted();
    TTaskResult result;
    TSqlQuery query(database);
    QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
    // The write itself sets the uuid, and only for a custom level.
    QCOMPARE(written.uuid.isNull(), !uuidGiven);

    const QString stored = uuidGiven ? written.uuid.toString(QUuid::WithoutBraces) : QStringLiteral("<null>");
    const QString syllabus = syllabusNum ? QString::number(syllabusNum) : QStringLiteral("<null>");
    // For the supplied level 50 this gives "5|<null>|Unisons|3|<null>|0", in the order of the
    // columns selected below.
    const QString expected = QStringList{syllabus, QStringLiteral("<null>"), storedName, QStringLiteral("3"), stored,
                                         QStringLiteral("0")}
                                 .join(QLatin1Char('|'));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT SYLLABUS_NUM, USER_NUM, LEVEL_NAME, FIGURED_CHORDS_SELECTION_TYPE, "
                                           "UUID, PREVENT_USE FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                .arg(levelNum)),
             QStringList{expected});
    // The comparison with the stored row has already shown that this is the text in the table.
    if (uuidGiven)
        QCOMPARE(stored, stored.toLower());

    // A later write keeps the uuid.
    const QUuid first = written.uuid;
    // A changed place gives the second write something to store, which the last check then finds.
    written.levelSeqNum = 2;
    written.setModified();
    QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
    QCOMPARE(written.uuid, first);
    // Read into a new object, so the uuid compared is the one from the table. For the supplied
    // levels both are null.
    TLevel read;
    QVERIFY2(read.readDB(result, database, levelNum, false), qPrintable(result.fullMessage()));
    QCOMPARE(read.uuid, first);
    QCOMPARE(read.levelSeqNum, 2);
}

// A write whose commit fails leaves the level as it was, pending writes and all, so that
// the next write stores everything.
void tst_Level::failedCommitKeepsPendingWrite()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TLevel written;
    // The number is above 1000000 and the level has no uuid yet, so the write has to make one.
    // That gives the failed commit a third thing to undo, besides the two flags.
    written.levelNum = 1000060;
    written.syllabusNum = 1000003;
    written.topicNum = FixtureTopic;
    written.levelSeqNum = 1;
    written.name.setSource(QStringLiteral("Sixths"), false);
    written.options = optionsOfLength(300);
    written.options.modified = true;
    written.setInserted();
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
        // The write succeeds and sets the uuid at once, before it is known whether the commit
        // will.
        QVERIFY(!written.uuid.isNull());
        // Makes the commit fail without any faulty statement, so that what is tested is just the
        // undoing.
        transaction.markFailed(QStringLiteral("refused for the test"));
        QVERIFY(!transaction.commit(result));
    }
    // With the inserted flag lost, the next write would not insert the level, and with the
    // options' flag lost it would leave out the options.
    QVERIFY(written.insertedFlag());
    QVERIFY(written.options.modified);
    // The uuid was never stored, so the level goes back to having none and gets one with the next
    // write.
    QVERIFY(written.uuid.isNull());
    // The insert was rolled back in the database as well, so memory and table agree.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(*) FROM G_LEVEL WHERE LEVEL_DEF_NUM = 1000060")),
             QStringList{QStringLiteral("0")});

    // Removes the error of the failed commit, so that the second attempt is judged by itself.
    result.clear();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(!written.modified());
    TLevel read;
    // The options and the uuid come back from the table, which shows that the repeated write
    // stored them and not just the level's row.
    QVERIFY2(read.readDB(result, database, 1000060, false), qPrintable(result.fullMessage()));
    QCOMPARE(read.options, written.options);
    QCOMPARE(read.uuid, written.uuid);
    QVERIFY(!read.uuid.isNull());
}

void tst_Level::schemaWithoutOptionalParts_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("storedColumns");
    QTest::addColumn<QString>("stored");

    // The columns that all the schemas have. Each data row adds the optional ones it wants and
    // chooses an expression that shows what was stored.
    const QString baseColumns = QStringLiteral(
        "LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, SYLLABUS_NUM INTEGER, USER_NUM INTEGER, TOPIC_NUM INTEGER NOT "
        "NULL, LEVEL_SEQ_NUM INTEGER NOT NULL, LEVEL_NAME VARCHAR(100) NOT NULL, LEVEL_DESC VARCHAR(1000) NOT NULL, "
        "TEST_ONLY INTEGER NOT NULL, USE_CONTENT_PERCENTAGE INTEGER NOT NULL, IS_DEPRECATED INTEGER NOT NULL");
    // Nothing optional is there, so the check falls back on a column that all the schemas have.
    QTest::newRow("no options table, no figured chords, no uuid")
        << QStringList{"CREATE TABLE G_LEVEL (" + baseColumns + ")"} << QStringLiteral("LEVEL_SEQ_NUM")
        << QStringLiteral("2");
    // Here the options table exists, but it has no row for the level, and that reads as default
    // options too.
    QTest::newRow("no uuid")
        << QStringList{"CREATE TABLE G_LEVEL (" + baseColumns + ", FIGURED_CHORDS_SELECTION_TYPE INTEGER)",
                       "CREATE TABLE G_LEVEL_OPTIONS (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                       "OPTIONS VARCHAR(2000), OPTIONS_BLOB BLOB SUB_TYPE TEXT)"}
        << QStringLiteral("FIGURED_CHORDS_SELECTION_TYPE") << QStringLiteral("4");
    // "false" means that UUID is not NULL: with the column present, the custom level does get its
    // uuid.
    QTest::newRow("no figured chords")
        << QStringList{"CREATE TABLE G_LEVEL (" + baseColumns + ", UUID VARCHAR(36))"} << QStringLiteral("UUID IS NULL")
        << QStringLiteral("false");
}

// Older databases lack the options table and some columns: levels read with default
// options, and the columns that are missing are neither read nor written.
void tst_Level::schemaWithoutOptionalParts()
{
    QFETCH(QStringList, schema);
    QFETCH(QString, storedColumns);
    QFETCH(QString, stored);

    // An empty database of its own and not a copy of the packaged one, as the packaged schema has
    // all the optional parts.
    TTestDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    for (const QString &statement : schema) {
        QString error;
        QVERIFY2(file.execute(statement, &error), qPrintable(error));
    }
    // The data tag makes the connection name unique for each row.
    const QString name = QStringLiteral("older-schema-%1").arg(QTest::currentDataTag());
    {
        // The inner block matters: Qt warns that a connection is still in use if removeDatabase()
        // is called while a QSqlDatabase or a query of that name exists. Both go out of scope at
        // the end of the block.
        QSqlDatabase database = TDatabase::addFirebirdConnection(name, file.hostName(), file.filePath(),
                                                                 file.userName(), file.password(), 3050);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        TLevel written;
        written.levelNum = 1000070;
        written.topicNum = FixtureTopic;
        written.levelSeqNum = 2;
        // Set in all three cases. Without the column the value is simply not written, and the
        // write must still succeed.
        written.figuredChordsSelectionType = 4;
        written.name.setSource(QStringLiteral("Octaves"), false);
        written.setInserted();
        TTaskResult result;
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
        // A uuid is made only where there is a column to keep it.
        QCOMPARE(written.uuid.isNull(), !TSqlSchema::hasField(database, "G_LEVEL", "UUID"));
        QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT " + storedColumns + " FROM G_LEVEL"), QStringList{stored});

        // The level starts with values that differ from the defaults, to tell apart what reading
        // resets from what it leaves alone.
        TLevel read;
        read.options.transposeOriginal = false;
        read.figuredChordsSelectionType = 6;
        QVERIFY2(read.readDB(result, database, 1000070, false), qPrintable(result.fullMessage()));
        QCOMPARE(read.name.text(), QStringLiteral("Octaves"));
        // Options are reset to the defaults when nothing is stored, so the false set above must
        // not survive.
        QCOMPARE(read.options, TLevelCourseEntryOptions());
        // A missing column leaves the field as it was, 6, while an existing one gives the 4 that
        // was written.
        QCOMPARE(read.figuredChordsSelectionType,
                 TSqlSchema::hasField(database, "G_LEVEL", "FIGURED_CHORDS_SELECTION_TYPE") ? 4 : 6);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void tst_Level::levelsFrom_data()
{
    QTest::addColumn<int>("fromLevelNum");
    QTest::addColumn<int>("currentLevelNum");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<int>("currentIndex");

    // Levels 20 to 24 at places 1 to 5; 22 is test-only, 23 deprecated.
    QTest::newRow("every practice level") << 0 << 0 << QList<int>{20, 21, 23, 24} << 0;
    // Level 24 is third in the list 21, 23, 24, so the index is 2.
    QTest::newRow("from a level on") << 21 << 24 << QList<int>{21, 23, 24} << 2;
    // An unknown starting level gives the whole list, as 0 does.
    QTest::newRow("from a level not in the topic") << 99 << 21 << QList<int>{20, 21, 23, 24} << 1;
    // The test-only level still marks where to start, though it is left out itself.
    QTest::newRow("from the test-only level") << 22 << 23 << QList<int>{23, 24} << 0;
    // Level 20 lies before the start and is not in the list, so the index falls back to 0.
    QTest::newRow("current level not listed") << 23 << 20 << QList<int>{23, 24} << 0;
}

void tst_Level::levelsFrom()
{
    QFETCH(int, fromLevelNum);
    QFETCH(int, currentLevelNum);
    QFETCH(QList<int>, listed);
    QFETCH(int, currentIndex);

    TSyllabusTopic topic;
    // The levels get the numbers 20 to 24 at the places 1 to 5, and i == 2 makes level 22 the
    // test-only one.
    for (int i = 0; i < 5; ++i)
        topic.levels.append(level(20 + i, i + 1, QStringLiteral("Level %1").arg(i + 1), i == 2));
    topic.levels[3]->isDeprecated = true;
    // Level 24 is marked as deleted yet stands in each expected list, so this mark does not keep a
    // level out.
    topic.levels[4]->setDeleted();

    // The list starts with an entry already in it, to show that levelsFrom() replaces the contents
    // and does not append to them.
    QList<TLevelPtr> out{topic.levels.first()};
    QCOMPARE(topic.levelsFrom(out, fromLevelNum, currentLevelNum), currentIndex);
    QList<int> numbers;
    for (const TLevelPtr &found : out)
        numbers << found->levelNum;
    QCOMPARE(numbers, listed);
    // Checked once, on the full list: "Level 3" is missing, and the texts keep the order of the
    // levels.
    if (fromLevelNum == 0) {
        QCOMPARE(TSyllabusTopic::values(out).texts(),
                 (QStringList{"Level 1", "Level 2", "Level 4", "Level 5"}));
        QCOMPARE(TSyllabusTopic::values(out).values(), listed);
    }
}

// A deleted level is marked, and the later ones move up a place and are marked for
// writing; the syllabus write then stores places without a gap.
void tst_Level::deleteLevel()
{
    TSyllabusTopic topic;
    // A topic without levels gives 0, so a first level placed one higher gets place 1.
    QCOMPARE(topic.maxLevelSeq(), 0);
    for (int i = 0; i < 4; ++i)
        topic.levels.append(level(30 + i, i + 1, QStringLiteral("Level %1").arg(i + 1)));
    QCOMPARE(topic.maxLevelSeq(), 4);

    // The argument is an index into the list and not a place or level number. With four levels, 4
    // is just past the end, and like -1 it must change nothing.
    topic.deleteLevel(4);
    topic.deleteLevel(-1);
    for (const TLevelPtr &kept : std::as_const(topic.levels))
        QVERIFY(!kept->modified());

    // Index 1 is level 31 at place 2. It stays in the list, since the write still needs it to
    // delete the row.
    topic.deleteLevel(1);
    QList<int> places;
    QList<bool> marked;
    for (const TLevelPtr &each : std::as_const(topic.levels)) {
        places << each->levelSeqNum;
        marked << each->modified();
    }
    // The deleted level keeps its place 2, while those behind it go from 3 to 2 and from 4 to 3.
    // Two entries therefore share a place until the deletion is written.
    QCOMPARE(places, (QList<int>{1, 2, 2, 3}));
    // The first level lies before the gap and needs no write.
    QCOMPARE(marked, (QList<bool>{false, true, true, true}));
    QVERIFY(topic.levels[1]->deletedFlag());
    QCOMPARE(topic.maxLevelSeq(), 3);

    // This is the last level, so there is none behind it to move, and it too keeps its place.
    topic.deleteLevel(3);
    QVERIFY(topic.levels[3]->deletedFlag());
    QCOMPARE(topic.levels[3]->levelSeqNum, 3);
}

void tst_Level::namesInTopic()
{
    TSyllabusTopic topic;
    topic.levels = {level(40, 1, QStringLiteral("Triads")), level(41, 2, QStringLiteral("Sevenths")),
                    level(42, 3, QStringLiteral("TRIADS")), level(43, 4, QStringLiteral("Ninths"))};
    // Names are compared without regard to case, and the level asked about is not its own
    // duplicate. The relation holds both ways: 0 finds 2, and 2 finds 0.
    QCOMPARE(topic.duplicateNameIndex(0), 2);
    QCOMPARE(topic.duplicateNameIndex(2), 0);
    QCOMPARE(topic.duplicateNameIndex(1), -1);
    // An index past the end gives -1 and is not an error.
    QCOMPARE(topic.duplicateNameIndex(9), -1);
    QCOMPARE(topic.indexOfName(QStringLiteral("sevenths")), 1);
    QCOMPARE(topic.indexOfName(QStringLiteral("Elevenths")), -1);

    // A name is free again once its level is marked as deleted, though the level is still in the
    // list.
    topic.levels[2]->setDeleted();
    QCOMPARE(topic.duplicateNameIndex(0), -1);
    topic.levels[0]->setDeleted();
    // Both levels of this name are now deleted, so the search by name finds neither.
    QCOMPARE(topic.indexOfName(QStringLiteral("triads")), -1);
}

void tst_Level::copies_data()
{
    QTest::addColumn<bool>("toSyllabus");
    QTest::newRow("in its syllabus") << false;
    QTest::newRow("to another syllabus") << true;
}

// A copy is a level of its own with everything its source has, and a new uuid.
void tst_Level::copies()
{
    QFETCH(bool, toSyllabus);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TLevel source;
    // Level 10 is the one with something in each table, so a copy that forgets one of them is
    // noticed.
    QVERIFY2(source.readDB(result, database, 10, false), qPrintable(result.fullMessage()));
    int copyNum = -1;
    {
        TSqlTransaction transaction(database);
        // The place is the third argument in both calls: 1 in the other syllabus, 4 behind the
        // three levels of the own one. Only the copy to another syllabus is given a name.
        copyNum = toSyllabus ? TLevel::copyLevelToSyllabus(result, 10, 1, 1000003, QStringLiteral("Seconds (copy)"), database)
                             : TLevel::copyLevel(result, 10, 4, database);
        // A copy counts as a custom level, so its number comes from the range that starts at
        // 1000000.
        QVERIFY2(copyNum >= 1000000, qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    TLevel copy;
    // Read after the commit, so this is what the procedure left in the database.
    QVERIFY2(copy.readDB(result, database, copyNum, false), qPrintable(result.fullMessage()));
    QCOMPARE(copy.levelNum, copyNum);
    QCOMPARE(copy.syllabusNum, toSyllabus ? 1000003 : Syllabus);
    QCOMPARE(copy.levelSeqNum, toSyllabus ? 1 : 4);
    // A copy in the level's own topic is named after it with the first free number.
    QCOMPARE(copy.name.text(),
             toSyllabus ? QStringLiteral("Seconds (copy)") : source.name.text() + QStringLiteral(" (2)"));
    QCOMPARE(copy.topicNum, source.topicNum);
    QCOMPARE(copy.description.text(), source.description.text());
    QCOMPARE(copy.testOnly, source.testOnly);
    QCOMPARE(copy.useContentPercentage, 40);
    QCOMPARE(copy.figuredChordsSelectionType, 4);
    // The options have to be copied along with their table row; the next line checks a value that
    // was stored in the source.
    QCOMPARE(copy.options, source.options);
    QVERIFY(!copy.options.choproAssessInversions);
    QVERIFY(!copy.uuid.isNull());
    QVERIFY(copy.uuid != source.uuid);
    // Read directly from the table, so that the spelling is checked too and not just the value,
    // which a QUuid would hide.
    const QString storedUuid = TPackagedTestDatabase::rows(database, QStringLiteral("SELECT UUID FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                  .arg(copyNum))
                                   .value(0);
    QCOMPARE(storedUuid, copy.uuid.toString(QUuid::WithoutBraces).toLower());
    // levelRows() leaves out the level number, which is why the rows of two levels can be equal.
    QCOMPARE(levelRows(database, copyNum), levelRows(database, 10));
    // Two empty lists would be equal as well; the count shows that there was something to copy.
    QCOMPARE(levelRows(database, copyNum).size(), 8);

    // A second copy takes the next number and a uuid of its own.
    int secondNum = -1;
    {
        TSqlTransaction transaction(database);
        // The source is now the first copy, so what is copied has already been through the
        // procedure once.
        secondNum = TLevel::copyLevel(result, copyNum, 5, database);
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // Numbers are given out in sequence, without a gap after the first copy.
    QCOMPARE(secondNum, copyNum + 1);
    TLevel second;
    QVERIFY2(second.readDB(result, database, secondNum, false), qPrintable(result.fullMessage()));
    QVERIFY(second.uuid != copy.uuid && !second.uuid.isNull());
    // The copy of a copy takes the source's name with the next number free in the topic.
    QCOMPARE(second.name.text(), toSyllabus ? QStringLiteral("Seconds (copy) (2)") : QStringLiteral("Seconds (3)"));
    QCOMPARE(levelRows(database, secondNum), levelRows(database, 10));
}

void tst_Level::copyNames_data()
{
    // The columns are the names of the levels 10, 11 and 12, and then the name that a copy of
    // level 10 must get.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("copy");

    // Fills the name column completely, so there is no room for a number without shortening.
    const QString hundred(100, QLatin1Char('a'));
    QTest::newRow("first free number") << QStringLiteral("Seconds") << QStringLiteral("Thirds")
                                       << QStringLiteral("Fourths") << QStringLiteral("Seconds (2)");
    // The 2 and the 3 are both taken, one of them in capitals, so the first free number is 4.
    QTest::newRow("numbers taken, without regard to case")
        << QStringLiteral("Seconds") << QStringLiteral("Seconds (2)") << QStringLiteral("SECONDS (3)")
        << QStringLiteral("Seconds (4)");
    // The number is replaced and not added to: the result is "Seconds (3)" and not "Seconds (2)
    // (2)". 2 is taken by the source itself.
    QTest::newRow("a copy's number replaced") << QStringLiteral("Seconds (2)") << QStringLiteral("Thirds")
                                              << QStringLiteral("Fourths") << QStringLiteral("Seconds (3)");
    // Only a number in brackets counts as a copy's number, so "(copy)" belongs to the name.
    QTest::newRow("other brackets kept") << QStringLiteral("Seconds (copy)") << QStringLiteral("Thirds")
                                         << QStringLiteral("Fourths") << QStringLiteral("Seconds (copy) (2)");
    // The suffix " (2)" takes 4 of the 100 characters, which leaves 96 for the name.
    QTest::newRow("full column shortened, number kept")
        << hundred << QStringLiteral("Thirds") << QStringLiteral("Fourths") << QString(96, QLatin1Char('a')) + QStringLiteral(" (2)");
    // The shortened name has to be compared with the others again, as the cut can make it equal to
    // one of them.
    QTest::newRow("shortened name taken too")
        << hundred << QString(96, QLatin1Char('a')) + QStringLiteral(" (2)") << QStringLiteral("Fourths")
        << QString(96, QLatin1Char('a')) + QStringLiteral(" (3)");
}

// A copy in the level's own topic gets a name no other level of the topic has, which fits
// the column.
void tst_Level::copyNames()
{
    QFETCH(QString, source);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, copy);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    // The names are set by plain SQL, so the cases do not depend on how TLevel writes a name.
    for (const auto &[number, name] : {std::pair{10, source}, std::pair{11, second}, std::pair{12, third}}) {
        QSqlQuery rename(database);
        QVERIFY(rename.prepare(QStringLiteral("UPDATE G_LEVEL SET LEVEL_NAME = ? WHERE LEVEL_DEF_NUM = ?")));
        rename.addBindValue(name);
        rename.addBindValue(number);
        QVERIFY2(rename.exec(), qPrintable(rename.lastError().text()));
    }
    TTaskResult result;
    int copyNum = -1;
    {
        TSqlTransaction transaction(database);
        copyNum = TLevel::copyLevel(result, 10, 4, database);
        QVERIFY2(copyNum >= 1000000, qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    TLevel copied;
    QVERIFY2(copied.readDB(result, database, copyNum, false), qPrintable(result.fullMessage()));
    QCOMPARE(copied.name.text(), copy);
    // The limit is asked of the database, so the check holds for the column as it is.
    QVERIFY(copied.name.text().size() <= TLevel::nameMaxLength(database));
}

void tst_Level::copyOfMissingLevelFails()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TSqlTransaction transaction(database);
    // Failure is reported as -1, which is no level number, and the reason is left in result.
    QCOMPARE(TLevel::copyLevel(result, 77, 1, database), -1);
    QVERIFY(result.fullMessage().contains(QLatin1String("Level 77 not on file")));
    // Without this the last check would pass on the error of the first call.
    result.clear();
    QCOMPARE(TLevel::copyLevelToSyllabus(result, 77, 1, 1000003, QStringLiteral("Copy"), database), -1);
    QVERIFY(!result.isOk());
}

void tst_Level::moves_data()
{
    QTest::addColumn<bool>("up");
    // This is the place in the topic and not the number of a level.
    QTest::addColumn<int>("seqNum");
    QTest::addColumn<QStringList>("order"); // levels by place after the move

    // Place 2 holds level 11, which exchanges with level 10 at place 1.
    QTest::newRow("up from the middle") << true << 2 << QStringList{"11", "10", "12"};
    QTest::newRow("up from the end") << true << 3 << QStringList{"10", "12", "11"};
    // There is no neighbour above, so the order stays as it was.
    QTest::newRow("up from the top") << true << 1 << QStringList{"10", "11", "12"};
    QTest::newRow("down from the top") << false << 1 << QStringList{"11", "10", "12"};
    QTest::newRow("down from the end") << false << 3 << QStringList{"10", "11", "12"};
    QTest::newRow("a place no level has") << false << 7 << QStringList{"10", "11", "12"};
}

// Two neighbours exchange places; at either end nothing moves. Levels of other syllabi,
// topics and users keep theirs.
void tst_Level::moves()
{
    QFETCH(bool, up);
    QFETCH(int, seqNum);
    QFETCH(QStringList, order);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    // Level 13 has the same topic and place as level 11 but another syllabus. A move that does not
    // look at the syllabus would change it too.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, "
                                 "LEVEL_NAME) VALUES (13, 6, 900, 2, 'Other syllabus')")));
    // Level 14 belongs to a user and shares syllabus, topic and place 1 with level 10.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, USER_NUM, TOPIC_NUM, "
                                 "LEVEL_SEQ_NUM, LEVEL_NAME) VALUES (14, 5, 3, 900, 1, 'A user''s')")));
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        const bool moved = up ? TLevel::moveLevelUp(result, Syllabus, FixtureTopic, seqNum, database)
                              : TLevel::moveLevelDown(result, Syllabus, FixtureTopic, seqNum, database);
        // A move that finds nothing to exchange still counts as a success, as the rows for the two
        // ends and the unknown place show.
        QVERIFY2(moved, qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The condition on USER_NUM leaves out level 14, which would otherwise stand among the three.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 5 AND USER_NUM "
                                           "IS NULL ORDER BY LEVEL_SEQ_NUM")),
             order);
    // The places must stay 1, 2, 3: an exchange that wrote only one of the two rows would leave a
    // duplicate.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_SEQ_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 5 AND USER_NUM "
                                           "IS NULL ORDER BY LEVEL_SEQ_NUM")),
             (QStringList{"1", "2", "3"}));
    // The two other levels still have the places they were inserted with, 2 and 1.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_SEQ_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM IN (13, 14) "
                                           "ORDER BY LEVEL_DEF_NUM")),
             (QStringList{"2", "1"}));
}

void tst_Level::insertMakesLevelTableRow_data()
{
    QTest::addColumn<QString>("levelTable");
    QTest::addColumn<QStringList>("levelTableRows");

    // These are the defaults that the table Z_FIX was created with.
    QTest::newRow("the topic's level table") << QStringLiteral("Z_FIX") << QStringList{"3|C4|0.5"};
    // Blanks around the name and its case do not matter.
    QTest::newRow("named in lower case") << QStringLiteral(" z_fix ") << QStringList{"3|C4|0.5"};
    QTest::newRow("no level table") << QString() << QStringList();
    // The named table does not exist, and the insert of the level must not fail because of it.
    QTest::newRow("a table that is not there") << QStringLiteral("Z_MISSING") << QStringList();
    QTest::newRow("a table without level rows") << QStringLiteral("G_COURSE") << QStringList();
    // This table does have a LEVEL_DEF_NUM column, but it must not get a second row for the new
    // level.
    QTest::newRow("the levels themselves") << QStringLiteral("G_LEVEL") << QStringList();
    // Contains a quote and further SQL text. It must be taken as a name that fits no table, so
    // nothing is added to Z_FIX; the row count at the end of the test would show a stray row.
    QTest::newRow("a name that is no plain name")
        << QStringLiteral("Z_FIX\" (LEVEL_DEF_NUM) VALUES (1) MATCHING (LEVEL_DEF_NUM); --") << QStringList();
}

// A new level gets its row in its topic's level table with the table's defaults; a topic
// whose name is no table of level rows gets none, and the level is still stored.
void tst_Level::insertMakesLevelTableRow()
{
    QFETCH(QString, levelTable);
    QFETCH(QStringList, levelTableRows);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    QSqlQuery topic(database);
    QVERIFY(topic.prepare(QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, DATABASE_NAME) VALUES (902, "
                                         "'Inserted', ?)")));
    // Passes a null text as an empty QVariant, so that the column is NULL.
    topic.addBindValue(levelTable.isNull() ? QVariant() : QVariant(levelTable));
    QVERIFY2(topic.exec(), qPrintable(topic.lastError().text()));

    TTaskResult result;
    // The key has to be fetched before the level is written, as the level does not choose its own
    // number.
    const int levelNum = TLevel::getNewKey(result, database);
    // The first number of the custom range; the fixture's own levels have the numbers 10 to 12.
    QCOMPARE(levelNum, 1000000);
    TLevel written;
    written.levelNum = levelNum;
    written.syllabusNum = Syllabus;
    written.topicNum = 902;
    written.levelSeqNum = 1;
    written.name.setSource(QStringLiteral("New"), false);
    // The trigger acts on the insert, so the level has to be written as a new one.
    written.setInserted();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // An empty list is expected where the topic names no usable table.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT DRILL_TYPE, NOTE, RATIO FROM Z_FIX WHERE LEVEL_DEF_NUM = %1")
                                .arg(levelNum)),
             levelTableRows);
    // The level itself must be there in each case, whatever became of the row in the level table.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(*) FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum)),
             QStringList{QStringLiteral("1")});
    // The three fixture levels have a row each. One more is expected for a usable table, 3 + 1 =
    // 4, and none for the others, so a row under any other number would be noticed too.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(*) FROM Z_FIX")),
             QStringList{QString::number(3 + levelTableRows.size())});
}

// A deleted level takes its options, level-table row, link rows, library questions and
// figured chords with it; the other levels keep theirs.
void tst_Level::deleteRemovesLevelRows()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    // Taken before the deletion, to compare with afterwards.
    const QStringList kept = levelRows(database, 11);
    // Makes sure that level 11 has a link row to lose; without one the later comparison would
    // prove little.
    QVERIFY2(kept.contains(QStringLiteral("link|1|IV")), qPrintable(kept.join(QLatin1Char(';'))));

    TSyllabusTopic topic;
    topic.syllabusNum = Syllabus;
    topic.topicNum = FixtureTopic;
    TTaskResult result;
    // The levels are added in the order of their places, as deleteLevel() goes by index and moves
    // up those behind it.
    for (int levelNum : {10, 11, 12}) {
        auto read = TLevelPtr::create();
        QVERIFY2(read->readDB(result, database, levelNum, false), qPrintable(result.fullMessage()));
        topic.levels.append(read);
    }
    // Index 0 is level 10, the one with rows in each table.
    topic.deleteLevel(0);
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // All three are written, not just the deleted one, since the other two have moved up and
        // must store their new places.
        for (const TLevelPtr &each : std::as_const(topic.levels))
            QVERIFY2(each->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // Only the level was deleted from here; its rows in the other tables go through the triggers.
    QCOMPARE(levelRows(database, 10), QStringList());
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(*) FROM G_LEVEL WHERE LEVEL_DEF_NUM = 10")),
             QStringList{QStringLiteral("0")});
    QCOMPARE(levelRows(database, 11), kept);
    // The places 2 and 3 have become 1 and 2, so no gap is left.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_DEF_NUM, LEVEL_SEQ_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 5 "
                                           "ORDER BY LEVEL_SEQ_NUM")),
             (QStringList{"11|1", "12|2"}));
}

// What the copy procedures leave, as isql shows it, is what the program reads.
void tst_Level::isqlSeesWhatTheProgramReads()
{
    // Not const, as the connection is closed for isql and opened again afterwards.
    QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    int copyNum = -1;
    {
        TSqlTransaction transaction(database);
        copyNum = TLevel::copyLevelToSyllabus(result, 10, 2, 1000004, QStringLiteral("Secondes"), database);
        QVERIFY2(copyNum > 0, qPrintable(result.fullMessage()));
        // The copy stands at place 2 with no level at place 1, so there is nothing to exchange and
        // it stays at 2, as checked further down.
        QVERIFY(TLevel::moveLevelUp(result, 1000004, FixtureTopic, 2, database));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // Read before the connection is closed; the values are compared with isql's output later.
    TLevel copy;
    QVERIFY2(copy.readDB(result, database, copyNum, false), qPrintable(result.fullMessage()));
    const QString file = database.databaseName();
    QVERIFY(QFile::exists(file));
    // The program lets go of the file while isql works on it.
    database.close();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile script(folder.filePath(QStringLiteral("check.sql")));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Text));
    // SET LIST ON makes isql print one column to a line, name first, which is the form the parsing
    // below expects. The outer joins keep the level in the result even if its options or
    // level-table row were missing, so that the failing check names the column.
    script.write(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET LIST ON;\n"
                                "SELECT L.LEVEL_DEF_NUM, L.SYLLABUS_NUM, L.LEVEL_SEQ_NUM, L.LEVEL_NAME, L.UUID, "
                                "O.OPTIONS, Z.DRILL_TYPE, Z.NOTE, "
                                "(SELECT COUNT(*) FROM L_FIX_CHORD K WHERE K.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM) AS LINKS, "
                                "(SELECT COUNT(*) FROM L_CONTENT_QUESTION Q WHERE Q.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM) "
                                "AS QUESTIONS FROM G_LEVEL L LEFT JOIN G_LEVEL_OPTIONS O ON O.LEVEL_DEF_NUM = "
                                "L.LEVEL_DEF_NUM LEFT JOIN Z_FIX Z ON Z.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM "
                                "WHERE L.LEVEL_DEF_NUM = %2;\n")
                     .arg(file)
                     .arg(copyNum)
                     .toUtf8());
    // Writes out what is still buffered, so that isql finds the whole script.
    script.close();
    QProcess isql;
    // With -i isql runs the script and ends; -q leaves out its greeting.
    isql.start(QStringLiteral(KD_ISQL), {QStringLiteral("-q"), QStringLiteral("-i"), script.fileName()});
    // The limit is in milliseconds, so isql has one minute.
    QVERIFY(isql.waitForFinished(60000));
    const QString errors = QString::fromUtf8(isql.readAllStandardError());
    // Both are checked, so an error that isql prints without failing is noticed as well.
    QVERIFY2(isql.exitCode() == 0 && errors.isEmpty(), qPrintable(errors));
    QHash<QString, QString> shown;
    // Splits a line at its first blanks: "LEVEL_SEQ_NUM   2" gives the name LEVEL_SEQ_NUM and the
    // value 2. The value may contain blanks itself.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(.*)$"));
    for (const QString &text : QString::fromUtf8(isql.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Trimming also removes a carriage return at the end of the line. Empty lines do not match
        // and are skipped.
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            shown.insert(match.captured(1), match.captured(2).trimmed());
    }
    // Leaves the connection open again, as it was before isql ran.
    QVERIFY(database.open());

    QCOMPARE(shown.value(QStringLiteral("LEVEL_DEF_NUM")), QString::number(copy.levelNum));
    QCOMPARE(shown.value(QStringLiteral("SYLLABUS_NUM")), QString::number(copy.syllabusNum));
    QCOMPARE(shown.value(QStringLiteral("LEVEL_SEQ_NUM")), QString::number(copy.levelSeqNum));
    QCOMPARE(copy.levelSeqNum, 2);
    QCOMPARE(shown.value(QStringLiteral("LEVEL_NAME")), copy.name.text());
    QCOMPARE(shown.value(QStringLiteral("UUID")), copy.uuid.toString(QUuid::WithoutBraces));
    // Lower case only and without braces, in the usual groups of 8, 4, 4, 4 and 12 digits.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                .match(shown.value(QStringLiteral("UUID")))
                .hasMatch());
    TLevelCourseEntryOptions shownOptions;
    // The text is read back into options before it is compared, so the order or spacing of the
    // JSON does not matter.
    QVERIFY(shownOptions.fromJson(shown.value(QStringLiteral("OPTIONS"))));
    QCOMPARE(shownOptions, copy.options);
    // 7 and G5 are level 10's own values. The table's defaults, 3 and C4, would mean that the copy
    // got a fresh row instead of its source's.
    QCOMPARE(shown.value(QStringLiteral("DRILL_TYPE")), QStringLiteral("7"));
    QCOMPARE(shown.value(QStringLiteral("NOTE")), QStringLiteral("G5"));
    // Level 10 has two link rows and two questions, and the copy must have as many.
    QCOMPARE(shown.value(QStringLiteral("LINKS")), QStringLiteral("2"));
    QCOMPARE(shown.value(QStringLiteral("QUESTIONS")), QStringLiteral("2"));
}

// The tests need an application object, for translators among other things, but no display.
QTEST_GUILESS_MAIN(tst_Level)
#include "tst_level.moc"

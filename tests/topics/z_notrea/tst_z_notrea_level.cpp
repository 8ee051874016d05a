/*
 * Checks that a note-reading level survives the trip between its C++ object and its database row,
 * for the basic and the advanced topic. The storage tests open a packaged database with SQL that
 * inserts one row, pass a level through readTestLevel or writeTestLevel, and compare the short
 * text from noteReadingLevelText with the expected one. In that text q lists question types, c
 * clefs, a accidentals and p places, while + and - give the ledger lines above and below. The
 * other tests cover initDefaults, the messages of check() and the supplied levels, which are also
 * handed to a drill to generate questions.
 */
#include "topics/z_notrea/z_notrea_level.h"

#include "content/music/staff_notes.h"
#include "core/random/random.h"
#include "database/sql/sql_query.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "z_notrea_level_text.h"

#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int NoteReadingTopicNum = 123;
constexpr int AdvancedTopicNum = 125;
// The row number the storage tests insert and read. Several SQL strings below spell it out as
// 1000001 instead of using the constant, so a new value has to go in there too.
constexpr int LevelNum = 1000001;

// Any number other than 125 gives Z_NOTREA, so a further topic with a table of its own would need
// a case here.
QString tableOf(int topicNum)
{
    return topicNum == AdvancedTopicNum ? QStringLiteral("Z_ADVNOTREA") : QStringLiteral("Z_NOTREA");
}

// Joins the stored columns into one string, bypassing the level's reading code, so that a mistake
// made alike in writing and reading still shows. Accidentals run sharp, double sharp, flat, double
// flat; clefs run treble, alto, tenor, bass. The settings q12 cB a#b pLS +0 -3 with the hide flag
// on thus give 110|0001|1010|11|03|1|10101. A null in one column makes the whole SQL concatenation
// null.
QString storedRow(const QSqlDatabase &database, const QString &table)
{
    return TPackagedTestDatabase::value(
               database, QStringLiteral("SELECT QUESTION_1||QUESTION_2||QUESTION_3||'|'||CLEF_TREBLE||CLEF_ALTO||"
                                        "CLEF_TENOR||CLEF_BASS||'|'||ACC_SHARP||ACC_2SHARP||ACC_FLAT||ACC_2FLAT||'|'"
                                        "||NOTE_LINE||NOTE_SPACE||'|'||LINE_ABOVE||LINE_BELOW||'|'||"
                                        "IDENTIFY_HIDE_NOTATION||'|'||KEY_SHARP_0||KEY_SHARP_3||KEY_FLAT_0||"
                                        "KEY_FLAT_7||SHOW_KEY_SIGNATURE FROM %1 WHERE LEVEL_DEF_NUM = %2")
                             .arg(table)
                             .arg(LevelNum))
        .toString();
}

// Samples the same five values, in the same order, as the last group of storedRow(). A level as
// constructed gives 10101: sharps[0], flats[0] and showKeySignature on, sharps[3] and flats[7]
// off.
QString keySigText(const TLevelKeySigs &keySigs)
{
    return QStringLiteral("%1%2%3%4%5")
        .arg(int(keySigs.sharps[0]))
        .arg(int(keySigs.sharps[3]))
        .arg(int(keySigs.flats[0]))
        .arg(int(keySigs.flats[7]))
        .arg(int(keySigs.showKeySignature));
}

} // namespace

class TstZNotReaLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed_data();
    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void bindingZeroesCountsWithoutFlag();
    void storedLedgerCounts_data();
    void storedLedgerCounts();
    void rowWithoutOptionalColumns();
    void defaults_data();
    void defaults();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    // Shared by the tests. Cases insert the same level number again and again, and one drops
    // columns, so they count on open() starting without an earlier case's changes.
    TPackagedTestDatabase mDatabases{QStringLiteral("notrea")};
};

void TstZNotReaLevel::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them has to
    // check the packaged database again.
    QVERIFY(mDatabases.isValid());
}

void TstZNotReaLevel::newRowReadsAsConstructed_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::newRow("note reading") << NoteReadingTopicNum;
    QTest::newRow("advanced note reading") << AdvancedTopicNum;
}

// The row the database makes for a new level holds the constructor's values in both
// tables, the key signatures included.
void TstZNotReaLevel::newRowReadsAsConstructed()
{
    QFETCH(int, topicNum);
    const QString table = tableOf(topicNum);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(table).arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZNotReaLevel level;
    // Each setting starts out different from the constructor's value, so a column that the read
    // skipped would keep its old value and fail the comparison below.
    setNoteReadingLevel(level, QStringLiteral("q23 cAN axd pS +3 -2"));
    level.identifyHideNotation = true;
    level.keySigs.sharps[3] = true;
    level.keySigs.showKeySignature = false;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, topicNum, table, result), qPrintable(result.fullMessage()));

    const TZNotReaLevel constructed;
    QCOMPARE(noteReadingLevelText(level), noteReadingLevelText(constructed));
    // Comparing the two levels alone would still pass if constructor and table defaults changed
    // together; the literal text pins the values themselves.
    QCOMPARE(noteReadingLevelText(constructed), QStringLiteral("q1 cTB a#b pL +0 -0"));
    QCOMPARE(level.identifyHideNotation, false);
    QCOMPARE(keySigText(level.keySigs), keySigText(constructed.keySigs));
}

void TstZNotReaLevel::roundTrip_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("row");

    // The last column is the storedRow() text for the settings before it. Its final group stays
    // 10101 throughout, as the settings text does not touch the key signatures.
    QTest::newRow("treble lines") << NoteReadingTopicNum << "q1 cT a pL +0 -0" << false
                                  << "100|1000|0000|10|00|0|10101";
    QTest::newRow("three ledger lines below") << NoteReadingTopicNum << "q12 cB a#b pLS +0 -3" << true
                                              << "110|0001|1010|11|03|1|10101";
    QTest::newRow("four clefs, all accidentals, ledger lines both sides")
        << AdvancedTopicNum << "q12 cTANB a#xbd pLS +4 -1" << false << "110|1111|1111|11|41|0|10101";
    QTest::newRow("melody question alone, spaces") << AdvancedTopicNum << "q3 cAN ax pS +2 -0" << true
                                                   << "001|0110|0100|01|20|1|10101";
}

// The level's settings go to the row of its topic's table and come back through a batch.
void TstZNotReaLevel::roundTrip()
{
    QFETCH(int, topicNum);
    QFETCH(QString, settings);
    QFETCH(bool, hide);
    QFETCH(QString, row);
    const QString table = tableOf(topicNum);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(table).arg(LevelNum)});
    QVERIFY(database.isOpen());

    TZNotReaLevel written;
    setNoteReadingLevel(written, settings);
    written.identifyHideNotation = hide;
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, table, result), qPrintable(result.fullMessage()));
    // The raw row is compared before anything is read back, which tells a writing error from a
    // reading error.
    QCOMPARE(storedRow(database, table), row);

    TZNotReaLevel read;
    // The second level starts from other settings and the opposite hide flag, so a read that
    // changed nothing could not pass.
    setNoteReadingLevel(read, QStringLiteral("q2 cN ad pS +1 -4"));
    read.identifyHideNotation = !hide;
    QVERIFY2(readTestLevel(database, read, LevelNum, topicNum, table, result), qPrintable(result.fullMessage()));
    QCOMPARE(noteReadingLevelText(read), settings);
    QCOMPARE(read.identifyHideNotation, hide);
}

// A ledger count whose flag is off is written as 0 and becomes 0 in the level as well.
void TstZNotReaLevel::bindingZeroesCountsWithoutFlag()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO Z_NOTREA (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TZNotReaLevel level;
    // The two sides cover both cases: 3 lines above with the flag off must become 0, while 2 below
    // with the flag on must stay 2.
    level.lineAbove = 3;
    level.ledgerAbove = false;
    level.lineBelow = 2;
    level.ledgerBelow = true;
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, QStringLiteral("Z_NOTREA"), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT LINE_ABOVE || '/' || LINE_BELOW FROM "
                                                                   "Z_NOTREA WHERE LEVEL_DEF_NUM = 1000001"))
                 .toString(),
             QStringLiteral("0/2"));
    // Writing alters the level it is given, not just the row, so a caller that keeps using the
    // level afterwards sees the count of 3 gone.
    QCOMPARE(level.lineAbove, 0);
    QCOMPARE(level.lineBelow, 2);
}

void TstZNotReaLevel::storedLedgerCounts_data()
{
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");
    QTest::addColumn<QString>("read");

    QTest::newRow("three below") << 0 << 3 << "+0 -3";
    QTest::newRow("none") << 0 << 0 << "+0 -0";
    QTest::newRow("four above, one below") << 4 << 1 << "+4 -1";
    // Both sides go past the limit by different amounts, 5 and 9, and both must come back as 4
    // with the flag on.
    QTest::newRow("above four reads as four") << 5 << 9 << "+4 -4";
    QTest::newRow("negative reads as none") << -2 << 2 << "+0 -2";
}

// Stored counts set the ledger flags; the drill's tables go no further than four.
void TstZNotReaLevel::storedLedgerCounts()
{
    QFETCH(int, above);
    QFETCH(int, below);
    QFETCH(QString, read);
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_NOTREA (LEVEL_DEF_NUM, LINE_ABOVE, LINE_BELOW) VALUES (1000001, %1, %2)")
             .arg(above)
             .arg(below)});
    QVERIFY(database.isOpen());
    TZNotReaLevel level;
    // Both flags are on beforehand, so a stored count of 0 has to switch its flag off and not
    // merely leave it alone.
    setNoteReadingLevel(level, QStringLiteral("+2 -2"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, NoteReadingTopicNum, QStringLiteral("Z_NOTREA"), result),
             qPrintable(result.fullMessage()));
    // The text is split at spaces and the fields count from 0: q, c, a and p are fields 0 to 3, so
    // everything from field 4 on is the ledger part, such as "+0 -3".
    QCOMPARE(noteReadingLevelText(level).section(u' ', 4), read);
}

// A database whose table lacks IDENTIFY_HIDE_NOTATION and the key-signature columns
// still gives its levels: those settings keep their values, the others read as stored.
void TstZNotReaLevel::rowWithoutOptionalColumns()
{
    QStringList statements{QStringLiteral("ALTER TABLE Z_ADVNOTREA DROP IDENTIFY_HIDE_NOTATION")};
    // The loop includes MaxAccidentals itself, since the columns are numbered from 0. One arg()
    // call fills both places marked %1, so each statement drops the sharp and the flat column of
    // the same number.
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i)
        statements.append(QStringLiteral("ALTER TABLE Z_ADVNOTREA DROP KEY_SHARP_%1, DROP KEY_FLAT_%1").arg(i));
    statements.append(QStringLiteral("ALTER TABLE Z_ADVNOTREA DROP SHOW_KEY_SIGNATURE"));
    statements.append(QStringLiteral("INSERT INTO Z_ADVNOTREA (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, CLEF_TREBLE, "
                                     "CLEF_TENOR, CLEF_BASS, NOTE_SPACE, LINE_BELOW) VALUES (1000001, 0, 1, 0, 1, 0, "
                                     "1, 3)"));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    TZNotReaLevel level;
    // These differ from the constructor's values, so the checks after the read can tell a setting
    // left alone from one reset to its default.
    level.identifyHideNotation = true;
    level.keySigs.sharps[3] = true;
    level.keySigs.showKeySignature = false;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, AdvancedTopicNum, QStringLiteral("Z_ADVNOTREA"), result),
             qPrintable(result.fullMessage()));
    // The INSERT leaves out the accidentals and NOTE_LINE, so a#b and the L of pLS come from the
    // table's column defaults; the rest was stored explicitly.
    QCOMPARE(noteReadingLevelText(level), QStringLiteral("q2 cN a#b pLS +0 -3"));
    QVERIFY(level.identifyHideNotation);
    // The 10101 of a new level with sharps[3] switched on and showKeySignature switched off gives
    // 11100, exactly what was set before the read.
    QCOMPARE(keySigText(level.keySigs), QStringLiteral("11100"));

    // The row is read without asking for a column it lacks, which would fail the query.
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, AdvancedTopicNum, QStringLiteral("Z_ADVNOTREA"));
    std::unique_ptr<TSqlQuery> row;
    // tableQuery() is reached only when run() has succeeded, and the message of whichever step
    // failed ends up in the shared result.
    QVERIFY2(batch.run(result, false) && batch.tableQuery(result, row, LevelNum, QStringLiteral("Z_ADVNOTREA")),
             qPrintable(result.fullMessage()));
    // A query stands before its first row until next() is called, so this has to come before
    // readValues().
    QVERIFY(row->next());
    TZNotReaLevel again;
    again.readValues(*row);
    QVERIFY(!row->hasError());
    QCOMPARE(noteReadingLevelText(again), noteReadingLevelText(level));
}

void TstZNotReaLevel::defaults_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("settings");
    QTest::newRow("note reading") << NoteReadingTopicNum << "q1 cTB a#b pL +0 -0";
    QTest::newRow("advanced note reading") << AdvancedTopicNum << "q1 cTANB a#b pL +0 -0";
}

// A new level asks the note shown, on the lines, with naturals, sharps and flats; the
// advanced topic's adds the alto and tenor clefs.
void TstZNotReaLevel::defaults()
{
    QFETCH(int, topicNum);
    QFETCH(QString, settings);
    TZNotReaLevel level;
    // The topic number goes in before initDefaults(), which picks the clefs by it: two for 123,
    // four for 125.
    level.topicNum = topicNum;
    level.initDefaults();
    QCOMPARE(noteReadingLevelText(level), settings);
    QVERIFY(!level.identifyHideNotation);
    // An empty string is how check() reports a valid level; the defaults must be usable without
    // further editing.
    QCOMPARE(level.check(), QString());
}

void TstZNotReaLevel::check_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("message");

    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString noClef = QStringLiteral("You must select at least one clef!");
    const QString noPosition = QStringLiteral("You must choose note on lines or spaces (or both)!");

    QTest::newRow("valid") << "q1 cT pL" << "";
    // Everything is missing here, yet just the question message is expected: check() returns a
    // single message, and the order is question type, clef, then position.
    QTest::newRow("no question type before no clef") << "q c p" << noQuestion;
    QTest::newRow("no clef before no position") << "q12 c p" << noClef;
    QTest::newRow("naming without lines or spaces") << "q1 cB p" << noPosition;
    QTest::newRow("clicking without lines or spaces") << "q2 cA p" << noPosition;
    // The melody question is the only type chosen. Types 1 and 2 with the same empty position list
    // are refused in the two cases above.
    QTest::newRow("melody question needs no position") << "q3 cN p" << "";
    QTest::newRow("spaces only") << "q2 cT pS" << "";
}

void TstZNotReaLevel::check()
{
    QFETCH(QString, settings);
    QFETCH(QString, message);
    TZNotReaLevel level;
    setNoteReadingLevel(level, settings);
    QCOMPARE(level.check(), message);
}

void TstZNotReaLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("settings");

    QTest::newRow("treble lines") << 123001 << "Treble clef lines" << "q1 cT a pL +0 -0";
    QTest::newRow("treble staff") << 123002 << "Treble clef staff" << "q12 cT a pLS +0 -0";
    QTest::newRow("bass staff") << 123003 << "Bass clef staff" << "q12 cB a pLS +0 -0";
    QTest::newRow("two ledger lines") << 123004 << "Treble and bass clefs with ledger lines" << "q12 cTB a pLS +2 -2";
    QTest::newRow("sharps and flats") << 123005 << "Grand staff with accidentals" << "q12 cTB a#b pLS +2 -2";
    QTest::newRow("alto staff") << 125001 << "Alto clef" << "q12 cA a pLS +0 -0";
    QTest::newRow("tenor staff") << 125002 << "Tenor clef" << "q12 cN a pLS +0 -0";
    QTest::newRow("C clefs with ledger lines") << 125003 << "Alto and tenor clefs with ledger lines"
                                               << "q12 cAN a pLS +2 -2";
    QTest::newRow("four clefs") << 125004 << "Four clefs" << "q12 cTANB a pLS +2 -2";
    QTest::newRow("four clefs, all accidentals") << 125005 << "Four clefs with all accidentals"
                                                 << "q12 cTANB a#xbd pLS +2 -2";
}

// The supplied syllabus's note-reading levels hold what their names say, never ask the
// melody question, pass the level's validation and make questions in their clefs.
void TstZNotReaLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, settings);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Supplied levels are numbered by topic in thousands, so integer division gives the topic:
    // 125003 / 1000 is 125. That number then also selects the table.
    const int topicNum = levelNum / 1000;
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM || '/' || "
                                                                   "LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/%1/%2").arg(topicNum).arg(name));

    TZNotReaLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, topicNum, tableOf(topicNum), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(noteReadingLevelText(level), settings);
    // The array counts from 0, so index 2 is the melody question, written as q3 in the settings
    // text.
    QVERIFY(!level.questionTypes[2]);
    QCOMPARE(level.check(), QString());

    // And the drill asks it in the level's clefs.
    TZNotReaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const QList<TClefType> clefs = clefChoiceList(level.clefs.treble, level.clefs.alto, level.clefs.tenor, level.clefs.bass);
    // Fixed seeds make the fifty questions repeatable, so a failing clef can be reproduced from
    // its seed. An empty string from generateQuestion() means that a question was made.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QVERIFY(clefs.contains(TClefType(drill.clef)));
    }
    // The drill was given the address of a local level, so it is detached before the function
    // ends.
    drill.setSingleLevel(nullptr, {});
}

// The guiless main creates only a core application, so nothing in these tests may need a window.
// The .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstZNotReaLevel)
#include "tst_z_notrea_level.moc"

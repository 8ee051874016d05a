/*
 * Checks how a level's clef flags are stored, read back and validated, and how one selected clef
 * is drawn at random. The database tests open a database with their own SQL statements, write or
 * read a level through the fixture helpers or a level batch, and compare the flags as short letter
 * strings or as 0 and 1 columns. Percussion has a test of its own because it counts only when the
 * level offers it. The drawing test needs no database.
 */
#include "level_block_fixture.h"

#include "content/music/clef_type.h"
#include "core/random/random.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// The number is also spelled out in the SQL texts below, so a change here has to be made there
// too.
constexpr int LevelNum = 1000001;

// Clef selections as letters: T treble, A alto, N tenor, B bass, P percussion.
TLevelClefs clefsOf(const QString &letters, bool percussionOffered = false)
{
    // Selection and offer are set independently: "P" with percussionOffered false gives a level
    // with percussion selected but not offered. An empty string clears all five selections.
    TLevelClefs clefs;
    clefs.treble = letters.contains(u'T');
    clefs.alto = letters.contains(u'A');
    clefs.tenor = letters.contains(u'N');
    clefs.bass = letters.contains(u'B');
    clefs.percussion = letters.contains(u'P');
    clefs.percussionOffered = percussionOffered;
    return clefs;
}

// The letters come out in the fixed order T, A, N, B, P, so expected strings have to be in that
// order. Whether percussion is offered does not show in the text.
QString lettersOf(const TLevelClefs &clefs)
{
    QString letters;
    letters += clefs.treble ? QStringLiteral("T") : QString();
    letters += clefs.alto ? QStringLiteral("A") : QString();
    letters += clefs.tenor ? QStringLiteral("N") : QString();
    letters += clefs.bass ? QStringLiteral("B") : QString();
    letters += clefs.percussion ? QStringLiteral("P") : QString();
    return letters;
}

// Only the level number is given, so the clef columns take their database defaults; for Z_CHO that
// means treble 1 and the other three 0.
QString levelRow()
{
    return QStringLiteral("INSERT INTO Z_CHO (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum);
}

} // namespace

class TstLevelClefs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void newLevelRows_data();
    void newLevelRows();
    void percussion_data();
    void percussion();

    void chooseClef_data();
    void chooseClef();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("level-clefs")};
};

void TstLevelClefs::initTestCase()
{
    // When this check fails, Qt Test skips the test functions, so none of them runs without its
    // database.
    QVERIFY(mDatabases.isValid());
}

// The row column lists the flags as treble|alto|tenor|bass: "AN" is stored as 0|1|1|0. The letters
// serve as input and, without P, as the expected read-back.
void TstLevelClefs::roundTrip_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("checkError");

    QTest::newRow("treble") << "T" << "1|0|0|0" << "";
    QTest::newRow("bass") << "B" << "0|0|0|1" << "";
    QTest::newRow("alto and tenor") << "AN" << "0|1|1|0" << "";
    QTest::newRow("all four") << "TANB" << "1|1|1|1" << "";
    // Not offered, percussion does not count as a clef.
    QTest::newRow("none") << "P" << "0|0|0|0" << "You must select at least one clef!";
}

// The flags are columns of the level's row, written with the row and read back with it;
// a level without a clef is reported by the level's check.
void TstLevelClefs::roundTrip()
{
    QFETCH(QString, letters);
    QFETCH(QString, row);
    QFETCH(QString, checkError);
    const QSqlDatabase database = mDatabases.open({levelRow()});
    QVERIFY(database.isOpen());

    TChordTestLevel written;
    // Percussion is not offered here, so "P" has to store 0|0|0|0 in the four clef columns.
    written.clefs = clefsOf(letters);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, chordLevelTable(), result), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CLEF_TREBLE, CLEF_ALTO, CLEF_TENOR, "
                                                                  "CLEF_BASS FROM Z_CHO WHERE LEVEL_DEF_NUM = 1000001")),
             QStringList{row});

    TChordTestLevel read;
    // All four flags start set, so the read has to clear those stored as 0. For "T" it must switch
    // off alto, tenor and bass; with cleared flags at the start, a read that skips zeros would go
    // unnoticed.
    read.clefs = clefsOf(QStringLiteral("TANB"));
    QVERIFY2(readTestLevel(database, read, LevelNum, ChordTopicNum, chordLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(lettersOf(read.clefs), QString(letters).remove(u'P'));
    // A level without a clef does not make the read fail: readTestLevel still returns true, and
    // the message is found in checkError.
    QCOMPARE(read.checkError, checkError);
}

void TstLevelClefs::newLevelRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("row");

    // A row the database makes for a new level asks in the treble clef, a note-reading
    // level in the treble and bass clefs.
    QTest::newRow("chords") << "Z_CHO" << "1|0|0|0";
    QTest::newRow("intervals") << "Z_INT" << "1|0|0|0";
    QTest::newRow("key signatures") << "Z_KEYSIG" << "1|0|0|0";
    QTest::newRow("note reading") << "Z_NOTREA" << "1|0|0|1";
    QTest::newRow("advanced note reading") << "Z_ADVNOTREA" << "1|0|0|1";
    QTest::newRow("scale degrees") << "Z_SCADEG" << "1|0|0|0";
    // Flags count as set whenever they are not 0.
    QTest::newRow("other non-zero values") << "UPDATE Z_SCA SET CLEF_TREBLE = 0, CLEF_ALTO = 2, CLEF_BASS = -1 WHERE LEVEL_DEF_NUM = 1000001"
                                           << "0|1|0|1";
}

// Reads the flags straight from the batch's query instead of through a chord level, so one test
// body serves the tables of several topics.
void TstLevelClefs::newLevelRows()
{
    QFETCH(QString, table);
    QFETCH(QString, row);
    // The table column holds either a table name or a whole UPDATE statement. A statement runs
    // after the insert, because it changes the row just made, and the level table is then Z_SCA.
    const bool update = table.startsWith(QLatin1String("UPDATE"));
    const QString levelTable = update ? QStringLiteral("Z_SCA") : table;
    QStringList statements{QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(levelTable).arg(LevelNum)};
    if (update)
        statements.append(table);
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, 112, levelTable);
    TTaskResult result;
    QVERIFY2(batch.run(result, false), qPrintable(result.fullMessage()));
    std::unique_ptr<TSqlQuery> query;
    QVERIFY2(batch.tableQuery(result, query, LevelNum, levelTable), qPrintable(result.fullMessage()));
    // The query has to stand on a row before readValues can take the columns from it.
    QVERIFY(query->next());
    // The flags start cleared, so each 1 in the comparison comes from the row. In the UPDATE case,
    // treble 0, alto 2, the untouched tenor and bass -1 give 0|1|0|1.
    TLevelClefs clefs = clefsOf(QString());
    clefs.readValues(*query);
    QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(int(clefs.treble)).arg(int(clefs.alto)).arg(int(clefs.tenor))
                 .arg(int(clefs.bass)),
             row);
}

void TstLevelClefs::percussion_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("checkError");

    QTest::newRow("offered and selected") << true << "P" << "P" << "";
    QTest::newRow("offered, not selected") << true << "T" << "T" << "";
    // A stored percussion flag (CLEF_VOICE 1, no other clef) is not read.
    QTest::newRow("not offered") << false << "" << "" << "You must select at least one clef!";
}

// When percussion is offered, the level is written and then read; otherwise only the row prepared
// by SQL is read.
void TstLevelClefs::percussion()
{
    QFETCH(bool, offered);
    QFETCH(QString, letters);
    QFETCH(QString, readBack);
    QFETCH(QString, checkError);
    // The added column defaults to 1, so the new row has percussion stored as set. Treble is then
    // cleared, because its default of 1 would leave the level with a clef and the case without an
    // offer would report no error.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("ALTER TABLE Z_CHO ADD CLEF_VOICE INTEGER DEFAULT 1 NOT NULL"), levelRow(),
                         QStringLiteral("UPDATE Z_CHO SET CLEF_TREBLE = 0 WHERE LEVEL_DEF_NUM = 1000001")});
    QVERIFY(database.isOpen());

    TTaskResult result;
    // Without an offer nothing is written, so the row keeps the CLEF_VOICE 1 that the read is
    // expected to ignore.
    if (offered) {
        TChordTestLevel written;
        written.clefs = clefsOf(letters, true);
        QVERIFY2(writeTestLevel(database, written, LevelNum, chordLevelTable(), result),
                 qPrintable(result.fullMessage()));
        // Selecting only treble must store 0 over the column's default of 1, which shows that the
        // write sets the flag in both directions.
        QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CLEF_VOICE FROM Z_CHO WHERE LEVEL_DEF_NUM = 1000001")),
                 QStringList{letters.contains(u'P') ? QStringLiteral("1") : QStringLiteral("0")});
    }
    TChordTestLevel read;
    // The offer is set before the read, because the result depends on it: the same stored 1 reads
    // as "P" with the offer and as nothing without it.
    read.clefs = clefsOf(QString(), offered);
    QVERIFY2(readTestLevel(database, read, LevelNum, ChordTopicNum, chordLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(lettersOf(read.clefs), readBack);
    QCOMPARE(read.checkError, checkError);
}

// Each row gives the complete set of clefs that may be drawn. Where hasClef is false, that set is
// ctNone alone.
void TstLevelClefs::chooseClef_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("hasClef");
    QTest::addColumn<QList<int>>("clefs");

    QTest::newRow("bass only") << "B" << false << true << QList<int>{TClefTypeNS::ctBass};
    QTest::newRow("nothing") << "" << false << false << QList<int>{TClefTypeNS::ctNone};
    QTest::newRow("all four") << "TANB" << false << true
                              << QList<int>{TClefTypeNS::ctTreble, TClefTypeNS::ctAlto, TClefTypeNS::ctTenor,
                                            TClefTypeNS::ctBass};
    QTest::newRow("percussion not offered") << "PA" << false << true << QList<int>{TClefTypeNS::ctAlto};
    QTest::newRow("percussion alone, not offered") << "P" << false << false << QList<int>{TClefTypeNS::ctNone};
    QTest::newRow("percussion offered") << "PT" << true << true
                                        << QList<int>{TClefTypeNS::ctTreble, TClefTypeNS::ctPercussion};
    QTest::newRow("offered, not selected") << "N" << true << true << QList<int>{TClefTypeNS::ctTenor};
}

// Over many seeds every selected clef is chosen, and nothing else.
void TstLevelClefs::chooseClef()
{
    QFETCH(QString, letters);
    QFETCH(bool, offered);
    QFETCH(bool, hasClef);
    QFETCH(QList<int>, clefs);
    const TLevelClefs block = clefsOf(letters, offered);
    // Unoffered percussion does not count: "PA" has a clef only through its alto, and "P" alone
    // has none.
    QCOMPARE(block.hasClef(), hasClef);
    QSet<int> chosen;
    // Fixed seeds make the draws repeatable, and a hundred of them give each of up to four clefs
    // ample chance to turn up.
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        chosen.insert(block.chooseClef());
    }
    // The set drops repeated draws, so a hundred picks from "B" shrink to one element. A clef that
    // is missing and one that is not selected both make the sets differ.
    QCOMPARE(chosen, QSet<int>(clefs.cbegin(), clefs.cend()));
}

// The guiless main starts a core application without a window system. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstLevelClefs)
#include "tst_level_clefs.moc"

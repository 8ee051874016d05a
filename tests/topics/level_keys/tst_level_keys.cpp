/*
 * Tests two blocks of a topic level: signature flags kept as columns of the level's row, and keys
 * kept as rows of L_KEY. TKeyLevel joins both blocks into a level, so that they are read and
 * written through readDB() and writeDB() of the base class. The helpers turn flags, keys and rows
 * into short texts, which the data tables use as expected values. Tests that need a database open
 * one with their own statements and go through read() and write(), which set the level number
 * first. Selecting and drawing signatures is tested on blocks alone, without a database.
 */
#include "topics/level_keys/level_key_sigs.h"
#include "topics/level_keys/level_keys.h"

#include "content/music/pitch_range.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// Note reading: its level row holds the signature flags, its batch the L_KEY rows.
constexpr int NoteReadingTopicNum = 123;
// Both the batch and the level are given this table name, and the level looks for its row in the
// batch under it.
const QString NoteReadingTable = QStringLiteral("Z_NOTREA");
constexpr int LevelNum = 1000001;

// A level that holds both blocks, as the topic levels that use them do.
class TKeyLevel : public TTopicLevel
{
public:
    // An empty text means there is nothing to object to, so validation plays no part in these
    // tests.
    QString check() const override { return QString(); }
    // The flags travel with the level's row through bindValues() and readValues(), the keys
    // through the child methods below. valuesModified and childrenModified mark the two parts
    // separately.
    void bindValues(TSqlQuery &query) const override { keySigs.bindValues(query); }
    void readValues(TSqlQuery &query) override { keySigs.readValues(query); }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        // levelNum comes from the base class and selects the rows, so it must be set before
        // reading or writing. The read() and write() helpers of the test class do that.
        return levelKeys.readChildren(result, batch, levelNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return levelKeys.writeChildren(result, database, levelNum);
    }

    TLevelKeySigs keySigs;
    TLevelKeys levelKeys;
};

// Signatures written as the accidental counts selected on each side: "02" on the sharp
// side selects no accidentals and 2 sharps.
TLevelKeySigs keySigsOf(const QString &sharps, const QString &flats, bool show = true)
{
    TLevelKeySigs block;
    // The upper bound is included: a side has MaxAccidentals + 1 flags, as index 0 stands for the
    // signature without accidentals.
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        // The flag index is compared as a digit, so the order of the digits is free: "31" and "13"
        // select the same counts. The empty text clears the whole side, including index 0, which a
        // new block has set.
        block.sharps[i] = sharps.contains(QChar(u'0' + i));
        block.flats[i] = flats.contains(QChar(u'0' + i));
    }
    block.showKeySignature = show;
    return block;
}

// The reverse of keySigsOf() for one side. Digits come out ascending, so data rows whose text is
// compared with this result must list them ascending too.
QString sideOf(const std::array<bool, TLevelKeySigs::MaxAccidentals + 1> &side)
{
    QString text;
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        if (side[i])
            text.append(QChar(u'0' + i));
    }
    return text;
}

// Keys as "tonality:accidentals#" or "tonality:accidentalsb", joined by commas.
QString keysText(const QList<TKey> &keys)
{
    QStringList texts;
    for (const TKey &key : keys) {
        // Harmonic minor with 3 flats becomes "2:3b". The side is written even for a count of 0,
        // so "0#" and "0b" stay distinct.
        texts.append(QStringLiteral("%1:%2%3")
                         .arg(int(key.keyTonality))
                         .arg(key.keySignature.accidentals)
                         .arg(QChar(key.keySignature.sharps ? u'#' : u'b')));
    }
    return texts.join(QLatin1Char(','));
}

// Leaves the tonality out, because the draws in chooseKeySig() concern the signature alone.
QString signatureText(const TKeySignature &signature)
{
    return QStringLiteral("%1%2").arg(signature.accidentals).arg(QChar(signature.sharps ? u'#' : u'b'));
}

QString keyColumns()
{
    // The eight flags of a side are concatenated in SQL, so a row reads as sharps, flats and the
    // show flag. With 2 sharps and 3 flats, shown, it is "00100000|00010000|1", where the position
    // counted from 0 is the number of accidentals.
    return QStringLiteral("KEY_SHARP_0||KEY_SHARP_1||KEY_SHARP_2||KEY_SHARP_3||KEY_SHARP_4||KEY_SHARP_5||KEY_SHARP_6||"
                          "KEY_SHARP_7, KEY_FLAT_0||KEY_FLAT_1||KEY_FLAT_2||KEY_FLAT_3||KEY_FLAT_4||KEY_FLAT_5||"
                          "KEY_FLAT_6||KEY_FLAT_7, SHOW_KEY_SIGNATURE");
}

QStringList levelRow(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT %1 FROM Z_NOTREA WHERE LEVEL_DEF_NUM = %2")
                                                     .arg(keyColumns())
                                                     .arg(LevelNum));
}

QStringList keyRows(const QSqlDatabase &database)
{
    // Sorted by all three columns, so the comparison does not depend on the order in which the
    // rows were stored.
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT TONALITY, ACCIDENTALS, SHARPS FROM L_KEY "
                                                                "WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2, 3")
                                                     .arg(LevelNum));
}

// Names the level number alone and leaves the other columns to their defaults, which
// newLevelOffersNoAccidentals() compares with a newly made block.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_NOTREA (LEVEL_DEF_NUM) VALUES (1000001)");

} // namespace

class TstLevelKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newLevelOffersNoAccidentals();
    void keySigsRoundTrip_data();
    void keySigsRoundTrip();
    void selection_data();
    void selection();
    void chooseKeySig_data();
    void chooseKeySig();

    void keysRoundTrip_data();
    void keysRoundTrip();
    void failedWriteRollsBack();
    void missingTableIsReported();

private:
    // Both helpers return false on failure and leave the reason in the result, which the callers
    // print or examine.
    bool read(const QSqlDatabase &database, TKeyLevel &level, TTaskResult &result);
    bool write(const QSqlDatabase &database, TKeyLevel &level, TTaskResult &result);

    TPackagedTestDatabase mDatabases{QStringLiteral("keys")};
};

void TstLevelKeys::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

bool TstLevelKeys::read(const QSqlDatabase &database, TKeyLevel &level, TTaskResult &result)
{
    // Set before readDB(), since TKeyLevel passes it on to the key block.
    level.levelNum = LevelNum;
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, NoteReadingTopicNum, NoteReadingTable);
    // The level is read only if the batch ran. Otherwise the result keeps the batch's error and
    // the level keeps its old contents.
    return batch.run(result, false) && level.readDB(result, batch, NoteReadingTable, TPitchRange(), false);
}

bool TstLevelKeys::write(const QSqlDatabase &database, TKeyLevel &level, TTaskResult &result)
{
    level.levelNum = LevelNum;
    // Both parts are marked as modified because the tests change the blocks directly, which does
    // not touch these flags. After a failed write they must still be set, as
    // failedWriteRollsBack() checks.
    level.valuesModified = true;
    level.childrenModified = true;
    return level.writeDB(result, database, NoteReadingTable);
}

// The block and the row the database makes for a new level agree: no accidentals, shown.
void TstLevelKeys::newLevelOffersNoAccidentals()
{
    const TLevelKeySigs made;
    QCOMPARE(sideOf(made.sharps), QStringLiteral("0"));
    QCOMPARE(sideOf(made.flats), QStringLiteral("0"));
    QVERIFY(made.showKeySignature);

    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    QCOMPARE(levelRow(database), QStringList{QStringLiteral("10000000|10000000|1")});
    TKeyLevel level;
    // The level starts with the opposite of what is stored: counts 1 to 7 on both sides, none
    // without accidentals, and hidden. A flag that readValues() fails to overwrite is then seen.
    level.keySigs = keySigsOf(QStringLiteral("1234567"), QStringLiteral("1234567"), false);
    TTaskResult result;
    QVERIFY2(read(database, level, result), qPrintable(result.fullMessage()));
    QCOMPARE(sideOf(level.keySigs.sharps), QStringLiteral("0"));
    QCOMPARE(sideOf(level.keySigs.flats), QStringLiteral("0"));
    QVERIFY(level.keySigs.showKeySignature);
    // Flag 0 is set on both sides, but a signature without accidentals is the same on either, so
    // it counts as one.
    QCOMPARE(level.keySigs.count(), 1);
}

void TstLevelKeys::keySigsRoundTrip_data()
{
    QTest::addColumn<QString>("sharps");
    QTest::addColumn<QString>("flats");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("row");

    // The first value of the row text is the sharp side. This case clears even the two flags that
    // the database sets by default, which shows that zeros are written as well.
    QTest::newRow("nothing, hidden") << "" << "" << false << "00000000|00000000|0";
    QTest::newRow("no accidentals on the sharp side") << "0" << "" << true << "10000000|00000000|1";
    QTest::newRow("2 sharps and 3 flats") << "2" << "3" << true << "00100000|00010000|1";
    QTest::newRow("everything") << "01234567" << "01234567" << false << "11111111|11111111|0";
    QTest::newRow("7 sharps, 7 flats") << "7" << "7" << true << "00000001|00000001|1";
}

// The flags go to their own columns and come back through the batch as they were.
void TstLevelKeys::keySigsRoundTrip()
{
    QFETCH(QString, sharps);
    QFETCH(QString, flats);
    QFETCH(bool, show);
    QFETCH(QString, row);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TKeyLevel written;
    // The row already exists with its defaults, so the write has to replace them. Comparing the
    // columns directly catches two swapped columns, which a round trip alone would not notice.
    written.keySigs = keySigsOf(sharps, flats, show);
    TTaskResult result;
    QVERIFY2(write(database, written, result), qPrintable(result.fullMessage()));
    QCOMPARE(levelRow(database), QStringList{row});

    TKeyLevel read;
    // Filled with other values first, and with the show flag reversed, so that a read that does
    // nothing cannot pass.
    read.keySigs = keySigsOf(QStringLiteral("1"), QStringLiteral("1"), !show);
    // The local level named read hides the method of that name, hence the explicit this.
    QVERIFY2(this->read(database, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(sideOf(read.keySigs.sharps), sharps);
    QCOMPARE(sideOf(read.keySigs.flats), flats);
    QCOMPARE(read.keySigs.showKeySignature, show);
}

void TstLevelKeys::selection_data()
{
    QTest::addColumn<QString>("sharps");
    QTest::addColumn<QString>("flats");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("keys");

    QTest::newRow("nothing") << "" << "" << 0 << "";
    // Zero accidentals appear once and as sharps, whichever side selected them; the next case has
    // them on the flat side alone and expects the same "2:0#".
    QTest::newRow("no accidentals on both sides, counted once") << "0" << "0" << 1 << "2:0#";
    QTest::newRow("no accidentals on the flat side only") << "" << "0" << 1 << "2:0#";
    QTest::newRow("2 sharps, 3 flats") << "2" << "3" << 2 << "2:2#,2:3b";
    QTest::newRow("sharps before flats of the same count") << "31" << "13" << 4 << "2:1#,2:1b,2:3#,2:3b";
    // Two sides with 8 flags each make 16, less the shared signature without accidentals: 15 keys.
    QTest::newRow("everything") << "01234567" << "01234567" << 15
                                << "2:0#,2:1#,2:1b,2:2#,2:2b,2:3#,2:3b,2:4#,2:4b,2:5#,2:5b,2:6#,2:6b,2:7#,2:7b";
}

void TstLevelKeys::selection()
{
    QFETCH(QString, sharps);
    QFETCH(QString, flats);
    QFETCH(int, count);
    QFETCH(QString, keys);
    const TLevelKeySigs block = keySigsOf(sharps, flats);
    QCOMPARE(block.count(), count);
    // The generator puts the given tonality into all keys, which is why the expected texts start
    // with 2, the number of harmonic minor. count() has to agree with the length of this list.
    QCOMPARE(keysText(block.selectionGenerator(TTonalityNS::tonHarmonicMinor)), keys);
}

void TstLevelKeys::chooseKeySig_data()
{
    QTest::addColumn<QString>("sharps");
    QTest::addColumn<QString>("flats");
    // Every signature the choice may give, each of which it must give over the draws.
    QTest::addColumn<QStringList>("allowed");

    // With nothing selected the choice still returns a signature, the one without accidentals,
    // although count() is 0 for such a block.
    QTest::newRow("nothing selected") << "" << "" << QStringList{QStringLiteral("0#")};
    QTest::newRow("no accidentals from the flat side") << "0" << "0" << QStringList{QStringLiteral("0#")};
    QTest::newRow("single signature") << "" << "4" << QStringList{QStringLiteral("4b")};
    QTest::newRow("two signatures") << "0" << "1" << QStringList{QStringLiteral("0#"), QStringLiteral("1b")};
    // Sharps 2 and 5 and flats 0, 2 and 6 make five signatures. The 0 from the flat side is
    // expected as "0#", and 2 occurs once on each side as two different signatures.
    QTest::newRow("five signatures") << "25" << "026"
                                     << QStringList{QStringLiteral("0#"), QStringLiteral("2#"), QStringLiteral("2b"),
                                                    QStringLiteral("5#"), QStringLiteral("6b")};
}

// Over many seeds the choice gives only selected signatures, all of them, and repeats the
// one before far less often than an even draw would.
void TstLevelKeys::chooseKeySig()
{
    QFETCH(QString, sharps);
    QFETCH(QString, flats);
    QFETCH(QStringList, allowed);
    constexpr int Seeds = 20;
    constexpr int Draws = 200;
    QSet<QString> seen;
    int repeats = 0;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        // Fixed seeds make the draws the same in each run, so the limit on repeats below cannot
        // fail by chance now and then.
        TRandom::seed(seed);
        const TLevelKeySigs block = keySigsOf(sharps, flats);
        // Empty at the start of a seed, so the first draw is not counted as a repeat of the last
        // one made under the seed before.
        QString previous;
        for (int i = 0; i < Draws; ++i) {
            const QString chosen = signatureText(block.chooseKeySig());
            QVERIFY2(allowed.contains(chosen), qPrintable(chosen));
            seen.insert(chosen);
            if (chosen == previous)
                ++repeats;
            previous = chosen;
        }
    }
    // Since each draw was found in the allowed list, equal sizes mean that every allowed signature
    // was drawn at least once.
    QCOMPARE(seen.size(), allowed.size());
    // A single signature has to repeat all the time, so the limit applies from two on. For two it
    // is 20 * 200 * 0.7 / 2 = 1400 repeats, where even draws would give about 2000; for five it is
    // 560 against about 800.
    if (allowed.size() > 1) {
        // An even draw repeats 1 / n of the time; this one about 1 / (2n) after a change.
        QVERIFY2(repeats < Seeds * Draws * 0.7 / allowed.size(), qPrintable(QString::number(repeats)));
    }
}

void TstLevelKeys::keysRoundTrip_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("keys");
    // After 7 flats in C major are added and the level written and read again.
    QTest::addColumn<QString>("rewritten");

    // The key put into the level before reading must be gone here, although there is no row to
    // replace it.
    QTest::newRow("no rows") << QStringList() << "" << "1:7b";
    // The rows are stored out of order on purpose. The added key with 7 flats has to be sorted in
    // as well: after the keys with 3 accidentals, but before tonality 2.
    QTest::newRow("sorted by tonality, count, flats first")
        << QStringList{QStringLiteral("(1000001, 2, 1, 1)"), QStringLiteral("(1000001, 1, 3, 0)"),
                       QStringLiteral("(1000001, 1, 3, 1)")}
        << "1:3b,1:3#,2:1#" << "1:3b,1:3#,1:7b,2:1#";
    // A stored flag of 5 reads as sharps. Unlike the signature selection, a stored key without
    // accidentals keeps its side, so it comes back as "0b".
    QTest::newRow("any non-zero sharps flag") << QStringList{QStringLiteral("(1000001, 1, 2, 5)"),
                                                             QStringLiteral("(1000001, 1, 0, 0)")}
                                              << "1:0b,1:2#" << "1:0b,1:2#,1:7b";
    // The row of level 1000002 must neither be read nor be removed by the write that follows.
    QTest::newRow("other levels' rows stay out") << QStringList{QStringLiteral("(1000002, 1, 4, 0)"),
                                                                QStringLiteral("(1000001, 5, 1, 0)")}
                                                 << "5:1b" << "1:7b,5:1b";
}

// Stored rows come back sorted; writing them back stores the same set, and the other
// level's rows are left alone.
void TstLevelKeys::keysRoundTrip()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, keys);
    QFETCH(QString, rewritten);
    QStringList statements{NewLevelRow};
    for (const QString &values : stored)
        statements.append(QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES ")
                          + values);
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    TKeyLevel level;
    // A leftover key of 6 sharps that occurs in no expected text, so reading must replace the list
    // and not add to it.
    level.levelKeys.keys.appendKey(TTonalityNS::tonMajor, 6, true);
    TTaskResult result;
    QVERIFY2(read(database, level, result), qPrintable(result.fullMessage()));
    QCOMPARE(keysText(level.levelKeys.keys), keys);

    // Counted in the database before the write rather than given as a fixed number, so the check
    // holds whatever rows of other levels are there.
    const qint64 others = TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM L_KEY WHERE "
                                                                                "LEVEL_DEF_NUM <> 1000001"))
                              .toLongLong();
    // Appended at the end of the list, while the expected text has it in sorted position after the
    // next read.
    level.levelKeys.keys.appendKey(TTonalityNS::tonMajor, 7, false);
    QVERIFY2(write(database, level, result), qPrintable(result.fullMessage()));
    // A new level holds nothing from the first one, so its keys can only come from the database.
    TKeyLevel again;
    QVERIFY2(read(database, again, result), qPrintable(result.fullMessage()));
    QCOMPARE(keysText(again.levelKeys.keys), rewritten);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM L_KEY WHERE "
                                                                   "LEVEL_DEF_NUM <> 1000001"))
                 .toLongLong(),
             others);
}

// A key the database refuses fails the level's write, and the transaction around it
// takes back the signature flags and the deleted rows.
void TstLevelKeys::failedWriteRollsBack()
{
    // The added constraint gives the write something to fail on: it accepts the stored key with 2
    // sharps and the new one with 1 flat, but refuses 9 sharps.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES "
                                     "(1000001, 1, 2, 1)"),
         QStringLiteral("ALTER TABLE L_KEY ADD CONSTRAINT C_TEST_ACCIDENTALS CHECK (ACCIDENTALS <= 7)")});
    QVERIFY(database.isOpen());

    TKeyLevel level;
    // These flags differ from the defaults, so the row check below would show them if they had
    // stayed in the table.
    level.keySigs = keySigsOf(QStringLiteral("5"), QStringLiteral("6"), false);
    level.levelKeys.keys.appendKey(TTonalityNS::tonMajor, 1, false);
    level.levelKeys.keys.appendKey(TTonalityNS::tonMajor, 9, true);
    TTaskResult result;
    QVERIFY(!write(database, level, result));
    QVERIFY(!result.isOk());
    // The constraint's name in the message shows that the write failed for the intended reason and
    // not for some other error.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("C_TEST_ACCIDENTALS")), qPrintable(result.fullMessage()));
    // The row still has its defaults, not 5 sharps and 6 flats, and L_KEY has the old key without
    // the acceptable new one: nothing of the write remains.
    QCOMPARE(levelRow(database), QStringList{QStringLiteral("10000000|10000000|1")});
    QCOMPARE(keyRows(database), QStringList{QStringLiteral("1|2|1")});
    // The level still knows it has to write everything.
    QVERIFY(level.valuesModified && level.childrenModified);
}

void TstLevelKeys::missingTableIsReported()
{
    // The batch of a topic without keys (instrument ranges) has no L_KEY to read.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, 142, QString());
    TTaskResult result;
    // The batch itself succeeds, as nothing is wrong with the topic's own tables. The error arises
    // when the block asks for a table the batch does not have.
    QVERIFY(batch.run(result, false));
    TLevelKeys block;
    // A key is placed in the block first, because the list must be empty after a failed read and
    // not keep the keys of an earlier level.
    block.keys.appendKey(TTonalityNS::tonMajor, 1, true);
    QVERIFY(!block.readChildren(result, batch, LevelNum));
    QCOMPARE(result.message(), QStringLiteral("Table name L_KEY not found in results"));
    QVERIFY(block.keys.isEmpty());
}

// Runs the tests with a core application and no GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstLevelKeys)
#include "tst_level_keys.moc"

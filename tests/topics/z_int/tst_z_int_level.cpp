/*
 * Checks how an interval level is stored, read back and validated, without any user interface. The
 * storage tests open a database from the packaged one, seed it with SQL statements, read a level
 * through readIntervalLevel and compare levels by the one-line text that levelText makes of them.
 * The validation test needs no database: it fills a level from a data row and compares the message
 * from check(). Data rows write intervals, keys and question types as short strings, which the
 * helpers at the top turn into level members.
 */
#include "z_int_level_text.h"

#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// The number under which the tests insert a level of their own. suppliedLevelsAreValid does not
// use it but takes its numbers from G_LEVEL.
constexpr int LevelNum = 1000001;

// Selections written as "group:interval", joined by commas.
QList<TLevelIntervalGroup::Selection> selectionsOf(const QString &text)
{
    QList<TLevelIntervalGroup::Selection> selections;
    // Skipping empty parts lets "" mean no selections. Without it, splitting "" would give one
    // empty item, and parts.at(1) below would be out of range.
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        // "4:24,5:60" gives {4, 24} and {5, 60}. An item needs its colon, and a part that is not a
        // number turns into 0 without an error, so a typing slip in a data row shows up only as a
        // wrong selection.
        selections.append({parts.at(0).toInt(), parts.at(1).toInt()});
    }
    return selections;
}

// Keys written as "tonality:accidentals:sharps", joined by commas.
TKeyList keysOf(const QString &text)
{
    TKeyList keys;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        // "1:3:0" is tonality 1 with three flats, "2:1:1" is tonality 2 with one sharp. In these
        // tests tonality 1 is major and 2 is minor.
        keys.appendKey(TTonality(parts.at(0).toInt()), parts.at(1).toInt(), parts.at(2).toInt() != 0);
    }
    return keys;
}

// Question types as letters: I identify, N notate, V inverse.
void setQuestions(TZIntLevel &level, const QString &questions)
{
    // The three flags are assigned, not just switched on, so a letter left out clears a flag the
    // constructor had set: "NV" on a new level also turns identify off.
    level.identifyQuestion = questions.contains(QLatin1Char('I'));
    level.notateQuestion = questions.contains(QLatin1Char('N'));
    level.inverseQuestion = questions.contains(QLatin1Char('V'));
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row.
// QtTest calls initTestCase first and runs no test if it fails.
class TstZIntLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void nullFlagsReadAsFalse();
    void childReadStopsAtTheFirstFailure();
    void storedDefaultsAreTheConstructors();
    void suppliedLevelsAreValid();

    void check_data();
    void check();

private:
    // Shared by the storage tests. They insert the same LevelNum again and again, and one alters
    // Z_INT, so they count on open() not carrying over what an earlier test changed.
    TPackagedTestDatabase mDatabases{QStringLiteral("interval-level")};
};

void TstZIntLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstZIntLevel::roundTrip_data()
{
    // Values in a row must follow the order of these columns, and QFETCH in the test must use the
    // same names and types.
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("intervals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("flipFlags");

    QTest::newRow("new level") << "I" << "" << "" << false;
    // Has one interval in each of the groups 4 to 9, both tonalities, and keys with sharps and
    // with flats.
    QTest::newRow("every column changed")
        << "NV" << "4:24,5:60,6:14,7:43,8:13,9:4" << "1:0:1,1:3:0,2:1:1" << true;
    QTest::newRow("random start, notate only") << "N" << "4:4,4:24" << "" << false;
}

// What is bound and written is what is read back, and the write replaces the level's
// earlier child rows.
void TstZIntLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, intervals);
    QFETCH(QString, keys);
    QFETCH(bool, flipFlags);
    // The level's row, as the database makes it when a level is inserted, and rows of an
    // earlier write that the level's own write replaces.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_INT (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_INTERVAL VALUES (%1, 4, 60)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_KEY VALUES (%1, 2, 7, 1)").arg(LevelNum)});
    QVERIFY(database.isOpen());

    // Starts from the constructor's values, so with flipFlags off only the questions, intervals
    // and keys come from the data row.
    TZIntLevel written;
    setQuestions(written, questions);
    written.intervals.selections = selectionsOf(intervals);
    written.keys.keys = keysOf(keys);
    // Moves the flags away from their defaults. The inserted row already holds the defaults, so a
    // column missing from the write would come back with its default and fail the comparison.
    if (flipFlags) {
        written.clefs.treble = false;
        written.clefs.alto = true;
        written.clefs.tenor = true;
        written.clefs.bass = true;
        written.startRandom = false;
        written.startTonic = true;
        written.showKeySignature = false;
        written.identifyHideNotation = true;
        written.controllers.controllers = {true, false, true, true, false};
        written.controllers.defaultIndex = TLevelControllers::SolfegeLadder;
        written.controllers.disableOtherEntry = true;
    }
    // writeDB is given no level number, so the level itself must carry the number of the row
    // inserted above.
    written.levelNum = LevelNum;
    // Marks both the level's own values and its child rows as changed, because the test expects
    // both to be stored.
    written.valuesModified = true;
    written.childrenModified = true;
    TTaskResult result;
    QVERIFY2(written.writeDB(result, database, intervalLevelTable()), qPrintable(result.fullMessage()));

    TZIntLevel read;
    // A level read in place of another keeps nothing of it.
    setQuestions(read, QStringLiteral("INV"));
    // 4:33 is in none of the data rows, so a read that added to the list instead of replacing it
    // would be seen in the text. The same goes for the seeded rows 4:60 and key 2:7:1.
    read.intervals.selections = selectionsOf(QStringLiteral("4:33"));
    QVERIFY2(readIntervalLevel(database, read, LevelNum, result), qPrintable(result.fullMessage()));
    // The text keeps the order of intervals and keys, so the data rows must list them in the order
    // the read returns them, such as keys of tonality 1 before those of tonality 2.
    QCOMPARE(levelText(read), levelText(written));
}

// A database written by another client may leave the flags NULL; they read as off.
void TstZIntLevel::nullFlagsReadAsFalse()
{
    QStringList statements;
    const QStringList flags{QStringLiteral("QUESTION_1"), QStringLiteral("QUESTION_2"), QStringLiteral("QUESTION_3"),
                            QStringLiteral("CLEF_TREBLE"), QStringLiteral("CLEF_ALTO"), QStringLiteral("CLEF_TENOR"),
                            QStringLiteral("CLEF_BASS"), QStringLiteral("IDENTIFY_HIDE_NOTATION"),
                            QStringLiteral("START_RANDOM"), QStringLiteral("START_TONIC"),
                            QStringLiteral("SHOW_KEY_SIGNATURE")};
    // The flag columns are declared NOT NULL, so each constraint has to be dropped before the
    // insert below can store a NULL.
    for (const QString &flag : flags)
        statements.append(QStringLiteral("ALTER TABLE Z_INT ALTER %1 DROP NOT NULL").arg(flag));
    // Gives VALUES (1000001, NULL, ..., NULL) with one NULL for each name in flags; the repeated
    // piece brings its own comma. The columns are named on purpose: a column left out would get
    // its default instead of NULL.
    statements.append(QStringLiteral("INSERT INTO Z_INT (LEVEL_DEF_NUM, %1) VALUES (%2%3)")
                          .arg(flags.join(QStringLiteral(", ")))
                          .arg(LevelNum)
                          .arg(QStringLiteral(", NULL").repeated(flags.size())));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    TZIntLevel level;
    // These flags are off in a new level and are switched on here, so a read that merely skipped a
    // NULL would leave them on and fail.
    level.inverseQuestion = true;
    level.startTonic = true;
    level.identifyHideNotation = true;
    level.clefs.bass = true;
    TTaskResult result;
    QVERIFY2(readIntervalLevel(database, level, LevelNum, result), qPrintable(result.fullMessage()));
    // No child rows were inserted, hence the empty lists. A level without an L_CONTROLLER row
    // reads as no controllers with default -1.
    QCOMPARE(levelText(level), QStringLiteral("questions 000; intervals ; clefs 0000; start 00; signature 0; keys ; "
                                              "controllers 00000 default -1 disable 0; hide 0"));
}

// The child tables are read controllers first, then intervals, then keys; a batch that
// lacks the first leaves the others unread.
void TstZIntLevel::childReadStopsAtTheFirstFailure()
{
    // The stored interval 4:24 and key 2:7:1 differ from what the level is given below, so the
    // text tells whether a child table was read.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_INT (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_INTERVAL VALUES (%1, 4, 24)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_KEY VALUES (%1, 2, 7, 1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    // The key-signature topic's batch holds L_KEY but neither L_CONTROLLER nor L_INTERVAL.
    TTopicLevelBatch batch(database);
    // 111 is passed where the interval levels' own topic number, 114 in the supplied syllabus,
    // would otherwise stand.
    batch.addLevel(LevelNum, 111, intervalLevelTable());
    TTaskResult result;
    // The batch itself must succeed; the failure under test comes later, when readDB looks for
    // results the batch does not hold.
    QVERIFY2(batch.run(result, false), qPrintable(result.fullMessage()));

    TZIntLevel level;
    level.levelNum = LevelNum;
    level.intervals.selections = selectionsOf(QStringLiteral("5:13"));
    level.keys.keys = keysOf(QStringLiteral("1:0:1"));
    QVERIFY(!level.readDB(result, batch, intervalLevelTable(), TPitchRange(), false));
    // L_INTERVAL is missing from the batch too, so a message naming L_CONTROLLER shows that the
    // controllers were tried first.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("L_CONTROLLER")), qPrintable(result.fullMessage()));
    // Parts of the text are counted from 0: questions, intervals, clefs, start, signature, keys,
    // controllers, hide. Part 1 is the intervals and part 5 the keys.
    QCOMPARE(levelText(level).section(QStringLiteral("; "), 1, 1), QStringLiteral("intervals 5:13"));
    // This is the telling check, since the batch does hold L_KEY: had the read gone on after the
    // failure, the keys would have become 2:7:1.
    QCOMPARE(levelText(level).section(QStringLiteral("; "), 5, 5), QStringLiteral("keys 1:0:1"));
}

// A level row the database made holds the values a new level has.
void TstZIntLevel::storedDefaultsAreTheConstructors()
{
    // Only the number is given, so the other columns get the defaults declared in the database.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_INT (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZIntLevel level;
    // The level is set to the opposite of a new level before the read. Otherwise the constructor's
    // own values could pass for values read from the row.
    setQuestions(level, QStringLiteral("NV"));
    level.clefs.treble = false;
    level.startRandom = false;
    level.startTonic = true;
    level.showKeySignature = false;
    level.identifyHideNotation = true;
    TTaskResult result;
    QVERIFY2(readIntervalLevel(database, level, LevelNum, result), qPrintable(result.fullMessage()));
    // If a default changes in the constructor, the table's default must change with it, and the
    // other way round.
    QCOMPARE(levelText(level), levelText(TZIntLevel()));
}

// Every interval level of the supplied syllabus has its row and intervals, and may be
// practised.
void TstZIntLevel::suppliedLevelsAreValid()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The order by LEVEL_SEQ_NUM matters, because the loop compares each level with the one before
    // it.
    const QStringList levelNums = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND TOPIC_NUM = 114 "
                                 "ORDER BY LEVEL_SEQ_NUM"));
    // Guards against an empty result, with which the loop would check nothing. Adding or removing
    // a supplied level means changing this number.
    QCOMPARE(levelNums.size(), 5);
    // Starting from 0 requires the first level to have at least one interval.
    int previousIntervals = 0;
    for (const QString &levelNum : levelNums) {
        TZIntLevel level;
        TTaskResult result;
        QVERIFY2(readIntervalLevel(database, level, levelNum.toInt(), result), qPrintable(result.fullMessage()));
        QVERIFY2(level.check().isEmpty(), qPrintable(levelNum + QStringLiteral(": ") + level.check()));
        // Each level asks more than the one before it.
        QVERIFY2(level.intervals.selections.size() > previousIntervals, qPrintable(levelNum));
        previousIntervals = int(level.intervals.selections.size());
    }
}

// An empty message means a valid level. Texts are compared whole, so double spaces and line breaks
// count. Groups 4 and 5 are the random start's intervals going up and down, 6 and 7 the major
// ones, 8 and 9 the minor ones.
void TstZIntLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("startRandom");
    QTest::addColumn<bool>("startTonic");
    QTest::addColumn<bool>("clef");
    QTest::addColumn<QString>("intervals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    const QString distinct = QStringLiteral(
        "You have chosen the Multiple Choice question type.  You must select at least two DISTINCT intervals.\n\n"
        "You have probably selected the same interval both ascending and descending, or unison equivalents.");
    const QString noTonality =
        QStringLiteral("You must select at least one tonality and some key signatures and intervals!");

    QTest::newRow("new level") << "I" << true << false << true << "" << ""
                               << "You must select at least two intervals with the Multiple Choice question type!";
    // Clef and intervals are missing as well, so this row also fixes that the question type is
    // checked first.
    QTest::newRow("no question type") << "" << true << false << false << "" << ""
                                      << "You must select at least one question type!";
    // The start is missing too: the clef is reported before it.
    QTest::newRow("no clef") << "I" << false << false << false << "" << ""
                             << "You must select at least one clef!";
    QTest::newRow("no start") << "I" << false << false << true << "4:13,4:14" << ""
                              << "You must select either random or tonic starting note!";
    QTest::newRow("tonic start without keys") << "I" << false << true << true << "6:13,6:14" << "" << noTonality;
    QTest::newRow("both starts without keys") << "I" << true << true << true << "4:13,4:14" << "" << noTonality;
    // 6:13 and 6:14 would do for a major tonic start. With random start also on they do not count,
    // and the level has no interval of group 4 or 5.
    QTest::newRow("both starts: only the random rules")
        << "I" << true << true << true << "6:13,6:14" << "1:0:1"
        << "You must select at least two intervals with the Multiple Choice question type!";
    QTest::newRow("same interval up and down") << "I" << true << false << true << "4:24,5:24" << "" << distinct;
    // The numbers 3 and 5 differ but count as one interval here, so comparing numbers alone would
    // not be enough.
    QTest::newRow("unison equivalents") << "I" << true << false << true << "4:3,5:5" << "" << distinct;
    QTest::newRow("notate without intervals") << "N" << true << false << true << "" << ""
                                              << "You must select at least one interval!";
    QTest::newRow("notate just the unison")
        << "N" << true << false << true << "4:4" << ""
        << "You cannot select just Perfect Unison with the Notate question type.";
    // Breaks the Multiple Choice rule and the Notate rule at once; the Multiple Choice message is
    // the one returned.
    QTest::newRow("identify and notate just the unison")
        << "IN" << true << false << true << "4:4,5:4" << "" << distinct;
    QTest::newRow("inverse alone needs no two intervals") << "V" << true << false << true << "4:24" << "" << "";
    QTest::newRow("random start valid") << "IN" << true << false << true << "4:24,5:43" << "" << "";

    // The minor key has no intervals either, but the missing major key is reported first.
    QTest::newRow("major intervals, minor keys only")
        << "I" << false << true << true << "6:13,6:14" << "2:0:1"
        << "You have selected some intervals for Major tonality, but no keys.";
    // The major side is complete with two distinct intervals and a key, so the only thing wrong is
    // 8:13 without a minor key.
    QTest::newRow("minor intervals without minor keys")
        << "I" << false << true << true << "6:13,7:14,8:13" << "1:0:1"
        << "You have selected some intervals for Minor tonality, but no keys.";
    QTest::newRow("one major interval")
        << "I" << false << true << true << "6:13" << "1:0:1"
        << "You must select at least two intervals for the Major tonality with the Multiple Choice question type!";
    QTest::newRow("one minor interval")
        << "I" << false << true << true << "9:13" << "2:3:0"
        << "You must select at least two intervals for the Minor tonality with the Multiple Choice question type!";
    QTest::newRow("same major interval up and down")
        << "I" << false << true << true << "6:24,7:24" << "1:0:1"
        << "You have chosen the Multiple Choice question type.  You must select at least two DISTINCT intervals for "
           "the Major tonality.\n\nYou have probably selected the same interval both ascending and descending.";
    QTest::newRow("same minor interval up and down")
        << "I" << false << true << true << "8:24,9:24" << "2:0:1"
        << "You have chosen the Multiple Choice question type.  You must select at least two DISTINCT intervals for "
           "the Minor tonality.\n\nYou have probably selected the same interval both ascending and descending.";
    // A tonality with keys needs intervals, just as one with intervals needs keys. Here major has
    // a key, but 8:24 belongs to minor.
    QTest::newRow("notate without major intervals")
        << "N" << false << true << true << "8:24" << "1:0:1,2:0:1"
        << "You must select at least one interval for the Major tonality!";
    QTest::newRow("notate without minor intervals")
        << "N" << false << true << true << "6:24" << "1:0:1,2:0:1"
        << "You must select at least one interval for the Minor tonality!";
    // Two selections, but both are the unison, up and down, so the count alone does not satisfy
    // the rule.
    QTest::newRow("notate just the unison in major")
        << "N" << false << true << true << "6:4,7:4" << "1:0:1"
        << "You cannot select just Unison with the Notate question type.";
    QTest::newRow("tonic start valid") << "IN" << false << true << true << "6:13,7:24,8:14,9:43" << "1:0:1,2:2:1"
                                       << "";
    // Minor has neither keys nor intervals here, which is allowed: a tonality may be left out
    // altogether.
    QTest::newRow("tonic start, major only") << "I" << false << true << true << "6:13,7:24" << "1:1:0" << "";
}

void TstZIntLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(bool, startRandom);
    QFETCH(bool, startTonic);
    QFETCH(bool, clef);
    QFETCH(QString, intervals);
    QFETCH(QString, keys);
    QFETCH(QString, message);

    TZIntLevel level;
    setQuestions(level, questions);
    level.startRandom = startRandom;
    level.startTonic = startTonic;
    // The other clefs are off in a new level, so clearing the treble clef leaves the level with
    // none.
    level.clefs.treble = clef;
    level.intervals.selections = selectionsOf(intervals);
    level.keys.keys = keysOf(keys);
    QCOMPARE(level.check(), message);
}

// No widgets are used, so an application without a GUI is enough. The .moc include below is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstZIntLevel)
#include "tst_z_int_level.moc"

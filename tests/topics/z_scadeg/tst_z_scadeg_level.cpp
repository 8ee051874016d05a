/*
 * Checks how a scale-degree level is stored, validated and drawn from, using databases that
 * mDatabases opens with the statements a test needs. A level is filled from short texts (digits,
 * letters, key codes), goes through writeTestLevel or readTestLevel, and is turned back into one
 * text by levelText, so a single comparison covers its settings. storedRow looks at the table
 * itself, which separates a wrong write from a wrong read. The tests of validation, degree list
 * and key draw work on a level in memory alone, and the last test goes through levels that the
 * database already contains.
 */
#include "topics/z_scadeg/z_scadeg_level.h"

#include "level_block_fixture.h"
#include "core/random/random.h"
#include "packaged_test_database.h"
#include "z_scadeg_level_text.h"

#include <QtTest/QTest>

#include <set>

namespace {

constexpr int ScaDegTopicNum = 113;
// The same number is written out in NewLevelRow and in the inserts of storedValuesReadUnchanged,
// so it has to change in those places together.
constexpr int LevelNum = 1000001;
const QString ScaDegTable = QStringLiteral("Z_SCADEG");
// Names the level number and nothing else, so the other columns take the table's defaults.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_SCADEG (LEVEL_DEF_NUM) VALUES (1000001)");

// Joins the flags of a group into one string inside the query, so a level with the melody question
// alone and three bars begins 01|3. Comparing the result with a one-element list also fails when
// the row is absent or doubled.
QStringList storedRow(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT QUESTION_1||QUESTION_2, Q2_NUMBER_BAR, "
                                 "TERM_TECHNICAL||TERM_NUMERIC||TERM_SOLFEGE, "
                                 "CLEF_TREBLE||CLEF_ALTO||CLEF_TENOR||CLEF_BASS, "
                                 "DEG_1||DEG_2||DEG_3||DEG_4||DEG_5||DEG_6||DEG_7||DEG_8 "
                                 "FROM Z_SCADEG WHERE LEVEL_DEF_NUM = %1")
                      .arg(LevelNum));
}

// Every setting of a level as one text.
QString levelText(const TZScaDegLevel &level)
{
    // The last four texts go in with a single arg() call, which does not look for place markers
    // inside the texts it inserts. roundTrip and the literal expectations repeat this layout,
    // spaces included, so a change here has to be made there too.
    return QStringLiteral("q%1 bars %2 deg %3 term %4 clefs %5 keys %6")
        .arg(digitsOf(level.questionTypes))
        .arg(level.numberOfBars)
        .arg(digitsOf(level.degrees), terminologyLetters(level), clefLetters(level.clefs), keysText(level));
}

} // namespace

class TstZScaDegLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void storedValuesReadUnchanged_data();
    void storedValuesReadUnchanged();
    void check_data();
    void check();
    void enabledDegrees();
    void randomKeySeldomRepeats();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("scadeg")};
};

void TstZScaDegLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// The row the database makes for a new level holds the constructor's values: nothing
// asked, one bar, treble clef.
void TstZScaDegLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZScaDegLevel level;
    // Starts from values unlike the defaults (both questions, seven degrees, eight bars), so a
    // setting that the read left alone would still show.
    setLevel(level, QStringLiteral("12"), QStringLiteral("1234567"), QStringLiteral("TNS"), QString(), 8);
    setClefs(level.clefs, QStringLiteral("ANB"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, ScaDegTopicNum, ScaDegTable, result),
             qPrintable(result.fullMessage()));
    const TZScaDegLevel constructed;
    QCOMPARE(levelText(level), levelText(constructed));
    // The equality above would also hold if the constructor and the table changed together, so the
    // values are pinned as literals too: first the constructor's, then the table's, where 1 is the
    // bar count and 1000 is treble alone.
    QCOMPARE(levelText(constructed), QStringLiteral("q bars 1 deg  term  clefs T keys "));
    QCOMPARE(storedRow(database), QStringList({QStringLiteral("00|1|000|1000|00000000")}));
}

void TstZScaDegLevel::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    // Question flags, bar count, technical/numeric/solfege, treble/alto/tenor/bass and degrees 1
    // to 8, as storedRow gives them: degrees 135 become 10101000.
    QTest::addColumn<QString>("row");
    // As read back: the key block returns its keys in key order.
    QTest::addColumn<QString>("keysRead");

    QTest::newRow("note question, triad, technical")
        << "1" << 1 << "135" << "T" << "T" << "1:0#,1:1b" << "10|1|100|1000|10101000" << "1:0#,1:1b";
    // Keys go in as 2:3b, 1:7#, 2:0# and are expected back by tonality first and then by number of
    // accidentals. The seven degrees end in a 0 for DEG_8.
    QTest::newRow("both, every degree and naming, four clefs, eight bars")
        << "12" << 8 << "1234567" << "TNS" << "TANB" << "2:3b,1:7#,2:0#" << "11|8|111|1111|11111110"
        << "1:7#,2:0#,2:3b";
    QTest::newRow("melody of three bars is kept")
        << "2" << 3 << "1234" << "NS" << "B" << "2:2#" << "01|3|011|0001|11110000" << "2:2#";
    // The table gives a new row a treble flag of 1, so the expected 0000 proves that writing also
    // clears flags and does not just set them.
    QTest::newRow("nothing chosen, no keys") << "" << 1 << "" << "" << "" << "" << "00|1|000|0000|00000000" << "";
}

// The level's columns and keys go to their row and L_KEY, DEG_8 as 0, and come back
// through a batch.
void TstZScaDegLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(int, bars);
    QFETCH(QString, degrees);
    QFETCH(QString, terminology);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(QString, row);
    QFETCH(QString, keysRead);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZScaDegLevel written;
    setLevel(written, questions, degrees, terminology, keys, bars);
    setClefs(written.clefs, clefs);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, ScaDegTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database), QStringList{row});

    TZScaDegLevel read;
    // The level read into begins with settings other than the expected ones. For the melody row it
    // starts as question 1, degrees 567, term T, clefs TAN, four bars and key 5:6#, so a setting
    // that the read skipped would spoil the comparison.
    setLevel(read, QStringLiteral("12").remove(questions), QStringLiteral("1234567").remove(degrees),
             QStringLiteral("TNS").remove(terminology), QStringLiteral("5:6#"), bars + 1);
    setClefs(read.clefs, QStringLiteral("TANB").remove(clefs));
    QVERIFY2(readTestLevel(database, read, LevelNum, ScaDegTopicNum, ScaDegTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(levelText(read),
             QStringLiteral("q%1 bars %2 deg %3 term %4 clefs %5 keys %6")
                 .arg(questions)
                 .arg(bars)
                 .arg(degrees, terminology, clefs, keysRead));
}

void TstZScaDegLevel::storedValuesReadUnchanged_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("read");

    // Columns not named in a row come from the table's defaults, which is where clefs T here and
    // the single bar of the DEG_8 row come from. The key 1:2# is inserted by the test itself.
    QTest::newRow("three bars set in the table")
        << "QUESTION_2, Q2_NUMBER_BAR, DEG_1, DEG_5, TERM_NUMERIC" << "1, 3, 1, 1, 1"
        << "q2 bars 3 deg 15 term N clefs T keys 1:2#";
    QTest::newRow("no bars set in the table") << "QUESTION_2, Q2_NUMBER_BAR" << "1, 0"
                                              << "q2 bars 0 deg  term  clefs T keys 1:2#";
    // DEG_8 is never read: a row that holds 1 there reads as one that holds 0.
    QTest::newRow("DEG_8 set") << "QUESTION_1, DEG_2, DEG_8, TERM_SOLFEGE, CLEF_TREBLE, CLEF_TENOR"
                               << "1, 1, 1, 1, 0, 1" << "q1 bars 1 deg 2 term S clefs N keys 1:2#";
}

// Values written into the table by hand, also ones the editor never offers, read as they
// stand.
void TstZScaDegLevel::storedValuesReadUnchanged()
{
    QFETCH(QString, columns);
    QFETCH(QString, values);
    QFETCH(QString, read);
    // The column list and the value list are pasted in as they are, so they must match in number
    // and order. In L_KEY the values 1, 2, 1 stand for tonality 1, two accidentals and sharps,
    // which reads as 1:2#.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_SCADEG (LEVEL_DEF_NUM, %1) VALUES (1000001, %2)").arg(columns, values),
         QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES (1000001, 1, 2, 1)")});
    QVERIFY(database.isOpen());
    TZScaDegLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, ScaDegTopicNum, ScaDegTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(levelText(level), read);
}

void TstZScaDegLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString noTerminology = QStringLiteral("You must select at least one terminology option!");
    const QString fewDegrees = QStringLiteral("You must select at least two scale degrees!");
    const QString noClef = QStringLiteral("You must select at least one clef!");
    const QString noKeys = QStringLiteral("You must select at least one tonality and key signature!");

    QTest::newRow("valid") << "1" << "T" << "12" << "T" << "1:0#" << "";
    QTest::newRow("melody, solfege, minor") << "2" << "S" << "1234567" << "B" << "2:3b" << "";
    // With everything missing, only the question message is expected: check() reports a single
    // problem. The rows below leave out later settings as well, to hold terminology second and
    // clefs ahead of keys.
    QTest::newRow("nothing set") << "" << "" << "" << "" << "" << noQuestion;
    QTest::newRow("no terminology before the rest") << "2" << "" << "" << "" << "" << noTerminology;
    QTest::newRow("no degree") << "1" << "N" << "" << "T" << "1:0#" << fewDegrees;
    QTest::newRow("one degree") << "12" << "TNS" << "5" << "TANB" << "1:0#" << fewDegrees;
    QTest::newRow("no clef before no keys") << "1" << "T" << "17" << "" << "" << noClef;
    QTest::newRow("voice clef does not count") << "1" << "T" << "17" << "V" << "1:0#" << noClef;
    QTest::newRow("no keys") << "1" << "T" << "17" << "A" << "" << noKeys;
}

void TstZScaDegLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(QString, terminology);
    QFETCH(QString, degrees);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    TZScaDegLevel level;
    setLevel(level, questions, degrees, terminology, keys);
    setClefs(level.clefs, clefs);
    QCOMPARE(level.check(), message);
}

void TstZScaDegLevel::enabledDegrees()
{
    TZScaDegLevel level;
    setDigits(level.degrees, QStringLiteral("7352"));
    // The two nines must be gone afterwards: the list is replaced, not added to. The flags are set
    // in the order 7, 3, 5, 2 and the degrees still come out ascending, which suppliedLevels needs
    // for its comparison.
    QList<int> degrees{9, 9};
    level.enabledDegrees(degrees);
    QCOMPARE(degrees, QList<int>({2, 3, 5, 7}));
    setDigits(level.degrees, QString());
    level.enabledDegrees(degrees);
    QVERIFY(degrees.isEmpty());
}

// Keys come from the list, every one of them over many draws, and the key drawn last
// comes straight back less often than the others.
void TstZScaDegLevel::randomKeySeldomRepeats()
{
    // Fixes the random sequence, so the number of repeats counted below is the same on each run.
    TRandom::seed(11);
    TZScaDegLevel level;
    // A level without keys returns a key of no tonality, so this draw has to come before setKeys.
    QCOMPARE(level.randomKey().keyTonality, TTonalityNS::tonNone);
    setKeys(level, QStringLiteral("1:0#,1:1#,2:0#"));
    std::set<int> seen;
    int repeats = 0;
    // The limit of a quarter is 750 here, between the roughly 1000 repeats of a uniform draw and
    // the roughly 500 expected, with room for chance on both sides.
    constexpr int Draws = 3000;
    TKey previous = level.randomKey();
    for (int i = 0; i < Draws; ++i) {
        const TKey key = level.randomKey();
        QVERIFY(level.keys.keys.contains(key));
        seen.insert(key.toCode());
        repeats += key == previous ? 1 : 0;
        previous = key;
    }
    QCOMPARE(int(seen.size()), 3);
    // A uniform draw would repeat a third of the time (about 1000 times); the decaying
    // chance, a sixth at most, about 500.
    QVERIFY2(repeats < Draws / 4, qPrintable(QString::number(repeats)));
}

void TstZScaDegLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("settings");

    QTest::newRow("tonic triad in major") << 113001
                                          << "q1 bars 1 deg 135 term TN clefs T keys 1:0#,1:1b,1:1#,1:2b,1:2#";
    QTest::newRow("all degrees in major")
        << 113002 << "q12 bars 2 deg 1234567 term NS clefs TB keys 1:0#,1:1b,1:1#,1:2b,1:2#";
    QTest::newRow("degree names in major")
        << 113003 << "q12 bars 2 deg 1234567 term T clefs TB keys 1:0#,1:1b,1:1#,1:2b,1:2#,1:3b,1:3#";
    QTest::newRow("all degrees in minor")
        << 113004 << "q12 bars 2 deg 1234567 term TNS clefs TB keys 2:0#,2:1b,2:1#,2:2b,2:2#,2:3b,2:3#";
    QTest::newRow("major and minor keys")
        << 113005
        << "q12 bars 4 deg 1234567 term TNS clefs TANB keys 1:0#,1:1b,1:1#,1:2b,1:2#,1:3b,1:3#,1:4b,1:4#,"
           "2:0#,2:1b,2:1#,2:2b,2:2#,2:3b,2:3#,2:4b,2:4#";
}

// The complete syllabus's scale-degree levels pass the level's validation, use major and
// harmonic minor keys only (the seventh degree is named the leading note), offer the
// editor's bar counts, and where they ask melodies a supplied note set of each of their
// tonalities holds exactly their degrees, so that the melody comes from a note set.
void TstZScaDegLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, settings);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/113"));

    TZScaDegLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, ScaDegTopicNum, ScaDegTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(levelText(level), settings);
    QVERIFY(QList<int>({1, 2, 4, 8}).contains(level.numberOfBars));

    QList<int> degrees;
    level.enabledDegrees(degrees);
    QStringList degreeTexts;
    for (const int degree : std::as_const(degrees))
        degreeTexts.append(QString::number(degree));
    for (const TKey &key : std::as_const(level.keys.keys)) {
        QVERIFY2(key.keyTonality == TTonalityNS::tonMajor || key.keyTonality == TTonalityNS::tonHarmonicMinor,
                 qPrintable(key.name()));
        // Index 1 is question type 2, the melody question; a level without it needs no note set.
        if (!level.questionTypes[1])
            continue;
        // Matches the complete list of a note set's degrees as text, so a set with one degree more
        // or fewer does not count. The match relies on LIST giving the degrees ascending and with
        // bare commas, as in 1,2,3,4,5,6,7.
        const QStringList sets = TPackagedTestDatabase::rows(
            database, QStringLiteral("SELECT S.NOTESET_NUM FROM C_MELODY_NOTESET S WHERE S.TONALITY_NUM = %1 "
                                     "AND (SELECT LIST(DISTINCT D.SCA_DEG) FROM C_MELODY_NOTESET_SCADEG D "
                                     "WHERE D.NOTESET_NUM = S.NOTESET_NUM) = '%2'")
                          .arg(int(key.keyTonality))
                          .arg(degreeTexts.join(u',')));
        QVERIFY2(!sets.isEmpty(), qPrintable(key.name()));
    }
}

QTEST_GUILESS_MAIN(TstZScaDegLevel)
#include "tst_z_scadeg_level.moc"

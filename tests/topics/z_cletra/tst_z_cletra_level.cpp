#include "content/melody/mel_params.h"
#include "core/random/random.h"
#include "database/sql/sql_query.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_cletra_level_text.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int CleTraTopicNum = 130;
constexpr int LevelNum = 1000001;
const QString CleTraTable = QStringLiteral("Z_CLETRA");
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_CLETRA (LEVEL_DEF_NUM) VALUES (1000001)");

// The stored row: question flags | TRA_n TRA_OCT_n pairs | bar count | keys | shown.
QStringList storedRow(const QSqlDatabase &database)
{
    QStringList pairs;
    for (int n = 0; n < CleTraTranspositionCount; ++n)
        pairs.append(QStringLiteral("TRA_%1||TRA_OCT_%1").arg(n));
    QStringList keys;
    for (int i = 0; i <= 7; ++i)
        keys.append(QStringLiteral("KEY_SHARP_%1||KEY_FLAT_%1").arg(i));
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT QUESTION_1||QUESTION_2, %1, NUMBER_BAR, %2, "
                                                                "SHOW_KEY_SIGNATURE FROM Z_CLETRA WHERE "
                                                                "LEVEL_DEF_NUM = %3")
                                                     .arg(pairs.join(QStringLiteral("||' '||")),
                                                          keys.join(QStringLiteral("||' '||")))
                                                     .arg(LevelNum));
}

} // namespace

class TstZCleTraLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void rowWithoutKeySigColumns();
    void check_data();
    void check();
    void melodyParams_data();
    void melodyParams();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cletra-level")};
};

void TstZCleTraLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// The row the database makes for a new level holds the constructor's values, and those
// ask nothing yet.
void TstZCleTraLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZCleTraLevel level;
    setQuestions(level, QStringLiteral("12"));
    setPairs(level, QStringLiteral("0o 5 11o"));
    level.numberBar = 8;
    setKeySigs(level.keySigs, QStringLiteral("2# 3b hidden"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, CleTraTopicNum, CleTraTable, result),
             qPrintable(result.fullMessage()));

    const TZCleTraLevel constructed;
    QCOMPARE(questionDigits(level), questionDigits(constructed));
    QCOMPARE(pairsText(level), pairsText(constructed));
    QCOMPARE(level.numberBar, constructed.numberBar);
    QCOMPARE(keySigsText(level.keySigs), keySigsText(constructed.keySigs));
    QCOMPARE(melodyText(level), QString());
    QCOMPARE(questionDigits(constructed), QString());
    QCOMPARE(pairsText(constructed), QString());
    QCOMPARE(constructed.numberBar, 1);
    QCOMPARE(keySigsText(constructed.keySigs), QStringLiteral("0 shown"));
}

void TstZCleTraLevel::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("keySigs");
    QTest::addColumn<QString>("melody");
    QTest::addColumn<QString>("row");

    const QString noKeys = QStringLiteral("00 00 00 00 00 00 00 00");
    // Transposition and octave flags that differ in every pair show that each column gets
    // its own flag.
    QTest::newRow("octave flags apart from their pairs")
        << "1" << "0 -1o 2 -3o 4 -5o 6 -7o 8 -9o 10 -11o" << 2 << "0 shown" << "1:3:5"
        << "10|10 01 10 01 10 01 10 01 10 01 10 01|2|10 00 00 00 00 00 00 00|1";
    QTest::newRow("pairs apart from their octave flags")
        << "2" << "-0o 1 -2o 3 -4o 5 -6o 7 -8o 9 -10o 11" << 4 << "1# 1b hidden" << "2:14,15:7"
        << "01|01 10 01 10 01 10 01 10 01 10 01 10|4|00 11 00 00 00 00 00 00|0";
    // A stored octave flag of treble-bass or bass-treble reads as stored; only the editor
    // clears it.
    QTest::newRow("every pair octave-correct, treble-bass too")
        << "12" << "0o 1o 2o 3o 4o 5o 6o 7o 8o 9o 10o 11o" << 8 << "0 7# 7b shown" << "1:4 2:16:12"
        << "11|11 11 11 11 11 11 11 11 11 11 11 11|8|10 00 00 00 00 00 00 11|1";
    QTest::newRow("nothing, a bar count the editor never offers")
        << "" << "" << 3 << "hidden" << "" << "00|00 00 00 00 00 00 00 00 00 00 00 00|3|" + noKeys + "|0";
}

// The level's columns and melody rows go to Z_CLETRA and L_MELODY_, and come back through
// a batch.
void TstZCleTraLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, pairs);
    QFETCH(int, bars);
    QFETCH(QString, keySigs);
    QFETCH(QString, melody);
    QFETCH(QString, row);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZCleTraLevel written;
    setQuestions(written, questions);
    setPairs(written, pairs);
    written.numberBar = bars;
    setKeySigs(written.keySigs, keySigs);
    setMelody(written, melody);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, CleTraTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database), QStringList{row});

    TZCleTraLevel read;
    setQuestions(read, QStringLiteral("12").remove(questions));
    setPairs(read, QStringLiteral("0o 3 7o"));
    read.numberBar = 99;
    setKeySigs(read.keySigs, QStringLiteral("5# 6b"));
    setMelody(read, QStringLiteral("1:6:9"));
    QVERIFY2(readTestLevel(database, read, LevelNum, CleTraTopicNum, CleTraTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(read), questions);
    QCOMPARE(pairsText(read), pairs);
    QCOMPARE(read.numberBar, bars);
    QCOMPARE(keySigsText(read.keySigs), keySigsText(written.keySigs));
    QCOMPARE(melodyText(read), melodyText(written));
}

// A row of a database from before the key-signature columns keeps the block's values; the
// other columns read as stored, without a read of a column the row lacks.
void TstZCleTraLevel::rowWithoutKeySigColumns()
{
    QStringList drops;
    for (int i = 0; i <= 7; ++i)
        drops << QStringLiteral("DROP KEY_SHARP_%1").arg(i) << QStringLiteral("DROP KEY_FLAT_%1").arg(i);
    drops << QStringLiteral("DROP SHOW_KEY_SIGNATURE");
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("ALTER TABLE Z_CLETRA ") + drops.join(QStringLiteral(", ")),
         QStringLiteral("INSERT INTO Z_CLETRA (LEVEL_DEF_NUM, QUESTION_2, TRA_4, TRA_OCT_4, NUMBER_BAR) "
                        "VALUES (1000001, 1, 1, 1, 4)"),
         QStringLiteral("INSERT INTO L_MELODY_TONALITY (LEVEL_DEF_NUM, TONALITY_NUM, INTERVAL_MAX) "
                        "VALUES (1000001, 1, 5)"),
         QStringLiteral("INSERT INTO L_MELODY_NOTESET (LEVEL_DEF_NUM, TONALITY_NUM, NOTESET_NUM) "
                        "VALUES (1000001, 1, 2)")});
    QVERIFY(database.isOpen());
    TZCleTraLevel level;
    setKeySigs(level.keySigs, QStringLiteral("2# 2b hidden"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, CleTraTopicNum, CleTraTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(level), QStringLiteral("2"));
    QCOMPARE(pairsText(level), QStringLiteral("4o"));
    QCOMPARE(level.numberBar, 4);
    QCOMPARE(keySigsText(level.keySigs), QStringLiteral("2# 2b hidden"));
    QCOMPARE(melodyText(level), QStringLiteral("1:2:5"));
    QCOMPARE(level.check(), QString());
}

void TstZCleTraLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("melody");
    QTest::addColumn<QString>("message");

    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString noPair = QStringLiteral("You must select at least one transposition!");
    const QString noTonality = QStringLiteral("You must select at least one tonality for your melodies!");
    const QString noSets = QStringLiteral("You haven't selected any scale degree GROUPs for the tonality of Major.");

    QTest::newRow("valid") << "1" << "2" << "1:3:5" << "";
    QTest::newRow("a new level") << "" << "" << "" << noQuestion;
    QTest::newRow("no question type before no pair") << "" << "3" << "1:3:5" << noQuestion;
    QTest::newRow("an octave flag is no pair") << "12" << "-5o" << "1:3:5" << noPair;
    QTest::newRow("no pair before no tonality") << "2" << "" << "" << noPair;
    QTest::newRow("the melody block's message") << "1" << "0o" << "" << noTonality;
    QTest::newRow("a tonality without note sets") << "2" << "11" << "1::5" << noSets;
}

void TstZCleTraLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(QString, pairs);
    QFETCH(QString, melody);
    QFETCH(QString, message);
    TZCleTraLevel level;
    setQuestions(level, questions);
    setPairs(level, pairs);
    setMelody(level, melody);
    QCOMPARE(level.check(), message);
}

void TstZCleTraLevel::melodyParams_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("keySigs");
    QTest::addColumn<QString>("melody");

    QTest::newRow("one bar, C only, major") << 1 << "0" << "1:3:5";
    QTest::newRow("eight bars, sharps and flats, both tonalities") << 8 << "2# 3b" << "1:4:7 2:14,15:12";
}

// Whatever the level holds: 4/4 at rhythm level 3, no anacrusis, no rhythm demands, the
// clef left for the drill; tonality, note set and key signature among the level's.
void TstZCleTraLevel::melodyParams()
{
    QFETCH(int, bars);
    QFETCH(QString, keySigs);
    QFETCH(QString, melody);
    TZCleTraLevel level;
    level.numberBar = bars;
    setKeySigs(level.keySigs, keySigs);
    setMelody(level, melody);

    QSet<QString> allowed;
    for (const TLevelMelodyTonality *tonality : level.melody.tonalities()) {
        for (const int set : tonality->noteSets)
            allowed.insert(QStringLiteral("%1/%2").arg(tonality->tonality).arg(set));
    }
    const QStringList signatures = keySigsText(level.keySigs).split(u' ').mid(0, keySigs.count(u' ') + 1);
    for (unsigned seed = 1; seed <= 50; ++seed) {
        TRandom::seed(seed);
        TMel_Params parameters;
        parameters.anacrusis = true;
        parameters.allowRests = true;
        parameters.allowTriplets = true;
        parameters.clef = 0;
        level.melodyParams(parameters);
        QCOMPARE(parameters.timeSig, int(TTimeSigNS::ts44));
        QCOMPARE(parameters.rhythmLevel, 3);
        QCOMPARE(parameters.numBars, bars);
        QCOMPARE(parameters.clef, 4);
        QVERIFY(!parameters.anacrusis && !parameters.allowRests && !parameters.allowTriplets);
        QVERIFY2(allowed.contains(QStringLiteral("%1/%2").arg(int(parameters.key.keyTonality)).arg(parameters.noteSetNum)),
                 qPrintable(QString::number(seed)));
        QVERIFY(parameters.maxInterval != TIntervalNameNS::intNone);
        const TKeySignature &signature = parameters.key.keySignature;
        const QString drawn = signature.accidentals == 0
            ? QStringLiteral("0")
            : QStringLiteral("%1%2").arg(signature.accidentals).arg(QChar(signature.sharps ? u'#' : u'b'));
        QVERIFY2(signatures.contains(drawn), qPrintable(drawn));
    }
}

void TstZCleTraLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<QString>("melody");

    const QString allButTrebleBass = QStringLiteral("0o 1o 3o 4o 5o 6o 7o 8o 10o 11o");
    QTest::newRow("treble to bass") << 130001 << "2" << 2 << 1 << "1:3:5";
    QTest::newRow("bass to treble") << 130002 << "9" << 2 << 1 << "1:3:5";
    QTest::newRow("treble or bass to alto") << 130003 << "0o 10o" << 4 << 2 << "1:4:7 2:14:7";
    QTest::newRow("between all four clefs") << 130004 << allButTrebleBass << 4 << 3 << "1:5:7 2:15:7";
}

// The supplied syllabus's levels: the pairs their names give, octave-correct where their
// descriptions promise the same pitch, and melody material the packaged note sets hold
// for the tonality, never pentatonic; each passes the level's validation.
void TstZCleTraLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, pairs);
    QFETCH(int, bars);
    QFETCH(int, accidentals);
    QFETCH(QString, melody);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/130"));

    TZCleTraLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, CleTraTopicNum, CleTraTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(questionDigits(level), QStringLiteral("12"));
    QCOMPARE(pairsText(level), pairs);
    QCOMPARE(level.numberBar, bars);
    QCOMPARE(melodyText(level), melody);
    QStringList keys{QStringLiteral("0")};
    for (int i = 1; i <= accidentals; ++i)
        keys << QStringLiteral("%1#").arg(i) << QStringLiteral("%1b").arg(i);
    keys << QStringLiteral("shown");
    QCOMPARE(keySigsText(level.keySigs), keys.join(u' '));

    const bool samePitch = TPackagedTestDatabase::value(database, QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL "
                                                                                 "WHERE LEVEL_DEF_NUM = %1")
                                                                      .arg(levelNum))
                               .toString()
                               .endsWith(QStringLiteral("at the same pitch."));
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        if (!level.transpositions[std::size_t(n)])
            continue;
        QVERIFY2(level.octaveCorrect[std::size_t(n)] == samePitch, qPrintable(QString::number(n)));
        QVERIFY(!level.octaveCorrect[std::size_t(n)] || cleTraTranspositions[std::size_t(n)].octaveCorrectOffered);
    }
    for (const TLevelMelodyTonality *tonality : level.melody.tonalities()) {
        QVERIFY(tonality->tonality == TTonalityNS::tonMajor || tonality->tonality == TTonalityNS::tonHarmonicMinor);
        QVERIFY(tonality->intervalMax > 0);
        for (const int set : tonality->noteSets) {
            QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT TONALITY_NUM FROM C_MELODY_NOTESET "
                                                                           "WHERE NOTESET_NUM = %1")
                                                                .arg(set))
                         .toInt(),
                     tonality->tonality);
        }
    }
}

QTEST_GUILESS_MAIN(TstZCleTraLevel)
#include "tst_z_cletra_level.moc"

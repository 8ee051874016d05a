/*
 * Checks how an instrument transposition level is stored, validated and supplied, and whether the
 * instrument catalogue carries the right transpositions. Levels are written to and read from test
 * databases, while the instruments come from a catalogue loaded once into the shared
 * TInstrumentData before the tests run. Short texts describe flags and key signatures, so a data
 * row can state a whole level and the stored row expected from it. Transpositions are compared as
 * semitones from the sounding note up to the written one, negative when the written note is lower.
 */
#include "content/music/interval.h"
#include "content/reference/instrument_data.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_instra_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>
#include <tuple>

namespace {

constexpr int InsTraTopicNum = 143;
// The same number is written out in the INSERT statement below, so the two have to change
// together.
constexpr int LevelNum = 1000001;
const QString InsTraTable = QStringLiteral("Z_INSTRA");
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_INSTRA (LEVEL_DEF_NUM) VALUES (1000001)");

// The stored row: question flags | extended reveal answer-key melody | bars | keys | shown.
QStringList storedRow(const QSqlDatabase &database)
{
    // Builds one pair of flags, sharp then flat, for each count of accidentals from 0 to 7. The
    // pairs are joined with spaces, so "0 1# shown" reads "10 10 00 00 00 00 00 00" and "7# 7b"
    // ends in "11".
    QStringList keys;
    for (int i = 0; i <= 7; ++i)
        keys.append(QStringLiteral("KEY_SHARP_%1||KEY_FLAT_%1").arg(i));
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT QUESTION_1||QUESTION_2||QUESTION_3||QUESTION_4, "
                                 "KEYEXTENDED||KEYREVEAL||ANSWERKEYSIG||MELODY, MELODYBARS, %1, SHOW_KEY_SIGNATURE "
                                 "FROM Z_INSTRA WHERE LEVEL_DEF_NUM = %2")
                      .arg(keys.join(QStringLiteral("||' '||")))
                      .arg(LevelNum));
}

// The digits stand for extended keys, revealed key, answer key signature and melody, in that
// order. setOptions() and the second column of storedRow() use the same order, so "1010" means
// extended keys and answer key signature on.
QString optionDigits(const TZInsTraLevel &level)
{
    return QStringLiteral("%1%2%3%4")
        .arg(int(level.keyExtended))
        .arg(int(level.keyReveal))
        .arg(int(level.answerKeySig))
        .arg(int(level.melody));
}

// Needs at least four characters; a character other than '1' switches its flag off.
void setOptions(TZInsTraLevel &level, const QString &digits)
{
    level.keyExtended = digits.at(0) == u'1';
    level.keyReveal = digits.at(1) == u'1';
    level.answerKeySig = digits.at(2) == u'1';
    level.melody = digits.at(3) == u'1';
}

} // namespace

class TstZInsTraLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void transposingKeyRanges();

private:
    // Source of the databases the tests open. initTestCase() checks that it is valid before
    // anything else uses it.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-instra-level")};
};

void TstZInsTraLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase catalogue = mDatabases.open();
    QVERIFY(catalogue.isOpen());
    TTaskResult result;
    // Fills the shared instrument list that transposingKeyRanges() walks through and that later
    // tests use for their instruments.
    QVERIFY2(TInstrumentData::instance().readDB(result, catalogue), qPrintable(result.fullMessage()));
}

// The row the database makes for a new level holds the constructor's values: nothing is
// asked, one bar, the signature without accidentals, shown.
void TstZInsTraLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZInsTraLevel level;
    // Gives the level values that differ from a new level's in each of these settings, so a column
    // that is not read back leaves a visible trace. The clarinet must vanish too, as the new row
    // has no instruments.
    setQuestions(level, QStringLiteral("1234"));
    setOptions(level, QStringLiteral("1111"));
    level.melodyBars = 8;
    setKeySigs(level.keySigs, QStringLiteral("2# 3b hidden"));
    setInstruments(level, {Instrument::Clarinet});
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, InsTraTopicNum, InsTraTable, result),
             qPrintable(result.fullMessage()));

    const TZInsTraLevel constructed;
    // The level read and the constructed one are each compared with literal values rather than
    // with each other, so a default changed in both places at once is still noticed.
    QCOMPARE(questionDigits(level), QString());
    QCOMPARE(optionDigits(level), QStringLiteral("0000"));
    QCOMPARE(level.melodyBars, 1);
    QCOMPARE(keySigsText(level.keySigs), QStringLiteral("0 shown"));
    QCOMPARE(instrumentNumbers(level), QList<int>());
    QCOMPARE(questionDigits(constructed), QString());
    QCOMPARE(optionDigits(constructed), QStringLiteral("0000"));
    QCOMPARE(constructed.melodyBars, 1);
    QCOMPARE(keySigsText(constructed.keySigs), QStringLiteral("0 shown"));
}

void TstZInsTraLevel::roundTrip_data()
{
    // The last column is the text storedRow() returns: question flags, option flags, bars, eight
    // key pairs and the shown flag, separated by bars. Questions "24" therefore appear as "0101".
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("keySigs");
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<QString>("row");

    // Flags that differ from their neighbours show that each column gets its own value.
    QTest::newRow("odd question types, extended keys and the answer key")
        << "13" << "1010" << 2 << "0 1# shown" << QList<int>{Instrument::Clarinet, Instrument::Horn}
        << "1010|1010|2|10 10 00 00 00 00 00 00|1";
    QTest::newRow("even question types, revealed key and a melody")
        << "24" << "0101" << 8 << "7# 7b hidden" << QList<int>{Instrument::Piccolo}
        << "0101|0101|8|00 00 00 00 00 00 00 11|0";
    // The three flats land in the fourth pair as "01", because the pairs start at no accidentals.
    QTest::newRow("everything") << "1234" << "1111" << 4 << "0 3b shown"
                                << QList<int>{Instrument::AltoSax, Instrument::Guitar, Instrument::TenorSax}
                                << "1111|1111|4|10 00 00 01 00 00 00 00|1";
}

// The level's columns go to Z_INSTRA and its instruments to L_INSTRUMENT, and both come
// back through a batch over a level holding other values.
void TstZInsTraLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, options);
    QFETCH(int, bars);
    QFETCH(QString, keySigs);
    QFETCH(QList<int>, instruments);
    QFETCH(QString, row);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZInsTraLevel written;
    setQuestions(written, questions);
    setOptions(written, options);
    written.melodyBars = bars;
    setKeySigs(written.keySigs, keySigs);
    setInstruments(written, instruments);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, InsTraTable, result), qPrintable(result.fullMessage()));
    // Looks at the columns themselves before reading the level back. If writing and reading mixed
    // up the same two columns, the round trip alone would still succeed.
    QCOMPARE(storedRow(database), QStringList{row});

    TZInsTraLevel read;
    // The level to be read starts with the question types the written one lacks: "13" gives "24",
    // and "1234" gives none. Together with the inverted options this makes each flag start out
    // wrong.
    QString otherQuestions;
    for (const QChar digit : QStringLiteral("1234")) {
        if (!questions.contains(digit))
            otherQuestions.append(digit);
    }
    setQuestions(read, otherQuestions);
    QString inverted;
    for (const QChar digit : options)
        inverted.append(digit == u'1' ? u'0' : u'1');
    setOptions(read, inverted);
    // 99 bars, these key signatures and the violin occur in none of the data rows, so a leftover
    // value can't be taken for one that was read.
    read.melodyBars = 99;
    setKeySigs(read.keySigs, QStringLiteral("5# 6b"));
    setInstruments(read, {Instrument::Violin});
    QVERIFY2(readTestLevel(database, read, LevelNum, InsTraTopicNum, InsTraTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(read), questions);
    QCOMPARE(optionDigits(read), options);
    QCOMPARE(read.melodyBars, bars);
    QCOMPARE(keySigsText(read.keySigs), keySigs);
    // The order in which instruments come back is not part of the check, so both lists are sorted
    // first.
    QList<int> sortedRead = instrumentNumbers(read);
    QList<int> sortedWritten = instruments;
    std::sort(sortedRead.begin(), sortedRead.end());
    std::sort(sortedWritten.begin(), sortedWritten.end());
    QCOMPARE(sortedRead, sortedWritten);
}

void TstZInsTraLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<QString>("message");

    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString noInstrument = QStringLiteral("You must select at least one instrument!");
    QTest::newRow("valid") << "3" << QList<int>{Instrument::Horn} << "";
    // This level lacks both question types and instruments, so it settles which message wins: the
    // one about question types.
    QTest::newRow("a new level") << "" << QList<int>{} << noQuestion;
    QTest::newRow("no question type before no instrument") << "" << QList<int>{Instrument::Horn} << noQuestion;
    QTest::newRow("a question type without instruments") << "4" << QList<int>{} << noInstrument;
}

void TstZInsTraLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(QList<int>, instruments);
    QFETCH(QString, message);
    TZInsTraLevel level;
    setQuestions(level, questions);
    setInstruments(level, instruments);
    QCOMPARE(level.check(), message);
}

void TstZInsTraLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("melody");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QList<int>>("instruments");
    // The written part's distance above the sound in semitones, for every key the level
    // can ask of its instruments.
    QTest::addColumn<QList<int>>("distances");

    using namespace Instrument;
    // The distances have to be listed in ascending order and without repeats, because the test
    // compares them with a sorted set. The clarinet adds just 2 here: extended keys are off, so
    // its key range with a distance of 3 is left out.
    QTest::newRow("instruments in B flat") << 143001 << "12" << false << false << QList<int>{Clarinet, Trumpet}
                                           << QList<int>{2};
    QTest::newRow("instruments in F") << 143002 << "1234" << false << false << QList<int>{Horn, EnglishHorn}
                                      << QList<int>{7};
    // The alto saxophone is written a major sixth above its sound, 9 semitones, and the baritone
    // an octave more, 21.
    QTest::newRow("instruments in E flat") << 143003 << "1234" << true << false << QList<int>{AltoSax, BaritoneSax}
                                           << QList<int>{9, 21};
    QTest::newRow("octave transpositions") << 143004 << "1234" << true << false
                                           << QList<int>{Guitar, DoubleBass, Piccolo} << QList<int>{-12, 12};
    // Extended keys bring in every key range of these instruments, hence the 3 of the clarinet's
    // second key and the 0 of the trumpet in C.
    QTest::newRow("all transposing instruments")
        << 143005 << "1234" << true << true
        << QList<int>{Clarinet, Trumpet, Guitar, DoubleBass, Piccolo, Horn, TenorSax, AltoSax, EnglishHorn,
                      BassClarinet, BaritoneSax}
        << QList<int>{-12, 0, 2, 3, 7, 9, 12, 14, 21};
}

// The supplied syllabus's levels: each passes its check and asks the instruments and keys
// its name gives.
void TstZInsTraLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, questions);
    QFETCH(bool, melody);
    QFETCH(bool, extended);
    QFETCH(QList<int>, instruments);
    QFETCH(QList<int>, distances);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/143"));

    TZInsTraLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, InsTraTopicNum, InsTraTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(questionDigits(level), questions);
    QCOMPARE(level.melody, melody);
    QCOMPARE(level.keyExtended, extended);
    // A level with melodies needs at least two bars; without melodies the number is not checked.
    QVERIFY(!melody || level.melodyBars >= 2);
    QList<int> read = instrumentNumbers(level);
    std::sort(read.begin(), read.end());
    std::sort(instruments.begin(), instruments.end());
    QCOMPARE(read, instruments);

    // Every instrument is one the drill can ask, and the keys it asks move the part by
    // the distances the level's name promises.
    TInstrumentList transposing;
    // transposing() collects the instruments that transpose. Equal sizes mean it left none of the
    // level's instruments out.
    level.instruments.instruments.transposing(transposing);
    QCOMPARE(transposing.size(), level.instruments.instruments.size());
    QSet<int> asked;
    for (const auto &instrument : level.instruments.instruments) {
        QList<QSharedPointer<TInstrumentKeyRange>> ranges = instrument->keyRanges;
        // Without extended keys the common key range stands alone. An instrument that has no
        // common range keeps its full list.
        if (!extended && instrument->commonKeyRange())
            ranges = {instrument->commonKeyRange()};
        for (const auto &range : ranges)
            asked.insert(intervalSemitones(range->transposeInterval) + 12 * range->octave);
    }
    QList<int> askedList(asked.begin(), asked.end());
    std::sort(askedList.begin(), askedList.end());
    QCOMPARE(askedList, distances);
}

// The catalogue's transposing key ranges are those of the instruments that transpose, each
// with the instrument's real transposition: how far the written note lies above the sound,
// in semitones, by the instrument in its key. Every other key range sounds as written.
void TstZInsTraLevel::transposingKeyRanges()
{
    using namespace Instrument;
    constexpr int SopranoSax = 32;
    constexpr int Glockenspiel = 22;
    constexpr int Celesta = 37;
    // Instrument, key (signed accidentals), written above sounding.
    const QList<std::tuple<int, int, int>> real{
        {Clarinet, -2, 2},      {Clarinet, 3, 3},         {Trumpet, -2, 2},      {Trumpet, 0, 0},
        {Horn, -1, 7},          {EnglishHorn, -1, 7},     {AltoSax, -3, 9},      {TenorSax, -2, 14},
        {BaritoneSax, -3, 21},  {SopranoSax, -2, 2},      {BassClarinet, -2, 14}, {Piccolo, 0, -12},
        {Guitar, 0, 12},        {DoubleBass, 0, 12},      {Xylophone, 0, -12},   {Glockenspiel, 0, -24},
        {Celesta, 0, -12},
    };
    // Each entry becomes a line of number, key and distance. Sorting is by text, so -12 and 2 need
    // not come in numeric order, but both lists are sorted alike and that is enough for the
    // comparison. A missing, extra or doubled key range makes them differ.
    QStringList expected;
    for (const auto &[instrument, key, distance] : real)
        expected.append(QStringLiteral("%1 %2 %3").arg(instrument).arg(key).arg(distance));
    expected.sort();

    QStringList found;
    for (const auto &instrument : TInstrumentData::instance().instruments) {
        for (const auto &range : instrument->keyRanges) {
            const int distance = intervalSemitones(range->transposeInterval) + 12 * range->octave;
            // A key range counts as transposing when its key has accidentals or its octave is
            // shifted. The trumpet's range at key 0 has neither and must have distance 0, while
            // the piccolo's qualifies by its octave.
            const bool transposingKey = range->key.keySignature.accidentals > 0 || range->octave != 0;
            // The filter judges an instrument as a whole, so it is asked with a list of one. The
            // trumpet transposes in one of its keys and therefore lists its C range as well, with
            // distance 0. An instrument the filter drops is not listed, but each of its ranges
            // must sound as written.
            TInstrumentList one{instrument};
            TInstrumentList transposing;
            one.transposing(transposing);
            if (transposing.isEmpty()) {
                QVERIFY2(distance == 0, qPrintable(instrument->name.text()));
                continue;
            }
            QVERIFY2(transposingKey || distance == 0, qPrintable(instrument->name.text()));
            found.append(QStringLiteral("%1 %2 %3").arg(instrument->number).arg(range->key.signedAccidentals()).arg(distance));
        }
    }
    found.sort();
    QCOMPARE(found, expected);
}

// These tests open no widgets, so the main function without a GUI application is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TstZInsTraLevel)
#include "tst_z_instra_level.moc"

/*
 * Tests the harmony settings of topic levels: storing and reading them in test databases, checking
 * them for problems and handing them to the progression generator. Tonalities, key signatures and
 * progression settings are written as short strings, which helpers turn into a block and back, so
 * that one row of test data can hold a whole level. initTestCase loads time signatures, tonalities
 * and harmony data into shared objects that the later tests need. A small level type passes the
 * database calls on to the block together with its topic and level numbers.
 */
#include "topics/level_harmony/level_harmony.h"

#include "cloud_peer_fixture.h"
#include "content/harmony/har_data.h"
#include "content/music/pitch_range.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/progression/har_progression.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// These topics stand for the three sets of columns and checks. Others share them: in
// bindsTheTopicsColumns_data 249 binds like 157, and 219 like 158.
constexpr int DiatonicTopic = 128;
constexpr int BasicTopic = 157;
constexpr int AdvancedTopic = 158;
// Two levels, so that a query that ignores the level number mixes in rows of the other one and is
// noticed.
constexpr int Level = 1000001;
constexpr int OtherLevel = 1000002;

// In the test data 6/4 (code 10) is stored as TIME_SIG_NUM 110, so that a code written as
// it is shows.
constexpr int SixFour = 10;
constexpr int SixFourNum = 110;

// Meant for the three topics above; any other number gets the advanced table.
QString levelTable(int topic)
{
    switch (topic) {
    case DiatonicTopic:
        return QStringLiteral("Z_DIACHO");
    case BasicTopic:
        return QStringLiteral("Z_CHOPRO");
    default:
        return QStringLiteral("Z_ADVCHOPRO");
    }
}

// A topic level of one of the harmony topics that holds nothing but the block.
class THarmonyLevel : public TTopicLevel
{
public:
    explicit THarmonyLevel(int topic, int level = Level)
    {
        topicNum = topic;
        levelNum = level;
    }

    // The block is told the topic at each call, and the topic decides which columns, child tables
    // and checks apply.
    QString check() const override { return harmony.check(topicNum); }
    void bindValues(TSqlQuery &query) const override { harmony.bindValues(query, topicNum); }
    void readValues(TSqlQuery &query) override { harmony.readValues(query, topicNum); }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return harmony.readChildren(result, batch, levelNum, topicNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return harmony.writeChildren(result, database, levelNum, topicNum);
    }

    TLevelHarmony harmony;
};

// Empty text gives an empty list, since empty parts are skipped. A part that is no number would
// become 0.
QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.append(part.toInt());
    return numbers;
}

// The reverse of numbersOf: {1, 13} gives "1,13" and an empty list gives empty text.
QString textOf(const QList<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(QLatin1Char(','));
}

// Tonalities written as "1[c 1,13|v 10001|i 4|f 1,2] 2[c 16|v |i |f ]": the tonality's
// number, then its chords, vocabulary groups, internal and final cadences.
void setTonalities(TLevelHarmony &block, const QString &spec)
{
    block.clearTonalities();
    // Each of the four lists may be empty, but the space after its letter is required: "2[c |v |i
    // |f ]" is a tonality with nothing in it. Text that does not match is passed over without a
    // message, so a misspelt tonality is simply missing from the block.
    static const QRegularExpression pattern(
        QStringLiteral(R"((\d+)\[c ([\d,]*)\|v ([\d,]*)\|i ([\d,]*)\|f ([\d,]*)\])"));
    auto it = pattern.globalMatch(spec);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        auto tonality = std::make_unique<TLevelHarmonyTonality>(match.captured(1).toInt());
        tonality->chords = numbersOf(match.captured(2));
        tonality->vocabGroups = numbersOf(match.captured(3));
        tonality->internalCadences = numbersOf(match.captured(4));
        tonality->finalCadences = numbersOf(match.captured(5));
        // The block takes over the tonality and enters itself as its owner, which check needs
        // later.
        block.appendTonality(std::move(tonality));
    }
}

// Writes the tonalities in the block's order and in the format that setTonalities reads, so a
// result can be compared directly with such a text.
QString describe(const TLevelHarmony &block)
{
    QStringList parts;
    for (const auto &t : block.tonalities()) {
        parts.append(QStringLiteral("%1[c %2|v %3|i %4|f %5]")
                         .arg(t->tonality)
                         .arg(textOf(t->chords), textOf(t->vocabGroups), textOf(t->internalCadences),
                              textOf(t->finalCadences)));
    }
    return parts.join(QLatin1Char(' '));
}

// Key signatures written as "S0 S2 F3": sharps or flats and their count.
void setKeys(TLevelKeySigs &keys, const QString &spec)
{
    // A new block already has a key signature switched on: messagesAreTranslated gets past that
    // check without setting one. Clearing both arrays first leaves on just the signatures that are
    // named.
    keys.sharps.fill(false);
    keys.flats.fill(false);
    // The first character picks the array and the rest is the index: "F3" sets flats[3]. The count
    // must lie between 0 and MaxAccidentals.
    for (const QString &part : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        (part.at(0) == u'S' ? keys.sharps : keys.flats)[size_t(part.mid(1).toInt())] = true;
}

QString keysOf(const TLevelKeySigs &keys)
{
    // Sharps come before flats and each run rises, so a text compared with this result must be in
    // that order, such as "S2 F0 F3".
    QStringList parts;
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        if (keys.sharps[size_t(i)])
            parts.append(QStringLiteral("S%1").arg(i));
    }
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        if (keys.flats[size_t(i)])
            parts.append(QStringLiteral("F%1").arg(i));
    }
    return parts.join(QLatin1Char(' '));
}

// The progression settings as "lengthInBars,bars,chords,cadences,tempo,time-signature
// code,starting pitch".
void setProgression(TLevelHarmony &block, const QString &spec)
{
    // All seven numbers must be present, as at() does not accept an index past the end.
    // "0,6,5,2,90,10,1" means length in chords, 6 bars, 5 chords, 2 cadences, tempo 90, time
    // signature code 10 and starting pitch 1.
    const QList<int> v = numbersOf(spec);
    block.lengthInBars = v.at(0) != 0;
    block.numberOfBars = v.at(1);
    block.numberOfChords = v.at(2);
    block.numberOfCadences = v.at(3);
    block.tempo = v.at(4);
    block.timeSignature = v.at(5);
    block.startingPitch = v.at(6);
}

QString progressionOf(const TLevelHarmony &block)
{
    // Must keep the order of setProgression, because roundTrip compares texts of both.
    return textOf({block.lengthInBars ? 1 : 0, block.numberOfBars, block.numberOfChords, block.numberOfCadences,
                   block.tempo, block.timeSignature, block.startingPitch});
}

// The level's row with the columns its topic keeps.
QStringList levelRow(const QSqlDatabase &database, int topic, int level = Level)
{
    // Four key signature columns stand for the rest. For a level in "S7" all four are 0, and that
    // signature shows only when roundTrip reads the level back.
    const QString keys = QStringLiteral("KEY_SHARP_0, KEY_SHARP_2, KEY_FLAT_0, KEY_FLAT_3, SHOW_KEY_SIGNATURE");
    const QString progression =
        QStringLiteral("LENGTH_BAR, NUMBER_BAR, NUMBER_CHORD, NUMBER_CADENCES, TEMPO_SIMP, TIME_SIGNATURE, STARTING_PITCH");
    // The order of the columns fixes the order of the values in the row texts of roundTrip_data,
    // where they are separated by "|". A column added here needs a value at the same place in each
    // row of its topic.
    QString columns;
    if (topic == DiatonicTopic)
        columns = QStringLiteral("CS_ROMAN, CS_FIGURED_BASS, ALTERNATE_INVERSION_NAME, ") + keys
            + QStringLiteral(", MAJOR, MINOR");
    else if (topic == BasicTopic)
        columns = QStringLiteral("CS_ROMAN, CS_FIGURED_BASS, ") + keys + QStringLiteral(", ") + progression;
    else
        columns = QStringLiteral("CS_ROMAN, CS_FIGURED_BASS, ") + keys + QStringLiteral(", ") + progression
            + QStringLiteral(", MAJOR, MINOR, VOCAB_USEALL, CADENCE_INTERNAL_USEANY, CADENCE_FINAL_USEANY");
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT %1 FROM %2 WHERE LEVEL_DEF_NUM = %3")
                                                     .arg(columns, levelTable(topic))
                                                     .arg(level));
}

// Every stored child row of the level as "table letter|tonality|number", sorted.
QStringList childRows(const QSqlDatabase &database, int level = Level)
{
    // UNION ALL keeps duplicates, so a child row stored twice shows up twice. The letters sort as
    // C, F, I, V, which is the order that the expected lists must follow.
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT 'C', TONALITY, CHORD_NUM FROM L_HARMONY_CHORD WHERE LEVEL_DEF_NUM = %1 "
                                 "UNION ALL SELECT 'I', TONALITY, SEQUENCE_NUM FROM L_HARMONY_CAD_INTERNAL "
                                 "WHERE LEVEL_DEF_NUM = %1 "
                                 "UNION ALL SELECT 'F', TONALITY, SEQUENCE_NUM FROM L_HARMONY_CAD_FINAL "
                                 "WHERE LEVEL_DEF_NUM = %1 "
                                 "UNION ALL SELECT 'V', TONALITY, VOCAB_NUM FROM L_HARMONY_VOCAB "
                                 "WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2, 3")
                      .arg(level));
}

// The rows every level of the tests starts from: both levels of each topic, with values
// that the writes must replace.
QStringList levelRowStatements()
{
    QStringList statements;
    for (const int level : {Level, OtherLevel}) {
        // The advanced row starts with the switches VOCAB_USEALL 1, CADENCE_INTERNAL_USEANY 0 and
        // CADENCE_FINAL_USEANY 0, the opposite of the 0, 1, 1 that a write must leave behind.
        statements << QStringLiteral("INSERT INTO Z_DIACHO (LEVEL_DEF_NUM, MAJOR, MINOR) VALUES (%1, 0, 0)").arg(level)
                   << QStringLiteral("INSERT INTO Z_CHOPRO (LEVEL_DEF_NUM, CS_FIGURED_BASS) VALUES (%1, 0)").arg(level)
                   << QStringLiteral("INSERT INTO Z_ADVCHOPRO (LEVEL_DEF_NUM, MAJOR, MINOR, VOCAB_USEALL, CADENCE_INTERNAL_USEANY, "
                                     "CADENCE_FINAL_USEANY, CS_FIGURED_BASS) VALUES (%1, 0, 0, 1, 0, 0, 0)")
                          .arg(level);
    }
    return statements;
}

bool readLevel(const QSqlDatabase &database, THarmonyLevel &level, TTaskResult &result)
{
    // Reading takes two steps: the batch fetches the rows of the levels added to it, then the
    // level takes its own values from the batch. The level must therefore be added before run.
    TTopicLevelBatch batch(database);
    batch.addLevel(level.levelNum, level.topicNum, levelTable(level.topicNum));
    // The level is read only when the batch has run. Either failure gives false, with its message
    // in result.
    return batch.run(result, false) && level.readDB(result, batch, levelTable(level.topicNum), TPitchRange(), false);
}

bool writeLevel(const QSqlDatabase &database, THarmonyLevel &level, TTaskResult &result)
{
    // Both flags are raised, because the tests expect the level's own row and its child rows to be
    // written on each call.
    level.valuesModified = true;
    level.childrenModified = true;
    return level.writeDB(result, database, levelTable(level.topicNum));
}

// Every placeholder that a harmony level may bind, so that what a topic binds shows.
const QStringList BindNames{
    QStringLiteral("CS_ROMAN"),     QStringLiteral("CS_FIGURED_BASS"), QStringLiteral("ALTERNATE_INVERSION_NAME"),
    QStringLiteral("KEY_SHARP_0"),  QStringLiteral("KEY_FLAT_7"),      QStringLiteral("SHOW_KEY_SIGNATURE"),
    QStringLiteral("MAJOR"),        QStringLiteral("MINOR"),           QStringLiteral("LENGTH_BAR"),
    QStringLiteral("NUMBER_BAR"),   QStringLiteral("NUMBER_CHORD"),    QStringLiteral("NUMBER_CADENCES"),
    QStringLiteral("TEMPO_SIMP"),   QStringLiteral("TIME_SIGNATURE"),  QStringLiteral("STARTING_PITCH"),
    QStringLiteral("VOCAB_USEALL"), QStringLiteral("CADENCE_INTERNAL_USEANY"), QStringLiteral("CADENCE_FINAL_USEANY")};

// Keeps the order of the list, unlike chordNums; the cadence part of an outcome in
// fillProgressionOptions depends on that order.
QList<int> sequenceNums(const THar_DBSequenceList &list)
{
    QList<int> numbers;
    for (const THar_DBSequence *sequence : list)
        numbers.append(sequence->sequenceNum);
    return numbers;
}

QList<int> chordNums(const THar_DBChordList &list)
{
    QList<int> numbers;
    for (const THar_DBChord *chord : list)
        numbers.append(chord->chordNum);
    // Sorting comes first because unique finds only neighbouring repeats. {13, 1, 13} becomes {1,
    // 13}, so lists with the same chords compare equal whatever their order and repeats.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

class TstLevelHarmony : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void readingRules_data();
    void readingRules();
    void bindsTheTopicsColumns_data();
    void bindsTheTopicsColumns();
    void failuresAreReported();
    void failedWriteRollsBack();
    void sameLevelsThroughTheService();

    void check_data();
    void check();
    void messagesAreTranslated();
    void tonalityList();
    void copiesOwnTheirTonalities();
    void chooseTonalityBlock();
    void fillProgressionOptions_data();
    void fillProgressionOptions();
    void fillProgressionOptionsWithoutTonality();
    void suppliedCadences();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("harmony")};
};

void TstLevelHarmony::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // The order of the statements matters. Number 110 is added with a temporary code, the
    // groupings move from 10 to 110, and then row 10 can be deleted because nothing refers to it.
    // Last, 110 takes over code 10, so that no two rows hold that code at the same time.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_TIME_SIG VALUES (%1, 99, 6, 4, 3)").arg(SixFourNum),
         QStringLiteral("UPDATE C_TIME_SIG_GROUPING SET TIME_SIG_NUM = %1 WHERE TIME_SIG_NUM = %2")
             .arg(SixFourNum)
             .arg(SixFour),
         QStringLiteral("DELETE FROM C_TIME_SIG WHERE TIME_SIG_NUM = %1").arg(SixFour),
         QStringLiteral("UPDATE C_TIME_SIG SET CODE_TIME_SIG_NUM = %1 WHERE TIME_SIG_NUM = %2")
             .arg(SixFour)
             .arg(SixFourNum)});
    QVERIFY(database.isOpen());
    TTaskResult result;
    // These three loads fill shared objects, not the test object. Tests such as check and
    // fillProgressionOptions open no database and still need the tonality names, cadences and
    // vocabulary groups loaded here.
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Makes sure that number and code really differ for 6/4. If they were equal, a time signature
    // stored without translation would go unnoticed in roundTrip.
    QCOMPARE(TTimeSigData::codeForTimeSigNum(SixFourNum), SixFour);
}

void TstLevelHarmony::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstLevelHarmony::roundTrip_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<int>("roman");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("showKeys");
    QTest::addColumn<QString>("progression");
    // In the column order that levelRow uses for the topic; the list of child rows after it
    // follows the sorting of childRows.
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("children");
    // What is read may differ from what was written, because a topic drops what it does not store.
    // The first row writes vocabulary and cadences and gets back chords alone.
    QTest::addColumn<QString>("readTonalities");
    QTest::addColumn<QString>("readProgression");

    // The diatonic-chord levels keep chords only, and mark the tonalities they hold.
    QTest::newRow("diatonic, both tonalities")
        << DiatonicTopic << "1[c 1,13,16|v 10001|i 4|f 1] 2[c 13|v |i |f ]" << 1 << false << true << "S2 F3" << false
        << "0,6,5,2,90,10,1" << QStringList{"1|0|1|0|1|0|1|0|1|1"}
        << QStringList{"C|1|1", "C|1|13", "C|1|16", "C|2|13"} << "1[c 1,13,16|v |i |f ] 2[c 13|v |i |f ]"
        << "1,4,4,1,60,8,0";
    // The row ends in MAJOR 0 and MINOR 1, as just the minor tonality is there. Progression
    // settings are not stored for this topic: they read as "1,4,4,1,60,8,0" here and also in the
    // row above, which wrote "0,6,5,2,90,10,1".
    QTest::newRow("diatonic, minor chords only")
        << DiatonicTopic << "2[c 13,16|v |i |f ]" << 0 << true << false << "S0" << true << "1,4,4,1,60,8,0"
        << QStringList{"0|1|0|1|0|0|0|1|0|1"} << QStringList{"C|2|13", "C|2|16"} << "2[c 13,16|v |i |f ]"
        << "1,4,4,1,60,8,0";
    // The basic progression levels keep every child table and the progression settings;
    // the time signature is stored as its TIME_SIG_NUM.
    QTest::newRow("basic progression")
        << BasicTopic << "2[c 1,13|v 20001,20002|i 11|f 1,2] 1[c 1|v 10001|i |f 3]" << 2 << true << true
        << "S2 F0 F3" << true << "0,6,5,2,90,10,1" << QStringList{"2|1|0|1|1|1|1|0|6|5|2|90|110|1"}
        << QStringList{"C|1|1", "C|2|1", "C|2|13", "F|1|3", "F|2|1", "F|2|2", "I|2|11", "V|1|10001", "V|2|20001",
                       "V|2|20002"}
        << "1[c 1|v 10001|i |f 3] 2[c 1,13|v 20001,20002|i 11|f 1,2]" << "0,6,5,2,90,10,1";
    // A tonality with four empty lists leaves no child row, and this topic has no MAJOR or MINOR
    // column to remember it by, so it is gone after reading.
    QTest::newRow("basic progression, 4/4 in chords")
        << BasicTopic << "1[c |v |i |f ]" << 0 << false << false << "S7" << true << "1,8,12,3,120,8,0"
        << QStringList{"0|0|0|0|0|0|1|1|8|12|3|120|8|0"} << QStringList{} << "" << "1,8,12,3,120,8,0";
    // The advanced ones also mark their tonalities and always store the three switches.
    QTest::newRow("advanced progression")
        << AdvancedTopic << "1[c 618,619|v 10003|i 11,12|f 1]" << 1 << true << false << "S0 S2" << true
        << "1,3,9,2,72,7,1" << QStringList{"1|1|1|1|0|0|1|1|3|9|2|72|7|1|1|0|0|1|1"}
        << QStringList{"C|1|618", "C|1|619", "F|1|1", "I|1|11", "I|1|12", "V|1|10003"}
        << "1[c 618,619|v 10003|i 11,12|f 1]" << "1,3,9,2,72,7,1";
    // The row ends in 0|1|0|1|1: MAJOR 0 and MINOR 1 follow the tonality, while the three switches
    // are the same as in the major row above.
    QTest::newRow("advanced progression, minor")
        << AdvancedTopic << "2[c 58|v |i |f 1]" << 0 << true << false << "S0" << true << "1,4,4,1,60,8,0"
        << QStringList{"0|1|1|0|0|0|1|1|4|4|1|60|8|0|0|1|0|1|1"} << QStringList{"C|2|58", "F|2|1"}
        << "2[c 58|v |i |f 1]" << "1,4,4,1,60,8,0";
}

void TstLevelHarmony::roundTrip()
{
    QFETCH(int, topic);
    QFETCH(QString, tonalities);
    QFETCH(int, roman);
    QFETCH(bool, figuredBass);
    QFETCH(bool, alternate);
    QFETCH(QString, keys);
    QFETCH(bool, showKeys);
    QFETCH(QString, progression);
    QFETCH(QStringList, row);
    QFETCH(QStringList, children);
    QFETCH(QString, readTonalities);
    QFETCH(QString, readProgression);

    const QSqlDatabase database = mDatabases.open(levelRowStatements());
    QVERIFY(database.isOpen());
    THarmonyLevel written(topic);
    setTonalities(written.harmony, tonalities);
    written.harmony.labelOptions.terminology = roman;
    written.harmony.labelOptions.figuredBass = figuredBass;
    written.harmony.labelOptions.germanInversionNames = alternate;
    setKeys(written.harmony.keySigs, keys);
    written.harmony.keySigs.showKeySignature = showKeys;
    setProgression(written.harmony, progression);
    TTaskResult result;
    QVERIFY2(writeLevel(database, written, result), qPrintable(result.fullMessage()));
    // The other level's rows stay as they were.
    THarmonyLevel other(topic, OtherLevel);
    setTonalities(other.harmony, QStringLiteral("1[c 5|v 10002|i 13|f 2]"));
    QVERIFY2(writeLevel(database, other, result), qPrintable(result.fullMessage()));
    // The level is written a second time, now over its own rows. Old child rows that were not
    // removed first would clash with the new ones or appear twice in childRows.
    QVERIFY2(writeLevel(database, written, result), qPrintable(result.fullMessage()));

    QCOMPARE(levelRow(database, topic), row);
    QCOMPARE(childRows(database), children);

    THarmonyLevel read(topic);
    // The level that is read into starts with a tonality that is not stored, which must be gone
    // afterwards.
    setTonalities(read.harmony, QStringLiteral("5[c 99|v |i |f ]"));
    QVERIFY2(readLevel(database, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(describe(read.harmony), readTonalities);
    QCOMPARE(read.harmony.labelOptions.terminology, roman);
    QCOMPARE(read.harmony.labelOptions.figuredBass, figuredBass);
    // Only the diatonic topic stores this option. The basic level written with true therefore
    // comes back with false.
    QCOMPARE(read.harmony.labelOptions.germanInversionNames, topic == DiatonicTopic && alternate);
    QCOMPARE(keysOf(read.harmony.keySigs), keys);
    QCOMPARE(read.harmony.keySigs.showKeySignature, showKeys);
    QCOMPARE(progressionOf(read.harmony), readProgression);
    // Tonalities made while reading need their owner just as appended ones do, since their check
    // asks it for the number of cadences.
    for (const auto &tonality : read.harmony.tonalities())
        QCOMPARE(tonality->owner, &read.harmony);
}

void TstLevelHarmony::readingRules_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<int>("timeSignature");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<QString>("problem");

    // The values are the level, the tonality and then the number of the chord, group or cadence.
    // The rows below fill them in that order.
    const QString chord = QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (%1, %2, %3)");
    const QString vocab = QStringLiteral("INSERT INTO L_HARMONY_VOCAB VALUES (%1, %2, %3)");
    const QString internal = QStringLiteral("INSERT INTO L_HARMONY_CAD_INTERNAL VALUES (%1, %2, %3)");
    const QString final = QStringLiteral("INSERT INTO L_HARMONY_CAD_FINAL VALUES (%1, %2, %3)");

    // A number that the time signatures do not hold does not make the read fail; it gives code 42.
    // The level has no child rows and so no tonality, which is what check then reports.
    QTest::newRow("time signature number not held")
        << BasicTopic << QStringList{"UPDATE Z_CHOPRO SET TIME_SIGNATURE = 77"} << "" << 42 << false
        << "You must select at least one tonality!";
    QTest::newRow("time signature number translated")
        << BasicTopic << QStringList{QStringLiteral("UPDATE Z_CHOPRO SET TIME_SIGNATURE = %1").arg(SixFourNum)} << ""
        << SixFour << false << "You must select at least one tonality!";
    // Tonalities come in the order of their first rows in the batch, which gives them by
    // tonality; other levels' rows are not read.
    QTest::newRow("tonalities in the batch's order")
        << BasicTopic
        << QStringList{chord.arg(Level).arg(2).arg(13), chord.arg(OtherLevel).arg(1).arg(5),
                       chord.arg(Level).arg(1).arg(1), chord.arg(Level).arg(2).arg(16),
                       final.arg(Level).arg(1).arg(1), final.arg(Level).arg(2).arg(1),
                       vocab.arg(Level).arg(1).arg(10001), vocab.arg(Level).arg(2).arg(20001)}
        << "1[c 1|v 10001|i |f 1] 2[c 13,16|v 20001|i |f 1]" << 8 << false << "";
    // This level lacks chords and a final cadence. check returns one problem, and the missing
    // chords come first.
    QTest::newRow("vocabulary rows alone make a tonality")
        << BasicTopic << QStringList{vocab.arg(Level).arg(2).arg(20001)} << "2[c |v 20001|i |f ]" << 8 << false
        << "You haven't selected any chords for the tonality of Minor.";
    QTest::newRow("cadence rows alone make a tonality")
        << AdvancedTopic << QStringList{internal.arg(Level).arg(1).arg(11)} << "1[c |v |i 11|f ]" << 8 << false
        << "You must select some chords for the tonality of Major.";
    // The diatonic-chord levels have no cadences or vocabulary groups, whatever is stored.
    QTest::newRow("diatonic levels read chords only")
        << DiatonicTopic
        << QStringList{chord.arg(Level).arg(1).arg(4), vocab.arg(Level).arg(2).arg(20001),
                       internal.arg(Level).arg(1).arg(11), final.arg(Level).arg(1).arg(1),
                       "UPDATE Z_DIACHO SET CS_FIGURED_BASS = 5"}
        << "1[c 4|v |i |f ]" << 8 << true << "";
}

void TstLevelHarmony::readingRules()
{
    QFETCH(int, topic);
    QFETCH(QStringList, statements);
    QFETCH(QString, tonalities);
    QFETCH(int, timeSignature);
    QFETCH(bool, figuredBass);
    QFETCH(QString, problem);

    const QSqlDatabase database = mDatabases.open(levelRowStatements() + statements);
    QVERIFY(database.isOpen());
    THarmonyLevel level(topic);
    // The leftover tonality 3 would show in the description if reading added to the list instead
    // of replacing it.
    setTonalities(level.harmony, QStringLiteral("3[c 1|v |i |f 1]"));
    TTaskResult result;
    QVERIFY2(readLevel(database, level, result), qPrintable(result.fullMessage()));
    QCOMPARE(describe(level.harmony), tonalities);
    QCOMPARE(level.harmony.timeSignature, timeSignature);
    // The last row stores 5 in CS_FIGURED_BASS, which must read as true just as 1 does in
    // roundTrip.
    QCOMPARE(level.harmony.labelOptions.figuredBass, figuredBass);
    // The inserted rows name no key signature. The column defaults supply one, so check gets as
    // far as the tonalities.
    QCOMPARE(level.check(), problem);
}

void TstLevelHarmony::bindsTheTopicsColumns_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<QStringList>("bound");

    // KEY_SHARP_0 and KEY_FLAT_7 stand for the whole set of key signature columns, as BindNames
    // has no others.
    const QStringList common{"CS_ROMAN", "CS_FIGURED_BASS", "KEY_SHARP_0", "KEY_FLAT_7", "SHOW_KEY_SIGNATURE"};
    const QStringList progression{"LENGTH_BAR",     "NUMBER_BAR",     "NUMBER_CHORD",  "NUMBER_CADENCES",
                                  "TEMPO_SIMP",     "TIME_SIGNATURE", "STARTING_PITCH"};
    QTest::newRow("diatonic chords") << DiatonicTopic << "2[c 1|v |i |f ]"
                                     << common + QStringList{"ALTERNATE_INVERSION_NAME", "MAJOR=0", "MINOR=1"};
    QTest::newRow("basic progressions") << BasicTopic << "1[c 1|v |i |f ]" << common + progression;
    // 249 must bind the same columns as 157, so the block has to go by a group of topics and not
    // by one number.
    QTest::newRow("sibling basic progressions") << 249 << "1[c 1|v |i |f ]" << common + progression;
    QTest::newRow("advanced progressions")
        << AdvancedTopic << "1[c 1|v |i |f ] 2[c 1|v |i |f ]"
        << common + progression
            + QStringList{"MAJOR=1", "MINOR=1", "VOCAB_USEALL=0", "CADENCE_INTERNAL_USEANY=1",
                          "CADENCE_FINAL_USEANY=1"};
    // Holds major alone, so MINOR is bound as 0 here while the row above binds both as 1.
    QTest::newRow("sibling advanced progressions")
        << 219 << "1[c 1|v |i |f ]"
        << common + progression
            + QStringList{"MAJOR=1", "MINOR=0", "VOCAB_USEALL=0", "CADENCE_INTERNAL_USEANY=1",
                          "CADENCE_FINAL_USEANY=1"};
}

// Each topic binds its own columns and none of the others'.
void TstLevelHarmony::bindsTheTopicsColumns()
{
    QFETCH(int, topic);
    QFETCH(QString, tonalities);
    QFETCH(QStringList, bound);

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QStringList selected;
    // The cast gives each placeholder a type. Firebird cannot work out the type of a parameter
    // that stands alone in a select list and would refuse the statement.
    for (const QString &name : BindNames)
        selected.append(QStringLiteral("CAST(:%1 AS INTEGER)").arg(name));
    TSqlQuery query(database);
    TTaskResult result;
    // RDB$DATABASE is Firebird's system table with a single row. The query is prepared but not
    // executed, since the test only reads back what was bound to it.
    QVERIFY2(query.prepare(result, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(selected.join(u", "))),
             qPrintable(result.fullMessage()));
    TLevelHarmony block;
    setTonalities(block, tonalities);
    block.bindValues(query, topic);

    // The switches that carry a meaning in their value show it.
    const QSet<QString> valued{"MAJOR", "MINOR", "VOCAB_USEALL", "CADENCE_INTERNAL_USEANY", "CADENCE_FINAL_USEANY"};
    QStringList names;
    for (const QString &name : BindNames) {
        const QVariant value = query.boundValue(QLatin1Char(':') + name);
        // A placeholder that the block did not bind has no value and is left out, so a missing
        // column and a superfluous one both show as a difference in the lists.
        if (!value.isValid() || value.isNull())
            continue;
        // Gives "MAJOR=1" for a column of the valued set and just the name, such as "CS_ROMAN",
        // for the others.
        names.append(valued.contains(name) ? name + QLatin1Char('=') + value.toString() : name);
    }
    // Both lists are sorted, so the order in which the block binds its values does not matter.
    names.sort();
    bound.sort();
    QCOMPARE(names, bound);
}

void TstLevelHarmony::failuresAreReported()
{
    // A batch of a topic without harmony tables (chord identification) has none to read.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTopicLevelBatch batch(database);
    batch.addLevel(Level, 124, QStringLiteral("Z_CHO"));
    TTaskResult result;
    // The batch itself runs without an error; the failure comes when the block asks it for a
    // harmony table.
    QVERIFY(batch.run(result, false));
    TLevelHarmony block;
    // The block reads as a diatonic level although the batch was filled for topic 124, so the
    // chord table, the first one it needs, is not there.
    QVERIFY(!block.readChildren(result, batch, Level, DiatonicTopic));
    QCOMPARE(result.message(), QStringLiteral("Table name L_HARMONY_CHORD not found in results"));

    // A refused row fails the write.
    const QSqlDatabase checked = mDatabases.open(
        {QStringLiteral("ALTER TABLE L_HARMONY_CAD_FINAL ADD CONSTRAINT C_TEST_FINAL CHECK (SEQUENCE_NUM < 100)")});
    QVERIFY(checked.isOpen());
    // Final cadence 1 meets the constraint and 101 breaks it, so the error comes from one row
    // among others that are accepted.
    setTonalities(block, QStringLiteral("1[c 1|v 10001|i 11|f 1,101]"));
    TTaskResult writeResult;
    QVERIFY(!block.writeChildren(writeResult, checked, Level, BasicTopic));
    QVERIFY(!writeResult.isOk());
    // The name of the constraint can only come from the database, so its own message must have
    // reached the result.
    QVERIFY2(writeResult.message().contains(QStringLiteral("C_TEST_FINAL")), qPrintable(writeResult.message()));
}

// The block writes inside the caller's transaction: when it fails there, rolling back
// leaves the rows that were stored before.
void TstLevelHarmony::failedWriteRollsBack()
{
    // The stored group 10001 meets the added constraint; the 99999 written below does not.
    const QSqlDatabase database = mDatabases.open(
        levelRowStatements()
        + QStringList{"INSERT INTO L_HARMONY_CHORD VALUES (1000001, 1, 1)",
                      "INSERT INTO L_HARMONY_CAD_FINAL VALUES (1000001, 1, 1)",
                      "INSERT INTO L_HARMONY_VOCAB VALUES (1000001, 1, 10001)",
                      "ALTER TABLE L_HARMONY_VOCAB ADD CONSTRAINT C_TEST_VOCAB CHECK (VOCAB_NUM < 90000)"});
    QVERIFY(database.isOpen());
    const QStringList before = childRows(database);
    // Proves that there are rows to lose. With an empty level the comparison at the end would pass
    // without a rollback.
    QCOMPARE(before, (QStringList{"C|1|1", "F|1|1", "V|1|10001"}));

    TLevelHarmony block;
    setTonalities(block, QStringLiteral("2[c 13,16|v 99999|i 11|f 2]"));
    TTaskResult result;
    {
        // Nothing commits this transaction, so leaving the braces rolls it back. The scope must
        // end before the rows are read again below.
        TSqlTransaction transaction(database);
        QVERIFY(!block.writeChildren(result, database, Level, BasicTopic));
        QVERIFY2(result.message().contains(QStringLiteral("C_TEST_VOCAB")), qPrintable(result.message()));
    }
    QCOMPARE(childRows(database), before);
    // The failed write also leaves the block in memory as it was, so a caller can try again with
    // the same data.
    QCOMPARE(describe(block), QStringLiteral("2[c 13,16|v 99999|i 11|f 2]"));
}

void TstLevelHarmony::sameLevelsThroughTheService()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("peer"), transport, &error),
             qPrintable(error));
    // The same statements fill the local database and the one behind the service, so one expected
    // list holds for both. Columns that are not named keep their defaults. The first level stores
    // its minor chord before the major one, yet major must come first when read.
    const QStringList statements{
        "INSERT INTO Z_DIACHO (LEVEL_DEF_NUM, CS_FIGURED_BASS, ALTERNATE_INVERSION_NAME, KEY_SHARP_3) "
        "VALUES (1000001, 1, 1, 1)",
        "INSERT INTO Z_CHOPRO (LEVEL_DEF_NUM, NUMBER_BAR, TIME_SIGNATURE, STARTING_PITCH, KEY_FLAT_2, CS_FIGURED_BASS) "
        "VALUES (1000002, 6, 7, 1, 1, 0)",
        "INSERT INTO Z_ADVCHOPRO (LEVEL_DEF_NUM, LENGTH_BAR, NUMBER_CHORD, NUMBER_CADENCES, CS_FIGURED_BASS) "
        "VALUES (1000003, 0, 7, 2, 0)",
        "INSERT INTO L_HARMONY_CHORD VALUES (1000001, 2, 13)",
        "INSERT INTO L_HARMONY_CHORD VALUES (1000001, 1, 1)",
        "INSERT INTO L_HARMONY_CHORD VALUES (1000002, 1, 1)",
        "INSERT INTO L_HARMONY_VOCAB VALUES (1000002, 1, 10001)",
        "INSERT INTO L_HARMONY_CAD_FINAL VALUES (1000002, 1, 1)",
        "INSERT INTO L_HARMONY_CHORD VALUES (1000003, 2, 58)",
        "INSERT INTO L_HARMONY_CAD_INTERNAL VALUES (1000003, 2, 11)",
        "INSERT INTO L_HARMONY_CAD_FINAL VALUES (1000003, 2, 1)"};
    const QString path = folder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, statements, &error), qPrintable(error));
    // The cloud connection talks to the process held here, so it has to stay in scope until the
    // last read.
    std::unique_ptr<TCloudPeerProcess> standIn = TCloudPeerFixture::serve(path, authority, &error);
    QVERIFY2(standIn, qPrintable(error));
    const QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("harmony-cloud"), *standIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));
    const QSqlDatabase local = mDatabases.open(statements);
    QVERIFY(local.isOpen());

    // One batch reads all three levels, as opposed to the single level of readLevel. An error
    // comes back as a list with just its message, because QVERIFY cannot be used in a lambda that
    // returns a list; the comparison below then prints it.
    const auto readAll = [](const QSqlDatabase &database) {
        TTopicLevelBatch batch(database);
        const QList<std::pair<int, int>> levels{{1000001, DiatonicTopic}, {1000002, BasicTopic}, {1000003, AdvancedTopic}};
        for (const auto &[level, topic] : levels)
            batch.addLevel(level, topic, levelTable(topic));
        TTaskResult result;
        if (!batch.run(result, false))
            return QStringList{result.fullMessage()};
        QStringList reads;
        for (const auto &[levelNum, topic] : levels) {
            THarmonyLevel level(topic, levelNum);
            if (!level.readDB(result, batch, levelTable(topic), TPitchRange(), false))
                return QStringList{result.fullMessage()};
            reads.append(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(describe(level.harmony), keysOf(level.harmony.keySigs),
                                  progressionOf(level.harmony))
                             .arg(level.harmony.labelOptions.figuredBass)
                             .arg(level.harmony.labelOptions.germanInversionNames));
        }
        return reads;
    };
    // Each text holds tonalities, key signatures, progression settings, figured bass and alternate
    // inversion names. In the first, S3 was stored while S0 and F0 come from the column defaults.
    // In the second, "1,6,4,1,60,7,1" shows the stored 6 bars, time signature 7 and starting pitch
    // 1 among defaults.
    const QStringList expected{
        "1[c 1|v |i |f ] 2[c 13|v |i |f ] S0 S3 F0 1,4,4,1,60,8,0 1 1",
        "1[c 1|v 10001|i |f 1] S0 F0 F2 1,6,4,1,60,7,1 0 0",
        "2[c 58|v |i 11|f 1] S0 F0 0,4,7,2,60,8,0 0 0"};
    QCOMPARE(readAll(local), expected);
    QCOMPARE(readAll(cloud), expected);
}

void TstLevelHarmony::check_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cadences");
    QTest::addColumn<QString>("problem");

    const QString vocabGroups = QStringLiteral(
        "You must select some chord vocabulary groups for the tonality of %1.\nIf there are no vocabulary groups "
        "listed, then you will need to select other combinations of chords.");
    const QString finals = QStringLiteral("You must select one or more final cadence types for the tonality of %1.");
    const QString internals =
        QStringLiteral("You must select one or more internal cadence types for the tonality of %1.");

    // The rest of this block is complete, so the missing key signature is the one thing that can
    // be reported.
    QTest::newRow("no key signature") << BasicTopic << "1[c 1|v 10001|i |f 1]" << "" << 1
                                      << "You must select at least one key signature!";
    QTest::newRow("no tonality") << BasicTopic << "" << "S0" << 1 << "You must select at least one tonality!";
    QTest::newRow("diatonic without chords") << DiatonicTopic << "1[c |v |i |f ]" << "F1" << 1
                                             << "You haven't selected any chords for the tonality of Major.";
    QTest::newRow("diatonic with chords") << DiatonicTopic << "1[c 1|v |i |f ]" << "F1" << 1 << "";
    QTest::newRow("basic without chords") << BasicTopic << "2[c |v 20001|i |f 1]" << "S0" << 1
                                          << "You haven't selected any chords for the tonality of Minor.";
    QTest::newRow("basic without vocabulary") << BasicTopic << "1[c 1|v |i |f 1]" << "S0" << 1
                                              << vocabGroups.arg("Major");
    QTest::newRow("basic without final cadence") << BasicTopic << "1[c 1|v 10001|i 11|f ]" << "S0" << 1
                                                 << finals.arg("Major");
    QTest::newRow("one cadence needs no internal one") << BasicTopic << "1[c 1|v 10001|i |f 1]" << "S0" << 1 << "";
    // The same block as in the row above. The final cadence covers a count of 1; a second cadence
    // has to be an internal one, and none is chosen.
    QTest::newRow("two cadences need an internal one") << BasicTopic << "1[c 1|v 10001|i |f 1]" << "S0" << 2
                                                       << internals.arg("Major");
    // Cadences 4 and 5 both contain the I64 chord. The next row has 11 in place of 5, and this one
    // cadence without it is enough to pass.
    QTest::newRow("internal cadences all through the six-four")
        << BasicTopic << "1[c 1|v 10003|i 4,5|f 1]" << "S0" << 2
        << "The internal cadences that you have chosen for the tonality Major, all use the I64 chord.\n\nYou need to "
           "choose some other cadences, to ensure that we can generate the progression correctly.\nThis is because "
           "I64 cadences can have problems with rhythmic placement.";
    QTest::newRow("one internal cadence without the six-four") << BasicTopic << "1[c 1|v 10003|i 4,11|f 1]" << "S0"
                                                               << 2 << "";
    // Final cadence 4 has chords that group 10001 lacks. The same pair appears in
    // fillProgressionOptions_data, where group 10001 keeps cadence 1 and drops 4.
    QTest::newRow("vocabulary without a usable cadence")
        << BasicTopic << "1[c 1|v 10001|i |f 4]" << "S0" << 1
        << "You have chosen certain chord vocabulary groups without selecting cadences that can be used in those "
           "groups for the tonality Major.\n\nAn example would be if you have chosen a chord vocab group of 'IV I', "
           "and only have a final cadence of 'V - I' selected.\n\nYou need to either select more cadences which have "
           "chords that belong to your chosen chord vocab groups, or deselect some chord vocab groups.";
    // Major is complete, so check must go on through the list to find the problem of Minor.
    QTest::newRow("the second tonality's problem") << BasicTopic << "1[c 1|v 10001|i |f 1] 2[c 1|v |i |f 1]" << "S0"
                                                   << 1 << vocabGroups.arg("Minor");
    QTest::newRow("advanced without chords") << AdvancedTopic << "1[c |v 10001|i |f 1]" << "S0" << 1
                                             << "You must select some chords for the tonality of Major.";
    QTest::newRow("advanced without final cadence") << AdvancedTopic << "2[c 58|v |i |f ]" << "S0" << 1
                                                    << finals.arg("Minor");
    QTest::newRow("advanced, two cadences need an internal one") << AdvancedTopic << "2[c 58|v |i |f 1]" << "S0" << 2
                                                                 << internals.arg("Minor");
    // The same lack of vocabulary groups is a problem for a basic level, as "basic without
    // vocabulary" shows.
    QTest::newRow("advanced needs no vocabulary") << AdvancedTopic << "2[c 58|v |i |f 1]" << "S0" << 1 << "";
    // The empty tonality would be reported for each of the three harmony topics, but not for 124.
    QTest::newRow("other topics check no tonality") << 124 << "1[c |v |i |f ]" << "S0" << 2 << "";
}

void TstLevelHarmony::check()
{
    QFETCH(int, topic);
    QFETCH(QString, tonalities);
    QFETCH(QString, keys);
    QFETCH(int, cadences);
    QFETCH(QString, problem);

    TLevelHarmony block;
    setTonalities(block, tonalities);
    setKeys(block.keySigs, keys);
    block.numberOfCadences = cadences;
    QCOMPARE(block.check(topic), problem);
}

void TstLevelHarmony::messagesAreTranslated()
{
    // The contexts are part of the lookup: the block's own messages belong to TLevelHarmony and
    // those about a single tonality to TLevelHarmonyTonality. Moving a message to the other class
    // would lose its translation.
    TStubTranslator german(
        {{{"TLevelHarmony", "You must select at least one tonality!"}, QStringLiteral("Wähle eine Tonalität!")},
         {{"TLevelHarmonyTonality", "You haven't selected any chords for the tonality of %1."},
          QStringLiteral("Keine Akkorde für %1.")}});
    // Both messages are fetched while the translator is installed and compared after its removal,
    // so that a failed comparison cannot leave it installed for the tests that follow.
    QCoreApplication::installTranslator(&german);
    TLevelHarmony block;
    const QString noTonality = block.check(BasicTopic);
    setTonalities(block, QStringLiteral("1[c |v |i |f ]"));
    const QString noChords = block.check(DiatonicTopic);
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(noTonality, QStringLiteral("Wähle eine Tonalität!"));
    // The name put in for %1 is not in the stub, so it stays "Major" within the German sentence.
    QCOMPARE(noChords, QStringLiteral("Keine Akkorde für Major."));
}

void TstLevelHarmony::tonalityList()
{
    TLevelHarmony block;
    QCOMPARE(block.tonalityIndex(1), -1);
    // tonality() adds a tonality that is not there yet and returns it, whereas tonalityIndex()
    // only looks and gives -1.
    TLevelHarmonyTonality *minor = block.tonality(2);
    QCOMPARE(minor->tonality, 2);
    QCOMPARE(minor->owner, &block);
    QVERIFY(minor->chords.isEmpty());
    minor->chords = {1, 13};
    TLevelHarmonyTonality *major = block.tonality(1);
    // The pointer must still hold after another tonality was added: the list keeps pointers to the
    // tonalities, so its growth does not move them.
    QCOMPARE(block.tonality(2), minor);
    // The index follows the order of adding, not the tonality number: minor was added first and
    // has index 0.
    QCOMPARE(block.tonalityIndex(2), 0);
    QCOMPARE(block.tonalityIndex(1), 1);
    QCOMPARE(block.tonalityIndex(3), -1);

    // Fewer than two chords is too few.
    major->chords = {1};
    // Minor has two chords and passes, Major has one and is named.
    QCOMPARE(block.tonalityWithTooFewChords(), QStringLiteral("Major"));
    major->chords.append(5);
    QCOMPARE(block.tonalityWithTooFewChords(), QString());
    minor->clear();
    minor->internalCadences = {11};
    // clear() took the two chords of Minor, and the internal cadence set afterwards does not make
    // up for them.
    QCOMPARE(block.tonalityWithTooFewChords(), QStringLiteral("Minor"));
    minor->vocabGroups = {1};
    minor->finalCadences = {1};
    // clear() empties all four lists but keeps the tonality's number and its place in the block,
    // as the description below shows.
    minor->clear();
    QCOMPARE(describe(block), QStringLiteral("2[c |v |i |f ] 1[c 1,5|v |i |f ]"));

    auto added = std::make_unique<TLevelHarmonyTonality>(3);
    // Taken before the move, since added is null once the block owns the tonality.
    TLevelHarmonyTonality *third = added.get();
    block.appendTonality(std::move(added));
    QCOMPARE(third->owner, &block);
    QCOMPARE(block.tonalityIndex(3), 2);
    // Deletes the tonalities, so minor, major and third must not be used from here on.
    block.clearTonalities();
    QVERIFY(block.tonalities().empty());

    // These tonalities have no owner: the default vocabulary depends on the tonality number and
    // the shared harmony data alone. 1 gives group 10038, 2 gives 20038 and 3 gives none.
    QCOMPARE(TLevelHarmonyTonality(1).defaultVocab(), THarData::instance().vocab(10038));
    QCOMPARE(TLevelHarmonyTonality(2).defaultVocab(), THarData::instance().vocab(20038));
    // The two comparisons above would also hold if both sides were null, that is, if the data
    // lacked the groups.
    QVERIFY(TLevelHarmonyTonality(1).defaultVocab());
    QVERIFY(TLevelHarmonyTonality(2).defaultVocab());
    QCOMPARE(TLevelHarmonyTonality(3).defaultVocab(), nullptr);
}

// A tonality's check reads its owner's number of cadences: copies and moved blocks must
// own their tonalities, not point back at the block they came from.
void TstLevelHarmony::copiesOwnTheirTonalities()
{
    TLevelHarmony block;
    setTonalities(block, QStringLiteral("1[c 618|v |i |f 1]"));
    block.numberOfCadences = 2;
    const QString needsInternal =
        QStringLiteral("You must select one or more internal cadence types for the tonality of Major.");

    TLevelHarmony copy(block);
    // With one cadence the copy needs no internal one, while the original with two does. The
    // result of check therefore tells which block a tonality asks.
    copy.numberOfCadences = 1;
    QCOMPARE(copy.check(AdvancedTopic), QString());
    QCOMPARE(block.check(AdvancedTopic), needsInternal);
    // The copy has tonalities of its own, so emptying one of them must not reach the original.
    copy.tonality(1)->chords.clear();
    QCOMPARE(describe(block), QStringLiteral("1[c 618|v |i |f 1]"));

    TLevelHarmony assigned;
    // Kept apart from the declaration, so that the assignment runs and not the copy constructor.
    assigned = block;
    assigned.numberOfCadences = 1;
    QCOMPARE(assigned.check(AdvancedTopic), QString());
    QCOMPARE(assigned.tonalities().front()->owner, &assigned);

    // The tonalities change hands here without being copied, so their owner has to be set to the
    // new block. assigned is not used after this.
    TLevelHarmony moved(std::move(assigned));
    QCOMPARE(moved.tonalities().front()->owner, &moved);
    QCOMPARE(moved.check(AdvancedTopic), QString());
    TLevelHarmony moveAssigned;
    moveAssigned = std::move(moved);
    QCOMPARE(moveAssigned.tonalities().front()->owner, &moveAssigned);
    QCOMPARE(describe(moveAssigned), QStringLiteral("1[c 618|v |i |f 1]"));
}

void TstLevelHarmony::chooseTonalityBlock()
{
    TLevelHarmony block;
    // Without tonalities there is nothing to draw, and the result is null instead of an error.
    QCOMPARE(block.chooseTonalityBlock(), nullptr);
    setTonalities(block, QStringLiteral("1[c |v |i |f ] 2[c |v |i |f ] 3[c |v |i |f ]"));
    // Indexed by tonality number less 1, which needs the block to hold exactly the tonalities 1 to
    // 3.
    QList<int> counts(3, 0);
    // The seeds are fixed, so each run gives the same counts. With 600 draws from three tonalities
    // about 200 are expected for each, and 141 to 259 are accepted.
    for (unsigned seed = 1; seed <= 600; ++seed) {
        TRandom::seed(seed);
        const TLevelHarmonyTonality *chosen = block.chooseTonalityBlock();
        QVERIFY(chosen);
        QCOMPARE(chosen->owner, &block);
        ++counts[chosen->tonality - 1];
    }
    // Each as likely: far from a third would be a biased draw.
    for (const int count : counts)
        QVERIFY2(count > 140 && count < 260, qPrintable(textOf(counts)));
}

void TstLevelHarmony::fillProgressionOptions_data()
{
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<bool>("advanced");
    // Ends up as the aural parameter of the generator. The flag after it sets maxAltoBelowTenor to
    // 0 instead of 2.
    QTest::addColumn<bool>("thirdFlag");
    QTest::addColumn<bool>("clearCount");
    QTest::addColumn<bool>("lengthInBars");
    // What the generator may end up with, each seen over the seeds: the vocabulary (empty
    // for none) with the level's chords added ("+"), then ":" the internal and "/" the
    // final cadences it keeps.
    QTest::addColumn<QStringList>("outcomes");

    // The stored group 10001 is not used: an advanced level takes the default vocabulary 10038,
    // adds its own chord 618, and keeps internal cadence 11 and the final cadences 1 and 4.
    QTest::newRow("advanced major takes the default vocabulary")
        << "1[c 618|v 10001|i 11|f 1,4]" << true << true << false << true << QStringList{"10038+618:11/1,4"};
    QTest::newRow("advanced minor takes the default vocabulary")
        << "2[c 58|v 20001|i |f 1]" << true << false << true << false << QStringList{"20038+58:/1"};
    // Tonality 3 has no default vocabulary, so the generator gets neither chords nor the final
    // cadence 1.
    QTest::newRow("advanced, other tonality has no vocabulary")
        << "3[c 1|v |i |f 1]" << true << true << false << true << QStringList{":/"};
    // A cadence whose chords the vocabulary lacks is left out by the generator.
    QTest::newRow("basic draws one of the groups")
        << "1[c 1|v 10001,10003|i 11|f 1,4]" << false << true << true << true
        << QStringList{"10001:11/1", "10003:11/1,4"};
    // Without a vocabulary the cadences are dropped too, so neither 11 nor 1 appears in the
    // outcome.
    QTest::newRow("basic with a group the data lacks") << "1[c 1|v 99999|i 11|f 1]" << false << true << false << true
                                                        << QStringList{":/"};
    QTest::newRow("basic without groups") << "1[c 1|v |i 11|f 1]" << false << true << false << false
                                          << QStringList{":/"};
    // Each tonality has one group of its own, so the outcome tells which tonality was drawn.
    QTest::newRow("either tonality")
        << "1[c 1|v 10001|i |f 1] 2[c 1|v 20002|i |f 1]" << false << true << false << true
        << QStringList{"10001:/1", "20002:/1"};
}

void TstLevelHarmony::fillProgressionOptions()
{
    QFETCH(QString, tonalities);
    QFETCH(bool, advanced);
    QFETCH(bool, thirdFlag);
    QFETCH(bool, clearCount);
    QFETCH(bool, lengthInBars);
    QFETCH(QStringList, outcomes);

    const THarData &data = THarData::instance();
    // The chord list each outcome stands for.
    QHash<QString, QList<int>> expectedChords;
    for (const QString &outcome : outcomes) {
        // "10038+618:11/1,4" is cut at the colon into "10038+618" and then at the plus into group
        // 10038 and the added chord 618. The outcome ":/" leaves empty text and so an empty chord
        // list.
        const QString vocab = outcome.section(u':', 0, 0);
        QList<int> chords;
        if (!vocab.isEmpty()) {
            const THar_DBVocab *found = data.vocab(vocab.section(u'+', 0, 0).toInt());
            QVERIFY(found);
            // An added chord must not belong to the vocabulary already: it would be listed twice
            // here, while chordNums gives it once for the generator.
            chords = chordNums(found->chords) + numbersOf(vocab.section(u'+', 1));
            std::sort(chords.begin(), chords.end());
        }
        expectedChords.insert(outcome, chords);
    }

    TLevelHarmony block;
    setTonalities(block, tonalities);
    setKeys(block.keySigs, QStringLiteral("S0 S3 F2"));
    block.labelOptions.terminology = 2;
    block.labelOptions.figuredBass = false;
    block.lengthInBars = lengthInBars;
    block.numberOfBars = 6;
    block.numberOfChords = 9;
    block.numberOfCadences = 2;
    block.timeSignature = 7;

    QSet<QString> seen;
    QSet<int> signatures;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        // A new generator for each seed, so that nothing set in an earlier round can hide a value
        // that is not set in this one.
        THar_Progression generator(data);
        block.fillProgressionOptions(generator, thirdFlag, advanced, clearCount);
        const THar_ProgressionParams &params = generator.parameters();
        QCOMPARE(params.advanced, advanced);
        QVERIFY(!params.anacrusis);
        QCOMPARE(params.aural, thirdFlag);
        QCOMPARE(params.cadences, 2);
        QCOMPARE(params.labelOptions.terminology, 2);
        QCOMPARE(params.labelOptions.figuredBass, false);
        QCOMPARE(params.labelOptions.figuredSystem, FiguredSystemNS::FiguredSystem::Unknown);
        QCOMPARE(params.lengthInBars, lengthInBars);
        // Bars and chords are set to different numbers, 6 and 9, so the length shows which of the
        // two was taken.
        QCOMPARE(params.length, lengthInBars ? 6 : 9);
        QCOMPARE(params.timeSignature, 7);
        QVERIFY(params.voiceLeading);
        QCOMPARE(params.maxAltoBelowTenor, clearCount ? 0 : 2);

        const TKey key = generator.key();
        QVERIFY(block.tonalityIndex(int(key.keyTonality)) >= 0);
        // Puts the signature into one signed number, sharps above zero and flats below: "S3" gives
        // 3, "F2" gives -2 and "S0" gives 0.
        const int signature = key.keySignature.sharps ? key.keySignature.accidentals : -key.keySignature.accidentals;
        QVERIFY2(QList<int>({0, 3, -2}).contains(signature), qPrintable(QString::number(signature)));
        signatures.insert(signature);

        const QList<int> chords = chordNums(generator.workingChords());
        const QString cadences = QStringLiteral(":%1/%2").arg(textOf(sequenceNums(generator.internalCadences())),
                                                             textOf(sequenceNums(generator.finalCadences())));
        QString outcome;
        // An outcome is recognised by its chord list together with its cadences. Groups 10001 and
        // 10003, for example, also differ in whether final cadence 4 is kept.
        for (auto it = expectedChords.cbegin(); it != expectedChords.cend(); ++it) {
            if (it.value() == chords && it.key().endsWith(cadences))
                outcome = it.key();
        }
        QVERIFY2(!outcome.isEmpty(), qPrintable(textOf(chords) + cadences));
        // The vocabulary belongs to the tonality of the key.
        if (const THar_DBVocab *vocab = data.vocab(outcome.section(u':', 0, 0).section(u'+', 0, 0).toInt()))
            QCOMPARE(key.keyTonality == TTonalityNS::tonMajor, vocab->major);
        seen.insert(outcome);
    }
    // Each round matched an expected outcome, so equal sizes mean that every one of them was drawn
    // at least once. The same holds for the three key signatures below.
    QCOMPARE(seen.size(), outcomes.size());
    QCOMPARE(signatures.size(), 3);
}

void TstLevelHarmony::fillProgressionOptionsWithoutTonality()
{
    TLevelHarmony block;
    block.numberOfCadences = 3;
    block.lengthInBars = false;
    block.numberOfChords = 11;
    THar_Progression generator(THarData::instance());
    // Having no tonality is no error here: the counts, the length and the time signature are still
    // handed over.
    block.fillProgressionOptions(generator, false, false, false);
    QCOMPARE(generator.parameters().cadences, 3);
    QCOMPARE(generator.parameters().length, 11);
    QVERIFY(!generator.parameters().aural);
    QCOMPARE(generator.parameters().timeSignature, int(TTimeSigNS::ts44));
    // The key stays that of a new generator, as there is no tonality to draw one for.
    QCOMPARE(generator.key(), TKey());
    QVERIFY(generator.workingChords().isEmpty());
    QVERIFY(generator.internalCadences().isEmpty());
    QVERIFY(generator.finalCadences().isEmpty());
}

// The supplied cadences and default vocabularies the block relies on: a cadential
// six-four opens its cadence on a strong beat and resolves to the dominant, and the default
// vocabularies hold chords of their own mode only.
void TstLevelHarmony::suppliedCadences()
{
    const THarData &data = THarData::instance();
    int sixFourCadences = 0;
    for (const THar_DBSequence *sequence : data.sequences) {
        // Leaves out sequences that are no cadence and cadences without chord 3, the cadential
        // six-four.
        if (sequence->cadence == 0 || !sequence->chords.findChord(3))
            continue;
        ++sixFourCadences;
        QCOMPARE(sequence->chords.constFirst()->chordNum, 3);
        QVERIFY(sequence->startBeatStrong);
        QVERIFY(!sequence->startBeatWeak);
        // Needs a second chord in each of these cadences. 13 and 30 are the two chords accepted as
        // the dominant that the six-four resolves to.
        const int next = sequence->chords.at(1)->chordNum;
        QVERIFY2(next == 13 || next == 30, qPrintable(QString::number(sequence->sequenceNum)));
    }
    // Without this the loop would also pass if the data held no such cadence.
    QVERIFY(sixFourCadences >= 3);
    // 4, 5 and 14 each contain the six-four. A single cadence without it, here 13, is enough for
    // false, which is why check accepts such a mix.
    QVERIFY(data.cadencesAllUseI64({4, 5, 14}));
    QVERIFY(!data.cadencesAllUseI64({4, 13}));

    for (const auto &[number, major] : {std::pair{10038, true}, std::pair{20038, false}}) {
        const THar_DBVocab *vocab = data.vocab(number);
        QVERIFY(vocab);
        QCOMPARE(vocab->major, major);
        // Only the flag of the vocabulary's own mode is asked for, so a chord that belongs to both
        // modes passes in either.
        for (const THar_DBChord *chord : vocab->chords)
            QVERIFY2(major ? chord->major : chord->minor, qPrintable(QString::number(chord->chordNum)));
    }
}

// Runs with a QCoreApplication, since no test here uses a widget.
QTEST_GUILESS_MAIN(TstLevelHarmony)
#include "tst_level_harmony.moc"

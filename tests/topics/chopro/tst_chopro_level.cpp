/*
 * Checks how a chord progression level is stored, defaulted and validated, and that the supplied
 * levels can generate progressions. Levels are compared by flattening them to text with
 * levelText(), so a mismatch shows as two differing strings. Tests that must prove old values are
 * gone first fill the level through changeEverything(), then read or reset it. readLevel() is the
 * common way in from the database, and mDatabases opens one for each test that needs it. The
 * shared tonality, time signature and harmony tables are loaded before the first test.
 */
#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/progression/har_chord_slot.h"
#include "content/progression/har_progression.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "topics/chopro/chopro_level.h"

#include "content/music/pitch_range.h"

#include <QtTest/QTest>

#include <algorithm>

namespace {

// The same number keys the inserted row, the level written and the level read; if they differed,
// the read would not find what was written.
constexpr int LevelNum = 1000001;

// Any topic other than the advanced one gets the basic table, so callers pass one of the two
// topics that have a table here.
QString tableOf(int topic)
{
    return topic == TChoProLevel::AdvancedTopic ? QStringLiteral("Z_ADVCHOPRO") : QStringLiteral("Z_CHOPRO");
}

// Keeps the order of the list, so two lists with the same numbers in another order give different
// texts; an empty list gives an empty text.
QString numbers(const QList<int> &list)
{
    QStringList texts;
    for (const int n : list)
        texts.append(QString::number(n));
    return texts.join(u',');
}

// Every parameter of a level as one text.
QString levelText(const TChoProLevel &level)
{
    // One group of three digits per row, in the order enter, show, hide: 100 is a row to enter,
    // 011 one both shown and hidden.
    QString rows;
    for (const TChoProVoiceOptions &o : level.voiceOptions)
        rows += QStringLiteral("%1%2%3 ").arg(int(o.enter)).arg(int(o.show)).arg(int(o.hide));
    QString keySigs;
    for (const bool on : level.harmony.keySigs.sharps)
        keySigs += on ? QLatin1Char('1') : QLatin1Char('0');
    keySigs += QLatin1Char('/');
    for (const bool on : level.harmony.keySigs.flats)
        keySigs += on ? QLatin1Char('1') : QLatin1Char('0');
    QStringList tonalities;
    for (const auto &t : level.harmony.tonalities()) {
        // Chords are sorted in a copy, so their order does not count in the comparison. Vocabulary
        // groups and cadences are left as stored, so theirs does.
        QList<int> chords = t->chords;
        std::sort(chords.begin(), chords.end());
        tonalities.append(QStringLiteral("%1[c %2|v %3|i %4|f %5]")
                              .arg(t->tonality)
                              .arg(numbers(chords), numbers(t->vocabGroups), numbers(t->internalCadences),
                                   numbers(t->finalCadences)));
    }
    const TLevelHarmony &h = level.harmony;
    // Each arg() call fills the lowest marker still open, so the calls must stay in the order of
    // the numbers in the text. A new parameter needs a marker and a call at the same position, or
    // the later values land under the wrong labels.
    return QStringLiteral("questions %1%2%3; playback %4 first chord %5 first note %6; rows %7; roman %8 figured %9; "
                          "keys %10 shown %11; bars %12 %13 chords %14 cadences %15 tempo %16 time %17 pitch %18; %19")
        .arg(int(level.questionTypes[0]))
        .arg(int(level.questionTypes[1]))
        .arg(int(level.questionTypes[2]))
        .arg(int(level.answerPlayback))
        .arg(int(level.displayFirstChord))
        .arg(int(level.displayFirstNote))
        .arg(rows.trimmed())
        .arg(h.labelOptions.terminology)
        .arg(int(h.labelOptions.figuredBass))
        .arg(keySigs)
        .arg(int(h.keySigs.showKeySignature))
        .arg(int(h.lengthInBars))
        .arg(h.numberOfBars)
        .arg(h.numberOfChords)
        .arg(h.numberOfCadences)
        .arg(h.tempo)
        .arg(h.timeSignature)
        .arg(h.startingPitch)
        .arg(tonalities.join(u' '));
}

// The level is first registered with the batch, and its numbers are set before readDB() runs. If
// the batch fails, readDB() is skipped and the level keeps its other old values; the reason is
// left in result.
bool readLevel(const QSqlDatabase &database, TChoProLevel &level, int levelNum, int topic, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, topic, tableOf(topic));
    level.levelNum = levelNum;
    level.topicNum = topic;
    return batch.run(result, false) && level.readDB(result, batch, tableOf(topic), TPitchRange(), false);
}

// Replaces all four lists of the tonality, so nothing set earlier in them survives. It may be
// called right after clearTonalities(), as changeEverything() does.
void setTonality(TLevelHarmony &harmony, int tonality, const QList<int> &chords, const QList<int> &vocab,
                 const QList<int> &internal, const QList<int> &final)
{
    TLevelHarmonyTonality *t = harmony.tonality(tonality);
    t->chords = chords;
    t->vocabGroups = vocab;
    t->internalCadences = internal;
    t->finalCadences = final;
}

// Needs topicNum set beforehand, because the vocabulary groups depend on it. A parameter added to
// the level should be given an unusual value here and a place in levelText(); otherwise the tests
// would not notice it being lost.
void changeEverything(TChoProLevel &level)
{
    level.questionTypes = {false, true, true};
    level.answerPlayback = true;
    level.displayFirstChord = true;
    level.displayFirstNote = true;
    // Gives 110, 011, 100, 010 and 111 from the first row to the last. No two rows are alike, so a
    // row stored in the wrong place shows up in the text.
    for (int row = 0; row < TChoProLevel::RowCount; ++row)
        level.voiceOptions[size_t(row)] = {row % 2 == 0, row != 2, row == 1 || row == 4};
    level.harmony.labelOptions.terminology = 2;
    level.harmony.labelOptions.figuredBass = false;
    level.harmony.keySigs.sharps = {false, true, true, false, false, false, false, true};
    level.harmony.keySigs.flats = {false, false, false, true, false, false, false, false};
    level.harmony.keySigs.showKeySignature = false;
    level.harmony.lengthInBars = false;
    level.harmony.numberOfBars = 7;
    level.harmony.numberOfChords = 9;
    level.harmony.numberOfCadences = 3;
    level.harmony.tempo = 84;
    level.harmony.timeSignature = TTimeSigNS::ts34;
    level.harmony.startingPitch = 1;
    level.harmony.clearTonalities();
    // Just the basic topic gets a vocabulary group; for the advanced topic the list stays empty.
    setTonality(level.harmony, 2, {1, 10, 13}, level.topicNum == TChoProLevel::BasicTopic ? QList<int>{20001} : QList<int>{},
                {11}, {1, 3});
}

} // namespace

class TstChoProLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void storedDefaultsAreANewLevel_data();
    void storedDefaultsAreANewLevel();
    void defaultRows_data();
    void defaultRows();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-level")};
};

// The harmony loader reports its problems in a list, so that list is checked for being empty. A
// failure here stops Qt Test from running the tests.
void TstChoProLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void TstChoProLevel::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstChoProLevel::roundTrip_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<bool>("changed");
    QTest::newRow("basic, new level") << TChoProLevel::BasicTopic << false;
    QTest::newRow("basic, every column changed") << TChoProLevel::BasicTopic << true;
    QTest::newRow("advanced, every column changed") << TChoProLevel::AdvancedTopic << true;
}

// What is written is what is read back; a level read in place of another keeps nothing of it.
void TstChoProLevel::roundTrip()
{
    QFETCH(int, topic);
    QFETCH(bool, changed);
    // The row is inserted with its key alone before the level is written, leaving the other
    // columns to the database's defaults.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(tableOf(topic)).arg(LevelNum)});
    QVERIFY(database.isOpen());

    TChoProLevel written;
    written.topicNum = topic;
    written.initDefaults();
    if (changed)
        changeEverything(written);
    else
        setTonality(written.harmony, 1, {1, 10, 13}, {10001}, {}, {1});
    // The level was filled in memory, so its number and both modified flags are set by hand before
    // writing.
    written.levelNum = LevelNum;
    written.valuesModified = true;
    written.childrenModified = true;
    TTaskResult result;
    QVERIFY2(written.writeDB(result, database, tableOf(topic)), qPrintable(result.fullMessage()));

    TChoProLevel read;
    read.topicNum = topic;
    // The level read into starts out different from the one written: full of changed values when
    // defaults were written, untouched when changed values were. A column that readDB() skips
    // therefore shows as a difference.
    if (!changed)
        changeEverything(read);
    QVERIFY2(readLevel(database, read, LevelNum, topic, result), qPrintable(result.fullMessage()));
    QCOMPARE(levelText(read), levelText(written));
    QVERIFY(!read.voicesSelectable);
}

void TstChoProLevel::storedDefaultsAreANewLevel_data()
{
    QTest::addColumn<int>("topic");
    QTest::newRow("basic") << TChoProLevel::BasicTopic;
    QTest::newRow("advanced") << TChoProLevel::AdvancedTopic;
}

// A row the database made holds what a new level of the topic holds.
void TstChoProLevel::storedDefaultsAreANewLevel()
{
    QFETCH(int, topic);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(tableOf(topic)).arg(LevelNum)});
    QVERIFY(database.isOpen());
    TChoProLevel level;
    level.topicNum = topic;
    // Without this, a column left unread could pass by already holding its default.
    changeEverything(level);
    TTaskResult result;
    QVERIFY2(readLevel(database, level, LevelNum, topic, result), qPrintable(result.fullMessage()));
    TChoProLevel fresh;
    fresh.topicNum = topic;
    fresh.initDefaults();
    QCOMPARE(levelText(level), levelText(fresh));
}

void TstChoProLevel::defaultRows_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("selectable");
    // Rows run from the bass up with the chord symbols last. 001 four times and then 100 hides the
    // voices and asks for the chords; 100 010 010 100 010 asks for bass and soprano and shows the
    // rest.
    QTest::newRow("157") << 157 << "001 001 001 001 100" << false;
    QTest::newRow("158") << 158 << "001 001 001 001 100" << false;
    QTest::newRow("213") << 213 << "001 001 001 001 100" << true;
    QTest::newRow("248") << 248 << "100 010 010 100 010" << true;
    QTest::newRow("249") << 249 << "100 010 010 100 010" << true;
}

// The answer rows a new level starts with, by topic number.
void TstChoProLevel::defaultRows()
{
    QFETCH(int, topic);
    QFETCH(QString, rows);
    QFETCH(bool, selectable);
    TChoProLevel level;
    level.topicNum = topic;
    // Starts from changed rows, so the expected ones can come from initDefaults() alone.
    changeEverything(level);
    level.initDefaults();
    QString text;
    for (const TChoProVoiceOptions &o : level.voiceOptions)
        text += QStringLiteral("%1%2%3 ").arg(int(o.enter)).arg(int(o.show)).arg(int(o.hide));
    QCOMPARE(text.trimmed(), rows);
    QCOMPARE(level.voicesSelectable, selectable);
}

void TstChoProLevel::check_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("tonality");
    QTest::addColumn<QString>("message");

    const QString valid = QStringLiteral("001 001 001 001 100");
    QTest::newRow("valid") << 157 << "100" << valid << true << "";
    QTest::newRow("no question type") << 157 << "000" << valid << true << "You must select at least one question type!";
    QTest::newRow("third question type alone") << 158 << "001" << valid << true << "";
    // The same kind of empty row that is reported for topics 213 and 219 passes here, since topic
    // 157 expects no message about its rows.
    QTest::newRow("rows unchecked on the basic topic") << 157 << "100" << "000 000 000 000 000" << true << "";
    QTest::newRow("tenor row empty") << 213 << "100" << "001 000 001 001 100" << true
                                     << "You must select Enter, Show or Hide for Tenor voice.";
    QTest::newRow("chord row empty") << 219 << "100" << "001 001 001 001 000" << true
                                     << "You must select Enter, Show or Hide for Chord Names.";
    // The first row is both shown and hidden, which is accepted; what is reported is that no row
    // has its first digit set.
    QTest::newRow("nothing entered") << 248 << "100" << "011 010 010 010 010" << true
                                     << "You must select Enter for at least one voice or Chord Names.";
    QTest::newRow("entered with show and hide") << 249 << "100" << "111 010 010 010 010" << true << "";
    QTest::newRow("no tonality") << 157 << "100" << valid << false << "You must select at least one tonality!";
}

// The first problem of a level, in the order the checks run.
void TstChoProLevel::check()
{
    QFETCH(int, topic);
    QFETCH(QString, questions);
    QFETCH(QString, rows);
    QFETCH(bool, tonality);
    QFETCH(QString, message);

    TChoProLevel level;
    level.topicNum = topic;
    // The defaults come first, because the question types and rows set below would otherwise be
    // overwritten by them.
    level.initDefaults();
    for (int i = 0; i < 3; ++i)
        level.questionTypes[size_t(i)] = questions.at(i) == u'1';
    const QStringList rowTexts = rows.split(u' ');
    for (int row = 0; row < TChoProLevel::RowCount; ++row) {
        const QString r = rowTexts.at(row);
        level.voiceOptions[size_t(row)] = {r.at(0) == u'1', r.at(1) == u'1', r.at(2) == u'1'};
    }
    // When false, the level keeps the tonalities initDefaults() left, and the expected message
    // relies on there being none.
    if (tonality) {
        // The chords and vocabulary groups follow the kind of topic: one chord and no group for
        // the advanced kind, three chords and a group for the other.
        const bool advanced = TLevelHarmony::isAdvancedProgressionTopic(topic);
        setTonality(level.harmony, 1, advanced ? QList<int>{34} : QList<int>{1, 10, 13},
                    advanced ? QList<int>{} : QList<int>{10001}, {}, {1});
    }
    QCOMPARE(level.check(), message);
}

void TstChoProLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<int>("mostAccidentals");
    for (int topic : {157, 158}) {
        for (int i = 1; i <= 5; ++i) {
            // The level number carries its topic: 157 and 4 give 157004, and the test gets 157
            // back by dividing by 1000.
            const int num = topic * 1000 + i;
            // "Secondary dominants" left the supplied syllabus: the advanced editor cannot hold it.
            if (num == 158001)
                continue;
            // The largest number of sharps or flats allowed: 1 for 157001, 3 for 157004, 157005
            // and 158005, and 2 for the others.
            QTest::addRow("%d", num) << num << (num == 157001 ? 1 : (num >= 157004 && num <= 157005) || num == 158005 ? 3 : 2);
        }
    }
}

// Every chord progression level of the supplied syllabus is valid, shows the four voices and
// asks for the chord symbols, keeps to its key signatures, and generates progressions from
// seeded numbers whose chords are those of its tonality (with every chord of the key for the
// advanced topic) and whose length is what it asks.
void TstChoProLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(int, mostAccidentals);
    const int topic = levelNum / 1000;
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Confirms that the syllabus files the level under the topic worked out from its number, since
    // that topic also picks the table to read.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT TOPIC_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toInt(),
             topic);
    TChoProLevel level;
    TTaskResult result;
    QVERIFY2(readLevel(database, level, levelNum, topic, result), qPrintable(result.fullMessage()));
    QVERIFY2(level.check().isEmpty(), qPrintable(level.check()));
    QString rows;
    for (const TChoProVoiceOptions &o : level.voiceOptions)
        rows += QStringLiteral("%1%2%3 ").arg(int(o.enter)).arg(int(o.show)).arg(int(o.hide));
    QCOMPARE(rows.trimmed(), QStringLiteral("010 010 010 010 100"));
    // The index is the number of accidentals, with 0 for none. For a limit of 2, entries 0 to 2
    // must be on and 3 to 7 off, alike for sharps and flats.
    for (int count = 0; count <= 7; ++count) {
        QCOMPARE(level.harmony.keySigs.sharps[size_t(count)], count <= mostAccidentals);
        QCOMPARE(level.harmony.keySigs.flats[size_t(count)], count <= mostAccidentals);
    }

    const bool advanced = topic == TChoProLevel::AdvancedTopic;
    const THarData &data = THarData::instance();
    for (int seed = 1; seed <= 30; ++seed) {
        // Seeding anew on each pass makes every progression depend on its own seed alone, so a
        // seed named in a failure can be rerun by itself.
        TRandom::seed(seed);
        THar_Progression generator(data);
        // The options must be in the generator before generate() is called.
        level.harmony.fillProgressionOptions(generator, true, advanced, false);
        THar_ProgressionLog log;
        log.enabled = true;
        log.keepLines = true;
        // The message shows the last four log lines: with 10 lines it starts at index 6, and with
        // fewer than four at 0 instead of a negative index. This needs keepLines set above.
        QVERIFY2(generator.generate(log), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(log.lines.mid(std::max<qsizetype>(0, log.lines.size() - 4)).join(u'\n'))));
        const int tonality = int(generator.key().keyTonality);
        // The generator picks the tonality, so the block is looked up from its key; a negative
        // index would mean a tonality the level does not have.
        const int blockIndex = level.harmony.tonalityIndex(tonality);
        QVERIFY(blockIndex >= 0);
        // A copy, so the chords appended below for the advanced topic do not alter the level used
        // by the next seed.
        QList<int> allowed = level.harmony.tonalities().at(size_t(blockIndex))->chords;
        if (advanced) {
            const THar_DBVocab *vocab = data.vocab(tonality == 1 ? 10038 : 20038);
            QVERIFY(vocab);
            for (const THar_DBChord *chord : vocab->chords)
                allowed.append(chord->chordNum);
        }
        QList<THar_ChordSlot *> placed;
        generator.chordSlots(placed);
        // With no slots the loop below would pass without checking a single chord.
        QVERIFY(!placed.isEmpty());
        for (const THar_ChordSlot *slot : placed) {
            QVERIFY(slot->chord);
            // A chord also passes when its root chord number is in the list, so a placed chord
            // need not itself be listed.
            QVERIFY2(allowed.contains(slot->chord->chordNum) || allowed.contains(slot->chord->rootChordNum),
                     qPrintable(QStringLiteral("seed %1 chord %2").arg(seed).arg(slot->chord->chordNum)));
        }
        QCOMPARE(generator.bars().barCount(), level.harmony.numberOfBars);
    }
}

// The class with Q_OBJECT is declared in this .cpp, so the .moc include has to stay after it.
QTEST_MAIN(TstChoProLevel)
#include "tst_chopro_level.moc"

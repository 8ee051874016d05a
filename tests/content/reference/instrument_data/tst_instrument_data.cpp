#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

class tst_InstrumentData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void findByName_data();
    void findByName();
    void reverseLookups();
    void readsRecordsAndCountsRows();
    void rowsOutsideTheTablesAreSkipped();
    void transposeIntervals_data();
    void transposeIntervals();
    void choiceLists();
    void instrumentForMidi_data();
    void instrumentForMidi();
    void clefsAndRanges();
    void suppliedRangesSound_data();
    void suppliedRangesSound();
    void rangeKeyRangeFallsBackToCompleteRanges();
    void selections();
    void soundDataWithoutTheResourceFile();
    void everyTextIsTranslated();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void tst_InstrumentData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void tst_InstrumentData::findByName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channelIn");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("instrumentNum");
    QTest::addColumn<int>("keyRangeNum");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("playInstrument");

    // Unmatched lookups leave the -1 markers and the channel alone.
    QTest::newRow("instrument name, channel kept") << "Violin" << 3 << true << 1 << 1 << 3 << 41;
    QTest::newRow("any case") << "vIOLIN" << 3 << true << 1 << 1 << 3 << 41;
    QTest::newRow("no channel yet becomes 1") << "Flute" << 0 << true << 4 << 4 << 1 << 74;
    QTest::newRow("instrument itself: common key range") << "Clarinet" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("key range, key first") << "Bb Clarinet" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("key range, flat sign") << "B♭ Clarinet" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("key range, instrument first") << "Clarinet in A" << 2 << true << 5 << 7 << 2 << 72;
    QTest::newRow("key range in lower case") << "clarinet in bb" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("second instrument's range") << "Trumpet in C" << 4 << true << 8 << 10 << 4 << 57;
    QTest::newRow("drum kit: drum channel and its note") << "Drum Kit" << 4 << true << 19 << 20 << 10 << 38;
    QTest::newRow("drum without key range") << "Snare Drum" << 4 << true << 23 << 0 << 10 << 38;
    // The key does not show in the name of a range that does not carry it.
    QTest::newRow("range that does not carry its key") << "Horn in Bb" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("range of another instrument") << "Violin in A" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("key without the instrument") << "Bb" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("unknown") << "Theremin" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("empty") << "" << 3 << false << -1 << -1 << 3 << -1;
}

void tst_InstrumentData::findByName()
{
    QFETCH(QString, text);
    QFETCH(int, channelIn);
    int instrumentNum = -1;
    int keyRangeNum = -1;
    int channel = channelIn;
    int playInstrument = -1;
    QTEST(TInstrumentData::instance().findByName(text, instrumentNum, keyRangeNum, channel, playInstrument), "found");
    QTEST(instrumentNum, "instrumentNum");
    QTEST(keyRangeNum, "keyRangeNum");
    QTEST(channel, "channel");
    QTEST(playInstrument, "playInstrument");
}

void tst_InstrumentData::reverseLookups()
{
    QCOMPARE(TInstrumentData::instrumentName(5), QStringLiteral("Clarinet"));
    QCOMPARE(TInstrumentData::instrumentName(999), QString());
    // Only ranges that show their key have a name; the key goes before the instrument.
    QCOMPARE(TInstrumentData::keyRangeName(6), QStringLiteral("Bb"));
    QCOMPARE(TInstrumentData::keyRangeName(35), QString());
    QCOMPARE(TInstrumentData::keyRangeName(999), QString());
    // What the export writes from a key range and its instrument is found again.
    int instrumentNum = 0;
    int keyRangeNum = 0;
    int channel = 1;
    int playInstrument = 0;
    QVERIFY(TInstrumentData::instance().findByName(TInstrumentData::keyRangeName(18) + QLatin1Char(' ')
                                                       + TInstrumentData::instrumentName(17),
                                                   instrumentNum, keyRangeNum, channel, playInstrument));
    QCOMPARE(instrumentNum, 17);
    QCOMPARE(keyRangeNum, 18);
    // General MIDI program names, counted from 1.
    QCOMPARE(TInstrumentData::midiInstrumentName(1), QStringLiteral("Acoustic Grand Piano"));
    QCOMPARE(TInstrumentData::midiInstrumentName(128), QStringLiteral("Gunshot"));
    QCOMPARE(TInstrumentData::midiInstrumentName(0), QString());
    QCOMPARE(TInstrumentData::midiInstrumentName(129), QString());
}

void tst_InstrumentData::readsRecordsAndCountsRows()
{
    // A small catalogue: questions 1, 2 and 4, two groups, three instruments (one with a
    // second group), their key ranges and knowledge.
    const QSqlDatabase database = mDatabases.open({
        "DELETE FROM C_INSTRUMENT_KNOWLEDGE",
        "DELETE FROM C_INSTRUMENT_ANSWER",
        "DELETE FROM C_INSTRUMENT_QUESTION",
        "DELETE FROM C_INSTRUMENT_KEY_RANGE",
        "DELETE FROM C_INSTRUMENT",
        "DELETE FROM C_INSTRUMENT_GROUP",
        "INSERT INTO C_INSTRUMENT_QUESTION VALUES (1, 'Family?')",
        "INSERT INTO C_INSTRUMENT_QUESTION VALUES (2, 'Sound?')",
        "INSERT INTO C_INSTRUMENT_QUESTION VALUES (4, 'Clef?')",
        "INSERT INTO C_INSTRUMENT_ANSWER VALUES (1, 0, 'Strings')",
        "INSERT INTO C_INSTRUMENT_ANSWER VALUES (1, 1, 'Wind')",
        "INSERT INTO C_INSTRUMENT_ANSWER VALUES (4, 0, 'Treble')",
        "INSERT INTO C_INSTRUMENT_GROUP VALUES (1, 'Strings')",
        "INSERT INTO C_INSTRUMENT_GROUP VALUES (2, 'Keyboard')",
        "INSERT INTO C_INSTRUMENT (INSTRUMENT_NUM, INSTRUMENT_NAME, INSTRUMENT_GROUP, INSTRUMENT_GROUP2, MIDI_NUMBER, "
        "NUMBER_WAVE_FILES) VALUES (7, 'Harp', 1, 2, 47, 3)",
        "INSERT INTO C_INSTRUMENT (INSTRUMENT_NUM, INSTRUMENT_NAME, INSTRUMENT_GROUP) VALUES (3, 'Viola', 1)",
        "INSERT INTO C_INSTRUMENT (INSTRUMENT_NUM, INSTRUMENT_NAME, INSTRUMENT_GROUP, IMAGE_UUID) "
        "VALUES (9, 'Organ', 2, '{6f1c8e62-3c1a-4a8e-9a55-0b1f0f9f3d11}')",
        "INSERT INTO C_INSTRUMENT_KEY_RANGE (INSTRUMENT_KEY_RANGE_NUM, INSTRUMENT_NUM, KEY_ACCIDENTALS, KEY_SHARPS, "
        "CLEF_ALTO, RANGE_PRO_START, OCTAVE) VALUES (40, 3, 0, 1, 1, 'C3', 0)",
        "INSERT INTO C_INSTRUMENT_KEY_RANGE (INSTRUMENT_KEY_RANGE_NUM, INSTRUMENT_NUM, KEY_ACCIDENTALS, KEY_SHARPS, "
        "COMMON) VALUES (41, 7, 0, 1, 1)",
        "INSERT INTO C_INSTRUMENT_KNOWLEDGE VALUES (3, 1, 0)",
        "INSERT INTO C_INSTRUMENT_KNOWLEDGE VALUES (3, 4, 0)",
        // The harp's recordings 3 and 1 (2 names no file), one beyond its three, and one of
        // the viola, which has none.
        "INSERT INTO C_INSTRUMENT_RECORDING VALUES (7, 3, '{0c6b1f1e-8f7e-4e43-9a3c-2f5d0e4b7a13}')",
        "INSERT INTO C_INSTRUMENT_RECORDING VALUES (7, 1, '{0c6b1f1e-8f7e-4e43-9a3c-2f5d0e4b7a11}')",
        "INSERT INTO C_INSTRUMENT_RECORDING VALUES (7, 4, '{0c6b1f1e-8f7e-4e43-9a3c-2f5d0e4b7a14}')",
        "INSERT INTO C_INSTRUMENT_RECORDING VALUES (3, 1, '{0c6b1f1e-8f7e-4e43-9a3c-2f5d0e4b7a31}')",
    });
    QVERIFY(database.isValid());
    TInstrumentData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage())); // a second read replaces
    QCOMPARE(data.rowsRead, 3 + 3 + 2 + 3 + 2 + 2 + 4);
    QCOMPARE(data.questions.size(), 4);
    QVERIFY(data.questions.at(2).text.source().isEmpty());
    QCOMPARE(data.questions.at(0).answers.size(), 2);
    QCOMPARE(data.questions.at(3).answers.at(0).text(), QStringLiteral("Treble"));
    QCOMPARE(data.instruments.numbers(), (QList<int>{3, 7, 9}));
    QCOMPARE(data.instruments.findByNum(7)->groups, (QList<int>{1, 2}));
    QCOMPARE(data.instruments.findByNum(3)->groups, (QList<int>{1}));
    QCOMPARE(data.instruments.findByNum(9)->imageUuid, QUuid::fromString(u"{6f1c8e62-3c1a-4a8e-9a55-0b1f0f9f3d11}"));
    QCOMPARE(data.instruments.findByNum(7)->soundItems,
             (QList<QUuid>{QUuid::fromString(u"{0c6b1f1e-8f7e-4e43-9a3c-2f5d0e4b7a11}"), QUuid(),
                           QUuid::fromString(u"{0c6b1f1e-8f7e-4e43-9a3c-2f5d0e4b7a13}")}));
    QVERIFY(data.instruments.findByNum(3)->soundItems.isEmpty());
    const auto viola = data.instruments.findByNum(3);
    QCOMPARE(viola->knowledgeAnswers.at(0), 0);
    QCOMPARE(viola->knowledgeAnswers.at(1), -1);
    QCOMPARE(viola->knowledgeAnswers.at(3), 0);
    QCOMPARE(data.findKeyRange(40)->instrument.toStrongRef(), viola);
    QCOMPARE(viola->defaultKeyRangeNum(), 40); // none common: the first
    QCOMPARE(data.instruments.findByNum(9)->defaultKeyRangeNum(), 0);
    QCOMPARE(indexOfGroupNum(data.groups, 2), 1);
    QCOMPARE(indexOfGroupNum(data.groups, 5), -1);
    QCOMPARE(data.instruments.indexOfNum(9), 2);
    QCOMPARE(data.instruments.indexOfNum(4), -1);

    TInstrumentList chosen;
    data.instrumentsByNumbers({9, 4, 3, 9}, chosen);
    QCOMPARE(chosen.numbers(), (QList<int>{9, 3, 9}));

    // An unknown key range is a new default one, never null.
    const auto unknown = data.findKeyRange(77);
    QVERIFY(unknown);
    QCOMPARE(unknown->number, 0);
    QCOMPARE(unknown->key, TKey());
    QCOMPARE(unknown->transposeInterval, -1);
    QCOMPARE(unknown->defaultClef(), int(TInstrumentKeyRange::ClefTreble));
    QCOMPARE(unknown->randomClef(), int(TInstrumentKeyRange::ClefNone));
}

void tst_InstrumentData::rowsOutsideTheTablesAreSkipped()
{
    const QSqlDatabase database = mDatabases.open({
        "INSERT INTO C_INSTRUMENT_QUESTION VALUES (0, 'Numbered below one')",
        "INSERT INTO C_INSTRUMENT_QUESTION VALUES (12, 'Too far for knowledge')",
        "INSERT INTO C_INSTRUMENT_ANSWER VALUES (11, 0, 'For a question not read')",
        "INSERT INTO C_INSTRUMENT_KNOWLEDGE VALUES (1, 12, 0)",
        "INSERT INTO C_INSTRUMENT_KNOWLEDGE VALUES (999, 1, 0)",
        "INSERT INTO C_INSTRUMENT_KEY_RANGE (INSTRUMENT_KEY_RANGE_NUM, INSTRUMENT_NUM) VALUES (900, 999)",
    });
    QVERIFY(database.isValid());
    TInstrumentData data;
    TTaskResult result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping"));
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.questions.size(), 12);
    QVERIFY(!data.keyRanges.contains(900));
    QVERIFY(data.questions.at(10).answers.isEmpty());
    QCOMPARE(data.instruments.findByNum(1)->knowledgeAnswers.at(0), 0);
    QCOMPARE(data.findKeyRange(900)->number, 0);
}

void tst_InstrumentData::transposeIntervals_data()
{
    QTest::addColumn<int>("keyRange");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("concertSignedKey");
    QTest::addColumn<int>("writtenSignedKey");

    QTest::newRow("piano in C") << 35 << int(TIntervalNameNS::intUnison) << -1 << -1;
    QTest::newRow("clarinet in Bb") << 6 << int(TIntervalNameNS::intMaj2) << 0 << 2;
    QTest::newRow("clarinet in A") << 7 << int(TIntervalNameNS::intMin3) << 0 << -3;
    QTest::newRow("horn in F") << 16 << int(TIntervalNameNS::intPer5) << -1 << 0;
    QTest::newRow("alto saxophone in Eb") << 18 << int(TIntervalNameNS::intMaj6) << -3 << 0;
    QTest::newRow("flute in C") << 4 << int(TIntervalNameNS::intUnison) << 2 << 2;
}

void tst_InstrumentData::transposeIntervals()
{
    QFETCH(int, keyRange);
    QFETCH(int, concertSignedKey);
    const auto range = TInstrumentData::instance().findKeyRange(keyRange);
    QCOMPARE(range->number, keyRange);
    QTEST(range->transposeInterval, "interval");
    const TKey written = range->transposeKey(TKey::fromSignedAccidentals(concertSignedKey, TTonalityNS::tonMajor));
    QTEST(written.signedAccidentals(), "writtenSignedKey");
}

void tst_InstrumentData::choiceLists()
{
    const TInstrumentData &data = TInstrumentData::instance();
    const TIntTextList values = data.values();
    QCOMPARE(values.first().value, 0);
    QCOMPARE(values.first().text, QStringLiteral("Not selected"));
    QCOMPARE(values.size(), data.keyRangeValues().size() + 1);
    QCOMPARE(data.keyRanges.size(), data.keyRangeValues().size());
    QCOMPARE(values.textOf(6), QStringLiteral("Clarinet in Bb"));
    QCOMPARE(values.textOf(7), QStringLiteral("Clarinet in A"));
    QCOMPARE(values.textOf(35), QStringLiteral("Piano"));
    QCOMPARE(data.instruments.findByNum(5)->keyRangeNameKeyFirst(data.findKeyRange(6)), QStringLiteral("Bb Clarinet"));

    const TIntTextList unpitched = data.unpitchedValues();
    QVERIFY(!unpitched.isEmpty());
    QVERIFY(data.instruments.findByNum(53)->unpitched);
    QVERIFY(data.instruments.findByNum(61)->unpitched);
    for (const TIntText &entry : unpitched) {
        QVERIFY(entry.value != 53 && entry.value != 61);
        QVERIFY(data.instruments.findByNum(entry.value)->unpitched);
    }

    TInstrumentData empty;
    QCOMPARE(empty.values().size(), 1);
    QVERIFY(empty.unpitchedValues().isEmpty());
}

void tst_InstrumentData::instrumentForMidi_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("program");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("instrumentNum");
    QTest::addColumn<int>("keyRangeNum");

    QTest::newRow("program 1 on any channel") << 10 << 1 << true << 33 << 35;
    QTest::newRow("violin") << 3 << 41 << true << 1 << 1;
    // Program 72 is the clarinet's (the bass clarinet shares it but does not stand for it).
    QTest::newRow("clarinet: common key range") << 1 << 72 << true << 5 << 6;
    QTest::newRow("drum note on channel 10") << 10 << 38 << true << 23 << 0;
    QTest::newRow("the same number as a program") << 2 << 38 << false << -1 << -1;
    QTest::newRow("no instrument has it") << 1 << 120 << false << -1 << -1;
    QTest::newRow("no sound") << 10 << 0 << false << -1 << -1;
}

void tst_InstrumentData::instrumentForMidi()
{
    QFETCH(int, channel);
    QFETCH(int, program);
    int instrumentNum = -1;
    int keyRangeNum = -1;
    QTEST(TInstrumentData::instance().instrumentForMidi(channel, program, instrumentNum, keyRangeNum), "found");
    QTEST(instrumentNum, "instrumentNum");
    QTEST(keyRangeNum, "keyRangeNum");

    // Program 1 needs no catalogue.
    TInstrumentData empty;
    QVERIFY(empty.instrumentForMidi(4, 1, instrumentNum, keyRangeNum));
    QCOMPARE(instrumentNum, 33);
    QCOMPARE(keyRangeNum, 35);
}

void tst_InstrumentData::clefsAndRanges()
{
    TInstrumentKeyRange range;
    range.clefAlto = true;
    range.clefTenor = true;
    QCOMPARE(range.defaultClef(), int(TInstrumentKeyRange::ClefAlto));
    for (int i = 0; i < 20; ++i) {
        const int clef = range.randomClef();
        QVERIFY(clef == TInstrumentKeyRange::ClefAlto || clef == TInstrumentKeyRange::ClefTenor);
    }
    range.clefBass = true;
    QCOMPARE(range.defaultClef(), int(TInstrumentKeyRange::ClefBass));

    range.rangeProStart = QStringLiteral("Bb3");
    range.rangeProFinish = QStringLiteral("C4");
    range.rangeRegStart = QStringLiteral("Bb3");
    QCOMPARE(range.rangeMidiNote(true, true), 58);
    QCOMPARE(range.rangeMidiNote(true, false), 60);
    QCOMPARE(range.rangePitch(true, false), TPitch(TNoteNameNS::nnC, 5));
    QCOMPARE(range.rangePitch(false, false), TPitch(TNoteNameNS::nnNone, 1));
    QCOMPARE(range.rangeMidiNote(false, false), 0);
    QVERIFY(!range.rangesEqual());
    QVERIFY(!range.hasAllRanges());
    range.rangeRegFinish = QStringLiteral("C4");
    QVERIFY(range.rangesEqual());
    QCOMPARE(range.pitchRange(false).semitones(), 2);
    QCOMPARE(TInstrumentKeyRange::parseRangeText(QStringLiteral("F#5")), TPitch(TNoteNameNS::nnFsh, 6));
    QCOMPARE(TInstrumentKeyRange::parseRangeText(QStringLiteral("H3")).noteName, TNoteNameNS::nnNone);

    // Supplied ranges: the violin from its G string.
    QCOMPARE(TInstrumentData::instance().findKeyRange(1)->rangeMidiNote(true, true), 55);
}

// The supplied ranges are what the instrument sounds (concert pitch), MIDI numbers with
// middle C 60: an instrument written an octave or a transposing interval away from its
// sound has its range moved by that much from the written one.
void tst_InstrumentData::suppliedRangesSound_data()
{
    QTest::addColumn<int>("keyRange");
    QTest::addColumn<int>("proLow");
    QTest::addColumn<int>("proHigh");
    QTest::addColumn<int>("regLow");
    QTest::addColumn<int>("regHigh");

    QTest::newRow("violin, as written") << 1 << 55 << 96 << 55 << 86;
    QTest::newRow("bassoon, as written") << 36 << 34 << 76 << 34 << 72;
    QTest::newRow("double bass: written E2, sounds E1") << 15 << 28 << 67 << 28 << 55;
    QTest::newRow("guitar: written E3, sounds E2") << 12 << 40 << 71 << 40 << 69;
    QTest::newRow("piccolo: written D4, sounds D5") << 17 << 74 << 108 << 74 << 105;
    QTest::newRow("celesta: written C3, sounds C4") << 32 << 60 << 108 << 60 << 108;
    QTest::newRow("xylophone: an octave up") << 23 << 65 << 108 << 72 << 108;
    QTest::newRow("glockenspiel: two octaves up") << 24 << 79 << 108 << 79 << 108;
    QTest::newRow("clarinet in Bb: written E3, sounds D3") << 6 << 50 << 94 << 50 << 82;
    QTest::newRow("clarinet in A: written E3, sounds C#3") << 7 << 49 << 93 << 49 << 81;
    QTest::newRow("trumpet in C, as written") << 10 << 54 << 86 << 54 << 79;
    QTest::newRow("horn in F: a fifth down") << 16 << 35 << 77 << 48 << 72;
    QTest::newRow("alto saxophone in Eb: a major sixth down") << 18 << 49 << 81 << 49 << 80;
    QTest::newRow("tenor saxophone in Bb: a major ninth down") << 19 << 44 << 76 << 44 << 75;
    QTest::newRow("baritone saxophone in Eb: a major thirteenth down") << 31 << 37 << 69 << 37 << 68;
    QTest::newRow("bass clarinet in Bb: a major ninth down") << 30 << 37 << 77 << 37 << 70;
}

void tst_InstrumentData::suppliedRangesSound()
{
    QFETCH(int, keyRange);
    const auto range = TInstrumentData::instance().findKeyRange(keyRange);
    QVERIFY(range);
    QTEST(range->rangeMidiNote(true, true), "proLow");
    QTEST(range->rangeMidiNote(true, false), "proHigh");
    QTEST(range->rangeMidiNote(false, true), "regLow");
    QTEST(range->rangeMidiNote(false, false), "regHigh");
}

void tst_InstrumentData::rangeKeyRangeFallsBackToCompleteRanges()
{
    TInstrument instrument;
    QVERIFY(!instrument.rangeKeyRange());
    auto common = QSharedPointer<TInstrumentKeyRange>::create();
    common->common = true;
    common->rangeProStart = QStringLiteral("C4");
    auto complete = QSharedPointer<TInstrumentKeyRange>::create();
    complete->number = 2;
    complete->rangeProStart = complete->rangeRegStart = QStringLiteral("C4");
    complete->rangeProFinish = complete->rangeRegFinish = QStringLiteral("C5");
    instrument.keyRanges = {common, complete};
    QCOMPARE(instrument.rangeKeyRange(), complete);
    common->rangeProFinish = common->rangeRegStart = common->rangeRegFinish = QStringLiteral("C5");
    QCOMPARE(instrument.rangeKeyRange(), common);
}

void tst_InstrumentData::selections()
{
    const TInstrumentList &all = TInstrumentData::instance().instruments;
    TInstrumentList result{all.first()};
    all.inGroup(3, result);
    QVERIFY(!result.isEmpty());
    for (const auto &instrument : std::as_const(result))
        QCOMPARE(instrument->groups.first(), 3);
    QVERIFY(result.contains(all.findByNum(8)));

    all.transposing(result);
    const QList<int> transposing = result.numbers();
    QVERIFY(transposing.contains(5));  // in B flat
    QVERIFY(transposing.contains(11)); // an octave
    QVERIFY(!transposing.contains(1));
    QVERIFY(!transposing.contains(33));

    all.withSeveralKeyRanges(result);
    QCOMPARE(result.numbers(), (QList<int>{5, 8}));
    all.withKeyRanges(result);
    QVERIFY(!result.numbers().contains(23));
    all.withRanges(result);
    QVERIFY(!result.numbers().contains(19));
    QVERIFY(result.numbers().contains(1));
    all.withCommonKeyRange(result);
    QVERIFY(result.numbers().contains(5));
    all.withKnowledge(result);
    QVERIFY(result.numbers().contains(19));
    QVERIFY(!result.numbers().contains(53));
    all.withSounds(result);
    QVERIFY(result.numbers().contains(1));
    QVERIFY(!result.numbers().contains(13));

    QVERIFY(all.randomInstrument());
    QVERIFY(!TInstrumentList().randomInstrument());
    for (int i = 0; i < 10; ++i)
        QVERIFY(all.randomInstrumentWithAnswer(0)->knowledgeAnswers.at(0) != -1);
    QVERIFY(!all.randomInstrumentWithAnswer(3));

    const TInstrumentList sorted = all.sorted();
    QCOMPARE(sorted.size(), all.size());
    QCOMPARE(sorted.first()->name.text(), QStringLiteral("Alto Saxophone"));
}

void tst_InstrumentData::soundDataWithoutTheResourceFile()
{
    // No instruments.rcc lies beside the test: every sound fails after its warning, while
    // the catalogue itself is read.
    const auto violin = TInstrumentData::instance().instruments.findByNum(1);
    QVERIFY(violin->numberWaveFiles > 0);
    QByteArray bytes;
    QVERIFY(!violin->soundData(0, bytes));
    QVERIFY(!violin->soundData(-1, bytes));
    QVERIFY(!violin->soundData(violin->numberWaveFiles + 1, bytes));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't register instrument resource"));
    QVERIFY(!violin->soundData(1, bytes));
    QVERIFY(bytes.isEmpty());
    const int sound = violin->randomSoundNumber();
    QVERIFY(sound >= 1 && sound <= violin->numberWaveFiles);
    QCOMPARE(TInstrumentData::instance().instruments.findByNum(13)->randomSoundNumber(), 0);
}

void tst_InstrumentData::everyTextIsTranslated()
{
    // Custom instruments go through the translator as well.
    const QSqlDatabase database = mDatabases.open(
        {"INSERT INTO C_INSTRUMENT (INSTRUMENT_NUM, INSTRUMENT_NAME, INSTRUMENT_GROUP) VALUES (1000000, 'Clarinet', 2)"});
    QVERIFY(database.isValid());
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    QCoreApplication::installTranslator(&catalogue);
    TInstrumentData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.instruments.findByNum(5)->name.text(), QStringLiteral("Klarinette"));
    QCOMPARE(data.instruments.findByNum(1000000)->name.text(), QStringLiteral("Klarinette"));
    int instrumentNum = 0;
    int keyRangeNum = 0;
    int channel = 0;
    int program = 0;
    QVERIFY(data.findByName(QStringLiteral("Klarinette in A"), instrumentNum, keyRangeNum, channel, program));
    QCOMPARE(keyRangeNum, 7);
    QCoreApplication::removeTranslator(&catalogue);
    data.retranslate();
    QCOMPARE(data.instruments.findByNum(1000000)->name.text(), QStringLiteral("Clarinet"));
    QCOMPARE(data.values().textOf(6), QStringLiteral("Clarinet in Bb"));
}

QTEST_GUILESS_MAIN(tst_InstrumentData)
#include "tst_instrument_data.moc"

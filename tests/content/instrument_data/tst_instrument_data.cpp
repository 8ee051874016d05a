#include "content/reference/instrument_data.h"

#include <QtTest/QtTest>

class tst_InstrumentData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instrumentFromName_data();
    void instrumentFromName();
    void reverseLookups();
};

void tst_InstrumentData::instrumentFromName_data()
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
    QTest::newRow("instrument itself: default key range") << "Clarinet" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("key range, key first") << "B♭ Clarinet" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("key range, instrument first") << "Clarinet in A" << 2 << true << 5 << 7 << 2 << 72;
    QTest::newRow("key range with a letter flat") << "clarinet in bb" << 2 << true << 5 << 6 << 2 << 72;
    QTest::newRow("second instrument's range") << "Trumpet in C" << 4 << true << 8 << 10 << 4 << 57;
    QTest::newRow("drum kit: drum channel and its note") << "Drum Kit" << 4 << true << 19 << 20 << 10 << 38;
    QTest::newRow("range of another instrument") << "Violin in A" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("key without the instrument") << "B♭" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("unknown") << "Theremin" << 3 << false << -1 << -1 << 3 << -1;
    QTest::newRow("empty") << "" << 3 << false << -1 << -1 << 3 << -1;
}

void tst_InstrumentData::instrumentFromName()
{
    QFETCH(QString, text);
    QFETCH(int, channelIn);
    int instrumentNum = -1;
    int keyRangeNum = -1;
    int channel = channelIn;
    int playInstrument = -1;
    QTEST(TInstrumentData::instrumentFromName(text, instrumentNum, keyRangeNum, channel, playInstrument), "found");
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
    QCOMPARE(TInstrumentData::keyRangeName(6), QStringLiteral("B♭"));
    QCOMPARE(TInstrumentData::keyRangeName(35), QString());
    // What the export writes from a key range and its instrument is found again.
    int instrumentNum = 0;
    int keyRangeNum = 0;
    int channel = 1;
    int playInstrument = 0;
    QVERIFY(TInstrumentData::instrumentFromName(
        TInstrumentData::keyRangeName(18) + QLatin1Char(' ') + TInstrumentData::instrumentName(17), instrumentNum,
        keyRangeNum, channel, playInstrument));
    QCOMPARE(instrumentNum, 17);
    QCOMPARE(keyRangeNum, 18);
    // General MIDI program names, counted from 1.
    QCOMPARE(TInstrumentData::midiInstrumentName(1), QStringLiteral("Acoustic Grand Piano"));
    QCOMPARE(TInstrumentData::midiInstrumentName(41), QStringLiteral("Violin"));
    QCOMPARE(TInstrumentData::midiInstrumentName(128), QStringLiteral("Gunshot"));
    QCOMPARE(TInstrumentData::midiInstrumentName(0), QString());
    QCOMPARE(TInstrumentData::midiInstrumentName(129), QString());
}

QTEST_GUILESS_MAIN(tst_InstrumentData)
#include "tst_instrument_data.moc"

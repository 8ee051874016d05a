/*
 * Checks the drum and instrument lists read from a packaged test database: sizes, names, samples,
 * sort order, translation and random choice of programs. initTestCase fills the two shared
 * instances, and the tests for samples, programs and language use them without reading again, so
 * it has to run first. The sorting test reads altered rows into lists of its own and leaves the
 * shared ones alone. The language test changes the shared names and restores them at its end.
 */
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "ogg_decode.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtTest/QTest>

class TstMidiLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drumsCarryTheirSamples();
    void generalMidiPrograms();
    void namesSortByCollator();
    void namesFollowTheLanguage();
    void randomPrograms();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstMidiLists::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TMidiDrumList::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiInstrumentList::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void TstMidiLists::drumsCarryTheirSamples()
{
    const TMidiDrumList &drums = TMidiDrumList::instance();
    QCOMPARE(drums.size(), 47);
    QSet<int> withSound;
    for (const auto &drum : drums) {
        // The two conditions have to agree both ways: a drum with a sample file but no sound
        // fails, and so does the reverse.
        QCOMPARE(drum->sound.isEmpty(), !QFile::exists(TMidiDrum::samplePath(drum->number)));
        if (!drum->sound.isEmpty())
            withSound.insert(drum->number);
    }
    // The set is exact, so adding or removing a sample file means changing it together with the
    // count of 10 below.
    QCOMPARE(withSound, (QSet<int>{36, 37, 38, 39, 42, 44, 49, 50, 56, 59}));
    QFile snare(QStringLiteral(":/wave/midi_drum/38-12.ogg"));
    QVERIFY(snare.open(QIODevice::ReadOnly));
    for (const auto &drum : drums) {
        // readAll leaves the file at its end, so this relies on a single drum having number 38; a
        // second one would be compared with empty bytes.
        if (drum->number == 38)
            QCOMPARE(drum->sound, snare.readAll());
    }
    for (const auto &drum : drums) {
        if (drum->sound.isEmpty())
            continue;
        const TOggDecoded sound = decodeOgg(drum->sound);
        QVERIFY2(sound.ok, qPrintable(QString::number(drum->number)));
        QVERIFY2(sound.seconds > 0.3 && sound.seconds < 2, qPrintable(QString::number(drum->number)));
        QVERIFY2(sound.peak > 0.3, qPrintable(QString::number(drum->number)));
    }
    // The right first four bytes are not enough: ok must be false here, which also shows that the
    // ok checks above can fail.
    QVERIFY(!decodeOgg(QByteArrayLiteral("OggS but not Vorbis")).ok);
    // With true the list leaves out drums without a sample: 10 of the 47 remain, and 35, which is
    // not in the set above, has no index.
    const TIntTextList sounding = drums.values(true);
    QCOMPARE(sounding.size(), 10);
    QCOMPARE(drums.values(false).size(), 47);
    QCOMPARE(sounding.textOf(56), QStringLiteral("Cowbell"));
    QCOMPARE(sounding.indexOfValue(35), -1);
}

void TstMidiLists::generalMidiPrograms()
{
    const TMidiInstrumentList &instruments = TMidiInstrumentList::instance();
    QCOMPARE(instruments.size(), 128);
    // Numbers start at 1, so the last of the 128 programs is 128 and not 127.
    QCOMPARE(instruments.first()->number, 1);
    QCOMPARE(instruments.first()->name.text(), QStringLiteral("Acoustic Grand Piano"));
    QCOMPARE(instruments.values().textOf(41), QStringLiteral("Violin"));
    QCOMPARE(instruments.values().textOf(128), QStringLiteral("Gunshot"));
}

// A lower-case name sorts among the others by the collator, not after every capital.
void TstMidiLists::namesSortByCollator()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("UPDATE G_MIDI SET MIDI_NAME = 'banjo (five-string)' WHERE MIDI_NUMBER = 106"),
         QStringLiteral("UPDATE G_MIDIDRUM SET DRUM_NAME = 'cowbell' WHERE DRUM_NUMBER = 56")});
    TMidiInstrumentList instruments;
    TMidiDrumList drums;
    TTaskResult result;
    QVERIFY2(instruments.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(drums.readDB(result, database), qPrintable(result.fullMessage()));
    const TIntTextList programs = instruments.values();
    // Between "Bagpipe" and "Baritone Sax", not after "Woodblock".
    QVERIFY(programs.indexOfValue(106) > programs.indexOfValue(110));
    QVERIFY(programs.indexOfValue(106) < programs.indexOfValue(68));
    const TIntTextList sounding = drums.values(true);
    // Ten drums sound, so the positions run from 0 to 9. Sorted by character code, "cowbell" would
    // follow the names that start with a capital instead of standing fourth.
    QCOMPARE(sounding.at(0).text, QStringLiteral("Acoustic Snare"));
    QCOMPARE(sounding.at(3).text, QStringLiteral("cowbell"));
    QCOMPARE(sounding.at(9).text, QStringLiteral("Side Stick"));
}

void TstMidiLists::namesFollowTheLanguage()
{
    TMidiDrumList &drums = TMidiDrumList::instance();
    TMidiInstrumentList &instruments = TMidiInstrumentList::instance();
    TStubTranslator german({{{"g_mididrum.drum_name", "Cowbell"}, QStringLiteral("Kuhglocke")},
                            {{"g_midi.midi_name", "Violin"}, QStringLiteral("Violine")}});
    QCoreApplication::installTranslator(&german);
    drums.retranslate();
    instruments.retranslate();
    // The names were taken over by retranslate, so they stay German after this. Removing the
    // translator before the comparisons matters because a failing QCOMPARE returns at once.
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(drums.values(true).textOf(56), QStringLiteral("Kuhglocke"));
    QCOMPARE(instruments.values().textOf(41), QStringLiteral("Violine"));
    // Without the translator this brings the English names back into the shared lists for whatever
    // runs next.
    drums.retranslate();
    instruments.retranslate();
    QCOMPARE(drums.values(true).textOf(56), QStringLiteral("Cowbell"));
}

void TstMidiLists::randomPrograms()
{
    // A fixed seed makes the draws the same in each run, so the result does not vary by chance.
    TRandom::seed(7);
    QSet<int> drawn;
    const QSet<int> allowed(std::begin(TMidiInstrumentList::randomPrograms), std::end(TMidiInstrumentList::randomPrograms));
    // A set drops duplicates, so equal sizes mean that no program is listed twice.
    QCOMPARE(allowed.size(), TMidiInstrumentList::randomProgramCount);
    for (int i = 0; i < 2000; ++i) {
        const int program = TMidiInstrumentList::randomProgram();
        QVERIFY(allowed.contains(program));
        drawn.insert(program);
    }
    // The loop shows that nothing outside the table is drawn; this adds that each program in it
    // does come up.
    QCOMPARE(drawn, allowed);
}

QTEST_GUILESS_MAIN(TstMidiLists)
#include "tst_midi_lists.moc"

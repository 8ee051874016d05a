#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtTest/QTest>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

namespace {

struct MemoryFile
{
    QByteArray bytes;
    qsizetype position = 0;
};

size_t readMemory(void *buffer, size_t size, size_t count, void *source)
{
    auto *file = static_cast<MemoryFile *>(source);
    const size_t wanted = size * count;
    const size_t left = size_t(file->bytes.size() - file->position);
    const size_t taken = std::min(wanted, left);
    std::memcpy(buffer, file->bytes.constData() + file->position, taken);
    file->position += qsizetype(taken);
    return size ? taken / size : 0;
}

// Decodes an Ogg Vorbis file: seconds of sound and the loudest sample (0 to 1); -1 when it
// does not decode.
double decodeOgg(const QByteArray &bytes, double &peak)
{
    MemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return -1;
    const vorbis_info *info = ov_info(&vorbis, -1);
    qint64 frames = 0;
    peak = 0;
    int section = 0;
    while (true) {
        float **pcm = nullptr;
        const long read = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (read < 0) {
            ov_clear(&vorbis);
            return -1;
        }
        if (read == 0)
            break;
        for (int channel = 0; channel < info->channels; ++channel)
            for (long i = 0; i < read; ++i)
                peak = std::max(peak, double(std::fabs(pcm[channel][i])));
        frames += read;
    }
    const double seconds = double(frames) / double(info->rate);
    ov_clear(&vorbis);
    return seconds;
}

} // namespace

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
        QCOMPARE(drum->sound.isEmpty(), !QFile::exists(TMidiDrum::samplePath(drum->number)));
        if (!drum->sound.isEmpty())
            withSound.insert(drum->number);
    }
    QCOMPARE(withSound, (QSet<int>{36, 37, 38, 39, 42, 44, 49, 50, 56, 59}));
    QFile snare(QStringLiteral(":/wave/midi_drum/38-12.ogg"));
    QVERIFY(snare.open(QIODevice::ReadOnly));
    for (const auto &drum : drums) {
        if (drum->number == 38)
            QCOMPARE(drum->sound, snare.readAll());
    }
    for (const auto &drum : drums) {
        if (drum->sound.isEmpty())
            continue;
        double peak = 0;
        const double seconds = decodeOgg(drum->sound, peak);
        QVERIFY2(seconds > 0.3 && seconds < 2, qPrintable(QString::number(drum->number)));
        QVERIFY2(peak > 0.3, qPrintable(QString::number(drum->number)));
    }
    double noPeak = 0;
    QCOMPARE(decodeOgg(QByteArrayLiteral("OggS but not Vorbis"), noPeak), -1.0);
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
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(drums.values(true).textOf(56), QStringLiteral("Kuhglocke"));
    QCOMPARE(instruments.values().textOf(41), QStringLiteral("Violine"));
    drums.retranslate();
    instruments.retranslate();
    QCOMPARE(drums.values(true).textOf(56), QStringLiteral("Cowbell"));
}

void TstMidiLists::randomPrograms()
{
    TRandom::seed(7);
    QSet<int> drawn;
    const QSet<int> allowed(std::begin(TMidiInstrumentList::randomPrograms), std::end(TMidiInstrumentList::randomPrograms));
    QCOMPARE(allowed.size(), TMidiInstrumentList::randomProgramCount);
    for (int i = 0; i < 2000; ++i) {
        const int program = TMidiInstrumentList::randomProgram();
        QVERIFY(allowed.contains(program));
        drawn.insert(program);
    }
    QCOMPARE(drawn, allowed);
}

QTEST_GUILESS_MAIN(TstMidiLists)
#include "tst_midi_lists.moc"

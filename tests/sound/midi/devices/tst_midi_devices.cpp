#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "sound/midi/devices/midi_input_scripted.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/midi/devices/render_pacer.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <cmath>

#include <sys/resource.h>

namespace {

constexpr int Rate = 44100;
constexpr qint64 Second = 1000000000;

// The processor time of the process so far.
qint64 processorNsecs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * Second
        + (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000;
}

} // namespace

class tst_MidiDevices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void masterVolume_data();
    void masterVolume();
    void allNotesOffSilencesWhatSounds();
    void closedOutputSendsNothing();
    void inputFiltersAndSplits();
    void systemListsSynthesizerFirst();
    void soundFontsLoadOnceByAbsolutePath();
    void missingSoundFont();
    void synthesizerRendersNotes();
    void instrumentsChosenAfterTheLoadSound_data();
    void instrumentsChosenAfterTheLoadSound();
    void pacerLeavesAPlayingOutputAlone_data();
    void pacerLeavesAPlayingOutputAlone();
    void pacerHoldsAnOutputThatTakesEverything();
    void synthesizerOnANullOutputDoesNotSpin();
};

void tst_MidiDevices::initTestCase()
{
    setupSearchPaths();
}

void tst_MidiDevices::masterVolume_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("127") << 127 << QByteArray::fromHex("f07f7f04017f7ff7");
    QTest::newRow("0") << 0 << QByteArray::fromHex("f07f7f04017f00f7");
    QTest::newRow("128 ignored") << 128 << QByteArray();
    QTest::newRow("-1 ignored") << -1 << QByteArray();
}

void tst_MidiDevices::masterVolume()
{
    QFETCH(int, volume);
    QFETCH(QByteArray, expected);
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    QCOMPARE(output.open(), QString());
    output.setMasterVolume(volume);
    const QList<TMidiOutputRecorder::Message> messages = output.messages();
    QCOMPARE(messages.size(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty())
        QCOMPARE(messages.at(0).longMessage, expected);
}

void tst_MidiDevices::allNotesOffSilencesWhatSounds()
{
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    QCOMPARE(output.open(), QString());
    output.sendShortMessage(0x643C90); // C5 on, channel 1
    output.sendShortMessage(0x644090); // E5 on
    output.sendShortMessage(0x403C80); // C5 off
    output.sendShortMessage(0x644392); // G5 on, channel 3
    output.sendShortMessage(0x004392); // ... and off through velocity 0
    QVERIFY(output.isSounding(0, 64));
    QVERIFY(!output.isSounding(2, 67));
    output.clearMessages();
    output.allNotesOff();

    // One note-off for E5 before channel 1's All Sound Off, then one All Sound Off for each
    // other channel.
    QList<quint32> expected{ 0x004080 };
    for (quint32 channel = 0; channel < 16; ++channel)
        expected << (0xB0 | channel | 120u << 8);
    QCOMPARE(output.shortMessages(), expected);
    QVERIFY(!output.isSounding(0, 64));
}

void tst_MidiDevices::closedOutputSendsNothing()
{
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    output.sendShortMessage(0x643C90);
    output.allNotesOff();
    output.setMasterVolume(100);
    output.reset();
    QVERIFY(output.messages().isEmpty());
    QCOMPARE(output.resetCount(), 0);

    output.setOpenError(QStringLiteral("busy"));
    QCOMPARE(output.open(), QStringLiteral("busy"));
    QVERIFY(!output.isOpen());
}

void tst_MidiDevices::inputFiltersAndSplits()
{
    TMidiInputScripted input(QStringLiteral("keyboard"));
    QSignalSpy shorts(&input, &TMidiInput::msgShort);
    QSignalSpy longs(&input, &TMidiInput::msgLong);
    input.receiveShort(0x643C90, 1); // not recording yet
    QVERIFY(!input.startRecording().isEmpty()); // not open
    QCOMPARE(input.open(), QString());
    QCOMPARE(input.startRecording(), QString());

    input.receiveShort(0xFE, 2); // active sensing
    input.receiveShort(0xF8, 3); // timing clock
    input.receiveShort(0x643C90, 4);
    input.receiveShort(0xFA, 5); // start: passed on
    QCOMPARE(shorts.size(), 2);
    QCOMPARE(shorts.at(0).at(0).toInt(), 0x643C90);
    QCOMPARE(shorts.at(0).at(1).toInt(), 4);
    QCOMPARE(shorts.at(1).at(0).toInt(), 0xFA);

    QByteArray sysex(2500, '\x11');
    sysex[0] = char(0xF0);
    sysex[2499] = char(0xF7);
    input.receiveLong(sysex, 9);
    QCOMPARE(longs.size(), 3);
    QCOMPARE(longs.at(0).at(0).toByteArray(), sysex.left(1024));
    QCOMPARE(longs.at(1).at(0).toByteArray().size(), 1024);
    QCOMPARE(longs.at(2).at(0).toByteArray(), sysex.mid(2048));

    input.close();
    QVERIFY(!input.isRecording());
    input.receiveShort(0x643C90, 10);
    QCOMPARE(shorts.size(), 2);
}

void tst_MidiDevices::systemListsSynthesizerFirst()
{
    // Without a sequencer on this machine only the synthesizer is listed; with one, its
    // ports follow.
    TMidiSystem *system = TMidiSystem::instance();
    QVERIFY(!system->outputs().isEmpty());
    QVERIFY(system->outputs().constFirst()->isSynthesizer());
    QCOMPARE(system->outputDeviceNames().constFirst(), QStringLiteral("Built-in synthesizer"));
    QCOMPARE(system->outputDeviceNames().size(), system->outputs().size());
    TMidiOutput *synthesizer = system->outputs().constFirst();
    system->refreshOutputs();
    QCOMPARE(system->outputs().constFirst(), synthesizer); // kept, not made anew
    TMidiSystem::shutdown();

    qputenv("DISABLE_FLUIDSYNTH", "1");
    system = TMidiSystem::instance();
    for (const TMidiOutput *output : system->outputs())
        QVERIFY(!output->isSynthesizer());
    TMidiSystem::shutdown();
    qunsetenv("DISABLE_FLUIDSYNTH");
}

void tst_MidiDevices::soundFontsLoadOnceByAbsolutePath()
{
    const QStringList builtIn = TMidiOutputFluidsynth::builtInSoundFonts();
    const QString general = TMidiOutputFluidsynth::resolveSoundFont(builtIn.at(0));
    QVERIFY2(!general.isEmpty(), "the General MIDI font of fluidr3mono-gm-soundfont is installed");
    QCOMPARE(TMidiOutputFluidsynth::resolveSoundFont(builtIn.at(1)), general); // no separate piano font

    // Two commas in a row, and the same file under a second name: one load.
    const QString before = QDir::currentPath();
    TSynthesizerSettings settings;
    settings.soundFonts = builtIn.at(1) + QStringLiteral(",,") + general;
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), settings);
    TTaskResult result;
    QVERIFY(synth.loadSoundFonts(result));
    QCOMPARE(synth.loadedFonts(), QStringList{ general });
    QVERIFY(synth.loadSoundFonts(result)); // already loaded
    QCOMPARE(synth.loadedFonts(), QStringList{ general });
    QCOMPARE(QDir::currentPath(), before);
}

void tst_MidiDevices::missingSoundFont()
{
    TSynthesizerSettings settings;
    settings.soundFonts = QStringLiteral("soundfonts:none-such.sf2");
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), settings);
    TTaskResult result;
    QVERIFY(!synth.loadSoundFonts(result));
    QCOMPARE(result.message(), QStringLiteral("Sound font soundfonts:none-such.sf2 is missing"));
    QCOMPARE(synth.openOffline(), QStringLiteral("Sound font soundfonts:none-such.sf2 is missing"));
    QVERIFY(!synth.isOpen());
}

void tst_MidiDevices::synthesizerRendersNotes()
{
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    QCOMPARE(synth.openOffline(), QString());
    const int rate = synth.sampleRate();
    QVERIFY(rate > 0);
    const auto energy = [&synth](int frames) {
        double sum = 0;
        for (float sample : synth.renderStereo(frames))
            sum += double(sample) * sample;
        return sum;
    };
    QCOMPARE(energy(rate / 10), 0.0); // silence before a note
    synth.sendShortMessage(0x643C90);
    QVERIFY(energy(rate / 10) > 0.01);
    synth.sendShortMessage(0x003C90); // velocity 0 stops it
    energy(rate); // the release dies away
    QVERIFY(energy(rate / 10) < 1e-6);
    // A centred pitch bend and the other messages pass without harm.
    synth.sendShortMessage(0x4000E0);
    synth.sendShortMessage(0x05C0);
    synth.close();
    QVERIFY(!synth.isOpen());
}

void tst_MidiDevices::instrumentsChosenAfterTheLoadSound_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("key");

    QTest::newRow("piano, as every channel starts") << 0 << -1 << 60;
    QTest::newRow("violin") << 1 << 40 << 67;
    QTest::newRow("flute") << 2 << 73 << 72;
    QTest::newRow("church organ, low") << 3 << 19 << 36;
    QTest::newRow("snare on the drum channel") << 9 << -1 << 38;
    QTest::newRow("a second instrument on one channel") << 0 << 56 << 60;
}

// The font's samples are read as channels choose instruments: one chosen after the load
// must sound at once.
void tst_MidiDevices::instrumentsChosenAfterTheLoadSound()
{
    QFETCH(int, channel);
    QFETCH(int, program);
    QFETCH(int, key);

    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    QCOMPARE(synth.openOffline(), QString());
    const int rate = synth.sampleRate();
    const auto energy = [&synth](int frames) {
        double sum = 0;
        for (float sample : synth.renderStereo(frames))
            sum += double(sample) * sample;
        return sum;
    };
    if (channel == 0 && program > 0) { // the channel played another instrument first
        synth.sendShortMessage(0x643C90);
        QVERIFY(energy(rate / 20) > 0.01);
        synth.sendShortMessage(0x003C90);
        energy(rate);
    }
    if (program >= 0)
        synth.sendShortMessage(quint32(0xC0 | channel) | quint32(program) << 8);
    synth.sendShortMessage(quint32(0x90 | channel) | quint32(key) << 8 | 100u << 16);
    QVERIFY(energy(rate / 10) > 0.01);
    synth.close();
}

void tst_MidiDevices::pacerLeavesAPlayingOutputAlone_data()
{
    QTest::addColumn<double>("pace"); // the output's rate against the sample rate
    QTest::addColumn<int>("frames");
    QTest::newRow("the card's own rate") << 1.0 << 256;
    QTest::newRow("a card whose clock runs fast") << 1.1 << 256;
    QTest::newRow("large periods") << 1.0 << 4096;
}

// A card takes its buffer at once, then a period at a time at its own rate: it never waits
// on the pacer, for an hour of sound.
void tst_MidiDevices::pacerLeavesAPlayingOutputAlone()
{
    QFETCH(double, pace);
    QFETCH(int, frames);
    const qint64 buffer = 16 * qint64(frames);
    TRenderPacer pacer(Rate, 2 * buffer);
    qint64 now = 5 * Second;
    for (qint64 filled = 0; filled < buffer; filled += frames)
        QCOMPARE(pacer.waitNsecs(now, frames), 0);
    const qint64 period = qint64(double(frames) * Second / (Rate * pace));
    for (qint64 played = 0; played < 3600 * qint64(Rate); played += frames) {
        now += period;
        const qint64 wait = pacer.waitNsecs(now, frames);
        if (wait != 0)
            QFAIL(qPrintable(QStringLiteral("waited %1 ns after %2 frames").arg(wait).arg(played)));
    }
}

// An output that takes every frame at once is held to a little more than real time: what
// was rendered never runs ahead of the clock by more than the burst and one request.
void tst_MidiDevices::pacerHoldsAnOutputThatTakesEverything()
{
    constexpr qint64 Burst = Rate / 4;
    constexpr int Frames = 256;
    TRenderPacer pacer(Rate, Burst);
    const qint64 start = 5 * Second;
    qint64 now = start;
    qint64 rendered = 0;
    while (now - start < 60 * Second) {
        now += pacer.waitNsecs(now, Frames);
        rendered += Frames;
        const double allowed = TRenderPacer::Headroom * Rate * double(now - start) / Second;
        QVERIFY2(rendered <= Burst + allowed + Frames, qPrintable(QString::number(rendered)));
    }
    // Not held below real time either.
    QVERIFY(rendered >= qint64(Rate) * 60);

    // A new driver starts with a whole burst again.
    pacer.reset();
    for (qint64 taken = 0; taken + Frames <= Burst; taken += Frames)
        QCOMPARE(pacer.waitNsecs(now, Frames), 0);
    QVERIFY(pacer.waitNsecs(now, 2 * Frames) > 0);
}

// ALSA's null device takes the sound as fast as it is made: the synthesizer plays into it
// at about the pace of real time, not on a whole core.
void tst_MidiDevices::synthesizerOnANullOutputDoesNotSpin()
{
    // No sound server answers, whatever the machine runs: the synthesizer goes to ALSA.
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
    TSynthesizerSettings settings;
    settings.waveOutputDevice = QStringLiteral("null");
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), settings);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(synth.open(), QString());
    // Loading the fonts is over: what the process spends now is the idle synthesizer's.
    const qint64 processorBefore = processorNsecs();
    QTest::qSleep(1000);
    const qint64 processor = processorNsecs() - processorBefore;
    const qint64 rendered = synth.renderedFrames();
    const qint64 elapsed = clock.nsecsElapsed();
    synth.close();
    if (server.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);

    qInfo("idle synthesizer on the null device: %lld frames in %lld ms, %lld ms of processor time in its last "
          "second", rendered, elapsed / 1000000, processor / 1000000);
    QVERIFY(rendered > 0);
    const int rate = synth.sampleRate();
    // The pacer's allowance, its burst (a quarter second here) and a period of the driver.
    const double allowed = TRenderPacer::Headroom * rate * double(elapsed) / Second + rate / 4.0 + 256;
    QVERIFY2(rendered <= allowed,
             qPrintable(QStringLiteral("%1 frames rendered, %2 allowed").arg(rendered).arg(allowed)));
}

QTEST_GUILESS_MAIN(tst_MidiDevices)
#include "tst_midi_devices.moc"

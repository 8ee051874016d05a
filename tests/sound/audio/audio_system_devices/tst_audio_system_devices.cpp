/*
 * Exercises the process-wide audio system against null devices: opening and refusing MIDI and wave
 * devices, following devices as they come and go, and giving the sound up and back on activation.
 * Each test builds a TDevices, which installs named fake devices, a fresh hub and default settings
 * into the shared instance, then changes settings or sets open errors before it calls the audio
 * system. Results are read back from the devices, the hub, the settings, the caught message boxes
 * and the jumping clock. Because the audio system outlives each fixture, what it remembers for a
 * whole run carries over from test to test, so the order of the first tests matters.
 */
#include "sound/audio/audio_activation_charm.h"
#include "sound/audio/audio_system.h"
#include "sound/media/wave_source.h"
#include "sound/midi/devices/midi_input_scripted.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include "message_box_catcher.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <functional>

namespace {

// Nanoseconds in a millisecond; the clock counts in nanoseconds while the tests speak in
// milliseconds.
constexpr qint64 Msec = 1000000;

// Time moves by exactly what is slept: a wait of the audio system ends at once, and what
// it waited for can be read back.
class TJumpingClock : public TSteadyClock
{
public:
    // Time stands still between sleeps, so two readings with no sleep between them are equal
    // however long the test really took.
    qint64 nowNsecs() const override { return mNow; }
    // The second argument is ignored and wake() does nothing, so a sleep cannot be cut short: it
    // lasts exactly to its deadline.
    void sleepUntil(qint64 deadlineNsecs, const Woken & = {}) override
    {
        // A deadline already reached leaves no entry, so sleepsOf counts only waits that moved the
        // time.
        if (deadlineNsecs <= mNow)
            return;
        mSleeps.append(deadlineNsecs - mNow);
        // Time moves before onSleep runs, so the callback already sees the end of the wait, while
        // the caller of sleepUntil is still in the middle of its work.
        mNow = deadlineNsecs;
        if (onSleep)
            onSleep();
    }
    void wake() override {}

    // The sleeps of exactly the length given.
    int sleepsOf(qint64 msecs) const { return int(mSleeps.count(msecs * Msec)); }
    // Sums up all sleeps, whatever their lengths, so a wait made of several short sleeps is
    // measured right here, whereas sleepsOf would miss it.
    qint64 elapsedMsecs() const { return (mNow - Start) / Msec; }

    // Runs in each sleep, as what arrives while the thread waits.
    std::function<void()> onSleep;

private:
    // The clock starts at 1000 ms rather than at zero; elapsedMsecs takes it off again, so one
    // sleep of 200 ms reads as 200 and not 1200.
    static constexpr qint64 Start = 1000 * Msec;
    // Atomic, so that another thread can read the time while a sleep moves it. The list of sleeps
    // is plain and belongs to the thread that sleeps.
    std::atomic<qint64> mNow{Start};
    QList<qint64> mSleeps;
};


// The audio system over null devices, a fresh hub and default settings; what it changes
// in the process-wide audio system is put back afterwards.
class TDevices
{
public:
    // The names become the devices in the order given, and that order is the index used by
    // midiOut, midiIn and mic. An empty list stands for a computer without devices of that kind.
    // synthesizerName says which of the MIDI outputs counts as the synthesizer.
    TDevices(const QStringList &micNames, const QStringList &midiInNames, const QStringList &midiOutNames,
             const QString &synthesizerName = QString(), const QStringList &waveOutNames = {"Speakers"})
        : wave(micNames, waveOutNames, &waveClock)
        , midi(new TMidiSystemNull(midiInNames, midiOutNames, synthesizerName))
        , audio(TAudioSystem::instance())
        , hub(new TMidiHub)
    {
        // Everything is in place before a test calls the audio system: MIDI system, wave system
        // and clock first, the hub last.
        TMidiSystem::install(midi);
        audio->setWaveSystem(&wave);
        audio->setClock(&clock);
        // The settings live in the shared instance and would otherwise still hold what the
        // previous test wrote. Tests therefore set theirs after the fixture is built.
        audio->settings() = TAudioSettings();
        audio->setMidiHub(hub);
    }
    // Playback is stopped first, while hub, clock and wave system are still attached. The pointers
    // are then cleared because clock and wave are members of this object and end with it, while
    // the audio system lives on. The MIDI system stays installed until the next one is installed.
    ~TDevices()
    {
        audio->stopAll();
        audio->setMidiHub(nullptr);
        audio->setClock(nullptr);
        audio->setWaveSystem(nullptr);
    }

    // The casts here and in the two functions below are unchecked: they hold as long as the null
    // systems build these very classes. The index must lie within the names given to the
    // constructor.
    TMidiOutputRecorder *midiOut(int index) const { return static_cast<TMidiOutputRecorder *>(midi->outputs().at(index)); }
    TMidiInputScripted *midiIn(int index) const { return static_cast<TMidiInputScripted *>(midi->inputs().at(index)); }
    TWaveInputNull *mic(int index) const { return static_cast<TWaveInputNull *>(wave.inputs().at(index)); }
    TAudioSettings &settings() const { return audio->settings(); }

    // Declared before wave, which is built with its address: members are constructed in the order
    // of declaration and destroyed in reverse, so the clock outlives the wave system.
    TManualWaveClock waveClock;
    TWaveSystemNull wave;
    // Kept after it is handed to TMidiSystem::install, so that tests can reach the recorders, set
    // the prepare function and read the refresh count.
    TMidiSystemNull *midi;
    TJumpingClock clock;
    TAudioSystem *audio;
    TMidiHub *hub;
};

// Gives the form in which TMessageBoxCatcher lists a box, title and text joined by a colon and a
// space, so that expected boxes can be compared as whole strings.
QString boxText(const char *title, const QString &text)
{
    return QLatin1String(title) + QStringLiteral(": ") + text;
}

// This text and the next end where the device's own error follows; a test appends the error it has
// set and compares the whole. A changed wording in the program has to be changed here too.
const QString midiInputFailure = QStringLiteral(
    "An error occurred opening the MIDI input device.  MIDI input will be unavailable this session.  Another "
    "application may be using the device; the devices are chosen in Settings, Sound.\n\nThe error message is:\n\n");
const QString waveInputFailure = QStringLiteral(
    "An error occurred starting the Audio Input Device.  Some topics will be unavailable this session.  Please "
    "ensure that the microphone device is installed and not in use by another application.\n\nThe error message "
    "is:\n\n");
const QString noRecordingDevices = QStringLiteral(
    "You don't appear to have any sound recording devices (for microphone input) installed on your system.  Some "
    "topics will be unavailable this session.");

// Makes a sound file in memory for playBlob. At the 44100 Hz written below, 44100 frames are one
// second.
QByteArray waveFile(int frames)
{
    QList<float> samples(frames);
    // A ramp that repeats every 100 frames: frame 0 gives -0.5, frame 50 gives 0, frame 99 gives
    // 0.49 and frame 100 is back at -0.5. The values stay within half of full scale.
    for (int i = 0; i < frames; ++i)
        samples[i] = (i % 100) / 100.0f - 0.5f;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeWaveFile(samples, &buffer, 44100);
    return bytes;
}

} // namespace

// Some states last for the whole run of the program (the General MIDI reset played, the
// missing recording devices told, the devices opened, the MIDI system started): the tests
// of their first time come first, in this order.
class tst_AudioSystemDevices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the other slots and then runs the tests in the order they are
    // declared here, so moving a declaration changes when a test runs. A slot whose name ends in
    // _data is not a test of its own: it fills the table of rows for the test of that name.
    void initTestCase();
    void missingRecordingDevicesAreToldOnce();
    void midiSystemStartsOnceInTheBackground();
    void midiOutputFailureIsToldOnceARun();
    void midiOutputFailureSaysWhy_data();
    void midiOutputFailureSaysWhy();
    void openMidiOutput_data();
    void openMidiOutput();
    void midiOutputVolume_data();
    void midiOutputVolume();
    void openMidiInput_data();
    void openMidiInput();
    void openWaveInput_data();
    void openWaveInput();
    void openMicrophone_data();
    void openMicrophone();
    void stopRecording_data();
    void stopRecording();
    void microphoneFollowsDevices_data();
    void microphoneFollowsDevices();
    void waveOutputFollowsDevices_data();
    void waveOutputFollowsDevices();
    void activationPausesAndResumesWavePlay_data();
    void activationPausesAndResumesWavePlay();
    void shutdownDoesNotResume();
    void restoreReportsDevicesNotRestored_data();
    void restoreReportsDevicesNotRestored();
    void activationWithoutDevicesShowsNoBox();
    void stateChangeDuringHandlingIsOnlyLogged();
    void focusMovingBetweenOwnWindowsKeepsTheSound();
    void lastingDeactivationSuspendsAfterTheGrace();

private:
    // What happens once in a run of the audio system, seen before any function opens a
    // device: called by initTestCase.
    void restoreDoesNothingBeforeTheDevicesAreOpened();
    // Like the one above it, this is not a slot, so Qt Test does not pick it up as a test and run
    // it again at a moment when its first-time state is gone.
    void generalMidiResetPlaysOnce();
};

void tst_AudioSystemDevices::initTestCase()
{
    // Before the audio system's player looks for its first output.
    TMidiSystem::install(new TMidiSystemNull({}, {}));
    restoreDoesNothingBeforeTheDevicesAreOpened();
    // A failed QVERIFY or QCOMPARE returns only from the helper it stands in. Without this check
    // the second helper would run on after the first had failed.
    if (QTest::currentTestFailed())
        return;
    // Has to come second: it opens an output, and the helper before it needs a run in which no
    // device has been opened.
    generalMidiResetPlaysOnce();
}

void tst_AudioSystemDevices::restoreDoesNothingBeforeTheDevicesAreOpened()
{
    TDevices devices({"Mic"}, {}, {"Port"});
    QVERIFY(!devices.audio->devicesOpened());
    // Disabled by hand, so that a restore which did its work would show: it would enable the hub
    // again.
    devices.hub->setEnabled(false);
    TMessageBoxCatcher boxes;
    devices.audio->restoreAfterActivation(nullptr);
    QVERIFY(!devices.hub->isEnabled());
    // A restore that goes ahead waits 200 ms after the MIDI output; no time passed means that it
    // turned back before that.
    QCOMPARE(devices.clock.elapsedMsecs(), 0);
}

// The first output opened in a run plays the reset file; later openings wait 200 ms in its
// place.
void tst_AudioSystemDevices::generalMidiResetPlaysOnce()
{
    TDevices devices({}, {}, {"Port"});
    // The flag belongs to the shared audio system and not to the fixture, so this holds for the
    // first opening of the whole run only.
    QVERIFY(!devices.audio->gmResetDone());
    QVERIFY(devices.audio->openMidiOutput());
    QVERIFY(devices.audio->gmResetDone());
    QVERIFY(devices.audio->midiPlay()->isPlaying());
    // Playing the reset file takes the place of the wait, so the first opening must not do both.
    QCOMPARE(devices.clock.sleepsOf(200), 0);
    // Ends the reset file. Otherwise isPlaying after the second opening could not tell a file
    // still running from one started again.
    devices.audio->stopAll();

    QVERIFY(devices.audio->openMidiOutput());
    QVERIFY(!devices.audio->midiPlay()->isPlaying());
    QCOMPARE(devices.clock.sleepsOf(200), 1);
}

void tst_AudioSystemDevices::missingRecordingDevicesAreToldOnce()
{
    TDevices devices({}, {}, {});
    QWidget parent;
    TMessageBoxCatcher boxes;
    // Without a parent the failure is silent, and it must not use up the one telling of the run:
    // the next call, with a parent, still has to show the box.
    QVERIFY(!devices.audio->openWaveInput(nullptr));
    QCOMPARE(boxes.seen, QStringList());
    QVERIFY(!devices.audio->openWaveInput(&parent));
    QVERIFY(!devices.audio->openWaveInput(&parent));
    // Three failed calls give one box: the first had no parent, the second told, and the third
    // found it already told.
    QCOMPARE(boxes.seen, QStringList{boxText("Sound input", noRecordingDevices)});
    QCOMPARE(devices.hub->waveInput(), nullptr);
}

// The start runs on a worker; its result is there only once it has finished; waiting for
// it shows the progress window and leaves the user's input alone; a second start does
// nothing.
void tst_AudioSystemDevices::midiSystemStartsOnceInTheBackground()
{
    TDevices devices({}, {}, {});
    QSemaphore gate;
    // Counted on the worker and read on the test's thread, hence atomic.
    std::atomic<int> runs{0};
    // Stands in for the real preparation and blocks on the gate, so the start stays unfinished
    // exactly as long as the test wants. It refers to local variables, so the worker must be done
    // with it before this function ends.
    devices.midi->setPrepare([&](TTaskResult &result) {
        ++runs;
        gate.acquire();
        result.clear();
        return true;
    });
    QVERIFY(!devices.audio->midiSystemStartResult());
    devices.audio->startMidiSystem();
    // Not a race: the worker cannot get past the gate yet, so there can be no result at this
    // point.
    QVERIFY(!devices.audio->midiSystemStartResult());

    bool progressShown = false;
    QTimer release;
    // Fires on this thread, and only when events are handled, which happens inside
    // waitForSoundFont. It looks at the progress window first and opens the gate afterwards, since
    // the window need not outlast the start. If the wait did not handle events, the gate would
    // stay shut and the wait would not end.
    connect(&release, &QTimer::timeout, [&] {
        progressShown = TLongRunningTask::sharedForm() && TLongRunningTask::sharedForm()->isVisible();
        gate.release();
        // A QTimer repeats unless it is stopped; one release is enough for the one run that is
        // expected.
        release.stop();
    });
    release.start(0);
    TMessageBoxCatcher boxes;
    devices.audio->waitForSoundFont(nullptr);
    QVERIFY(progressShown);
    QVERIFY(devices.audio->midiSystemStartResult());
    QVERIFY(devices.audio->midiSystemStartResult()->isOk());

    devices.audio->startMidiSystem();
    // Drains the global thread pool, so that no task there can still change the count when it is
    // read.
    QThreadPool::globalInstance()->waitForDone();
    devices.audio->waitForSoundFont(nullptr);
    QCOMPARE(runs.load(), 1);
    QCOMPARE(boxes.seen, QStringList());
}

// A machine without a sound device: the set-up wizard, the start-up and the sound settings
// each open the devices; the output that cannot open is told once a run, as a notice and
// never in a box, and the reason stays to be read. Once the output opens the notice goes.
void tst_AudioSystemDevices::midiOutputFailureIsToldOnceARun()
{
    TDevices devices({}, {}, {"Synth"}, QStringLiteral("Synth"));
    // The port exists and is found, but refuses to open: the failure looked at here is that of a
    // device, not of an empty list.
    devices.midiOut(0)->setOpenError(QStringLiteral("Could not open the audio device"));
    QWidget parent;
    TMessageBoxCatcher boxes;
    QSignalSpy notices(devices.audio, &TAudioSystem::soundNotice);
    // Opened twice through openMidiDevices and once directly: three failures on the way to a
    // single notice.
    devices.audio->openMidiDevices(&parent);
    devices.audio->openMidiDevices(&parent);
    QVERIFY(!devices.audio->openMidiOutput());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(notices.size(), 1);
    const QString told = notices.at(0).at(0).toString();
    // The notice has to give the device's reason and say what it means for the user; only these
    // parts are checked, not the whole sentence.
    QVERIFY2(told.contains(QStringLiteral("Could not open the audio device")) && told.contains(QStringLiteral("not heard")),
             qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("Administration")), qPrintable(told));
    QCOMPARE(devices.audio->midiOutputProblem(), told);
    // The hub keeps the bare reason from the device, while midiOutputProblem holds the full
    // sentence shown to the user.
    QCOMPARE(devices.hub->midiOutError(), QStringLiteral("Could not open the audio device"));

    // Clears the error, so the same port now opens. Success must also take back the problem that
    // is still being shown.
    devices.midiOut(0)->setOpenError(QString());
    QVERIFY(devices.audio->openMidiOutput());
    QCOMPARE(devices.audio->midiOutputProblem(), QString());
    // The second notice carries no text: that is how listeners learn that the first no longer
    // holds.
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.at(1).at(0).toString(), QString());
}

void tst_AudioSystemDevices::midiOutputFailureSaysWhy_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("waveOutputs");
    QTest::addColumn<QString>("told");
    // The two texts tell different causes. noDevice leaves out the device's reason, while refused
    // quotes it and points to the settings.
    const QString noDevice =
        QStringLiteral("No sound device was found on this computer: music is not heard this session.");
    const QString refused = QStringLiteral("The sound output could not be opened (Could not open the audio device): "
                                           "music is not heard this session. Another program may be using it; the "
                                           "devices are chosen in Settings, Sound.");
    // The missing sound device is named as the cause only for the synthesizer with an empty list
    // of wave outputs. The same synthesizer beside "Speakers", and a plain MIDI port without any
    // wave output, both get the text that quotes the error.
    QTest::newRow("synthesizer, no sound device") << "Synth" << QStringList() << noDevice;
    QTest::newRow("synthesizer, a sound device") << "Synth" << QStringList{"Speakers"} << refused;
    QTest::newRow("MIDI port, no sound device") << "Port A" << QStringList() << refused;
}

// An output that does not open says whether the computer has no sound device at all, as
// Sound does beside its empty list, or whether the device it has did not open.
void tst_AudioSystemDevices::midiOutputFailureSaysWhy()
{
    QFETCH(QString, output);
    QFETCH(QStringList, waveOutputs);
    QFETCH(QString, told);
    TDevices devices({}, {}, {output}, QStringLiteral("Synth"), waveOutputs);
    // The same error in each row, so only the kind of output and the list of wave outputs can
    // decide which text is told.
    devices.midiOut(0)->setOpenError(QStringLiteral("Could not open the audio device"));
    TMessageBoxCatcher boxes;
    QVERIFY(!devices.audio->openMidiOutput());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(devices.audio->midiOutputProblem(), told);
}

void tst_AudioSystemDevices::openMidiOutput_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("outputOn");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<bool>("ok");
    // Compared with each port's index in turn, so -1 matches none and says that every port must
    // stay closed.
    QTest::addColumn<int>("openedIndex"); // -1: none
    QTest::addColumn<bool>("synthesizer");
    QTest::addColumn<QString>("problem"); // a part of the notice; empty: none
    const QStringList ports{"Port A", "Synth"};
    QTest::newRow("named port") << ports << "Port A" << true << "" << true << 0 << false << QString();
    QTest::newRow("the synthesizer") << ports << "Synth" << true << "" << true << 1 << true << QString();
    // A stored name that is no longer in the list does not fail the opening: "Gone" falls back to
    // index 0, which is "Port A".
    QTest::newRow("unknown name opens the first") << ports << "Gone" << true << "" << true << 0 << false << QString();
    // Switched off is the user's choice, so the call returns false but leaves no problem to be
    // told, unlike the two rows below.
    QTest::newRow("MIDI output off") << ports << "Port A" << false << "" << false << -1 << false << QString();
    QTest::newRow("no ports") << QStringList() << "Port A" << true << "" << false << -1 << false
                              << QStringLiteral("No sound output device");
    QTest::newRow("refused") << ports << "Port A" << true << "Port is busy" << false << -1 << false
                             << QStringLiteral("(Port is busy)");
}

void tst_AudioSystemDevices::openMidiOutput()
{
    QFETCH(QStringList, names);
    QFETCH(QString, configured);
    QFETCH(bool, outputOn);
    QFETCH(QString, openError);
    QFETCH(bool, ok);
    QFETCH(int, openedIndex);
    QFETCH(bool, synthesizer);
    QFETCH(QString, problem);

    TDevices devices({}, {}, names, QStringLiteral("Synth"));
    devices.settings().midiOutputDevice = configured;
    devices.settings().midiOutput = outputOn;
    // Every port gets the same error, so the refused row cannot pass by falling back to another
    // port.
    for (int i = 0; i < names.size(); ++i)
        devices.midiOut(i)->setOpenError(openError);
    const bool detaches = !outputOn && !names.isEmpty();
    if (detaches) {
        // Attaches a player with an output to the hub beforehand. Only then does the last step of
        // this test show that opening with MIDI output switched off detached it.
        devices.audio->midiPlay()->setOutputIndex(0);
        devices.hub->setMidiPlay(devices.audio->midiPlay());
    }
    TMessageBoxCatcher boxes;
    QCOMPARE(devices.audio->openMidiOutput(), ok);
    QCOMPARE(boxes.seen, QStringList());
    if (problem.isEmpty())
        QCOMPARE(devices.audio->midiOutputProblem(), QString());
    else
        QVERIFY2(devices.audio->midiOutputProblem().contains(problem), qPrintable(devices.audio->midiOutputProblem()));
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(devices.midiOut(i)->isOpen(), i == openedIndex);
    QCOMPARE(devices.settings().synthesizerActive, synthesizer);
    // The conditions are joined before the question mark applies. Only the refused row is left to
    // expect "Port is busy"; with no ports at all there is a problem to tell but no device error
    // for the hub to keep.
    QCOMPARE(devices.hub->midiOutError(), ok || !outputOn || names.isEmpty() ? QString() : openError);
    // Once opened, the reset of this run is done: the wait follows.
    QCOMPARE(devices.clock.sleepsOf(200), ok ? 1 : 0);

    // A detached player is not opened by the hub's wish.
    if (detaches) {
        devices.hub->setMidiOutOpen(true);
        QVERIFY(!devices.midiOut(0)->isOpen());
    }
}

void tst_AudioSystemDevices::midiOutputVolume_data()
{
    QTest::addColumn<bool>("store");
    QTest::newRow("stored") << true;
    QTest::newRow("not stored") << false;
}

// The volume stored for the chosen port is the player's; a new one reaches the port and,
// when asked, the settings.
void tst_AudioSystemDevices::midiOutputVolume()
{
    QFETCH(bool, store);
    TDevices devices({}, {}, {"Port A", "Port B"});
    devices.settings().midiOutputDevice = QStringLiteral("Port B");
    // Volumes are kept by port name. Two different values show that the one for the chosen "Port
    // B" is taken, not that of the first port.
    devices.settings().midiMasterVolumes = {{"Port A", 10}, {"Port B", 90}};
    QVERIFY(devices.audio->openMidiOutput());
    QCOMPARE(devices.audio->midiPlay()->volume(), 90);
    const auto sent = [&](const QByteArray &message) {
        // Held in a local variable so that begin and end belong to the same list.
        const QList<TMidiOutputRecorder::Message> messages = devices.midiOut(1)->messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const TMidiOutputRecorder::Message &m) { return m.longMessage == message; });
    };
    // The MIDI message for the master volume, sent as the port opens. The byte before the closing
    // f7 is the volume: 5a in hexadecimal is 90.
    QVERIFY(sent(QByteArray::fromHex("f07f7f04017f5af7")));

    // Forgets what the opening sent, so the next check can be met only by a message that
    // setMidiOutVolume sends.
    devices.midiOut(1)->clearMessages();
    devices.audio->setMidiOutVolume(64, store);
    // 40 in hexadecimal is 64. The message goes out whether or not the volume is stored.
    QVERIFY(sent(QByteArray::fromHex("f07f7f04017f40f7")));
    // Without store the port plays at 64 while the setting keeps 90, so the change does not last
    // beyond the session's player.
    QCOMPARE(devices.settings().midiMasterVolumes.value("Port B"), store ? 64 : 90);
    QCOMPARE(devices.settings().midiMasterVolumes.value("Port A"), 10);
}

void tst_AudioSystemDevices::openMidiInput_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("inputOn");
    QTest::addColumn<bool>("through");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("openedIndex");
    // Expected value of the midiInput setting after the call, since opening can change it: having
    // no ports switches it off.
    QTest::addColumn<bool>("inputOnAfter");
    QTest::addColumn<QStringList>("messages");
    const QStringList ports{"Keys", "Pads"};
    QTest::newRow("named port") << ports << "Pads" << true << true << "" << true << 1 << true << QStringList();
    QTest::newRow("unknown name opens the first")
        << ports << "Gone" << true << false << "" << true << 0 << true << QStringList();
    QTest::newRow("MIDI input off") << ports << "Pads" << false << true << "" << false << -1 << false
                                    << QStringList();
    QTest::newRow("no ports turn MIDI input off") << QStringList() << "Pads" << true << true << "" << false << -1
                                                  << false << QStringList();
    // A refusal leaves the setting on, and the box appears although the test passes no parent.
    // openWaveInput differs there: without a parent it stays silent.
    QTest::newRow("refused, told without a parent")
        << ports << "Keys" << true << true << "In use" << false << -1 << true
        << QStringList{boxText("MIDI input", midiInputFailure + "In use")};
}

void tst_AudioSystemDevices::openMidiInput()
{
    QFETCH(QStringList, names);
    QFETCH(QString, configured);
    QFETCH(bool, inputOn);
    QFETCH(bool, through);
    QFETCH(QString, openError);
    QFETCH(bool, ok);
    QFETCH(int, openedIndex);
    QFETCH(bool, inputOnAfter);
    QFETCH(QStringList, messages);

    TDevices devices({}, names, {});
    devices.settings().midiInputDevice = configured;
    devices.settings().midiInput = inputOn;
    devices.settings().midiThrough = through;
    for (int i = 0; i < names.size(); ++i)
        devices.midiIn(i)->setOpenError(openError);
    TMessageBoxCatcher boxes;
    QCOMPARE(devices.audio->openMidiInput(nullptr), ok);
    QCOMPARE(boxes.seen, messages);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(devices.midiIn(i)->isOpen(), i == openedIndex);
    QCOMPARE(devices.settings().midiInput, inputOnAfter);
    // The through setting reaches the hub in every row, also when the input is off, missing or
    // refused.
    QCOMPARE(devices.hub->midiThru(), through);
    // Only the refused row sets an error, so in the others this checks that the hub reports none.
    QCOMPARE(devices.hub->midiInError(), openError);
}

void tst_AudioSystemDevices::openWaveInput_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("appUsesWaveIn");
    QTest::addColumn<bool>("micOn");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("attached"); // empty: none
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("named microphone") << "Headset" << true << true << "" << true << true << "Headset"
                                      << QStringList();
    // As with the MIDI ports, a name that is not found falls back to the first device, here
    // "Built-in".
    QTest::newRow("unknown name takes the first") << "Gone" << true << true << "" << true << true << "Built-in"
                                                  << QStringList();
    // This row and the next fail without a box: the microphone is unwanted, by the program or by
    // the user, and not broken.
    QTest::newRow("program without microphone") << "Headset" << false << true << "" << true << false << ""
                                                 << QStringList();
    QTest::newRow("microphone input off") << "Headset" << true << false << "" << true << false << ""
                                          << QStringList();
    QTest::newRow("refused, told and detached")
        << "Headset" << true << true << "Device busy" << true << false << ""
        << QStringList{boxText("Sound input", waveInputFailure + "Device busy")};
    QTest::newRow("refused, no parent") << "Headset" << true << true << "Device busy" << false << false << ""
                                        << QStringList();
}

// A good microphone is attached to the hub and left closed; one that fails its test open is
// detached and its reason stays in the hub.
void tst_AudioSystemDevices::openWaveInput()
{
    QFETCH(QString, configured);
    QFETCH(bool, appUsesWaveIn);
    QFETCH(bool, micOn);
    QFETCH(QString, openError);
    QFETCH(bool, withParent);
    QFETCH(bool, ok);
    QFETCH(QString, attached);
    QFETCH(QStringList, messages);

    TDevices devices({"Built-in", "Headset"}, {}, {});
    devices.settings().micInputDevice = configured;
    devices.settings().appUsesWaveIn = appUsesWaveIn;
    devices.settings().micInput = micOn;
    // Both microphones refuse, so a fallback to the other one cannot hide the failure.
    devices.mic(0)->setOpenError(openError);
    devices.mic(1)->setOpenError(openError);
    QWidget parent;
    TMessageBoxCatcher boxes;
    QCOMPARE(devices.audio->openWaveInput(withParent ? &parent : nullptr), ok);
    QCOMPARE(boxes.seen, messages);
    // A hub without an input is read as an empty name, so that one column covers both attached and
    // detached.
    QCOMPARE(devices.hub->waveInput() ? devices.hub->waveInput()->name() : QString(), attached);
    // The test open must be followed by a close, on success too; the microphone is really opened
    // later by openMicrophone.
    QVERIFY(!devices.mic(0)->isOpen());
    QVERIFY(!devices.mic(1)->isOpen());
    QCOMPARE(devices.hub->waveInError(), openError);
    if (ok)
        QVERIFY(!devices.hub->waveInOpen());
}

void tst_AudioSystemDevices::openMicrophone_data()
{
    QTest::addColumn<QString>("openError");
    QTest::addColumn<bool>("closeMidiInput");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("opens") << "" << false << true << QStringList();
    QTest::newRow("opens, MIDI input closed") << "" << true << true << QStringList();
    QTest::newRow("refused") << "Device busy" << false << false
                             << QStringList{"Unable to open microphone: Device busy"};
}

void tst_AudioSystemDevices::openMicrophone()
{
    QFETCH(QString, openError);
    QFETCH(bool, closeMidiInput);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);

    TDevices devices({"Built-in"}, {"Keys"}, {});
    // Opened first so that the last check can tell whether closeMidiInput took effect.
    QVERIFY(devices.audio->openMidiInput(nullptr));
    QVERIFY(devices.audio->openWaveInput(nullptr));
    // Set only now, because openWaveInput makes a test open of its own: an error set earlier would
    // have detached the microphone before openMicrophone was reached.
    devices.mic(0)->setOpenError(openError);
    TMessageBoxCatcher boxes;
    QCOMPARE(devices.audio->openMicrophone(nullptr, closeMidiInput), ok);
    QCOMPARE(boxes.seen, messages);
    QCOMPARE(devices.mic(0)->isOpen(), ok);
    QCOMPARE(devices.hub->waveInOpen(), ok);
    // Opening the microphone does not start recording; that takes startWaveRecording.
    QVERIFY(!devices.hub->waveInRecording());
    QCOMPARE(devices.midiIn(0)->isOpen(), !closeMidiInput);
}

void tst_AudioSystemDevices::stopRecording_data()
{
    QTest::addColumn<bool>("keepSamples");
    QTest::addColumn<bool>("delayed");
    QTest::addColumn<int>("delayMsecs");
    QTest::addColumn<bool>("noteOffDuringWait");
    QTest::addColumn<int>("waitedMsecs");
    // The 1000 ms setting is there, but without delayed it must not be used, so no time passes.
    QTest::newRow("at once") << true << false << 1000 << false << 0;
    QTest::newRow("delayed") << false << true << 1000 << false << 1000;
    QTest::newRow("delayed, shorter setting") << true << true << 250 << false << 250;
    // The note-off comes before the first sleep has moved the clock, so 0 ms are waited instead of
    // 1000.
    QTest::newRow("delayed, ended by a note-off") << true << true << 1000 << true << 0;
}

// A delayed stop lets the last sung note finish: it waits for the set time while handling
// events, unless a note-off comes first.
void tst_AudioSystemDevices::stopRecording()
{
    QFETCH(bool, keepSamples);
    QFETCH(bool, delayed);
    QFETCH(int, delayMsecs);
    QFETCH(bool, noteOffDuringWait);
    QFETCH(int, waitedMsecs);

    TDevices devices({"Built-in"}, {}, {});
    devices.settings().delayAfterStopMsecs = delayMsecs;
    QVERIFY(devices.audio->openWaveInput(nullptr));
    QVERIFY(devices.audio->openMicrophone(nullptr, false));
    devices.audio->startWaveRecording(keepSamples);
    QVERIFY(devices.hub->waveInRecording());
    QCOMPARE(devices.hub->keepRecording(), keepSamples);
    QVERIFY(devices.hub->isWaveInputCapturing());

    // A timer of 0 ms fires the next time events are handled, which is inside the delayed stop and
    // not before it. If the stop waited without handling events, the note-off would come too late
    // to shorten it.
    if (noteOffDuringWait)
        QTimer::singleShot(0, devices.audio, [&] { devices.audio->noteOff(TNoteNameNS::nnC, 5); });
    const qint64 before = devices.clock.elapsedMsecs();
    devices.audio->stopWaveInRecording(delayed);
    // Measured as a difference on the jumping clock, so earlier waits do not count and the 1000 ms
    // cost no real time.
    QCOMPARE(devices.clock.elapsedMsecs() - before, waitedMsecs);
    QVERIFY(!devices.hub->waveInRecording());
    QVERIFY(!devices.hub->isWaveInputCapturing());
}

void tst_AudioSystemDevices::microphoneFollowsDevices_data()
{
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("afterRemoval");
    QTest::newRow("no fallback: the first device") << "" << "Built-in";
    QTest::newRow("fallback set") << "USB mic" << "USB mic";
}

// The announcement closes the input and remembers that it was open; the named change
// makes another microphone current and opens it again, recording included.
void tst_AudioSystemDevices::microphoneFollowsDevices()
{
    QFETCH(QString, fallback);
    QFETCH(QString, afterRemoval);

    // Four microphones with the current one in the middle, so that the first device, the fallback
    // and an unrelated device can be told apart by name.
    TDevices devices({"Built-in", "Headset", "USB mic", "Spare"}, {}, {});
    devices.settings().micInputDevice = QStringLiteral("Headset");
    devices.settings().fallbackMicInputDevice = fallback;
    QVERIFY(devices.audio->openWaveInput(nullptr));
    QVERIFY(devices.audio->openMicrophone(nullptr, false));
    devices.audio->startWaveRecording(true);
    QCOMPARE(devices.hub->waveInput()->name(), QStringLiteral("Headset"));

    // Another microphone unplugged: the current one is chosen and opened again.
    devices.wave.simulateRemoval(true, QStringLiteral("Spare"));
    // The outcome is looked at only after pending events have been handled, since the reopening
    // need not be finished when simulateRemoval returns.
    QCoreApplication::processEvents();
    // The setting must not move to the fallback merely because some other microphone went away.
    QCOMPARE(devices.settings().micInputDevice, QStringLiteral("Headset"));
    QVERIFY(devices.hub->waveInput());
    QCOMPARE(devices.hub->waveInput()->name(), QStringLiteral("Headset"));
    QVERIFY(devices.hub->waveInput()->isOpen());
    QVERIFY(devices.hub->isWaveInputCapturing());

    devices.wave.simulateRemoval(true, QStringLiteral("Headset"));
    QCoreApplication::processEvents();
    // With no fallback set, the setting ends up as empty as the fallback itself, and the first
    // device, "Built-in", is used. Otherwise setting and device are both "USB mic".
    QCOMPARE(devices.settings().micInputDevice, fallback);
    QVERIFY(devices.hub->waveInput());
    QCOMPARE(devices.hub->waveInput()->name(), afterRemoval);
    QVERIFY(devices.hub->waveInOpen());
    QVERIFY(devices.hub->waveInput()->isOpen());
    // Recording was running before the unplugging, so opening the next microphone is not enough:
    // capture has to go on as well.
    QVERIFY(devices.hub->isWaveInputCapturing());

    // A microphone plugged in becomes current at once; a renamed one stays current.
    devices.wave.simulateArrival(true, QStringLiteral("Studio mic"));
    QCoreApplication::processEvents();
    QCOMPARE(devices.settings().micInputDevice, QStringLiteral("Studio mic"));
    QCOMPARE(devices.hub->waveInput()->name(), QStringLiteral("Studio mic"));
    QVERIFY(devices.hub->isWaveInputCapturing());

    // The first argument is false for a wave output. The old name is the same as the microphone's,
    // yet a renamed output must leave the microphone setting alone.
    Q_EMIT devices.wave.audioHardwareNameChanged(false, QStringLiteral("Studio mic"), QStringLiteral("Speakers 2"));
    QCOMPARE(devices.settings().micInputDevice, QStringLiteral("Studio mic"));
    Q_EMIT devices.wave.audioHardwareNameChanged(true, QStringLiteral("Studio mic"), QStringLiteral("Studio mic 2"));
    QCOMPARE(devices.settings().micInputDevice, QStringLiteral("Studio mic 2"));
}

void tst_AudioSystemDevices::waveOutputFollowsDevices_data()
{
    QTest::addColumn<bool>("autoSwitch");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("currentAfter");
    QTest::newRow("plugged in, followed") << true << true << "Headphones" << "Headphones";
    // With automatic switching off the current output stays, but playback is still stopped and the
    // MIDI ports are still listed again, as the checks below ask of each row.
    QTest::newRow("plugged in, not followed") << false << true << "Headphones" << "Speakers";
    // The current device gives way to the one in the waveOutputDevice setting, "Line out". That
    // name is not among the fake outputs, so it can only come from the setting.
    QTest::newRow("current unplugged") << true << false << "Speakers" << "Line out";
    QTest::newRow("other unplugged") << true << false << "Spare" << "Speakers";
}

// The announcement stops wave playback; the named change moves the current output and
// has the MIDI ports listed again.
void tst_AudioSystemDevices::waveOutputFollowsDevices()
{
    QFETCH(bool, autoSwitch);
    QFETCH(bool, added);
    QFETCH(QString, device);
    QFETCH(QString, currentAfter);

    TDevices devices({}, {}, {});
    // The fixture's wave system has "Speakers" only, so one with a second output takes its place.
    // It is made after the fixture and therefore destroyed before it, so the fixture's own has to
    // be put back at the end.
    TWaveSystemNull wave({}, {"Speakers", "Spare"}, &devices.waveClock);
    devices.audio->setWaveSystem(&wave);
    devices.settings().waveAutoSwitch = autoSwitch;
    devices.settings().waveOutputDevice = QStringLiteral("Line out");
    devices.settings().currentWaveOutputDevice = QStringLiteral("Speakers");
    // playBlob returns its error text; a null string means that playback has begun.
    QCOMPARE(devices.audio->playBlob(waveFile(44100)), QString());
    QVERIFY(devices.audio->waveOutput());
    QSignalSpy stopped(devices.audio, &TAudioSystem::wavePlayStopped);

    if (added)
        wave.simulateArrival(false, device);
    else
        wave.simulateRemoval(false, device);
    QCoreApplication::processEvents();
    QVERIFY(!stopped.isEmpty());
    // The first argument of the signal tells listeners how the playback ended; the very first stop
    // after the change must carry true.
    QCOMPARE(stopped.first().first().toBool(), true);
    QCOMPARE(devices.settings().currentWaveOutputDevice, currentAfter);
    QCOMPARE(devices.midi->refreshOutputsCount(), 1);
    // The local wave system is about to go out of scope, and the fixture's destructor still calls
    // stopAll on the audio system.
    devices.audio->setWaveSystem(&devices.wave);
}

void tst_AudioSystemDevices::activationPausesAndResumesWavePlay_data()
{
    QTest::addColumn<bool>("pausedBefore");
    QTest::newRow("playing") << false;
    QTest::newRow("paused before") << true;
}

void tst_AudioSystemDevices::activationPausesAndResumesWavePlay()
{
    QFETCH(bool, pausedBefore);
    TDevices devices({}, {"Keys"}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    QCOMPARE(devices.audio->playBlob(waveFile(44100)), QString());
    TWaveOutput *output = devices.audio->waveOutput();
    QVERIFY(output);
    QVERIFY(output->isPlaying());
    if (pausedBefore)
        QVERIFY(devices.audio->pausePlay());

    // With a grace of 0 the charm acts inside the call, so the results can be checked on the next
    // line without handling events.
    TAudioActivationCharm charm(nullptr, 0);
    charm.applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(output->isPaused());
    QVERIFY(!devices.hub->isEnabled());
    QVERIFY(!devices.midiIn(0)->isOpen());
    // Remembers only playback that the deactivation itself paused. What the user had paused before
    // must still be paused after coming back.
    QCOMPARE(devices.audio->resumeOnActivate(), !pausedBefore);

    TMessageBoxCatcher boxes;
    charm.applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(devices.hub->isEnabled());
    QCOMPARE(output->isPaused(), pausedBefore);
    // A paused output still counts as playing, so this holds in both rows; isPaused is what tells
    // them apart.
    QVERIFY(output->isPlaying());
    QVERIFY(devices.midiOut(0)->isOpen());
    QCOMPARE(boxes.seen, QStringList());
}

// Shutting the sound down pauses like a deactivation but leaves nothing to resume.
void tst_AudioSystemDevices::shutdownDoesNotResume()
{
    TDevices devices({}, {"Keys"}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    QCOMPARE(devices.audio->playBlob(waveFile(44100)), QString());
    TWaveOutput *output = devices.audio->waveOutput();
    QVERIFY(output && output->isPlaying());

    devices.audio->shutdownAudio();
    QVERIFY(output->isPaused());
    QVERIFY(!devices.hub->isEnabled());
    QVERIFY(!devices.midiIn(0)->isOpen());
    // Here it differs from a deactivation, which would have set this for an output that was
    // playing.
    QVERIFY(!devices.audio->resumeOnActivate());

    // The restore still does the rest of its work and enables the hub, but playback stays paused
    // because nothing was marked for resuming.
    devices.audio->restoreAfterActivation(nullptr);
    QVERIFY(devices.hub->isEnabled());
    QVERIFY(output->isPaused());
}

void tst_AudioSystemDevices::restoreReportsDevicesNotRestored_data()
{
    QTest::addColumn<QString>("midiOutError");
    QTest::addColumn<QString>("micError");
    QTest::addColumn<QString>("midiInError");
    QTest::addColumn<QStringList>("messages");
    // These texts differ from the ones for a first opening, and each ends where the device's error
    // is appended. They are compared letter by letter, line breaks included.
    const QString outText = QStringLiteral(
        "MIDI output could not be restored.  You must exit the application which is using the MIDI ouput device if "
        "you wish to hear MIDI sound.\n\nThe error message is:\n\n");
    const QString micText = QStringLiteral(
        "An error occurred restarting the Audio microphone input.  Some topics will be unavailable this session.  "
        "Please ensure that the microphone device is installed and not in use by another application.\n\nThe error "
        "message is ");
    const QString inText = QStringLiteral(
        "MIDI input could not be restored.  You must exit the application which is using the MIDI input device if "
        "you wish to use MIDI input.\n\nThe error message is ");
    QTest::newRow("all back") << "" << "" << "" << QStringList();
    QTest::newRow("MIDI output taken") << "Port taken" << "" << ""
                                       << QStringList{boxText("MIDI output", outText + "Port taken")};
    QTest::newRow("microphone taken") << "" << "Mic taken" << ""
                                      << QStringList{boxText("Sound input", micText + "Mic taken")};
    QTest::newRow("MIDI input taken") << "" << "" << "Keys taken"
                                      << QStringList{boxText("MIDI input", inText + "Keys taken")};
    // The list also fixes the order: MIDI output, microphone, MIDI input. A failure of one device
    // must not keep the later ones from being tried and told.
    QTest::newRow("all taken") << "Port taken" << "Mic taken" << "Keys taken"
                               << QStringList{boxText("MIDI output", outText + "Port taken"),
                                              boxText("Sound input", micText + "Mic taken"),
                                              boxText("MIDI input", inText + "Keys taken")};
}

// Devices that another program took meanwhile are told over the parent in a fixed order,
// with a 200 ms wait after the MIDI output whatever happened.
void tst_AudioSystemDevices::restoreReportsDevicesNotRestored()
{
    QFETCH(QString, midiOutError);
    QFETCH(QString, micError);
    QFETCH(QString, midiInError);
    QFETCH(QStringList, messages);
    TDevices devices({"Built-in"}, {"Keys"}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    QVERIFY(devices.audio->openMicrophone(nullptr, false));
    QVERIFY(devices.midiOut(0)->isOpen());

    // Calls the audio system directly, without a charm, so no grace and no application state come
    // into it.
    devices.audio->suspendForDeactivation();
    QVERIFY(!devices.midiOut(0)->isOpen());
    QVERIFY(!devices.mic(0)->isOpen());
    QVERIFY(!devices.midiIn(0)->isOpen());
    // Deactivation gave up the MIDI input; a drill asks for it again meanwhile.
    devices.hub->setMidiInOpen(true);
    // The errors are set after the suspension, so the first opening succeeded and only the
    // reopening can fail, as when another program has taken the device in between.
    devices.midiOut(0)->setOpenError(midiOutError);
    devices.mic(0)->setOpenError(micError);
    devices.midiIn(0)->setOpenError(midiInError);
    // The first opening may already have waited 200 ms, so only the difference belongs to the
    // restore.
    const int waitsBefore = devices.clock.sleepsOf(200);
    QWidget parent;
    TMessageBoxCatcher boxes;
    devices.audio->restoreAfterActivation(&parent);
    QCOMPARE(boxes.seen, messages);
    QCOMPARE(devices.clock.sleepsOf(200) - waitsBefore, 1);
    QCOMPARE(devices.midiOut(0)->isOpen(), midiOutError.isEmpty());
    QCOMPARE(devices.mic(0)->isOpen(), micError.isEmpty());
    QCOMPARE(devices.midiIn(0)->isOpen(), midiInError.isEmpty());
}

// Every device gone (a machine without sound, or all taken meanwhile): each activation
// reopens them and logs what stays closed, and no box opens over whatever is in front.
void tst_AudioSystemDevices::activationWithoutDevicesShowsNoBox()
{
    TDevices devices({"Built-in"}, {"Keys"}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    QVERIFY(devices.audio->openMicrophone(nullptr, false));
    // The devices are already open; the errors take effect when the first activation tries to open
    // them again.
    devices.midiOut(0)->setOpenError(QStringLiteral("Port gone"));
    devices.mic(0)->setOpenError(QStringLiteral("Mic gone"));
    devices.midiIn(0)->setOpenError(QStringLiteral("Keys gone"));
    TAudioActivationCharm charm(nullptr, 0);
    TMessageBoxCatcher boxes;
    // Registers a message that must come: Qt Test fails the test if it is not logged. The dot has
    // to match line breaks too, since the log line may hold the whole text that a box would have
    // shown.
    const auto logged = [](const char *pattern) {
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QLatin1String(pattern),
                                                           QRegularExpression::DotMatchesEverythingOption));
    };
    // Several rounds show that each activation tries again and logs again, and that the failures
    // of one round do not keep the hub disabled in the next.
    for (int round = 0; round < 3; ++round) {
        charm.applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!devices.hub->isEnabled());
        // A drill asks for the MIDI input again meanwhile.
        devices.hub->setMidiInOpen(true);
        // The expected messages have to be registered before the activation that logs them.
        logged("^MIDI output not restored: .*Port gone$");
        logged("^Sound input not restored: .*Mic gone$");
        logged("^MIDI input not restored: .*Keys gone$");
        charm.applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(devices.hub->isEnabled());
    }
    // Gives a box that was put off to the event loop the chance to appear before the list is
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.seen, QStringList());
    QVERIFY(!devices.midiOut(0)->isOpen());
}

// A change that comes while the last one is handled is only logged.
void tst_AudioSystemDevices::stateChangeDuringHandlingIsOnlyLogged()
{
    TDevices devices({}, {}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    TAudioActivationCharm charm(nullptr, 0);
    charm.applicationStateChanged(Qt::ApplicationInactive);
    int arrived = 0;
    // The restore sleeps 200 ms after the MIDI output, and this hook uses that moment to report a
    // new state while the activation is still being handled.
    devices.clock.onSleep = [&] {
        ++arrived;
        charm.applicationStateChanged(Qt::ApplicationInactive);
    };
    charm.applicationStateChanged(Qt::ApplicationActive);
    // The hook refers to local variables, so it is removed as soon as the activation is over;
    // later sleeps must not call it.
    devices.clock.onSleep = nullptr;
    // One sleep means one nested report. The hub staying enabled below shows that the nested
    // deactivation was dropped and not carried out afterwards.
    QCOMPARE(arrived, 1);
    QVERIFY(devices.hub->isEnabled());

    // Handled again once the last one is done.
    charm.applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!devices.hub->isEnabled());
}

// The program reported inactive for a moment while a dialog or a progress window of its own
// takes the focus: nothing is closed or reopened, and nothing waits.
void tst_AudioSystemDevices::focusMovingBetweenOwnWindowsKeepsTheSound()
{
    TDevices devices({}, {"Keys"}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    QCOMPARE(devices.audio->playBlob(waveFile(44100)), QString());
    TWaveOutput *output = devices.audio->waveOutput();
    QVERIFY(output && output->isPlaying());
    const qint64 sleptBefore = devices.clock.elapsedMsecs();

    // The grace of 300 ms runs in real time, not on the jumping clock, and each hop below is meant
    // to be back to active well within it.
    TAudioActivationCharm charm(nullptr, 300);
    for (int hop = 0; hop < 5; ++hop) {
        charm.applicationStateChanged(Qt::ApplicationInactive);
        QCoreApplication::processEvents();
        charm.applicationStateChanged(Qt::ApplicationActive);
    }
    // Longer than the grace: if a return to active had left a deactivation pending, it would
    // strike during this wait.
    QTest::qWait(400);
    QVERIFY(!charm.isSuspended());
    QVERIFY(devices.hub->isEnabled());
    QVERIFY(devices.midiIn(0)->isOpen());
    QVERIFY(output->isPlaying() && !output->isPaused());
    // A restore would have slept 200 ms on this clock, so an unchanged time shows that no restore
    // took place.
    QCOMPARE(devices.clock.elapsedMsecs(), sleptBefore);
}

// Staying inactive past the grace suspends the sound as before, and coming back restores it.
void tst_AudioSystemDevices::lastingDeactivationSuspendsAfterTheGrace()
{
    TDevices devices({}, {"Keys"}, {"Port"});
    devices.audio->openMidiDevices(nullptr);
    QCOMPARE(devices.audio->playBlob(waveFile(44100)), QString());
    TWaveOutput *output = devices.audio->waveOutput();
    QVERIFY(output && output->isPlaying());

    const int waitsBefore = devices.clock.sleepsOf(200);
    TAudioActivationCharm charm(nullptr, 100);
    charm.applicationStateChanged(Qt::ApplicationInactive);
    // Still enabled straight after the report: the suspension has to wait for the grace to run
    // out.
    QVERIFY(devices.hub->isEnabled());
    // Handles events and looks again until the suspension comes, since the grace of 100 ms ends in
    // the event loop.
    QTRY_VERIFY(charm.isSuspended());
    QVERIFY(!devices.hub->isEnabled());
    QVERIFY(!devices.midiIn(0)->isOpen());
    QVERIFY(output->isPaused());

    // A second report while inactive changes nothing; the activation restores once.
    charm.applicationStateChanged(Qt::ApplicationInactive);
    charm.applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(!charm.isSuspended());
    QVERIFY(devices.hub->isEnabled());
    QVERIFY(!output->isPaused());
    QCOMPARE(devices.clock.sleepsOf(200) - waitsBefore, 1);
    // Reporting active again when nothing is suspended must not start a second restore, so the
    // number of waits stays at one.
    charm.applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(devices.clock.sleepsOf(200) - waitsBefore, 1);
}

// Provides main() with a QApplication, which the widgets and message boxes in these tests need.
// The moc file is included after it because the class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(tst_AudioSystemDevices)
#include "tst_audio_system_devices.moc"

/*
 * Checks the MIDI output settings page: which device it selects, what it stores and what its test
 * button plays. THost plays the part of the surrounding form: it installs a MIDI system with two
 * recording outputs, gives the shared TAudioSystem a clock and a hub, and holds the page. A test
 * puts values into the settings, calls build() to fill the page, works its controls and then reads
 * the settings, the recorded messages or the player's queue. The audio system outlives each host,
 * so state must be reset on entry and detached on exit. One test also renders the queued notes and
 * measures their pitch.
 */
#include "application/settings/program_settings.h"
#include "forms/admin/settings_midi_out.h"
#include "sound/audio/audio_system.h"
#include "core/resources/search_paths.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"

#include "jumping_clock.h"
#include "offline_mono_render.h"
#include "message_box_catcher.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// Looked up again on each call, because init() installs fresh settings before every test and data
// row.
TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}


// An output that takes no system-exclusive messages, as the software synthesizer.
class TNoSysexOutput : public TMidiOutputRecorder
{
public:
    using TMidiOutputRecorder::TMidiOutputRecorder;
    // This answer is what makes the page hide its volume controls: the master volume travels as a
    // system-exclusive message.
    bool acceptsSysex() const override { return false; }
};

// A port of each kind: a recording port that takes the master volume, and one that does not.
class TMidiSystemTwoKinds : public TMidiSystemNull
{
public:
    // The base class supplies "Port A" at index 0 and the append puts "Synth" at index 1. The
    // tests use these numbers both as list rows and as output indexes.
    TMidiSystemTwoKinds()
        : TMidiSystemNull({}, {QStringLiteral("Port A")})
    {
        mOutputs.append(new TNoSysexOutput(QStringLiteral("Synth")));
    }
};

// The sound-and-pictures form's part: the page over the MIDI system's outputs.
class THost : public QWidget
{
public:
    THost()
        : midi(new TMidiSystemTwoKinds)
        , audio(TAudioSystem::instance())
    {
        // The system goes in before the hub and the page are created, so that both find these two
        // outputs.
        TMidiSystem::install(midi);
        audio->setClock(&clock);
        audio->setMidiHub(new TMidiHub);
        // Defaults again, since the audio system is shared and would otherwise carry volumes and
        // switches over from the test before.
        audio->settings() = TAudioSettings();
        // The reset file would keep the player busy: this run has played it.
        audio->settings().midiGmReset = false;
        setWindowTitle(QStringLiteral("Sound"));
        page = new TSettingsMIDIOut(this);
    }
    ~THost() override
    {
        // Playing stops first, while the hub and the clock are still in place. The clock is a
        // member and dies with this host, so the audio system must let go of it here.
        audio->stopAll();
        audio->setMidiHub(nullptr);
        audio->setClock(nullptr);
    }

    // Kept apart from the constructor so that a test can change the settings or attach a spy
    // first. The names must be in the list before setDeviceName() can find one. The default volume
    // comes before the device, because selecting a device with a stored volume replaces it:
    // default 100, stored 70, slider at 70.
    void build()
    {
        page->setDeviceNames(midi->outputDeviceNames());
        page->setVolumeValue(settings().mMidiDefaultVolume);
        page->setDeviceName(settings().mMidiOutputDevice);
        page->setGMReset(settings().mMidiGmReset);
    }

    template<typename T>
    T *control(const char *name) const
    {
        // Searches the whole tree below the page by object name. An unknown name or a wrong type
        // gives null.
        return page->findChild<T *>(QLatin1String(name));
    }
    // The cast holds only as long as every output in the system derives from TMidiOutputRecorder.
    TMidiOutputRecorder *output(int index) const { return static_cast<TMidiOutputRecorder *>(midi->outputs().at(index)); }
    // Short messages leave longMessage empty, so this keeps only the system-exclusive ones, in the
    // order they were sent.
    QList<QByteArray> longMessages(int index) const
    {
        QList<QByteArray> list;
        for (const TMidiOutputRecorder::Message &message : output(index)->messages())
            if (!message.longMessage.isEmpty())
                list.append(message.longMessage);
        return list;
    }
    // isHidden() reports the widget's own state. isVisible() would be false in most tests, as
    // their host window is not shown.
    bool volumeShown() const
    {
        return !control<QSlider>("volume")->isHidden() && !control<QLabel>("volumeLabel")->isHidden();
    }

    TJumpingClock clock;
    TMidiSystemTwoKinds *midi;
    TAudioSystem *audio;
    TSettingsMIDIOut *page = nullptr;
};

// The universal master volume message: the coarse value is the last data byte before the closing
// F7. Volume 80 gives F0 7F 7F 04 01 7F 50 F7.
QByteArray masterVolume(int volume)
{
    return QByteArray::fromHex("f07f7f04017f") + char(volume) + char(0xF7);
}

// Note numbers and ticks of the note-ons the player has queued.
QList<QPair<int, int>> queuedNotes(const TMidiPlay *player)
{
    // A message is packed with the status in the low byte, then the note, then the velocity.
    // Comparing the whole status byte with 0x90 admits channel 1 only, and a note-on with velocity
    // 0 is left out because it means note-off.
    QList<QPair<int, int>> notes;
    for (const TSMF::Event &event : player->queue().events())
        if ((event.message & 0xFF) == 0x90 && ((event.message >> 16) & 0x7F) > 0)
            notes.append({int((event.message >> 8) & 0x7F), event.tick});
    return notes;
}

// The power of one frequency in a stretch of samples (Goertzel).
double powerAt(const QList<float> &samples, qsizetype from, qsizetype count, double hertz, int rate)
{
    // The recurrence needs only the last two values, and the power follows from them at the end.
    // Results are comparable only between calls with the same stretch. If the samples run out
    // early, the sum covers fewer of them.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
    double previous = 0;
    double beforePrevious = 0;
    for (qsizetype i = from; i < from + count && i < samples.size(); ++i) {
        const double value = samples.at(i) + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = value;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() before each test and each data
// row. A slot ending in _data supplies the rows for its namesake.
class TstSettingsMidiOut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void setDeviceNameSelectsAndShowsTheVolume_data();
    void setDeviceNameSelectsAndShowsTheVolume();
    void choosingADeviceStoresIt();
    void userVolumeGoesToTheOutput();
    void gmResetSwitch();
    void testPlaysTheChordNotes();
    void testNotesSoundAsTheChord();
    void failedOutputWarnsAndPlaysNothing();
    void noOutputPlaysNothingQuietly();
};

void TstSettingsMidiOut::initTestCase()
{
    // Before the audio system's player looks for its first output.
    TMidiSystem::install(new TMidiSystemNull({}, {"Out"}));
    // The synthesizer's sound fonts.
    setupSearchPaths();
}

void TstSettingsMidiOut::init()
{
    TProgramSettings::setInstance(TProgramSettings());
    settings().mMidiDefaultVolume = 100;
}

void TstSettingsMidiOut::setDeviceNameSelectsAndShowsTheVolume_data()
{
    QTest::addColumn<QString>("name");
    // Holds the name of the device for which a volume of 70 is stored, or nothing when none is.
    QTest::addColumn<QString>("storedVolumes");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("slider");
    QTest::addColumn<bool>("volumeShown");
    QTest::newRow("letter case differs") << "port a" << "" << 0 << "Port A" << 100 << true;
    QTest::newRow("stored volume") << "Port A" << "Port A" << 0 << "Port A" << 70 << true;
    // The slider is still set to 100 here, although it is hidden.
    QTest::newRow("no system-exclusive") << "Synth" << "" << 1 << "Synth" << 100 << false;
    // The volume comes from the name asked for, the device from the list.
    QTest::newRow("not listed, its volume stored") << "Gone" << "Gone" << 0 << "Port A" << 70 << true;
    // The counterpart of the row above: the 70 belongs to Port A but "Gone" was asked for, so the
    // slider stays at the default 100 even though Port A gets selected.
    QTest::newRow("not listed") << "Gone" << "Port A" << 0 << "Port A" << 100 << true;
}

void TstSettingsMidiOut::setDeviceNameSelectsAndShowsTheVolume()
{
    QFETCH(QString, name);
    QFETCH(QString, storedVolumes);
    QFETCH(int, index);
    QFETCH(QString, stored);
    QFETCH(int, slider);
    QFETCH(bool, volumeShown);
    THost host;
    if (!storedVolumes.isEmpty())
        host.audio->settings().midiMasterVolumes.insert(storedVolumes, 70);
    const QMap<QString, int> volumesBefore = host.audio->settings().midiMasterVolumes;
    QVERIFY(host.audio->openMidiOutput());
    // Drops whatever opening the output sent, so that the check for no messages covers only the
    // filling of the page.
    host.output(0)->clearMessages();
    settings().mMidiOutputDevice = name;
    // Attached before build(), so a signal sent while the page is being filled would be counted
    // too.
    QSignalSpy chosen(host.page, &TSettingsMIDIOut::midiOutputDeviceList_currentIndexChanged);
    host.build();
    // build() has already selected the device and may have replaced the name in the settings. The
    // original name is passed again to get at the returned index.
    QCOMPARE(host.page->setDeviceName(name), index);
    QCOMPARE(host.control<QComboBox>("midiOutputDeviceList")->currentIndex(), index);
    QCOMPARE(settings().mMidiOutputDevice, stored);
    QCOMPARE(host.audio->settings().midiOutputDevice, stored);
    QCOMPARE(host.control<QSlider>("volume")->value(), slider);
    QCOMPARE(host.volumeShown(), volumeShown);
    // Shown, not applied: neither the output nor the stored volumes change.
    QVERIFY(host.longMessages(0).isEmpty());
    QCOMPARE(host.audio->settings().midiMasterVolumes, volumesBefore);
    QVERIFY(chosen.isEmpty());
    QVERIFY(!settings().mChanged);
}

void TstSettingsMidiOut::choosingADeviceStoresIt()
{
    THost host;
    host.build();
    QSignalSpy chosen(host.page, &TSettingsMIDIOut::midiOutputDeviceList_currentIndexChanged);
    auto *list = host.control<QComboBox>("midiOutputDeviceList");

    // Changing the combo box itself counts as the user's choice: it stores the device and sends
    // the signal, which setDeviceName() must not do.
    list->setCurrentIndex(1);
    QCOMPARE(settings().mMidiOutputDevice, QStringLiteral("Synth"));
    QCOMPARE(host.audio->settings().midiOutputDevice, QStringLiteral("Synth"));
    QVERIFY(!host.volumeShown());
    list->setCurrentIndex(0);
    QCOMPARE(settings().mMidiOutputDevice, QStringLiteral("Port A"));
    QVERIFY(host.volumeShown());
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);
    QCOMPARE(chosen.at(1).at(0).toInt(), 0);

    // The host reopens the output: the player then plays on the device chosen.
    list->setCurrentIndex(1);
    QVERIFY(host.audio->openMidiOutput());
    QCOMPARE(host.audio->midiPlay()->midiOutput(), host.output(1));
}

void TstSettingsMidiOut::userVolumeGoesToTheOutput()
{
    THost host;
    host.build();
    QVERIFY(host.audio->openMidiOutput());
    host.output(0)->clearMessages();
    // The value has to differ from the 100 shown, since a slider reports only real changes. The
    // list compared below has one entry, so the volume must be sent exactly once.
    host.control<QSlider>("volume")->setValue(80);
    QCOMPARE(host.longMessages(0), QList<QByteArray>{masterVolume(80)});
    QCOMPARE(host.audio->settings().midiMasterVolumes.value(QStringLiteral("Port A")), 80);
    QCOMPARE(settings().mMidiMasterVolumes.value(QStringLiteral("Port A")), 80);
}

void TstSettingsMidiOut::gmResetSwitch()
{
    settings().mMidiGmReset = true;
    THost host;
    host.build();
    auto *box = host.control<QCheckBox>("cbPlayGMReset");
    // The box follows the program settings: THost has set the audio system's own flag to false.
    QVERIFY(box->isChecked());
    box->click();
    QVERIFY(!settings().mMidiGmReset);
    QVERIFY(!host.audio->settings().midiGmReset);
    box->click();
    QVERIFY(settings().mMidiGmReset);
}

// A piece still playing gives way to the test notes.
void TstSettingsMidiOut::testPlaysTheChordNotes()
{
    THost host;
    host.build();
    QVERIFY(host.audio->openMidiOutput());
    TMidiPlay *player = host.audio->midiPlay();
    // The queue is compared whole further down, so any of these notes left in it would fail the
    // test.
    player->playNoteString(QStringLiteral("L1 D F A"));
    QVERIFY(player->isPlaying());

    host.control<QPushButton>("btnPlayMidiTest")->click();
    QVERIFY(player->isPlaying());
    QCOMPARE(player->midiOutput(), host.output(0));
    // C, E and G of octave 5 as quarter notes on channel 1.
    QCOMPARE(queuedNotes(player), (QList<QPair<int, int>>{{60, 0}, {64, 256}, {67, 512}}));
    player->playStop();
}

// What the test button queued, played by the synthesizer offline at the player's tempo:
// each note sounds its own pitch more than the other two.
void TstSettingsMidiOut::testNotesSoundAsTheChord()
{
    THost host;
    host.build();
    TMidiPlay *player = host.audio->midiPlay();
    host.control<QPushButton>("btnPlayMidiTest")->click();
    QVERIFY(player->isPlaying());
    // Events, tempo and time signature are taken before the player is stopped, so the rendering
    // below no longer depends on it.
    const QList<TSMF::Event> events = player->queue().events();
    const int tempo = player->tempo();
    const int timeSig = player->timeSig();
    player->playStop();

    TOfflineMonoRender render;
    QCOMPARE(render.open(), QString());
    QList<qsizetype> onsets;
    for (const TSMF::Event &event : events) {
        // System and meta events and empty messages make no sound, so the synthesizer is not given
        // them.
        if ((event.message & 0xF0) >= 0xF0 || event.message == 0)
            continue;
        // Time is rendered up to the event before its message is sent. The sample count at that
        // moment is therefore the onset of a note.
        render.renderUntil(TMidiPlay::ticksToMsecsAt(event.tick, tempo, timeSig));
        render.synth.sendShortMessage(event.message);
        if ((event.message & 0xF0) == 0x90 && ((event.message >> 16) & 0x7F) > 0)
            onsets.append(render.mono.size());
    }
    // The last note needs sound after its onset too: its measured stretch ends 300 ms in, well
    // inside this extra second.
    render.renderUntil(render.renderedMsecs() + 1000);
    QCOMPARE(onsets.size(), 3);

    const QList<double> pitches{261.63, 329.63, 392.00}; // C, E and G above middle C
    for (int note = 0; note < 3; ++note) {
        // Skips the first 50 ms, the attack, and measures the next 250 ms. At 48000 samples a
        // second that is 2400 skipped and 12000 measured. A quarter of a second separates pitches
        // about 4 Hz apart, and these are over 60 Hz apart.
        const qsizetype from = onsets.at(note) + render.rate / 20;
        const qsizetype count = render.rate / 4;
        QList<double> power;
        for (const double hertz : pitches)
            power.append(powerAt(render.mono, from, count, hertz, render.rate));
        for (int other = 0; other < 3; ++other) {
            if (other != note)
                QVERIFY2(power.at(note) > 2 * power.at(other),
                         qPrintable(QStringLiteral("note %1 against %2: %3 and %4")
                                        .arg(note).arg(other).arg(power.at(note)).arg(power.at(other))));
        }
    }
}

void TstSettingsMidiOut::failedOutputWarnsAndPlaysNothing()
{
    THost host;
    host.build();
    host.show();
    // Something else in the player's queue, so that test notes queued would show.
    TMidiPlay *player = host.audio->midiPlay();
    QVERIFY(host.audio->openMidiOutput());
    player->playNoteString(QStringLiteral("L1 D"));
    player->playStop();
    const auto before = queuedNotes(player);
    // Set only after the first opening has succeeded, so it is the button's own attempt that
    // fails.
    host.output(0)->setOpenError(QStringLiteral("Port is busy"));
    QWidget *boxParent = nullptr;
    // The parent is noted while the box is visible, as the box is gone once the click returns.
    TMessageBoxCatcher boxes([&boxParent] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox *>(window) && window->isVisible())
                boxParent = window->parentWidget();
    });
    host.control<QPushButton>("btnPlayMidiTest")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.constFirst().startsWith(QStringLiteral("MIDI output: The sound output could not be opened "
                                                               "(Port is busy): music is not heard")),
             qPrintable(boxes.seen.constFirst()));
    // Over the window of the settings, not over the control inside it.
    QCOMPARE(boxParent, &host);
    QVERIFY(!player->isPlaying());
    QCOMPARE(queuedNotes(player), before);
}

void TstSettingsMidiOut::noOutputPlaysNothingQuietly()
{
    THost host;
    host.build();
    // Output switched off by choice is not a failure: no warning appears, unlike in the test
    // above, and nothing reaches the port.
    host.audio->settings().midiOutput = false;
    TMessageBoxCatcher boxes;
    host.control<QPushButton>("btnPlayMidiTest")->click();
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!host.audio->midiPlay()->isPlaying());
    QVERIFY(host.output(0)->messages().isEmpty());
}

QTEST_MAIN(TstSettingsMidiOut)
#include "tst_settings_midi_out.moc"

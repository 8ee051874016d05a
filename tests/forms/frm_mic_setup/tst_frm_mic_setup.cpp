/*
 * Drives the microphone setup dialog through Qt Test with no sound hardware, from device choice
 * and gain to practice modes, replay and closing. A fresh null wave system and hub are put into
 * the TAudioSystem singleton before every test and taken out after it, so the dialog, the hub and
 * the tests all work on the same shared state. Singing is synthesized from MIDI events and handed
 * to the null input as a generator. Sound moves only when a test advances the manual wave clock,
 * after which the test polls until the dialog has reacted. Results are read from the dialog, its
 * child widgets found by object name, the two notation parts, the hub and the settings.
 */
#include "../../sound/analysis/analysis_corpus.h"

#include "application/settings/program_settings.h"
#include "forms/frm_mic_setup.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_system_null.h"
#include "widget/controls/chart_volume.h"

#include "jumping_clock.h"
#include "test_paths.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <atomic>
#include <memory>

namespace {

// Factor from milliseconds to the unit the wave clock is advanced in. It is 64-bit because the
// products outgrow an int: 1900 ms already gives 1,900,000,000, and the scale test goes past
// 10,000 ms.
constexpr qint64 Msec = 1000000;
constexpr int Rate = 44100;

// General MIDI "Choir Aahs" and "Voice Oohs", 0-based.
constexpr int ChoirAahs = 52;
constexpr int VoiceOohs = 53;
// Together with GapSeconds this puts note onsets 0.95 s apart. The clock steps in the tests are
// computed from both constants, so a change here moves them along.
constexpr double NoteSeconds = 0.7;
constexpr double GapSeconds = 0.25;

// The notes sung one after the other by the synthesizer's voice, with a gap between them
// and a second of quiet before the first: mono at 44.1 kHz.
TWaveMono sing(const QList<int> &midiNotes, int program)
{
    // Each event packs a MIDI message into one integer: status in the low byte, then the data
    // bytes upwards. Program 52 (0x34) becomes 0x34C0. It stands at time 0 so the voice is set
    // before the first note.
    QList<TSynthEvent> events{{0.0, 0xC0u | quint32(program) << 8}};
    double at = 1.0;
    for (const int note : midiNotes) {
        // Note 55 (0x37) with velocity 100 (0x64) packs to 0x643790.
        events.append({at, 0x90u | quint32(note) << 8 | 100u << 16});
        events.append({at + NoteSeconds, 0x80u | quint32(note) << 8});
        // The gap is added after the last note too. Two notes therefore leave the time at 2.9 s
        // and the rendering asks for 3.4 s.
        at += NoteSeconds + GapSeconds;
    }
    int rate = 0;
    TWaveMono samples = renderMidi(events, at + 0.5, &rate);
    // The renderer reports its own sample rate, and resampling is done only when that differs from
    // 44100.
    return rate == Rate ? samples : resample(samples, rate, Rate);
}

// Repeats the timing of sing() and must change with it: one second of lead-in, 0.95 s per note and
// a half-second tail. Eight notes give 9.1 s.
double sungSeconds(qsizetype noteCount)
{
    return 1.0 + double(noteCount) * (NoteSeconds + GapSeconds) + 0.5;
}

QList<int> midiNumbers(const TMidiPlayList &list)
{
    QList<int> numbers;
    for (const TMidiPlayNote &note : list) {
        // Entries that are not notes are dropped, so the lists compare by pitch and order alone.
        if (note.isNote())
            numbers.append(note.noteNum);
    }
    return numbers;
}

// A missing part gives an empty list, just as a part without notes does.
QList<int> partNotes(TNotation *notation, int part)
{
    TMidiPlayList list;
    if (TNotationPart *p = notation->Part(part))
        p->PlayNotesGet(list, 0);
    return midiNumbers(list);
}

} // namespace

class tst_FrmMicSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void storedMicrophoneSelects_data();
    void storedMicrophoneSelects();
    void gainReachesHubAndSettings();
    void practiceModesShowExample_data();
    void practiceModesShowExample();
    void singlePitchGoesToItsStaff();
    void sungScaleStopsCapture();
    void deviceChangeRestartsCapture();
    void closeStopsAudioAndWritesSettings();
    void renamedDeviceKeepsItsPlace();

private:
    std::unique_ptr<TfrmMicSetup> makeDialog(const QString &storedMic = QString());
    // Lets the stepped microphone deliver the seconds and waits until the dialog has
    // heard the given number of notes.
    void feed(TWaveInputNull *input, const TWaveMono &samples);

    QTemporaryDir mHome;
    // Shared by all tests and not reset between them, so tests move it by relative steps. It is
    // declared before mWave, which holds a pointer to it, and so is destroyed after it.
    TManualWaveClock mWaveClock;
    std::unique_ptr<TWaveSystemNull> mWave;
    TJumpingClock mClock;
    TMidiHub *mHub = nullptr;
};

void tst_FrmMicSetup::initTestCase()
{
    QVERIFY(mHome.isValid());
    // The INI files the dialog writes go to the throwaway folder.
    qputenv("XDG_DATA_HOME", mHome.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", mHome.filePath(QStringLiteral("config")).toUtf8());
    // Runs after the two environment variables are set, so that settings paths looked up from here
    // on lead to the temporary folder.
    TProgramSettings::instance()->initApplication(3, QStringLiteral("Zentoria"));
    TMidiSystem::install(new TMidiSystemNull({}, {}));
}

void tst_FrmMicSetup::init()
{
    // Qt Test calls init() before each data row as well, so devices added or removed by one test
    // are gone in the next. The order matters: tests expect the first entry as the fallback and
    // address the others by index.
    mWave = std::make_unique<TWaveSystemNull>(QStringList{"Built-in Microphone", "USB Headset", "Line In"},
                                              QStringList{"Speakers"}, &mWaveClock);
    mHub = new TMidiHub;
    TAudioSystem *audio = TAudioSystem::instance();
    audio->setWaveSystem(mWave.get());
    audio->setClock(&mClock);
    // The settings live in a singleton. Resetting them keeps stored gains and device names from
    // reaching the next test.
    audio->settings() = TAudioSettings();
    audio->settings().midiOutput = false;
    audio->settings().midiInput = false;
    audio->setMidiHub(mHub);
}

void tst_FrmMicSetup::cleanup()
{
    TAudioSystem *audio = TAudioSystem::instance();
    // Playing and capture stop while the hub, clock and wave system are still attached. The wave
    // system is destroyed last, once the singleton no longer points to it. The dialogs are local
    // to the tests and already gone by now.
    audio->stopAll();
    audio->setMidiHub(nullptr);
    audio->setClock(nullptr);
    audio->setWaveSystem(nullptr);
    mWave.reset();
}

std::unique_ptr<TfrmMicSetup> tst_FrmMicSetup::makeDialog(const QString &storedMic)
{
    // Must be set before the dialog is constructed, since the tests expect the device to be chosen
    // by the time this function returns.
    TAudioSystem::instance()->settings().micInputDevice = storedMic;
    TPitchRange range;
    range.setPreset(1);
    return std::make_unique<TfrmMicSetup>(range, 1, nullptr);
}

void tst_FrmMicSetup::feed(TWaveInputNull *input, const TWaveMono &samples)
{
    // Only installs the source; samples flow when the test advances the clock, and the waiting is
    // done there too. The lambda holds its own copy of the samples, so it may outlive the
    // caller's. Past the end it yields silence: with 44100 samples, index 44100 gives 0.
    input->setGenerator([samples](qint64 index) { return index < samples.size() ? samples.at(index) : 0.0f; });
}

void tst_FrmMicSetup::storedMicrophoneSelects_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("present") << "USB Headset" << "USB Headset";
    // The match ignores case, but the result is the spelling of the device list, not the stored
    // one.
    QTest::newRow("letter case aside") << "line in" << "Line In";
    QTest::newRow("no longer present") << "Old Webcam" << "Built-in Microphone";
    QTest::newRow("first in the list") << "Built-in Microphone" << "Built-in Microphone";
    QTest::newRow("none stored") << "" << "Built-in Microphone";
}

void tst_FrmMicSetup::storedMicrophoneSelects()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    auto dialog = makeDialog(stored);
    auto *list = dialog->findChild<QComboBox *>(QStringLiteral("micInputDeviceList"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), selected);
    // The choice is written back: "Old Webcam" in the settings is replaced by "Built-in
    // Microphone".
    QCOMPARE(TAudioSystem::instance()->settings().micInputDevice, selected);
    QVERIFY(mHub->waveInput());
    QCOMPARE(mHub->waveInput()->name(), selected);
    // Single pitch captures from the start.
    QVERIFY(dialog->isRecording());
    QVERIFY(mHub->isWaveInputCapturing());
    // The dialog is not shown here, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the widget would appear along with the dialog.
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("playDeviceList"))->isVisibleTo(dialog.get()));
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("comboVoice"))->isVisibleTo(dialog.get()));
}

void tst_FrmMicSetup::gainReachesHubAndSettings()
{
    TAudioSettings &settings = TAudioSystem::instance()->settings();
    settings.microphoneVolumes.insert(QStringLiteral("USB Headset"), 60);
    auto dialog = makeDialog(QStringLiteral("USB Headset"));
    auto *gain = dialog->findChild<QSlider *>(QStringLiteral("gain"));
    // The device's stored gain is applied when it opens, and the slider shows it.
    QCOMPARE(dialog->gain(), 60);
    QCOMPARE(gain->value(), 60);
    // Emptied so that the next check can tell a new write from the entry stored above.
    settings.microphoneVolumes.clear();

    // The slider already stands at 60, so Qt emits no value change and nothing may be stored.
    gain->setValue(60);
    QVERIFY(settings.microphoneVolumes.isEmpty());

    gain->setValue(35);
    QCOMPARE(dialog->gain(), 35);
    QCOMPARE(settings.microphoneVolumes.value(QStringLiteral("USB Headset")), 35);
    QCOMPARE(qRound(mHub->waveInputVolumePercent()), 35);
}

void tst_FrmMicSetup::practiceModesShowExample_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("exampleCount");
    QTest::newRow("scale") << int(TfrmMicSetup::Scale) << 8;
    QTest::newRow("interval") << int(TfrmMicSetup::Interval) << 2;
    QTest::newRow("chord") << int(TfrmMicSetup::Chord) << 3;
}

void tst_FrmMicSetup::practiceModesShowExample()
{
    QFETCH(int, mode);
    QFETCH(int, exampleCount);
    auto dialog = makeDialog();
    auto *practice = dialog->findChild<QComboBox *>(QStringLiteral("comboPractise"));
    auto *notation = dialog->findChild<TNotation *>(QStringLiteral("notation"));
    // The mode values double as combo box indexes, so the entries must stay in the order of the
    // enum.
    practice->setCurrentIndex(mode);

    // An exercise waits for Start.
    QVERIFY(!dialog->isRecording());
    QVERIFY(!mHub->isWaveInputCapturing());
    const QList<int> example = midiNumbers(dialog->exampleNotes());
    QCOMPARE(example.size(), exampleCount);
    // Shifted by whole octaves into the tenor's range, on C.
    QCOMPARE(example.first() % 12, 0);
    const TPitchRange &range = dialog->vocalRange();
    for (const int note : example)
        QVERIFY2(note >= range.low.midiNote() && note <= range.high.midiNote(), qPrintable(QString::number(note)));
    // Part 0 carries the example and part 1 the singing, which is still empty before Start.
    QCOMPARE(partNotes(notation, 0), example);
    QVERIFY(partNotes(notation, 1).isEmpty());
    QCOMPARE(notation->Part(0)->partName, practice->currentText());
    // Capture of the single pitch stopped: Start begins the exercise.
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("btnStart"))->text(), QStringLiteral("Start"));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnReplay"))->isEnabled());

    // Going back to single pitch resumes capture without Start, clears the example and leaves
    // nothing to replay.
    practice->setCurrentIndex(TfrmMicSetup::SinglePitch);
    QVERIFY(dialog->isRecording());
    QVERIFY(partNotes(notation, 0).isEmpty());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnReplay"))->isEnabled());
}

void tst_FrmMicSetup::singlePitchGoesToItsStaff()
{
    auto dialog = makeDialog();
    auto *notation = dialog->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(dialog->isRecording());
    // The cast holds because the installed TWaveSystemNull supplies the input.
    auto *input = static_cast<TWaveInputNull *>(mHub->waveInput());
    // G below middle C, then the E above it.
    const TWaveMono samples = sing({55, 64}, ChoirAahs);
    QVERIFY2(!samples.isEmpty(), "the synthesizer cannot render");
    feed(input, samples);
    QSignalSpy notes(mHub, &TMidiHub::noteOn);

    // Up to just before the second note begins.
    mWaveClock.advance(qint64((1.0 + NoteSeconds + GapSeconds - 0.05) * 1000) * Msec);
    QTRY_VERIFY_WITH_TIMEOUT(notes.count() >= 1, 30000);
    QCOMPARE(midiNumbers(dialog->sungNotes()), QList<int>{55});
    QCOMPARE(partNotes(notation, 1), QList<int>{55});
    QVERIFY(partNotes(notation, 0).isEmpty());

    // Another 1.3 s brings the clock to about 3.2 s, past the end of the second note at 2.65 s.
    mWaveClock.advance(qint64((NoteSeconds + 0.6) * 1000) * Msec);
    QTRY_VERIFY_WITH_TIMEOUT(notes.count() >= 2, 30000);
    // The new pitch replaces the old one instead of joining it: 55 has left part 1 and 64 stands
    // alone in part 0.
    QCOMPARE(midiNumbers(dialog->sungNotes()), QList<int>{64});
    QCOMPARE(partNotes(notation, 0), QList<int>{64});
    QVERIFY(partNotes(notation, 1).isEmpty());
    // Single pitch goes on listening.
    QVERIFY(dialog->isRecording());
}

void tst_FrmMicSetup::sungScaleStopsCapture()
{
    auto dialog = makeDialog();
    auto *practice = dialog->findChild<QComboBox *>(QStringLiteral("comboPractise"));
    auto *notation = dialog->findChild<TNotation *>(QStringLiteral("notation"));
    auto *start = dialog->findChild<QPushButton *>(QStringLiteral("btnStart"));
    practice->setCurrentIndex(TfrmMicSetup::Scale);
    const QList<int> example = midiNumbers(dialog->exampleNotes());
    QCOMPARE(example.size(), 8);

    const TWaveMono samples = sing(example, VoiceOohs);
    QVERIFY2(!samples.isEmpty(), "the synthesizer cannot render");
    auto *input = static_cast<TWaveInputNull *>(mHub->waveInput());
    // Choosing the scale has stopped capture, so the singing can be put in place before Start
    // begins to read it.
    feed(input, samples);
    start->click();
    QVERIFY(dialog->isRecording());
    QCOMPARE(start->text(), QStringLiteral("Restart"));

    // The whole scale and a second and a half of quiet after it can arrive; capture stops
    // when the eighth note is heard, not when the quiet ends.
    mWaveClock.advance(qint64((sungSeconds(example.size()) + 1.0) * 1000) * Msec);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRecording(), 60000);
    qInfo() << "example" << example << "sung" << midiNumbers(dialog->sungNotes());
    QCOMPARE(midiNumbers(dialog->sungNotes()), example);
    QCOMPARE(partNotes(notation, 1), example);
    QCOMPARE(partNotes(notation, 0), example);
    QVERIFY(!mHub->isWaveInputCapturing());
    QCOMPARE(start->text(), QStringLiteral("Start"));

    dialog->show();
    const QString shot = kdTestPath(KD_SCREENSHOT_DIR "/frm_mic_setup_scale.png");
    QVERIFY(dialog->grab().save(shot));
    qInfo() << "screenshot" << shot;

    // The exercise kept what was sung: it plays back, and the button follows the play.
    auto *replay = dialog->findChild<QPushButton *>(QStringLiteral("btnReplay"));
    // Set up before the click so that the end of playback cannot be missed.
    QSignalSpy stopped(TAudioSystem::instance(), &TAudioSystem::wavePlayStopped);
    replay->click();

    QVERIFY(dialog->isReplaying());
    QCOMPARE(replay->text(), QStringLiteral("Stop"));
    // The speakers take the recording as the clock moves on.
    const auto stepped = [this, &stopped] {
        // The wait macro calls this repeatedly and handles events in between. Each call moves the
        // clock on by 100 ms; with a clock that stands still, playback would never reach its end.
        mWaveClock.advance(100 * Msec);
        return stopped.count() == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(stepped(), 30000);
    QVERIFY(!dialog->isReplaying());
    QCOMPARE(replay->text(), QStringLiteral("Play Singing"));
}

void tst_FrmMicSetup::deviceChangeRestartsCapture()
{
    auto dialog = makeDialog(QStringLiteral("USB Headset"));
    auto *list = dialog->findChild<QComboBox *>(QStringLiteral("micInputDeviceList"));
    QVERIFY(dialog->isRecording());
    QSignalSpy changes(mWave.get(), &TWaveSystem::waveInDeviceChanged);

    // A microphone plugged in is followed, and capture goes on from it.
    mWave->simulateArrival(true, QStringLiteral("Studio Mic"));
    // Waits for both change signals before looking at the list, so the checks do not run halfway
    // through the change.
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(changes.first().at(0).toString(), QString());
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentText(), QStringLiteral("Studio Mic"));
    QVERIFY(dialog->isRecording());
    QVERIFY(mHub->isWaveInputCapturing());
    QCOMPARE(mHub->waveInput()->name(), QStringLiteral("Studio Mic"));

    changes.clear();
    mWave->simulateRemoval(true, QStringLiteral("Studio Mic"));
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->findText(QStringLiteral("Studio Mic")), -1);
    // Removal falls back to the first entry, not to the USB Headset that was selected at the
    // start.
    QCOMPARE(list->currentText(), QStringLiteral("Built-in Microphone"));
    QCOMPARE(TAudioSystem::instance()->settings().micInputDevice, QStringLiteral("Built-in Microphone"));
    QVERIFY(dialog->isRecording());
    QVERIFY(mHub->isWaveInputCapturing());
    QCOMPARE(mHub->waveInput()->name(), QStringLiteral("Built-in Microphone"));
}

void tst_FrmMicSetup::closeStopsAudioAndWritesSettings()
{
    auto dialog = makeDialog(QStringLiteral("Line In"));
    dialog->findChild<QSlider *>(QStringLiteral("gain"))->setValue(42);
    QVERIFY(mHub->isWaveInputCapturing());
    dialog->show();
    // close() returns true only if the dialog accepts the close event.
    QVERIFY(dialog->close());
    QVERIFY(!mHub->isWaveInputCapturing());

    TProgramSettings *settings = TProgramSettings::instance();
    QCOMPARE(settings->mMicInputDevice, QStringLiteral("Line In"));
    // Reads the values back through a separate QSettings object, which checks the INI keys
    // themselves and not just the members of TProgramSettings.
    QSettings ini(TProgramSettings::userIniFile(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("program/mic_input_device")).toString(), QStringLiteral("Line In"));
    QMap<QString, int> volumes;
    TProgramSettings::readDeviceVolumes(ini, QStringLiteral("microphone"), volumes);
    QCOMPARE(volumes.value(QStringLiteral("Line In")), 42);
}

void tst_FrmMicSetup::renamedDeviceKeepsItsPlace()
{
    auto dialog = makeDialog(QStringLiteral("USB Headset"));
    auto *list = dialog->findChild<QComboBox *>(QStringLiteral("micInputDeviceList"));
    // The signal is emitted by hand, so only the dialog's reaction is tested. The old name differs
    // in case from the list entry and must still match it.
    Q_EMIT mWave->audioHardwareNameChanged(true, QStringLiteral("usb headset"), QStringLiteral("USB Headset (2)"));
    QCOMPARE(list->itemText(1), QStringLiteral("USB Headset (2)"));
    QCOMPARE(list->currentIndex(), 1);
    // An output of that name leaves the inputs alone; an unknown name changes nothing.
    Q_EMIT mWave->audioHardwareNameChanged(false, QStringLiteral("Line In"), QStringLiteral("Other"));
    Q_EMIT mWave->audioHardwareNameChanged(true, QStringLiteral("Webcam"), QStringLiteral("Other"));
    QCOMPARE(list->findText(QStringLiteral("Other")), -1);
    // "Line In" was also the old name in the output rename, so its unchanged text shows that the
    // input flag is respected.
    QCOMPARE(list->itemText(2), QStringLiteral("Line In"));
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_FrmMicSetup)
#include "tst_frm_mic_setup.moc"

/*
 * Runs a microphone check: it captures singing, shows its loudness on a meter, writes the detected
 * notes into notation and lets the user set the gain and devices. Signals from the MIDI hub, audio
 * system and wave system drive it, while the user's choices go into the shared audio settings.
 * setupPractice lays out two notation parts for the chosen mode, and noteOn fills them.
 * mIsRecording and mIsReplaying keep capture and replay from overlapping, and mUpdating silences
 * the device handlers while lists are refilled. Closing the window stops all sound and saves the
 * settings.
 */
#include "forms/frm_mic_setup.h"

#include "ui_frm_mic_setup.h"

#include "application/settings/audio_settings_bridge.h"
#include "application/settings/sound_ini_files.h"
#include "application/settings/program_settings.h"
#include "content/music/clef_type.h"
#include "content/users/user.h"
#include "core/int_text_list.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_input.h"
#include "sound/wave/wave_system.h"
#include "widget/controls/chart_volume.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

Q_LOGGING_CATEGORY(lcMicSetup, "kd.forms.mic_setup")

namespace {

// Note strings of the exercises, by practice mode; the single pitch has none.
QString exampleNoteString(int mode)
{
    switch (mode) {
    case TfrmMicSetup::Scale:
        return QStringLiteral("L1CDEFGAB>C");
    case TfrmMicSetup::Interval:
        return QStringLiteral("L1CG");
    case TfrmMicSetup::Chord:
        return QStringLiteral("L1CEG");
    default:
        return {};
    }
}

QString practiceModeName(int mode)
{
    switch (mode) {
    case TfrmMicSetup::SinglePitch:
        return TfrmMicSetup::tr("Single pitch");
    case TfrmMicSetup::Scale:
        return TfrmMicSetup::tr("Scale");
    case TfrmMicSetup::Interval:
        return TfrmMicSetup::tr("Interval");
    case TfrmMicSetup::Chord:
        return TfrmMicSetup::tr("Chord");
    default:
        return {};
    }
}

// Looks the text up in the context of the generated form, frmMicSetup, whereas tr() in this class
// would search under TfrmMicSetup. Without a translation the text comes back unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate("frmMicSetup", text);
}

int scaled(int pixels, double scale)
{
    // Rounds to the nearest pixel: 50 at a scale of 1.25 is 62.5 and gives 63.
    return int(std::lround(pixels * scale));
}

void setBackground(QWidget *frame, const QColor &colour)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    // A plain child widget doesn't paint its palette's window colour unless auto fill is on, so
    // the colour would not show without this.
    frame->setAutoFillBackground(true);
}

// The list's index of a device name, letter case aside; -1 when absent.
int indexOfName(const QComboBox *list, const QString &name)
{
    return list->findText(name, Qt::MatchFixedString);
}

TMidiHub *hub()
{
    return TAudioSystem::instance()->midiHub();
}

TAudioSettings &audioSettings()
{
    return TAudioSystem::instance()->settings();
}

} // namespace

TfrmMicSetup::TfrmMicSetup(const TPitchRange &vocalRange, int voiceType, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmMicSetup>())
    , mVocalRange(vocalRange)
{
    // Set before setupUi, which connects the on_... slots by name: changes made while the form is
    // being built must not start devices or capture.
    mUpdating = true;
    ui->setupUi(this);
    // Polishing fits a dialog to its contents; this one keeps the size of its form.
    setSizeHint(size());

    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(scaled(300, scale), scaled(300, scale));
    ui->loudness->setMinimumSize(scaled(50, scale), scaled(150, scale));
    ui->loudness->setMaximumWidth(ui->loudness->minimumWidth());
    for (QWidget *frame : {static_cast<QWidget *>(ui->legendLoudColour), static_cast<QWidget *>(ui->legendGoodColour),
                           static_cast<QWidget *>(ui->legendSoftColour)})
        frame->setMinimumSize(scaled(20, scale), scaled(20, scale));
    QMargins margins = ui->horizontalLayout->contentsMargins();
    margins.setBottom(margins.bottom() + int(10 * scale));
    ui->horizontalLayout->setContentsMargins(margins);

    // The caption label carries the title.
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    ui->playDeviceList->hide();
    ui->labelVoice->hide();
    ui->comboVoice->hide();
    ui->btnStart->setText(translated("Start"));
    ui->notation->playTempo = 340;
    fillPracticeModes();

    TMidiHub *midiHub = hub();
    TAudioSystem *audio = TAudioSystem::instance();
    TWaveSystem *waveSystem = audio->waveSystem();
    // The connection handles are kept so that disconnectSources can cut them all before the form
    // is gone. The lambdas drop or convert arguments that the methods don't take.
    mConnections << connect(midiHub, &TMidiHub::noteOn, this,
                            [this](TNoteNameNS::TNoteName name, int octave, uint) { noteOn(name, octave); })
                 << connect(midiHub, &TMidiHub::waveSoundDetected, this,
                            [this](int time, Float32 sound, Float32 smooth) { soundDetected(time, sound, smooth); })
                 << connect(midiHub, &TMidiHub::wavePitchDetected, this, [this] { pitchDetected(); })
                 << connect(midiHub, &TMidiHub::waveInputRecordingHasStopped, this,
                            &TfrmMicSetup::waveInputRecordingHasStopped)
                 << connect(midiHub, &TMidiHub::waveInputVolumeLevelChanged, this, &TfrmMicSetup::volumeLevelChanged)
                 << connect(audio, &TAudioSystem::wavePlayStopped, this, [this] { replayFinished(); })
                 << connect(waveSystem, &TWaveSystem::waveInDeviceChanged, this, &TfrmMicSetup::waveInDeviceChanged)
                 << connect(waveSystem, &TWaveSystem::waveOutDeviceChanged, this, &TfrmMicSetup::waveOutDeviceChanged)
                 << connect(waveSystem, &TWaveSystem::audioHardwareNameChanged, this,
                            &TfrmMicSetup::audioHardwareNameChanged);

    mMeter = new TChartVolume(ui->loudness);
    auto *meterLayout = new QVBoxLayout(ui->loudness);
    meterLayout->setContentsMargins(0, 0, 0, 0);
    meterLayout->addWidget(mMeter);
    mMeter->setVertical();
    // The meter runs from -40 to 0, with the good zone from -30 to -9: -20 lies inside it, -5 is
    // too loud and -35 too soft.
    mMeter->setChartMin(-40);
    mMeter->setChartMax(0);
    mMeter->setMinGoodVolume(-30);
    mMeter->setMaxGoodVolume(-9);

    ui->comboVoice->setValueList(TUser::voiceTypeValues(true), voiceType);
    mGain = 50;
    ui->labelInstructions->setText(
        tr("Sing at a moderate level and adjust the slider until the volume level is between the two lines."));
    setBackground(ui->legendGoodColour, mMeter->colourAt(0));
    setBackground(ui->legendLoudColour, mMeter->colourAt(1));
    setBackground(ui->legendSoftColour, mMeter->colourAt(2));

    refillInputDevices();
    refillOutputDevices();

    mUpdating = false;
    mIsRecording = false;
    mIsReplaying = false;
    // The device is opened before setupPractice, which in single pitch mode starts capturing
    // straight away.
    if (mHasInputDevices)
        startAudioDevice();
    mSinglePitch = ui->comboPractise->currentIndex() == SinglePitch;
    setupPractice();
    // Makes a second attempt if the start inside setupPractice did not get capture going.
    if (mSinglePitch && !mIsRecording)
        startRecording();
}

TfrmMicSetup::~TfrmMicSetup()
{
    // The ui object is destroyed before the QObject base would drop its connections, so a signal
    // arriving in between would reach deleted widgets.
    disconnectSources();
}

void TfrmMicSetup::fillPracticeModes()
{
    const int current = ui->comboPractise->currentIndex();
    // Clearing and refilling the list would otherwise call setupPractice through the index
    // handler, throwing away the notes sung so far.
    const QSignalBlocker blocker(ui->comboPractise);
    ui->comboPractise->clear();
    // Modes are added in the order of their values, because the list index is used as the mode
    // elsewhere, as in setupPractice.
    for (int mode = SinglePitch; mode <= Chord; ++mode)
        ui->comboPractise->addItem(practiceModeName(mode));
    // The previous choice survives a refill; an empty list reports -1 and gets the first mode.
    ui->comboPractise->setCurrentIndex(current < 0 ? 0 : current);
}

void TfrmMicSetup::retranslateUi()
{
    ui->retranslateUi(this);
}

void TfrmMicSetup::disconnectSources()
{
    for (const QMetaObject::Connection &connection : std::as_const(mConnections))
        disconnect(connection);
    // Emptying the list makes a second call harmless: closeEvent and the destructor both come
    // here.
    mConnections.clear();
}

// --- Devices ---------------------------------------------------------------------------

void TfrmMicSetup::refillInputDevices()
{
    // Changing the list's index would otherwise run the selection handler, which stops capture and
    // reopens the device.
    mUpdating = true;
    TWaveSystem *waveSystem = TAudioSystem::instance()->waveSystem();
    ui->micInputDeviceList->clear();
    ui->micInputDeviceList->addItems(waveSystem->inputDeviceNames());
    // With no input device the stored name is left as it was, and startAudioDevice does nothing.
    mHasInputDevices = ui->micInputDeviceList->count() > 0;
    if (mHasInputDevices) {
        int index = indexOfName(ui->micInputDeviceList, audioSettings().micInputDevice);
        // The first device is where the system's default input usually sits: take the
        // default itself, so the settings follow it.
        if (index <= 0)
            index = waveSystem->defaultInputIndex();
        ui->micInputDeviceList->setCurrentIndex(index);
        audioSettings().micInputDevice = ui->micInputDeviceList->currentText();
    }
    mUpdating = false;
}

void TfrmMicSetup::refillOutputDevices()
{
    mUpdating = true;
    TWaveSystem *waveSystem = TAudioSystem::instance()->waveSystem();
    ui->playDeviceList->clear();
    ui->playDeviceList->addItems(waveSystem->outputDeviceNames());
    if (ui->playDeviceList->count() > 0) {
        int index = indexOfName(ui->playDeviceList, audioSettings().currentWaveOutputDevice);
        // As for the inputs, both a missing device (-1) and the first entry (0) give way to the
        // system default.
        if (index <= 0)
            index = waveSystem->defaultOutputIndex();
        ui->playDeviceList->setCurrentIndex(index);
        audioSettings().currentWaveOutputDevice = ui->playDeviceList->currentText();
    }
    mUpdating = false;
}

void TfrmMicSetup::startAudioDevice()
{
    qCDebug(lcMicSetup) << "TfrmMicSetup::startAudioDevice";
    if (mUpdating || !mHasInputDevices)
        return;
    TAudioSystem::instance()->openMidiDevices(this);
    // The gain can be read only once the devices are open, as it belongs to the input now in use.
    updateVolumeSlider();
}

void TfrmMicSetup::updateVolumeSlider()
{
    // mGain is set before the slider so that on_gain_valueChanged sees an equal value and returns,
    // instead of sending the device's own level back to it.
    mGain = int(hub()->waveInputVolumePercent());
    ui->gain->setValue(mGain);
}

void TfrmMicSetup::storeMicrophoneVolume(const QString &device, int percent)
{
    audioSettings().microphoneVolumes.insert(device, percent);
}

// --- Capture and replay ----------------------------------------------------------------

void TfrmMicSetup::startRecording()
{
    if (mIsRecording)
        return;
    // Replay is ended first so that the microphone doesn't pick up the played recording.
    stopReplay();
    TAudioSystem *audio = TAudioSystem::instance();
    audio->openMicrophone(this, false);
    audio->startWaveRecording(!mSinglePitch);
    ui->btnStart->setText(mSinglePitch ? translated("Start") : tr("Restart"));
    // Taken from the hub rather than assumed, so a microphone that failed to start leaves this
    // false and a later call can try again.
    mIsRecording = hub()->isWaveInputCapturing();
    mCaptureEnded = false;
}

void TfrmMicSetup::stopRecording()
{
    // Cleared even when nothing is being captured: a requested stop also cancels the restart that
    // an unexpected end would have earned.
    mCaptureEnded = false;
    if (!mIsRecording)
        return;
    TAudioSystem::instance()->stopWaveInRecording(false);
    ui->btnStart->setText(translated("Start"));
    mIsRecording = false;
}

void TfrmMicSetup::stopReplay()
{
    if (!mIsReplaying)
        return;
    TAudioSystem::instance()->stopWavePlay();
    mIsReplaying = false;
    ui->btnReplay->setText(translated("Replay Singing"));
}

// --- Practice --------------------------------------------------------------------------

void TfrmMicSetup::setupPractice()
{
    const int mode = ui->comboPractise->currentIndex();
    mSinglePitch = mode == SinglePitch;
    ui->btnStart->setEnabled(true);

    mSungNotes.clear();
    mExampleNotes.clear();
    const QString noteString = exampleNoteString(mode);
    // Single pitch has no note string, so its example stays empty. The other examples are moved to
    // suit the singer's range.
    if (!noteString.isEmpty()) {
        mExampleNotes.setNoteString(noteString, true);
        mExampleNotes.fitToRange(mVocalRange.low, mVocalRange.high);
    }

    TNotation *notation = ui->notation;
    notation->Clear();
    // Treble or bass, whichever suits the example better.
    const int clef = mExampleNotes.bestClef(true, false, false, true) == 1 ? TClefTypeNS::ctBass
                                                                           : TClefTypeNS::ctTreble;
    notation->defaultClefValue = clef;
    notation->defaultClefKind = clef;
    // Order matters: noteOn finds the example as part 0 and the sung notes as part 1. In single
    // pitch mode the same two parts serve as treble and bass staves.
    TNotationPart *example = notation->PartAdd(-1);
    example->ClefSet(clef);
    example->MeasureAdd(-1);
    TNotationPart *sung = notation->PartAdd(-1);
    sung->ClefSet(clef);

    // Single pitch listens continuously, so it has no use for the start, replay and voice
    // controls.
    ui->btnStart->setEnabled(!mSinglePitch);
    ui->btnReplay->setEnabled(!mSinglePitch);
    ui->comboVoice->setEnabled(!mSinglePitch);

    if (mSinglePitch) {
        // A grand staff that takes no clicks.
        example->ClefSet(TClefTypeNS::ctTreble);
        sung->ClefSet(TClefTypeNS::ctBass);
        notation->MouseModeSet(TNotationMouseModeNS::Nothing, true);
    } else {
        example->partName = practiceModeName(mode);
        example->partNameDraw = true;
        example->Measure(0)->VoicePlayNotesLoad(mExampleNotes, 0, example->voiceOptions[0].stemDir);
        sung->partName = tr("Your\nNotes");
        sung->partNameDraw = true;
        notation->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    }
    notation->Relayout();
    ui->btnStart->setText(tr("Record"));

    // Single pitch begins listening at once, while the other modes stop any capture and wait for
    // the start button. Neither happens while the constructor is still filling the form.
    if (!mUpdating) {
        if (mSinglePitch)
            startRecording();
        else
            stopRecording();
    }
}

void TfrmMicSetup::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    TMidiHub *midiHub = hub();
    // A detected note shows that the present gain works, so it is stored under the name of the
    // input in use.
    if (TWaveInput *input = midiHub->waveInput())
        storeMicrophoneVolume(input->name(), mGain);

    // Single pitch shows just the latest note; the other modes collect notes until the example is
    // matched in length.
    if (mSinglePitch)
        mSungNotes.clear();
    TMidiPlayNote note(TDuration(1));
    note.setNoteNameOctave(noteName, octave);
    mSungNotes.append(note);

    TNotation *notation = ui->notation;
    TNotationPart *treble = notation->Part(0);
    TNotationPart *bass = notation->Part(1);
    if (!treble || !bass)
        return;
    if (mSinglePitch) {
        treble->Clear();
        bass->Clear();
        // Splits the grand staff at note number 60: 59 goes to the bass staff, 60 to the treble.
        TNotationPart *target = mSungNotes.first().noteNum < 60 ? bass : treble;
        target->Measure(0)->VoicePlayNotesLoad(mSungNotes, 0, target->voiceOptions[0].stemDir);
        notation->Relayout();
    } else {
        // The part is emptied and loaded with the whole list again, since mSungNotes already
        // contains the earlier notes.
        bass->Clear();
        bass->Measure(0)->VoicePlayNotesLoad(mSungNotes, 0, bass->voiceOptions[0].stemDir);
        notation->Relayout();
        // Only the number of notes counts here, not their pitch: capture ends once as many have
        // been sung as the example holds.
        if (mSungNotes.size() == mExampleNotes.size())
            stopRecording();
    }
}

void TfrmMicSetup::soundDetected(int time, float soundDB, float smoothDB)
{
    Q_UNUSED(time)
    mMeter->setVolume(soundDB);
    mMeter->setSmoothVolume(smoothDB);
    mMeter->update();
}

void TfrmMicSetup::pitchDetected()
{
}

void TfrmMicSetup::on_gain_valueChanged(int value)
{
    // An equal value means the slider was moved by updateVolumeSlider or volumeLevelChanged, so
    // there is nothing new to send to the hub.
    if (value == mGain)
        return;
    mGain = value;
    hub()->setWaveInputGain(float(value));
    storeMicrophoneVolume(ui->micInputDeviceList->currentText(), value);
}

void TfrmMicSetup::volumeLevelChanged(float volume)
{
    // The fraction is cut off before comparing, so 49.2 and 49.8 both count as 49 and small drifts
    // don't move the slider.
    const int percent = int(volume);
    if (percent == mGain)
        return;
    // Stored before the slider moves, so the change isn't sent back to the input it came from.
    mGain = percent;
    ui->gain->setValue(percent);
}

void TfrmMicSetup::on_btnStart_clicked()
{
    mSungNotes.clear();
    if (TNotationPart *sung = ui->notation->Part(1))
        sung->Clear();
    ui->notation->Relayout();
    // If capture is already running this returns at once, so a restart just clears the notes and
    // carries on listening.
    startRecording();
}

void TfrmMicSetup::on_btnReplay_clicked()
{
    // The same button starts and stops the replay, depending on mIsReplaying.
    if (mIsReplaying) {
        stopReplay();
        return;
    }
    // Capture must have ended before its recording is played, and any MIDI playback is stopped so
    // the two don't sound together.
    stopRecording();
    TAudioSystem *audio = TAudioSystem::instance();
    if (TMidiPlay *play = audio->midiPlay())
        play->playStop();
    audio->playRecording(this);
    ui->btnReplay->setText(tr("Stop"));
    mIsReplaying = true;
}

void TfrmMicSetup::replayFinished()
{
    ui->btnReplay->setText(tr("Play Singing"));
    mIsReplaying = false;
}

void TfrmMicSetup::on_comboVoice_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    mVocalRange.setPreset(ui->comboVoice->currentValue());
    setupPractice();
}

void TfrmMicSetup::on_comboPractise_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    setupPractice();
}

void TfrmMicSetup::on_micInputDeviceList_currentIndexChanged(int index)
{
    // Ignores changes made by refillInputDevices and the index of -1 that an emptied list reports.
    if (mUpdating || ui->micInputDeviceList->count() == 0 || index < 0)
        return;
    // Noted before stopRecording clears it. Only single pitch resumes on the new device; the other
    // modes wait for the user to start again.
    const bool wasRecording = mIsRecording;
    stopRecording();
    audioSettings().micInputDevice = ui->micInputDeviceList->currentText();
    startAudioDevice();
    if (wasRecording && mSinglePitch)
        startRecording();
}

void TfrmMicSetup::on_playDeviceList_currentIndexChanged(int index)
{
    if (mUpdating || ui->playDeviceList->count() == 0 || index < 0)
        return;
    const bool wasRecording = mIsRecording;
    // Playback is stopped before the output is switched and the devices are opened again.
    stopReplay();
    audioSettings().currentWaveOutputDevice = ui->playDeviceList->currentText();
    startAudioDevice();
    if (wasRecording && mSinglePitch)
        startRecording();
}

void TfrmMicSetup::waveInDeviceChanged(const QString &name, bool isAdded)
{
    Q_UNUSED(isAdded)
    if (name.isEmpty()) {
        // Read before stopRecording, which clears both flags. mCaptureEnded covers the case where
        // the input had already stopped by itself when this notice arrived.
        mRestartRecording = mIsRecording || mCaptureEnded;
        stopRecording();
        return;
    }
    refillInputDevices();
    updateVolumeSlider();
    startAudioDevice();
    // Resumes what the first step interrupted, then clears the mark so that the next change
    // doesn't restart capture by mistake.
    if (mRestartRecording)
        startRecording();
    mRestartRecording = false;
}

void TfrmMicSetup::waveOutDeviceChanged(const QString &name, bool isAdded)
{
    Q_UNUSED(isAdded)
    if (!name.isEmpty())
        refillOutputDevices();
}

void TfrmMicSetup::audioHardwareNameChanged(bool isInput, const QString &oldName, const QString &newName)
{
    QComboBox *list = isInput ? static_cast<QComboBox *>(ui->micInputDeviceList)
                              : static_cast<QComboBox *>(ui->playDeviceList);
    // Only the entry's text is replaced, so the selected index stays put. A name that isn't in the
    // list is ignored.
    const int index = indexOfName(list, oldName);
    if (index >= 0)
        list->setItemText(index, newName);
}

void TfrmMicSetup::waveInputRecordingHasStopped()
{
    // The notice of a run stopped before capture started again (a device change) comes
    // late and is not about the run now going.
    if (hub()->isWaveInputCapturing())
        return;
    ui->btnStart->setText(translated("Start"));
    // The input ended without being asked: capture can be started again, and a device
    // change (whose first step may be what ended it) restarts it.
    if (mIsRecording)
        mCaptureEnded = true;
    mIsRecording = false;
}

void TfrmMicSetup::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/general/microphone_setup.html"), QString());
}

void TfrmMicSetup::closeEvent(QCloseEvent *event)
{
    TAudioSystem::instance()->stopAll();
    // noteOn and the volume handlers write to the audio settings, so the sources are cut before
    // those settings are copied.
    disconnectSources();

    TProgramSettings *settings = TProgramSettings::instance();
    // The audio settings go into the program settings first, because the ini files are written
    // from the latter.
    audioSettingsToProgram(audioSettings(), *settings);
    const QString iniFailure = writeSoundIniFiles(*settings);
    // A failed write is reported but doesn't keep the window open.
    if (!iniFailure.isEmpty())
        error(iniFailure);
    TKoldarForm::closeEvent(event);
}

/*
 * Runs the sound settings form: it fills its tabs from the shared program settings and the audio
 * system, applies device changes while open, and saves on closing. The constructor fills the
 * widgets under two flags that keep the slots quiet, then runs the tab slot once by hand. Opening
 * the Input tab restarts the audio devices and listens to the MIDI hub, so that played notes show
 * as activity. Slots that reopen a MIDI device stop listening first and start again afterwards.
 * Closing copies the audio system's values back to the program settings, writes the ini files and,
 * for an administrator with a valid database, the school's settings.
 */
#include "forms/admin/frm_admin_sound_pic.h"

#include "ui_frm_admin_sound_pic.h"

#include "application/session/app_session.h"
#include "application/settings/audio_settings_bridge.h"
#include "application/settings/sound_ini_files.h"
#include "application/settings/program_settings.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/derived_data_cache_dir.h"
#include "content/files/local_hybrid_content_file_store.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "sound/analysis/derived_data_cache.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_system.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/registered_admin.h"
#include "widget/help/help_system.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QCloseEvent>

Q_LOGGING_CATEGORY(lcAdminSoundPic, "kd.admin.sound_pic")

const QString soundPicInputTabName = QStringLiteral("Input");

namespace {

// The emphasis sliders of the positive kind go no further than this, whatever the form's
// design says: above it the accents of a loud note would be clipped.
constexpr int EmphasisMaximum = 44;

TProgramSettings *programSettings()
{
    return TProgramSettings::instance();
}

// The registration of the form under its id; the tab to open comes as the first argument.
// Anyone may open the form: the Settings menu decides who is offered it, and the form
// itself decides what it saves.
class TRegisteredAdminSoundPic : public TRegisteredAdmin
{
public:
    TRegisteredAdminSoundPic()
        : TRegisteredAdmin(ADMIN_SOUND_PIC, 0)
    {
    }

    // The cast yields null when the session isn't a TAppSession; the form accepts that, works
    // without a database and treats the user like a student.
    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        Q_UNUSED(currentNum)
        return new TfrmAdminSoundPic(ADMIN_SOUND_PIC, int(showPage), qobject_cast<TAppSession *>(session), parent,
                                     Qt::Window);
    }
};

// Nothing refers to this object: constructing it during static initialisation is what passes the
// form's id to TRegisteredAdmin.
const TRegisteredAdminSoundPic registration;

} // namespace

TfrmAdminSoundPic::TfrmAdminSoundPic(int formId, int startTab, TAppSession *session, QWidget *parent,
                                     Qt::WindowFlags flags)
    : TAdminForm(formId, session, parent, flags)
    , ui(std::make_unique<Ui::frmAdminSoundPic>())
    , mAppSession(session)
{
    // Stays true until the constructor's end, because filling device lists and choosing a tab can
    // fire slots that would reopen devices or restart listening on a half-built form.
    mLoading = true;
    TAudioSystem *audio = TAudioSystem::instance();
    mMidiSystem = TMidiSystem::instance();
    mWaveSystem = audio->waveSystem();
    connectWaveSystem();
    if (session)
        mDatabase = session->database();
    // Covers only the filling of the widgets; the check box slots test it so that a value being
    // shown isn't stored as a user's change.
    mFilling = true;
    ui->setupUi(this);

    TProgramSettings *settings = programSettings();
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Sound Settings"));
    ui->btnHelp->setVisible(settings->mShowHelp);
    ui->disableMicInput->setVisible(settings->appUsesWaveIn());
    // removeTab takes the page off the tab bar without deleting it, so settingsPictures can still
    // be filled further down. Later tab indexes, startTab among them, count without this page.
    ui->adminPage->removeTab(ui->adminPage->indexOf(ui->Pictures));
    // Must come before loadEmphasisSliders: a slider bounds its value to its maximum, so a 60 set
    // afterwards shows as 44.
    for (QSlider *slider : {ui->rhythmScale, ui->metronomeScale, ui->melodyScale})
        slider->setMaximum(EmphasisMaximum);

    // Playback ends before the device lists are read anew and the MIDI output is opened again.
    audio->stopAll();
    mMidiSystem->refreshInputs();
    mMidiSystem->refreshOutputs();

    ui->settingsMIDIOut->setDeviceNames(mMidiSystem->outputDeviceNames());
    ui->settingsMIDIOut->setEnabled(settings->mMidiOutput);
    ui->settingsMIDIOut->setVolumeValue(settings->mMidiDefaultVolume);
    ui->settingsMIDIOut->setDeviceName(settings->mMidiOutputDevice);
    ui->settingsMIDIOut->setGMReset(settings->mMidiGmReset);
    audio->openMidiOutput();

    ui->settingsMIDIIn->setDeviceNames(mMidiSystem->inputDeviceNames());
    mHasMidiInputs = ui->settingsMIDIIn->deviceCount() > 0;
    ui->settingsMIDIIn->setInputBoxEnabled(mHasMidiInputs);
    // With no input device present, a setting that still asks for MIDI input is switched off,
    // marked as changed and handed to the audio system at once, so that both agree with the
    // disabled box.
    if (mHasMidiInputs) {
        ui->settingsMIDIIn->selectConfiguredDevice();
    } else if (settings->mMidiInput) {
        settings->mMidiInput = false;
        settings->mChanged = true;
        handSettingsToAudio();
    }
    ui->settingsMIDIIn->setInputEnabled(settings->mMidiInput);
    ui->settingsMIDIIn->setMidiThrough(settings->mMidiThrough);
    ui->stopMIDIuponInput->setChecked(settings->mMidiStopUponInput);

    loadEmphasisSliders();
    ui->settingsTappingDelay->showSettings();
    if (mWaveSystem)
        mWaveSystem->refreshOutputs();
    ui->settingsWaveOptions->showSettings();
    refillWaveOutputs();
    ui->settingsPictures->showSettings();
    ui->disableMicInput->setChecked(!settings->mMicInput);
    mFilling = false;

    // An index outside the remaining tabs is ignored: with three tabs, 3 or -1 leaves the current
    // one. The slot does nothing yet, as mLoading is still true.
    if (startTab >= 0 && startTab < ui->adminPage->count() && startTab != ui->adminPage->currentIndex())
        ui->adminPage->setCurrentIndex(startTab);

    const bool cloud = settings->isCloud();
    ui->groupLibraryCache->setVisible(cloud);
    const bool studentOrNobody = isStudentOrNoUser();
    // A student, or nobody, in the cloud sees the sound choices only if mCloudCanChangeSounds
    // allows it; cloud staff see them and the override option; outside the cloud everyone sees the
    // choices but not the override option.
    if (cloud && studentOrNobody) {
        ui->settingsMIDIIn->setMidiThroughVisible(false);
        ui->groupMIDIQuestionOptions->setVisible(false);
        ui->settingsWaveOptions->setSoundChoicesVisible(settings->mCloudCanChangeSounds);
    } else {
        ui->settingsWaveOptions->setSoundChoicesVisible(true);
    }
    // Only a school's staff in the cloud decide whether students may choose their sounds.
    ui->settingsWaveOptions->setOverrideOptionVisible(cloud && !studentOrNobody);

    mLoading = false;
    // Called by hand since the slot ignored every tab change during loading; this sets mCurrentTab
    // and starts listening if the Input tab is the one shown.
    on_adminPage_currentChanged(ui->adminPage->currentIndex());
}

// Repeats the clean-up of closeEvent for a form deleted without being closed. After a close it
// finds no connections left to drop.
TfrmAdminSoundPic::~TfrmAdminSoundPic()
{
    stopListening();
    disconnectWaveSystem();
}

// Saves in steps, and only the database step can keep the form open. Device signals are dropped
// before the devices are reopened, so a change reported meanwhile doesn't refill the lists.
void TfrmAdminSoundPic::closeEvent(QCloseEvent *event)
{
    TAudioSystem *audio = TAudioSystem::instance();
    audio->midiPlay()->playStop();
    stopListening();
    disconnectWaveSystem();
    // The parent widget is passed rather than this form, which is closing.
    audio->openMidiDevices(parentWidget());

    TProgramSettings *settings = programSettings();
    // What the audio system changed while the form was open is saved with the rest.
    audioSettingsToProgram(audio->settings(), *settings);
    // A failure here is shown but doesn't stop the close; the database step still follows.
    const QString iniFailure = writeSoundIniFiles(*settings);
    if (!iniFailure.isEmpty())
        error(iniFailure);

    if (writesSchoolSettings()) {
        TTaskResult result;
        TSqlTransaction transaction(mDatabase);
        if (!settings->writeDB(result, mDatabase)) {
            // Ignoring the event keeps the form open, so the wave signals dropped above are
            // connected again for its device list to stay current.
            errorResultTitled(tr("Save changes"), tr("Unable to save sound details."), result, false);
            connectWaveSystem();
            event->ignore();
            return;
        }
        if (!transaction.commit(result)) {
            errorResultTitled(tr("Save changes"), tr("Unable to commit sound details."), result, false);
            connectWaveSystem();
            event->ignore();
            return;
        }
    } else {
        qCDebug(lcAdminSoundPic) << "closeEvent: the school's settings are left as they are; session"
                                 << (mAppSession != nullptr);
    }
    TAdminForm::closeEvent(event);
}

QString TfrmAdminSoundPic::helpPage()
{
    // Unlike the other forms' pages this one is named from the help folder itself.
    return QStringLiteral("./admin/sound.html");
}

// A missing session and a session without a user both count as a student, which gives the more
// restricted view.
bool TfrmAdminSoundPic::isStudentOrNoUser() const
{
    if (!mAppSession)
        return true;
    const QSharedPointer<TUser> user = mAppSession->currentUser();
    return !user || user->access == TUserAccessLevel::Student;
}

// Copies the whole set of program settings over the audio system's, so values that changed only
// there must be fetched with audioSettingsToProgram first or they are lost.
void TfrmAdminSoundPic::handSettingsToAudio() const
{
    audioSettingsFromProgram(*programSettings(), TAudioSystem::instance()->settings());
}

// The database handle is set only when there is a session, so a form opened without one never
// writes to the school's settings.
bool TfrmAdminSoundPic::writesSchoolSettings() const
{
    return mAppSession && mDatabase.isValid() && mAppSession->userHasAccess(TUserAccessLevel::Admin);
}

// The generated retranslateUi puts the design's own texts back, so the blank title and the caption
// have to be set again after it.
void TfrmAdminSoundPic::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Sound Settings"));
    ui->settingsWaveOptions->retranslate();
}

// Does nothing without a wave system or while connections exist, so repeated calls can't make a
// slot run twice for one signal.
void TfrmAdminSoundPic::connectWaveSystem()
{
    if (!mWaveSystem || !mWaveConnections.isEmpty())
        return;
    mWaveConnections << connect(mWaveSystem, &TWaveSystem::waveOutDeviceChanged, this,
                                &TfrmAdminSoundPic::waveOutDeviceChanged)
                     << connect(mWaveSystem, &TWaveSystem::audioHardwareNameChanged, this,
                                &TfrmAdminSoundPic::waveDeviceNameChanged);
}

void TfrmAdminSoundPic::disconnectWaveSystem()
{
    for (const QMetaObject::Connection &connection : std::as_const(mWaveConnections))
        disconnect(connection);
    // An empty list is what lets connectWaveSystem connect again.
    mWaveConnections.clear();
}

// Without a wave system the list becomes empty. The configured device is set after the names,
// since replacing the list can lose the selection.
void TfrmAdminSoundPic::refillWaveOutputs()
{
    ui->settingsWaveOptions->setDeviceNames(mWaveSystem ? mWaveSystem->outputDeviceNames() : QStringList());
    ui->settingsWaveOptions->setDeviceName(programSettings()->mWaveOutputDevice);
}

void TfrmAdminSoundPic::startListening()
{
    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    if (!hub)
        return;
    // A second connect would deliver each note twice, so mListening guards it. The hub's own
    // listening is set on every call, as the MIDI input setting may have changed in between.
    if (!mListening) {
        connect(hub, &TMidiHub::noteOn, this, &TfrmAdminSoundPic::noteOn);
        connect(hub, &TMidiHub::noteOff, this, &TfrmAdminSoundPic::noteOff);
        mListening = true;
    }
    hub->setMidiInListening(programSettings()->mMidiInput);
}

// Can be called at any time, also when not listening. Wave recording is stopped even when there is
// no hub.
void TfrmAdminSoundPic::stopListening()
{
    TAudioSystem *audio = TAudioSystem::instance();
    audio->stopWaveInRecording(false);
    TMidiHub *hub = audio->midiHub();
    if (!hub)
        return;
    hub->setMidiInListening(false);
    if (mListening) {
        disconnect(hub, &TMidiHub::noteOn, this, &TfrmAdminSoundPic::noteOn);
        disconnect(hub, &TMidiHub::noteOff, this, &TfrmAdminSoundPic::noteOff);
        mListening = false;
    }
}

void TfrmAdminSoundPic::on_adminPage_currentChanged(int index)
{
    if (mLoading)
        return;
    QWidget *page = ui->adminPage->widget(index);
    // The tab is recognised by its page's object name, not its index or its translated caption, so
    // reordering or translating tabs has no effect here. A missing page gives an empty name.
    mCurrentTab = page ? page->objectName() : QString();
    stopListening();
    if (mCurrentTab == soundPicInputTabName) {
        TAudioSystem *audio = TAudioSystem::instance();
        {
            // The inner block ends the progress display before listening starts.
            TLongRunningTask progress(this, tr("Refreshing input devices"), true, 0);
            audio->shutdownAudio();
            audio->openMidiDevices(this);
        }
        startListening();
        ui->settingsTappingDelay->showSettings();
    }
}

void TfrmAdminSoundPic::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(helpPage(), QString());
}

void TfrmAdminSoundPic::on_btnClearLibraryCache_clicked()
{
    if (!askYesNo(tr("Are you sure you wish to clear your library cache?\n\nYou should only do this if you need to "
                     "recover some disk space.  Any items required in the future will be downloaded again."),
                  QMessageBox::No))
        return;
    // The derived data goes whatever the store is. Then only a cloud store, or the cloud half of a
    // hybrid one, has a disk cache cleared; with another store, or none, both casts give null and
    // nothing more happens.
    clearDerivedDataCache(derivedDataCacheDir());
    TContentFileStore *store = TContentFileStore::global();
    if (auto *cloud = qobject_cast<TCloudContentFileStore *>(store))
        cloud->clearDiskCache();
    else if (auto *hybrid = qobject_cast<TLocalHybridContentFileStore *>(store))
        hybrid->cloudStore().clearDiskCache();
}

void TfrmAdminSoundPic::on_settingsMIDIOut_useMIDIOutput_clicked(bool value)
{
    // Decides by the stored setting and not by the argument, so mMidiOutput must already hold the
    // new state when this runs. MIDI input is offered only with an input device present and output
    // on; otherwise it is also switched off in the box.
    Q_UNUSED(value)
    if (mHasMidiInputs && programSettings()->mMidiOutput) {
        ui->settingsMIDIIn->setInputBoxEnabled(true);
    } else {
        ui->settingsMIDIIn->setInputBoxEnabled(false);
        ui->settingsMIDIIn->setInputEnabled(false);
    }
}

void TfrmAdminSoundPic::on_settingsMIDIOut_midiOutputDeviceList_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    if (mLoading)
        return;
    // Listening is off while the output is reopened. The emphasis sliders are loaded again once
    // the new device is open.
    stopListening();
    TAudioSystem::instance()->openMidiOutput();
    loadEmphasisSliders();
    startListening();
}

void TfrmAdminSoundPic::on_settingsMIDIIn_useMIDIInput_clicked(bool value)
{
    Q_UNUSED(value)
    if (mLoading)
        return;
    // The hub mustn't be listening while its input is reopened; startListening then takes up the
    // current mMidiInput, so switching input off leaves the hub silent.
    stopListening();
    TAudioSystem::instance()->openMidiInput(this);
    startListening();
}

void TfrmAdminSoundPic::on_settingsMIDIIn_midiInputDeviceList_currentTextChanged(const QString &text)
{
    Q_UNUSED(text)
    if (mLoading)
        return;
    // Same order as for switching the input on or off: stop, reopen, listen again.
    stopListening();
    TAudioSystem::instance()->openMidiInput(this);
    startListening();
}

void TfrmAdminSoundPic::on_stopMIDIuponInput_clicked()
{
    if (mFilling)
        return;
    TProgramSettings *settings = programSettings();
    settings->mMidiStopUponInput = ui->stopMIDIuponInput->isChecked();
    settings->mChanged = true;
    // This one value goes straight to the hub if there is one, without handing over all the
    // settings.
    if (TMidiHub *hub = TAudioSystem::instance()->midiHub())
        hub->setStopUponInput(settings->mMidiStopUponInput);
}

void TfrmAdminSoundPic::noteOff(TNoteNameNS::TNoteName noteName, int octave, uint msecSinceStarted)
{
    Q_UNUSED(noteName)
    Q_UNUSED(octave)
    Q_UNUSED(msecSinceStarted)
    TAudioSystem *audio = TAudioSystem::instance();
    // Notes can reach the hub from other sources, and listening can go on while another tab is
    // shown, so only a note from the MIDI input, with the Input tab open, changes the display.
    if (mCurrentTab == soundPicInputTabName && audio->settings().midiInput && audio->midiHub()
        && audio->midiHub()->lastNoteOffSource == TMidiHub::SourceMidiInput)
        ui->settingsMIDIIn->showActivity(false);
}

void TfrmAdminSoundPic::noteOn(TNoteNameNS::TNoteName noteName, int octave, uint msecSinceStarted)
{
    Q_UNUSED(noteName)
    Q_UNUSED(octave)
    Q_UNUSED(msecSinceStarted)
    TAudioSystem *audio = TAudioSystem::instance();
    // Tests the source of the last note on, where noteOff tests that of the last note off; the two
    // are kept separately in the hub.
    if (mCurrentTab == soundPicInputTabName && audio->settings().midiInput && audio->midiHub()
        && audio->midiHub()->lastNoteOnSource == TMidiHub::SourceMidiInput)
        ui->settingsMIDIIn->showActivity(true);
}

void TfrmAdminSoundPic::on_disableMicInput_clicked()
{
    if (mFilling)
        return;
    TProgramSettings *settings = programSettings();
    // The audio system's run-time values come back first, so that handing the settings
    // over does not undo them.
    audioSettingsToProgram(TAudioSystem::instance()->settings(), *settings);
    // The box is worded the other way round from the setting: ticked stores false in mMicInput.
    settings->mMicInput = !ui->disableMicInput->isChecked();
    settings->mChanged = true;
    handSettingsToAudio();
}

void TfrmAdminSoundPic::waveOutDeviceChanged(QString name, bool isAdded)
{
    qCDebug(lcAdminSoundPic) << "TfrmAdminSoundPic::waveOutDeviceChanged - begin processing... " << name << isAdded;
    // A change without a device name is ignored. Otherwise the whole list is read again, so an
    // added and a removed device take the same path.
    if (name.isEmpty())
        return;
    refillWaveOutputs();
}

void TfrmAdminSoundPic::waveDeviceNameChanged(bool isInput, QString oldName, QString newName)
{
    qCDebug(lcAdminSoundPic) << "TfrmAdminSoundPic::waveDeviceNameChanged - begin processing... " << isInput << oldName
                             << newName;
    // The list holds output devices only, so a renamed input has no entry to change.
    if (!isInput)
        ui->settingsWaveOptions->renameDevice(oldName, newName);
}

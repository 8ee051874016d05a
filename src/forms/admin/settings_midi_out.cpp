/*
 * Lets the user pick and test a MIDI output, and stores the choice in both the program settings
 * and the audio system's settings. The list index doubles as the index into the MIDI system's
 * outputs, which decides whether the volume controls show. Setters called by the host raise
 * mUpdating, so the handlers that store values ignore the changes they cause. Volume travels the
 * other way round from the rest: the audio system takes it first and its map is then copied into
 * the program settings.
 */
#include "forms/admin/settings_midi_out.h"

#include "ui_settings_midi_out.h"

#include "application/settings/program_settings.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/midi/player/midi_play.h"
#include "widget/message/message_routines.h"

#include <QtCore/QDebug>
#include <QtCore/QScopedValueRollback>

TSettingsMIDIOut::TSettingsMIDIOut(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsMIDIOut>())
{
    ui->setupUi(this);
    mUpdating = false;
}

TSettingsMIDIOut::~TSettingsMIDIOut() = default;

void TSettingsMIDIOut::setDeviceNames(const QStringList &names)
{
    QScopedValueRollback updating(mUpdating, true);
    ui->midiOutputDeviceList->clear();
    ui->midiOutputDeviceList->addItems(names);
}

int TSettingsMIDIOut::setDeviceName(const QString &nameAsked)
{
    // The name may be the setting this call overwrites.
    const QString name = nameAsked;
    QScopedValueRollback updating(mUpdating, true);
    int index = ui->midiOutputDeviceList->findText(name, Qt::MatchFixedString);
    if (index < 0)
        index = 0;
    // For a list of "Synth A" and "Synth B", asking for "synth b" selects index 1 and stores
    // "Synth B"; asking for an absent device selects index 0 and stores "Synth A".
    ui->midiOutputDeviceList->setCurrentIndex(index);
    storeDeviceName(ui->midiOutputDeviceList->currentText());
    showVolumeFor(index);
    const QMap<QString, int> &volumes = TAudioSystem::instance()->settings().midiMasterVolumes;
    const auto volume = volumes.constFind(name);
    // With no volume stored under that name, the control keeps the value it had.
    if (volume != volumes.constEnd())
        ui->volume->setValue(volume.value());
    return index;
}

void TSettingsMIDIOut::setVolumeValue(int value)
{
    QScopedValueRollback updating(mUpdating, true);
    ui->volume->setValue(value);
}

void TSettingsMIDIOut::setGMReset(bool on)
{
    QScopedValueRollback updating(mUpdating, true);
    ui->cbPlayGMReset->setChecked(on);
}

bool TSettingsMIDIOut::gmResetVisible() const
{
    return !ui->cbPlayGMReset->isHidden();
}

void TSettingsMIDIOut::setGmResetVisible(bool visible)
{
    ui->cbPlayGMReset->setVisible(visible);
}

void TSettingsMIDIOut::showVolumeFor(int index)
{
    // value() gives null for an index out of range, such as the -1 of an empty list, and the
    // volume controls are then hidden.
    const TMidiOutput *output = TMidiSystem::instance()->outputs().value(index);
    const bool visible = output && output->acceptsSysex();
    ui->volume->setVisible(visible);
    ui->volumeLabel->setVisible(visible);
}

void TSettingsMIDIOut::storeDeviceName(const QString &name)
{
    TProgramSettings::instance()->mMidiOutputDevice = name;
    TAudioSystem::instance()->settings().midiOutputDevice = name;
}

void TSettingsMIDIOut::on_midiOutputDeviceList_currentIndexChanged(int index)
{
    if (mUpdating)
        return;
    showVolumeFor(index);
    // Stored before the signal goes out, so a host that reopens the output in response finds the
    // new name in the settings.
    storeDeviceName(ui->midiOutputDeviceList->itemText(index));
    Q_EMIT midiOutputDeviceList_currentIndexChanged(index);
}

// Runs whatever the updating flag says: it shows nothing and stores nothing.
void TSettingsMIDIOut::on_btnPlayMidiTest_clicked()
{
    TAudioSystem *audio = TAudioSystem::instance();
    // Whatever is still playing is stopped before the output is opened and the test notes start.
    audio->midiPlay()->playStop();
    if (audio->openMidiOutput()) {
        audio->midiPlay()->playNoteString(QStringLiteral("O5L4CEG"));
        return;
    }
    // Asked for here, the reason is told over the dialog that asked (an output switched off
    // is no problem to tell).
    const QString problem = audio->midiOutputProblem();
    if (!problem.isEmpty())
        IMessageRoutines::warningBox(window(), tr("MIDI output"), problem);
}

void TSettingsMIDIOut::on_cbPlayGMReset_clicked()
{
    if (mUpdating)
        return;
    TProgramSettings::instance()->mMidiGmReset = ui->cbPlayGMReset->isChecked();
    TAudioSystem::instance()->settings().midiGmReset = ui->cbPlayGMReset->isChecked();
}

void TSettingsMIDIOut::on_volume_valueChanged(int value)
{
    // Logged ahead of the check, so changes made from code show up too, with the flag as true.
    qDebug() << "on_volume_valueChanged" << value << "showingData" << mUpdating;
    if (mUpdating)
        return;
    TAudioSystem *audio = TAudioSystem::instance();
    audio->setMidiOutVolume(value, true);
    // Copied after the call above, so that what it changes in the map reaches the program settings
    // as well.
    TProgramSettings::instance()->mMidiMasterVolumes = audio->settings().midiMasterVolumes;
}

/*
 * Keeps the page, the program settings and the audio system's settings in step for MIDI input. A
 * user's choice runs a handler that writes both settings objects, then emits a signal or, for MIDI
 * through, reopens the input. Code that sets the controls raises mUpdating, which makes the
 * handlers return at once. The list has to be filled before a device is selected or the input
 * switched on, as both steps look at its entries.
 */
#include "forms/admin/settings_midi_in.h"

#include "ui_settings_midi_in.h"

#include "application/settings/program_settings.h"
#include "sound/audio/audio_system.h"

#include <QtCore/QScopedValueRollback>

TSettingsMIDIIn::TSettingsMIDIIn(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsMIDIIn>())
{
    // setupUi() also connects the on_ slots by name; mUpdating starts out true, so signals raised
    // while the form is built store nothing.
    ui->setupUi(this);
    mUpdating = false;
}

TSettingsMIDIIn::~TSettingsMIDIIn() = default;

void TSettingsMIDIIn::setDeviceNames(const QStringList &names)
{
    // Clearing and refilling the list changes its current text, which would otherwise replace the
    // configured device name.
    QScopedValueRollback updating(mUpdating, true);
    ui->lbMidiInputDeviceList->clear();
    ui->lbMidiInputDeviceList->addItems(names);
}

int TSettingsMIDIIn::deviceCount() const
{
    return ui->lbMidiInputDeviceList->count();
}

int TSettingsMIDIIn::selectConfiguredDevice()
{
    QScopedValueRollback updating(mUpdating, true);
    TProgramSettings *settings = TProgramSettings::instance();
    int index = ui->lbMidiInputDeviceList->findText(settings->mMidiInputDevice, Qt::MatchFixedString);
    // An empty list also ends up with 0, so the result alone does not prove that a device exists.
    if (index < 0)
        index = 0;
    ui->lbMidiInputDeviceList->setCurrentIndex(index);
    settings->mMidiInputDevice = ui->lbMidiInputDeviceList->currentText();
    TAudioSystem::instance()->settings().midiInputDevice = settings->mMidiInputDevice;
    return index;
}

void TSettingsMIDIIn::setInputEnabled(bool on)
{
    {
        // The flag has to drop before the handler is called below, since the handler does nothing
        // while it is up.
        QScopedValueRollback updating(mUpdating, true);
        ui->cbUseMIDIInput->setChecked(on);
    }
    on_cbUseMIDIInput_clicked();
}

void TSettingsMIDIIn::setInputBoxEnabled(bool on)
{
    ui->cbUseMIDIInput->setEnabled(on);
}

bool TSettingsMIDIIn::midiThroughVisible() const
{
    // isHidden() tells what was set for the box itself; isVisible() would also be false while the
    // page is not on screen.
    return !ui->cbUseMidiThrough->isHidden();
}

void TSettingsMIDIIn::setMidiThroughVisible(bool visible)
{
    ui->cbUseMidiThrough->setVisible(visible);
}

void TSettingsMIDIIn::setMidiThrough(bool on)
{
    QScopedValueRollback updating(mUpdating, true);
    ui->cbUseMidiThrough->setChecked(on);
}

bool TSettingsMIDIIn::allowMIDIInVisible() const
{
    return !ui->cbUseMIDIInput->isHidden();
}

// Without the box there is nothing to indent the device row under.
void TSettingsMIDIIn::setAllowMIDIInVisible(bool visible)
{
    ui->cbUseMIDIInput->setVisible(visible);
    ui->indentSpacer->changeSize(visible ? 18 : 0, ui->indentSpacer->sizeHint().height(), QSizePolicy::Fixed,
                                 QSizePolicy::Minimum);
    // A spacer already in a layout takes its new size only once the layout is invalidated.
    ui->gridLayout_2->invalidate();
    ui->gridLayout->invalidate();
}

void TSettingsMIDIIn::showActivity(bool on)
{
    ui->midiInIndicator->setStyleSheet(on ? QStringLiteral("background: #92c83e;") : QString());
}

void TSettingsMIDIIn::on_cbUseMIDIInput_clicked()
{
    if (mUpdating)
        return;
    bool enabled = false;
    // With no device the stored choice is left alone and the device row is disabled; the signal
    // still carries the state of the box.
    if (deviceCount() > 0) {
        TProgramSettings *settings = TProgramSettings::instance();
        if (settings->mMidiInput != ui->cbUseMIDIInput->isChecked()) {
            settings->mMidiInput = ui->cbUseMIDIInput->isChecked();
            settings->mChanged = true;
        }
        TAudioSystem::instance()->settings().midiInput = settings->mMidiInput;
        enabled = settings->mMidiInput;
    }
    ui->midiInputLabel->setEnabled(enabled);
    ui->lbMidiInputDeviceList->setEnabled(enabled);
    ui->cbUseMidiThrough->setEnabled(true);
    Q_EMIT useMIDIInput_clicked(ui->cbUseMIDIInput->isChecked());
}

void TSettingsMIDIIn::on_lbMidiInputDeviceList_currentTextChanged(const QString &text)
{
    if (mUpdating)
        return;
    TProgramSettings::instance()->mMidiInputDevice = text;
    TAudioSystem::instance()->settings().midiInputDevice = text;
    Q_EMIT midiInputDeviceList_currentTextChanged(text);
}

void TSettingsMIDIIn::on_cbUseMidiThrough_clicked()
{
    if (mUpdating)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mMidiThrough != ui->cbUseMidiThrough->isChecked()) {
        settings->mMidiThrough = ui->cbUseMidiThrough->isChecked();
        settings->mChanged = true;
    }
    TAudioSystem *audio = TAudioSystem::instance();
    // Has to come before the reopening, which would otherwise pass on the old value.
    audio->settings().midiThrough = ui->cbUseMidiThrough->isChecked();
    // Reopening the input is what hands the through setting to the hub.
    audio->openMidiInput(nullptr);
}

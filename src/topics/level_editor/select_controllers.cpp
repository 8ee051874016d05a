/*
 * Lets a level choose its controllers and one default among them, by pairing each controller's
 * check box with a radio under the same id. A radio is enabled by checking its box, and when the
 * default loses its box, chooseDefault passes the role on. User clicks arrive in
 * controller_clicked, while setControllerEnabled and setShowController adjust the pair themselves.
 * showControllers and scrapeControllers exchange the whole state with the level's block.
 */
#include "topics/level_editor/select_controllers.h"

#include "topics/level_controllers/level_controllers.h"
#include "widget/controls/button_group.h"

#include "ui_select_controllers.h"

#include <QtWidgets/QAbstractButton>

TSelectControllers::TSelectControllers(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::select_controllers>())
    , controllerGroup(new TButtonGroup(this))
    , defaultGroup(new TButtonGroup(this))
{
    ui->setupUi(this);
    // Several controllers may be chosen at once, so this group must not be exclusive.
    controllerGroup->setExclusive(false);
    // The ids double as indices into the block's controllers. The loops below call button(id)
    // unchecked for every id under ControllerCount, so a new controller needs a button in both
    // groups.
    controllerGroup->addButton(ui->piano, TLevelControllers::Keyboard);
    controllerGroup->addButton(ui->guitar, TLevelControllers::Guitar);
    controllerGroup->addButton(ui->solfege, TLevelControllers::SolfegeLadder);
    controllerGroup->addButton(ui->midi_in, TLevelControllers::MidiDevice);
    controllerGroup->addButton(ui->piano_roll, TLevelControllers::PianoRoll);
    defaultGroup->addButton(ui->piano_default, TLevelControllers::Keyboard);
    defaultGroup->addButton(ui->guitar_default, TLevelControllers::Guitar);
    defaultGroup->addButton(ui->solfege_default, TLevelControllers::SolfegeLadder);
    defaultGroup->addButton(ui->midi_in_default, TLevelControllers::MidiDevice);
    defaultGroup->addButton(ui->piano_roll_default, TLevelControllers::PianoRoll);
    // idClicked comes from the user's clicks only; code that calls setChecked has to look after
    // the radios on its own.
    connect(controllerGroup, &QButtonGroup::idClicked, this, &TSelectControllers::controller_clicked);
}

TSelectControllers::~TSelectControllers() = default;

// The option to disable other entry makes sense only with some controller chosen and the host's
// consent. Only its enabled state changes here, not its check mark.
void TSelectControllers::applyDisableOtherRule()
{
    bool anyChecked = false;
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id)
        anyChecked = anyChecked || controllerGroup->button(id)->isChecked();
    ui->disable_other_entry->setEnabled(disableOtherAllowed && anyChecked);
}

// Makes the lowest id that is shown, enabled and checked the default. If 1 is the default and the
// user unchecks it while 3 and 4 are checked, 3 takes over; with no candidate left there is no
// default.
void TSelectControllers::chooseDefault()
{
    defaultGroup->uncheckAll();
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id) {
        const QAbstractButton *box = controllerGroup->button(id);
        // isEnabledTo(this) looks only at the box within this widget, so a default is still found
        // while the whole widget is disabled.
        if (!box->isHidden() && box->isEnabledTo(this) && box->isChecked()) {
            defaultGroup->button(id)->setChecked(true);
            return;
        }
    }
}

void TSelectControllers::controller_clicked(int id)
{
    QAbstractButton *box = controllerGroup->button(id);
    QAbstractButton *radio = defaultGroup->button(id);
    if (!box || !radio)
        return;
    if (box->isChecked()) {
        radio->setEnabled(true);
        // The first controller chosen becomes the default.
        if (defaultGroup->checkedId() == -1)
            radio->setChecked(true);
    } else {
        radio->setEnabled(false);
        // Disabling a radio leaves its check mark, so this still tells whether the controller was
        // the default. Its box is already unchecked, so chooseDefault cannot pick it again.
        if (radio->isChecked())
            chooseDefault();
    }
    applyDisableOtherRule();
}

void TSelectControllers::setControllerEnabled(int id, bool enabled)
{
    QAbstractButton *box = controllerGroup->button(id);
    QAbstractButton *radio = defaultGroup->button(id);
    if (!box || !radio)
        return;
    box->setEnabled(enabled);
    if (enabled) {
        // Enabling does not bring back a check that disabling removed, so after such a round trip
        // the radio stays disabled until the box is checked.
        radio->setEnabled(box->isChecked());
    } else {
        box->setChecked(false);
        radio->setEnabled(false);
        if (radio->isChecked())
            chooseDefault();
    }
    applyDisableOtherRule();
}

void TSelectControllers::setDisableOtherAllowed(bool allowed)
{
    disableOtherAllowed = allowed;
    applyDisableOtherRule();
}

void TSelectControllers::showControllers(const TLevelControllers &block)
{
    // Cleared first so that no default from the previous level remains when this one has none.
    defaultGroup->uncheckAll();
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id) {
        const bool on = block.controllers[id];
        controllerGroup->button(id)->setChecked(on);
        QAbstractButton *radio = defaultGroup->button(id);
        radio->setEnabled(on);
        // A default that is not among the chosen controllers is ignored: with defaultIndex 2 and
        // controllers[2] false, no radio is checked.
        if (on && block.defaultIndex == id)
            radio->setChecked(true);
    }
    ui->disable_other_entry->setChecked(block.disableOtherEntry);
    applyDisableOtherRule();
}

void TSelectControllers::scrapeControllers(TLevelControllers &block) const
{
    // The block is emptied first, so a disabled widget yields no controllers, no default (-1) and
    // no disabling of other entry, and a hidden controller stays false.
    block.controllers.fill(false);
    block.defaultIndex = -1;
    block.disableOtherEntry = false;
    if (!isEnabled())
        return;
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id) {
        const QAbstractButton *box = controllerGroup->button(id);
        if (box->isHidden())
            continue;
        block.controllers[id] = box->isChecked();
        // The radio alone is not enough; the default must also be a checked controller.
        if (box->isChecked() && defaultGroup->button(id)->isChecked())
            block.defaultIndex = id;
    }
    block.disableOtherEntry = ui->disable_other_entry->isChecked();
}

bool TSelectControllers::showController(int id) const
{
    return !controllerGroup->button(id)->isHidden();
}

void TSelectControllers::setShowController(int id, bool show)
{
    QAbstractButton *box = controllerGroup->button(id);
    QAbstractButton *radio = defaultGroup->button(id);
    box->setHidden(!show);
    // The check is dropped when showing as well as when hiding, so visibility has to be set before
    // showControllers, or that controller's choice is lost.
    box->setChecked(false);
    radio->setHidden(!show);
    // If this controller was the default, the role goes to another one, or to none.
    if (radio->isChecked())
        chooseDefault();
}

bool TSelectControllers::showGuitar() const { return showController(TLevelControllers::Guitar); }
void TSelectControllers::setShowGuitar(bool show) { setShowController(TLevelControllers::Guitar, show); }
bool TSelectControllers::showPiano() const { return showController(TLevelControllers::Keyboard); }
void TSelectControllers::setShowPiano(bool show) { setShowController(TLevelControllers::Keyboard, show); }
bool TSelectControllers::showPianoRoll() const { return showController(TLevelControllers::PianoRoll); }
void TSelectControllers::setShowPianoRoll(bool show) { setShowController(TLevelControllers::PianoRoll, show); }
bool TSelectControllers::showSolfege() const { return showController(TLevelControllers::SolfegeLadder); }
void TSelectControllers::setShowSolfege(bool show) { setShowController(TLevelControllers::SolfegeLadder, show); }
bool TSelectControllers::showMidiIn() const { return showController(TLevelControllers::MidiDevice); }
void TSelectControllers::setShowMidiIn(bool show) { setShowController(TLevelControllers::MidiDevice, show); }

bool TSelectControllers::showDisable() const
{
    return !ui->disable_other_entry->isHidden();
}

void TSelectControllers::setShowDisable(bool show)
{
    ui->disable_other_entry->setHidden(!show);
    ui->line->setHidden(!show);
    // As with the controllers, a change of visibility in either direction clears the check.
    ui->disable_other_entry->setChecked(false);
}

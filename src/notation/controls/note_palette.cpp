/*
 * Drives a palette of note-entry buttons (durations, rests, dots, accidentals, voices, ties,
 * tuplets, phrase marks, eraser and text) and reports the combined choice in a single signal.
 * Clicks and keypad keys end in selectionReport, which removes combinations that cannot stand
 * together and then emits selectionChanged. The updating flag is raised around changes made by
 * code, so that handlers reached through button signals do not report them. Hosts decide through
 * flag sets which buttons are shown, enabled and checked, and can save and restore all three. In
 * multi-select mode exclusivity is off and most handlers do nothing.
 */
#include "notation/controls/note_palette.h"

#include "content/music/grouping_text.h"
#include "content/music/time_sig_data.h"
#include "notation/controls/note_palette_tuplet.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_properties.h"

#include "ui_note_palette.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>

using Bit = TNotePaletteFlags::Bit;

// One row of the table that ties a button to its flag bit; buttonBits builds the table afresh from
// the ui pointers on each call.
struct TfrmNotePalette::ButtonBit
{
    QToolButton *button;
    quint64 bit;
};

namespace {

// Runs the body with the flag set, restoring its previous value afterwards.
template<typename Body>
void whileSet(bool &flag, Body body)
{
    const bool previous = flag;
    flag = true;
    // The guard also runs if the body throws, so the palette cannot be left deaf to its own
    // buttons.
    const auto restore = qScopeGuard([&] { flag = previous; });
    body();
}

// The buttons a palette starts with enabled: voice 1, the accidentals and the whole note.
constexpr quint64 InitialEnabled = Bit::Voice1 | Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp
    | Bit::DoubleFlat | Bit::Note1;

// Ticks of a whole note.
constexpr int TicksPerWhole = 1024;

} // namespace

TfrmNotePalette::TfrmNotePalette(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::frmNotePalette>())
    , accidentals(new TButtonGroup(this))
    , dots(new TButtonGroup(this))
    , durations(new TButtonGroup(this))
    , phrases(new TButtonGroup(this))
    , voices(new TButtonGroup(this))
{
    // Slots connected by name inside setupUi may fire as the buttons get their initial state; with
    // the flag up they return without reporting a half-built palette.
    updating = true;
    ui->setupUi(this);

    // A rest's id is the note's id plus RestIdOffset, so 4 is the quarter note and 104 the quarter
    // rest. Id 5 stands for the breve, and 105 for its rest. Code that converts between notes and
    // rests relies on this pattern.
    const std::initializer_list<std::pair<QToolButton *, int>> durationIds = {
        {ui->btnDur5, 5},   {ui->btnDur1, 1},   {ui->btnDur2, 2},     {ui->btnDur4, 4},     {ui->btnDur8, 8},
        {ui->btnDur16, 16}, {ui->btnDur32, 32}, {ui->btnRest5, 105},  {ui->btnRest1, 101},  {ui->btnRest2, 102},
        {ui->btnRest4, 104}, {ui->btnRest8, 108}, {ui->btnRest16, 116}, {ui->btnRest32, 132},
    };
    for (const auto &[button, id] : durationIds)
        durations->addButton(button, id);
    accidentals->addButton(ui->btnDblFlat, AccDoubleFlat);
    accidentals->addButton(ui->btnFlat, AccFlat);
    accidentals->addButton(ui->btnNatural, AccNatural);
    accidentals->addButton(ui->btnSharp, AccSharp);
    accidentals->addButton(ui->btnDblSharp, AccDoubleSharp);
    voices->addButton(ui->btnVoice1, 1);
    voices->addButton(ui->btnVoice2, 2);
    dots->addButton(ui->btnDot1, 1);
    dots->addButton(ui->btnDot2, 2);
    phrases->addButton(ui->btnSlurAbove, PhraseSlurAbove);
    phrases->addButton(ui->btnSlurBelow, PhraseSlurBelow);
    phrases->addButton(ui->btnPinCres, PhraseCrescendo);
    phrases->addButton(ui->btnPinDecres, PhraseDecrescendo);
    // At most one of these is checked, but none may be: the palette keeps them so itself.
    accidentals->setExclusive(false);
    dots->setExclusive(false);
    phrases->setExclusive(false);

    // The order matters to buttonForId, which takes the first available entry: notes from the
    // whole note down, then the breve, then the rests in the same order.
    durationButtons = {ui->btnDur1,  ui->btnDur2,  ui->btnDur4,  ui->btnDur8,   ui->btnDur16,
                       ui->btnDur32, ui->btnDur5,  ui->btnRest1, ui->btnRest2,  ui->btnRest4,
                       ui->btnRest8, ui->btnRest16, ui->btnRest32, ui->btnRest5};

    // The eraser, text, rest, tie and tuplet buttons reach their slots by name.
    connect(durations, &QButtonGroup::idReleased, this, &TfrmNotePalette::noteReleased);
    // On a click, Qt changes the checked state before it emits released, so these slots can read
    // isChecked and get the new state.
    connect(dots, &QButtonGroup::idReleased, this, &TfrmNotePalette::dotReleased);
    connect(accidentals, &QButtonGroup::idReleased, this, &TfrmNotePalette::accReleased);
    connect(phrases, &QButtonGroup::idClicked, this, &TfrmNotePalette::phraseReleased);
    connect(voices, &QButtonGroup::idReleased, this, &TfrmNotePalette::voiceReleased);

    ui->btnVoice1->setChecked(true);
    accidentals->uncheckAll();
    durations->setExclusive(false);
    durations->uncheckAll();
    durations->setExclusive(true);
    updating = false;
    // Every button shows, but only these are enabled until the host says otherwise; the
    // first of them among the durations is chosen, and the ratio becomes 3:2.
    setEnabledAndVoice(TNotePaletteFlags(InitialEnabled));
    addButtonImages(this);
}

TfrmNotePalette::~TfrmNotePalette() = default;

// Keyboard counterpart of accReleased. Calling toggle emits no released signal, so the group's
// slot does not run and its work is done here: the other accidentals are unchecked and the choice
// is reported. Pressing the same key twice switches the accidental off again.
void TfrmNotePalette::accidentalSelect(QToolButton *button)
{
    if (button->isEnabled())
        button->toggle();
    if (!button->isEnabled() || updating || multiSelect)
        return;
    whileSet(updating, [&] {
        for (QAbstractButton *other : accidentals->buttons())
            if (other != button)
                other->setChecked(false);
    });
    selectionReport();
}

// The clicked button keeps whatever state the click gave it and only the others are cleared, so a
// second click on a checked accidental leaves none.
void TfrmNotePalette::accReleased(int id)
{
    if (updating || multiSelect)
        return;
    whileSet(updating, [&] { accidentals->uncheckOthers(id); });
    selectionReport();
}

// Removes choices that contradict the chosen duration. It unchecks buttons whose toggling would
// report again, so selectionReport calls it with updating raised. With no duration checked the id
// is -1 and none of the duration rules apply.
void TfrmNotePalette::applyRules()
{
    const int id = durations->checkedId();
    const int value = id >= RestIdOffset ? id - RestIdOffset : id;
    // Either the note or the rest is enough to make a thirty-second available for dots.
    const bool has32 = isAvailable(ui->btnDur32) || isAvailable(ui->btnRest32);
    // Dots the shortest values cannot take, or that would need a value the palette does
    // not offer.
    if (value == 32 || (value == 16 && !has32)) {
        // In ticks, a dotted sixteenth is 64 + 32 and so needs the thirty-second; without it a
        // sixteenth takes no dot at all.
        dots->uncheckAll();
    } else if (value == 16 || (value == 8 && !has32)) {
        // One dot may stay. A double-dotted eighth is 128 + 64 + 32 and so needs the
        // thirty-second, while a double-dotted sixteenth would need a value of 16 ticks, shorter
        // than any offered here.
        ui->btnDot2->setChecked(false);
    }
    // A rest has no accidental and no tie.
    if (ui->btnRest->isChecked() || id >= RestIdOffset) {
        // A rest can be chosen in two ways, by the plain rest button beside a note value or by a
        // rest value of its own, and both count.
        accidentals->uncheckAll();
        ui->btnTie->setChecked(false);
    }
}

void TfrmNotePalette::btnZoomIn_released()
{
    if (!updating && !multiSelect)
        emit zoomIn();
}

void TfrmNotePalette::btnZoomOut_released()
{
    if (!updating && !multiSelect)
        emit zoomOut();
}

// Returns null for a bit that has no button, so the result needs checking.
QToolButton *TfrmNotePalette::button(quint64 bit) const
{
    for (const ButtonBit &entry : buttonBits()) {
        if (entry.bit == bit)
            return entry.button;
    }
    return nullptr;
}

// Showing, enabling, checking and reading back all run over this table. A button missing from it
// would be neither saved nor restored, and the host's flags would not reach it.
QList<TfrmNotePalette::ButtonBit> TfrmNotePalette::buttonBits() const
{
    return {
        {ui->btnRest, Bit::Rest},
        {ui->btnDot1, Bit::Dot1},
        {ui->btnDot2, Bit::Dot2},
        {ui->btnVoice1, Bit::Voice1},
        {ui->btnVoice2, Bit::Voice2},
        {ui->btnTie, Bit::Tie},
        {ui->btnTuplet, Bit::Tuplet},
        {ui->btnNatural, Bit::Natural},
        {ui->btnSharp, Bit::Sharp},
        {ui->btnFlat, Bit::Flat},
        {ui->btnDblSharp, Bit::DoubleSharp},
        {ui->btnDblFlat, Bit::DoubleFlat},
        {ui->btnDur5, Bit::Note5},
        {ui->btnDur1, Bit::Note1},
        {ui->btnDur2, Bit::Note2},
        {ui->btnDur4, Bit::Note4},
        {ui->btnDur8, Bit::Note8},
        {ui->btnDur16, Bit::Note16},
        {ui->btnDur32, Bit::Note32},
        {ui->btnSlurAbove, Bit::SlurAbove},
        {ui->btnSlurBelow, Bit::SlurBelow},
        {ui->btnEraser, Bit::Eraser},
        {ui->btnPalText, Bit::Text},
        {ui->btnRest5, Bit::Rest5},
        {ui->btnRest1, Bit::Rest1},
        {ui->btnRest2, Bit::Rest2},
        {ui->btnRest4, Bit::Rest4},
        {ui->btnRest8, Bit::Rest8},
        {ui->btnRest16, Bit::Rest16},
        {ui->btnRest32, Bit::Rest32},
        {ui->btnPinCres, Bit::Crescendo},
        {ui->btnPinDecres, Bit::Decrescendo},
    };
}

// Resolves an id to a duration button that can be used. An unknown id such as -1, or one whose
// button is hidden or disabled, falls through to the first available entry. The whole note is the
// last resort even when unavailable, so the result is not null and callers use it without a check.
QToolButton *TfrmNotePalette::buttonForId(int id) const
{
    auto *button = qobject_cast<QToolButton *>(durations->button(id));
    if (button && isAvailable(button))
        return button;
    for (QToolButton *candidate : durationButtons) {
        if (isAvailable(candidate))
            return candidate;
    }
    return ui->btnDur1;
}

// Collects one property of all the buttons into flags. The tuplet ratio travels along, which lets
// a saved state bring it back.
TNotePaletteFlags TfrmNotePalette::buttonsWhere(const std::function<bool(const QToolButton *)> &test) const
{
    TNotePaletteFlags flags;
    for (const ButtonBit &entry : buttonBits())
        flags.set(entry.bit, test(entry.button));
    flags.tupletLeft = tupletLeft;
    flags.tupletRight = tupletRight;
    return flags;
}

void TfrmNotePalette::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}

TNotePaletteFlags TfrmNotePalette::checkedButtons() const
{
    return buttonsWhere([](const QToolButton *button) { return button->isChecked(); });
}

// Silent: no selectionChanged follows. Without the flag, unchecking the tie would report through
// its toggled slot. Dots, the plain rest and the duration stay as they are.
void TfrmNotePalette::clearModifiers()
{
    whileSet(updating, [this] {
        accidentals->uncheckAll();
        ui->btnTie->setChecked(false);
        ui->btnTuplet->setChecked(false);
    });
}

void TfrmNotePalette::clearPhrase()
{
    whileSet(updating, [this] { phrases->uncheckAll(); });
}

// The dots group is not exclusive, so the other dot is cleared by hand. The report that follows
// may take the clicked dot away as well, for instance on a thirty-second.
void TfrmNotePalette::dotReleased(int id)
{
    if (updating || multiSelect || !ui->btnDot1->isEnabled())
        return;
    whileSet(updating, [&] { (id == 1 ? ui->btnDot2 : ui->btnDot1)->setChecked(false); });
    selectionReport();
}

// Chooses a duration from the keyboard. setChecked emits no released signal, so noteReleased is
// called directly, after updating has dropped; with the flag still up it would return at once.
void TfrmNotePalette::durationSelect(QToolButton *button)
{
    if (!button->isEnabled())
        return;
    whileSet(updating, [&] { button->setChecked(true); });
    noteReleased();
}

// Translates the button states into the signal's values. Id 104 becomes note 4 with the rest flag
// set, and no checked duration becomes -1. The tuplet ratio is sent as 0 and 0 while the tuplet
// button is off.
void TfrmNotePalette::emitSelectionChanged()
{
    const int id = durations->checkedId();
    const bool restValue = id >= RestIdOffset;
    const int note = id < 0 ? -1 : (restValue ? id - RestIdOffset : id);
    const int dotCount = ui->btnDot1->isChecked() ? 1 : (ui->btnDot2->isChecked() ? 2 : 0);
    const bool tuplet = ui->btnTuplet->isChecked();
    // An empty group has a checked id of -1, which the listeners receive as 0 for accidentals and
    // phrases.
    emit selectionChanged(ui->btnVoice2->isChecked() ? 2 : 1, note, dotCount, restValue || ui->btnRest->isChecked(),
                          std::max(0, accidentals->checkedId()), tuplet ? tupletLeft : 0, tuplet ? tupletRight : 0,
                          ui->btnTie->isChecked(), std::max(0, phrases->checkedId()), ui->btnEraser->isChecked(),
                          ui->btnPalText->isChecked());
}

TNotePaletteFlags TfrmNotePalette::enabledButtons() const
{
    return buttonsWhere([](const QToolButton *button) { return button->isEnabled(); });
}

// Called after code has switched exclusivity off to clear a group. Only durations and voices get
// it back, and in multi-select mode they stay free as well.
void TfrmNotePalette::exclusiveGroupsRestore()
{
    durations->setExclusive(!multiSelect);
    voices->setExclusive(!multiSelect);
}

// Returns whether the key belongs to the palette, not whether it changed something: a key whose
// button is disabled is still consumed and goes no further. Outside the keypad only combinations
// with Ctrl are taken, so ordinary digits remain free for the host.
bool TfrmNotePalette::handleKey(QKeyEvent *event)
{
    if (!event)
        return false;
    const int key = event->key();
    if (!(event->modifiers() & Qt::KeypadModifier)) {
        // An exact comparison, so Ctrl together with Shift or Alt does not match.
        if (event->modifiers() != Qt::ControlModifier)
            return false;
        switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            btnZoomIn_released();
            return true;
        case Qt::Key_Minus:
            btnZoomOut_released();
            return true;
        case Qt::Key_3:
            on_btnTuplet_released();
            return true;
        default:
            return false;
        }
    }
    // The keypad's digits, and the navigation keys it sends for them without Num Lock.
    struct KeyButton
    {
        int key;
        int navigationKey;
        QToolButton *button;
        bool accidental;
    };
    // Digits 1 to 6 run from the shortest value to the longest: 1 is the thirty-second, 4 the
    // quarter and 6 the whole note. The accidentals follow on 7, 8, 9, slash and asterisk.
    const KeyButton keyButtons[] = {
        {Qt::Key_1, Qt::Key_End, ui->btnDur32, false},        {Qt::Key_2, Qt::Key_Down, ui->btnDur16, false},
        {Qt::Key_3, Qt::Key_PageDown, ui->btnDur8, false},     {Qt::Key_4, Qt::Key_Left, ui->btnDur4, false},
        {Qt::Key_5, Qt::Key_Clear, ui->btnDur2, false},        {Qt::Key_6, Qt::Key_Right, ui->btnDur1, false},
        {Qt::Key_7, Qt::Key_Home, ui->btnNatural, true},       {Qt::Key_8, Qt::Key_Up, ui->btnSharp, true},
        {Qt::Key_9, Qt::Key_PageUp, ui->btnFlat, true},        {Qt::Key_Slash, Qt::Key_Slash, ui->btnDblSharp, true},
        {Qt::Key_Asterisk, Qt::Key_Asterisk, ui->btnDblFlat, true},
    };
    // The table is searched before the switch below, so a key listed in both places would be
    // handled here.
    for (const KeyButton &entry : keyButtons) {
        if (key != entry.key && key != entry.navigationKey)
            continue;
        if (entry.accidental)
            accidentalSelect(entry.button);
        else
            durationSelect(entry.button);
        return true;
    }
    switch (key) {
    case Qt::Key_0:
    case Qt::Key_Insert:
        // Toggling runs the rest handler through the button's signal.
        if (!ui->btnRest->isHidden() && ui->btnRest->isEnabled())
            ui->btnRest->toggle();
        return true;
    case Qt::Key_Period:
    case Qt::Key_Delete:
        if (ui->btnDot1->isEnabled()) {
            ui->btnDot1->toggle();
            // Toggling from code does not trigger the group's released signal, so the slot is
            // called by hand to clear the second dot and report.
            dotReleased(1);
        }
        return true;
    case Qt::Key_Plus:
        btnZoomIn_released();
        return true;
    case Qt::Key_Minus:
        on_btnTuplet_released();
        return true;
    case Qt::Key_Enter:
        btnZoomOut_released();
        return true;
    default:
        return false;
    }
}

// isHidden tells whether the button itself was hidden. isVisible would also be false while the
// palette or a parent is not on screen, as in the constructor, where a duration is already being
// chosen.
bool TfrmNotePalette::isAvailable(const QAbstractButton *button) const
{
    return !button->isHidden() && button->isEnabled();
}

bool TfrmNotePalette::isTextAvailable() const
{
    return isAvailable(ui->btnPalText);
}

// Keys the palette does not use go to QFrame, whose default handling passes them on to the parent
// widget.
void TfrmNotePalette::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

// In multi-select mode the plain rest stands for rests in general and excludes the separate rest
// values. Checking it disables and clears them; unchecking it enables them again. Nothing is
// emitted, so the host has to read the state when it needs it.
void TfrmNotePalette::multiSelectRestRule()
{
    whileSet(updating, [this] {
        const bool plainRest = ui->btnRest->isChecked();
        for (QAbstractButton *button : durations->buttons()) {
            if (durations->id(button) < RestIdOffset)
                continue;
            button->setEnabled(!plainRest);
            if (plainRest)
                button->setChecked(false);
        }
    });
}

// Handles a chosen duration from a click or from durationSelect. With a dotted quarter selected,
// choosing the eighth gives a plain eighth, because the dots are cleared before the report.
void TfrmNotePalette::noteReleased()
{
    if (updating || multiSelect)
        return;
    const int id = durations->checkedId();
    // Once a value has been chosen, choosing one (the same included) starts undotted.
    if (id > 0 && lastNoteId > 0)
        whileSet(updating, [this] { dots->uncheckAll(); });
    lastNoteId = id;
    selectionReport();
}

void TfrmNotePalette::on_btnEraser_released()
{
    if (updating || multiSelect || !ui->btnEraser->isEnabled())
        return;
    selectionReport();
}

// Unlike the other selection buttons, this one still reports in multi-select mode. It emits
// directly there, since applyRules assumes a single chosen duration and could clear buttons that
// may be checked together.
void TfrmNotePalette::on_btnPalText_released()
{
    if (updating || !ui->btnPalText->isEnabled())
        return;
    if (multiSelect)
        emitSelectionChanged();
    else
        selectionReport();
}

// Runs on toggled rather than released, so it also answers changes made by code, such as the
// keypad's toggle. Code that wants silence has to raise updating first.
void TfrmNotePalette::on_btnRest_toggled(bool)
{
    if (updating || !ui->btnRest->isEnabled())
        return;
    if (multiSelect)
        multiSelectRestRule();
    else
        selectionReport();
}

void TfrmNotePalette::on_btnTie_toggled(bool)
{
    if (updating || multiSelect || !ui->btnTie->isEnabled())
        return;
    selectionReport();
}

// Switching the tuplet on asks for its ratio. If the dialog is cancelled the button stays checked
// and the earlier ratio still applies, so from 3:2 a cancelled dialog reports 3:2. Switching it
// off asks nothing and reports 0 and 0.
void TfrmNotePalette::on_btnTuplet_released()
{
    if (updating || multiSelect || !ui->btnTuplet->isEnabled())
        return;
    if (ui->btnTuplet->isChecked()) {
        int left = tupletLeft;
        int right = tupletRight;
        if (tupletRatioAsk(left, right)) {
            tupletLeft = left;
            tupletRight = right;
        }
    }
    selectionReport();
}

// Also serves a second click on the active mark: the click has already unchecked it, the others
// are cleared, and the report carries no phrase.
void TfrmNotePalette::phraseReleased(int id)
{
    if (updating || multiSelect || !ui->btnSlurAbove->isEnabled())
        return;
    whileSet(updating, [&] { phrases->uncheckOthers(id); });
    selectionReport();
}

// Returns to a bare duration with no modifiers and emits once. The voice is kept. If the requested
// id is unavailable, buttonForId supplies another duration.
void TfrmNotePalette::resetSelection(int noteId)
{
    QToolButton *found = buttonForId(noteId);
    whileSet(updating, [&] {
        durations->setExclusive(false);
        for (TButtonGroup *group : {durations, accidentals, dots, phrases})
            group->uncheckAll();
        for (QToolButton *button : {ui->btnEraser, ui->btnRest, ui->btnPalText, ui->btnTie, ui->btnTuplet})
            button->setChecked(false);
        // Exclusivity comes back before the new button is checked, so the group is in its normal
        // state when it gets its one checked duration.
        exclusiveGroupsRestore();
        found->setChecked(true);
    });
    emitSelectionChanged();
}

// Common end of the user actions: first the rules, then one signal. The updating flag is down
// again when the signal goes out, so listeners see the corrected state and may operate the
// palette.
void TfrmNotePalette::selectionReport()
{
    if (updating)
        return;
    whileSet(updating, [this] { applyRules(); });
    emitSelectionChanged();
}

// Decides what is shown and leaves the enabled and checked states alone, so a hidden button can
// remain checked.
void TfrmNotePalette::setButtons(const TNotePaletteFlags &flags)
{
    whileSet(updating, [&] {
        for (const ButtonBit &entry : buttonBits())
            entry.button->setHidden(!flags.test(entry.bit));
        // The voice buttons come as a pair; the hairpins are offered by enabling only.
        const bool bothVoices = (flags.mask & Bit::Voice1) && (flags.mask & Bit::Voice2);
        // Overrides what the loop just set: a single voice offers no choice, so neither button
        // appears unless both bits are present.
        ui->btnVoice1->setHidden(!bothVoices);
        ui->btnVoice2->setHidden(!bothVoices);
        ui->btnPinCres->setHidden(true);
        ui->btnPinDecres->setHidden(true);
        const quint64 low = flags.mask & 0xFFFFFFFFULL;
        // A group box disappears when none of the bits tested for it is set, which avoids empty
        // frames. These tests look at the low 32 bits of the mask only.
        ui->groupDur->setHidden(!(low & (TNotePaletteFlags::NoteValues | 0x7F000000ULL)));
        ui->groupAccs->setHidden(!(low & (TNotePaletteFlags::VoiceBits | 0x1F00ULL)));
        ui->groupRestVoices->setHidden(!(low & Bit::Rest));
        ui->groupDotTie->setHidden(!(low & (Bit::Dot1 | Bit::Dot2 | Bit::Tie | Bit::Tuplet)));
        ui->groupCreative->setHidden(!(low & (Bit::SlurAbove | Bit::SlurBelow | Bit::Eraser | Bit::Text)));
    });
    // Runs after the boxes have been shown or hidden, so the palette takes the size of what
    // remains.
    adjustSize();
}

// Applies a full set of checked states without emitting. The tuplet ratio is taken from the flags
// too, so flags filled by hand must carry the intended ratio.
void TfrmNotePalette::setCheckedButtons(const TNotePaletteFlags &flags)
{
    whileSet(updating, [&] {
        // Exclusive groups would refuse to leave their checked button unchecked.
        durations->setExclusive(false);
        voices->setExclusive(false);
        for (const ButtonBit &entry : buttonBits())
            entry.button->setChecked(flags.test(entry.bit));
        exclusiveGroupsRestore();
        tupletLeft = flags.tupletLeft;
        tupletRight = flags.tupletRight;
    });
}

// Sets the duration and dots from code and emits exactly once. Because updating is up, the click
// does not reach the body of noteReleased, so the dots are not cleared on the way. An unknown or
// disabled id leaves the duration unchanged, and a dot count other than 0, 1 or 2 leaves the dots
// unchanged.
void TfrmNotePalette::setDuration(int noteId, int dotCount)
{
    whileSet(updating, [&] {
        QAbstractButton *button = durations->button(noteId);
        if (noteId != durations->checkedId() && button && button->isEnabled())
            button->click();
        if (dotCount == 1 || dotCount == 2) {
            QAbstractButton *dot = dots->button(dotCount);
            if (dotCount != dots->checkedId() && dot->isEnabled()) {
                dots->uncheckAll();
                dot->setChecked(true);
            }
        } else if (dotCount == 0) {
            dots->uncheckAll();
        }
    });
    emitSelectionChanged();
}

// Enables the given buttons and makes sure that a duration and a voice are chosen. As no button
// has the id -1, buttonForId goes straight to the first available duration; with the initial flags
// that is the whole note. Nothing is emitted.
void TfrmNotePalette::setEnabledAndVoice(const TNotePaletteFlags &flags)
{
    setEnabledButtons(flags);
    whileSet(updating, [&] {
        buttonForId(-1)->setChecked(true);
        (flags.voice2Selected() ? ui->btnVoice2 : ui->btnVoice1)->setChecked(true);
    });
}

// Disabling a button does not uncheck it, so an earlier choice can survive here. The tuplet ratio
// is replaced along with the enabled states.
void TfrmNotePalette::setEnabledButtons(const TNotePaletteFlags &flags)
{
    whileSet(updating, [&] {
        for (const ButtonBit &entry : buttonBits())
            entry.button->setEnabled(flags.test(entry.bit));
        tupletLeft = flags.tupletLeft;
        tupletRight = flags.tupletRight;
    });
}

// Limits the durations to those that fit the metre, or the beam grouping if one is given and can
// be read. The current choice survives if it is still allowed; otherwise the longest allowed note
// other than the breve takes over. The result is always emitted, even if nothing changed.
void TfrmNotePalette::setMeter(int timeSigNum, const QString &beamGrouping)
{
    const TTimeSigItem &item = TTimeSigData::timeSig(TTimeSigData::codeForTimeSigNum(timeSigNum));
    // Beam groupings count the bar's subdivisions: quavers, or semiquavers in sixteenth metres.
    QList<int> groupTicks;
    bool grouped = false;
    // The test for a positive subdivision count also protects the division below. A grouping that
    // cannot be parsed is treated as if none had been given.
    if (!beamGrouping.isEmpty() && item.subdivisionsPerBeatUnit > 0
        && parseGroupingText(beamGrouping, int(item.subdivisionsPerBar), groupTicks)) {
        // Converts counts to ticks. With 256 ticks to the beat unit and two subdivisions each
        // counts 128, so groups of 3, 3 and 2 become 384, 384 and 256.
        scaleIntList(groupTicks, item.ticksPerBeatUnit / item.subdivisionsPerBeatUnit);
        grouped = true;
    }
    QToolButton *remembered = qobject_cast<QToolButton *>(durations->checkedButton());
    QToolButton *fallback = nullptr;
    whileSet(updating, [&] {
        // Short to long, the breve last: the longest allowed value but the breve falls back.
        for (const int value : {32, 16, 8, 4, 2, 1, 5}) {
            const int ticks = value == 5 ? 2 * TicksPerWhole : TicksPerWhole / value;
            // Without a grouping, a value only has to fit into the bar: a bar of 768 ticks admits
            // the half note with 512 but not the whole note with 1024.
            const bool allowed = grouped ? item.fitsGrouping(ticks, groupTicks) : ticks <= item.ticksPerBar;
            auto *note = qobject_cast<QToolButton *>(durations->button(value));
            auto *rest = qobject_cast<QToolButton *>(durations->button(value + RestIdOffset));
            note->setEnabled(allowed);
            rest->setEnabled(allowed);
            // A choice is dropped when its value no longer fits, whether it was the note or the
            // rest. The replacement is a note in either case.
            if (!allowed && (remembered == note || remembered == rest))
                remembered = nullptr;
            if (allowed && value != 5)
                fallback = note;
        }
        QToolButton *choice = remembered ? remembered : fallback;
        if (choice) {
            choice->setChecked(true);
        } else {
            // Nothing fits: no value stays chosen.
            durations->setExclusive(false);
            durations->uncheckAll();
            exclusiveGroupsRestore();
        }
    });
    emitSelectionChanged();
}

// Two of the layouts come with a fixed set of buttons; for any other, the value is only stored and
// the visible buttons stay as they are.
void TfrmNotePalette::setMode(Layout layout)
{
    mButtonLayout = layout;
    if (layout == V5AccsNoNatural) {
        setButtons(TNotePaletteFlags(Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp | Bit::DoubleFlat));
    } else if (layout == V61ContentSelections) {
        setButtons(TNotePaletteFlags(TNotePaletteFlags::VoiceBits));
        // The button is taken out of its old cell first and then put into the first row, second
        // column.
        ui->gridLayout_3->removeWidget(ui->btnVoice2);
        ui->gridLayout_3->addWidget(ui->btnVoice2, 0, 1);
    }
    updateGeometry();
}

// Turns the palette into a set of independent check boxes. The steps build on each other:
// setButtons comes first because the choice of a default duration considers only shown buttons,
// setCheckedButtons then replaces that default with the wanted set, and the rest rule comes last
// because it depends on what is checked.
void TfrmNotePalette::setMultiSelect(const TNotePaletteFlags &allowed, const TNotePaletteFlags &checked,
                                     bool interactive)
{
    // Set before everything else, since exclusiveGroupsRestore reads it; otherwise
    // setCheckedButtons would make durations and voices exclusive again and only one of each could
    // stay checked.
    multiSelect = true;
    for (TButtonGroup *group : {accidentals, dots, durations, phrases, voices})
        group->setExclusive(false);
    setButtons(allowed);
    setEnabledAndVoice(allowed);
    setCheckedButtons(checked);
    multiSelectRestRule();
    if (!interactive) {
        // The buttons let mouse events pass but remain enabled, so a display-only palette is not
        // greyed out. This concerns the mouse only and does not block keys.
        for (QToolButton *button : findChildren<QToolButton *>())
            button->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
}

// Does not emit, so a host that needs the new voice reported has to see to it. Any voice number
// other than 2 selects voice 1.
void TfrmNotePalette::setVoices(bool voice1Enabled, bool voice2Enabled, int voice)
{
    whileSet(updating, [&] {
        ui->btnVoice1->setEnabled(voice1Enabled);
        ui->btnVoice2->setEnabled(voice2Enabled);
        (voice == 2 ? ui->btnVoice2 : ui->btnVoice1)->setChecked(true);
    });
}

// Counterpart of stateSave, silent throughout. The ratio is set twice, and the one in checked is
// the one that remains.
void TfrmNotePalette::stateRestore(const TNotePaletteFlags &visible, const TNotePaletteFlags &enabled,
                                   const TNotePaletteFlags &checked)
{
    setButtons(visible);
    setEnabledButtons(enabled);
    setCheckedButtons(checked);
}

void TfrmNotePalette::stateSave(TNotePaletteFlags &visible, TNotePaletteFlags &enabled,
                                TNotePaletteFlags &checked) const
{
    visible = visibleButtons();
    enabled = enabledButtons();
    checked = checkedButtons();
}

// Runs the ratio dialog modally, starting from the values passed in. They are overwritten only if
// the user accepts, so the caller's ratio survives a cancel. The dialog is a child of the palette
// and is removed by deleteLater once control is back in the event loop.
bool TfrmNotePalette::tupletRatioAsk(int &left, int &right)
{
    auto *dialog = new TfrmInputTuplet(this);
    dialog->setRatio(left, right);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (accepted)
        dialog->ratio(left, right);
    dialog->deleteLater();
    return accepted;
}

TNotePaletteFlags TfrmNotePalette::visibleButtons() const
{
    // Reads each button's own hidden state, so the answer is the same whether or not the palette
    // is on screen.
    return buttonsWhere([](const QToolButton *button) { return !button->isHidden(); });
}

// The exclusive group has already unchecked the other voice by this point, so only the report is
// left to do.
void TfrmNotePalette::voiceReleased()
{
    if (updating || multiSelect)
        return;
    selectionReport();
}

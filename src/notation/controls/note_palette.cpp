#include "notation/controls/note_palette.h"

#include "notation/controls/note_palette_tuplet.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_properties.h"

#include "ui_note_palette.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>

using Bit = TNotePaletteFlags::Bit;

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
    const auto restore = qScopeGuard([&] { flag = previous; });
    body();
}

// The buttons a palette starts with enabled: voice 1, the accidentals and the whole note.
constexpr quint64 InitialEnabled = Bit::Voice1 | Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp
    | Bit::DoubleFlat | Bit::Note1;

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
    updating = true;
    ui->setupUi(this);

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

    connect(durations, &QButtonGroup::idClicked, this, &TfrmNotePalette::durationClicked);
    connect(dots, &QButtonGroup::idClicked, this, &TfrmNotePalette::dotClicked);
    connect(accidentals, &QButtonGroup::idClicked, this, &TfrmNotePalette::accidentalToggled);
    connect(phrases, &QButtonGroup::idClicked, this, &TfrmNotePalette::phraseClicked);
    connect(voices, &QButtonGroup::idClicked, this, &TfrmNotePalette::simpleClicked);
    connect(ui->btnTie, &QToolButton::clicked, this, &TfrmNotePalette::simpleClicked);
    connect(ui->btnEraser, &QToolButton::clicked, this, &TfrmNotePalette::simpleClicked);
    connect(ui->btnPalText, &QToolButton::clicked, this, &TfrmNotePalette::simpleClicked);
    connect(ui->btnRest, &QToolButton::clicked, this, &TfrmNotePalette::restToggled);
    connect(ui->btnTuplet, &QToolButton::clicked, this, &TfrmNotePalette::tupletClicked);

    ui->btnVoice1->setChecked(true);
    updating = false;
    // Every button shows, but only these are enabled until the host says otherwise; the
    // first of them among the durations is chosen.
    setEnabledButtons(TNotePaletteFlags(InitialEnabled));
    whileSet(updating, [this] { ui->btnDur1->setChecked(true); });
    addButtonImages(this);
}

TfrmNotePalette::~TfrmNotePalette() = default;

void TfrmNotePalette::accidentalSelect(QToolButton *button)
{
    if (!button->isEnabled())
        return;
    button->toggle();
    accidentalToggled(accidentals->id(button));
}

void TfrmNotePalette::accidentalToggled(int id)
{
    if (updating)
        return;
    if (accidentals->button(id)->isChecked())
        accidentals->uncheckOthers(id);
    selectionReport();
}

void TfrmNotePalette::applyRules()
{
    const int id = durations->checkedId();
    const int value = id >= RestIdOffset ? id - RestIdOffset : id;
    const bool has32 = isAvailable(ui->btnDur32) || isAvailable(ui->btnRest32);
    // Dots the shortest values cannot take, or that would need a value the palette does
    // not offer.
    if (value == 32 || (value == 16 && !has32)) {
        dots->uncheckAll();
    } else if (value == 16 || (value == 8 && !has32)) {
        ui->btnDot2->setChecked(false);
    }
    // A rest has no accidental and no tie.
    if (ui->btnRest->isChecked() || id >= RestIdOffset) {
        accidentals->uncheckAll();
        ui->btnTie->setChecked(false);
    }
}

QToolButton *TfrmNotePalette::button(quint64 bit) const
{
    for (const ButtonBit &entry : buttonBits()) {
        if (entry.bit == bit)
            return entry.button;
    }
    return nullptr;
}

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

void TfrmNotePalette::clearModifiers()
{
    whileSet(updating, [this] {
        accidentals->uncheckAll();
        ui->btnTie->setChecked(false);
        ui->btnTuplet->setChecked(false);
    });
}

void TfrmNotePalette::dotClicked(int id)
{
    if (updating)
        return;
    if (dots->button(id)->isChecked())
        dots->uncheckOthers(id);
    selectionReport();
}

void TfrmNotePalette::durationClicked()
{
    if (updating)
        return;
    const int id = durations->checkedId();
    // Once a value has been chosen, choosing one (the same included) starts undotted.
    if (id > 0 && lastNoteId > 0)
        dots->uncheckAll();
    lastNoteId = id;
    selectionReport();
}

void TfrmNotePalette::durationSelect(QToolButton *button)
{
    if (!button->isEnabled())
        return;
    button->setChecked(true);
    durationClicked();
}

void TfrmNotePalette::emitSelectionChanged()
{
    const int id = durations->checkedId();
    const bool restValue = id >= RestIdOffset;
    const int note = id < 0 ? -1 : (restValue ? id - RestIdOffset : id);
    const int dotCount = ui->btnDot1->isChecked() ? 1 : (ui->btnDot2->isChecked() ? 2 : 0);
    const bool tuplet = ui->btnTuplet->isChecked();
    emit selectionChanged(ui->btnVoice2->isChecked() ? 2 : 1, note, dotCount, restValue || ui->btnRest->isChecked(),
                          std::max(0, accidentals->checkedId()), tuplet ? tupletLeft : 0, tuplet ? tupletRight : 0,
                          ui->btnTie->isChecked(), std::max(0, phrases->checkedId()), ui->btnEraser->isChecked(),
                          ui->btnPalText->isChecked());
}

TNotePaletteFlags TfrmNotePalette::enabledButtons() const
{
    return buttonsWhere([](const QToolButton *button) { return button->isEnabled(); });
}

bool TfrmNotePalette::handleKey(QKeyEvent *event)
{
    if (!event)
        return false;
    const int key = event->key();
    if (!(event->modifiers() & Qt::KeypadModifier)) {
        if (event->modifiers() != Qt::ControlModifier || key != Qt::Key_3)
            return false;
        tupletClicked();
        return true;
    }
    // The keypad's digits, and the navigation keys it sends for them without Num Lock.
    struct KeyButton
    {
        int key;
        int navigationKey;
        QToolButton *button;
        bool accidental;
    };
    const KeyButton keyButtons[] = {
        {Qt::Key_1, Qt::Key_End, ui->btnDur32, false},        {Qt::Key_2, Qt::Key_Down, ui->btnDur16, false},
        {Qt::Key_3, Qt::Key_PageDown, ui->btnDur8, false},     {Qt::Key_4, Qt::Key_Left, ui->btnDur4, false},
        {Qt::Key_5, Qt::Key_Clear, ui->btnDur2, false},        {Qt::Key_6, Qt::Key_Right, ui->btnDur1, false},
        {Qt::Key_7, Qt::Key_Home, ui->btnNatural, true},       {Qt::Key_8, Qt::Key_Up, ui->btnSharp, true},
        {Qt::Key_9, Qt::Key_PageUp, ui->btnFlat, true},        {Qt::Key_Slash, Qt::Key_Slash, ui->btnDblSharp, true},
        {Qt::Key_Asterisk, Qt::Key_Asterisk, ui->btnDblFlat, true},
    };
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
        if (!ui->btnRest->isHidden()) {
            if (ui->btnRest->isEnabled())
                ui->btnRest->toggle();
            restToggled();
        }
        return true;
    case Qt::Key_Period:
    case Qt::Key_Delete:
        if (ui->btnDot1->isEnabled()) {
            ui->btnDot1->toggle();
            dotClicked(1);
        }
        return true;
    case Qt::Key_Minus:
        tupletClicked();
        return true;
    default:
        return false;
    }
}

bool TfrmNotePalette::isAvailable(const QAbstractButton *button) const
{
    return !button->isHidden() && button->isEnabled();
}

void TfrmNotePalette::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void TfrmNotePalette::phraseClicked(int id)
{
    if (updating)
        return;
    if (phrases->button(id)->isChecked())
        phrases->uncheckOthers(id);
    selectionReport();
}

void TfrmNotePalette::phraseGroupClear()
{
    whileSet(updating, [this] { phrases->uncheckAll(); });
}

void TfrmNotePalette::restToggled()
{
    if (updating || !ui->btnRest->isEnabled())
        return;
    selectionReport();
}

void TfrmNotePalette::selectionReport()
{
    if (updating)
        return;
    whileSet(updating, [this] { applyRules(); });
    emitSelectionChanged();
}

void TfrmNotePalette::setButtons(const TNotePaletteFlags &flags)
{
    whileSet(updating, [&] {
        for (const ButtonBit &entry : buttonBits())
            entry.button->setHidden(!flags.test(entry.bit));
        // The voice buttons come as a pair; the hairpins are offered by enabling only.
        const bool bothVoices = (flags.mask & Bit::Voice1) && (flags.mask & Bit::Voice2);
        ui->btnVoice1->setHidden(!bothVoices);
        ui->btnVoice2->setHidden(!bothVoices);
        ui->btnPinCres->setHidden(true);
        ui->btnPinDecres->setHidden(true);
        const quint64 low = flags.mask & 0xFFFFFFFFULL;
        ui->groupDur->setHidden(!(low & (TNotePaletteFlags::NoteValues | 0x7F000000ULL)));
        ui->groupAccs->setHidden(!(low & (TNotePaletteFlags::VoiceBits | 0x1F00ULL)));
        ui->groupRestVoices->setHidden(!(low & Bit::Rest));
        ui->groupDotTie->setHidden(!(low & (Bit::Dot1 | Bit::Dot2 | Bit::Tie | Bit::Tuplet)));
        ui->groupCreative->setHidden(!(low & (Bit::SlurAbove | Bit::SlurBelow | Bit::Eraser | Bit::Text)));
    });
    adjustSize();
}

void TfrmNotePalette::setCheckedButtons(const TNotePaletteFlags &flags)
{
    whileSet(updating, [&] {
        // Exclusive groups would refuse to leave their checked button unchecked.
        durations->setExclusive(false);
        voices->setExclusive(false);
        for (const ButtonBit &entry : buttonBits())
            entry.button->setChecked(flags.test(entry.bit));
        durations->setExclusive(true);
        voices->setExclusive(true);
        tupletLeft = flags.tupletLeft;
        tupletRight = flags.tupletRight;
    });
}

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

void TfrmNotePalette::setEnabledButtons(const TNotePaletteFlags &flags)
{
    whileSet(updating, [&] {
        for (const ButtonBit &entry : buttonBits())
            entry.button->setEnabled(flags.test(entry.bit));
        tupletLeft = flags.tupletLeft;
        tupletRight = flags.tupletRight;
    });
}

void TfrmNotePalette::setVoices(bool voice1Enabled, bool voice2Enabled, int voice)
{
    whileSet(updating, [&] {
        ui->btnVoice1->setEnabled(voice1Enabled);
        ui->btnVoice2->setEnabled(voice2Enabled);
        (voice == 2 ? ui->btnVoice2 : ui->btnVoice1)->setChecked(true);
    });
}

void TfrmNotePalette::simpleClicked()
{
    selectionReport();
}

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

void TfrmNotePalette::tupletClicked()
{
    if (updating || !ui->btnTuplet->isEnabled())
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

bool TfrmNotePalette::tupletRatioAsk(int &left, int &right)
{
    TfrmInputTuplet dialog(this);
    dialog.setRatio(left, right);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ratio(left, right);
    return true;
}

TNotePaletteFlags TfrmNotePalette::visibleButtons() const
{
    return buttonsWhere([](const QToolButton *button) { return !button->isHidden(); });
}

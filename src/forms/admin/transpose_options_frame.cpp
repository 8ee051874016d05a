/*
 * Shows a transposition choice in combos, a key signature picker and a clef picker, and reads it
 * back from them. showOptions and options() work with lists of key signatures and clefs, while
 * setNotationKey and selectedOption() work with a single key and clef. A change of type runs
 * applyTypeRules, which decides what is enabled and which directions are offered. The updating
 * flag marks changes the frame makes itself; changed() is held back while it is set, so a listener
 * hears of the user's edits.
 */
#include "forms/admin/transpose_options_frame.h"

#include "content/music/interval.h"
#include "core/int_text_list.h"

#include "ui_transpose_options_frame.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QListView>

namespace {

using namespace TIntervalNameNS;
using Transpose::Direction;
using Transpose::Type;

// One interval per semitone from 1 to 24, the tritones in both spellings, then the two
// intervals a semitone from a unison and from an octave.
constexpr TIntervalName FrameIntervals[] = {
    intMin2,  intMaj2,  intMin3,  intMaj3,  intPer4,  intAug4,  intDim5,  intPer5, intMin6, intMaj6,
    intMin7,  intMaj7,  intPer8,  intMin9,  intMaj9,  intMin10, intMaj10, intPer11, intAug11, intDim12,
    intPer12, intMin13, intMaj13, intMin14, intMaj14, intPer15, intAug1,  intDim8};

// Rows of the direction combo that only a key transposition offers.
constexpr int BestFitRow = 0;
constexpr int ClosestRow = 1;

// Packs a key signature into the one number the picker takes: three sharps give 3, three flats
// give -3, and no accidentals give 0 whatever the sharps flag says.
int signedKeySig(const TKey &key)
{
    const int count = key.keySignature.accidentals;
    return key.keySignature.sharps ? count : -count;
}

// Holds the frame's updating flag while it fills its own controls.
class TUpdating
{
public:
    explicit TUpdating(bool &flag)
        : mFlag(flag)
        , mWas(flag)
    {
        mFlag = true;
    }
    // Puts back the earlier value instead of false, so a guard inside another, as when the
    // constructor calls fillCombos, does not end the outer one early.
    ~TUpdating() { mFlag = mWas; }

private:
    Q_DISABLE_COPY_MOVE(TUpdating)
    bool &mFlag;
    bool mWas;
};

} // namespace

TransposeOptionsFrame::TransposeOptionsFrame(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TransposeOptionsFrame>())
{
    // setupUi connects the on_ slots by name, so filling the combos below already reaches them;
    // the guard keeps changed() from being sent during construction.
    TUpdating guard(updating);
    ui->setupUi(this);
    fillCombos();
    for (TComboBox *combo : {ui->transposeType, ui->interval, ui->tonality, ui->direction})
        combo->setCurrentIndex(-1);
    // A combo signals its index only when it changes, so the rules are applied directly here and
    // not left to the slot.
    applyTypeRules(-1);
}

TransposeOptionsFrame::~TransposeOptionsFrame() = default;

void TransposeOptionsFrame::fillCombos()
{
    TUpdating guard(updating);
    ui->transposeType->setValueList(TIntTextList{{int(Type::Interval), tr("Interval")}, {int(Type::Key), tr("Key")}});
    ui->tonality->setValueList(
        TIntTextList{{TTonalityNS::tonNone, tr("All")}, {TTonalityNS::tonMajor, tr("Major")}, {TTonalityNS::tonMinor, tr("Minor")}});
    // Best fit and Closest must stay the first two rows, because applyTypeRules finds them by
    // BestFitRow and ClosestRow and not by value.
    ui->direction->setValueList(TIntTextList{{int(Direction::BestFit), tr("Best fit")},
                                             {int(Direction::Closest), tr("Closest")},
                                             {int(Direction::Up), tr("Up")},
                                             {int(Direction::Down), tr("Down")}});
    TIntTextList intervals;
    for (TIntervalName interval : FrameIntervals)
        intervals.add(interval, intervalName(interval));
    ui->interval->setValueList(intervals);
}

// Refilling a combo replaces its rows, so the selection is saved by index and put back. This
// relies on fillCombos adding rows in a fixed order: index 6 of the intervals is intDim5 before
// and after. An index of -1, nothing chosen, is kept too.
void TransposeOptionsFrame::retranslateUi()
{
    TUpdating guard(updating);
    QList<TComboBox *> combos{ui->transposeType, ui->interval, ui->tonality, ui->direction};
    QList<int> indexes;
    for (TComboBox *combo : combos)
        indexes.append(combo->currentIndex());
    ui->retranslateUi(this);
    ui->clefs->retranslate();
    // The percussion entry stands for keeping the clef as written, which is why setNotationKey
    // selects ctPercussion.
    ui->clefs->setPercussionLabel(tr("Original"));
    // The dialog mode's titles stay.
    if (ui->keySigs->selectSingle()) {
        ui->keySigs->setTitle(tr("Key Signature"));
        ui->clefs->setTitle(tr("Clef"));
    }
    fillCombos();
    for (int n = 0; n < combos.size(); ++n)
        combos.at(n)->setCurrentIndex(indexes.at(n));
}

void TransposeOptionsFrame::showEvent(QShowEvent *event)
{
    // The shape is tested at show time, so one that the host sets after construction still counts.
    if (frameShape() == QFrame::NoFrame && layout())
        layout()->setContentsMargins(0, 0, 0, 0);
    QFrame::showEvent(event);
}

void TransposeOptionsFrame::showOptions(const Transpose::Options &options, bool isEditable)
{
    editable = isEditable;
    TUpdating guard(updating);
    ui->transposeType->setCurrentValue(int(options.type));
    if (options.type == Type::Interval)
        ui->interval->setCurrentValue(options.interval);
    else
        ui->interval->setCurrentIndex(-1);
    if (options.type == Type::Key) {
        ui->tonality->setCurrentValue(options.tonality);
        ui->keySigs->setSelectedKeySigs(options.keySigs);
    } else {
        // If the user later switches this choice to Key, applyTypeRules finds the index at -1 and
        // fills in tonNone, the "All" row.
        ui->tonality->setCurrentIndex(-1);
        ui->keySigs->clearAll();
    }
    ui->labelKeyTranspose->hide();
    ui->keyTranspose->hide();
    QList<int> clefs;
    for (TClefType clef : options.clefs)
        clefs.append(clef);
    ui->clefs->setSelectedClefs(clefs);
    ui->direction->setCurrentValue(int(options.direction));
    // The type combo gets its state here, since applyTypeRules leaves it alone. The other controls
    // are narrowed by that call, which therefore has to follow this loop.
    for (QWidget *control : {static_cast<QWidget *>(ui->transposeType), static_cast<QWidget *>(ui->interval),
                             static_cast<QWidget *>(ui->tonality), static_cast<QWidget *>(ui->keySigs),
                             static_cast<QWidget *>(ui->clefs), static_cast<QWidget *>(ui->direction)})
        control->setEnabled(editable);
    applyTypeRules(ui->transposeType->currentIndex());
}

Transpose::Options TransposeOptionsFrame::options() const
{
    Transpose::Options result;
    result.clefs.clear();
    for (int clef : ui->clefs->selectedClefs())
        result.clefs.append(TClefType(clef));
    result.direction = Direction(ui->direction->currentValue(0));
    result.type = Type(ui->transposeType->currentValue(0));
    // Fields of the type not chosen keep the defaults of Options, so leftovers in a disabled
    // control do not make two equal choices differ.
    if (result.type == Type::Interval)
        result.interval = TIntervalName(ui->interval->currentValue(intNone));
    if (result.type == Type::Key) {
        result.tonality = TTonality(ui->tonality->currentValue(TTonalityNS::tonNone));
        result.keySigs = ui->keySigs->selectedKeySigs();
    }
    return result;
}

Transpose::SelectedOption TransposeOptionsFrame::selectedOption() const
{
    Transpose::SelectedOption result;
    if (ui->direction->currentIndex() < 0 || ui->transposeType->currentIndex() < 0)
        return result;
    result.clef = TClefType(ui->clefs->selectedClef());
    result.direction = Direction(ui->direction->currentValue(0));
    result.type = Type(ui->transposeType->currentValue(0));
    if (result.type == Type::Interval)
        result.interval = TIntervalName(ui->interval->currentValue(intNone));
    if (result.type == Type::Key) {
        const QList<int> keySigs = ui->keySigs->selectedKeySigs();
        if (!keySigs.isEmpty()) {
            // Reverses signedKeySig: -3 becomes three accidentals with the sharps flag off, and 0
            // counts as sharps. With nothing ticked, the result keeps its default key.
            const int n = keySigs.constFirst();
            result.key = TKey(TTonality(ui->tonality->currentValue(TTonalityNS::tonNone)), qAbs(n), n >= 0);
        }
    }
    return result;
}

void TransposeOptionsFrame::setNotationKey(bool fixClefs, const TKey &key)
{
    TUpdating guard(updating);
    // Kept as a flag because applyTypeRules sets the enabled state again at every change of type
    // and would otherwise unlock the tonality.
    tonalityFixed = true;
    ui->tonality->setEnabled(false);
    ui->tonality->setCurrentValue(key.keyTonality);
    ui->keySigs->setSelectSingle(true);
    ui->keySigs->setTitle(tr("Key Signature"));
    ui->keySigs->setSelectedKeySigs({signedKeySig(key)});
    clefsFixed = fixClefs;
    ui->clefs->setSelectSingle(true);
    ui->clefs->setTitle(tr("Clef"));
    ui->clefs->setEnabled(!clefsFixed);
    ui->clefs->setSelectedClef(TClefTypeNS::ctPercussion);
}

void TransposeOptionsFrame::setResultKeySig(int signedKey)
{
    TUpdating guard(updating);
    ui->keySigs->setSelectedKeySigs({signedKey});
}

void TransposeOptionsFrame::setResultText(const QString &text)
{
    ui->keyTranspose->setText(text);
}

void TransposeOptionsFrame::applyTypeRules(int index)
{
    const Type type = Type(ui->transposeType->valueAt(index, 0));
    // The inner guard silences the tonality's own signal, so the user's one change of type leads
    // to one changed(), sent at the end.
    if (type == Type::Key && ui->tonality->currentIndex() < 0 && !tonalityFixed) {
        TUpdating guard(updating);
        ui->tonality->setCurrentValue(TTonalityNS::tonNone);
    }
    const bool moves = type == Type::Interval || type == Type::Key;
    ui->interval->setEnabled(editable && type == Type::Interval);
    ui->tonality->setEnabled(editable && type == Type::Key && !tonalityFixed);
    ui->keySigs->setEnabled(editable && type == Type::Key);
    ui->clefs->setEnabled(editable && moves && !clefsFixed);
    ui->direction->setEnabled(editable && moves);

    auto *rows = qobject_cast<QListView *>(ui->direction->view());
    const bool byInterval = type == Type::Interval;
    // Without a list view the two rows stay visible, but the check below still replaces them when
    // they are the current row.
    if (rows) {
        rows->setRowHidden(BestFitRow, byInterval);
        rows->setRowHidden(ClosestRow, byInterval);
    }
    const int current = ui->direction->currentIndex();
    // Hiding a row does not deselect it. Switching to Interval with Best fit (row 0) current
    // therefore moves the direction to Up.
    if (byInterval && (current == BestFitRow || current == ClosestRow)) {
        TUpdating guard(updating);
        ui->direction->setCurrentValue(int(Direction::Up));
    }
    // Sent last, so a listener that calls options() reads the direction and tonality already
    // corrected.
    if (!updating)
        Q_EMIT changed();
}

void TransposeOptionsFrame::indexChanged(int index)
{
    // An index of -1 means that a combo was emptied, which is not a choice to report.
    if (!updating && index >= 0)
        Q_EMIT changed();
}

void TransposeOptionsFrame::on_clefs_buttonClicked(int)
{
    if (!updating)
        Q_EMIT changed();
}

void TransposeOptionsFrame::on_keySigs_keySigSelected()
{
    if (!updating)
        Q_EMIT changed();
}

void TransposeOptionsFrame::on_interval_currentIndexChanged(int index)
{
    indexChanged(index);
}

void TransposeOptionsFrame::on_direction_currentIndexChanged(int index)
{
    indexChanged(index);
}

void TransposeOptionsFrame::on_tonality_currentIndexChanged(int index)
{
    indexChanged(index);
}

void TransposeOptionsFrame::on_transposeType_currentIndexChanged(int index)
{
    // indexChanged is not used here because applyTypeRules sends changed() itself.
    applyTypeRules(index);
}

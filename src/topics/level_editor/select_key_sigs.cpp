/*
 * Keeps a set of key signatures as ticked boxes in one button group and converts it to and from
 * three forms: the flag arrays of a level block, signed counts, and keys in a TKeyList. All
 * conversions meet in the button id: 0 for no accidentals, 1 to 7 for sharps, 8 to 14 for flats.
 * In signed counts, flats are negative. The box for showing the key signature is outside the group
 * and is not affected by changes to the selection.
 */
#include "topics/level_editor/select_key_sigs.h"

#include "content/music/key_list.h"
#include "topics/level_keys/level_key_sigs.h"
#include "widget/controls/button_group.h"

#include "ui_select_key_sigs.h"

namespace {

constexpr int MaxAccidentals = TLevelKeySigs::MaxAccidentals;

// -1 for a count that no box stands for.
int idOfKey(const TKey &key)
{
    const int count = key.keySignature.accidentals;
    if (count < 0 || count > MaxAccidentals)
        return -1;
    // Three flats give 7 + 3 = 10. A count of zero gives 0 whatever the sharps flag says, as there
    // is a single box for it.
    return key.keySignature.sharps || count == 0 ? count : MaxAccidentals + count;
}

} // namespace

TSelectKeySigs::TSelectKeySigs(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::select_keysigs>())
    , keySigGroup(new TButtonGroup(this))
{
    ui->setupUi(this);
    // The position in this list becomes the button id, so the order must stay as it is and
    // MaxAccidentals must match the seven boxes of each kind.
    const QList<QAbstractButton *> boxes{ui->key_nothing, ui->key_sharp_1, ui->key_sharp_2, ui->key_sharp_3,
                                         ui->key_sharp_4, ui->key_sharp_5, ui->key_sharp_6, ui->key_sharp_7,
                                         ui->key_flat_1,  ui->key_flat_2,  ui->key_flat_3,  ui->key_flat_4,
                                         ui->key_flat_5,  ui->key_flat_6,  ui->key_flat_7};
    for (int id = 0; id < boxes.size(); ++id)
        keySigGroup->addButton(boxes.at(id), id);
    keySigGroup->setExclusive(false);
    // Both signals come from clicks and not from setChecked, so filling the widget from code does
    // not report a selection by the user.
    connect(keySigGroup, &QButtonGroup::buttonClicked, this, &TSelectKeySigs::keySigSelected);
    connect(ui->show_key_signature, &QAbstractButton::clicked, this, &TSelectKeySigs::showKeySigChanged);
}

TSelectKeySigs::~TSelectKeySigs() = default;

int TSelectKeySigs::idOfSignedKeySig(int signedCount)
{
    if (signedCount < -MaxAccidentals || signedCount > MaxAccidentals)
        return -1;
    // Subtracting a negative count adds it: -3 becomes 7 + 3 = 10.
    return signedCount >= 0 ? signedCount : MaxAccidentals - signedCount;
}

int TSelectKeySigs::signedKeySigOfId(int id)
{
    // The inverse of idOfSignedKeySig, so 10 becomes 7 - 10 = -3. The id is not checked and has to
    // be one of the group's.
    return id <= MaxAccidentals ? id : MaxAccidentals - id;
}

void TSelectKeySigs::showKeySigs(const TLevelKeySigs &block)
{
    // The box without accidentals follows sharps[0]; flats[0] is not read.
    keySigGroup->setIdChecked(0, block.sharps[0]);
    for (int n = 1; n <= MaxAccidentals; ++n) {
        keySigGroup->setIdChecked(n, block.sharps[n]);
        keySigGroup->setIdChecked(MaxAccidentals + n, block.flats[n]);
    }
    ui->show_key_signature->setChecked(block.showKeySignature);
}

void TSelectKeySigs::scrapeKeySigs(TLevelKeySigs &block) const
{
    // Both arrays have a slot for zero accidentals but share one box, so both are written to keep
    // them equal.
    block.sharps[0] = block.flats[0] = keySigGroup->button(0)->isChecked();
    for (int n = 1; n <= MaxAccidentals; ++n) {
        block.sharps[n] = keySigGroup->button(n)->isChecked();
        block.flats[n] = keySigGroup->button(MaxAccidentals + n)->isChecked();
    }
    block.showKeySignature = ui->show_key_signature->isChecked();
}

QList<int> TSelectKeySigs::selectedKeySigs() const
{
    QList<int> result;
    // A disabled selector reports no signatures, although its boxes keep their ticks;
    // scrapeKeySigs reads them regardless.
    if (!isEnabled())
        return result;
    const QList<int> ids = keySigGroup->checkedIds();
    for (int id : ids)
        result.append(signedKeySigOfId(id));
    return result;
}

void TSelectKeySigs::setSelectedKeySigs(const QList<int> &signedKeySigs)
{
    keySigGroup->uncheckAll();
    // A count out of range turns into -1, an id that no box has.
    for (int signedCount : signedKeySigs)
        keySigGroup->setIdChecked(idOfSignedKeySig(signedCount), true);
}

void TSelectKeySigs::showTonalityKeys(const TKeyList &keys, const QList<int> &tonalities)
{
    keySigGroup->uncheckAll();
    for (const TKey &key : keys) {
        // Keys of different tonalities with the same signature share a box, so one tick can stand
        // for several keys.
        if (tonalities.contains(key.keyTonality))
            keySigGroup->setIdChecked(idOfKey(key), true);
    }
}

void TSelectKeySigs::storeTonalityKeys(TKeyList &keys, TTonality tonality) const
{
    // The removal comes before the enabled test, so a disabled selector still takes out the old
    // keys and adds none.
    keys.removeTonality(tonality);
    if (!isEnabled())
        return;
    const QList<int> ids = keySigGroup->checkedIds();
    for (int id : ids) {
        if (id <= MaxAccidentals)
            keys.appendKey(tonality, id, true);
        else
            keys.appendKey(tonality, id - MaxAccidentals, false);
    }
}

void TSelectKeySigs::clearAll()
{
    keySigGroup->uncheckAll();
}

bool TSelectKeySigs::displayShowKeySig() const
{
    // This concerns whether the check box is on display; showKeySig tells whether it is ticked.
    return !ui->show_key_signature->isHidden();
}

void TSelectKeySigs::setDisplayShowKeySig(bool display)
{
    ui->show_key_signature->setHidden(!display);
    ui->line_show->setHidden(!display);
    const QSizePolicy policy = sizePolicy();
    // The widget shrinks or grows to its contents just when neither direction has a fixed size
    // policy.
    if (policy.horizontalPolicy() != QSizePolicy::Fixed && policy.verticalPolicy() != QSizePolicy::Fixed)
        adjustSize();
}

bool TSelectKeySigs::selectSingle() const
{
    return keySigGroup->exclusive();
}

void TSelectKeySigs::setSelectSingle(bool single)
{
    keySigGroup->setExclusive(single);
}

bool TSelectKeySigs::showKeySig() const
{
    return ui->show_key_signature->isChecked();
}

void TSelectKeySigs::setShowKeySig(bool show)
{
    // Setting the tick from code does not raise showKeySigChanged, which is tied to clicks.
    ui->show_key_signature->setChecked(show);
}

/*
 * One key list is edited through a single panel of key-signature ticks that shows one tonality at
 * a time. Moving to another tonality first writes the ticks on show into the list and then loads
 * those of the new one; reading the selection does the same write.
 */
#include "topics/level_editor/select_keys.h"

#include "ui_select_keys.h"

TSelectKeys::TSelectKeys(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::select_keys>())
{
    ui->setupUi(this);
    // Starting from an empty list unticks both tonalities and brings up Major through the same
    // path as later lists.
    setSelectedKeys(TKeyList());
}

TSelectKeys::~TSelectKeys() = default;

void TSelectKeys::storeCurrentTonality()
{
    // Zero means that the ticks on the form do not belong to the list, as while setSelectedKeys()
    // swaps it; storing them then would overwrite keys of the new list.
    if (currentTonality != 0)
        ui->key_sigs->storeTonalityKeys(keys, static_cast<TTonality>(currentTonality));
}

void TSelectKeys::on_tonalities_currentTonalityChanged()
{
    // This must come before currentTonality changes, because the ticks are filed under the
    // tonality it names.
    storeCurrentTonality();
    currentTonality = ui->tonalities->currentTonality();
    QList<int> shown;
    if (currentTonality != 0)
        shown.append(currentTonality);
    // The natural-minor keys are edited under Minor.
    if (currentTonality == TTonalityNS::tonMinor)
        shown.append(TTonalityNS::tonMelodicMinor);
    ui->key_sigs->showTonalityKeys(keys, shown);
    const bool enabled = ui->tonalities->isTonalityChecked(currentTonality);
    ui->key_sigs->setEnabled(enabled);
    emit tonalityChanged(static_cast<TTonality>(currentTonality), enabled);
}

void TSelectKeys::on_tonalities_tonalityChecked()
{
    const bool enabled = ui->tonalities->isTonalityChecked(currentTonality);
    // Unticking a tonality drops its signatures at once, so ticking it again starts with none.
    if (!enabled)
        ui->key_sigs->clearAll();
    ui->key_sigs->setEnabled(enabled);
    emit tonalityChanged(static_cast<TTonality>(currentTonality), enabled);
}

void TSelectKeys::setSelectedKeys(const TKeyList &newKeys)
{
    // Nothing on the form belongs to the new list.
    currentTonality = 0;
    keys = newKeys;
    bool majorOn = false;
    bool minorOn = false;
    for (const TKey &key : std::as_const(keys)) {
        majorOn = majorOn || key.keyTonality == TTonalityNS::tonMajor;
        minorOn = minorOn || key.keyTonality == TTonalityNS::tonMinor
                  || key.keyTonality == TTonalityNS::tonMelodicMinor;
    }
    ui->tonalities->setTonalityChecked(TTonalityNS::tonMajor, majorOn);
    ui->tonalities->setTonalityChecked(TTonalityNS::tonMinor, minorOn);
    // With Major already current there is no change to wait for, so the handler is called directly
    // to load the new list.
    if (ui->tonalities->currentTonality() == TTonalityNS::tonMajor)
        on_tonalities_currentTonalityChanged();
    else
        ui->tonalities->setCurrentTonality(TTonalityNS::tonMajor);
}

TKeyList TSelectKeys::selectedKeys()
{
    storeCurrentTonality();
    return keys;
}

bool TSelectKeys::displayShowKeySig() const
{
    return ui->key_sigs->displayShowKeySig();
}

void TSelectKeys::setDisplayShowKeySig(bool display)
{
    ui->key_sigs->setDisplayShowKeySig(display);
}

bool TSelectKeys::showKeySig() const
{
    return ui->key_sigs->showKeySig();
}

void TSelectKeys::setShowKeySig(bool show)
{
    ui->key_sigs->setShowKeySig(show);
}

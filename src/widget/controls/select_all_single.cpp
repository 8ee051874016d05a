/*
 * Keeps three radio buttons and two value lists in step. The button ids 0, 1 and 2 also index
 * mCombos and mTables, so currentValue goes straight from the checked id to its list. A click runs
 * radioButton_clicked, which first enables the right lists and then emits radioClicked. Whether
 * combos or tables show is settled in setUseListBoxes, which setRadio2Visible calls as well.
 */
#include "widget/controls/select_all_single.h"

#include "ui_select_all_single.h"

TSelectAllSingle::TSelectAllSingle(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::formSelectAllSingle>())
{
    ui->setupUi(this);
    // Entry 0 is null because choice 0 has no list; currentValue then falls through to 0.
    mCombos = {nullptr, ui->comboBox1, ui->comboBox2};
    mTables = {nullptr, ui->listWidget1, ui->listWidget2};
    ui->listWidget1->setSizeHint(QSize(20, 20));
    ui->listWidget2->setSizeHint(QSize(20, 20));

    // The ids are given explicitly, since a button group would otherwise assign negative ones that
    // don't fit the lists.
    mRadioGroup.addButton(ui->radioButton0, 0);
    mRadioGroup.addButton(ui->radioButton1, 1);
    mRadioGroup.addButton(ui->radioButton2, 2);
    if (!mRadioGroup.checkedButton())
        ui->radioButton0->setChecked(true);

    setUseListBoxes(false);
    radioButton_clicked();
    // idClicked reports clicks, not setChecked calls, so code that checks a button itself has to
    // call updateEnabled.
    connect(&mRadioGroup, &QButtonGroup::idClicked, this, &TSelectAllSingle::radioButton_clicked);
}

TSelectAllSingle::~TSelectAllSingle() = default;

int TSelectAllSingle::currentValue() const
{
    // With nothing checked the id is -1, for which value() yields null and the result is 0.
    const int id = mRadioGroup.checkedId();
    if (mUseListBoxes) {
        if (const TTableWidget *table = mTables.value(id))
            return table->currentRowValue(0);
    } else if (const TComboBox *combo = mCombos.value(id)) {
        return combo->currentValue(0);
    }
    return 0;
}

int TSelectAllSingle::mode() const
{
    return mRadioGroup.checkedId();
}

bool TSelectAllSingle::radio2Visible() const
{
    // isHidden tells the button's own setting, while isVisible would also be false as long as the
    // form isn't shown.
    return !ui->radioButton2->isHidden();
}

void TSelectAllSingle::radioButton_clicked()
{
    updateEnabled();
    emit radioClicked(mode());
}

void TSelectAllSingle::setRadio2Visible(bool visible)
{
    ui->radioButton2->setVisible(visible);
    // Passing the unchanged flag again recomputes whether the second list shows.
    setUseListBoxes(mUseListBoxes);
}

void TSelectAllSingle::setTitleGroup(const QString &title)
{
    setTitle(title);
}

void TSelectAllSingle::setTitleRadio0(const QString &title)
{
    ui->radioButton0->setText(title);
}

void TSelectAllSingle::setTitleRadio1(const QString &title)
{
    ui->radioButton1->setText(title);
}

void TSelectAllSingle::setTitleRadio2(const QString &title)
{
    ui->radioButton2->setText(title);
}

void TSelectAllSingle::setUseListBoxes(bool on)
{
    mUseListBoxes = on;
    const bool hidden2 = ui->radioButton2->isHidden();
    ui->comboBox1->setVisible(!on);
    ui->horizontalSpacerCombo1->setVisible(!on);
    ui->verticalSpacer1->setVisible(!on);
    ui->comboBox2->setVisible(!on && !hidden2);
    ui->verticalSpacer2->setVisible(!on && !hidden2);
    ui->listWidget1->setVisible(on);
    ui->horizontalSpacerList1->setVisible(on);
    ui->listWidget2->setVisible(on && !hidden2);
}

TComboBox *TSelectAllSingle::singleCombo() const
{
    return ui->comboBox1;
}

QString TSelectAllSingle::titleGroup() const
{
    return title();
}

QString TSelectAllSingle::titleRadio0() const
{
    return ui->radioButton0->text();
}

QString TSelectAllSingle::titleRadio1() const
{
    return ui->radioButton1->text();
}

QString TSelectAllSingle::titleRadio2() const
{
    return ui->radioButton2->text();
}

void TSelectAllSingle::updateEnabled()
{
    // For choice 0 both are false, so every list is disabled. Combos and tables are both set, so
    // switching between them needs no new call.
    const bool first = ui->radioButton1->isChecked();
    const bool second = ui->radioButton2->isChecked();
    ui->comboBox1->setEnabled(first);
    ui->listWidget1->setEnabled(first);
    ui->comboBox2->setEnabled(second);
    ui->listWidget2->setEnabled(second);
}

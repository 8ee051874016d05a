/*
 * Builds the clearing dialog from its generated layout, with a minimum width scaled to the
 * widget's screen, and maps answer rows to tick boxes.
 */
#include "topics/chopro/chopro_clear_form.h"

#include "topics/chopro/chopro_level.h"
#include "widget/forms/dpi_scale.h"

#include "ui_chopro_clear_form.h"

#include <cmath>

TfrmChoProClear::TfrmChoProClear(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::TfrmChoProClear>())
{
    ui->setupUi(this);
    setMinimumWidth(int(std::lround(300 * dpiScaleForWidget(this))));
}

TfrmChoProClear::~TfrmChoProClear() = default;

// The boxes belong to the form, so the pointer is good only while the form lives.
QCheckBox *TfrmChoProClear::rowBox(int row) const
{
    switch (row) {
    case vrBass: return ui->clearBass;
    case vrTenor: return ui->clearTenor;
    case vrAlto: return ui->clearAlto;
    case vrSoprano: return ui->clearSoprano;
    case vrChords: return ui->clearChords;
    default: return nullptr;
    }
}

void TfrmChoProClear::on_buttonBox_accepted()
{
    accept();
}

void TfrmChoProClear::retranslateUi()
{
    ui->retranslateUi(this);
}

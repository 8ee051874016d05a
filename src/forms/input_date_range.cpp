/*
 * Wraps a form around two date edits it owns; the accessors hand out the live widgets, which are
 * valid only while the dialog exists.
 */
#include "forms/input_date_range.h"

#include "ui_input_date_range.h"

TInputDateRange::TInputDateRange(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::InputDateRange>())
{
    ui->setupUi(this);
}

TInputDateRange::~TInputDateRange() = default;

QDateEdit *TInputDateRange::dateFrom() const
{
    return ui->dateFrom;
}

QDateEdit *TInputDateRange::dateTo() const
{
    return ui->dateTo;
}

void TInputDateRange::retranslateUi()
{
    ui->retranslateUi(this);
}

void TInputDateRange::on_buttonBox_accepted()
{
    // Equal dates pass: 5 to 5 May is accepted, while 5 to 4 May warns and returns before
    // accept().
    if (ui->dateTo->date() < ui->dateFrom->date()) {
        warning(QCoreApplication::translate("InputDateRange", "Date from must be before date to!"));
        return;
    }
    accept();
}

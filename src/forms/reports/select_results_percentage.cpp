#include "forms/reports/select_results_percentage.h"

#include "content/reports/report_params.h"

#include "ui_select_results_percentage.h"

TSelectResultsPercentage::TSelectResultsPercentage(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::select_results_percentage>())
{
    ui->setupUi(this);
    for (QRadioButton *button : {ui->percentageAll, ui->percentageAbove, ui->percentageBelow})
        connect(button, &QRadioButton::clicked, this, &TSelectResultsPercentage::percentageTypeClicked);
    percentageTypeClicked();
}

TSelectResultsPercentage::~TSelectResultsPercentage() = default;

void TSelectResultsPercentage::fillParams(TReportParams &params) const
{
    params.percentDetailed = ui->percentageUseDetailed->isChecked();
    if (ui->percentageAbove->isChecked())
        params.percent = ui->percentageCutoffAbove->value();
    else if (ui->percentageBelow->isChecked())
        params.percent = -ui->percentageCutoffBelow->value();
    else
        params.percent = 0;
    if (params.percent != 0)
        params.percentageWarning = tr("As you have selected a percentage threshold you may not see all the "
                                      "available results for your students.  Please see the Help for further "
                                      "information.");
}

void TSelectResultsPercentage::percentageTypeClicked()
{
    ui->percentageCutoffAbove->setEnabled(ui->percentageAbove->isChecked());
    ui->percentageCutoffBelow->setEnabled(ui->percentageBelow->isChecked());
}

void TSelectResultsPercentage::retranslate()
{
    ui->retranslateUi(this);
}

void TSelectResultsPercentage::showAllResults()
{
    ui->percentageAll->setChecked(true);
    percentageTypeClicked();
}

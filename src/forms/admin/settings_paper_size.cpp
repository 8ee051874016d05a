/*
 * Copies the whole page into the program settings on a click of any of its options. The clicks are
 * connected by hand to one slot, scrapeSettings(), which reads every control again instead of
 * asking which one was clicked. Setters raise mSuppress while they change a control, so showing a
 * stored value is never taken for a choice.
 */
#include "forms/admin/settings_paper_size.h"

#include "ui_settings_paper_size.h"

#include "application/settings/program_settings.h"

#include <QtCore/QScopedValueRollback>

TSettingsPaperSize::TSettingsPaperSize(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsPaperSize>())
{
    ui->setupUi(this);
    ui->paper_letter->setChecked(true);
    // The casts give the list one element type, as the buttons need not share a class.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->paper_letter),
                                    static_cast<QAbstractButton *>(ui->paper_a4),
                                    static_cast<QAbstractButton *>(ui->endlessPage)})
        connect(button, &QAbstractButton::clicked, this, &TSettingsPaperSize::scrapeSettings);
    connect(ui->onlyLoginName, &TCheckBoxWrap::clicked, this, &TSettingsPaperSize::scrapeSettings);
    connect(ui->extraScoring, &TCheckBoxWrap::clicked, this, &TSettingsPaperSize::scrapeSettings);
    mSuppress = false;
}

TSettingsPaperSize::~TSettingsPaperSize() = default;

void TSettingsPaperSize::setPaperName(const QString &name)
{
    QScopedValueRollback suppress(mSuppress, true);
    // The comparison is exact, so "a4" or an empty name shows Letter.
    if (name == QLatin1String("A4"))
        ui->paper_a4->setChecked(true);
    else
        ui->paper_letter->setChecked(true);
}

void TSettingsPaperSize::setEndlessPage(bool endless)
{
    QScopedValueRollback suppress(mSuppress, true);
    ui->endlessPage->setChecked(endless);
}

void TSettingsPaperSize::setOnlyLoginName(bool on)
{
    QScopedValueRollback suppress(mSuppress, true);
    ui->onlyLoginName->setChecked(on);
}

void TSettingsPaperSize::setExtraScoring(bool on)
{
    QScopedValueRollback suppress(mSuppress, true);
    ui->extraScoring->setChecked(on);
}

void TSettingsPaperSize::setExtraScoringEnabled(bool enabled)
{
    ui->extraScoring->setEnabled(enabled);
}

bool TSettingsPaperSize::onlyLoginName() const
{
    return ui->onlyLoginName->isChecked();
}

bool TSettingsPaperSize::extraScoring() const
{
    return ui->extraScoring->isChecked();
}

void TSettingsPaperSize::scrapeSettings()
{
    if (mSuppress)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    // With neither paper button checked the name passed on is empty.
    const QString paper = ui->paper_a4->isChecked()      ? QStringLiteral("A4")
                          : ui->paper_letter->isChecked() ? QStringLiteral("Letter")
                                                          : QString();
    settings->setReportPaper(paper);
    settings->setReportEndlessPages(ui->endlessPage->isChecked());
    // Every click comes through here, so the comparison keeps a click on A4, say, from marking the
    // settings as changed over an untouched login-name box.
    if (settings->mReportsOnlyLoginName != ui->onlyLoginName->isChecked()) {
        settings->mReportsOnlyLoginName = ui->onlyLoginName->isChecked();
        settings->mChanged = true;
    }
    // A choice of each user, kept in their own file rather than the school's row.
    if (settings->mReportsExtraScoring != ui->extraScoring->isChecked()) {
        settings->mReportsExtraScoring = ui->extraScoring->isChecked();
        settings->writeIniUser(false);
    }
}

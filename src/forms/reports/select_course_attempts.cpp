/*
 * Lets the user choose which course attempt a report covers and passes the choice on by signal.
 * Clicks on the radio buttons and the detail box end in radioClicked, and a change in the numbered
 * list ends in its own slot; both update the enabled controls before they emit. The signalsEnabled
 * flag silences these slots while code fills the controls.
 */
#include "forms/reports/select_course_attempts.h"

#include "content/reports/report_enums.h"

#include "ui_select_course_attempts.h"

#include <QtWidgets/QButtonGroup>

TSelectCourseAttempts::TSelectCourseAttempts(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::TSelectCourseAttempts>())
{
    ui->setupUi(this);
    buttons = new QButtonGroup(this);
    buttons->addButton(ui->rbAttemptLast, int(Reports::AttemptType::Last));
    buttons->addButton(ui->rbAttemptBest, int(Reports::AttemptType::BestScore));
    buttons->addButton(ui->rbAttemptAll, int(Reports::AttemptType::All));
    buttons->addButton(ui->rbAttemptCombined, int(Reports::AttemptType::Combined));
    buttons->addButton(ui->rbAttemptSingle, int(Reports::AttemptType::Single));
    connect(buttons, &QButtonGroup::idClicked, this, &TSelectCourseAttempts::radioClicked);
    // Checking a button from code does not emit idClicked, so the enabling has to be applied by
    // hand.
    ui->rbAttemptLast->setChecked(true);
    applyEnabling();
    setAttemptCount(1, 0);
    signalsEnabled = true;
}

TSelectCourseAttempts::~TSelectCourseAttempts() = default;

bool TSelectCourseAttempts::attemptAllVisible() const
{
    // isVisibleTo answers whether the button would show along with this box, so the property is
    // right even while the page is hidden.
    return ui->rbAttemptAll->isVisibleTo(this);
}

bool TSelectCourseAttempts::attemptBestVisible() const
{
    return ui->rbAttemptBest->isVisibleTo(this);
}

bool TSelectCourseAttempts::attemptCombinedVisible() const
{
    return ui->rbAttemptCombined->isVisibleTo(this);
}

bool TSelectCourseAttempts::attemptDetailedVisible() const
{
    return ui->useDetailedGroup->isVisibleTo(this);
}

void TSelectCourseAttempts::setAttemptCount(int count, int select)
{
    const int n = qMax(1, count);
    if (ui->comboAttempts->count() == n)
        return;
    if (select < 1) {
        // The chosen number survives only while the single attempt is selected, and it must be
        // read before clear() empties the list.
        select = 1;
        if (buttons->checkedId() == int(Reports::AttemptType::Single))
            select = qMax(1, ui->comboAttempts->currentIndex() + 1);
    }
    signalsEnabled = false;
    ui->comboAttempts->clear();
    for (int i = 1; i <= n; ++i)
        ui->comboAttempts->addItem(tr("Attempt %1").arg(i), i);
    if (select > n) {
        // With 5 attempts chosen and a new count of 3, select drops to 3 and signals come back on,
        // so setCurrentIndex(2) announces attempt 3 through the slot. With a count of 1 the index
        // is already 0 and no change fires, so the branch below emits the signal itself.
        select = n;
        signalsEnabled = true;
    }
    if (ui->comboAttempts->currentIndex() != select - 1) {
        ui->comboAttempts->setCurrentIndex(select - 1);
    } else if (signalsEnabled) {
        applyEnabling();
        Q_EMIT attemptNumChanged(select);
    }
    signalsEnabled = true;
}

void TSelectCourseAttempts::setAttemptAllVisible(bool visible)
{
    ui->rbAttemptAll->setVisible(visible);
}

void TSelectCourseAttempts::setAttemptBestVisible(bool visible)
{
    ui->rbAttemptBest->setVisible(visible);
    // This also moves the detail group, so a different setting for it must be made afterwards.
    ui->useDetailedGroup->setVisible(visible);
}

void TSelectCourseAttempts::setAttemptCombinedVisible(bool visible)
{
    ui->rbAttemptCombined->setVisible(visible);
}

void TSelectCourseAttempts::setAttemptDetailedVisible(bool visible)
{
    ui->useDetailedGroup->setVisible(visible);
}

void TSelectCourseAttempts::on_cbAttemptBestDetailed_clicked()
{
    if (signalsEnabled)
        radioClicked(buttons->checkedId());
}

void TSelectCourseAttempts::on_comboAttempts_currentIndexChanged(int index)
{
    if (!signalsEnabled)
        return;
    applyEnabling();
    Q_EMIT attemptNumChanged(index + 1);
}

void TSelectCourseAttempts::radioClicked(int id)
{
    if (!signalsEnabled)
        return;
    applyEnabling();
    Q_EMIT attemptTypeChanged(id);
}

void TSelectCourseAttempts::applyEnabling()
{
    ui->comboAttempts->setEnabled(buttons->checkedId() == int(Reports::AttemptType::Single));
    ui->cbAttemptBestDetailed->setEnabled(ui->rbAttemptBest->isChecked());
}

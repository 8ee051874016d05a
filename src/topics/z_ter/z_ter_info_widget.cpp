/*
 * Lists terms by name and shows the meaning of the current one. setTermNumbers and the filter
 * controls all end in fillTerms, which rebuilds the list, selects a row and calls showTerm; later
 * changes of row reach showTerm through the list's signal. While mNumbers holds numbers, they
 * alone decide what is listed and the category is ignored.
 */
#include "topics/z_ter/z_ter_info_widget.h"

#include "content/reference/term.h"
#include "core/text/text_helpers.h"
#include "topics/knowledge/record_numbers.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_z_ter_info_widget.h"


#include <cmath>

TZTerInfoWidget::TZTerInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZTerInfoWidget>())
{
    ui->setupUi(this);
    ui->termList->setMinimumWidth(int(std::lround(200 * dpiScaleForDevice(this))));
    {
        // The first entry added to an empty combo box changes its index, which would call
        // fillTerms before the constructor is ready for it.
        const QSignalBlocker blocker(ui->termFilter);
        ui->termFilter->addItems(TTermData::categoryValues());
        ui->termFilter->setCurrentIndex(0);
    }
    ui->showAll->setChecked(true);
    fillTerms(-1);
}

TZTerInfoWidget::~TZTerInfoWidget() = default;

QString TZTerInfoWidget::termNumbers() const
{
    return recordNumbersText(mNumbers);
}

void TZTerInfoWidget::setTermNumbers(const QString &numbers)
{
    mNumbers = parseIntList(numbers);
    ui->filterOptions->setVisible(mNumbers.isEmpty());
    fillTerms(-1);
}

void TZTerInfoWidget::fillTerms(int category)
{
    // Read before clear() removes the current item.
    const int remembered = ui->termList->currentValue(0);
    {
        const TWidgetRefreshGuard guard(ui->termList);
        const QSignalBlocker blocker(ui->termList);
        ui->termList->clear();
        const auto terms = TTermData::instance();
        if (!mNumbers.isEmpty()) {
            for (const int number : std::as_const(mNumbers)) {
                // A number without a record is skipped. Terms named by number are listed even in
                // the excluded language, which is tested only in the other branch.
                if (const auto term = terms->findTermByNum(number))
                    ui->termList->addValue(term->question, term->number);
            }
        } else {
            // 0 means that no language is excluded.
            const int excluded = TTermData::excludedQuestionLanguage();
            for (const auto &term : *terms) {
                if (excluded != 0 && term->questionLanguage == excluded)
                    continue;
                if (category < 0 || term->category == category)
                    ui->termList->addValue(term->question, term->number);
            }
        }
        ui->termList->sortItems(Qt::AscendingOrder);
        ui->meaningText->clear();
    }
    // Looked up only after sorting, since sorting moves the rows.
    const int row = ui->termList->rowOfValueOrFirst(remembered);
    ui->termList->selectRow(row);
    if (row == 0)
        ui->termList->scrollToTop();
    // On an empty list there is no current item, and the meaning stays cleared from above.
    showTerm(ui->termList->currentItem());
}

void TZTerInfoWidget::showTerm(QListWidgetItem *item)
{
    if (!item)
        return;
    const auto term = TTermData::instance()->findTermByNum(ui->termList->itemValue(item));
    // Plain text shows characters such as < as they are instead of reading them as markup.
    if (term)
        ui->meaningText->setPlainText(term->correctAnswer());
    else
        ui->meaningText->clear();
}

void TZTerInfoWidget::on_showAll_clicked()
{
    ui->termFilter->setEnabled(false);
    fillTerms(-1);
}

void TZTerInfoWidget::on_showFiltered_clicked()
{
    ui->termFilter->setEnabled(true);
    // The combo index serves as the category, so the first entry stands for category 0.
    fillTerms(ui->termFilter->currentIndex());
}

void TZTerInfoWidget::on_termList_currentItemChanged(QListWidgetItem *current)
{
    showTerm(current);
}

void TZTerInfoWidget::on_termFilter_currentIndexChanged(int index)
{
    fillTerms(index);
}

/*
 * Lists concepts by name and shows the correct answer of the current one. Setting the numbers
 * refills the list, and a refill tries to restore the previous choice by its text. Signals are
 * blocked during a refill, so the meaning is updated once at the end and not for each intermediate
 * state of the list.
 */
#include "topics/z_con/z_con_info_widget.h"

#include "content/music/duration.h"
#include "content/reference/concept.h"
#include "core/drill_settings.h"
#include "core/text/text_helpers.h"
#include "topics/knowledge/record_numbers.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_z_con_info_widget.h"


#include <cmath>

TZConInfoWidget::TZConInfoWidget(int terminology, QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZConInfoWidget>())
    , mTerminology(terminology)
{
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    ui->conceptList->setMinimumWidth(int(std::lround(200 * scale)));
    ui->meaningText->setMinimumHeight(int(std::lround(100 * scale)));
    fillConcepts();
}

TZConInfoWidget::~TZConInfoWidget() = default;

QString TZConInfoWidget::conceptNumbers() const
{
    return recordNumbersText(mNumbers);
}

void TZConInfoWidget::setConceptNumbers(const QString &numbers)
{
    // Parsed numbers replace the old ones, and an empty result brings back the full concept list.
    mNumbers = parseIntList(numbers);
    fillConcepts();
}

void TZConInfoWidget::fillConcepts()
{
    // Must be read before the list is cleared, which would lose it.
    const QString remembered = ui->conceptList->currentText();
    {
        const TWidgetRefreshGuard guard(ui->conceptList);
        // Keeps the slot from running while clear and setCurrentRow change the current item. The
        // inner scope ends the block before the final update.
        const QSignalBlocker blocker(ui->conceptList);
        ui->conceptList->clear();
        // Zero selects the British names and any other value the American ones.
        const int terminology = mTerminology ? TDuration::American : TDuration::British;
        const auto concepts = TConceptData::instance();
        const auto add = [this, terminology](const TConcept &item) {
            ui->conceptList->addValue(TDuration::expandTags(item.question.text(), terminology), item.number);
        };
        if (!mNumbers.isEmpty()) {
            for (const int number : std::as_const(mNumbers)) {
                // Numbers without a matching concept are skipped, so the list can be shorter than
                // the numbers given.
                if (const auto item = concepts->findConceptByNum(number))
                    add(*item);
            }
        } else {
            for (const auto &item : *concepts)
                add(*item);
        }
        ui->meaningText->clear();
        ui->conceptList->sortItems(Qt::AscendingOrder);
        // Starts with no current row; if the remembered text is empty or no longer listed, it
        // stays that way and the meaning stays blank.
        ui->conceptList->setCurrentRow(-1);
        for (int row = 0; row < ui->conceptList->count(); ++row) {
            // Compares the expanded names, so the first row wins if two concepts share a name.
            if (!remembered.isEmpty() && ui->conceptList->item(row)->text() == remembered) {
                ui->conceptList->setCurrentRow(row);
                break;
            }
        }
    }
    // Fills in the meaning by hand, since the blocked signal did not reach the slot.
    if (QListWidgetItem *current = ui->conceptList->currentItem())
        on_conceptList_currentItemChanged(current);
}

// Connected by name in setupUi, so the slot's name must keep matching the list's object name and
// signal.
void TZConInfoWidget::on_conceptList_currentItemChanged(QListWidgetItem *current)
{
    // A null item leaves the shown meaning unchanged; fillConcepts clears it itself.
    if (!current)
        return;
    const auto item = TConceptData::instance()->findConceptByNum(ui->conceptList->itemValue(current));
    if (item)
        ui->meaningText->setPlainText(
            TDuration::expandTags(item->correctAnswerText(), TDrillSettings::current().rhythmTerminology));
    else
        ui->meaningText->clear();
}

/*
 * Fills a table from the shared TDateRangeList and carries the user's edits back into its records.
 * A row's name cell holds the record's number, and recordOfRow uses it to get from the table to
 * the list. mEntryRow remembers the row being edited: when the current cell moves, scrapeEntry
 * copies that row into its record and calls save, and only a successful result lets mEntryRow move
 * on. save writes the whole list inside one transaction.
 */
#include "forms/date_ranges_editor.h"

#include "ui_date_ranges_editor.h"

#include "content/date_range.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/value/table_widget.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDateRangesEditor, "kd.forms.date_ranges")

namespace {

enum Column { ColumnName = 0, ColumnFrom = 1, ColumnTo = 2 };

QTableWidgetItem *dateItem(const QDate &date)
{
    // The date is stored as a QDate under the edit role, not as text, so cellDate can read it back
    // without parsing.
    auto *item = new QTableWidgetItem;
    item->setData(Qt::EditRole, date);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QDate cellDate(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    // A missing item gives an invalid QDate, which orders before every valid date.
    return item ? item->data(Qt::EditRole).toDate() : QDate();
}

} // namespace

TDateRangesEditor::TDateRangesEditor(QWidget *parent, const QSqlDatabase &database)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::DateRangesEditor>())
    , mDatabase(database)
{
    ui->setupUi(this);
    mTable = ui->ranges;
    mDeleteButton = ui->btnDeleteRange;
    retranslateUi();
    {
        // Signals are blocked only while the rows are added. The setCurrentCell call below has to
        // emit currentItemChanged, because that is what sets mEntryRow to 0.
        const QSignalBlocker blocker(mTable);
        for (const TDateRange *range : std::as_const(TDateRangeList::instance()))
            addRow(*range);
    }
    mDeleteButton->setEnabled(mTable->rowCount() > 0);
    if (mTable->rowCount() > 0)
        mTable->setCurrentCell(0, ColumnName);
}

// Defined here because unique_ptr needs the complete Ui::DateRangesEditor to delete it, and the
// header only declares that class.
TDateRangesEditor::~TDateRangesEditor() = default;

void TDateRangesEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

void TDateRangesEditor::addRow(const TDateRange &range)
{
    const int row = mTable->rowCount();
    // The new row's index equals the old row count: with 3 rows present, row 3 is added.
    // dateRangeNum goes into the name cell as its value, for recordOfRow to find.
    mTable->setCellGrowing(row, ColumnName, range.name, range.dateRangeNum);
    mTable->setItem(row, ColumnFrom, dateItem(range.from));
    mTable->setItem(row, ColumnTo, dateItem(range.to));
}

TDateRange *TDateRangesEditor::recordOfRow(int row) const
{
    if (row < 0 || row >= mTable->rowCount())
        return nullptr;
    return TDateRangeList::instance().findByNum(mTable->cellValue(row, ColumnName));
}

void TDateRangesEditor::on_btnAddRange_clicked()
{
    // The row being edited must be valid and saved before another is added.
    if (!scrapeEntry())
        return;
    auto range = std::make_unique<TDateRange>();
    TTaskResult result;
    TSqlQuery query(mDatabase);
    const int key = range->nextKey(result, query);
    if (key < 0) {
        errorResult(tr("Unable to get new record key"), result);
        return;
    }
    range->dateRangeNum = key;
    range->name = tr("--- New Item ---");
    range->from = TDateRange::today();
    range->to = range->from;
    range->setInserted();
    // Until this point the unique_ptr frees the range on an early return; from here the list holds
    // the pointer.
    TDateRange *added = range.release();
    TDateRangeList::instance().append(added);

    addRow(*added);
    mDeleteButton->setEnabled(true);
    // Making the new row current emits currentItemChanged, which moves mEntryRow to it.
    mTable->setCurrentCell(mTable->rowCount() - 1, ColumnName);
}

void TDateRangesEditor::on_btnDeleteRange_clicked()
{
    const int row = mTable->currentRow();
    qCDebug(lcDateRangesEditor) << "TDateRangesEditor Delete clicked: row" << row;
    if (row < 0)
        return;
    if (TDateRange *range = recordOfRow(row)) {
        if (!askYesNo(tr("Are you sure you wish to delete this date range?\n\n%1").arg(range->name),
                      QMessageBox::No))
            return;
        range->setDeleted();
        save();
    }
    // Removing the current row changes the current item. Without this flag the handler would run
    // scrapeEntry with a row number that no longer belongs to the edited record.
    mRemoving = true;
    mTable->removeRow(row);
    mRemoving = false;
    // Rows below the removed one move up by one, so the number noted during the removal can be
    // stale and is read again.
    mEntryRow = mTable->currentRow();
    mDeleteButton->setEnabled(mTable->rowCount() > 0);
}

bool TDateRangesEditor::save()
{
    TDateRangeList &list = TDateRangeList::instance();
    // With nothing modified, no transaction is opened and callers may carry on.
    if (std::none_of(list.cbegin(), list.cend(), [](const TDateRange *range) { return range->modified(); }))
        return true;
    TTaskResult result;
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    // Records removed or written here get their place and marks back if the transaction
    // rolls back, so that the next save writes them again.
    if (!list.writeDB(result, query)) {
        errorResult(tr("Unable to save changes"), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("Unable to commit changes"), result);
        return false;
    }
    return true;
}

bool TDateRangesEditor::scrapeEntry()
{
    qCDebug(lcDateRangesEditor) << "TDateRangesEditor::scrapeEntry: entryRow" << mEntryRow;
    TDateRange *range = recordOfRow(mEntryRow);
    if (!range)
        return true;
    const QTableWidgetItem *nameItem = mTable->item(mEntryRow, ColumnName);
    const QString name = nameItem ? nameItem->text() : QString();
    const QDate from = cellDate(mTable, mEntryRow, ColumnFrom);
    const QDate to = cellDate(mTable, mEntryRow, ColumnTo);
    // Fields are compared one by one so that merely passing through a row doesn't mark its record
    // as modified.
    if (name != range->name) {
        range->name = name;
        range->setModified();
    }
    if (from != range->from) {
        range->from = from;
        range->setModified();
    }
    if (to != range->to) {
        range->to = to;
        range->setModified();
    }
    // Equal dates pass and make a one-day range, which is what a new item starts with.
    if (range->to < range->from) {
        error(tr("Date from must be before date to!"));
        return false;
    }
    return save();
}

void TDateRangesEditor::on_ranges_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous)
{
    // On refusal mEntryRow stays on the old row, so that row is still the one to be scraped.
    if (mRemoving || !current || scrapeEntry())
        mEntryRow = mTable->currentRow();
    else
        mTable->reselectItemLater(previous);
}

void TDateRangesEditor::on_buttonBox_accepted()
{
    if (scrapeEntry())
        accept();
}

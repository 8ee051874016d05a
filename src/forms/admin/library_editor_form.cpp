/*
 * Carries the flow common to the library editors: leaving a row takes its record, closing takes
 * the last one and then saves, and the derived editor supplies the steps that know the record
 * type. The updating flag separates row changes made by the code from those made by the teacher.
 */
#include "forms/admin/library_editor_form.h"

#include "application/session/app_session.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/value/list_widget.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLineEdit>

// Without a session the connection is a default QSqlDatabase, which is not valid.
TLibraryEditorForm::TLibraryEditorForm(int formId, TAppSession *session, QWidget *parent, Qt::WindowFlags flags)
    : TAdminForm(formId, session, parent, flags)
    , database(session ? session->database() : QSqlDatabase())
{
}

TLibraryEditorForm::~TLibraryEditorForm() = default;

void TLibraryEditorForm::limitLength(QLineEdit *edit, int length)
{
    if (length > 0)
        edit->setMaxLength(length);
}

bool TLibraryEditorForm::recordTaken(const QString &message, QWidget *field)
{
    if (message.isEmpty())
        return true;
    warning(message);
    field->setFocus();
    return false;
}

void TLibraryEditorForm::showFirstRow()
{
    // Sorting comes before selecting, so that row 0 is the first in order. The record is then
    // shown explicitly, without relying on a change signal; an empty list passes null to showItem.
    mRecordList->sortItems(Qt::AscendingOrder);
    mRecordList->selectRow(0);
    mRecordList->scrollToTop();
    showItem(mRecordList->currentItem());
}

void TLibraryEditorForm::changeCurrentItem(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (updating)
        return;
    if (!scrapeItem(previous)) {
        // The list has already moved to the new row when this runs. Going back is left to a
        // zero-delay timer, so that the current row is not changed again from inside its own
        // change signal.
        mPendingItem = previous;
        QTimer::singleShot(0, this, &TLibraryEditorForm::selectPendingItem);
        return;
    }
    showItem(current);
}

void TLibraryEditorForm::setCurrentRowText(const QString &text)
{
    if (updating || !mRecordList->currentItem())
        return;
    mRecordList->currentItem()->setText(text);
}

int TLibraryEditorForm::newRecordNumber(int (*newKey)(TTaskResult &result, const QSqlDatabase &database),
                                        const QString &failureText)
{
    TTaskResult result;
    const int number = newKey(result, database);
    if (number <= 0) {
        errorResult(failureText, result);
        return 0;
    }
    return number;
}

void TLibraryEditorForm::addCurrentRow(const QString &text, int number)
{
    mRecordList->setCurrentItem(mRecordList->addValue(text, number));
}

void TLibraryEditorForm::removeRow(QListWidgetItem *item)
{
    {
        // Taking out the current row makes the list choose another, and with the flag off the
        // handler would scrape the record just removed. takeItem hands over ownership, hence the
        // delete. The inner block restores the flag before showItem runs.
        QScopedValueRollback guard(updating, true);
        delete mRecordList->takeItem(mRecordList->row(item));
    }
    showItem(mRecordList->currentItem());
}

bool TLibraryEditorForm::saveRecords()
{
    if (!recordsModified())
        return true;
    TTaskResult result;
    // Checked before the transaction starts, so a refusal writes nothing.
    if (!suppliedRecordsKept(result)) {
        errorResult(saveFailureText(), result);
        return false;
    }
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!writeRecords(result, query)) {
        errorResult(saveFailureText(), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(commitFailureText(), result);
        return false;
    }
    return true;
}

void TLibraryEditorForm::closeEvent(QCloseEvent *event)
{
    // A record that cannot be taken keeps the form open with its entries; a failed save below does
    // not.
    if (!scrapeItem(mRecordList->currentItem())) {
        event->ignore();
        return;
    }
    saveRecords();
    recordsClosed();
    event->accept();
    TAdminForm::closeEvent(event);
}

void TLibraryEditorForm::selectPendingItem()
{
    // With the flag on, the return is not handled as leaving a row. The controls are not reloaded,
    // so the refused entries stay there to be corrected. If two refusals queued two timers, the
    // second finds null and does nothing.
    QScopedValueRollback guard(updating, true);
    if (mPendingItem)
        mRecordList->setCurrentItem(mPendingItem);
    mPendingItem = nullptr;
}

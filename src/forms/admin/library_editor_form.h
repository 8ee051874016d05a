#pragma once

#include "widget/admin/admin_form.h"

#include "core/task_result.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <algorithm>

class QLineEdit;
class QListWidgetItem;
class TAppSession;
class TListWidget;
class TSqlQuery;

// What the editors of a reference library share: a list with one row per record (the row's
// value is the record's number) beside the controls of the current record. The editor edits
// the shared library in place; a record is taken from the controls when the teacher leaves
// its row, and a record that cannot be taken keeps the teacher on it. The close takes the
// current record and writes every changed record in one transaction, after checking that the
// supplied records are as they must stay; the form closes whatever the outcome.
class TLibraryEditorForm : public TAdminForm
{
    Q_OBJECT

protected:
    TLibraryEditorForm(int formId, TAppSession *session, QWidget *parent, Qt::WindowFlags flags);
    ~TLibraryEditorForm() override;

    // The list of records, once the layout is built.
    void setRecordList(TListWidget *list) { mRecordList = list; }
    TListWidget *recordList() const { return mRecordList; }

    // The current record's controls show the record of the row (nothing when it is null).
    virtual void showItem(QListWidgetItem *item) = 0;
    // Takes the controls into the record of the row; false, with the reason shown, when the
    // record breaks a rule. True at once for a null row or while the form fills its controls.
    virtual bool scrapeItem(QListWidgetItem *item) = 0;
    // Whether a record of the library is to be written.
    virtual bool recordsModified() const = 0;
    // False, with the reason, when a supplied record was deleted or changed where it may not be.
    virtual bool suppliedRecordsKept(TTaskResult &result) const = 0;
    // Writes the library inside the open transaction; false at the first failure.
    virtual bool writeRecords(TTaskResult &result, TSqlQuery &query) = 0;
    // The editor's pair of messages for a failed write and a failed commit.
    virtual QString saveFailureText() const = 0;
    virtual QString commitFailureText() const = 0;
    // After the close's write, whatever its outcome, before the form closes; by default nothing.
    virtual void recordsClosed() {}

    // What a supplied record keeps whatever the editor does, as it was when the editor opened.
    struct TSuppliedRecord
    {
        int number = 0;
        QString content;
    };

    // Whether a record of the list is to be written.
    template<class List>
    static bool anyModified(const List &records)
    {
        return std::any_of(records.cbegin(), records.cend(), [](const auto &record) { return record->modified(); });
    }

    // The supplied records against their content as the editor opened: false, with an
    // unauthorized error of the first one found missing, deleted or changed. find gives the
    // record of a number (null when there is none), content what a record keeps, and the three
    // texts say what went wrong.
    template<class Record, class Find, class Content, class MissingText, class DeletedText, class ChangedText>
    static bool suppliedRecordsUnchanged(TTaskResult &result, const QList<TSuppliedRecord> &supplied, Find find,
                                         Content content, MissingText missingText, DeletedText deletedText,
                                         ChangedText changedText)
    {
        for (const TSuppliedRecord &kept : supplied) {
            const QSharedPointer<Record> record = find(kept.number);
            if (!record) {
                result.setError(missingText(kept.number), TErrorTypeNS::etUnauthorized);
                return false;
            }
            if (record->deletedFlag()) {
                result.setError(deletedText(*record), TErrorTypeNS::etUnauthorized);
                return false;
            }
            if (content(*record) != kept.content) {
                result.setError(changedText(*record), TErrorTypeNS::etUnauthorized);
                return false;
            }
        }
        return true;
    }

    // The delete button on the row of the record: a supplied record is refused with the
    // refusal; an editable one, once the teacher agrees to the question, is marked deleted and
    // its row taken out.
    template<class Record>
    void deleteRecordRow(QListWidgetItem *item, const QSharedPointer<Record> &record, const QString &refusal,
                         const QString &question)
    {
        if (!record->editable) {
            warning(refusal);
            return;
        }
        if (!askYesNo(question))
            return;
        record->setDeleted();
        removeRow(item);
    }

    // The longest text the edit takes; a length of 0 or less leaves it unlimited.
    static void limitLength(QLineEdit *edit, int length);
    // The end of taking a record: true when the message of the rule it breaks is empty;
    // otherwise the teacher is shown the message and the field gets the focus.
    bool recordTaken(const QString &message, QWidget *field);

    // After the rows were added: sorts them, makes the first current and shows its record.
    void showFirstRow();
    // A change of the current row: takes the record left and shows the new one, or goes back
    // to the row left (through a zero-delay timer) when its record cannot be taken.
    void changeCurrentItem(QListWidgetItem *current, QListWidgetItem *previous);
    // The current row, when there is one, shows the text: the record's name as the teacher
    // types it. Nothing while the form fills its controls.
    void setCurrentRowText(const QString &text);
    // A new record number from the database's key generator; 0 after the failure text was
    // shown with the reason.
    int newRecordNumber(int (*newKey)(TTaskResult &result, const QSqlDatabase &database), const QString &failureText);
    // Adds a row at the end and makes it current, which takes the record shown before.
    void addCurrentRow(const QString &text, int number);
    // Takes the row out of the list and shows the record of the row then current.
    void removeRow(QListWidgetItem *item);
    // Writes the library when a record is to be written: one transaction, committed when every
    // write succeeded; a failure is shown with the editor's messages. False on failure.
    bool saveRecords();

    void closeEvent(QCloseEvent *event) override;

    // The main database connection, taken when the form is built.
    QSqlDatabase database;
    // On while the form fills its own controls; the change handlers then do nothing.
    bool updating = false;

private Q_SLOTS:
    void selectPendingItem();

private:
    TListWidget *mRecordList = nullptr;
    // The row to go back to after a refused change of the current row.
    QListWidgetItem *mPendingItem = nullptr;
};

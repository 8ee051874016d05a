/*
 * Keeps a list of rule sets, the widgets showing one of them and the database in step. Moving to
 * another row, New, Copy and closing all go through scrapeRuleset() first, which copies the
 * widgets into the shown record, checks it and saves, and whose false answer stops the action.
 * shownNum names the record the widgets belong to, so it must still hold the old number while that
 * record is scraped. The showing flag is raised while code fills the widgets, so that the slots
 * and the scrape ignore those changes.
 */
#include "forms/admin/rulesets/ruleset_editor_controller.h"

#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/rulesets/ruleset_editor_logging_p.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/text_edit.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/table_widget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

// Only a reference to texts is kept, so the array must outlive the dialog.
TRulesetEditorController::TRulesetEditorController(TAppSession *appSession, int type, const MessageTexts &texts,
                                                   int rulesetNum, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , session(appSession)
    , rulesetType(type)
    , shownNum(rulesetNum)
    , messageTexts(texts)
{
}

TRulesetEditorController::~TRulesetEditorController() = default;

// Must run before readRulesets(), which fills the widgets taken over here.
void TRulesetEditorController::startEditing(const Widgets &formWidgets)
{
    widgets = formWidgets;
    setWindowTitle(QStringLiteral(" "));
    const QSqlDatabase database = session->database();
    // A length the schema could not give (the connection failed) limits nothing here; the
    // database still refuses what does not fit.
    const int nameMaxLength = TPartWritingRuleset::nameMaxLength(database);
    if (nameMaxLength > 0)
        widgets.rulesetName->setMaxLength(nameMaxLength);
    descMaxLength = TPartWritingRuleset::descMaxLength(database);

    // Sizes are rounded to the nearest pixel: at scale 1.25 the list's 150 becomes 187.5 and so
    // 188.
    const double s = dpiScaleForWidget(this);
    widgets.rulesetList->setMinimumHeight(int(std::lround(150 * s)));
    widgets.rulesetNameGroup->setMinimumWidth(int(std::lround(300 * s)));
    setMinimumWidth(int(std::lround(950 * s)));
}

QSharedPointer<TPartWritingRuleset> TRulesetEditorController::shownRecord() const
{
    if (QSharedPointer<TPartWritingRuleset> record = rulesets->findByNum(shownNum))
        return record;
    return detached;
}

// This ends in the pure virtual showRules(), so it can be called from the subclass's constructor
// or later, but not from this class's own.
void TRulesetEditorController::readRulesets()
{
    rulesets = session->partWritingRulesets();
    // A failed read empties the list; the records read before are kept instead, so that
    // neither this dialog nor its caller shows an empty list as if nothing were stored.
    const QList<QSharedPointer<TPartWritingRuleset>> previous = *rulesets;
    if (!session->reloadPartWritingRulesets(true)) {
        const TTaskResult failure = session->taskResult();
        // The cast assigns only the QList part and leaves the rest of the list object as it is.
        static_cast<QList<QSharedPointer<TPartWritingRuleset>> &>(*rulesets) = previous;
        errorResult(message(ReadFailedMessage), failure);
    }
    rulesets = session->partWritingRulesets();
    refreshList();
}

void TRulesetEditorController::refreshList()
{
    qCDebug(lcRulesetEditor) << "refresh: showing" << showing << "shownNum" << shownNum;
    showing = true;
    // Refilling the table can change its selection; with showing raised the selection slot returns
    // at once instead of scraping half-filled widgets.
    const int row = widgets.rulesetList->setValueList(rulesets->intTextList(rulesetType), shownNum);
    showing = false;
    // Setting the cell that is already current raises no selection change, so the rule set is
    // shown directly. The same holds for an empty list, where a row of 0 is not below the row
    // count of 0.
    if (row == widgets.rulesetList->currentRow() || row >= widgets.rulesetList->rowCount())
        showRuleset();
    else
        widgets.rulesetList->setCurrentCell(row, 0);
}

// Takes the number from the list's current row and fills every widget from its record, overwriting
// what was typed. Callers that want to keep the entries must scrape first.
void TRulesetEditorController::showRuleset()
{
    shownNum = widgets.rulesetList->currentValue();
    qCDebug(lcRulesetEditor) << "showRuleset:" << "showing" << showing << "shownNum" << shownNum;
    showing = true;
    QSharedPointer<TPartWritingRuleset> record = rulesets->findByNum(shownNum);
    // With no record for the number, a blank one fills the widgets, so they do not go on showing
    // the previous rule set.
    if (!record) {
        detached = QSharedPointer<TPartWritingRuleset>::create();
        record = detached;
    }
    editable = record->editable;
    widgets.rulesetName->setText(record->name.text());
    widgets.rulesetName->setReadOnly(!editable);
    widgets.rulesetDesc->setPlainText(record->description.text());
    widgets.rulesetDesc->setReadOnly(!editable);

    QJsonParseError parseError{};
    QJsonDocument document = QJsonDocument::fromJson(record->rulesBlob, &parseError);
    // Rules that cannot be parsed, an empty blob among them, are shown as an empty object, so
    // showRules() is called in every case.
    if (parseError.error != QJsonParseError::NoError) {
        qCDebug(lcRulesetEditor) << "Error loading ruleset" << record->number << record->name.text()
                                 << parseError.errorString();
        document = QJsonDocument(QJsonObject());
    }
    const int rowCount = widgets.rulesetList->rowCount();
    showRules(document.object(), editable, rowCount);

    // Without any listed rule set only New stays enabled. A rule set that is not editable can
    // still be copied.
    widgets.rulesetNameGroup->setEnabled(editable && rowCount > 0);
    widgets.btnDelete->setEnabled(editable && rowCount > 0);
    widgets.btnCopy->setEnabled(rowCount > 0);
    widgets.btnNew->setEnabled(true);
    showing = false;
}

// True means that the caller may move on, which includes having nothing to save: no rule set
// shown, a fill in progress, or a record that is not editable. False means that the user has been
// told why and the widgets still hold the entries.
bool TRulesetEditorController::scrapeRuleset()
{
    qCDebug(lcRulesetEditor) << "scrapeRuleset:" << "showing" << showing << "shown" << shownNum << "row"
                             << widgets.rulesetList->currentRow();
    if (shownNum <= 0 || showing)
        return true;
    const QSharedPointer<TPartWritingRuleset> record = shownRecord();
    if (!record || !record->editable)
        return true;

    // The record takes the entries before they are checked, since isNameTaken() is given only the
    // record. Refused entries thus stay in the record, but this call does not write them to the
    // database.
    const QString name = widgets.rulesetName->text();
    if (name != record->name.text()) {
        record->name.setText(name);
        record->setModified();
    }
    const QString description = widgets.rulesetDesc->toPlainText().trimmed();
    if (description != record->description.text()) {
        record->description.setText(description);
        record->setModified();
    }
    record->setRules(scrapeRules());

    // The first failed check decides the message. The description is measured after trimming, and
    // the text names the excess: 512 characters against a limit of 500 give 12.
    QString failure;
    if (name.isEmpty())
        failure = message(NoNameMessage);
    else if (rulesets->isNameTaken(*record))
        failure = message(NameTakenMessage);
    else if (descMaxLength > 0 && description.length() > descMaxLength)
        failure = message(DescTooLongMessage).arg(description.length() - descMaxLength);
    if (!failure.isEmpty()) {
        warning(failure);
        return false;
    }
    return saveRulesets();
}

// Writes the pending changes of the whole list, not just of the shown record, in one transaction.
// A single refused record stops the write for all of them.
bool TRulesetEditorController::saveRulesets()
{
    // With no record modified, inserted or deleted, no transaction is opened and the save counts
    // as done.
    if (std::none_of(rulesets->cbegin(), rulesets->cend(), [](const QSharedPointer<TPartWritingRuleset> &record) {
            return record->modified() || record->insertedFlag() || record->deletedFlag();
        }))
        return true;
    TTaskResult result;
    {
        // The inner scope ends the query and the transaction before errorResult() is called below,
        // so neither is still open while the failure is reported.
        const QSqlDatabase database = session->database();
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // Only editable rows are written: a row the school may not change is refused here,
        // whatever the widgets allowed.
        for (const QSharedPointer<TPartWritingRuleset> &record : *rulesets) {
            if (!record->editable && (record->modified() || record->deletedFlag())) {
                result.setError(message(NotEditableMessage), TErrorTypeNS::etUnauthorized);
                break;
            }
        }
        if (result.isOk() && rulesets->writeDB(result, query))
            transaction.commit(result);
    }
    if (result.isOk())
        return true;
    errorResult(message(SaveFailedMessage), result);
    return false;
}

QString TRulesetEditorController::message(Message which) const
{
    // metaObject() is virtual, so the class name is the subclass's, which is the context its texts
    // are marked in. During this class's own constructor it would still be the base name.
    return QCoreApplication::translate(metaObject()->className(), messageTexts[which]);
}

void TRulesetEditorController::on_rulesetList_itemSelectionChanged()
{
    if (showing)
        return;
    // The table has already moved on, but shownNum still names the rule set being left, and that
    // is the one scraped. With no current row there is nothing to move to, and the widgets are
    // refilled without a save.
    if (widgets.rulesetList->currentRow() < 0 || scrapeRuleset())
        showRuleset();
    else
        QTimer::singleShot(10, this, &TRulesetEditorController::reselectCurrent);
}

// Puts the selection back on the rule set that could not be saved. When the row is found, only the
// selection moves, so the refused entries stay in the widgets to be corrected.
void TRulesetEditorController::reselectCurrent()
{
    showing = true;
    // The reset clears the current row without emitting signals, so setCurrentCell() below counts
    // as a change even for the row that was current before.
    widgets.rulesetList->selectionModel()->reset();
    const int row = widgets.rulesetList->rowOfValue(shownNum, 0);
    if (row == widgets.rulesetList->currentRow() || row >= widgets.rulesetList->rowCount())
        showRuleset();
    else
        widgets.rulesetList->setCurrentCell(row, 0);
    showing = false;
    widgets.rulesetName->setFocus();
}

// Only the list's text follows the typing; the record gets the name when it is scraped. An empty
// name is listed under the new-name text so that its row stays readable.
void TRulesetEditorController::on_rulesetName_textEditedDelayed()
{
    if (showing || shownNum <= 0)
        return;
    const QString text = widgets.rulesetName->text();
    widgets.rulesetList->replaceValueName(shownNum, text.isEmpty() ? message(NewNameMessage) : text, 0);
    // Sorting can move the row, which is why rows are looked up by number and not remembered by
    // position.
    widgets.rulesetList->sortItems(0, Qt::AscendingOrder);
}

// Gives -1 once the failure has been reported, so callers just stop. A number of 0 or less counts
// as a failure even when the result is ok.
int TRulesetEditorController::takeNewNumber()
{
    TTaskResult result;
    const int number = TPartWritingRuleset::nextRulesetNum(result, session->database());
    if (number <= 0 || !result.isOk()) {
        errorResult(message(NoNumberMessage), result);
        return -1;
    }
    return number;
}

void TRulesetEditorController::appendNewRecord(const QSharedPointer<TPartWritingRuleset> &record, int number)
{
    // A record copied from another brings that one's number and flags along, so all of them are
    // set anew. The inserted flag is what makes saveRulesets() write it.
    record->number = number;
    record->editable = true;
    record->setDeleted(false);
    record->setModified(false);
    record->setInserted(true);
    rulesets->append(record);
    shownNum = number;
}

void TRulesetEditorController::focusName()
{
    widgets.rulesetName->setFocus();
    widgets.rulesetName->selectAll();
}

void TRulesetEditorController::on_btnNew_clicked()
{
    qCDebug(lcRulesetEditor) << "btnNew_clicked";
    // The shown rule set is saved first because appendNewRecord() changes shownNum, after which
    // its entries could no longer be matched to it.
    if (!scrapeRuleset())
        return;
    const int number = takeNewNumber();
    if (number <= 0)
        return;
    auto record = QSharedPointer<TPartWritingRuleset>::create();
    // The values are copied, not the pointer, so editing the new record leaves the default alone.
    // Without a default the record starts blank.
    if (const QSharedPointer<TPartWritingRuleset> template_ = rulesets->defaultRuleset(rulesetType))
        *record = *template_;
    record->name.setText(message(NewNameMessage));
    record->rulesetType = rulesetType;
    prepareNewRecord(*record);
    appendNewRecord(record, number);
    refreshList();
    focusName();
}

void TRulesetEditorController::on_btnCopy_clicked()
{
    const int row = widgets.rulesetList->currentRow();
    if (row < 0)
        return;
    // The number is noted before the scrape and the record looked up after it, so the copy
    // includes the edits just saved.
    const int sourceNum = widgets.rulesetList->currentValue();
    qCDebug(lcRulesetEditor) << "btnCopy_clicked row" << row << "value" << sourceNum;
    if (!scrapeRuleset())
        return;
    const int number = takeNewNumber();
    if (number <= 0)
        return;
    const QSharedPointer<TPartWritingRuleset> source = rulesets->findByNum(sourceNum);
    if (!source)
        return;
    auto record = QSharedPointer<TPartWritingRuleset>::create();
    *record = *source;
    // The copy text lengthens the name, so it is cut to the field's limit: with a limit of 20, a
    // result of 25 characters loses its last 5.
    record->name.setText(message(CopyNameMessage).arg(source->name.text()).left(widgets.rulesetName->maxLength()));
    // A null uuid keeps the copy from sharing the source's.
    record->uuid = QUuid();
    appendNewRecord(record, number);
    saveRulesets();
    refreshList();
    focusName();
}

void TRulesetEditorController::on_btnDelete_clicked()
{
    qCDebug(lcRulesetEditor) << "on_btnDelete_clicked: shownNum" << shownNum;
    const QSharedPointer<TPartWritingRuleset> record = rulesets->findByNum(shownNum);
    if (!record)
        return;
    if (!askYesNo(message(ConfirmDeleteMessage).arg(widgets.rulesetName->text()), QMessageBox::No))
        return;
    // Deleting only marks the record; saveRulesets() carries it out, and needs the record still in
    // the list to find the mark.
    record->setDeleted(true);
    if (!saveRulesets()) {
        // Refused (and told): the rule set stays as it was, so that no later save sends the
        // delete again and the dialog can close.
        if (const QSharedPointer<TPartWritingRuleset> kept = rulesets->findByNum(shownNum))
            kept->setDeleted(false);
        refreshList();
        return;
    }
    // The neighbour is asked for before the refresh, while the table still has the deleted row
    // selected.
    shownNum = widgets.rulesetList->nextUnselectedValue(0);
    refreshList();
    focusName();
}

// The dialog stays open while the shown rule set cannot be saved, so a failing entry has to be
// corrected first.
void TRulesetEditorController::closeEvent(QCloseEvent *event)
{
    qCDebug(lcRulesetEditor) << "closeEvent";
    if (scrapeRuleset())
        TKoldarForm::closeEvent(event);
    else
        event->ignore();
}

/*
 * Edits a private copy of an entry's transposition choices in a table with one row per choice. The
 * frame beside it holds the choice of shownRow; scrape() copies it back into editedList and checks
 * it before another row is shown, added or copied and before the dialog closes. The caller's
 * options stay untouched until scrapeTranspositions writes the result. While updating is set,
 * changes of the current row come from the dialog itself and are ignored.
 */
#include "forms/admin/transpose_options_list.h"

#include "application/settings/program_settings.h"
#include "forms/admin/question_options_logging_p.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/message/scripted_answers.h"

#include "ui_transpose_options_list.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QMessageBox>

#include <cmath>

namespace {

const Qt::WindowFlags ListDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

constexpr int ListMinimumWidth = 800;
// The delay before a refused row change returns to the shown row.
constexpr int RestoreDelayMs = 10;

// A row's text: the choice's summary, empty while the choice is incomplete.
QString rowText(const Transpose::Options &options)
{
    // validate() returns the problem as text, so an empty result means the choice is valid.
    return options.validate().isEmpty() ? options.toText() : QString();
}

} // namespace

TransposeOptionsList::TransposeOptionsList(TAppSession *appSession, QWidget *parent)
    : TKoldarForm(parent, ListDialogFlags)
    , ui(std::make_unique<Ui::TransposeOptionsList>())
    , session(appSession)
{
    // The slots are connected inside setupUi; the flag keeps a change of the current row from
    // being handled before the dialog is built.
    updating = true;
    ui->setupUi(this);
    setModal(true);
    setWindowTitle(QStringLiteral(" "));
    // The width is given for a scale of 1: at 1.25 the 800 becomes 1000 pixels.
    setMinimumWidth(int(std::lround(ListMinimumWidth * dpiScaleForWidget(this))));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    ui->labelOriginalWarning->setVisible(!ui->showOriginal->isChecked());
    updating = false;
}

TransposeOptionsList::~TransposeOptionsList() = default;

bool TransposeOptionsList::editTranspositions(TAppSession *session, QWidget *parent, Transpose::StoredOptions &options,
                                              bool editable)
{
    // The dialog has a parent, yet the pointer deletes it on return, so it does not linger until
    // the parent goes.
    const std::unique_ptr<TransposeOptionsList> dialog(new TransposeOptionsList(session, parent));
    dialog->setTranspositions(options, editable);
    TransposeOptionsList *shown = dialog.get();
    TScriptedAnswers::runDialog(
        {QStringLiteral("TransposeOptionsList"), dialog->ui->windowCaption->text(), QString(), QString()},
        [shown] { return shown->exec(); });
    // A dialog that only views stops at the first operand, so options stay as they were and the
    // result is false.
    return editable && dialog->scrapeTranspositions(options);
}

void TransposeOptionsList::applyCaption()
{
    // Until setTranspositions has run, it is not known whether this is editing or viewing, and the
    // form's own caption stays.
    if (captionSet)
        ui->windowCaption->setText(editable ? tr("Edit transpositions") : tr("View transpositions"));
}

void TransposeOptionsList::setTranspositions(const Transpose::StoredOptions &options, bool isEditable)
{
    editable = isEditable;
    captionSet = true;
    applyCaption();
    editedList = options.transposeList;
    // Without any transposition the original is all that is left to offer, so the switch is forced
    // on and locked.
    ui->showOriginal->setChecked(options.transposeOriginal || editedList.isEmpty());
    ui->showOriginal->setEnabled(!editedList.isEmpty());
    ui->labelOriginalWarning->setVisible(!ui->showOriginal->isChecked());
    // The frame holds nothing from the new list yet; with -1, refreshList selects the first row.
    shownRow = -1;
    refreshList();
}

bool TransposeOptionsList::scrapeTranspositions(Transpose::StoredOptions &options) const
{
    const bool original = ui->showOriginal->isChecked();
    if (editedList == options.transposeList && original == options.transposeOriginal)
        return false;
    options.transposeList = editedList;
    options.transposeOriginal = original;
    return true;
}

bool TransposeOptionsList::scrape()
{
    qCDebug(lcTransposeOptionsList) << "OptionsList.scrape: showing" << updating << "shownRow" << shownRow << "row"
                                    << ui->optionsList->currentRow();
    // True here means that there is nothing to store and the caller may go on.
    if (!editable || updating)
        return true;
    if (shownRow >= 0 && shownRow < editedList.size()) {
        // The choice is stored before it is checked. When it is refused, showOptions can thus show
        // the user's own input again instead of the earlier values.
        editedList[shownRow] = ui->optionsFrame->options();
        const QString problem = editedList.at(shownRow).validate();
        if (!problem.isEmpty()) {
            warning(tr("Transpose %1 is not valid.").arg(shownRow + 1) + QLatin1Char('\n') + problem);
            return false;
        }
    }
    return true;
}

void TransposeOptionsList::refreshList()
{
    qCDebug(lcTransposeOptionsList) << "refreshList: showing" << updating << "shownRow" << shownRow << "row"
                                    << ui->optionsList->currentRow();
    // Resizing the table and moving its current cell send signals. Handled now, they would run
    // scrape() and store the frame's old content in a row of the changed list.
    updating = true;
    {
        TWidgetRefreshGuard guard(ui->optionsList);
        ui->optionsList->clearSelection();
        ui->optionsList->setRowCount(int(editedList.size()));
        for (int row = 0; row < editedList.size(); ++row)
            ui->optionsList->setCell(row, 0, rowText(editedList.at(row)), row);
        if (shownRow >= 0 && shownRow < editedList.size())
            ui->optionsList->setCurrentCell(shownRow, 0);
        else if (!editedList.isEmpty())
            ui->optionsList->setCurrentCell(0, 0);
        else
            ui->optionsList->setCurrentItem(nullptr);
    }
    updating = false;
    // The table's signals were ignored above, so the frame has to be filled by a direct call.
    showOptions();
}

void TransposeOptionsList::showOptions()
{
    updating = true;
    // From here on the frame belongs to this row, and scrape() writes to it.
    shownRow = ui->optionsList->currentRow();
    qCDebug(lcTransposeOptionsList) << "showOptions: showing" << updating << "shownRow" << shownRow << "row"
                                    << ui->optionsList->currentRow();
    const bool hasRows = ui->optionsList->rowCount() > 0;
    const bool shown = shownRow >= 0 && shownRow < editedList.size();
    ui->optionsFrame->showOptions(shown ? editedList.at(shownRow) : defaultOptions, editable);
    ui->optionsFrame->setEnabled(hasRows);
    if (!hasRows || !editable) {
        ui->showOriginal->setEnabled(false);
        if (!hasRows && editable) {
            ui->showOriginal->setChecked(true);
            ui->labelOriginalWarning->setVisible(false);
        }
    } else {
        ui->showOriginal->setEnabled(true);
    }
    ui->btnNew->setEnabled(editable);
    ui->btnDelete->setEnabled(editable && hasRows);
    ui->btnCopy->setEnabled(editable && hasRows);
    updating = false;
}

void TransposeOptionsList::restoreRow(int row)
{
    // Setting the cell that is already current sends no signal, so the frame is refilled directly.
    // Otherwise the signal does it: the row equals shownRow, and the slot calls showOptions
    // without another check.
    if (row == ui->optionsList->currentRow() || row < 0 || row >= ui->optionsList->rowCount())
        showOptions();
    else
        ui->optionsList->setCurrentCell(row, 0);
}

void TransposeOptionsList::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("admin/library_question_multi_choices.html"), QString());
}

void TransposeOptionsList::on_btnNew_clicked()
{
    qCDebug(lcTransposeOptionsList) << "btnNew_clicked" << "showing" << updating << "shownRow" << shownRow;
    if (!scrape())
        return;
    editedList.append(Transpose::Options());
    // refreshList selects shownRow, so the new choice opens in the frame at once.
    shownRow = int(editedList.size()) - 1;
    refreshList();
}

void TransposeOptionsList::on_btnCopy_clicked()
{
    const int row = ui->optionsList->currentRow();
    qCDebug(lcTransposeOptionsList) << "btnCopy_clicked" << "showing" << updating << "shownRow" << shownRow << "row"
                                    << row;
    // scrape() comes before the copy, so edits still in the frame are part of the duplicate.
    if (row < 0 || row >= editedList.size() || !scrape())
        return;
    editedList.append(editedList.at(row));
    shownRow = int(editedList.size()) - 1;
    refreshList();
}

void TransposeOptionsList::on_btnDelete_clicked()
{
    const int row = ui->optionsList->currentRow();
    qCDebug(lcTransposeOptionsList) << "on_btnDelete_clicked:" << "showing" << updating << "shownRow" << shownRow
                                    << "row" << row;
    // Deleting does not call scrape(), so an invalid choice can still be removed.
    if (row < 0 || row >= editedList.size())
        return;
    if (!askYesNo(tr("Are you sure you wish to delete transpose %1?").arg(row + 1), QMessageBox::No))
        return;
    // The frame still holds the deleted choice. With -1, the scrape() that follows the move to the
    // next row stores nothing; otherwise the deleted choice would overwrite a remaining one.
    shownRow = -1;
    // removeRow may move the current cell while the table and editedList differ by one row, so
    // that signal is ignored.
    updating = true;
    ui->optionsList->removeRow(row);
    editedList.removeAt(row);
    updating = false;
    // Deleting row 0 of three stays on row 0, deleting row 2 goes to row 1, and deleting a sole
    // row gives -1, which leads to the empty frame.
    const int next = row < editedList.size() ? row : row - 1;
    if (next == ui->optionsList->currentRow() || next < 0 || next >= ui->optionsList->rowCount())
        showOptions();
    else
        ui->optionsList->setCurrentCell(next, 0);
}

void TransposeOptionsList::on_optionsList_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    qCDebug(lcTransposeOptionsList) << "optionsList_currentItemChanged:" << "showing" << updating << "shownRow"
                                    << shownRow << "row" << (current ? current->row() : -1);
    if (updating)
        return;
    const int row = current ? current->row() : -1;
    // A return to shownRow skips the check, because the frame's choice is not being left.
    if (row == shownRow || scrape()) {
        showOptions();
        return;
    }
    const int previous = shownRow;
    // The table is still busy with its own change of row, so the way back waits for the event
    // loop. Until then shownRow keeps naming the refused choice.
    QTimer::singleShot(RestoreDelayMs, this, [this, previous] { restoreRow(previous); });
}

void TransposeOptionsList::on_optionsFrame_changed()
{
    const int row = ui->optionsList->currentRow();
    // During a refused move the table's row and the frame's row differ, and the text would land in
    // the wrong row.
    if (row < 0 || row != shownRow)
        return;
    ui->optionsList->setCell(row, 0, rowText(ui->optionsFrame->options()), row);
}

void TransposeOptionsList::on_showOriginal_clicked()
{
    ui->labelOriginalWarning->setVisible(!ui->showOriginal->isChecked());
}

void TransposeOptionsList::closeEvent(QCloseEvent *event)
{
    qCDebug(lcTransposeOptionsList) << "closeEvent" << "showing" << updating << "shownRow" << shownRow;
    // Closing counts as leaving the shown row: a refused choice keeps the dialog open, an accepted
    // one is now in editedList.
    if (editable && !scrape()) {
        event->ignore();
        return;
    }
    TKoldarForm::closeEvent(event);
}

void TransposeOptionsList::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated retranslateUi writes the form's own texts back, so the title and caption are
    // set again after it.
    setWindowTitle(QStringLiteral(" "));
    applyCaption();
    ui->optionsFrame->retranslateUi();
}

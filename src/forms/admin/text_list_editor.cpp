/*
 * Keeps a list widget and a single editor in step through mShownRow, the row whose text the editor
 * holds. User selection arrives in on_textList_itemSelectionChanged, which stores the old row's
 * edit, moves mShownRow and reloads the editor. While mShowing is set, signals raised by the
 * code's own changes are ignored. The buttons follow one order: store or drop the pending edit,
 * change the list under mShowing, then call selectShownRow.
 */
#include "forms/admin/text_list_editor.h"

#include "ui_text_list_editor.h"

#include "widget/forms/dpi_scale.h"
#include "widget/html_delegate/html_delegate.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QResizeEvent>

Q_LOGGING_CATEGORY(lcTextListEditor, "kd.admin.content_question_text_list")

namespace {

// The editor's one line, before the screen's scaling.
constexpr int EditorHeight = 50;

} // namespace

// mShowing starts out true, so signals sent while the form is built are ignored until the last
// line here clears it. The delegate is a child of the editor, because setItemDelegate does not
// take ownership.
TTextListEditor::TTextListEditor(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TTextListEditor>())
{
    ui->setupUi(this);
    ui->textList->setToolTipLength(0);
    ui->textEditor->setFixedHeight(qRound(EditorHeight * dpiScaleForDevice(this)));
    mDelegate = new THtmlDelegate(4, 1, this);
    mDelegate->wordWrap = true;
    ui->textList->setItemDelegate(mDelegate);
    showShownRow();
    mShowing = false;
}

TTextListEditor::~TTextListEditor() = default;

void TTextListEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

// With mShownRow at -1 and the modified flag cleared, the selection change that selectShownRow
// sets off finds nothing to commit, so old editor text cannot land in a new row. An empty list
// ends with no shown row and a disabled editor.
void TTextListEditor::setTexts(const QStringList &texts, bool editable)
{
    mEditable = editable;
    mShowing = true;
    ui->textList->clear();
    ui->textList->addItems(texts);
    refreshRowSizes();
    mShownRow = -1;
    ui->textEditor->setModified(false);
    mShowing = false;
    selectShownRow(texts.isEmpty() ? -1 : 0);
}

QStringList TTextListEditor::texts()
{
    // The editor's change signal is delayed, so the newest typing may not be in the list yet.
    commitEdit();
    QStringList texts;
    for (int row = 0; row < ui->textList->count(); ++row)
        texts.append(ui->textList->item(row)->text());
    return texts;
}

// Writes only when the editor is modified, so merely visiting a row never replaces its text with
// the editor's own rendering of it.
void TTextListEditor::commitEdit()
{
    if (mShownRow < 0 || mShownRow >= ui->textList->count() || !ui->textEditor->isModified())
        return;
    ui->textList->item(mShownRow)->setText(ui->textEditor->bodyHtml());
    ui->textEditor->setModified(false);
    refreshRowSizes();
}

// Reports a change of size hints for all rows, without touching their texts, so that the view lays
// them out again. An empty list is skipped because it has no first and last index to name.
void TTextListEditor::refreshRowSizes()
{
    QAbstractItemModel *model = ui->textList->model();
    const int count = model->rowCount();
    if (count > 0)
        Q_EMIT model->dataChanged(model->index(0, 0), model->index(count - 1, 0), {Qt::SizeHintRole});
}

void TTextListEditor::showShownRow()
{
    // The earlier value is put back at the end, so a call made while signals are already being
    // ignored, as in the constructor, does not switch them on too soon.
    const bool wasShowing = mShowing;
    mShowing = true;
    const bool shown = mShownRow >= 0 && mShownRow < ui->textList->count();
    ui->textEditor->setHtml(shown ? ui->textList->item(mShownRow)->text() : QString(), QString());
    ui->textEditor->setModified(false);
    ui->textEditor->setEnabled(shown);
    ui->btnNew->setEnabled(mEditable);
    ui->btnDelete->setEnabled(mEditable && shown);
    ui->btnCopy->setEnabled(mEditable && shown);
    ui->btnUp->setEnabled(mEditable && shown && mShownRow > 0);
    ui->btnDown->setEnabled(mEditable && shown && mShownRow + 1 < ui->textList->count());
    ui->textEditor->setFocus();
    mShowing = wasShowing;
}

// Every path must end in showShownRow. A row that is already current would raise no selection
// signal, so it is shown directly; another valid row goes through selectRow and the selection
// slot.
void TTextListEditor::selectShownRow(int row)
{
    if (row == ui->textList->currentRow()) {
        mShownRow = row;
        showShownRow();
        return;
    }
    if (row < 0) {
        mShowing = true;
        ui->textList->setCurrentRow(-1);
        mShowing = false;
        mShownRow = -1;
        showShownRow();
        return;
    }
    ui->textList->selectRow(row);
}

void TTextListEditor::on_textList_itemSelectionChanged()
{
    qCDebug(lcTextListEditor) << "textList_selectionChanged: showing" << mShowing << "shownRow" << mShownRow;
    if (mShowing)
        return;
    commitEdit();
    mShownRow = ui->textList->currentRow();
    showShownRow();
}

// The modified flag stays set here, so a later commitEdit writes the text once more, including
// anything typed since this signal.
void TTextListEditor::on_textEditor_textChangedDelayed()
{
    if (mShowing || mShownRow < 0 || mShownRow >= ui->textList->count())
        return;
    // The list follows the typing.
    ui->textList->item(mShownRow)->setText(ui->textEditor->bodyHtml());
    refreshRowSizes();
}

void TTextListEditor::on_btnNew_clicked()
{
    qCDebug(lcTextListEditor) << "btnNew_clicked";
    commitEdit();
    mShowing = true;
    ui->textList->addItem(QString());
    mShowing = false;
    selectShownRow(ui->textList->count() - 1);
    ui->textEditor->setFocus();
}

// The copy goes right below its source: with row 1 of three shown, it becomes row 2 and the old
// row 2 becomes row 3. The commit comes first so that the copy includes the latest typing.
void TTextListEditor::on_btnCopy_clicked()
{
    qCDebug(lcTextListEditor) << "btnCopy_clicked";
    if (mShownRow < 0)
        return;
    commitEdit();
    mShowing = true;
    ui->textList->insertItem(mShownRow + 1, ui->textList->item(mShownRow)->text());
    mShowing = false;
    selectShownRow(mShownRow + 1);
    ui->textEditor->setFocus();
}

void TTextListEditor::on_btnDelete_clicked()
{
    qCDebug(lcTextListEditor) << "on_btnDelete_clicked: shownRow" << mShownRow;
    if (mShownRow < 0)
        return;
    mShowing = true;
    delete ui->textList->takeItem(mShownRow);
    // With rows 0 to 2 and row 2 deleted, the count is 2 and row 1 is shown next. Deleting the
    // sole row gives -1, which selectShownRow treats as no row.
    if (mShownRow >= ui->textList->count())
        mShownRow = ui->textList->count() - 1;
    // The removed row's pending edit goes with it.
    ui->textEditor->setModified(false);
    mShowing = false;
    selectShownRow(mShownRow);
}

void TTextListEditor::moveShownRow(int offset)
{
    const int to = mShownRow + offset;
    if (mShownRow < 0 || to < 0 || to >= ui->textList->count())
        return;
    // Must run before the move, while mShownRow still names the row the editor's text belongs to.
    commitEdit();
    mShowing = true;
    ui->textList->moveRow(mShownRow, to);
    mShowing = false;
    selectShownRow(to);
}

void TTextListEditor::on_btnUp_clicked()
{
    qCDebug(lcTextListEditor) << "btnUp_clicked";
    moveShownRow(-1);
}

void TTextListEditor::on_btnDown_clicked()
{
    qCDebug(lcTextListEditor) << "btnDown_clicked";
    moveShownRow(1);
}

void TTextListEditor::resizeEvent(QResizeEvent *event)
{
    qDebug() << "resizeEvent from" << event->oldSize() << "to" << event->size();
    QFrame::resizeEvent(event);
    // The delegate measures against the width inside this frame: 400 wide with a frame of 1 gives
    // 398. Row heights depend on it, so they are refreshed afterwards.
    mDelegate->columnWidth = event->size().width() - 2 * frameWidth();
    refreshRowSizes();
}

/*
 * Edits a group of measure labels through a list of rows and one shared text editor. mLabels and
 * the list widget keep the same order, and mCurrentIndex tells which label the editor shows, with
 * -1 for none. Changing rows first stores the edited label with storeCurrentLabel and then fills
 * the editor with showLabel. mUpdating is set while the code itself changes the widgets, so that
 * neither the row signal nor a store acts on a half-made state. showLabels starts a session and
 * scrapeLabels hands the result over.
 */
#include "forms/admin/notation_window/labels_editor.h"

#include "ui_labels_editor.h"

#include <QtGui/QBrush>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QPushButton>

TLabelsEditor::TLabelsEditor(QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::NotationLabelsEditor>())
{
    // Keeps signals raised while the widgets are being set up from storing or showing a label.
    mUpdating = true;
    ui->setupUi(this);
    ui->textEditor->show();
    // Accepting goes through accept_clicked, which first stores the label being edited.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &TLabelsEditor::accept_clicked);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    mUpdating = false;
}

TLabelsEditor::~TLabelsEditor() = default;

void TLabelsEditor::accept_clicked()
{
    storeCurrentLabel();
    accept();
}

void TLabelsEditor::labelsSwap(int from, int to)
{
    storeCurrentLabel();
    mUpdating = true;
    mLabels.labels.swapItemsAt(from, to);
    ui->listWidget->moveRow(from, to);
    // The editor still holds the moved label. Moving row 2 to 3 with the index left at 2 would
    // make the next store overwrite the neighbour that now stands there.
    mCurrentIndex = -1;
    mUpdating = false;
    selectRow(to);
}

void TLabelsEditor::on_between_clicked()
{
    storeCurrentLabel();
}

void TLabelsEditor::on_LabelInsert_clicked()
{
    storeCurrentLabel();
    mCurrentIndex = -1;
    mUpdating = true;
    auto *label = new TNotationMeasureLabel;
    label->text = tr("New label");
    mLabels.labels.append(label);
    ui->listWidget->addItem(label->text);
    // Makes showLabel select the placeholder text once, so that typing replaces it.
    mSelectPending = true;
    mUpdating = false;
    selectRow(int(mLabels.labels.size()) - 1);
}

void TLabelsEditor::on_LabelMoveDown_clicked()
{
    const int index = mCurrentIndex;
    if (index < 0 || index + 1 >= mLabels.labels.size())
        return;
    labelsSwap(index, index + 1);
}

void TLabelsEditor::on_LabelMoveUp_clicked()
{
    const int index = mCurrentIndex;
    if (index <= 0 || index >= mLabels.labels.size())
        return;
    labelsSwap(index, index - 1);
}

void TLabelsEditor::on_LabelRemove_clicked()
{
    const int index = mCurrentIndex;
    if (index < 0 || index >= mLabels.labels.size())
        return;
    // Unsaved edits of the removed label are dropped.
    mUpdating = true;
    // takeAt and takeItem only detach their entries, so both the label and its row have to be
    // deleted here.
    delete mLabels.labels.takeAt(index);
    delete ui->listWidget->takeItem(index);
    // Otherwise the removed label's text would be stored into the label that moved up into its
    // place.
    mCurrentIndex = -1;
    mUpdating = false;
    // The next label takes over, or the previous one at the end: of three labels, removing index 2
    // selects 1, and removing index 0 selects the new 0. Removing the only label gives -1.
    selectRow(index < mLabels.labels.size() ? index : index - 1);
}

void TLabelsEditor::on_listWidget_currentRowChanged(int row)
{
    if (mUpdating)
        return;
    storeCurrentLabel();
    showLabel(row);
}

QString TLabelsEditor::rowText(const TNotationMeasureLabel &label)
{
    // A rich text label shows a fixed marker in the list instead of its markup.
    return label.html ? QStringLiteral("<html>") : label.text;
}

void TLabelsEditor::scrapeLabels(TNotationMeasureLabelGroup &labels)
{
    storeCurrentLabel();
    // The check box is read only here, so toggling it does not change mLabels by itself.
    mLabels.between = ui->between->isChecked();
    labels.Assign(mLabels);
}

void TLabelsEditor::selectRow(int row)
{
    // A real row change raises the signal whose handler stores and shows. Selecting the row that
    // is already current raises none, so the same two steps are done by hand.
    if (ui->listWidget->currentRow() != row) {
        ui->listWidget->selectRow(row);
    } else {
        storeCurrentLabel();
        showLabel(row);
    }
}

void TLabelsEditor::showLabel(int row)
{
    // For a row out of range, such as -1 in an empty list, this default label is shown and so
    // empties the editor.
    TNotationMeasureLabel label;
    mUpdating = true;
    mCurrentIndex = row;
    if (row >= 0 && row < mLabels.labels.size())
        label = *mLabels.labels.at(row);
    if (label.html) {
        ui->textEditor->setHtml(label.text);
    } else {
        ui->textEditor->setPlainText(label.text);
        // A plain label has one font, colour and alignment for its whole text, applied after the
        // text is in place. Rich text carries its own.
        QTextCharFormat format;
        format.setFont(label.Font());
        format.setForeground(QBrush(label.colour, Qt::SolidPattern));
        ui->textEditor->mergeFormat(format);
        ui->textEditor->setAlignmentValue(label.align);
    }
    const int count = int(mLabels.labels.size());
    ui->LabelRemove->setEnabled(count > 0);
    ui->textEditor->setTextEnabled(count > 0);
    ui->LabelMoveUp->setEnabled(mCurrentIndex > 0);
    // With no labels the index is -1 and the count 0, so 0 < 0 is false and the button is
    // disabled.
    ui->LabelMoveDown->setEnabled(mCurrentIndex + 1 < count);
    mUpdating = false;
    if (mSelectPending) {
        mSelectPending = false;
        ui->textEditor->selectAllText();
    }
}

void TLabelsEditor::showLabels(const TNotationMeasureLabelGroup &labels)
{
    mUpdating = true;
    mLabels.Assign(labels);
    setWindowTitle(labels.position != 0 ? tr("Labels below") : tr("Labels above"));
    ui->between->setChecked(labels.between);
    ui->listWidget->clear();
    for (const TNotationMeasureLabel *label : std::as_const(mLabels.labels))
        ui->listWidget->addItem(rowText(*label));
    // The editor may still show a label of the previous group, which must not be stored into the
    // new one.
    mCurrentIndex = -1;
    mUpdating = false;
    selectRow(mLabels.labels.isEmpty() ? -1 : 0);
}

void TLabelsEditor::storeCurrentLabel()
{
    // Does nothing while the widgets are being changed or when no label is shown, so callers may
    // run it at any time.
    if (mUpdating || mCurrentIndex < 0 || mCurrentIndex >= mLabels.labels.size())
        return;
    TNotationMeasureLabel *label = mLabels.labels.at(mCurrentIndex);
    label->html = ui->textEditor->isRichText();
    if (label->html) {
        label->text = ui->textEditor->html();
    } else {
        label->text = ui->textEditor->plainText();
        // The format at the text cursor stands for the whole plain label.
        const QTextCharFormat format = ui->textEditor->currentCharFormat();
        label->FontSet(format.font());
        label->colour = format.foreground().color();
        label->align = ui->textEditor->alignment();
    }
    // Keeps the row in step with the new text, or with the marker if the label has become rich
    // text.
    if (QListWidgetItem *item = ui->listWidget->item(mCurrentIndex))
        item->setText(rowText(*label));
}

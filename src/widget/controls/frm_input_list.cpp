#include "widget/controls/frm_input_list.h"

#include "ui_frm_input_list.h"

#include "core/int_text_list.h"

TfrmInputList::TfrmInputList(QWidget *parent, const TIntTextList &list, const QString &heading,
                             const QString &instruction, bool multipleSelection)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmInputList>())
    , mHeading(heading)
    , mInstruction(instruction)
{
    ui->setupUi(this);
    retranslateUi();
    ui->listBox->setValueList(list, 0, 0, false);
    ui->listBox->setSelectionMode(multipleSelection ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
}

TfrmInputList::~TfrmInputList() = default;

void TfrmInputList::on_btnOk_clicked()
{
    if (!ui->listBox->selectedValues(0).isEmpty()) {
        accept();
        return;
    }
    if (ui->listBox->selectionMode() == QAbstractItemView::ExtendedSelection)
        warning(QCoreApplication::translate("frmInputList", "Please select at least one entry."));
    else
        warning(QCoreApplication::translate("frmInputList", "Please select an entry."));
}

void TfrmInputList::retranslateUi()
{
    ui->retranslateUi(this);
    // The caller's texts replace the form's placeholders, also after a language change.
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(mHeading);
    ui->lblInstructions->setText(mInstruction);
}

QList<int> TfrmInputList::selectValues(QWidget *parent, const TIntTextList &list, const QString &heading,
                                       const QString &instruction, int minimumWidth, int minimumHeight)
{
    TfrmInputList chooser(parent, list, heading, instruction, true);
    chooser.setMinimumSize(minimumWidth, minimumHeight);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.ui->listBox->selectedValues(0);
}

#include "forms/admin/transpose_option_select.h"

#include "forms/admin/question_options_logging_p.h"

#include "ui_transpose_option_select.h"

#include <QtWidgets/QListWidget>

namespace {

const Qt::WindowFlags TransposeDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

} // namespace

TransposeOptionSelect::TransposeOptionSelect(TAppSession *session, QWidget *parent)
    : TKoldarForm(parent, TransposeDialogFlags)
    , ui(std::make_unique<Ui::TransposeOptionSelect>())
    , mSession(session)
{
    ui->setupUi(this);
    setModal(true);
    connect(ui->transpositions, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

TransposeOptionSelect::~TransposeOptionSelect() = default;

void TransposeOptionSelect::setTranspositions(const QList<Transpose::SelectedOption> &list,
                                              const Transpose::SelectedOption &current)
{
    mTranspositions = list;
    ui->transpositions->clear();
    for (const Transpose::SelectedOption &option : list)
        ui->transpositions->addItem(option.toText());
    const qsizetype row = list.indexOf(current);
    ui->transpositions->setCurrentRow(int(row), QItemSelectionModel::ClearAndSelect);
    if (row < 0)
        ui->transpositions->clearSelection();
    qCDebug(lcTransposeOptionSelect) << "setTranspositions:" << list.size() << "choices, current row" << row;
}

Transpose::SelectedOption TransposeOptionSelect::selectedTransposition() const
{
    const QList<QListWidgetItem *> selected = ui->transpositions->selectedItems();
    const int row = selected.isEmpty() ? -1 : ui->transpositions->row(selected.first());
    if (row < 0 || row >= mTranspositions.size())
        return Transpose::SelectedOption();
    return mTranspositions.at(row);
}

void TransposeOptionSelect::retranslateUi()
{
    ui->retranslateUi(this);
}

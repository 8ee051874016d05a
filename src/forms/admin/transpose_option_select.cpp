/*
 * Fills a one-column table from a list of transpositions and remembers the current row in
 * shownRow, which also indexes mTranspositions. setTranspositions stores the list and the wanted
 * row, and refreshList rebuilds the table from them. After that, the user's moves update shownRow
 * through the current item signal, and selectedTransposition reads the choice from it. Callers
 * therefore set the list before running the dialog and ask for the choice afterwards.
 */
#include "forms/admin/transpose_option_select.h"

#include "application/settings/program_settings.h"
#include "forms/admin/question_options_logging_p.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_transpose_option_select.h"

#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

const Qt::WindowFlags TransposeDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

constexpr int MinimumWidth = 300;
constexpr int MinimumHeight = 400;

} // namespace

TransposeOptionSelect::TransposeOptionSelect(TAppSession *session, QWidget *parent)
    : TKoldarForm(parent, TransposeDialogFlags)
    , ui(std::make_unique<Ui::TransposeOptionSelect>())
    , mSession(session)
{
    ui->setupUi(this);
    setModal(true);
    setWindowTitle(QStringLiteral(" "));
    const double scale = dpiScaleForWidget(this);
    // The minimum size follows the screen's scaling: at 1.5 it is 450 by 600.
    setMinimumSize(int(std::lround(MinimumWidth * scale)), int(std::lround(MinimumHeight * scale)));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    // Other buttons of the box have no effect here.
    connect(ui->drillButtons, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        if (ui->drillButtons->drillButton(button) == TDrillButtonBox::Submit)
            accept();
    });
    connect(ui->optionsList, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    applyTexts();
}

TransposeOptionSelect::~TransposeOptionSelect() = default;

void TransposeOptionSelect::setTranspositions(const QList<Transpose::SelectedOption> &list,
                                              const Transpose::SelectedOption &current)
{
    mTranspositions = list;
    // A choice that is not in the list gives -1, which refreshList turns into the first row.
    shownRow = int(list.indexOf(current));
    refreshList();
}

// Rebuilding moves the table's current cell, so updating stops the slot from overwriting shownRow
// before it has been used. Afterwards shownRow is read back from the table, which settles the
// fallback: three choices with shownRow -1 end at row 0, and an empty list ends at -1.
void TransposeOptionSelect::refreshList()
{
    updating = true;
    qCDebug(lcTransposeOptionSelect) << "refreshList: showing" << updating << "shownRow" << shownRow << "row"
                                     << ui->optionsList->currentRow();
    {
        TWidgetRefreshGuard guard(ui->optionsList);
        ui->optionsList->clearSelection();
        ui->optionsList->setRowCount(int(mTranspositions.size()));
        // Rows are written in list order, and selectedTransposition relies on this when it uses a
        // row number as a list index.
        for (int row = 0; row < mTranspositions.size(); ++row)
            ui->optionsList->setCell(row, 0, mTranspositions.at(row).toText(), row);
        if (shownRow >= 0 && shownRow < mTranspositions.size())
            ui->optionsList->setCurrentCell(shownRow, 0);
        else if (!mTranspositions.isEmpty())
            ui->optionsList->setCurrentCell(0, 0);
        else
            ui->optionsList->setCurrentItem(nullptr);
        ui->optionsList->resizeRowsToContents();
    }
    updating = false;
    shownRow = ui->optionsList->currentRow();
}

Transpose::SelectedOption TransposeOptionSelect::selectedTransposition() const
{
    if (shownRow < 0 || shownRow >= mTranspositions.size())
        return defaultOption;
    return mTranspositions.at(shownRow);
}

void TransposeOptionSelect::on_optionsList_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    qCDebug(lcTransposeOptionSelect) << "optionsList_currentItemChanged: showing" << updating << "shownRow" << shownRow
                                     << "row" << (current ? current->row() : -1);
    // Only changes made outside refreshList count, such as a click or an arrow key.
    if (!updating)
        shownRow = ui->optionsList->currentRow();
}

void TransposeOptionSelect::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("admin/library_question_multi_choices.html"), QString());
}

// Called from both the constructor and retranslateUi, so the button keeps this dialog's wording
// after a change of language.
void TransposeOptionSelect::applyTexts()
{
    if (QPushButton *preview = ui->drillButtons->button(TDrillButtonBox::Submit)) {
        preview->setText(tr("Preview"));
        preview->setToolTip(tr("Use only the selected transposition in the drill."));
    }
}

void TransposeOptionSelect::retranslateUi()
{
    ui->retranslateUi(this);
    // Comes after the form's own texts are applied, as those may include a window title.
    setWindowTitle(QStringLiteral(" "));
    applyTexts();
}

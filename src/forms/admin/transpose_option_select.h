#pragma once

#include "notation/transpose/transpose_selected_option.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QList>

#include <memory>

class QTableWidgetItem;
class TAppSession;

namespace Ui {
class TransposeOptionSelect;
}

// A dialog in which a teacher picks one of a question's transpositions for a preview, so
// that the drill uses only that one. "Preview" or a double click accepts it; its close
// button cancels it.
class TransposeOptionSelect : public TKoldarForm
{
    Q_OBJECT

public:
    TransposeOptionSelect(TAppSession *session, QWidget *parent);
    ~TransposeOptionSelect() override;

    // Shows the choices in their order; the first one equal to current is the current row,
    // else the first row.
    void setTranspositions(const QList<Transpose::SelectedOption> &list, const Transpose::SelectedOption &current);
    // The choice of the current row; the default (not valid) one when there is none.
    Transpose::SelectedOption selectedTransposition() const;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_optionsList_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);

private:
    void refreshList();
    void applyTexts();

    std::unique_ptr<Ui::TransposeOptionSelect> ui;
    [[maybe_unused]] TAppSession *mSession;
    bool updating = false;
    int shownRow = -1;
    Transpose::SelectedOption defaultOption;
    QList<Transpose::SelectedOption> mTranspositions;
};

#pragma once

#include "notation/transpose/transpose_selected_option.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QList>

#include <memory>

class TAppSession;

namespace Ui {
class TransposeOptionSelect;
}

// A dialog in which a teacher picks one of a question's transpositions for a preview, so
// that the drill uses only that one. The question option dialogs build on it.
class TransposeOptionSelect : public TKoldarForm
{
    Q_OBJECT

public:
    TransposeOptionSelect(TAppSession *session, QWidget *parent);
    ~TransposeOptionSelect() override;

    // Shows the choices in their order, the one equal to current selected (none when no
    // choice is equal).
    void setTranspositions(const QList<Transpose::SelectedOption> &list, const Transpose::SelectedOption &current);
    // The selected choice; the untransposed default when none is selected.
    Transpose::SelectedOption selectedTransposition() const;

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::TransposeOptionSelect> ui;
    [[maybe_unused]] TAppSession *mSession;
    QList<Transpose::SelectedOption> mTranspositions;
};

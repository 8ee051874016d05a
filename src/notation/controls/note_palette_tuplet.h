#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

namespace Ui {
class frmInputTuplet;
}

// The small dialog that asks for a tuplet ratio: "left" notes in the time of "right" ones.
// It has no buttons: closing the window confirms the ratio, and a ratio the notation
// cannot take is refused with a warning that keeps the dialog open.
class TfrmInputTuplet : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TfrmInputTuplet(QWidget *parent);
    ~TfrmInputTuplet() override;

    // Both counts lie in 2..16; values outside are clamped.
    void setRatio(int left, int right);
    void ratio(int &left, int &right) const;
    // Why a ratio cannot be taken, empty when it can: left must lie between half of right
    // and twice right, and differ from it.
    static QString ratioProblem(int left, int right);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::frmInputTuplet> ui;
};

#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TNotation;
class TZBeaDrill;

namespace Ui {
class TZBeaDrillForm;
}

// The window in which the student draws the beams of a beaming question on its rhythm of
// unbeamed notes; Clear Beams takes every beam away again.
class TZBeaDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZBeaDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZBeaDrillForm() override;

    void showDrill() override;
    void scrapeDrill() override;
    // Takes the marking colours off the drawn beams, which stay.
    void retry() override;
    void retranslateUi() override;

    TNotation *notation() const;

protected:
    void clearAnswer_clicked() override;

private:
    TZBeaDrill *mDrill = nullptr;
    std::unique_ptr<Ui::TZBeaDrillForm> ui;
};

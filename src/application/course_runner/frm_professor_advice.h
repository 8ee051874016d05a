#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

namespace Ui {
class frmProfessorAdvice;
}

// Recommends a level change during free practice: the next level after good results,
// the previous one after poor results. "No Thanks!" is offered only when the student may
// decline. The dialog ends only through a shown button: Escape and a close by the window
// system are ignored, so advice without "No Thanks!" cannot be declined by closing it.
class TfrmProfessorAdvice : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmProfessorAdvice(bool nextLevel, bool allowDecline, QWidget *parent);
    ~TfrmProfessorAdvice() override;

    // Runs the dialog modally; true when the student accepts the level change.
    static bool ask(bool nextLevel, bool allowDecline, QWidget *parent);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void applyTexts();

    std::unique_ptr<Ui::frmProfessorAdvice> ui;
    bool mNextLevel;
};

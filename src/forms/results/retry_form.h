#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

class QAbstractButton;
class TDrill;

namespace Ui {
class RetryForm;
}

// Asks, after a wrong answer that the drill lets the student try again, whether to try
// again: the school's retry text as title, Yes and No. Opening it plays the wrong-answer
// sound when the settings switch it on.
class TRetryForm : public TKoldarForm
{
    Q_OBJECT

public:
    TRetryForm(TDrill *drill, bool ignoreSpace, QWidget *parent);
    ~TRetryForm() override;

    // Runs the dialog modally, clear of the answer in the window it asks about
    // (placeClearOfTheAnswer); true exactly when the user chose Yes.
    static bool ask(TDrill *drill, bool ignoreSpace, QWidget *parent);

    // Dialog results.
    static constexpr int RetryChosen = 2;

public Q_SLOTS:
    void on_buttons_clicked(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    bool mIgnoreSpace = false;
    std::unique_ptr<Ui::RetryForm> ui;
};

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

    // Runs the dialog modally; true exactly when the user chose Yes.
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
    // Where the dialog hides none of the scores and answer fields (line and text edits) of
    // the window it asks about: below them in the window, else above them, else below, above
    // or beside the window on its screen; where every place hides some, the one that hides
    // least. A window without them leaves the dialog where it opens.
    void placeClearOfTheAnswer();

    bool mIgnoreSpace = false;
    std::unique_ptr<Ui::RetryForm> ui;
};

#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class QRadioButton;
class TButtonGroup;
class TZInsRecDrill;

namespace Ui {
class TZInsRecDrillForm;
}

// The drill window of the instrument recognition topic: up to six instrument names as
// radio buttons. It plays the question's recording itself, loading it again at every play,
// and loads the recording of the instrument chosen when the answer is taken, so that the
// result page can play both. On a computer without a sound output the question says that
// it cannot be played and takes no answer; in practice it offers the next question.
class TZInsRecDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZInsRecDrillForm(TZInsRecDrill *drill, QWidget *parent);
    // Stops every sound and input first.
    ~TZInsRecDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void playQuestion() override;
    void scrapeDrill() override;

    TButtonGroup *answerButtons() const { return mButtons; }
    QRadioButton *answerButton(int id) const;

protected:
    void retranslateUi() override;

private:
    TZInsRecDrill *recognitionDrill;
    TButtonGroup *mButtons;
    std::unique_ptr<Ui::TZInsRecDrillForm> ui;
};

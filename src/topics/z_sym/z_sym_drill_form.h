#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class QLabel;
class QRadioButton;
class TButtonGroup;
class TZSymDrill;

namespace Ui {
class TZSymDrillForm;
}

// The drill window of the musical symbols topic: the symbol's picture under "Define:" and
// five meanings, one of which the student ticks. It plays nothing and takes no MIDI input.
class TZSymDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZSymDrillForm(TZSymDrill *drill, QWidget *parent);
    ~TZSymDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

    // The answer button with the id (0 to 4); null outside.
    QRadioButton *answerButton(int id) const;
    QLabel *questionLabel() const;

protected:
    void retranslateUi() override;

private:
    TButtonGroup *buttons;
    TZSymDrill *symbolDrill;
    std::unique_ptr<Ui::TZSymDrillForm> ui;
};

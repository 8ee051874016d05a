#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TButtonGroup;
class TZSolDrill;

namespace Ui {
class TZSolDrillForm;
}

// The drill window of the solfege hand-sign topic: a fixed instruction, the picture of the
// hand sign asked and the seven syllables to tick one of, each button's id its degree. It
// plays nothing, shows no staff and takes no MIDI input.
class TZSolDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZSolDrillForm(TDrill *drill, QWidget *parent);
    ~TZSolDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    // Also puts back the designer syllables until the next question is shown.
    void retranslateUi() override;

private:
    TZSolDrill *solDrill;
    std::unique_ptr<Ui::TZSolDrillForm> ui;
    TButtonGroup *degreeGroup;
};

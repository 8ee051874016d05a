#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TButtonGroup;
class TZChoScaRelDrill;

namespace Ui {
class TZChoScaRelDrillForm;
}

// The drill window of the chord-scale relationship topic: the question sentence, the
// chord as a jazz symbol and up to six scale names to tick one of. It plays nothing.
class TZChoScaRelDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZChoScaRelDrillForm(TDrill *drill, QWidget *parent);
    ~TZChoScaRelDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    void retranslateUi() override;

private:
    TButtonGroup *answerGroup;
    TZChoScaRelDrill *choScaRelDrill;
    std::unique_ptr<Ui::TZChoScaRelDrillForm> ui;
};

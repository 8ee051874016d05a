#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TButtonGroup;
class TZScaHomKeyDrill;

namespace Ui {
class TZScaHomKeyDrillForm;
}

// The drill window of the scale home key topic: the question sentence and, for question
// type 1, six scales on tonics to tick one of; for type 2 a degree and a source scale to
// tick. It plays nothing and shows no notation.
class TZScaHomKeyDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZScaHomKeyDrillForm(TDrill *drill, QWidget *parent);
    ~TZScaHomKeyDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    void retranslateUi() override;

private:
    TZScaHomKeyDrill *homeKeyDrill;
    TButtonGroup *answerGroup;
    TButtonGroup *degreeGroup;
    TButtonGroup *scaleGroup;
    std::unique_ptr<Ui::TZScaHomKeyDrillForm> ui;
};

#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class QRadioButton;
class TButtonGroup;
class TNotation;
class TZMetRecDrill;

namespace Ui {
class TZMetRecDrillForm;
}

// The window of a metre recognition question: the instruction, the score, and up to six
// radio buttons with the time signatures or metre types to choose from, or, for the
// bar-line question, the rhythm in one bar on a score that takes bar lines from the mouse.
class TZMetRecDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 6;

    TZMetRecDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZMetRecDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;
    void playQuestion() override;

    TNotation *notation() const;
    QRadioButton *answerButton(int id) const;

protected:
    void retranslateUi() override;
    // Puts the whole rhythm back into one bar, ready for bar lines.
    void clearAnswer_clicked() override;

private:
    TZMetRecDrill *metreDrill = nullptr;
    TButtonGroup *answerGroup = nullptr;
    std::unique_ptr<Ui::TZMetRecDrillForm> ui;
};

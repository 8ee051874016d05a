#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TNotation;
class TZInsRanDrill;

namespace Ui {
class TZInsRanDrillForm;
}

// The window of an instrument ranges question: the question, the four range bars in the
// notation, where a click on a bar chooses it and moves the highlight there, and Submit.
class TZInsRanDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZInsRanDrillForm(TZInsRanDrill *drill, QWidget *parent);
    ~TZInsRanDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    // The answer is written when a bar is clicked.
    void scrapeDrill() override {}

    TNotation *notation() const;

public Q_SLOTS:
    void on_notation_Clicked();

protected:
    void retranslateUi() override;

private:
    // Every measure of the bar takes the colour; nothing for a bar outside the score.
    void colourBar(int barIndex, bool highlighted);

    std::unique_ptr<Ui::TZInsRanDrillForm> ui;
    TZInsRanDrill *rangeDrill = nullptr;
};

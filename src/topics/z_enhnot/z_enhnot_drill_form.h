#pragma once

#include "topics/drill/drill_silent_form.h"

#include <memory>

class TButtonGroup;
class TZEnhNotDrill;

namespace Ui {
class TZEnhNotDrillForm;
}

// The window of an enharmonic-notes question: the instruction, a one-bar staff, and
// either six note names to choose from (the question note stands in the bar) or an empty
// bar into which the student clicks one whole note, its accidental from the palette's five
// accidental buttons. Choices 0 to 2 run down the left column, 3 to 5 down the right. It
// plays nothing and takes no MIDI input.
class TZEnhNotDrillForm : public TSilentDrillForm
{
    Q_OBJECT

public:
    TZEnhNotDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZEnhNotDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;
    // The focus goes to the staff for clicking into, else to the answers.
    void retry() override;

protected:
    void retranslateUi() override;

private:
    bool entering() const;

    TZEnhNotDrill *enharmonicDrill;
    std::unique_ptr<Ui::TZEnhNotDrillForm> ui;
    TButtonGroup *answerGroup;
};

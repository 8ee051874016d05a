#pragma once

#include "topics/drill/drill_silent_form.h"

#include <memory>

class TButtonGroup;
class TZRhyNotDrill;

namespace Ui {
class TZRhyNotDrillForm;
}

// The window of a note value question: the instruction, the note or rest alone on a
// treble staff and up to six value names to choose from. It plays nothing.
class TZRhyNotDrillForm : public TSilentDrillForm
{
    Q_OBJECT

public:
    TZRhyNotDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZRhyNotDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    void retranslateUi() override;

private:
    TButtonGroup *answerGroup;
    TZRhyNotDrill *valueDrill;
    std::unique_ptr<Ui::TZRhyNotDrillForm> ui;
};

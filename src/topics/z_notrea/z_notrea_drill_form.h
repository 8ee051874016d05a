#pragma once

#include "topics/drill/drill_silent_form.h"

#include <memory>

class TButtonGroup;
class TZNotReaDrill;

namespace Ui {
class TZNotReaDrillForm;
}

// The window of a note-reading question: the instruction, a staff, and either six note
// names to choose from (the note is shown on the staff) or an empty staff in the
// question's clef, with the palette's five accidental buttons, into which the student
// clicks the named note as a whole note. It plays nothing and takes no MIDI input.
class TZNotReaDrillForm : public TSilentDrillForm
{
    Q_OBJECT

public:
    TZNotReaDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZNotReaDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;
    // The focus goes to the staff for clicking into, else to the choices.
    void retry() override;

protected:
    void retranslateUi() override;

private:
    bool entering() const;

    TButtonGroup *answerGroup;
    TZNotReaDrill *noteDrill;
    std::unique_ptr<Ui::TZNotReaDrillForm> ui;
};

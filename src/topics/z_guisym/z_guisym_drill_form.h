#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class QRadioButton;
class TButtonGroup;
class TGuitarTab;
class TZGuiSymDrill;

namespace Ui {
class TZGuiSymDrillForm;
}

// The drill window of the guitar chord symbol topic: the question's fret diagram and up
// to four chord symbols, one of which the student ticks. It plays nothing and takes no
// MIDI input.
class TZGuiSymDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZGuiSymDrillForm(TZGuiSymDrill *drill, QWidget *parent);
    ~TZGuiSymDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

    // The answer button with the id (0 to 3); null outside.
    QRadioButton *answerButton(int id) const;
    TGuitarTab *guitarTab() const;

protected:
    void retranslateUi() override;

private:
    TButtonGroup *buttons;
    TZGuiSymDrill *symbolDrill;
    std::unique_ptr<Ui::TZGuiSymDrillForm> ui;
};

#pragma once

#include "topics/drill/drill_form.h"

#include <array>
#include <memory>

class QRadioButton;
class TButtonGroup;
class TLabelWidget;
class TZDiaChoDrill;

namespace Ui {
class TZDiaChoDrillForm;
}

// The window of a diatonic chord question. Naming questions show the chord on a staff and
// offer the drill's chords as up to six radio buttons, each with its label beside it (a
// click on the label checks the button); writing questions give the chord's first note
// when the level asks for it and take the notes entered on the staff.
class TZDiaChoDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int AnswerCount = 6;

    TZDiaChoDrillForm(TZDiaChoDrill *drill, QWidget *parent = nullptr);
    ~TZDiaChoDrillForm() override;

    // The drill services.
    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

    // Answer button i (0 to 5) and its label; null outside.
    QRadioButton *answerButton(int i) const;
    TLabelWidget *answerLabel(int i) const;

protected:
    void retranslateUi() override;

private:
    void showLabels();

    std::unique_ptr<Ui::TZDiaChoDrillForm> ui;
    TZDiaChoDrill *chordDrill = nullptr;
    TButtonGroup *answerGroup = nullptr;
    std::array<QRadioButton *, AnswerCount> answers{};
    std::array<TLabelWidget *, AnswerCount> labels{};
};

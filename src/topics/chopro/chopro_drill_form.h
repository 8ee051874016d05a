#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TChoProDrill;
class TNotationController;

namespace Ui {
class TChoProDrillForm;
}

// The window of a chord progression question: the instruction with the tonality, the
// progression score the drill builds, the chord palettes for the chord symbols, the note
// palette for the voices of aural drills, the drill buttons and the play controls. The answer
// is the score itself; scrapeDrill hands a copy to the drill.
class TChoProDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TChoProDrillForm(TChoProDrill *drill, QWidget *parent = nullptr);
    ~TChoProDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void playQuestion() override;
    void retry() override;
    void scrapeDrill() override;

    TNotationController *controller() const { return notationController; }

protected:
    void clearAnswer_clicked() override;
    void retranslateUi() override;

private:
    void setupChordPalettes();

    std::unique_ptr<Ui::TChoProDrillForm> ui;
    TChoProDrill *progressionDrill = nullptr;
    TNotationController *notationController = nullptr;
    bool aural = false;
};

#pragma once

#include "topics/drill/drill_form.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

class TChoProDrill;
class TMidiMixerWidget;
class TNotationController;

namespace Ui {
class TChoProDrillForm;
}

// The window of a chord progression question: the instruction with the tonality, the
// progression score the drill builds, the chord palettes for the chord symbols, the note
// palette for the voices of aural drills, the drill buttons, the play controls and the MIDI
// mixer. The answer is the score itself; scrapeDrill hands a copy to the drill.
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
    TMidiMixerWidget *mixer() const;
    // The rows to clear among the clearable ones (0 Bass .. 3 Soprano, 4 the chord symbols),
    // as ticked in the clear dialog: the voices from the soprano down, then the chord symbols;
    // none when the dialog is cancelled.
    QList<int> chooseElementsToClear(const QList<int> &clearable);

protected:
    void clearAnswer_clicked() override;
    void playAnswer_clicked() override;
    void retranslateUi() override;

private:
    void setupChordPalettes();
    // The voice row's notes given again without pitches, as the question gave them.
    void clearVoice(int row);

    std::unique_ptr<Ui::TChoProDrillForm> ui;
    TChoProDrill *progressionDrill = nullptr;
    TNotationController *notationController = nullptr;
    QPointer<TMidiMixerWidget> mixerWindow;
    bool aural = false;
};

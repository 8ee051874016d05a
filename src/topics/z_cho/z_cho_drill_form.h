#pragma once

#include "content/music/note_name.h"
#include "topics/drill/drill_form.h"

#include <array>
#include <memory>

class QRadioButton;
class TButtonGroup;
class TZChoDrill;

namespace Ui {
class TZChoDrillForm;
}

// The window of a chord question of either chord topic. Naming questions show the chord
// (a voiced one on a grand staff), or only on the on-screen instrument, and offer the
// drill's chords as up to six radio buttons; writing questions show the chord's first note
// and take the rest from the notation, an on-screen instrument or a MIDI keyboard.
class TZChoDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int AnswerCount = 6;

    TZChoDrillForm(TZChoDrill *drill, QWidget *parent = nullptr);
    ~TZChoDrillForm() override;

    // The drill services.
    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

    // Answer button i (0 to 5); null outside.
    QRadioButton *answerButton(int i) const;

public Q_SLOTS:
    void notationClicked();
    void noteOn(TNoteNameNS::TNoteName noteName, int octave);
    void noteOff(TNoteNameNS::TNoteName noteName, int octave);

protected:
    void retranslateUi() override;
    void clearAnswer_clicked() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

private:
    void showIdentifyQuestion();
    void showEnterQuestion();
    // Makes the notation, the on-screen instrument and the MIDI hub agree on the entered
    // chord: from the instrument or the MIDI keyboard (fromInput), else from the notation.
    void syncEnteredNotes(bool fromInput, bool fromMidi);

    std::unique_ptr<Ui::TZChoDrillForm> ui;
    TZChoDrill *chordDrill = nullptr;
    TButtonGroup *answerGroup = nullptr;
    std::array<QRadioButton *, AnswerCount> answers{};
};

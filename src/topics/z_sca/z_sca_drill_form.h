#pragma once

#include "content/music/note_name.h"
#include "topics/drill/drill_form.h"

#include <array>
#include <memory>

class QRadioButton;
class TButtonGroup;
class TZScaDrill;

namespace Ui {
class TZScaDrillForm;
}

// The window of a scale question. A click-in question gives the scale's first note and
// takes the rest from the staff, an on-screen instrument or a MIDI keyboard, one whole note
// per pressed key; a fix question shows the altered scale for correcting on the staff; an
// identify question shows the scale (or only presses it on the controller) and offers the
// drill's scale names on up to six radio buttons, down two columns.
class TZScaDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int AnswerCount = 6;

    TZScaDrillForm(TZScaDrill *drill, QWidget *parent = nullptr);
    ~TZScaDrillForm() override;

    // The drill services.
    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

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
    // The staff holds the given first note alone, the instruments and the hub hold it, and
    // entry is set up for the rest.
    void showEntry();
    void showIdentify();
    // The measure holds one whole note per pressed pitch, from the hub or the on-screen
    // instrument.
    void updateAnswerFromInput(bool fromHub);

    std::unique_ptr<Ui::TZScaDrillForm> ui;
    TZScaDrill *scaleDrill = nullptr;
    TButtonGroup *answerButtons = nullptr;
    std::array<QRadioButton *, AnswerCount> answers{};
};

#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/pitch_list.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QList>

#include <array>
#include <memory>

class QRadioButton;
class TButtonGroup;
class TZIntDrill;

namespace Ui {
class TZIntDrillForm;
}

// The window of an interval question. Identify and inverse questions show the interval
// and offer the drill's interval names as radio buttons, filled down the columns of the
// answer frame, compound intervals from a column of their own. Notate questions show the
// first note and take the second from the notation, an on-screen instrument or a MIDI
// keyboard; only the newest entered note stays beside the given one.
class TZIntDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int AnswerRows = 7;
    static constexpr int AnswerColumns = 5;
    static constexpr int AnswerCount = AnswerRows * AnswerColumns;

    TZIntDrillForm(TZIntDrill *drill, QWidget *parent = nullptr);
    ~TZIntDrillForm() override;

    // The drill services.
    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

    // The answer button at a place of the answer frame's grid.
    QRadioButton *answerButton(int row, int column) const;

public Q_SLOTS:
    void notationClicked();
    void noteOn(TNoteNameNS::TNoteName noteName, int octave);
    void noteOff(TNoteNameNS::TNoteName noteName, int octave);

protected:
    void retranslateUi() override;
    void clearAnswer_clicked() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

    // The note entered last beside the given one; no note when there is none.
    TPitch lastPitch;

private:
    bool notateQuestion() const;
    // Puts the answer buttons of the drill's intervals into the answer frame.
    void showChoices();
    // The notation holds the given first note alone, the instruments and the hub hold it
    // as fixed, and entry is set up for the second note.
    void startNoteEntry();
    // The pitches replace the notes of the first measure as one chord; the question's
    // first note stays marked as given.
    void loadEnteredPitches(const TPitchList &pitches);
    void updateFromInstrument(bool fromHub);
    // What follows every entered note: the hub's next expected note, and the entered
    // pitch that the next one replaces.
    void entryDone(TPitchList pitches);
    // The first note of the question: the note that is given in a notate question.
    TPitch givenPitch() const;

    std::unique_ptr<Ui::TZIntDrillForm> ui;
    TZIntDrill *intervalDrill = nullptr;
    TButtonGroup *answerGroup = nullptr;
    // The answer buttons by grid place: column * AnswerRows + row.
    std::array<QRadioButton *, AnswerCount> answers{};
};

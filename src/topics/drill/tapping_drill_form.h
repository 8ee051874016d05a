#pragma once

#include "content/music/note_name.h"
#include "topics/drill/drill_silent_form.h"
#include "topics/drill/drill_tapping.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

class TMetronomeOptions;
class TTappingDrill;

// What the forms of the tapping topics share: the recorder that writes the student's taps
// into the drill's tapping question, the metronome that ends the question once the
// recorder finds the tapping over, the MIDI keys as taps of the two hands, and the buttons
// that have nothing to do because the taps are in the question already. A form whose
// taps come another way connects the MIDI hub itself.
class TTappingDrillForm : public TSilentDrillForm
{
    Q_OBJECT

public:
    // tapDrill is the drill as the form's topic's own kind, null when it is not one; the
    // form's messages go to log.
    TTappingDrillForm(TDrill *drill, TTappingDrill *tapDrill, QWidget *parent, const QLoggingCategory &log);
    ~TTappingDrillForm() override;

    void scrapeDrill() override;
    const TDrillTapping &recorderState() const { return mTapping; }

public Q_SLOTS:
    // A MIDI key below middle C taps the left hand, from middle C up the right.
    void noteOn(TNoteNameNS::TNoteName noteName, int octave);
    // Asked on every tick of the player: ends the question once the tapping is over.
    void metronomeSlot();

protected:
    void connectMidiHub() override;
    void disconnectMidiHub() override;

    void tap(Tapping::TapKey key);
    // Loads the sounds of the question's tap drums; a sound that fails is logged.
    void updateTapWaves();
    // Before the first tap of a try: false, doing nothing else, without a drill.
    bool resetRecorder();
    // Takes taps from the MIDI keyboard (when the settings say so) and starts the
    // metronome; openWaveOutput opens the wave output in between.
    void startTapping(const TMetronomeOptions &metronome, const QString &beatGrouping, bool openWaveOutput);
    // Without a stored size the form is as wide as the given share of its window, and at
    // least 700 pixels (scaled).
    void setDefaultWidth(double windowShare);
    const QLoggingCategory &log() const { return *mLog; }

    TDrillTapping mTapping;

private:
    TTappingDrill *mTapDrill = nullptr;
    const QLoggingCategory *mLog = nullptr;
};

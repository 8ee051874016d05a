#pragma once

#include "widget/drill/tapping.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>
#include <QtCore/QString>

class TMidiPlay;

namespace Tapping {
class Question;
}

// What a drill form keeps while the student taps: the sounds of the tap drums, loaded
// once and kept across questions until a drum changes, and the recorder's state for the
// current question (see Tapping::Recorder).
class TDrillTapping
{
    Q_DECLARE_TR_FUNCTIONS(TDrillTapping)

public:
    // Loads the sounds of the question's drums that are not loaded yet; the error text,
    // empty when the sounds are ready. A drum is taken as loaded even when its load
    // failed, so a missing sound is reported once.
    QString updateTapWaves(const Tapping::Question &question);
    // Copies the drum's sound from the MIDI drum list; an error text, empty on success.
    static QString loadTapWave(QByteArray &wave, int drumNumber);

    QByteArray tapWaveLeft;
    QByteArray tapWaveRight;
    int drumLeft = 0;  // drum whose sound is in tapWaveLeft; 0 none
    int drumRight = 0; // the same for tapWaveRight
    bool started = false; // the first tap was seen (metronome mode)
    int ticksEndTime = 0; // tapping ends here; 0 or less no end time
    int ticksFirstTap = 0; // tap times count from here (metronome mode)
    int ticksLast = 0;
    // Metronome mode: the count-in ends here; a tap before it (less the allowed error, an
    // early first beat) is heard and not recorded. 0: no count-in. Set after each reset.
    int ticksCountIn = 0;
};

Q_DECLARE_METATYPE(TDrillTapping)

// Recording the student's taps against the MIDI player's clock. The player is the audio
// system's unless one is given (the form's own, or a test's).
namespace Tapping::Recorder {

// Before the first tap of a question.
void reset(TDrillTapping &state, Question &question);
// Records one tap at the current playback position, less the MIDI output's latency and
// the latency adjustment the program settings give (none while nothing is heard), and
// sounds it. In metronome mode a tap in the count-in is only sounded.
void recordTap(TDrillTapping &state, Question &question, TapKey key, TMidiPlay *player = nullptr);
// Asked on every metronome tick: whether tapping is over.
bool hasEnded(const TDrillTapping &state, const Question &question, TMidiPlay *player = nullptr);
// Sounds the drum of the key: a drum note on channel 10 when the settings send taps to
// the MIDI output, else the drum's sound through the wave output.
void playTapSound(const TDrillTapping &state, const Question &question, TapKey key, TMidiPlay *player = nullptr);

} // namespace Tapping::Recorder

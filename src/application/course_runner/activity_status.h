#pragma once

#include <QtCore/QString>

class TDrill;

// What a runner shows in the activity toolbar: its texts and which controls apply. Every
// runner fills one and hands it to TActivityToolBar::setStatus whenever its state changes;
// a default record has empty texts and false flags.
struct TActivityStatus
{
    QString title;
    QString subtitle;
    // Also makes the toolbar's window show tooltips while inactive, when not empty.
    QString subtitleToolTip;
    QString countText;
    QString scoreText;
    QString requiredText;
    bool showLevelButtons = false;
    // Both apply only with showLevelButtons.
    bool nextLevelEnabled = false;
    bool previousLevelEnabled = false;
    bool showTimers = false;
    bool showTempo = false;
    bool tempoEnabled = false;
    // The metronome shows only with showTempo.
    bool showMetronome = false;
    bool metronomeOn = false;
    bool showSpeaker = false;
    bool showMixer = false;
    // With showMixer: the mixer button takes the state the user last set, and the toolbar
    // passes it on to the question runner.
    bool restoreMixer = false;
    bool hideControllers = false;

    // The controllers of a running drill: tempo, metronome, the speaker (not for a singing
    // topic) and the mixer, as the drill allows them.
    void setDrillControllers(const TDrill &drill);
};

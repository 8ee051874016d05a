#pragma once

#include "sound/midi/player/midi_play.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

// The beats of the MIDI player shown as they pass, for the tapping forms: the bars of a
// count-in counted as such, then each bar's beats with the current one in bold, so that a
// count-in and a metronome are seen as well as heard. While the player keeps time with no
// output to be heard, it says so first. It follows the player while it is shown.
class TDrillBeatCounter : public QLabel
{
    Q_OBJECT

public:
    explicit TDrillBeatCounter(QWidget *parent = nullptr);

    // The ticks of count-in that playing starts with (0: none).
    void setCountInTicks(int ticks) { mCountInTicks = ticks; }
    int countInTicks() const { return mCountInTicks; }

    // The text for a position of the player, the count-in ticks given, heard or not.
    static QString textFor(const TMidiPlay::TBeatPosition &position, int countInTicks, bool silent);

    // Shows where the player stands now.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer mPoll;
    int mCountInTicks = 0;
};

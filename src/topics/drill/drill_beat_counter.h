#pragma once

#include "sound/midi/player/midi_play.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

// The beats of the MIDI player shown as they pass, for the tapping forms: the bars of a
// count-in counted as such, then each bar's beats with the current one in bold, so that a
// count-in and a metronome are seen as well as heard. While the player keeps time with no
// output to be heard, it says so first. It follows the player while it is shown.
//
// Its room on the form is that of the longest text it may show for the question (the
// count-in and every beat of the bar, the note of no sound where nothing is heard), not that
// of the text it shows now: nothing beside or below it moves as the beats pass, the count-in
// ends or the player stops.
class TDrillBeatCounter : public QLabel
{
    Q_OBJECT

public:
    explicit TDrillBeatCounter(QWidget *parent = nullptr);

    // The ticks of count-in that playing starts with (0: none).
    void setCountInTicks(int ticks);
    int countInTicks() const { return mCountInTicks; }

    // The text for a position of the player, the count-in ticks given, heard or not.
    static QString textFor(const TMidiPlay::TBeatPosition &position, int countInTicks, bool silent);

    // Shows where the player stands now.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Every text the counter may show for its question, as far as the player tells now.
    QStringList roomTexts() const;
    // Measures those texts again when they or the counter's font have changed.
    void measureRoom() const;

    QTimer mPoll;
    int mCountInTicks = 0;
    // The most beats of a bar, and whether nothing was heard, since the counter was made:
    // the room they took is kept.
    int mBeatsSeen = 0;
    bool mSilentSeen = false;
    // The texts last measured, on a label of the counter's look that is never shown.
    mutable QLabel mMeasure;
    mutable QStringList mMeasuredTexts;
    mutable QString mMeasuredFont;
    mutable QSize mRoomHint;
    mutable QSize mRoomMinimum;
    mutable QHash<int, int> mRoomHeights;
};

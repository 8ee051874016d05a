#pragma once

#include "content/music/note_name.h"
#include "widget/drill/tapping.h"

#include <QtCore/QObject>

class QWidget;

// The taps of the tapping drill forms from the keyboard and the mouse on one widget, and
// the hand of a tap played on a MIDI keyboard. With one hand, the space bar and every mouse
// button tap the one hand's key. With two, F and the left mouse button tap the left hand,
// J and the right button the right hand. Auto-repeated keys are ignored. The events go on
// to the widget as before.
class TDrillTapInput : public QObject
{
    Q_OBJECT

public:
    // Watches target's events; with one hand, every tap is of oneHandKey.
    TDrillTapInput(QWidget *target, Tapping::TapKey oneHandKey);

    void setTwoHands(bool twoHands) { mTwoHands = twoHands; }
    bool twoHands() const { return mTwoHands; }

    // A MIDI note below middle C taps the left hand, from middle C up the right.
    static Tapping::TapKey handOfNote(TNoteNameNS::TNoteName noteName, int octave);

Q_SIGNALS:
    void tapped(Tapping::TapKey key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mousePressed(Qt::MouseButton button);
    void keyPressed(int key);

    QWidget *mTarget = nullptr;
    Tapping::TapKey mOneHandKey = Tapping::tkLeft;
    bool mTwoHands = false;
};

#include "topics/drill/drill_tap_input.h"

#include "content/music/pitch.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace {

constexpr int MiddleC = 60;

} // namespace

TDrillTapInput::TDrillTapInput(QWidget *target, Tapping::TapKey oneHandKey)
    : QObject(target)
    , mTarget(target)
    , mOneHandKey(oneHandKey)
{
    target->installEventFilter(this);
}

Tapping::TapKey TDrillTapInput::handOfNote(TNoteNameNS::TNoteName noteName, int octave)
{
    return TPitch(noteName, octave).midiNote() >= MiddleC ? Tapping::tkRight : Tapping::tkLeft;
}

bool TDrillTapInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mTarget) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            mousePressed(static_cast<QMouseEvent *>(event)->button());
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Holding a key down is one tap.
            if (!key->isAutoRepeat())
                keyPressed(key->key());
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TDrillTapInput::mousePressed(Qt::MouseButton button)
{
    if (!mTwoHands)
        Q_EMIT tapped(mOneHandKey);
    else if (button == Qt::LeftButton)
        Q_EMIT tapped(Tapping::tkLeft);
    else if (button == Qt::RightButton)
        Q_EMIT tapped(Tapping::tkRight);
}

void TDrillTapInput::keyPressed(int key)
{
    if (!mTwoHands) {
        if (key == Qt::Key_Space)
            Q_EMIT tapped(mOneHandKey);
    } else if (key == Qt::Key_F) {
        Q_EMIT tapped(Tapping::tkLeft);
    } else if (key == Qt::Key_J) {
        Q_EMIT tapped(Tapping::tkRight);
    }
}

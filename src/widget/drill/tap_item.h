#pragma once

#include "widget/drill/tapping.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

namespace Tapping {

// One tap: expected by the question, or made by the student.
class TapItem
{
    Q_GADGET
    Q_PROPERTY(int time MEMBER time)
    Q_PROPERTY(Tapping::TapKey key MEMBER key)
    Q_PROPERTY(bool question MEMBER question)
    Q_PROPERTY(Tapping::TapResult result MEMBER result)
    Q_PROPERTY(int drawBarIndex MEMBER drawBarIndex)
    Q_PROPERTY(int drawBarOffset MEMBER drawBarOffset)

public:
    // The same tap whatever the matching made of it or where it is drawn.
    friend bool operator==(const TapItem &a, const TapItem &b)
    {
        return a.time == b.time && a.key == b.key && a.question == b.question;
    }
    // In time order; at one tick the expected tap before the student's, then left before
    // right.
    friend bool operator<(const TapItem &a, const TapItem &b)
    {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.question != b.question)
            return a.question;
        return a.key < b.key;
    }

    // The translated name of the result.
    QString resultText() const;
    // The colour that the notation draws the tap's result with.
    QColor resultColor() const;

    int time = 0; // tick
    TapKey key = tkLeft;
    bool question = false; // expected by the question, not made by the student
    TapResult result = Tap_Unknown;
    int drawBarIndex = 0;
    int drawBarOffset = 0;
};

using TapList = QList<TapItem>;

} // namespace Tapping

Q_DECLARE_METATYPE(Tapping::TapItem)

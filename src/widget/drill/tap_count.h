#pragma once

#include "widget/drill/tapping.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Tapping {

// One line of the tap summary of feedback: a result and its count as text.
class TapCount
{
    Q_GADGET
    Q_PROPERTY(Tapping::TapResult result MEMBER result)
    Q_PROPERTY(QString text MEMBER text)

public:
    friend bool operator==(const TapCount &a, const TapCount &b) = default;

    TapResult result = Tap_Unknown;
    QString text;
};

} // namespace Tapping

Q_DECLARE_METATYPE(Tapping::TapCount)

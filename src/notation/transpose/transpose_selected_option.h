#pragma once

#include "content/music/clef_type.h"
#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "notation/transpose/transpose.h"

#include <QtCore/QJsonValue>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Transpose {

// One concrete transposition chosen from the stored choices.
class SelectedOption
{
    Q_GADGET
    Q_PROPERTY(Transpose::Type type MEMBER type)
    Q_PROPERTY(Transpose::Direction direction MEMBER direction)
    Q_PROPERTY(TIntervalNameNS::TIntervalName interval MEMBER interval)
    Q_PROPERTY(TKey key MEMBER key)
    Q_PROPERTY(TClefTypeNS::TClefType clef MEMBER clef)
    Q_PROPERTY(QJsonValue location READ location WRITE setLocation)

public:
    friend bool operator==(const SelectedOption &a, const SelectedOption &b) = default;

    // Older stored data kept the direction here; it is read, never written.
    QJsonValue location() const;
    void setLocation(const QJsonValue &value);

    // Interval with an interval and the direction Up or Down, Key with a key that has a
    // signature, and Original.
    bool isValid() const;
    // "Original", or "Interval Minor 3rd up; Clef Bass", "Key D Major best fit; Clef
    // Original"; empty when not valid.
    QString toText() const;

    Type type = Type::None;
    Direction direction = Direction::BestFit;
    TIntervalName interval = TIntervalNameNS::intNone;
    TKey key;
    TClefType clef = TClefTypeNS::ctNone;
};

} // namespace Transpose

Q_DECLARE_METATYPE(Transpose::SelectedOption)

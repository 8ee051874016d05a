#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace TCounterpoint {

// The place of a note: its 1-based bar and its beat as the counterpoint analysis counts
// beats (1 to 4 of a four-beat bar); 0 and 0 stand for no place.
struct BarBeat
{
    friend bool operator==(const BarBeat &a, const BarBeat &b) = default;

    bool equals(int otherBar, int otherBeat) const { return bar == otherBar && beat == otherBeat; }
    // "bar:%1,beat:%2"
    QString text() const;

    int bar = 0;
    int beat = 0;
};

} // namespace TCounterpoint

Q_DECLARE_TYPEINFO(TCounterpoint::BarBeat, Q_PRIMITIVE_TYPE);

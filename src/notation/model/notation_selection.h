#pragma once

#include <QtCore/QtGlobal>

// The stretch of a score that the mouse selection covers. Offsets are bar offsets in
// ticks; a last offset of -1 means the end of the bar. A first part of -1 is the empty
// selection.
struct TNotationSelection
{
    friend bool operator==(const TNotationSelection &, const TNotationSelection &) = default;

    qint32 firstPart = -1;
    qint32 firstBar = 0;
    qint32 firstOffset = 0;
    qint32 lastPart = -1;
    qint32 lastBar = 0;
    qint32 lastOffset = 0;
};

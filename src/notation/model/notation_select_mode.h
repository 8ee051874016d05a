#pragma once

#include <QtCore/QObject>

// What a click highlights when the answer is a selection in the notation.
namespace TNotationSelectModeNS {
Q_NAMESPACE

enum TNotationSelectMode : int {
    SelectModeHighlightNotes = 0,
    SelectModeHighlightMeasures,
    SelectModeHighlightBars,
    SelectModeHighlightParts
};
Q_ENUM_NS(TNotationSelectMode)

} // namespace TNotationSelectModeNS

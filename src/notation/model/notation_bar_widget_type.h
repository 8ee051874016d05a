#pragma once

#include <QtCore/QObject>

// Controls that a bar of a notation can carry for the student's answer: chord symbols,
// labels, library question inputs and figured-bass labels.
namespace TNotationBarWidgetTypeNS {
Q_NAMESPACE

enum TNotationBarWidgetType : int {
    bwtUnknown = 0,
    bwtChordSymbol,
    bwtLabel,
    bwtLibraryCombo,
    bwtLibraryEdit,
    bwtLibraryRadio,
    bwtLibraryCheckBox,
    bwtLabelFiguredBass,
    BarWidgetTypeMax = bwtLabelFiguredBass
};
Q_ENUM_NS(TNotationBarWidgetType)

} // namespace TNotationBarWidgetTypeNS

#pragma once

#include "notation/bar/widgets/notation_bar_label.h"

// A label of a figured-bass row: it behaves as a label; its type marks the row as one
// where figures are entered.
class TNotationBarLabelFigBass : public TNotationBarLabel
{
public:
    TNotationBarLabelFigBass();
};

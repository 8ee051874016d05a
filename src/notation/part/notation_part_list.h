#pragma once

#include "notation/symbols/notation_symbol_list.h"

class TNotationPart;

// The parts of a score, top staff first; the list owns them.
class TNotationPartList : public TNotationSymbolList
{
public:
    TNotationPartList() = default;

    TNotationPart *Part(int n) const;

    // A braced pair shows one name: the part after a braced part stops drawing its name.
    // True when some part shows a name or has a background.
    bool LabelsNeeded();
    bool AnyBraced() const;
    // The widest label button in score units (pixels / scale, rounded down); 0 without
    // buttons.
    int LabelButtonsWidth(double scale) const;

    // The names the score layout asks by.
    bool AnyHasBrace() const { return AnyBraced(); }
    int LabelWidth(double scale) const { return LabelButtonsWidth(scale); }
    bool NamesShown() { return LabelsNeeded(); }

    // Assessment comparisons
    // Where several beamings are accepted: some part of the list with as many measures
    // as part has its beaming in every measure. Nothing is marked.
    bool BeamCompareAny(TNotationPart *part, int voiceIndex) const;
};

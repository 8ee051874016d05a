#include "notation/model/notation_score.h"

bool TNotationScore::SelectionHover(int, int, int)
{
    return false;
}
void TNotationScore::SelectionToggle() {}
void TNotationScore::SelectionClear() {}
bool TNotationScore::SelectionValid() const
{
    return false;
}
void TNotationScore::SelectionPlay() {}
void TNotationScore::SelectionModeHover() {}
void TNotationScore::StickyMeasureToggle() {}
void TNotationScore::StickyBarToggle() {}
void TNotationScore::StickyAllToggle() {}

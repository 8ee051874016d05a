#include "notation/widget/notation_widget.h"

#include "content/music/notation_ticks.h"

void TNotation::PlayPositionChanged(int ticks)
{
    PlayPositionSet(ticks);
}

void TNotationScore::PlayPositionSet(int ticks)
{
    if (ticks < 0) {
        playPosition = ticks;
    } else {
        playPosition = ticks1024ToNotation(ticks) + playOffset;
        if (playPosition > 0 && playPositionFactor > 0)
            playPosition *= playPositionFactor;
    }
    Update();
}

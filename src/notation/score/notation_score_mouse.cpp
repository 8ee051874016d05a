#include "notation/model/notation_score.h"

void TNotationScore::MouseMove(int, int) {}
void TNotationScore::MouseRelease() {}
void TNotationScore::MouseModeSet(int mode, bool)
{
    mouseMode = mode;
}
void TNotationScore::MouseLeave() {}
void TNotationScore::MouseReleaseAt(int, int) {}
void TNotationScore::PromptDurationSet(int, int, bool) {}
void TNotationScore::EventHighlightClick() {}
void TNotationScore::TimeSigSelectClick() {}

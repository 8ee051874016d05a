#include "notation/model/notation_score.h"

void TNotationScore::NoteInput(int, int) {}

void TNotationScore::EntryHover() {}

bool TNotationScore::EntryRelease()
{
    return false;
}

void TNotationScore::BarLinePromptPlace() {}
void TNotationScore::BarLineClick() {}
void TNotationScore::KeySigPromptPlace() {}
void TNotationScore::KeySigClick() {}
void TNotationScore::BeamPromptPlace() {}
void TNotationScore::BeamClickAtCursor() {}
void TNotationScore::ChordColumnPrompt() {}

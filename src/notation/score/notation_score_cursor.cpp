#include "notation/model/notation_score.h"

bool TNotationScore::CursorReset(int, int)
{
    return false;
}
void TNotationScore::CursorUpdate(int, int) {}
void TNotationScore::CursorRefresh() {}
bool TNotationScore::VoiceEditable(const TNotationPart *, int) const
{
    return false;
}
QList<TNotationScore::PartVoice> TNotationScore::EditableVoices() const
{
    return {};
}
QList<TNotationScore::PartVoice> TNotationScore::AnswerVoices() const
{
    return {};
}

/*
 * Passes beam prompts and clicks on a measure to the voice that the prompt names.
 */
#include "notation/measure/notation_measure.h"

#include "notation/model/notation_cursor.h"
#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/voice/notation_voice.h"

namespace {

// Null for an index outside the present voices, such as -1, or 2 when there are two; both callers
// test for that before using the result.
TNotationVoice *promptVoice(const TNotationMeasure &measure, const TNotationPrompt &prompt)
{
    const int n = prompt.voiceIndex;
    return n >= 0 && n < measure.VoiceCount() ? measure.VoiceAt(n) : nullptr;
}

} // namespace

void TNotationMeasure::BeamPrompt(int x, int y, TNotationCursor &cursor, TNotationPrompt &prompt)
{
    if (TNotationVoice *voice = promptVoice(*this, prompt))
        voice->BeamPrompt(x, y, cursor, prompt);
}

bool TNotationMeasure::BeamClick(TNotationCursor &cursor, TNotationPrompt &prompt)
{
    TNotationVoice *voice = promptVoice(*this, prompt);
    if (!voice)
        return false;
    // The hard mode needs just the prompt; any other mode takes the easy path with the cursor.
    if (cursor.mode == TNotationMouseModeNS::EditingBeamingHard)
        return voice->BeamClickHard(prompt);
    return voice->BeamClickEasy(cursor, prompt);
}

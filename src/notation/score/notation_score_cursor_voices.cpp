/*
 * Lists the part and voice pairs that can take an answer, in part order with voice 0 ahead of
 * voice 1. Voices marked editable win outright; palette buttons and part flags count only when
 * none is marked.
 */
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

QList<TNotationScore::PartVoice> TNotationScore::AnswerVoices() const
{
    QList<PartVoice> list = EditableVoices();
    if (!list.isEmpty())
        return list;
    // No voice is marked: the parts' own flags and the palette's voice buttons decide.
    const bool voice1Button = libraryPalette.test(TNotePaletteFlags::Voice1);
    const bool voice2Button = libraryPalette.test(TNotePaletteFlags::Voice2);
    for (int n = 0; n < parts.Count(); ++n) {
        const TNotationPart *part = parts.Part(n);
        // For an editable part with two voices to edit, the Voice2 button alone gives {n, 1},
        // while neither button gives both {n, 0} and {n, 1}.
        if ((voice1Button || !voice2Button) && part->editable && part->maxVoicesToEdit > 0)
            list.append({n, 0});
        if (voice2Button || (part->editable && part->maxVoicesToEdit > 1))
            list.append({n, 1});
    }
    return list;
}

QList<TNotationScore::PartVoice> TNotationScore::EditableVoices() const
{
    QList<PartVoice> list;
    for (int n = 0; n < parts.Count(); ++n) {
        const TNotationPart *part = parts.Part(n);
        for (int voice = 0; voice < 2; ++voice) {
            if (part->VoiceOptions(voice).editable)
                list.append({n, voice});
        }
    }
    return list;
}

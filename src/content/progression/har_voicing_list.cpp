/*
 * Stores voicings as shared spellings plus pitches: append looks for an equal spelling, adds it if
 * new, and records its index with the four pitches.
 */
#include "content/progression/har_voicing_list.h"

THar_VoicingList::Spelling THar_VoicingList::Spelling::of(const THar_Voicing &voices)
{
    Spelling spelling;
    for (size_t v = 0; v < voices.size(); ++v) {
        spelling.degrees[v] = voices[v].scaleDegree;
        spelling.accidentals[v] = voices[v].accidental;
        spelling.fixed[v] = voices[v].fixed;
    }
    return spelling;
}

void THar_VoicingList::append(const THar_Voicing &voicing)
{
    const qsizetype found = mSpellings.indexOf(Spelling::of(voicing));
    Entry entry;
    // The index is 16 bits wide, which limits a list to 65536 spellings.
    entry.spelling = quint16(found >= 0 ? found : addSpelling(voicing));
    for (size_t v = 0; v < voicing.size(); ++v)
        entry.pitches[v] = qint16(voicing[v].pitch);
    mEntries.append(entry);
}

int THar_VoicingList::addSpelling(const THar_Voicing &voices)
{
    // Unlike append, this does not look for an equal spelling, so adding one twice yields two
    // indexes.
    mSpellings.append(Spelling::of(voices));
    return int(mSpellings.size() - 1);
}

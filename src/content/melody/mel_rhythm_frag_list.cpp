/*
 * Builds the shared fragment list when it is first asked for.
 */
#include "content/melody/mel_rhythm_frag_list.h"

TMel_RhythmFragList &TMel_RhythmFragList::instance()
{
    static TMel_RhythmFragList list;
    return list;
}

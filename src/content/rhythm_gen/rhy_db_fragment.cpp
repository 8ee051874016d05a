/*
 * Answers how many beats a fragment fills for a given beat unit, and derives the facts about its
 * notes from the notated text.
 */
#include "content/rhythm_gen/rhy_db_fragment.h"

int TRhy_DBFragment::lengthFor(int beatUnit, bool compound) const
{
    switch (beatUnit) {
    case 2: return compound ? length2Comp : length2Simp;
    case 4: return compound ? length4Comp : length4Simp;
    case 8: return compound ? length8Comp : length8Simp;
    case 16: return compound ? length16Comp : length16Simp;
    default: return 0;
    }
}

void TRhy_DBFragment::setRhythm(const QString &text)
{
    rhythm = text;
    notes.appendRhythmString(text);
    noteCount = int(notes.size());
    hasDots = text.contains(QLatin1Char('.'));
    // The index searches give a negative value when nothing is found, so position 0 counts as a
    // hit.
    hasRests = notes.firstRestIndex() >= 0;
    hasTuplets = notes.firstTupletIndex() >= 0;
    equalDurations = !notes.isEmpty() && notes.hasEqualDurations();
    distinctLengths = notes.distinctLengths();
    groupLengths = notes.groupLengths();
}

/*
 * Looks chords up by linear scan and hands out the shared pointers of the list, so callers work on
 * the same chord objects; a failed search gives a null pointer.
 */
#include "content/theory_reference/chord_list.h"

#include "core/text/thread_collator.h"
#include "database/records/same_text_lookup.h"

QList<int> TChordList::chordNumbers() const
{
    QList<int> numbers;
    numbers.reserve(size());
    for (const auto &chord : *this)
        numbers.append(chord->chordNum);
    return numbers;
}

QSharedPointer<TChord> TChordList::findChord(int chordNum) const
{
    for (const auto &chord : *this) {
        if (chord->chordNum == chordNum)
            return chord;
    }
    return {};
}

QSharedPointer<TChord> TChordList::findJazzChord(int jazzTonality, int jazzExtension) const
{
    // When several chords share the pair, the first in list order wins.
    for (const auto &chord : *this) {
        if (chord->jazzTonality == jazzTonality && chord->jazzExtension == jazzExtension)
            return chord;
    }
    return {};
}

qsizetype TChordList::indexOfSameName(qsizetype index) const
{
    return indexOfSameText(*this, index, [](const TChord &chord) { return chord.name.text(); });
}

TChordList TChordList::sorted() const
{
    // Copies the pointers, not the chords, and leaves this list in its own order.
    TChordList list = *this;
    sortByCollatedText(list, [](const QSharedPointer<TChord> &chord) { return chord->name.text(); });
    return list;
}

/*
 * Gives a vocabulary's chord text and tonality check, and selects vocabularies by number.
 */
#include "content/harmony/har_db_vocab.h"

QString THar_DBVocab::chordsText(const TChordLabelOptions &options, int tonality) const
{
    return chords.chordListText(options, tonality);
}

bool THar_DBVocab::isActive(int tonality) const
{
    return tonality == 1 ? major : (tonality == 2 ? minor : false);
}

void THar_DBVocabList::vocabsByNumbers(const QList<int> &numbers, THar_DBVocabList &out) const
{
    out.clear();
    // Results follow this list's order, and a number given twice adds its vocabulary once.
    for (THar_DBVocab *vocab : *this) {
        if (numbers.contains(vocab->vocabNum))
            out.append(vocab);
    }
}

/*
 * Builds the pairs and triples that link the notes of one list, storing references to the list
 * entries instead of copying notes. Pairs come first, and triples are then laid over neighbouring
 * pairs.
 */
#include "content/counterpoint/helpers/pair_builders.h"

namespace TCounterpoint {

QList<NotePair> consecutivePairs(const QList<NoteAnalysis> &notes)
{
    QList<NotePair> pairs;
    if (notes.size() < 2)
        return pairs;
    pairs.reserve(notes.size() - 1);
    for (qsizetype i = 0; i + 1 < notes.size(); ++i) {
        NotePair pair(notes.at(i), notes.at(i + 1));
        pair.index = qint32(i);
        pairs.append(pair);
    }
    return pairs;
}

QList<NotePair> beatPairs(const QList<NoteAnalysis> &notes, int beatA, int beatB)
{
    QList<NotePair> pairs;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const NoteAnalysis &from = notes.at(i);
        if (from.beat != beatA || from.isRest)
            continue;
        qsizetype j = i + 1;
        // The first later entry on beatB settles the matter, whatever it is. With beats 1 and 3,
        // the search from bar 2 beat 1 stops at beat 3 of bar 2 if there is one, and the same-bar
        // test then drops the pair.
        while (j < notes.size() && notes.at(j).beat != beatB)
            ++j;
        if (j == notes.size())
            continue;
        const NoteAnalysis &to = notes.at(j);
        // Only a sounding note in the very next bar makes the pair.
        if (to.isRest || to.bar != from.bar + 1)
            continue;
        NotePair pair(from, to);
        pair.index = qint32(i);
        pairs.append(pair);
    }
    return pairs;
}

// Nothing here checks that neighbouring pairs share a note. Lists from consecutivePairs do: pair 0
// ends at entry 1, where pair 1 starts.
QList<NoteTriple> consecutiveTriples(const QList<NotePair> &pairs)
{
    QList<NoteTriple> triples;
    if (pairs.size() < 2)
        return triples;
    triples.reserve(pairs.size() - 1);
    for (qsizetype i = 0; i + 1 < pairs.size(); ++i)
        triples.append(NoteTriple(pairs.at(i), pairs.at(i + 1)));
    return triples;
}

} // namespace TCounterpoint

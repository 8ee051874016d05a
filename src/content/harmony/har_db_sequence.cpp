/*
 * Answers which chord sequences and cadences can be used with given vocabularies, chords, groups
 * or numbers. The vocabulary checks go through one helper that looks up each chord by number, and
 * the cadence queries add a limit on the cadence type. Result lists don't own their records: they
 * hold pointers into the list that was queried, in its order. Queries that clear an output list
 * need one other than the list being searched.
 */
#include "content/harmony/har_db_sequence.h"

#include "content/harmony/har_db_vocab.h"

namespace {

// An empty chord list passes, and the vocabulary is then not touched; otherwise it must not be
// null.
bool chordsAllIn(const THar_DBChordList &chords, const THar_DBVocab *vocab, const QList<int> &extras = {})
{
    return std::all_of(chords.cbegin(), chords.cend(), [&](const THar_DBChord *chord) {
        return vocab->hasChord(chord->chordNum) || extras.contains(chord->chordNum);
    });
}

} // namespace

THar_DBSequence::THar_DBSequence() = default;

THar_DBSequence::~THar_DBSequence()
{
    // Only the voicings are deleted; the chord list is built non-owning, so its chords outlive the
    // sequence.
    qDeleteAll(voicings);
}

bool THar_DBSequence::fitsVocab(const QList<THar_DBVocab *> &vocabs) const
{
    return fitsVocabWithExtras(vocabs, {});
}

bool THar_DBSequence::fitsVocabWithExtras(const QList<THar_DBVocab *> &vocabs, const QList<int> &extraChordNums) const
{
    // Tested before the chords, so without a vocabulary even an empty sequence doesn't fit.
    if (vocabs.isEmpty())
        return false;
    if (chords.isEmpty())
        return true;
    // A single vocabulary, together with the extras, must cover the whole sequence. Chords 1 and 5
    // don't fit when one vocabulary has only 1 and another only 5, but they do once 5 is an extra.
    return std::any_of(vocabs.cbegin(), vocabs.cend(),
                       [&](const THar_DBVocab *vocab) { return chordsAllIn(chords, vocab, extraChordNums); });
}

bool THar_DBSequence::isActive(int tonality) const
{
    return tonality == 1 ? major : (tonality == 2 ? minor : false);
}

bool THar_DBSequence::sameChords(const THar_DBSequence &other) const
{
    // Only the chord numbers count; sequences that differ in groups, beat flags or voicings still
    // compare equal.
    return chords.chordNumbers() == other.chords.chordNumbers();
}

int THar_DBSequence::shortestLength(const QList<THar_DBSequence *> &sequences)
{
    if (sequences.isEmpty())
        return 0;
    qsizetype shortest = sequences.first()->chords.size();
    for (const THar_DBSequence *sequence : sequences)
        shortest = std::min(shortest, sequence->chords.size());
    return int(shortest);
}

bool THar_DBSequenceList::anyListedSequenceFits(const QList<int> &sequenceNums, const THar_DBVocab *vocab) const
{
    // An empty number list means no restriction.
    if (sequenceNums.isEmpty())
        return true;
    for (int number : sequenceNums) {
        const THar_DBSequence *sequence = findSequence(number);
        // Numbers that match no sequence are passed over, so a list made up only of such numbers
        // gives false.
        if (sequence && (sequence->chords.isEmpty() || chordsAllIn(sequence->chords, vocab)))
            return true;
    }
    return false;
}

void THar_DBSequenceList::cadenceSequences(THar_DBSequenceList &out) const
{
    out.clear();
    for (THar_DBSequence *sequence : *this) {
        if (sequence->cadence != 0)
            out.append(sequence);
    }
}

THar_DBSequenceList THar_DBSequenceList::cadencesFor(const THar_DBVocab *vocab, int lastType) const
{
    THar_DBSequenceList found;
    for (THar_DBSequence *sequence : *this) {
        // Type 0 marks a sequence that is no cadence, hence the lower bound of 1.
        if (sequence->cadence >= 1 && sequence->cadence <= lastType && chordsAllIn(sequence->chords, vocab))
            found.append(sequence);
    }
    return found;
}

void THar_DBSequenceList::distinctCadenceSequences(THar_DBSequenceList &out) const
{
    out.clear();
    for (THar_DBSequence *sequence : *this) {
        if (sequence->cadence == 0)
            continue;
        // Compares with those already kept, so the first of several cadences with equal chords
        // stays, whatever their types.
        const bool seen = std::any_of(out.cbegin(), out.cend(),
                                      [&](const THar_DBSequence *kept) { return kept->sameChords(*sequence); });
        if (!seen)
            out.append(sequence);
    }
}

THar_DBSequenceList THar_DBSequenceList::finalCadencesFor(const THar_DBVocab *vocab) const
{
    return cadencesFor(vocab, 3);
}

THar_DBSequence *THar_DBSequenceList::findSequence(int sequenceNum) const
{
    for (THar_DBSequence *sequence : *this) {
        if (sequence->sequenceNum == sequenceNum)
            return sequence;
    }
    return nullptr;
}

THar_DBSequenceList THar_DBSequenceList::internalCadencesFor(const THar_DBVocab *vocab) const
{
    // The higher limit takes in types 1 to 3 as well, so every final cadence is also found here.
    return cadencesFor(vocab, 5);
}

void THar_DBSequenceList::numbersOfSameSequences(const THar_DBSequence *sequence, QList<int> &numbers) const
{
    for (const THar_DBSequence *other : *this) {
        // The list isn't cleared, so calls can accumulate numbers; the sequence's own number is
        // added too if it is in this list.
        if (other->sameChords(*sequence) && !numbers.contains(other->sequenceNum))
            numbers.append(other->sequenceNum);
    }
}

void THar_DBSequenceList::sequencesByNumbers(const QList<int> &numbers, THar_DBSequenceList &out) const
{
    out.clear();
    for (THar_DBSequence *sequence : *this) {
        if (numbers.contains(sequence->sequenceNum))
            out.append(sequence);
    }
}

THar_DBSequenceList THar_DBSequenceList::sequencesStartingWith(const THar_DBChord *chord, int group,
                                                               int maxChords) const
{
    THar_DBSequenceList found;
    for (THar_DBSequence *sequence : *this) {
        // Guards the calls to first() below, which need non-empty lists.
        if (sequence->chords.isEmpty() || sequence->chordGroupIndexes.isEmpty())
            continue;
        if (sequence->chords.first()->chordNum != chord->chordNum)
            continue;
        const int index = sequence->chordGroupIndexes.first();
        // The index selects one of the chord's two groups: with groups 2 and 4, index 1 matches
        // only group 4. The range test must come before the array access.
        if (index < 0 || index > 1 || chord->groupNums[index] != group)
            continue;
        // A limit of -1 admits any length.
        if (maxChords != -1 && sequence->chords.size() > maxChords)
            continue;
        found.append(sequence);
    }
    return found;
}

THar_DBSequenceList THar_DBSequenceList::sequencesUsing(int chordNum) const
{
    THar_DBSequenceList found;
    for (THar_DBSequence *sequence : *this) {
        if (sequence->chords.findChord(chordNum))
            found.append(sequence);
    }
    return found;
}

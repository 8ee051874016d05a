/*
 * Holds the one harmony data set and answers questions about it. Lookups by chord number go
 * through chordIndex, while loops whose result has an order walk the chords list. Until
 * loadHarmonyData has filled the lists, lookups find nothing.
 */
#include "content/harmony/har_data.h"

#include "content/music/key.h"

#include <numeric>

THarData::THarData()
{
    // The numbers 1 to 33. loadHarmonyData empties the other lists one by one and leaves this one
    // alone; clear() would drop it.
    basicChordNums.resize(33);
    std::iota(basicChordNums.begin(), basicChordNums.end(), 1);
}

THarData::~THarData()
{
    clear();
}

bool THarData::cadencesAllUseI64(const QList<int> &sequenceNums) const
{
    if (sequenceNums.isEmpty())
        return false;
    for (int number : sequenceNums) {
        const THar_DBSequence *sequence = sequences.findSequence(number);
        // A number without a sequence is passed over; one known sequence lacking chord 3 makes the
        // answer false.
        if (sequence && !sequence->chords.findChord(3))
            return false;
    }
    return true;
}

QString THarData::chordLabel(int chordNum, bool keepFigureBars, const TChordLabelOptions &options,
                             bool minorKey) const
{
    // 0 or less gives an empty text, while an unknown positive number such as 99 shows as "[99]".
    if (chordNum <= 0)
        return QString();
    const THar_DBChord *found = chord(chordNum);
    if (!found)
        return QStringLiteral("[%1]").arg(chordNum);
    return found->symbolText(keepFigureBars, options, minorKey);
}

void THarData::chordTable(THarChordTable &table, const TKey &key, int tonality) const
{
    table.clear();
    if (!key.isValid() || (tonality != 0 && tonality != 1))
        return;
    const bool minor = tonality == 1;
    const TChordLabelOptions options;
    for (const THar_DBChord *chord : chords) {
        if (minor ? chord->minor : chord->major)
            table.append({chord->symbolText(true, options, minor), chord->chordNum});
    }
}

void THarData::clear()
{
    // The index first: no entry may outlive its chord.
    chordIndex.clear();
    chords.clear();
    sequences.clear();
    vocabs.clear();
    phrases.clear();
    basicChordNums.clear();
}

THarData &THarData::instance()
{
    static THarData data;
    return data;
}

void THarData::retranslate()
{
    for (THar_DBChord *chord : std::as_const(chordIndex))
        chord->chordNameBase.retranslate();
}

QList<int> THarData::rootChordNums(const QList<int> &chordNums) const
{
    QList<int> roots;
    // The result follows the order of chords, not of chordNums, and names a shared root once. An
    // empty chordNums selects all chords.
    for (const THar_DBChord *chord : chords) {
        if ((chordNums.isEmpty() || chordNums.contains(chord->chordNum)) && !roots.contains(chord->rootChordNum))
            roots.append(chord->rootChordNum);
    }
    return roots;
}

THar_DBVocab *THarData::vocab(int vocabNum) const
{
    for (THar_DBVocab *found : vocabs) {
        if (found->vocabNum == vocabNum)
            return found;
    }
    return nullptr;
}

bool THarData::vocabsHaveCadences(const QList<int> &vocabNums, const QList<int> &internalSequenceNums,
                                  const QList<int> &finalSequenceNums) const
{
    if (finalSequenceNums.isEmpty() || vocabNums.isEmpty())
        return false;
    for (int number : vocabNums) {
        const THar_DBVocab *found = vocab(number);
        // Unknown vocabularies are passed over; a known one needs a fitting sequence from both
        // lists.
        if (found
            && !(sequences.anyListedSequenceFits(internalSequenceNums, found)
                 && sequences.anyListedSequenceFits(finalSequenceNums, found)))
            return false;
    }
    return true;
}

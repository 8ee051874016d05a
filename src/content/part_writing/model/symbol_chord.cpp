/*
 * Derives the key, degrees and note names of one chord symbol from its harmony record. The
 * constructor first finds the record, then settles chordKey, and only then spells names, because
 * each name is read in that key. Without a record the degrees stay empty and the text is null
 * spelled out, but the tonic and leading tone are still named from the score key.
 */
#include "content/part_writing/model/symbol_chord.h"

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_data.h"
#include "content/harmony/har_db_chord.h"
#include "content/part_writing/model/score_index.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"

namespace TPartWriting {

namespace {

// The record whose degrees name the chord's notes: the applied record of an applied chord.
const THar_DBChord *spellingChord(const THar_DBChord *chord)
{
    return chord && chord->appliedChord ? chord->appliedChord : chord;
}

// The degrees of the record from the bass up; empty slots left out by the callers.
QList<TScaDeg> recordDegrees(const THar_DBChord *chord)
{
    return chord ? QList<TScaDeg>(chord->pureConstruction.notes.begin(), chord->pureConstruction.notes.end())
                 : QList<TScaDeg>();
}

} // namespace

SymbolChord::SymbolChord(TNotationBarChord *barChord, const ScoreIndex *scoreIndex, const Voicing &voicing,
                         const ComplexVoicing &complexVoicing)
    : barChord(barChord), scoreIndex(scoreIndex), voicing(voicing), complexVoicing(complexVoicing)
{
    const TNotationScore *score = scoreIndex ? scoreIndex->notationScore : nullptr;
    const THarData &harmony = THarData::instance();
    harmonyChord = barChord ? harmony.chord(barChord->BaseChordNum()) : nullptr;

    if (harmonyChord) {
        TChordLabelOptions options;
        options.labelKind = TChordLabelOptions::lkSymbol;
        symbolText = harmonyChord->symbolTextFor(false, options, score ? score->keyTonality : 1);
    } else {
        symbolText = QStringLiteral("null");
    }

    const Key scoreKey(score ? score->KeyGet() : TKey());
    chordKey = scoreKey;
    // An applied chord is spelled in the key on its base chord's root. In C major, a base chord
    // rooted on degree 5 gives the key on G, so tonicName is G and the applied record's degrees
    // count from there.
    if (harmonyChord && harmonyChord->appliedChord && harmonyChord->baseChord)
        chordKey = scoreKey.keyOnDegree(ScaleDegree::fromScaDeg(harmonyChord->baseChord->root));

    const THar_DBChord *spelling = spellingChord(harmonyChord);
    degrees = scaleDegrees(harmonyChord);
    noteNames = NoteNameList(degrees, chordKey.key);
    bassDegree = spelling ? ScaleDegree::fromScaDeg(spelling->bass) : ScaleDegree();
    bassName = NoteName(bassDegree, chordKey.key);
    leadingToneName = NoteName(ScaleDegree(S(S::LeadingTone), 0), chordKey.key);
    tonicName = NoteName(ScaleDegree(S(S::Tonic), 0), chordKey.key);
    rootName = NoteName(spelling ? ScaleDegree::fromScaDeg(spelling->root) : ScaleDegree(), chordKey.key);

    // Records list notes from the bass up, so an inversion has its third and fifth in other
    // places: degrees 3, 5, 1 would yield 5 as the third. The root-position record 1, 3, 5 has
    // them at positions 1 and 2. If that record is not found, both names stay empty.
    const THar_DBChord *rootPosition = spelling;
    if (spelling && spelling->rootChordNum != spelling->chordNum)
        rootPosition = harmony.chord(spelling->rootChordNum);
    const QList<TScaDeg> rootDegrees = recordDegrees(rootPosition);
    const auto member = [&](int n) {
        return n < rootDegrees.size() ? NoteName(ScaleDegree::fromScaDeg(rootDegrees.at(n)), chordKey.key) : NoteName();
    };
    thirdName = member(1);
    fifthName = member(2);
    seventhName = NoteName(seventhDegree(harmonyChord), chordKey.key);
}

// Invalid degrees are dropped here, so positions in the result need not match the record. The
// constructor reads the third and fifth from the unfiltered list for that reason.
ScaleDegrees SymbolChord::scaleDegrees(const THar_DBChord *chord)
{
    const ScaleDegrees all(recordDegrees(spellingChord(chord)));
    return all.copy_if([](const ScaleDegree &degree) { return degree.isValid(); });
}

// Relies on the record's own seventh flag and note instead of a position, so inversions need no
// special case. A chord without a seventh gives the default degree.
ScaleDegree SymbolChord::seventhDegree(const THar_DBChord *chord)
{
    const THar_DBChord *spelling = spellingChord(chord);
    if (!spelling || !spelling->seventh)
        return ScaleDegree();
    return ScaleDegree::fromScaDeg(spelling->seventhNote);
}

} // namespace TPartWriting

/*
 * Moves a score's keys, notes and chord modulations by an interval and can switch its clef.
 * transposeScore runs three steps in a fixed order: build fills a ScoreChanges from the score,
 * changesApply writes that record back, and Relayout follows. The record points at the score's own
 * parts, measures, notes and chords, so none of these may be deleted between the first two steps.
 * The first failure ends the build, and its half-filled record is dropped.
 */
#include "notation/model/notation_score.h"

#include "content/music/note_desc.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/transpose/transpose_operations.h"
#include "notation/transpose/transpose_score_walk_p.h"
#include "notation/transpose/transpose_texts_p.h"

#include <QtCore/QHash>
#include <QtCore/QList>

// Transposing a score: every new key, clef, pitch and modulation is worked out first, in
// the order the score is walked; only when all of them exist are they written into the
// score, so that a transposition that fails halfway leaves nothing changed. Widgets keep
// the score object itself, so the changes go into it rather than into a copy.

namespace Transpose {

namespace {

// Both ends are allowed, and the check is made after the octave adjustment.
constexpr int lowestOctave = 1;
constexpr int highestOctave = 9;

struct MeasureChange
{
    TNotationMeasure *measure = nullptr;
    // Empty when the score uses a jazz key; the measure's signature then stays as it is.
    std::optional<TKeySignature> key;
};

struct PartChange
{
    TNotationPart *part = nullptr;
    bool clefChange = false;
    std::optional<TKeySignature> key;
    // Holds an entry for each measure in part order, so a position in this list is also the
    // measure's number in the part.
    QList<MeasureChange> measures;
};

struct NoteChange
{
    TNotationNote *note = nullptr;
    TPitch pitch;
};

struct ChordChange
{
    TNotationBarChord *chord = nullptr;
    // Empty for a chord that only needs its EditorUpdate call.
    std::optional<int> modulation;
};

// Everything a transposition writes into the score.
struct ScoreChanges
{
    std::optional<TKey> scoreKey;
    std::optional<int> jazzKeyValue;
    // ctNone means that no part changes its clef.
    TClefType clef = TClefTypeNS::ctNone;
    QList<PartChange> parts;
    QList<NoteChange> notes;
    QList<ChordChange> chords;
};

// Works out the changes of one transposition.
class ChangesBuilder
{
public:
    ChangesBuilder(const Params &params, TNotationScore &score)
        : params(params)
        , score(score)
        , moveNotes(params.interval.interval != TIntervalNameNS::intNone
                    && params.interval.interval != TIntervalNameNS::intUnison)
        , label(intervalText(params.interval))
    {
    }

    // Returns nothing on success. On failure it returns the error that keyMoved or noteMoved left
    // in the member, so each failing call must set that member first.
    std::optional<Error> build(ScoreChanges &changes)
    {
        const TTonality tonality = TTonality(score.keyTonality);
        if (!score.jazzKeyUse) {
            // When the notes don't move, keyMoved hands back the same key, so a change of clef
            // alone still passes through here.
            changes.scoreKey = keyMoved(score.KeyGet(), tr("notation key"));
            if (!changes.scoreKey)
                return error;
        } else if (const TKey jazzKey = score.JazzKeyGet(); jazzKey.isValid()) {
            const std::optional<TKey> moved = keyMoved(jazzKey, tr("key for jazz chords"));
            if (!moved)
                return error;
            changes.jazzKeyValue = moved->signedAccidentals();
        }

        const ClefSummary clefs = clefSummary(score);
        // The range test relies on the order of the clef enum. A score with mixed clefs keeps them
        // whatever clef was asked for.
        if (!clefs.mixed && params.clef >= TClefTypeNS::ctTreble && params.clef <= TClefTypeNS::ctTenor)
            changes.clef = params.clef;

        for (int p = 0; p < score.PartCount(); ++p) {
            TNotationPart *part = score.Part(p);
            // A percussion part gets no entry at all, so its clef, signatures and notes stay
            // untouched.
            if (partIsPercussion(*part))
                continue;
            PartChange partChange;
            partChange.part = part;
            // A part in a brace group keeps its clef even when the rest of the score changes, as
            // does a part that already has the requested one.
            partChange.clefChange = changes.clef != TClefTypeNS::ctNone && part->clefType != changes.clef
                && !partInBraceGroup(score, p);
            const QString partName = part->DisplayName(p);
            if (!score.jazzKeyUse) {
                partChange.key = signatureMoved(tonality, part->KeySigGet(), tr("key for part %1").arg(partName));
                if (!partChange.key)
                    return error;
            }
            for (int m = 0; m < part->MeasureCount(); ++m) {
                TNotationMeasure *measure = part->MeasureAt(m);
                MeasureChange measureChange;
                measureChange.measure = measure;
                if (!score.jazzKeyUse) {
                    const QString what = tr("key change at part %1, bar %2").arg(partName).arg(m + 1);
                    measureChange.key = signatureMoved(tonality, measure->KeySigGet(), what);
                    if (!measureChange.key)
                        return error;
                }
                // Appended even when there is no new key, because changesApply needs the entry to
                // set the clef and counts positions to find the first measure.
                partChange.measures.append(measureChange);
                const auto visit = [&](TNotationNote *note) { return noteMoved(note, changes); };
                // The visit reports false once noteMoved has failed, and the error is already set
                // by then.
                if (moveNotes && !measureNotesVisit(*measure, visit))
                    return error;
            }
            changes.parts.append(partChange);
        }

        if (moveNotes) {
            for (int b = 0; b < score.BarCount(); ++b) {
                const TNotationBar *bar = score.BarAt(b);
                for (int i = 0; i < bar->WidgetCount(); ++i) {
                    auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(i));
                    // Chords that are neither above nor carrying a figure key have nothing to
                    // update.
                    if (!chord || (!chord->above && !chord->figureKeySet))
                        continue;
                    ChordChange chordChange;
                    chordChange.chord = chord;
                    // A chord placed above stores no modulation here but is still recorded, so
                    // that it gets refreshed.
                    if (!chord->above) {
                        const QString what = tr("modulation at bar %1").arg(b + 1);
                        const std::optional<TKey> moved = keyMoved(modulationKey(*chord), what);
                        if (!moved)
                            return error;
                        chordChange.modulation = moved->signedAccidentals();
                    }
                    changes.chords.append(chordChange);
                }
            }
        }
        return std::nullopt;
    }

private:
    // The key after the transposition, each distinct key worked out once; none, with the
    // error set, when the new tonic has no key.
    std::optional<TKey> keyMoved(const TKey &key, const QString &what)
    {
        if (!moveNotes)
            return key;
        const int code = key.toCode();
        auto found = movedKeys.constFind(code);
        // Invalid results are cached as well; the validity test below therefore covers both a
        // fresh and a remembered key.
        if (found == movedKeys.constEnd())
            found = movedKeys.insert(code, transposeKey(key, params.interval));
        if (!found->isValid()) {
            error = Error(QString(), tr("Cannot transpose %1 %2 by %3.").arg(what, key.name(), label));
            return std::nullopt;
        }
        return *found;
    }

    // A signature alone does not name a tonic, so it is paired with the score's tonality and only
    // the moved signature is kept. For example, no sharps or flats in major is C major; up a major
    // second it becomes D major, with two sharps.
    std::optional<TKeySignature> signatureMoved(TTonality tonality, const TKeySignature &signature, const QString &what)
    {
        const std::optional<TKey> moved = keyMoved(TKey(tonality, signature), what);
        return moved ? std::optional<TKeySignature>(moved->keySignature) : std::nullopt;
    }

    bool noteMoved(TNotationNote *note, ScoreChanges &changes)
    {
        TPitch pitch = TPitch(TNoteName(note->noteName), note->octave).atInterval(params.interval);
        const QString name = TNoteDesc::rawName(note->noteName, false);
        if (pitch.isNone()) {
            error = Error(QString(), tr("Cannot transpose note %1 by %2.").arg(name, label));
            return false;
        }
        // The adjustment comes before the range check: a pitch that the interval takes to octave
        // 10 is accepted with an adjustment of -1, since it ends in octave 9, but refused with 0.
        pitch.octave += params.octavesAdjust;
        if (pitch.octave < lowestOctave || pitch.octave > highestOctave) {
            error = Error(QString(), tr("Transposed note %1 by %2 is out of range.").arg(name, label));
            return false;
        }
        // The note keeps its own request for a courtesy accidental.
        pitch.courtesyAcc = note->courtesy;
        changes.notes.append({note, pitch});
        return true;
    }

    const Params &params;
    TNotationScore &score;
    const bool moveNotes;
    const QString label;
    QHash<int, TKey> movedKeys;
    std::optional<Error> error;
};

// Has no way to report failure, so it must be given only a record that build completed.
void changesApply(const ScoreChanges &changes, TNotationScore &score)
{
    if (changes.scoreKey) {
        score.KeySet(*changes.scoreKey);
        score.modified = true;
    }
    if (changes.jazzKeyValue)
        score.jazzKeyValue = *changes.jazzKeyValue;
    for (const PartChange &partChange : changes.parts) {
        TNotationPart *part = partChange.part;
        if (partChange.clefChange)
            part->ClefSet(changes.clef);
        if (partChange.key)
            part->KeySigSet(*partChange.key);
        for (int m = 0; m < partChange.measures.size(); ++m) {
            const MeasureChange &measureChange = partChange.measures.at(m);
            TNotationMeasure *measure = measureChange.measure;
            // The part's clef is already set at this point, so the measures copy the new values
            // from it.
            if (partChange.clefChange) {
                measure->clefType = part->clefType;
                measure->staffLines = part->staffLines;
                // The first measure has no predecessor to copy a clef from, so its flag is left
                // alone.
                if (m > 0)
                    measure->clefCopyPrev = true;
            }
            if (measureChange.key)
                measure->KeySigSet(*measureChange.key);
        }
    }
    for (const NoteChange &noteChange : changes.notes)
        noteChange.note->PitchSet(noteChange.pitch);
    for (const ChordChange &chordChange : changes.chords) {
        if (chordChange.modulation)
            chordChange.chord->figureKeySig = *chordChange.modulation;
        // Comes last, once the keys, the notes and this chord's own modulation have their new
        // values.
        chordChange.chord->EditorUpdate(&score);
    }
}

} // namespace

std::optional<Error> transposeScore(const Params &params, TNotationScore &score)
{
    // Nothing to do counts as success, and the score is not laid out again.
    if (!params.required)
        return std::nullopt;
    ScoreChanges changes;
    ChangesBuilder builder(params, score);
    if (std::optional<Error> error = builder.build(changes))
        return error;
    changesApply(changes, score);
    score.Relayout();
    return std::nullopt;
}

} // namespace Transpose

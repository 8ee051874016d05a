#include "notation/transpose/transpose_score_info.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/transpose/transpose_score_walk_p.h"

namespace Transpose {

ScoreInfo availableOptions(const TNotationScore &score)
{
    ScoreInfo info;
    info.clefs = clefSummary(score);
    info.key = score.JazzKeyGet();
    info.keyCodes.insert(info.key.toCode());
    const TTonality tonality = TTonality(score.keyTonality);
    const int keySigned = info.key.signedAccidentals();
    bool anyNote = false;

    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.Part(p);
        int count = 0;
        int sum = 0;
        if (!partIsPercussion(*part)) {
            const int partSigned = TKey(tonality, part->KeySigGet()).signedAccidentals();
            if (!score.jazzKeyUse && partSigned != keySigned)
                info.keyCodes.insert(TKey::fromSignedAccidentals(partSigned, tonality).toCode());
            for (int m = 0; m < part->MeasureCount(); ++m) {
                const TNotationMeasure *measure = part->MeasureAt(m);
                const int measureSigned = TKey(tonality, measure->KeySigGet()).signedAccidentals();
                if (!score.jazzKeyUse && measureSigned != partSigned)
                    info.keyCodes.insert(TKey::fromSignedAccidentals(measureSigned, tonality).toCode());
                measureNotesVisit(*measure, [&](const TNotationNote *note) {
                    info.noteNames.insert(note->noteName);
                    const int midi = note->NoteNum();
                    sum += midi;
                    ++count;
                    if (!anyNote || midi > info.highestNote) {
                        info.highestNote = midi;
                        info.highestNoteName = TNoteName(note->noteName);
                    }
                    if (!anyNote || midi < info.lowestNote) {
                        info.lowestNote = midi;
                        info.lowestNoteName = TNoteName(note->noteName);
                    }
                    anyNote = true;
                    return true;
                });
            }
            if (!partInBraceGroup(score, p) && part->clefType == info.clefs.clef) {
                info.totalMidiSum += sum;
                info.totalNotes += count;
            }
        }
        info.partNoteCounts.append(count);
        info.partMidiSums.append(sum);
    }

    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const auto *chord = dynamic_cast<const TNotationBarChord *>(bar->Widget(i));
            if (!chord || chord->above || !chord->figureKeySet)
                continue;
            const int code = modulationKey(*chord).toCode();
            if (code != info.key.toCode())
                info.keyCodes.insert(code);
        }
    }
    return info;
}

ClefSummary clefSummary(const TNotationScore &score)
{
    ClefSummary summary;
    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.Part(p);
        if (partIsPercussion(*part))
            continue;
        if (part->hasBrace)
            summary.braced = true;
        if (partInBraceGroup(score, p))
            continue;
        if (summary.clef == TClefTypeNS::ctNone)
            summary.clef = TClefType(part->clefType);
        else if (part->clefType != summary.clef)
            summary.mixed = true;
    }
    return summary;
}

TKey modulationKey(const TNotationBarChord &chord)
{
    return TKey::fromSignedAccidentals(chord.figureKeySig,
                                       chord.figureKeyMinor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor);
}

bool partInBraceGroup(const TNotationScore &score, int n)
{
    return score.Part(n)->hasBrace || (n > 0 && score.Part(n - 1)->hasBrace);
}

bool partIsPercussion(const TNotationPart &part)
{
    return part.clefType == TClefTypeNS::ctPercussion;
}

} // namespace Transpose

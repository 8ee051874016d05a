#include "notation/transpose/transpose_operations.h"

#include "content/music/interval.h"
#include "content/music/tonality_data.h"
#include "notation/symbols/notation_clef.h"
#include "notation/transpose/transpose_texts_p.h"

#include <QtCore/QMetaEnum>

namespace Transpose {

namespace {

constexpr int octaveSemitones = 12;
// An average pitch further than this from the clef's centre is moved by octaves.
constexpr int halfOctave = 6;

bool isDown(TDirection direction)
{
    return direction == TDirectionNS::dirDown;
}

TTranspositionInterval directed(TIntervalName interval, bool up)
{
    return TTranspositionInterval(interval, up ? TDirectionNS::dirUp : TDirectionNS::dirDown);
}

// The interval from tonic S to tonic T moving up or down, within one octave. Note names
// are ordered by letter, then by accidental, so a T ordered above S lies above it in the
// same octave.
TIntervalName intervalWithinOctave(TNoteName from, TNoteName to, bool up)
{
    if (up)
        return intervalBetween(from, to, 5, to > from ? 5 : 6, false);
    return intervalBetween(to, from, to < from ? 5 : 4, 5, false);
}

// The closest way from S to T: the interval in octave 5, or its inversion the other way
// when it is wider than a fourth.
TTranspositionInterval closestInterval(TNoteName from, TNoteName to)
{
    const bool up = to > from;
    const TIntervalName interval = intervalWithinOctave(from, to, up);
    if (interval > TIntervalNameNS::intQuinAug4)
        return directed(intervalInversion(interval), !up);
    return directed(interval, up);
}

// The middle-line note of a target clef, none for a clef without lines.
std::optional<int> clefCentre(TClefType clef)
{
    if (clef < TClefTypeNS::ctTreble || clef > TClefTypeNS::ctTenor)
        return std::nullopt;
    return notationClefInfo(clef).middleLineMidi;
}

// The average note the notes of the score sound at; without notes the common clef's
// centre; none below 1.
std::optional<int> averagePitch(const ScoreInfo &info)
{
    std::optional<int> average;
    if (info.totalNotes > 0)
        average = info.totalMidiSum / info.totalNotes;
    else
        average = clefCentre(info.clefs.clef);
    if (average && *average < 1)
        return std::nullopt;
    return average;
}

// Best fit: keeps the moved average within half an octave of the target clef's centre
// by adding octaves to the interval.
void octavesFit(Params &params, int centre, int average)
{
    int moved = average;
    if (params.interval.direction != TDirectionNS::dirStationary)
        moved += (isDown(params.interval.direction) ? -1 : 1)
            * intervalSemitones(params.interval.interval);
    const auto addOctave = [&params](bool up) {
        params.required = true;
        if (params.interval.interval == TIntervalNameNS::intUnison && params.octavesAdjust == 0)
            params.interval = directed(TIntervalNameNS::intPer8, up);
        else
            params.octavesAdjust += up ? 1 : -1;
    };
    while (moved < centre - halfOctave) {
        moved += octaveSemitones;
        addOctave(true);
    }
    while (moved > centre + halfOctave) {
        moved -= octaveSemitones;
        addOctave(false);
    }
}

void keyParamsBuild(Params &params, const ScoreInfo &info, const SelectedOption &selected)
{
    const TTonalityData &tonalities = TTonalityData::instance();
    params.key = selected.key;
    if (selected.key.keyTonality != TTonalityNS::tonNone) {
        if (selected.key.keyTonality != info.key.keyTonality) {
            const QString tonality = tonalities.item(selected.key.keyTonality).displayName();
            params.errors.append(
                {QString(), tr("Cannot transpose starting key %1 to %2.").arg(info.key.name(), tonality)});
            return;
        }
    } else {
        params.key.keyTonality = TTonality(tonalities.majorOrMinor(info.key.keyTonality));
    }

    const TNoteName from = info.key.tonicNoteName();
    const TNoteName to = params.key.tonicNoteName();
    if (from == to) {
        params.required = selected.clef != TClefTypeNS::ctPercussion;
        params.interval = TTranspositionInterval(TIntervalNameNS::intUnison, TDirectionNS::dirStationary);
    } else if (selected.direction == Direction::Up || selected.direction == Direction::Down) {
        const bool up = selected.direction == Direction::Up;
        params.interval = directed(intervalWithinOctave(from, to, up), up);
    } else {
        params.interval = closestInterval(from, to);
    }

    if (selected.direction == Direction::BestFit) {
        const std::optional<int> centre = clefCentre(params.clef);
        const std::optional<int> average = averagePitch(info);
        if (centre && average) {
            if (from != to) {
                const bool up = *average < *centre;
                params.interval = directed(intervalWithinOctave(from, to, up), up);
            }
            octavesFit(params, *centre, *average);
        }
    }
    params.action = intervalText(params.interval);
}

} // namespace

Params paramsFromOptions(const ScoreInfo &info, const SelectedOption &selected)
{
    Params params;
    if (selected.type == Type::Original) {
        params.action = tr("Original");
        params.required = false;
        return params;
    }

    if (selected.clef != TClefTypeNS::ctPercussion)
        params.clef = selected.clef;
    else if (selected.direction == Direction::BestFit && info.clefs.clef != TClefTypeNS::ctNone && !info.clefs.mixed)
        params.clef = info.clefs.clef;

    switch (selected.type) {
    case Type::Interval: {
        params.interval = directed(selected.interval, selected.direction == Direction::Up);
        params.key = transposeKey(info.key, params.interval);
        if (params.key.isValid())
            params.action = params.key.name();
        else
            params.errors.append({QString(), tr("Cannot transpose starting key %1 by %2.")
                                                 .arg(info.key.name(), intervalText(params.interval))});
        break;
    }
    case Type::Key:
        keyParamsBuild(params, info, selected);
        break;
    default: {
        const char *name = QMetaEnum::fromType<Type>().valueToKey(int(selected.type));
        params.errors.append({QString(), tr("Unhandled transpose type %1.").arg(QString::fromLatin1(name))});
        break;
    }
    }
    return params;
}

TKey transposeKey(const TKey &key, const TTranspositionInterval &interval)
{
    if (!key.isValid())
        return TKey();
    const TPitch tonic = TPitch(key.tonicNoteName(), 5).atInterval(interval);
    return TKey::fromTonic(key.keyTonality, tonic.noteName);
}

} // namespace Transpose

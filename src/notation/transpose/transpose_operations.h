#pragma once

#include "content/music/key.h"
#include "content/music/transposition_interval.h"
#include "notation/transpose/transpose.h"
#include "notation/transpose/transpose_params.h"
#include "notation/transpose/transpose_score_info.h"
#include "notation/transpose/transpose_selected_option.h"

#include <optional>

class TNotationScore;

namespace Transpose {

// The key of the same tonality whose tonic is this key's tonic (in octave 5) moved by
// the interval; C major for a key that is not valid. The result is not valid when the
// new tonic has no key of at most seven accidentals.
TKey transposeKey(const TKey &key, const TTranspositionInterval &interval);

// Resolves a choice against the score's facts: the interval (with octaves to add), the
// key reached, the target clef and the action text; problems go into the errors.
Params paramsFromOptions(const ScoreInfo &info, const SelectedOption &selected);

// Transposes the score in place: its key (or the jazz key), every non-percussion staff's
// clef, key and key changes, every note, and the keys of chord-symbol modulations, then
// relayouts. Everything is worked out before anything changes, so on failure the score
// is left exactly as it was and the first problem is returned.
std::optional<Error> transposeScore(const Params &params, TNotationScore &score);

} // namespace Transpose

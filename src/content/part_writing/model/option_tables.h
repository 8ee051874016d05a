#pragma once

#include "content/part_writing/model/check_box_param.h"
#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/interval_name_value.h"
#include "content/part_writing/model/voice_id.h"

namespace TPartWriting {

// The six voice pairs of four-part writing, soprano-alto first.
extern const VoiceIDPairs fourPartVoicePairs;
// 0 "on", 1 "off".
extern const BiMap<CheckBoxParam::Value, QString> checkBoxParamStrings;
// The ten sevenths, intQuadDim7 .. intQuadAug7, ascending.
extern const List<IntervalName> seventhIntervals;

// The option formats of a pitch range and of one value per voice, and the patterns that read
// them back (regexCaptures and regexCaptures4).
extern const QString RANGE_FORMAT;
extern const QString FOUR_VOICE_FORMAT;
extern const QString RANGE_PATTERN;
extern const QString FOUR_VOICE_PATTERN;

} // namespace TPartWriting

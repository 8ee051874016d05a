/*
 * Builds the shared option tables and texts during static initialization. Definitions in one
 * source file are initialized from top to bottom, so each pattern has to stay below the format it
 * is made from.
 */
#include "core/text/option_line_constants.h"

#include "content/part_writing/model/option_tables.h"

#include "content/part_writing/model/text_helpers.h"

namespace TPartWriting {

const VoiceIDPairs fourPartVoicePairs(QStringLiteral("fourpart_voice_pairs"));

const BiMap<CheckBoxParam::Value, QString> checkBoxParamStrings(Map<CheckBoxParam::Value, QString>{
    {CheckBoxParam::On, QStringLiteral("on")},
    {CheckBoxParam::Off, QStringLiteral("off")},
});

namespace {

List<IntervalName> sevenths()
{
    List<IntervalName> list;
    // Counting through the enumeration needs the sevenths to stay consecutive and in ascending
    // order.
    for (int n = TIntervalNameNS::intQuadDim7; n <= TIntervalNameNS::intQuadAug7; ++n)
        list.append(IntervalName(TIntervalNameNS::TIntervalName(n)));
    return list;
}

} // namespace

const List<IntervalName> seventhIntervals = sevenths();

const QString RANGE_FORMAT = QStringLiteral("%1-%2");
const QString FOUR_VOICE_FORMAT = QStringLiteral("soprano: %1, alto: %2, tenor: %3, bass: %4");
const QString RANGE_PATTERN = formatToPattern(RANGE_FORMAT);
const QString FOUR_VOICE_PATTERN = formatToPattern(FOUR_VOICE_FORMAT);

} // namespace TPartWriting

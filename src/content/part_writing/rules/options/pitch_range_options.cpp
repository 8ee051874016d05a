/*
 * Builds pitch choices, pairs them into low-high ranges and groups four ranges for the voices.
 * Each level composes option texts for the level below and lets its constructor parse them.
 * Loading splits one stored text down to the single pitches, and saving joins the selected keys
 * again, so the format and split steps must agree.
 */
#include "content/part_writing/rules/options/pitch_range_options.h"

#include "content/part_writing/model/option_tables.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/options/option_line.h"

#include <QtCore/QJsonValue>

namespace TPartWriting {

namespace {

// How far the choices of a pitch reach below and above the default, in semitones.
constexpr int PITCH_CHOICE_REACH = 7;

// Low and high text of a range, split at the last hyphen; without one, all low.
std::pair<QString, QString> splitRange(const QString &rangeText)
{
    // "C4-G5" gives "C4" and "G5". An empty half matches no pitch key later on, so that end takes
    // its default.
    const qsizetype hyphen = rangeText.lastIndexOf(QLatin1Char('-'));
    if (hyphen < 0)
        return {rangeText, QString()};
    return {rangeText.left(hyphen), rangeText.mid(hyphen + 1)};
}

// The four voices' range texts; a text that is no four-voice list is all soprano.
std::array<QString, 4> voiceRanges(const QString &text)
{
    // An empty first capture counts as no match, and the whole text then goes to the soprano.
    std::array<QString, 4> ranges = regexCaptures4(text, FOUR_VOICE_PATTERN);
    if (ranges[0].isEmpty())
        ranges[0] = text;
    return ranges;
}

// A missing or non-text entry gives an empty text, which the callers turn into defaults.
QString textEntry(const QJsonObject &object, const QString &key)
{
    const QJsonValue entry = object.value(key);
    return entry.isString() ? entry.toString() : QString();
}

} // namespace

PitchesOption::PitchesOption(const QString &optionText)
{
    const OptionLine line = parseOptionLine(optionText);
    option.setHead(line);
    for (const TPitch &pitch : chromaticPitchesAround(pitchFromText(line.defaultText), PITCH_CHOICE_REACH))
        option.values.append({pitchOptionText(pitch), enharmonicPitchText(pitch)});
    // The first choice is a fallback for a default text that equals no generated key. The
    // comparison is by text, so another spelling of the same pitch is not found.
    option.defaultIndex = option.values.isEmpty() ? -1 : 0;
    const int index = option.indexOfKey(line.defaultText);
    if (index > 0)
        option.defaultIndex = index;
    option.currentIndex = option.defaultIndex;
}

PitchRangeOption::PitchRangeOption(const QString &optionText)
{
    const OptionLine line = parseOptionLine(optionText);
    jsonKey = line.key;
    const auto [lowText, highText] = splitRange(line.defaultText);
    // "1_sop: 1 sop [default: C4-G5]" becomes "1_sop_low: 1 sop low [default: C4]" here and the
    // matching "_high" text below. These derived keys are not used for storage: toJson writes both
    // ends as one text under jsonKey.
    low = PitchesOption(QStringLiteral("%1_low: %2 low [default: %3]").arg(line.key, line.label, lowText));
    high = PitchesOption(QStringLiteral("%1_high: %2 high [default: %3]").arg(line.key, line.label, highText));
}

void PitchRangeOption::fromJson(const QJsonObject &object)
{
    setRangeText(textEntry(object, jsonKey));
}

QString PitchRangeOption::rangeText() const
{
    return RANGE_FORMAT.arg(low.option.valueText(), high.option.valueText());
}

void PitchRangeOption::reset()
{
    low.reset();
    high.reset();
}

void PitchRangeOption::setRangeText(const QString &rangeText)
{
    const auto [lowText, highText] = splitRange(rangeText);
    // The ends are looked up independently, so an unknown low pitch does not discard a valid high
    // one.
    low.option.selectOrDefault(low.option.indexOfKey(lowText));
    high.option.selectOrDefault(high.option.indexOfKey(highText));
}

void PitchRangeOption::toJson(QJsonObject &object) const
{
    object.insert(jsonKey, rangeText());
}

PitchRangesOption::PitchRangesOption(const QString &optionText)
{
    const OptionLine line = parseOptionLine(optionText);
    jsonKey = line.key;
    const auto ranges = voiceRanges(line.defaultText);
    // The voice name goes into both key and label: key "1" with "sop" gives "1_sop".
    const auto range = [&line](const char *voice, const QString &text) {
        return PitchRangeOption(QStringLiteral("%1_%2: %3 %2 [default: %4]")
                                    .arg(line.key, QString::fromLatin1(voice), line.label, text));
    };
    soprano = range("sop", ranges[0]);
    alto = range("alt", ranges[1]);
    tenor = range("ten", ranges[2]);
    bass = range("bas", ranges[3]);
}

void PitchRangesOption::fromJson(const QJsonObject &object)
{
    const auto ranges = voiceRanges(textEntry(object, jsonKey));
    soprano.setRangeText(ranges[0]);
    alto.setRangeText(ranges[1]);
    tenor.setRangeText(ranges[2]);
    bass.setRangeText(ranges[3]);
}

QString PitchRangesOption::rangesText() const
{
    // The argument order must match the order in which voiceRanges returns the voices, or ranges
    // would change voice on loading.
    return FOUR_VOICE_FORMAT.arg(soprano.rangeText(), alto.rangeText(), tenor.rangeText(), bass.rangeText());
}

void PitchRangesOption::reset()
{
    soprano.reset();
    alto.reset();
    tenor.reset();
    bass.reset();
}

void PitchRangesOption::toJson(QJsonObject &object) const
{
    object.insert(jsonKey, rangesText());
}

} // namespace TPartWriting

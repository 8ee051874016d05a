/*
 * Builds check box options that carry chord patterns from their option texts. A tagged line is
 * split into a check box and a pattern text, and CheckBoxChordsOption does this for a heading line
 * followed by one line per sub-option.
 */
#include "content/part_writing/rules/options/check_box_chord_options.h"

#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/options/option_line.h"

namespace TPartWriting {

namespace {

// The on/off part of a line whose label ends in a chord tag; the tag's value is returned
// through patternText.
CheckBoxOption chordTaggedOption(const QString &optionText, QString &patternText)
{
    // CheckBoxOption reads the line first, and the tag is then cut from the label it leaves, so
    // the stored label no longer shows the tag.
    CheckBoxOption option(optionText);
    const ChordTaggedLabel tagged = parseChordTag(option.label);
    option.label = tagged.label;
    patternText = tagged.patternText;
    return option;
}

} // namespace

CheckBoxAllowChordOption::CheckBoxAllowChordOption(const QString &optionText)
{
    QString patternText;
    // This call fills patternText, so it has to come before the pattern is built.
    option = chordTaggedOption(optionText, patternText);
    pattern = ChordPattern(patternText);
}

CheckBoxAllowChordsOption::CheckBoxAllowChordsOption(const QString &optionText)
{
    QString patternText;
    option = chordTaggedOption(optionText, patternText);
    patterns = chordPatternList(patternText);
}

CheckBoxChordsOption::CheckBoxChordsOption(const QString &optionText)
{
    const QStringList lines = splitLines(optionText);
    option = CheckBoxOption(lines.value(0));
    // Blank lines are skipped, and both lists grow together, so subOptions and patterns share
    // their indexes.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const CheckBoxAllowChordOption sub(lines.at(i));
        subOptions.append(sub.option);
        patterns.append(sub.pattern);
    }
}

void CheckBoxChordsOption::fromJson(const QJsonObject &object)
{
    option.fromJson(object);
    for (CheckBoxOption &sub : subOptions)
        sub.fromJson(object);
}

void CheckBoxChordsOption::reset()
{
    option.reset();
    for (CheckBoxOption &sub : subOptions)
        sub.reset();
}

// The heading and its sub-options write into the same flat object, so they need distinct keys to
// keep from overwriting one another.
void CheckBoxChordsOption::toJson(QJsonObject &object) const
{
    option.toJson(object);
    for (const CheckBoxOption &sub : subOptions)
        sub.toJson(object);
}

} // namespace TPartWriting

#pragma once

#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

namespace TPartWriting {

// An on/off setting that applies to the chords one pattern matches:
// "16: Augmented chords [chord: contains[+]] [default: on]".
class CheckBoxAllowChordOption : public OptionInterface
{
public:
    CheckBoxAllowChordOption() = default;
    explicit CheckBoxAllowChordOption(const QString &optionText);

    QString key() const override { return option.key(); }
    void reset() override { option.reset(); }
    void fromJson(const QJsonObject &object) override { option.fromJson(object); }
    void toJson(QJsonObject &object) const override { option.toJson(object); }

    CheckBoxOption option;
    ChordPattern pattern;
};

// An on/off setting with a list of patterns, one per comma-separated item of its chord tag:
// "13ai: ... [chord: iii, applied_contains[/ vi]] [default: on]".
class CheckBoxAllowChordsOption : public OptionInterface
{
public:
    explicit CheckBoxAllowChordsOption(const QString &optionText);

    QString key() const override { return option.key(); }
    void reset() override { option.reset(); }
    void fromJson(const QJsonObject &object) override { option.fromJson(object); }
    void toJson(QJsonObject &object) const override { option.toJson(object); }

    CheckBoxOption option;
    QList<ChordPattern> patterns;
};

// A main on/off setting (the first line) and one sub-setting with its own pattern per further
// non-empty line. All are stored side by side in the rule's object, not nested.
class CheckBoxChordsOption : public OptionInterface
{
public:
    explicit CheckBoxChordsOption(const QString &optionText);

    QString key() const override { return option.key(); }
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    CheckBoxOption option;
    QList<CheckBoxOption> subOptions;
    // Entry i belongs to subOptions entry i.
    QList<ChordPattern> patterns;
};

} // namespace TPartWriting

#pragma once

#include "content/part_writing/rules/options/combo_box_option.h"

namespace TPartWriting {

// A pitch, "1_sop_low: 1 sop low [default: C4]": 15 choices from 7 semitones below the
// default pitch to 7 above, keyed by the pitch's option text ("C4").
class PitchesOption : public OptionInterface
{
public:
    PitchesOption() = default;
    explicit PitchesOption(const QString &optionText);

    QString key() const override { return option.key(); }
    void reset() override { option.reset(); }
    void fromJson(const QJsonObject &object) override { option.fromJson(object); }
    void toJson(QJsonObject &object) const override { option.toJson(object); }

    ComboBoxOption option;
};

// A pitch range, "1_sop: 1 sop [default: C4-G5]", stored as "low-high".
class PitchRangeOption : public OptionInterface
{
public:
    PitchRangeOption() = default;
    explicit PitchRangeOption(const QString &optionText);

    // "low-high", split at the last hyphen; an end that names none of its choices keeps its
    // default.
    void setRangeText(const QString &rangeText);
    QString rangeText() const;

    QString key() const override { return jsonKey; }
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    QString jsonKey;
    PitchesOption low;
    PitchesOption high;
};

// The ranges of the four voices in one text:
// "1: Voices should stay within ranges [default: soprano: C4-G5, alto: G3-D5, tenor: C3-G4,
// bass: E2-D4]".
class PitchRangesOption : public OptionInterface
{
public:
    explicit PitchRangesOption(const QString &optionText);

    QString rangesText() const;

    QString key() const override { return jsonKey; }
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    QString jsonKey;
    PitchRangeOption soprano;
    PitchRangeOption alto;
    PitchRangeOption tenor;
    PitchRangeOption bass;
};

} // namespace TPartWriting

#pragma once

#include "content/part_writing/rules/options/value_option.h"
#include "content/part_writing/rules/scoring_params.h"

#include <QtCore/QList>

namespace TPartWriting::Scoring {

// The marking options, stored under "marking", and the parameters made from them.
class ParamsOption : public OptionInterface
{
public:
    ParamsOption();
    ParamsOption(const ParamsOption &) = delete;
    ParamsOption &operator=(const ParamsOption &) = delete;

    // Takes the ten options' current values into params.
    void updateParams();

    QString key() const override;
    void reset() override;
    // Besides the ten options, "excluded_rules" (ids separated by commas or blanks) and
    // "point_deduction_map" ("id:points" items); unusable items are dropped.
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    IntegerOption spellingMax{QStringLiteral("spelling_max: Chord spelling: Marks per chord (max) [default: 2]")};
    IntegerOption spellingMax1{QStringLiteral("spelling_max1: Chord spelling: Marks per chord (max) [default: 2]")};
    IntegerOption spellingMax2{QStringLiteral("spelling_max2: Chord spelling: Marks per chord (max) [default: 2]")};
    IntegerOption spellingMax3{QStringLiteral("spelling_max3: Chord spelling: Marks per chord (max) [default: 1]")};
    IntegerOption vlMax{QStringLiteral("vl_max: Voice-leading: Marks entering/exiting each chord (max) [default: 4]")};
    IntegerOption vlMax1{QStringLiteral("vl_max1: Voice-leading: Marks entering/exiting each chord (max) [default: 3]")};
    IntegerOption vlMax2{QStringLiteral("vl_max2: Voice-leading: Marks entering/exiting each chord (max) [default: 2]")};
    IntegerOption vlMax3{QStringLiteral("vl_max3: Voice-leading: Marks entering/exiting each chord (max) [default: 1]")};
    CheckBoxOption assignZeroVl{QStringLiteral("assign_zero_vl: Assign 0 voice leading marks if chord has > [default: off]")};
    IntegerOption assignZeroVlErrors{QStringLiteral("assign_zero_vl_errors: spelling errors [default: 0]")};
    // The ten above in this order.
    const QList<OptionInterface *> options;
    Params params;
};

} // namespace TPartWriting::Scoring

#pragma once

#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

namespace TPartWriting {

// What the student is shown after a four-part drill, stored under "feedback".
class FeedbackOptions : public OptionInterface
{
public:
    FeedbackOptions();
    FeedbackOptions(const FeedbackOptions &) = delete;
    FeedbackOptions &operator=(const FeedbackOptions &) = delete;

    QString key() const override;
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    CheckBoxOption scoreInDrill{QStringLiteral("score_in_drill: Score in drill [default: on]")};
    CheckBoxOption errorName{QStringLiteral("error_name: Error name [default: on]")};
    CheckBoxOption errorLocationVoice{QStringLiteral("error_location_voice: Error location/voice [default: on]")};
    CheckBoxOption errorDetailTip{QStringLiteral("error_detail_tip: Error detail/tip [default: on]")};
    CheckBoxOption ruleDefinitions{QStringLiteral("rule_definitions: Rule defintions [default: on]")};
    // The five above in this order.
    const QList<CheckBoxOption *> options;
};

} // namespace TPartWriting

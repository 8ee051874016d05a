#pragma once

#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

namespace TPartWriting {

// What the student is shown after a drill: check boxes stored under "feedback". The four-part
// and counterpoint drills each name their own boxes and pass them here in their order.
class FeedbackOptionsBase : public OptionInterface
{
public:
    FeedbackOptionsBase(const FeedbackOptionsBase &) = delete;
    FeedbackOptionsBase &operator=(const FeedbackOptionsBase &) = delete;

    QString key() const override;
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    // The boxes of the derived options, in their order.
    const QList<CheckBoxOption *> options;

protected:
    // The boxes are members of the derived class: only their addresses are kept here.
    explicit FeedbackOptionsBase(QList<CheckBoxOption *> boxes);
};

// What the student is shown after a four-part drill.
class FeedbackOptions : public FeedbackOptionsBase
{
public:
    FeedbackOptions();

    CheckBoxOption scoreInDrill{QStringLiteral("score_in_drill: Score in drill [default: on]")};
    CheckBoxOption errorName{QStringLiteral("error_name: Error name [default: on]")};
    CheckBoxOption errorLocationVoice{QStringLiteral("error_location_voice: Error location/voice [default: on]")};
    CheckBoxOption errorDetailTip{QStringLiteral("error_detail_tip: Error detail/tip [default: on]")};
    CheckBoxOption ruleDefinitions{QStringLiteral("rule_definitions: Rule defintions [default: on]")};
};

} // namespace TPartWriting

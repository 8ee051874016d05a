#pragma once

#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

namespace TCounterpoint {

// What the student is shown after a counterpoint drill, stored under "feedback".
class FeedbackOptions : public TPartWriting::OptionInterface
{
public:
    FeedbackOptions();
    FeedbackOptions(const FeedbackOptions &) = delete;
    FeedbackOptions &operator=(const FeedbackOptions &) = delete;

    QString key() const override;
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    TPartWriting::CheckBoxOption scoreInDrill{QStringLiteral("score_in_drill: Score in drill [default: on]")};
    TPartWriting::CheckBoxOption errorName{QStringLiteral("error_name: Error name [default: on]")};
    TPartWriting::CheckBoxOption errorLocation{QStringLiteral("error_location: Error location [default: on]")};
    TPartWriting::CheckBoxOption errorDetail{QStringLiteral("error_detail: Error detail [default: on]")};
    // The four above in this order.
    const QList<TPartWriting::CheckBoxOption *> options;
};

} // namespace TCounterpoint

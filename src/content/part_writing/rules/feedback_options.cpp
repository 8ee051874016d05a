#include "content/part_writing/rules/feedback_options.h"

namespace TPartWriting {

FeedbackOptions::FeedbackOptions()
    : options{&scoreInDrill, &errorName, &errorLocationVoice, &errorDetailTip, &ruleDefinitions}
{
}

void FeedbackOptions::fromJson(const QJsonObject &object)
{
    const QJsonObject sub = object.value(key()).toObject();
    for (CheckBoxOption *option : options)
        option->fromJson(sub);
}

QString FeedbackOptions::key() const
{
    return QStringLiteral("feedback");
}

void FeedbackOptions::reset()
{
    for (CheckBoxOption *option : options)
        option->reset();
}

void FeedbackOptions::toJson(QJsonObject &object) const
{
    QJsonObject sub;
    for (const CheckBoxOption *option : options)
        option->toJson(sub);
    object.insert(key(), sub);
}

} // namespace TPartWriting

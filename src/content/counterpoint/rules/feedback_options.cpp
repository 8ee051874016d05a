#include "content/counterpoint/rules/feedback_options.h"

#include <QtCore/QJsonObject>

namespace TCounterpoint {

FeedbackOptions::FeedbackOptions()
    : options{&scoreInDrill, &errorName, &errorLocation, &errorDetail}
{
}

QString FeedbackOptions::key() const
{
    return QStringLiteral("feedback");
}

void FeedbackOptions::reset()
{
    for (TPartWriting::CheckBoxOption *option : options)
        option->reset();
}

void FeedbackOptions::fromJson(const QJsonObject &object)
{
    const QJsonObject sub = object.value(key()).toObject();
    reset();
    for (TPartWriting::CheckBoxOption *option : options)
        option->fromJson(sub);
}

void FeedbackOptions::toJson(QJsonObject &object) const
{
    QJsonObject sub;
    for (const TPartWriting::CheckBoxOption *option : options)
        option->toJson(sub);
    object.insert(key(), sub);
}

} // namespace TCounterpoint

/*
 * Stores a group of check boxes as one nested object under a single key. The base class does the
 * reading, writing and resetting through a list of box addresses, and the derived class owns the
 * boxes and supplies that list.
 */
#include "content/part_writing/rules/feedback_options.h"

#include <QtCore/QJsonObject>

#include <utility>

namespace TPartWriting {

FeedbackOptionsBase::FeedbackOptionsBase(QList<CheckBoxOption *> boxes)
    : options(std::move(boxes))
{
}

// A box missing from the stored object reads its default.
void FeedbackOptionsBase::fromJson(const QJsonObject &object)
{
    // A missing or non-object member gives an empty object, so each box is still asked to read.
    const QJsonObject sub = object.value(key()).toObject();
    for (CheckBoxOption *option : options)
        option->fromJson(sub);
}

QString FeedbackOptionsBase::key() const
{
    return QStringLiteral("feedback");
}

void FeedbackOptionsBase::reset()
{
    for (CheckBoxOption *option : options)
        option->reset();
}

void FeedbackOptionsBase::toJson(QJsonObject &object) const
{
    QJsonObject sub;
    for (const CheckBoxOption *option : options)
        option->toJson(sub);
    object.insert(key(), sub);
}

// The base is constructed before the boxes, so its constructor may store these addresses but must
// not use the boxes behind them.
FeedbackOptions::FeedbackOptions()
    : FeedbackOptionsBase({&scoreInDrill, &errorName, &errorLocationVoice, &errorDetailTip, &ruleDefinitions})
{
}

} // namespace TPartWriting

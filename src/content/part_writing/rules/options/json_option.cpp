/*
 * Loads, resets and saves a tree of options by recursion, where a node passes its nested object on
 * to its children and a leaf handles its own value. Children register with their parent while
 * being constructed, which fixes the order in which they are visited.
 */
#include "content/part_writing/rules/options/json_option.h"

namespace TPartWriting {

ComboOption::ComboOption(const char *key, const char *label, const QList<Choice> &values,
                         const QJsonValue &defaultValue, JsonOption *parent)
    : JsonOption(key, defaultValue, parent)
    , label(label)
    , values(values)
{
}

int ComboOption::currentIndex() const
{
    const QString text = value.isString() ? value.toString() : QString();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (text == QString::fromUtf8(values.at(i).first))
            return int(i);
    }
    return -1;
}

bool ComboOption::isValue(const QString &choiceKey) const
{
    return (value.isString() ? value.toString() : QString()) == choiceKey;
}

JsonOption::JsonOption(const char *key, const QJsonValue &defaultValue, JsonOption *parent)
    : jsonKey(key)
    , defaultValue(defaultValue)
    , value(defaultValue)
{
    // Only the pointer is kept, so the child must stay at its address for as long as the parent
    // uses it.
    if (parent)
        parent->mChildren.append(this);
}

void JsonOption::fromJson(const QJsonObject &object)
{
    const QString name = key();
    if (!mChildren.isEmpty()) {
        // A missing or non-object entry gives an empty object here, so the children below take
        // their defaults.
        const QJsonObject sub = object.value(name).toObject();
        for (JsonOption *child : std::as_const(mChildren))
            child->fromJson(sub);
        return;
    }
    // The value is taken without a type check, so a ComboOption can hold one that matches no
    // choice; currentIndex then gives -1.
    value = object.contains(name) ? object.value(name) : defaultValue;
}

QString JsonOption::key() const
{
    return QString::fromUtf8(jsonKey);
}

void JsonOption::reset()
{
    for (JsonOption *child : std::as_const(mChildren))
        child->reset();
    if (mChildren.isEmpty())
        value = defaultValue;
}

void JsonOption::toJson(QJsonObject &object) const
{
    const QString name = key();
    if (!mChildren.isEmpty()) {
        QJsonObject sub;
        for (const JsonOption *child : mChildren)
            child->toJson(sub);
        // A subtree at its defaults leaves no key, which fromJson reads back as defaults.
        if (!sub.isEmpty())
            object.insert(name, sub);
        return;
    }
    if (value != defaultValue)
        object.insert(name, value);
}

} // namespace TPartWriting

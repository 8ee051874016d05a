#pragma once

#include "content/part_writing/rules/options/option_interface.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <utility>

namespace TPartWriting {

// A node of an option tree stored as nested JSON objects. A node with children reads and
// writes the object under its key; a leaf holds one JSON value of any type and is written
// only when it differs from its default. Children are not owned: they are members of the
// same declaring object, constructed after their parent.
class JsonOption : public OptionInterface
{
public:
    JsonOption(const char *key, const QJsonValue &defaultValue, JsonOption *parent);
    JsonOption(const JsonOption &) = delete;
    JsonOption &operator=(const JsonOption &) = delete;

    // A copy of the child list; a rule that declares its options as a tree uses it as its
    // option list.
    QList<JsonOption *> children() const { return mChildren; }

    QString key() const override;
    // A leaf takes its default again, a node resets its children.
    void reset() override;
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    const char *const jsonKey;
    const QJsonValue defaultValue;
    QJsonValue value;

private:
    QList<JsonOption *> mChildren;
};

// A leaf choice of an option tree: its value is the key of one of its values.
class ComboOption : public JsonOption
{
public:
    using Choice = std::pair<const char *, const char *>;

    ComboOption(const char *key, const char *label, const QList<Choice> &values, const QJsonValue &defaultValue,
                JsonOption *parent);

    // The index of the first choice whose key equals the value's text; -1 for none (also
    // when the value is not a text).
    int currentIndex() const;
    bool isValue(const QString &choiceKey) const;

    const char *const label;
    const QList<Choice> values;
};

} // namespace TPartWriting

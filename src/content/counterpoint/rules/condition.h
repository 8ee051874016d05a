#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace TCounterpoint {

// A named truth value with the values it was decided from, for the trace of a rule check.
class Condition
{
public:
    Condition() = default;
    Condition(const QString &name, bool value);

    // Appends the child and returns its value; the parent's own value is left as it is.
    bool addChild(const Condition &child);
    // "name: true", with " -> [children]" when there are children.
    QString text() const;
    // The children's texts joined by ", ".
    QString childrenText() const;

    QString name;
    bool value = false;
    QList<Condition> children;
};

} // namespace TCounterpoint

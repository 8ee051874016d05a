/*
 * Grows a tree of named truth values and writes it as one line; text() and childrenText() call
 * each other down to the leaves.
 */
#include "content/counterpoint/rules/condition.h"

#include "core/text/text_helpers.h"

#include <QtCore/QStringList>

namespace TCounterpoint {

Condition::Condition(const QString &name, bool value)
    : name(name)
    , value(value)
{
}

bool Condition::addChild(const Condition &child)
{
    // The child is stored as a copy, so give it its own children before adding it here.
    children.append(child);
    return child.value;
}

QString Condition::text() const
{
    // Joined, not substituted: a "%1" inside a name stays as it is.
    QString line = name + u": " + boolText(value);
    if (!children.isEmpty())
        line += u" -> [" + childrenText() + u']';
    return line;
}

QString Condition::childrenText() const
{
    QStringList texts;
    texts.reserve(children.size());
    for (const Condition &child : children)
        texts.append(child.text());
    return texts.join(QStringLiteral(", "));
}

} // namespace TCounterpoint

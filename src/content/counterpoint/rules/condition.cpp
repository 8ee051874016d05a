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
    children.append(child);
    return child.value;
}

QString Condition::text() const
{
    const QString tail = children.isEmpty() ? QString() : QStringLiteral(" -> [%1]").arg(childrenText());
    return QStringLiteral("%1: %2%3").arg(name, boolText(value), tail);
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

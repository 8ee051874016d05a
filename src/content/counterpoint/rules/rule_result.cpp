#include "content/counterpoint/rules/rule_result.h"

#include "content/counterpoint/rules/condition.h"

namespace TCounterpoint {

void RuleResult::appendMessage(const QString &text)
{
    if (message.isEmpty()) {
        message = text;
        return;
    }
    message.append(u", ").append(text);
}

RuleResult &RuleResult::operator<<(const QString &text)
{
    appendMessage(text);
    return *this;
}

void RuleResult::appendMessages(const QStringList &texts)
{
    for (const QString &text : texts)
        appendMessage(text);
}

bool RuleResult::appendCondition(const Condition &condition)
{
    appendMessage(condition.text());
    return condition.value;
}

void RuleResult::setStatus(qint32 value)
{
    status = value;
    if (!marks.isEmpty()) {
        const TNotationFeedbackItem &first = marks.first();
        bar = markAtEndNote ? first.endBar : first.startBar;
        beat = markAtEndNote ? first.endBeat : first.startBeat;
    } else {
        if (bar == -1)
            bar = 0;
        if (beat == -1)
            beat = 0;
    }
    // Joined, not substituted: a "%1" inside the message stays as it is. Every step of every
    // rule comes here, so the line is built in one allocation.
    const QString barText = QString::number(bar);
    const QString beatText = QString::number(beat);
    const QString status = statusText();
    QString line;
    line.reserve(ruleId.size() + barText.size() + beatText.size() + status.size() + message.size() + 18);
    line.append(ruleId).append(u", Bar: ").append(barText).append(u", Beat: ").append(beatText).append(u", ")
        .append(status).append(u", ").append(message);
    message = std::move(line);
}

void RuleResult::setPassed(bool passed)
{
    setStatus(passed ? Pass : Fail);
}

void RuleResult::setPass()
{
    setStatus(Pass);
}

void RuleResult::setFail()
{
    setStatus(Fail);
}

void RuleResult::setNotApplicable()
{
    setStatus(NotApplicable);
}

QString RuleResult::statusText() const
{
    return statusText(status);
}

QString RuleResult::statusText(qint32 value)
{
    switch (value) {
    case NotApplicable:
        return QStringLiteral("na");
    case Pass:
        return QStringLiteral("pass");
    case Fail:
        return QStringLiteral("fail");
    default:
        return QString();
    }
}

bool RuleResult::coversPosition(qint32 barNumber, qint32 beatNumber) const
{
    for (const BarBeat &position : positions) {
        if (position.equals(barNumber, beatNumber))
            return true;
    }
    return false;
}

bool RuleResult::isGeneral() const
{
    return bar == 0 && beat == 0;
}

} // namespace TCounterpoint

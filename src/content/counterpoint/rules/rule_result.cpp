/*
 * Records how a rule step was decided and turns that record into text on demand. The append
 * functions and stream operators add typed parts to one trace, and setStatus() adds a status line
 * holding the values of that moment. message() walks the parts and formats them, without storing
 * the text, so each read does the work again. Marks should be in place before a status is set,
 * since the status takes its position from them.
 */
#include "content/counterpoint/rules/rule_result.h"

#include <QtCore/QVarLengthArray>

namespace TCounterpoint {

// The reference returned points into the trace and is good only until the next part is added, as
// the list may then reallocate.
template <typename T, typename... Args>
RuleResult::TracePart &RuleResult::appendPart(std::in_place_type_t<T> type, Args &&...args)
{
    // Most steps record up to eight parts: one allocation for them.
    if (mTrace.isEmpty())
        mTrace.reserve(8);
    return mTrace.emplaceBack(type, std::forward<Args>(args)...);
}

QString RuleResult::message() const
{
    // Each status line goes in front of all that came before it, so the line is the status
    // lines from the last to the first, then the texts joined by ", " (a text that comes while
    // the line is still empty gets no separator). The texts are written first and the line
    // once, at its final size.
    QVarLengthArray<QString, 4> statusLines;
    // These two arrays run in parallel: separated holds, for the text at the same index, whether
    // ", " goes before it.
    QVarLengthArray<QString, 16> texts;
    QVarLengthArray<bool, 16> separated;
    qsizetype length = 0;
    for (const TracePart &part : mTrace) {
        // The values come from the part, not from the result's fields, which a later setStatus()
        // may have changed. A text "a" followed by a pass at bar 2, beat 1 of rule R reads "R,
        // Bar: 2, Beat: 1, pass, a".
        if (part.statusLine) {
            const QString &ruleText = std::get<QString>(part.content);
            const QString barText = QString::number(part.bar);
            const QString beatText = QString::number(part.beat);
            const QString status = statusText(part.status);
            // Joined, not substituted: a "%1" inside the message stays as it is.
            QString joined;
            joined.reserve(ruleText.size() + barText.size() + beatText.size() + status.size() + 18);
            joined.append(ruleText).append(u", Bar: ").append(barText).append(u", Beat: ").append(beatText)
                .append(u", ").append(status).append(u", ");
            length += joined.size();
            statusLines.append(std::move(joined));
            continue;
        }
        QString text;
        if (const QString *plain = std::get_if<QString>(&part.content))
            text = *plain;
        else if (const Condition *condition = std::get_if<Condition>(&part.content))
            text = condition->text();
        else if (const TraceArg *arg = std::get_if<TraceArg>(&part.content))
            text = *arg;
        else
            text = std::get<std::function<QString()>>(part.content)();
        // Decided by the length so far, status lines included. Texts "a" and "b" give lengths 1
        // and then 1 + 2 + 1 = 4, while an empty first text leaves 0, so the next one gets no
        // separator.
        const bool separator = length != 0;
        length += (separator ? 2 : 0) + text.size();
        texts.append(std::move(text));
        separated.append(separator);
    }
    QString line;
    line.reserve(length);
    // Walked backwards so that the latest status line comes first.
    for (qsizetype i = statusLines.size() - 1; i >= 0; --i)
        line.append(statusLines.at(i));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (separated.at(i))
            line.append(u", ");
        line.append(texts.at(i));
    }
    return line;
}

void RuleResult::setMessage(const QString &text)
{
    // Earlier status lines go too, but status, bar and beat keep their values.
    mTrace.clear();
    appendPart(std::in_place_type<QString>, text);
}

void RuleResult::appendMessage(const QString &text)
{
    appendPart(std::in_place_type<QString>, text);
}

RuleResult &RuleResult::operator<<(const QString &text)
{
    appendMessage(text);
    return *this;
}

RuleResult &RuleResult::operator<<(std::function<QString()> text)
{
    appendMessageLater(std::move(text));
    return *this;
}

RuleResult &RuleResult::operator<<(const TraceArg &text)
{
    appendPart(std::in_place_type<TraceArg>, text);
    return *this;
}

void RuleResult::appendMessages(const QStringList &texts)
{
    for (const QString &text : texts)
        appendMessage(text);
}

void RuleResult::appendMessageLater(std::function<QString()> text)
{
    // The function runs at every message() call, perhaps long after the check, so whatever it
    // captures by reference must outlive the result and its copies. It must not be empty, as
    // calling an empty std::function throws.
    appendPart(std::in_place_type<std::function<QString()>>, std::move(text));
}

bool RuleResult::appendCondition(const Condition &condition)
{
    appendPart(std::in_place_type<Condition>, condition);
    // Returning the value lets a rule record a condition and branch on it in one expression.
    return condition.value;
}

void RuleResult::setStatus(qint32 value)
{
    status = value;
    // A mark overrides any position set earlier. With a first mark from bar 3 to bar 4, the step
    // lies in bar 3, or in bar 4 when markAtEndNote is set.
    if (!marks.isEmpty()) {
        const TNotationFeedbackItem &first = marks.first();
        bar = markAtEndNote ? first.endBar : first.startBar;
        beat = markAtEndNote ? first.endBeat : first.startBeat;
    } else {
        // Only an unset -1 becomes 0, so a position the caller filled in is kept. Bar and beat are
        // tested separately.
        if (bar == -1)
            bar = 0;
        if (beat == -1)
            beat = 0;
    }
    // Every call adds another line, so setting a status twice leaves both in the trace, the later
    // one in front.
    TracePart &part = appendPart(std::in_place_type<QString>, ruleId);
    part.statusLine = true;
    part.bar = bar;
    part.beat = beat;
    part.status = status;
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
    // Looks at the positions list alone, not at bar and beat, so a step with an empty list covers
    // nothing.
    for (const BarBeat &position : positions) {
        if (position.equals(barNumber, beatNumber))
            return true;
    }
    return false;
}

bool RuleResult::isGeneral() const
{
    // False for an unfinished step, whose bar and beat are still -1 unless they were set by hand.
    return bar == 0 && beat == 0;
}

} // namespace TCounterpoint

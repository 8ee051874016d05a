#pragma once

#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "content/counterpoint/rules/condition.h"
#include "content/counterpoint/rules/trace_text.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/model/notation_note_indexes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <utility>
#include <variant>

namespace TCounterpoint {

// One step of a counterpoint rule check: what it concerns, whether it passed, failed or did
// not apply, the marks to draw when it failed and the trace of how it was decided. A value.
// The trace keeps its parts and is joined only when read: every step of every rule records
// one, but only the failures' traces are usually read.
class RuleResult
{
public:
    enum Status : qint32 {
        NotApplicable = 0,
        Pass = 1,
        Fail = 2,
    };

    // The trace: the texts and conditions joined by ", ", each status line put in front of
    // what came before it.
    QString message() const;
    // Replaces the trace with the text.
    void setMessage(const QString &text);
    // Adds a text to the message, after ", " when the message is not empty.
    void appendMessage(const QString &text);
    RuleResult &operator<<(const QString &text);
    RuleResult &operator<<(std::function<QString()> text);
    // A prefix and value joined when the message is read.
    RuleResult &operator<<(const TraceArg &text);
    void appendMessages(const QStringList &texts);
    // Adds the text that the function writes when the message is read: for the texts every
    // step writes, which only a read trace needs.
    void appendMessageLater(std::function<QString()> text);
    // Appends the condition's text; returns its value.
    bool appendCondition(const Condition &condition);

    // Finishes the step: the status, the bar and beat of the first mark (or 0 for an unset
    // position without marks) and the trace line in place of the message.
    void setStatus(qint32 value);
    void setPassed(bool passed);
    void setPass();
    void setFail();
    void setNotApplicable();

    // "na", "pass", "fail"; empty for any other status.
    QString statusText() const;
    static QString statusText(qint32 value);
    bool coversPosition(qint32 barNumber, qint32 beatNumber) const;
    // The step concerns the whole score: bar and beat are both 0.
    bool isGeneral() const;

    // Numbers the result within one rule-set run: the id goes into every mark, and every
    // mark is annotated with the rule id (defined with the failure list).
    void setFailureId(int id);

    QString ruleId;
    qint32 status = NotApplicable;
    qint32 failureId = -1;
    QList<TNotationFeedbackItem> marks;
    QString errorType;
    QString errorDesc;
    QString errorDetail;
    qint32 errorPenalty = 0;
    bool generalRule = false;
    qint32 generalMaxMarks = 0;
    bool markingEnabled = false;
    QString detailCopy;
    TNotationNoteIndexes firstNoteIndexes;
    TNotationNoteIndexes secondNoteIndexes;
    qint32 bar = -1;
    qint32 beat = -1;
    bool markAtEndNote = false;
    bool pairCantusMark = false;
    QList<BarBeat> positions;

    // One part of the trace: a text, a condition, a text written when read (by a function, or
    // a prefix and a value), or the status line of a finished step (the rule id as text, with
    // the bar, beat and status it was finished with). Public for the type information below
    // only.
    struct TracePart
    {
        TracePart() = default;
        // A part holding a value of type T made from the arguments.
        template <typename T, typename... Args>
        explicit TracePart(std::in_place_type_t<T> type, Args &&...args)
            : content(type, std::forward<Args>(args)...)
        {
        }

        bool statusLine = false;
        qint32 bar = 0;
        qint32 beat = 0;
        qint32 status = NotApplicable;
        std::variant<QString, Condition, std::function<QString()>, TraceArg> content;
    };

private:
    // A new part at the end of the trace, its content made in place from the arguments.
    template <typename T, typename... Args>
    TracePart &appendPart(std::in_place_type_t<T> type, Args &&...args);

    QList<TracePart> mTrace;
};

} // namespace TCounterpoint

// Qt containers and strings only: a result moves with its bytes when a list grows.
Q_DECLARE_TYPEINFO(TCounterpoint::RuleResult::TracePart, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TCounterpoint::RuleResult, Q_RELOCATABLE_TYPE);

#pragma once

#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/model/notation_note_indexes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TCounterpoint {

class Condition;

// One step of a counterpoint rule check: what it concerns, whether it passed, failed or did
// not apply, the marks to draw when it failed and the trace of how it was decided. A value.
class RuleResult
{
public:
    enum Status : qint32 {
        NotApplicable = 0,
        Pass = 1,
        Fail = 2,
    };

    // Adds a text to the message, after ", " when the message is not empty.
    void appendMessage(const QString &text);
    RuleResult &operator<<(const QString &text);
    void appendMessages(const QStringList &texts);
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
    QString message;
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
};

} // namespace TCounterpoint

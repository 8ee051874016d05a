#pragma once

#include "notation/feedback/notation_feedback_item.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TNotationNote;

namespace TPartWriting {

class Chord;
class ScoreMap;

// The result tree of a rule check: pass, fail or not applicable, the chord, notes and marks
// it concerns, the results it was combined from, the rule's texts and where on the score it
// stands. A value; the chord and the notes are borrowed from the analysed score.
class RuleResult
{
public:
    bool hasStatus(int code) const { return status == code; }
    // "na", "pass", "fail"; empty for any other status.
    QString statusText() const;
    // Both voices from the notes on the two-staff layout: the first note's voice index and,
    // with two notes, the second's; 4 and 4 for no notes or three and more.
    void setVoicesFromNotes(const ScoreMap &map);

    qint32 status = 0;
    QString message;
    const Chord *chord = nullptr;
    QList<TNotationNote *> notes;
    QList<TNotationFeedbackItem> feedbackItems;
    QList<RuleResult> children;
    QString errorType;
    QString errorDesc;
    QString errorTip;
    QString definition;
    // The position block, copied as eight integers in this order.
    qint32 barIndex1 = -1;
    qint32 precedingInBar1 = -1;
    qint32 ordinalInBar1 = -1;
    qint32 barIndex2 = -1;
    qint32 precedingInBar2 = -1;
    qint32 ordinalInBar2 = -1;
    // 0 soprano .. 3 bass; 4 none.
    qint32 voice1 = 4;
    qint32 voice2 = 4;
};

// The parent of the children: failed when one failed, passed when none failed and one
// passed, else not applicable; it carries the notes and marks of the failed children and
// the message "<title>: <count> from children: <child message>: ...".
RuleResult combineRuleResults(const QList<RuleResult> &children, const Chord *chord, const QString &title);

} // namespace TPartWriting

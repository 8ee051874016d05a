#pragma once

#include "content/part_writing/rule_feedback_item_equality.h"

#include <QtGui/QColor>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace TPartWriting {

class ScoreTest;

// One reported failure of a four-part writing rule: a row of the feedback table, and
// what the drill feedback stores of it.
class RuleFeedbackItem
{
    Q_GADGET
    Q_PROPERTY(QString ruleCode MEMBER ruleCode)
    Q_PROPERTY(QString errorType MEMBER errorType)
    Q_PROPERTY(QColor errorTypeColor MEMBER errorTypeColor)
    Q_PROPERTY(QString errorDesc MEMBER errorDesc)
    Q_PROPERTY(QString errorDetail MEMBER errorDetail)
    Q_PROPERTY(QString position MEMBER position)
    Q_PROPERTY(int barNumber MEMBER barNumber)
    Q_PROPERTY(int chordInBar1 MEMBER chordInBar1)
    Q_PROPERTY(int chordInBar2 MEMBER chordInBar2)
    Q_PROPERTY(int voice1 MEMBER voice1)
    Q_PROPERTY(int voice2 MEMBER voice2)
    Q_PROPERTY(int pointsDeducted MEMBER pointsDeducted)
    Q_PROPERTY(int failureId MEMBER failureId)
    Q_PROPERTY(QList<int> linkedFailureIds MEMBER linkedFailureIds)

public:
    friend bool operator==(const RuleFeedbackItem &a, const RuleFeedbackItem &b) { return sameRuleFailure(a, b); }

    // The analysis node the row was made from; only valid while that analysis lives, and
    // never stored.
    const ScoreTest *test = nullptr;
    QString ruleCode; // the failed rule, e.g. "4P10.01"
    QString errorType;
    QColor errorTypeColor;
    QString errorDesc;
    QString errorDetail;
    QString position;
    int barNumber = 0;   // 1-based
    int chordInBar1 = 0; // 1-based ordinal within the bar
    int chordInBar2 = 0;
    int voice1 = -1; // 1 soprano, 2 alto, 3 tenor, 4 bass; -1 none
    int voice2 = -1;
    int pointsDeducted = 0;
    int failureId = 0;
    QList<int> linkedFailureIds;
};

} // namespace TPartWriting

Q_DECLARE_METATYPE(TPartWriting::RuleFeedbackItem)

#pragma once

#include "content/part_writing/rule_feedback_item_equality.h"

#include <QtGui/QColor>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace TCounterpoint {

// One reported failure of a counterpoint rule: a row of the feedback table, and what
// the drill feedback stores of it. It stays a gadget of its own beside the four-part row,
// since its property order is its stored form and beatNumber stands where that row has
// chordInBar1.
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
    Q_PROPERTY(int beatNumber MEMBER beatNumber)
    Q_PROPERTY(int chordInBar2 MEMBER chordInBar2)
    Q_PROPERTY(int voice1 MEMBER voice1)
    Q_PROPERTY(int voice2 MEMBER voice2)
    Q_PROPERTY(int pointsDeducted MEMBER pointsDeducted)
    Q_PROPERTY(int failureId MEMBER failureId)
    Q_PROPERTY(QList<int> linkedFailureIds MEMBER linkedFailureIds)

public:
    friend bool operator==(const RuleFeedbackItem &a, const RuleFeedbackItem &b) { return sameRuleFailure(a, b); }

    QString ruleCode;
    QString errorType;
    QColor errorTypeColor;
    QString errorDesc;
    QString errorDetail;
    QString position;
    int barNumber = 0; // 1-based
    int beatNumber = 0;
    int chordInBar2 = 0;
    int voice1 = -1; // -1 none
    int voice2 = -1;
    int pointsDeducted = 0;
    int failureId = 0;
    QList<int> linkedFailureIds;
};

} // namespace TCounterpoint

Q_DECLARE_METATYPE(TCounterpoint::RuleFeedbackItem)

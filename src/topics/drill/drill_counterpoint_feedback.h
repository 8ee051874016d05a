#pragma once

#include "content/counterpoint/counterpoint_rule_feedback_item.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

// The rule feedback of a counterpoint answer: failures tied to a bar and general ones.
class TDrill::CounterpointFeedback
{
    Q_GADGET
    Q_PROPERTY(QList<TCounterpoint::RuleFeedbackItem> items MEMBER items)
    Q_PROPERTY(QList<TCounterpoint::RuleFeedbackItem> generalItems MEMBER generalItems)
    Q_PROPERTY(bool showDetail MEMBER showDetail)
    Q_PROPERTY(bool showPosition MEMBER showPosition)
    Q_PROPERTY(bool showScore MEMBER showScore)
    Q_PROPERTY(bool showType MEMBER showType)
    Q_PROPERTY(int spellingErrors MEMBER spellingErrors)
    Q_PROPERTY(int voiceLeadingErrors MEMBER voiceLeadingErrors)

public:
    friend bool operator==(const CounterpointFeedback &a, const CounterpointFeedback &b) = default;

    bool showDetail = true;
    bool showPosition = false;
    bool showScore = false;
    bool showType = false;
    int score = 0;
    int maximum = 0;
    int percentage = 0;
    int spellingErrors = 0;
    int voiceLeadingErrors = 0;
    QString tipHeading;
    QColor tipHeadingColor;
    QString tipMessage;
    QColor tipMessageColor;
    QList<TCounterpoint::RuleFeedbackItem> items;
    QList<TCounterpoint::RuleFeedbackItem> generalItems;
};

Q_DECLARE_METATYPE(TDrill::CounterpointFeedback)

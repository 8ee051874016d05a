/*
 * Carries the result of the rule checks as plain data that Qt's property system reads by name.
 * Most properties are bound straight to their members, while the four colours go out through
 * getters that turn them into text. The flags, counts and messages are independent fields: nothing
 * here derives one from another, so whoever fills the object must keep them consistent.
 */
#pragma once

#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

// The rule feedback of a four-part writing answer. The tip colours are sent as their
// names and never read back.
class TDrill::PartWritingFeedback
{
    Q_GADGET
    Q_PROPERTY(QList<TPartWriting::RuleFeedbackItem> items MEMBER items)
    Q_PROPERTY(bool showDetail MEMBER showDetail)
    Q_PROPERTY(bool showPosition MEMBER showPosition)
    Q_PROPERTY(bool showScore MEMBER showScore)
    Q_PROPERTY(bool showType MEMBER showType)
    Q_PROPERTY(int spellingErrors MEMBER spellingErrors)
    Q_PROPERTY(int voiceLeadingErrors MEMBER voiceLeadingErrors)
    Q_PROPERTY(int numRomanErrors MEMBER numRomanErrors)
    Q_PROPERTY(bool showRomanErrors MEMBER showRomanErrors)
    Q_PROPERTY(QString tipHeading MEMBER tipHeading)
    Q_PROPERTY(QString tipHeadingColor READ tipHeadingColorName)
    Q_PROPERTY(QString tipMessage MEMBER tipMessage)
    Q_PROPERTY(QString tipMessageColor READ tipMessageColorName)
    Q_PROPERTY(QString tip2Heading MEMBER tip2Heading)
    Q_PROPERTY(QString tip2HeadingColor READ tip2HeadingColorName)
    Q_PROPERTY(QString tip2Message MEMBER tip2Message)
    Q_PROPERTY(QString tip2MessageColor READ tip2MessageColorName)

public:
    // Compares the QColor members, not their names, so two colours that differ only in alpha are
    // unequal although both are sent as the same text.
    friend bool operator==(const PartWritingFeedback &a, const PartWritingFeedback &b) = default;

    // QColor::name() gives the form #rrggbb without alpha: pure red becomes "#ff0000". A colour
    // that was never set is invalid and comes out as "#000000", the same text as black.
    QString tip2HeadingColorName() const { return tip2HeadingColor.name(); }
    QString tip2MessageColorName() const { return tip2MessageColor.name(); }
    QString tipHeadingColorName() const { return tipHeadingColor.name(); }
    QString tipMessageColorName() const { return tipMessageColor.name(); }

    bool showDetail = false;
    bool showPosition = false;
    bool showScore = false;
    bool showType = false;
    // These three numbers have no property, so code that walks the properties sees showScore but
    // not the figures; comparison does include them.
    int score = 0;
    int maximum = 0;
    int percentage = 0;
    int spellingErrors = 0;
    int voiceLeadingErrors = 0;
    int numRomanErrors = 0;
    bool showRomanErrors = false;
    QString tipHeading;
    QColor tipHeadingColor;
    QString tipMessage;
    QColor tipMessageColor;
    QString tip2Heading;
    QColor tip2HeadingColor;
    QString tip2Message;
    QColor tip2MessageColor;
    // Declared last, so the defaulted comparison reaches the list only when all the simpler
    // members are equal.
    QList<TPartWriting::RuleFeedbackItem> items;
};

Q_DECLARE_METATYPE(TDrill::PartWritingFeedback)

#pragma once

#include "content/course/course_enums.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <limits>

// What the user gave for one question.
class TDrill::UserAnswer
{
    Q_GADGET
    Q_PROPERTY(int elapsed MEMBER elapsed)
    Q_PROPERTY(int choice MEMBER choice)
    Q_PROPERTY(int choice2 MEMBER choice2)
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QSharedPointer<TNotationScore> notation MEMBER notation)
    Q_PROPERTY(Tapping::TapList tapping MEMBER tapping)
    Q_PROPERTY(Tapping::TapList tappingRight MEMBER tappingRight)
    Q_PROPERTY(TCourseEnumsNS::TCourseDrillAction taskDrillAction MEMBER taskDrillAction)
    Q_PROPERTY(int usedPlays MEMBER usedPlays)
    Q_PROPERTY(int usedPlays2 MEMBER usedPlays2)
    Q_PROPERTY(int usedRecords MEMBER usedRecords)
    Q_PROPERTY(QList<int> choiceIndexes MEMBER choiceIndexes)
    Q_PROPERTY(int checkAnswerRemaining MEMBER checkAnswerRemaining)
    Q_PROPERTY(qlonglong recordingDuration MEMBER recordingDuration)
    Q_PROPERTY(QString attachmentLocation MEMBER attachmentLocation)
    Q_PROPERTY(QList<int> singingNotes MEMBER singingNotes)

public:
    static constexpr int NoValue = std::numeric_limits<int>::min();

    // Whether the answer holds anything; an answer in a score holds something once the
    // score was changed. extra counts as something on its own. value is not looked at.
    bool hasAnswer(bool extra = false) const;
    // Compares the first kind of answer that either holds (score, text, taps, value,
    // choice, second choice, chosen choices, recording, sung notes); two answers that
    // hold nothing count as different.
    bool differsFrom(const UserAnswer &other) const;

    int elapsed = 0;
    int choice = -1;  // index in the question's choices; -1 none
    int choice2 = -1; // index in the question's second choices; -1 none
    int value = NoValue;
    QString text;
    QSharedPointer<TNotationScore> notation;
    Tapping::TapList tapping;
    Tapping::TapList tappingRight; // the right hand's taps when both hands tap
    TCourseEnumsNS::TCourseDrillAction taskDrillAction = TCourseEnumsNS::cdaContinue;
    int usedPlays = 0;
    int usedPlays2 = 0;
    int usedRecords = 0;
    QList<int> choiceIndexes; // when several choices may be chosen
    int checkAnswerRemaining = 0;
    qlonglong recordingDuration = 0;
    QString attachmentLocation; // where the recorded answer is stored
    QList<int> singingNotes;
};

Q_DECLARE_METATYPE(TDrill::UserAnswer)

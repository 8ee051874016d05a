#pragma once

#include "topics/drill/drill_choices.h"

#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// Rows of choice groups: each row is labelled and answered group by group.

class TDrill::ChoiceSetRow
{
    Q_GADGET
    Q_PROPERTY(QString rowLabel MEMBER rowLabel)
    Q_PROPERTY(QList<TDrill::Choices> choices MEMBER choices)

public:
    friend bool operator==(const ChoiceSetRow &a, const ChoiceSetRow &b) = default;

    QString rowLabel;
    QList<Choices> choices;
};

class TDrill::ChoiceSets
{
    Q_GADGET
    Q_PROPERTY(int answerCount MEMBER answerCount)
    Q_PROPERTY(TDrill::Question::ShowLabelOption labelOption MEMBER labelOption)
    Q_PROPERTY(QList<TDrill::ChoiceSetRow> rows MEMBER rows)

public:
    friend bool operator==(const ChoiceSets &a, const ChoiceSets &b) = default;

    int answerCount = 0; // answers expected
    Question::ShowLabelOption labelOption = Question::ShowLabelLeft;
    QList<ChoiceSetRow> rows;
};

Q_DECLARE_METATYPE(TDrill::ChoiceSetRow)
Q_DECLARE_METATYPE(TDrill::ChoiceSets)

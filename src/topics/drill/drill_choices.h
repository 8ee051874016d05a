#pragma once

// The question comes first: a group of choices shows its labels as the question says.
#include "topics/drill/drill_question.h"

#include "topics/drill/drill.h"
#include "topics/drill/drill_choice.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One group of answer choices laid out in a grid.
class TDrill::Choices
{
    Q_GADGET
    Q_PROPERTY(QList<TDrill::Choice> list MEMBER list)
    Q_PROPERTY(TDrill::Choices::GridFillMethod fill MEMBER fill)
    Q_PROPERTY(TDrill::Question::ShowLabelOption labelOption MEMBER labelOption)
    Q_PROPERTY(qlonglong fixed MEMBER fixed)
    Q_PROPERTY(bool wordWrap MEMBER wordWrap)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(qsizetype answerIndex MEMBER answerIndex)

public:
    enum GridFillMethod : int {
        AcrossThenDown = 0
    };
    Q_ENUM(GridFillMethod)

    friend bool operator==(const Choices &a, const Choices &b) = default;

    // The index of the new choice.
    qsizetype addText(const QString &text);
    void addTexts(const QStringList &texts);
    // Decides the grid columns from the number of choices when nothing decided them yet.
    void applyDefaultColumns();
    // Every choice's score back to the mouse mode it was stored with.
    void resetMouseModes() const;

    QList<Choice> list; // in display order
    GridFillMethod fill = AcrossThenDown;
    Question::ShowLabelOption labelOption = Question::ShowLabelLeft;
    qlonglong fixed = 0; // grid columns; 0 not decided
    bool wordWrap = false;
    QString title;
    qsizetype answerIndex = 0; // the correct choice
};

Q_DECLARE_METATYPE(TDrill::Choices)

// Rows of these groups need them complete.
#include "topics/drill/drill_choice_sets.h"

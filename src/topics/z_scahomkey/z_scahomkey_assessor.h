#pragma once

#include "topics/drill/drill_assessor.h"

#include <QtCore/QString>

// Marks a stored scale home key question for courses and tests. The base keeps the
// question type (1 which scale on which tonic, 2 which degree of which scale), the choices
// with the correct index in choice, for type 2 the three source scales in choices2 with
// the correct one in choice2 (-1 when the mode's source is none of them); correctMessage
// keeps the statement of the right answer. It can be made by its type name.
class TZScaHomKeyAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString correctMessage READ correctMessage WRITE setCorrectMessage)

public:
    explicit TZScaHomKeyAssessor(QObject *parent = nullptr);
    ~TZScaHomKeyAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString correctMessage() const { return mCorrectMessage; }
    void setCorrectMessage(const QString &value) { mCorrectMessage = value; }

private:
    QString mCorrectMessage;
};

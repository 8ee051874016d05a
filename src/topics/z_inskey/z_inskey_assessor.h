#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored instrument keys question from the base properties (the question type,
// the right index in choice, the keys in choices) and the sentence that states the right
// key (correctMessage, rich text). It can be made by its type name.
class TZInsKeyAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString correctMessage READ correctMessage WRITE setCorrectMessage)

public:
    explicit TZInsKeyAssessor(QObject *parent = nullptr);
    ~TZInsKeyAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString correctMessage() const { return mCorrectMessage; }
    void setCorrectMessage(const QString &text) { mCorrectMessage = text; }

private:
    QString mCorrectMessage;
};

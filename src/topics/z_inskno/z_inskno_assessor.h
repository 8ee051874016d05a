#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored instrument knowledge question from the base properties (the question
// type in questionType, the right index in choice, the answers in choices) and its own:
// the question with the instrument's name in questionText and the instrument's number.
// It can be made by its type name.
class TZInsKnoAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString questionText READ questionText WRITE setQuestionText)
    Q_PROPERTY(int instrumentNum READ instrumentNum WRITE setInstrumentNum)

public:
    explicit TZInsKnoAssessor(QObject *parent = nullptr);
    ~TZInsKnoAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString questionText() const { return mQuestionText; }
    void setQuestionText(const QString &text) { mQuestionText = text; }
    int instrumentNum() const { return mInstrumentNum; }
    void setInstrumentNum(int number) { mInstrumentNum = number; }

private:
    QString mQuestionText;
    int mInstrumentNum = 0;
};

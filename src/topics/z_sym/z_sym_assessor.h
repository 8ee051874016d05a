#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored musical symbols question for courses and tests from the meanings offered
// (choices), the right one's index (choice) and the number of the symbol asked. It can be
// made by its type name.
class TZSymAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(int questionSymbolNum READ questionSymbolNum WRITE setQuestionSymbolNum)

public:
    explicit TZSymAssessor(QObject *parent = nullptr);
    ~TZSymAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    int questionSymbolNum() const { return mQuestionSymbolNum; }
    void setQuestionSymbolNum(int number) { mQuestionSymbolNum = number; }

private:
    int mQuestionSymbolNum = 0;
};

#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored note value question for courses and tests. Besides the base properties
// (the choices' names, the answer index in choice, the question staff) it keeps the
// choice values as a rhythm string and the question note with its pitch as a note
// string. It can be made by its type name.
class TZRhyNotAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString choicesRhythm READ choicesRhythm WRITE setChoicesRhythm)
    Q_PROPERTY(QString questionMP READ questionMP WRITE setQuestionMP)

public:
    explicit TZRhyNotAssessor(QObject *parent = nullptr);
    ~TZRhyNotAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString choicesRhythm() const { return mChoicesRhythm; }
    void setChoicesRhythm(const QString &value) { mChoicesRhythm = value; }
    QString questionMP() const { return mQuestionMP; }
    void setQuestionMP(const QString &value) { mQuestionMP = value; }

private:
    QString mChoicesRhythm;
    QString mQuestionMP;
};

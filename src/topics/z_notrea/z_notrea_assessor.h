#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored note-reading question for courses and tests. Besides the base
// properties (question type, the question note name as the question value, the question
// staff, and for type 0 the six choices with their note names in values and the right
// index in choice) it keeps whether the question asked for a line or a space and whether
// the note sits on a line. It can be made by its type name.
class TZNotReaAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(bool questionCareLineSpace READ questionCareLineSpace WRITE setQuestionCareLineSpace)
    Q_PROPERTY(bool questionNoteLine READ questionNoteLine WRITE setQuestionNoteLine)

public:
    explicit TZNotReaAssessor(QObject *parent = nullptr);
    ~TZNotReaAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    bool questionCareLineSpace() const { return mQuestionCareLineSpace; }
    void setQuestionCareLineSpace(bool value) { mQuestionCareLineSpace = value; }
    bool questionNoteLine() const { return mQuestionNoteLine; }
    void setQuestionNoteLine(bool value) { mQuestionNoteLine = value; }

private:
    // The stored data hold a note on a staff and, for type 0, matching choices.
    bool storedDataValid() const;
    bool assessChoice(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result,
                      const TPitch &questionPitch);
    bool assessEntry(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result);

    bool mQuestionCareLineSpace = false;
    bool mQuestionNoteLine = false;
};

#pragma once

#include "content/solfege/solfege_options.h"
#include "topics/drill/drill_assessor.h"

#include <optional>

// Marks a stored scale question for courses and tests. The base keeps the question type
// (0 click in the notes, 1 fix the wrong notes, 2 identify), the asked scale's number in
// questionValue, the question's score (the right scale in the question's key and clef) in
// notation and, for identify questions, the offered scale names in choices with their
// numbers in values and the right one's index in choice. The properties below keep the
// rest. It can be made by its type name.
class TZScaAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(int questionDirection READ questionDirection WRITE setQuestionDirection)
    Q_PROPERTY(bool questionShowKeySig READ questionShowKeySig WRITE setQuestionShowKeySig)
    Q_PROPERTY(std::optional<TSolfegeOptions> solfege READ solfege WRITE setSolfege)

public:
    explicit TZScaAssessor(QObject *parent = nullptr);
    ~TZScaAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    // 0 up, 1 down, 2 up then down.
    int questionDirection() const { return mQuestionDirection; }
    void setQuestionDirection(int value) { mQuestionDirection = value; }
    bool questionShowKeySig() const { return mQuestionShowKeySig; }
    void setQuestionShowKeySig(bool value) { mQuestionShowKeySig = value; }
    // Present when the solfege ladder was an allowed controller of the question.
    std::optional<TSolfegeOptions> solfege() const { return mSolfege; }
    void setSolfege(const std::optional<TSolfegeOptions> &value);

private:
    int mQuestionDirection = 0;
    bool mQuestionShowKeySig = false;
    std::optional<TSolfegeOptions> mSolfege;
};

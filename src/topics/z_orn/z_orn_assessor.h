#pragma once

#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_image.h"

// Marks a stored ornaments question for courses and tests from the base properties (the
// kind in questionType, the correct index in choice, the choices with their texts or
// example pictures) and the ornament sign's picture in questionImage. It can be made by
// its type name.
class TZOrnAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(TDrill::Image questionImage READ questionImage WRITE setQuestionImage)

public:
    explicit TZOrnAssessor(QObject *parent = nullptr);
    ~TZOrnAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    TDrill::Image questionImage() const { return mQuestionImage; }
    void setQuestionImage(const TDrill::Image &image) { mQuestionImage = image; }

private:
    TDrill::Image mQuestionImage;
};

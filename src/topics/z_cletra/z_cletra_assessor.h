#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored clef-transposition question for courses and tests. The question is kept
// in the base properties: the question type (0 write the melody in the other clef, 1
// choose among three), the question staff in notation, and in choices for type 0 one
// choice holding the expected staff, for type 1 the three offered staffs with the correct
// index in choice. It can be made by its type name.
class TZCleTraAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZCleTraAssessor(QObject *parent = nullptr);
    ~TZCleTraAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

private:
    // The stored data hold what the question type needs.
    bool storedDataValid() const;
};

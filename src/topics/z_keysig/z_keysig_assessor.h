#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored key-signature question for courses and tests. The question is kept in
// the base properties: the question type (0 which key has the signature, 1 relative
// major, 2 relative minor, 3 enter the signature), the question key as a key code, for
// the choice types the choices with their key codes in values and the correct index in
// choice, and the question staff. It can be made by its type name.
class TZKeySigAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZKeySigAssessor(QObject *parent = nullptr);
    ~TZKeySigAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

private:
    // The stored data hold what the question type needs, with every key code in range.
    bool storedDataValid() const;
};

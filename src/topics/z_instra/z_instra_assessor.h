#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored instrument transposition question for courses and tests. The question
// is kept in the base properties (the question type, the question part's score in
// notation, and in choices the three offered parts with the correct index in choice for
// the choosing types, or the one expected part for the writing types) and in the captions
// of the question part and of the correct part. It can be made by its type name.
class TZInsTraAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString correctCaption MEMBER correctCaption)
    Q_PROPERTY(QString questionCaption MEMBER questionCaption)

public:
    explicit TZInsTraAssessor(QObject *parent = nullptr);
    ~TZInsTraAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString correctCaption;
    QString questionCaption;
};

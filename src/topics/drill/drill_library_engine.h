#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "topics/drill/drill.h"

class QWidget;
class TDrillAssessor;
class TTaskResult;

namespace Tapping {
class Question;
}

// The engine that asks and checks the content library's questions for a drill. While the
// drill's current question is a library question the engine stands in for the topic's own
// generator, answer check, result frame and diagnostics.
class TDrillLibraryEngine
{
public:
    virtual ~TDrillLibraryEngine() = default;

    // Chooses and loads the next library question; an error text, empty on success.
    virtual QString generateQuestion() = 0;
    virtual bool getQuestion(TDrill::Question &question, TDrillAssessor &assessor, TTaskResult &result) = 0;
    virtual QString isAnswerComplete() = 0;
    // Empty when the answer is correct.
    virtual QString isAnswerCorrect() = 0;
    virtual QString drillInfo() = 0;
    virtual QWidget *resultForm(QWidget *parent) = 0;
    virtual QSharedPointer<Tapping::Question> tapQuestion() = 0;
    // The answer to the current question once it holds one; null before.
    virtual QSharedPointer<TDrill::UserAnswer> userAnswer() { return {}; }
};

#pragma once

#include "application/course_runner/question_runner_base.h"

#include <QtCore/QPointer>

class QLabel;

// The question runner of the grading editor, which shows a stored test question twice: in
// answerForm with the student's answer and in questionForm unanswered. The editor makes
// both forms and both labels and keeps them; a question the forms cannot show is replaced
// by the labels.
class TQuestionGradingRunner : public TQuestionRunnerBase
{
    Q_OBJECT

public:
    TQuestionGradingRunner(TAppSession *appSession, QWidget *formParent, QWidget *hostWidget, QObject *parent);
    ~TQuestionGradingRunner() override;

    // Keeps the editor's forms (hidden until a question shows) and labels; questionForm
    // takes no input.
    void setGradingForms(TDrillForm *answerForm, QLabel *answerLabel, TDrillForm *questionForm, QLabel *questionLabel);

    // Shows the drill's question in both forms when it is a library question of a fixed
    // list, else the labels.
    bool startQuestion(TTaskResult &result) override;
    void hideForms() override;

protected:
    QPointer<TDrillForm> answerForm;
    QPointer<TDrillForm> questionForm;
    QPointer<QLabel> answerLabel;
    QPointer<QLabel> questionLabel;
};

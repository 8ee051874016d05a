#pragma once

#include "application/course_runner/question_runner_base.h"

// The question runner of the course, test, lesson-course, practice and single-drill
// runners: it shows each question in its form, with the on-screen instruments it owns.
class TQuestionRunner : public TQuestionRunnerBase
{
    Q_OBJECT

public:
    TQuestionRunner(TAppSession *appSession, QWidget *formParent, QWidget *hostWidget, QObject *parent);
    ~TQuestionRunner() override;

    // Makes the next question in the form it belongs to and shows the form.
    bool startQuestion(TTaskResult &result) override;
    void hideForms() override;
};

/*
 * Starts a question in two steps: setupQuestion selects the form, creating it if needed, and
 * nextQuestion then asks in it.
 */
#include "application/course_runner/question_runner.h"

#include "core/task_result.h"
#include "topics/drill/desktop_screen_devices.h"
#include "topics/drill/drill_form.h"

TQuestionRunner::TQuestionRunner(TAppSession *session, QWidget *parentOfForms, QWidget *host, QObject *parent)
    : TQuestionRunnerBase(session, parentOfForms, host, parent)
{
    // Must be set before the first form is made, because adoptForm hands the devices over only
    // once, at creation.
    screenDevices = new TDesktopScreenDevices(this, formParent);
}

TQuestionRunner::~TQuestionRunner() = default;

bool TQuestionRunner::startQuestion(TTaskResult &result)
{
    if (!setupQuestion(result))
        return false;
    // currentForm() cannot be null here: setupQuestion returns true only after storing the form it
    // selected.
    return currentForm()->nextQuestion(result, false);
}

void TQuestionRunner::hideForms()
{
    hideControllers();
    if (topicForm)
        topicForm->hide();
    if (libraryForm)
        libraryForm->hide();
}

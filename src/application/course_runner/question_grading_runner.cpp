/*
 * Asks one question in two forms side by side, or switches to two labels when the forms cannot
 * show it. setGradingForms has to come before startQuestion, since without both forms each
 * question falls back to the labels. Both forms work on the same drill: the answer form takes up
 * the question first, then the question form restarts on it. Forms, labels and drill sit behind
 * guarded pointers and are tested before use.
 */
#include "application/course_runner/question_grading_runner.h"

#include "application/course_runner/course_runner_log.h"
#include "core/task_result.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_topic_access.h"
#include "topics/generic_drill/generic_drill_form.h"

#include <QtWidgets/QLabel>

namespace {

// A stored test question is asked from a level that lists its library questions in order.
bool hasFixedQuestionList(const TDrill &drill)
{
    // A missing access object, a missing level and an empty sequence all count as having no fixed
    // list.
    const TDrillTopicAccess *access = TDrillTopicAccess::instance();
    const TTopicLevel *level = drill.currentLevel();
    return access && level && !access->levelQuestions(*level).sequence.isEmpty();
}

void pointAt(TDrillForm *form, TDrill *drill)
{
    // A form of another class is passed over silently and keeps the drill it has.
    if (auto *generic = qobject_cast<TGenericDrillForm *>(form))
        generic->setDrill(drill);
}

void setShown(QWidget *widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

void connectHub(TDrillForm *form, bool connected)
{
    if (form)
        form->setMidiHubConnected(connected);
}

} // namespace

TQuestionGradingRunner::TQuestionGradingRunner(TAppSession *session, QWidget *parentOfForms, QWidget *host,
                                               QObject *parent)
    : TQuestionRunnerBase(session, parentOfForms, host, parent)
{
}

TQuestionGradingRunner::~TQuestionGradingRunner() = default;

void TQuestionGradingRunner::setGradingForms(TDrillForm *newAnswerForm, QLabel *newAnswerLabel,
                                             TDrillForm *newQuestionForm, QLabel *newQuestionLabel)
{
    answerForm = newAnswerForm;
    questionForm = newQuestionForm;
    setShown(answerForm, false);
    setShown(questionForm, false);
    if (auto *generic = qobject_cast<TGenericDrillForm *>(questionForm.data()))
        generic->setGradingMode(1);
    // Forms given before the devices exist get none from here, as the devices are handed over only
    // in this call.
    if (screenDevices) {
        if (answerForm)
            answerForm->setScreenDevices(screenDevices);
        if (questionForm)
            questionForm->setScreenDevices(screenDevices);
    }
    answerLabel = newAnswerLabel;
    questionLabel = newQuestionLabel;
}

bool TQuestionGradingRunner::startQuestion(TTaskResult &result)
{
    if (!drill) {
        result.setError(tr("There is no drill to ask a question of."), TErrorTypeNS::etGeneralError);
        return false;
    }
    qCDebug(lcCourseRunnerBase) << "-----------------" << objectName() << "grading question"
                                << drill->counters.que + 1
                                << "---------------------------------------------------------";
    // The form tests come first because the showable path below uses both forms without testing
    // them again.
    const bool showable = answerForm && questionForm && drill->useLibraryQuestion() && hasFixedQuestionList(*drill);
    // Falling back to the labels is a normal outcome, so it returns true and leaves result alone.
    // Both forms also leave the MIDI hub, so neither reacts while hidden.
    if (!showable) {
        libraryFormCurrent = false;
        setShown(answerForm, false);
        setShown(questionForm, false);
        setShown(answerLabel, true);
        setShown(questionLabel, true);
        connectHub(answerForm, false);
        connectHub(questionForm, false);
        return true;
    }

    libraryFormCurrent = true;
    pointAt(answerForm, drill);
    // A failure returns before the question form is touched and before the labels are hidden.
    if (!answerForm->nextQuestion(result, true))
        return false;
    pointAt(questionForm, drill);
    questionForm->restartForGrading();
    answerForm->show();
    questionForm->show();
    setShown(answerLabel, false);
    setShown(questionLabel, false);
    connectHub(answerForm, true);
    connectHub(questionForm, true);
    return true;
}

void TQuestionGradingRunner::hideForms()
{
    hideControllers();
}

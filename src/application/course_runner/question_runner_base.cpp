/*
 * Keeps up to two drill forms for the current drill and routes commands to the one that
 * libraryFormCurrent selects. setDrill drops the old forms; setupQuestion then creates or reuses
 * the form the next question needs and sets the flag, and the other methods reach that form
 * through currentForm. A new form passes through adoptForm once, which gives it the host, the
 * devices and the signal connection. Forms and drill are guarded pointers, so they are tested
 * before use.
 */
#include "application/course_runner/question_runner_base.h"

#include "application/course_runner/course_runner_log.h"
#include "application/session/app_session.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "topics/generic_drill/generic_drill_form.h"

namespace {

constexpr Qt::WindowFlags libraryFormFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

QString describe(const QObject *object)
{
    // A form may have no parent, so null gets a text of its own instead of being dereferenced.
    if (!object)
        return QStringLiteral("(none)");
    return QStringLiteral("%1 (%2)").arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
}

// Only the form that shows the question listens to the MIDI hub.
void setAside(TDrillForm *form)
{
    // Null is ordinary here: the other form may not have been needed yet for this drill.
    if (!form)
        return;
    form->setMidiHubConnected(false);
    form->hide();
}

} // namespace

TQuestionRunnerBase::TQuestionRunnerBase(TAppSession *session, QWidget *parentOfForms, QWidget *host,
                                         QObject *parent)
    : QObject(parent)
    , appSession(session)
    , formParent(parentOfForms)
    , hostWidget(host)
{
}

TQuestionRunnerBase::~TQuestionRunnerBase()
{
    // The forms are children of formParent, not of this object, so without this call they would
    // outlive it.
    clearForms();
}

void TQuestionRunnerBase::setDrill(TDrill *newDrill)
{
    // clearForms also resets drill, so the new pointer has to be stored after it.
    clearForms();
    drill = newDrill;
}

void TQuestionRunnerBase::clearForms()
{
    // A form may still be handling an event of its own (its close, say), but the end of a
    // question of the dropped drill must not reach the runner of the next one.
    for (TDrillForm *form : {libraryForm.data(), topicForm.data()}) {
        if (!form)
            continue;
        disconnect(form, nullptr, this, nullptr);
        form->deleteLater();
    }
    // deleteLater leaves the forms alive until the event loop runs, so the guarded pointers would
    // not become null by themselves yet. Clearing them now makes currentForm() return null at
    // once.
    libraryForm = nullptr;
    topicForm = nullptr;
    drill = nullptr;
}

void TQuestionRunnerBase::clearQuestion()
{
    if (drill)
        drill->counters.resetAfterDrillQuestions();
}

void TQuestionRunnerBase::resetForms()
{
    if (libraryForm)
        libraryForm->resetPlaySettings();
    if (topicForm)
        topicForm->resetPlaySettings();
}

TDrillForm *TQuestionRunnerBase::currentForm() const
{
    // There is no fallback to the other form: the result is null when the selected one does not
    // exist, even if the other does.
    return libraryFormCurrent ? libraryForm.data() : topicForm.data();
}

void TQuestionRunnerBase::hideControllers()
{
    // Emitted even when there is no current form, so the toolbar is told in either case.
    emit hideMidiMixer();
    if (TDrillForm *form = currentForm())
        form->hideScreenControllers();
}

bool TQuestionRunnerBase::submitCurrentForm(int drillResult)
{
    TDrillForm *form = currentForm();
    return form && form->submitFromRunner(drillResult);
}

void TQuestionRunnerBase::retryCurrentForm()
{
    if (TDrillForm *form = currentForm())
        form->prepareRetry(2);
}

void TQuestionRunnerBase::restartCurrentForm()
{
    if (TDrillForm *form = currentForm())
        form->startNextAttempt();
}

bool TQuestionRunnerBase::showMessage(const QString &title, const QString &text)
{
    TDrillForm *form = currentForm();
    return form && form->showMessageBox(title, text);
}

// --- The activity toolbar's commands ----------------------------------------------------

void TQuestionRunnerBase::setTempo(int tempo)
{
    TDrillForm *form = currentForm();
    if (drill && form)
        form->setQuestionTempo(tempo);
}

void TQuestionRunnerBase::setMetronome(bool on)
{
    TDrillForm *form = currentForm();
    if (!drill || !form)
        return;
    // The setting is stored in the drill, not in the form. Activating the form's window afterwards
    // brings keyboard focus back from wherever the command was given.
    drill->useMetronome = on;
    form->activateWindow();
}

void TQuestionRunnerBase::openSoundSettings()
{
    TDrillForm *form = currentForm();
    if (drill && form)
        form->openSoundSettings();
}

void TQuestionRunnerBase::showMixer(bool on)
{
    TDrillForm *form = currentForm();
    if (drill && form)
        form->showMixer(on);
}

// --- Choosing the form of a question ----------------------------------------------------

bool TQuestionRunnerBase::setupQuestion(TTaskResult &result)
{
    if (!drill) {
        result.setError(tr("There is no drill to ask a question of."), TErrorTypeNS::etGeneralError);
        return false;
    }
    qCDebug(lcCourseRunnerBase) << "-----------------" << objectName() << "generating question"
                                << drill->counters.que + 1
                                << "---------------------------------------------------------";
    // Decided anew for each question, so one drill can alternate between its two forms.
    if (drill->useLibraryQuestion())
        return setupLibraryForm();
    return setupTopicForm(result);
}

bool TQuestionRunnerBase::setupLibraryForm()
{
    // Setting the other form aside first keeps two forms from listening to the MIDI hub at the
    // same time.
    setAside(topicForm);
    if (!libraryForm) {
        TDrillForm *form = new TGenericDrillForm(drill, formParent, libraryFormFlags);
        qCDebug(lcCourseRunnerBase) << "TQuestionRunnerBase.setupQuestion: library form parent"
                                    << describe(form->parent()) << "parent widget"
                                    << describe(form->parentWidget());
        adoptForm(form);
        libraryForm = form;
    }
    // Set only once the form exists, so currentForm() is valid after success.
    libraryFormCurrent = true;
    libraryForm->setMidiHubConnected(true);
    return true;
}

bool TQuestionRunnerBase::setupTopicForm(TTaskResult &result)
{
    setAside(libraryForm);
    if (!topicForm) {
        // Checked only when a form has to be made; the topic also supplies the name and number for
        // the error text below.
        if (!drill->topic) {
            result.setError(tr("Topic number not set."), TErrorTypeNS::etGeneralError);
            return false;
        }
        const QSharedPointer<TTopicManager> topics = appSession ? appSession->topicManager() : nullptr;
        TDrillForm *form = topics ? topics->createDrillForm(drill, formParent) : nullptr;
        // Covers both a missing topic manager and one that returns no form. Like the check above,
        // it leaves before libraryFormCurrent changes.
        if (!form) {
            result.setError(tr("Unimplemented drill form for topic %1 (number %2).")
                                .arg(drill->topic->name.text())
                                .arg(drill->topic->topicNum),
                            TErrorTypeNS::etGeneralError);
            return false;
        }
        adoptForm(form);
        topicForm = form;
    }
    libraryFormCurrent = false;
    topicForm->setMidiHubConnected(true);
    return true;
}

void TQuestionRunnerBase::adoptForm(TDrillForm *form)
{
    form->setHostWidget(hostWidget);
    if (screenDevices)
        form->setScreenDevices(screenDevices);
    // Connected once per form, since adoptForm runs only at creation; connecting again for each
    // question would deliver every end of question several times.
    connect(form, &TDrillForm::questionEnded, this, &TQuestionRunnerBase::questionEnded, Qt::QueuedConnection);
}

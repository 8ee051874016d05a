#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;
class TAppSession;
class TDrill;
class TDrillForm;
class TScreenDevices;
class TTaskResult;

// Stands between a runner and the drill forms of the drill it runs. The runner owns the
// drill and decides what happens between questions; the question runner owns the forms:
// the topic's own form for generated questions and the library form for questions taken
// from the content library, each made once per drill and kept until the drill changes.
// It starts each question in the right form, passes the form's end of the question on,
// shows the result of a question in a modal dialog and hands the activity toolbar's
// commands to the current form. GUI thread only.
//
// The end of a question reaches questionEnded through a queued connection, so a runner
// never handles it inside the form's own submit or close handler.
class TQuestionRunnerBase : public QObject
{
    Q_OBJECT

public:
    // The runner passes itself as parent; formParent is the parent of both forms and the
    // widget of the screen devices, hostWidget the drill area the forms place themselves in.
    TQuestionRunnerBase(TAppSession *appSession, QWidget *formParent, QWidget *hostWidget, QObject *parent);
    ~TQuestionRunnerBase() override;

    // Prepares and shows the next question; false with the error in result.
    virtual bool startQuestion(TTaskResult &result) = 0;
    // Hides what the question runner shows.
    virtual void hideForms() = 0;

    // Drops the forms of the earlier drill and keeps a guarded pointer to drill, which the
    // runner keeps owning.
    void setDrill(TDrill *drill);
    // Deletes both forms later and forgets them and the drill.
    void clearForms();
    // Every result counter of the drill but its number of questions starts again.
    void clearQuestion();
    // Both forms forget the tempo chosen for the question.
    void resetForms();
    // The form that shows the current question; null when there is none.
    TDrillForm *currentForm() const;
    // The owner of the on-screen instruments, which takes the activity toolbar's controller
    // buttons; null when the question runner has none.
    TScreenDevices *controllerOwner() const { return screenDevices; }
    // The drill area the forms place themselves in, beside which results are shown.
    QWidget *resultWidget() const { return hostWidget; }
    // Tells the toolbar to uncheck its mixer, then hides the current form's instrument windows.
    void hideControllers();
    // Ends the current question on the runner's behalf with drillResult (a
    // TCourseEnumsNS::TCourseDrillAction); false when no form had an active question.
    bool submitCurrentForm(int drillResult);
    // The current form takes up its question again, after the runner chose not to end it.
    void retryCurrentForm();
    // The current form asks its question again from the start, for another try.
    void restartCurrentForm();
    // A warning box over the current form; false when there is none or it takes no input.
    bool showMessage(const QString &title, const QString &text);
    // Shows the result of the finished question in a modal dialog; true when the student
    // continued, and true at once when the drill has no result to show. With showBand the
    // dialog shows scoreText and the scoring band of percent.
    bool showResult(const QString &continueText, bool playSound, bool withCloseButton, bool showBand,
                    const QString &scoreText, int percent);

public Q_SLOTS:
    // The activity toolbar's commands; nothing happens without a drill or a current form.
    void setTempo(int tempo);
    void setMetronome(bool on);
    void openSoundSettings();
    void showMixer(bool on);

Q_SIGNALS:
    void hideMidiMixer();
    // drillResult is the TCourseEnumsNS::TCourseDrillAction the form ended the question with.
    void questionEnded(int drillResult);

protected:
    // Chooses the form for the next question, making it on first use, and connects only
    // that form to the MIDI hub; false with the error in result.
    bool setupQuestion(TTaskResult &result);

    // Not owned.
    TAppSession *appSession = nullptr;
    // Owned by the runner.
    QPointer<TDrill> drill;
    // Both forms are owned and deleted later.
    QPointer<TDrillForm> topicForm;
    QPointer<TDrillForm> libraryForm;
    bool libraryFormCurrent = false;
    // Not owned.
    QWidget *formParent = nullptr;
    QWidget *hostWidget = nullptr;
    // The on-screen instruments handed to every new form; the base has none.
    TScreenDevices *screenDevices = nullptr;

private:
    bool setupLibraryForm();
    bool setupTopicForm(TTaskResult &result);
    // Gives a new form the host and the devices and relays its end of question, queued.
    void adoptForm(TDrillForm *form);
};

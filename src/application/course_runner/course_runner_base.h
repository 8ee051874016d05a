#pragma once

#include "application/course_runner/course_runner_state.h"
#include "content/lti/lti_task.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

class QWidget;
class TAppSession;
class TCourseTimer;
class TCourseTree;
class TDrill;
class TDrillForm;
class TQuestionRunnerBase;

// The user-interface side that the runners of a course, a test or a lessons course share,
// on top of the attempt state: the question runner that owns the drill forms, the course
// navigator window, the countdown, the drill of the current entry and the media that the
// library questions of the run need. Answers carry attachments only over a cloud
// connection. GUI thread only.
class TCourseRunnerBase : public TCourseRunnerState
{
    Q_OBJECT

public:
    // Without a question runner a TQuestionRunner is made, whose forms go on parentWidget and
    // whose results show beside resultWidget. parentWidget is also the runner's parent and
    // that of the navigator, which is made here, hidden.
    TCourseRunnerBase(TAppSession *appSession, TQuestionRunnerBase *questionRunner, QWidget *parentWidget,
                      QWidget *resultWidget, const TLtiTaskPtr &ltiTask, bool limitAttempts);
    ~TCourseRunnerBase() override;

    bool canUseAttachments(TTaskResult &result) const override;
    bool getAttachmentDownloadUrl(TTaskResult &result, const QString &location, QString &url) const override;
    bool getAttachmentUpload(TTaskResult &result, QString &location, const QString &mimeType, QString &url,
                             QMap<QString, QString> &formFields) const override;

    // The navigator re-translates its texts and refreshes its rows.
    void languageChanged() override;

    // Makes the navigator when there is none.
    void ensureCourseTree();
    // Offers the microphone set-up when the program listens to the microphone and the
    // configured input device has not been set up yet.
    void checkMicSetup();
    // Reads the drill options (unless they are read already) and the entries of the course
    // just read; raises a whole limit shorter than its entries' limits together to their sum,
    // and gives a learning platform's task the platform's title, resumable. False with
    // taskResult wrapped in drillOptionsFailed or entriesFailed.
    bool readCourseContents(const QString &drillOptionsFailed, const QString &entriesFailed);
    // Reads the stored state of the run (loadUserRestart with restartAttemptNum) and, when an
    // attempt is stored, goes on at its current entry; then the microphone check when an
    // entry needs it. False with taskResult wrapped in restartFailed, or set to entryInvalid
    // (its last argument still open for the entry number) with changedType when the stored
    // entry is no longer one of the entries.
    bool restartAtStoredEntry(int restartAttemptNum, bool needsMicSetup, const QString &restartFailed,
                              const QString &entryInvalid, TErrorType changedType);
    // Loads the library questions of every entry that are not loaded yet, with their extracts,
    // and lists the content files they need in mediaToFetch. strictChoiceLinks: only the choice
    // links that the question's choices use count. Returns the size of those files in kB;
    // failures are in taskResult, and the size is then meaningless.
    int prepareUsedQuestions(bool strictChoiceLinks);
    // Stops the countdown and deletes it later; nothing when there is none.
    void clearCourseTimer();
    // The question runner drops its drill forms and the current drill is deleted later.
    void clearCurrentDrill();
    // The form of the current question; null when there is none.
    TDrillForm *currentDrillForm() const;
    // Makes the drill of the current drill entry, of its topic's level or of its library
    // questions, and sets it up from the entry's settings, the class and the course, with its
    // part-writing rule sets. A test's drill keeps the metronome as the class and the entry
    // set it. Null with taskResult set when the drill cannot be made.
    TDrill *prepareEntryDrill(bool test);

    // The main window; parent of the navigator and of the dialogs of the run.
    QWidget *parentWidget = nullptr;
    // A child of the runner.
    TQuestionRunnerBase *questionRunner = nullptr;
    // Made by the concrete runner when the run starts; a child of the runner.
    TCourseTimer *courseTimer = nullptr;
    // A child of parentWidget; null once the window is gone.
    QPointer<TCourseTree> courseTree;
    // The drill of the current drill entry; owned by the runner.
    QObject *currentDrill = nullptr;
    // The content files that the library questions of the run need.
    QSet<QUuid> mediaToFetch;

Q_SIGNALS:
    // The runner wants the activity toolbar in place of the main toolbar.
    void showActivityToolBar();

public Q_SLOTS:
    // Brings the window of the current entry to the front.
    virtual void activateEntryWindow() = 0;
    // The test runners submit the test; nothing here.
    virtual void submitTest();
};

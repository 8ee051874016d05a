#pragma once

#include "sound/instruments/screen_devices.h"
#include "topics/drill/drill_services.h"
#include "widget/forms/koldar_show_form.h"

#include <QtCore/QPointer>
#include <QtCore/QSize>

class QAbstractButton;
class TClass;
class TDrill;
class TSMF;

// The window in which a drill shows its questions and takes the answers. Each topic's
// form builds its own widgets on it and implements showing the question, reading the
// answer, playing and retrying; the base holds the window title, the drill buttons, the
// Play and Replay controls with their limits, the delayed first play, Submit with its
// "Confirm" box and the questionEnded signal, the controller and mixer windows beside the
// form, the question tempo, and how the form is sized and placed in its host's area.
class TDrillForm : public TKoldarShowForm, public TDrillServices
{
    Q_OBJECT
    Q_INTERFACES(TDrillServices)

public:
    // The window of a topic's drill form: a dialog of its own with a title bar and a close
    // button, whose close ends the question as the user's quit.
    static constexpr Qt::WindowFlags windowFlagsOfTopics = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
        | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

    TDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags = windowFlagsOfTopics);
    ~TDrillForm() override;

    // Question protocol.
    void updatePlayButtons() override;
    bool nextQuestion(TTaskResult &result, bool dontShow) override;
    void setQuestionTempo(int tempo) override;
    void startNextAttempt();
    void prepareRetry(int mode);
    // True when the form was taking input; it then closes and its close reports the code.
    bool submitFromRunner(int code);
    // False, showing nothing, while the form takes no input.
    bool showMessageBox(const QString &title, const QString &text);
    bool restartForGrading();
    void resetPlaySettings();

    // Playing.
    void delayPlayQuestion(bool countPlay);
    void delayPlayAfterStarting();
    void setPlayButtons(bool firstPlay, bool countingUse);
    void setReplayEnabled(bool allowed);
    void playSMF(const TSMF &smf, bool withDrumChannel, bool useFileTempo);
    void setPlayerTempo(int tempo, int timeSig, const QString &beatText);
    void setPlayerTempoFromSMF(const TSMF &smf, const QString &beatText);
    void stopTimerAndWavePlay();
    bool tapSettingEnabled() const;

    // Sound windows and the MIDI hub.
    void openSoundSettings();
    void setMidiHubConnected(bool connected);
    void showMixer(bool show);
    void setMixerWidget(QWidget *mixer);

    // Host, devices and the on-screen controller windows.
    void setHostWidget(QWidget *host);
    void setScreenDevices(TScreenDevices *devices);
    void setScreenController(QWidget *controller);
    void showScreenController(QWidget *controller, bool dropSide);
    void clearScreenController();
    bool hideScreenControllers();

    // Sizing and placement inside the host's area.
    void adjustSizeForQuestionType(int type, bool small, int height);
    void fitToScreen();
    void placeInHost(int width, int height);
    // The first show after the host was set places the form before its window is made, so
    // that the window system puts the window's frame, not its inside, at the place chosen.
    void setVisible(bool visible) override;
    void fitWidgetToScreen(QWidget *window);
    void fitResultWindowSize(QWidget *window, QSize &size);

    // Opens the sound and picture settings over the host; the administration forms live
    // above the drills and install it.
    using SoundSettingsOpener = void (*)(QWidget *parent);
    static void setSoundSettingsOpener(SoundSettingsOpener opener);
    // Whether a class lets its students answer from their MIDI keyboard; the class records
    // live above the drills, so their area installs the reader. Without one, classes do.
    using ClassMidiKeyboard = bool (*)(const TClass &cls);
    static void setClassMidiKeyboardReader(ClassMidiKeyboard reader);

Q_SIGNALS:
    // 0 the user submitted, 3 the user closed the window, else the runner's code.
    void questionEnded(int drillResult);

public Q_SLOTS:
    void delayedPlayQuestionSlot();
    virtual void on_btnHelp_clicked();
    void on_drillButtons_clicked(QAbstractButton *button);

public:
    // What the Play question and Play answer shortcuts do; a grading editor offers them as
    // buttons of its own.
    virtual void playAnswerShortcut();
    virtual void replayShortcut();
    virtual bool canPlayAnswer() const;
    virtual bool canReplay() const;

    // The question is only heard, and its sound cannot be heard on this computer. Where the
    // drill passes such questions (practice), Play and Replay are disabled while it lasts and
    // Submit becomes "Next Question", which goes on to the next question without marking
    // this one; elsewhere (a course or test) Submit takes nothing.
    void setQuestionUnheard(bool unheard);
    bool questionUnheard() const { return unheardQuestion; }

protected:
    virtual void replay_clicked();
    virtual void submit_clicked();
    virtual void playAnswer_clicked();
    virtual void clearAnswer_clicked();
    virtual void checkAnswer_clicked();
    virtual void aboutToSubmit();
    virtual void connectMidiHub();
    virtual void disconnectMidiHub();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The first placement since the host was set: placed = true, the form's own size unless
    // a preferred one is stored, then fitted into the host.
    void placeFirstTime();

    // Replay asks for the question again instead of playing it (the library form).
    bool replayRestartsQuestion = false;
    // Why the form is shown again: 1 another attempt, 2 back to editing after an
    // incomplete Submit, 3 a replay after the result; 0 otherwise.
    int retryMode = 0;
    bool midiHubConnected = false;
    // Shown and placed since the host was set; only then do new questions and controller
    // changes refit the form.
    bool placed = false;
    // While a new question is set up: a form placed before keeps its place where it fits.
    bool keepingPlace = false;
    // While the form is placed the first time: at the top of its host's area.
    bool placingFirst = false;
    QPointer<QWidget> hostWidget;
    QPointer<QWidget> sideController;
    QPointer<QWidget> bottomController;
    QPointer<QWidget> mixerWidget;
    bool playControlsConnected = false;
    // The large size to go back to after a small question type.
    QSize priorSize;
    int lastQuestionType = -1;
    bool replayAllowed = true;
    // The owner of the on-screen instrument windows.
    QPointer<TScreenDevices> screenDevices;
    // Set by setQuestionUnheard: the question is unheard.
    bool unheardQuestion = false;
    // The question is unheard, and the drill passes such questions.
    bool passesUnheard() const;

private:
    // Takes input again after a retry or a further attempt, with the controller selected anew.
    void resumeInput();
    void closeLater();
    void activateForm();

    // Submit's text before it offered the next question.
    QString submitTextBeforeNext;
};

// Moves an on-screen instrument window to the bottom centre of its parent's screen, 20
// pixels above the bottom of the available area.
void fitToScreenWidth(QWidget *toolWindow);

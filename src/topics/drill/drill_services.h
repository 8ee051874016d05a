#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

class QWidget;
class TDrill;
class TTaskResult;

// What the question runner needs of a drill window: the runner holds every topic's form
// through this interface and a few plain operations of the form. The state here is what
// decides how the current question ends (resultCode, carried by the form's questionEnded)
// and whether the form may take input at all (active).
class TDrillServices
{
public:
    TDrillServices() = default;
    TDrillServices(const TDrillServices &) = delete;
    TDrillServices &operator=(const TDrillServices &) = delete;

    // Relabels and enables the Play and Replay controls for the plays left.
    virtual void updatePlayButtons() = 0;
    // Why the answer cannot be submitted yet; empty when it can.
    virtual QString isAnswerComplete();
    virtual void playQuestion();
    // Puts the drill's current question on the form.
    virtual void showDrill() = 0;
    // Prepares the form for another try of the same question.
    virtual void retry();
    // Reads the user's answer from the widgets into the drill.
    virtual void scrapeDrill();
    virtual bool nextQuestion(TTaskResult &result, bool dontShow) = 0;
    // Stops the pending first play and everything that sounds or listens.
    virtual void stopPlaying();
    virtual ~TDrillServices();
    // The tempo the user chose on the activity toolbar, for this question and, with
    // rememberTempo, for the next drill form too.
    virtual void setQuestionTempo(int tempo);

    // The form takes input and may end the question. Cleared while Submit is handled,
    // while a box or the sound settings are open and when the form closes.
    bool active = false;
    // How the current question ends: 0 submitted or still running, 3 closed by the user,
    // otherwise the code the runner passed in.
    int resultCode = 0;
    QWidget *formWidget = nullptr;
    // Waits before the first play of a new question.
    QTimer playDelayTimer;
    bool rememberTempo = false;
    int defaultTempo = 90;
    int defaultTimeSig = 8;
    // 0 while the user has chosen no tempo; the question's own tempo then applies.
    int questionTempo = 0;
    // The metre in force when questionTempo was chosen (42: none), so that a later
    // question in the other kind of metre plays at the same pulse.
    int questionTimeSig = 42;
    // Not owned.
    TDrill *drill = nullptr;

    // The last tempo chosen while rememberTempo was set; every new form starts with it.
    static inline int lastTempo = 90;
    static inline int lastTimeSig = 8;
};

Q_DECLARE_INTERFACE(TDrillServices, "TDrillServices")

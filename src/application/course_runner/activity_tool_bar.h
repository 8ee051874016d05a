#pragma once

#include "application/course_runner/activity_status.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class TButtonGroup;
class TQuestionRunnerBase;

namespace Ui {
class TActivityToolbar;
}

// The strip of status texts and controls the main window shows above the drill form while
// a runner is active. It acts on nothing itself: the practice runner takes the level
// buttons, the question runner given to setQuestionRunner takes tempo, metronome, sound
// settings and mixer, and that runner's screen devices take the controller buttons and say
// which of them to offer. GUI thread only.
class TActivityToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit TActivityToolBar(QWidget *parent = nullptr);
    ~TActivityToolBar() override;

    void setStatus(const TActivityStatus &status);
    // Moves the connections of the question runner's commands to runner (a
    // TQuestionRunnerBase), or drops them with null. The same runner again changes nothing.
    void setQuestionRunner(QObject *runner);

    // The mixer button's state as the user last set it.
    bool mixerOn = false;

Q_SIGNALS:
    void metronomeToggled(bool value);
    void userSetTempo(int value);
    void nextLevel();
    void previousLevel();
    void controllerButtonSelected(int type);
    void speakerButtonClicked();
    void mixerButtonClicked(bool checked);

public Q_SLOTS:
    void on_midiMixerButton_clicked(bool checked);
    // The controller buttons on offer, and the checked one (a TScreenDevices controller type).
    void setControllerButtons(bool piano, bool guitar, bool solfege, bool pianoRoll, int current);
    // The countdowns, plain or rich text; an empty text hides the clock beside it.
    void setWholeTimer(const QString &html);
    void setWholeTimer();
    void setEntryTimer(const QString &html);
    void setEntryTimer();

private:
    // The question runner hid its mixer: the button follows, mixerOn stays as the user set it.
    void mixerHidden();
    void connectRunner(TQuestionRunnerBase *questions);
    // The toolbar keeps one height whichever boxes a status shows (the level buttons'
    // two rows for a supplied level, none for a custom level), so that the pages below it
    // do not move while an activity runs.
    void keepRowsHeight();
    void setIcons();

    std::unique_ptr<Ui::TActivityToolbar> ui;
    TButtonGroup *controllerGroup = nullptr;
    QPointer<QObject> questionRunner;
    // Every connection to questionRunner and its screen devices, dropped when it changes.
    QList<QMetaObject::Connection> runnerConnections;
};

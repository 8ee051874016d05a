#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "content/topics/topic.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "content/music/time_sig_data.h"
#include "packaged_time_signatures.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "test_drill_form.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>

namespace {

bool showHelpSetting = true;

// Questions play at once in these tests: the wait is checked on the timer itself. The MIDI
// input switch follows the program's settings, as the program's own reader has it.
TDrillSettings immediateSettings()
{
    TDrillSettings values;
    values.midiInput = TProgramSettings::instance()->mMidiInput;
    values.delayBeforePlayMsecs = 0;
    values.showHelp = showHelpSetting;
    return values;
}

int promptCalls = 0;
bool promptAccepts = false;

bool countingPrompt(QWidget *)
{
    ++promptCalls;
    return promptAccepts;
}

// Takes the next modal message box: keeps its title and text, runs whileOpen as if
// something happened while the user read it, and closes it. It looks again at every turn
// of the event loop until a box opens or the catcher goes out of scope.
struct TBoxCatcher
{
    QString title;
    QString text;
    int seen = 0;
    QObject guard;

    void arm(std::function<void()> whileOpen = {})
    {
        QTimer::singleShot(0, &guard, [this, whileOpen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                arm(whileOpen);
                return;
            }
            ++seen;
            title = box->windowTitle();
            text = box->text();
            if (whileOpen)
                whileOpen();
            box->done(QMessageBox::Ok);
        });
    }
};

// Runs the zero-delay closes and plays that the form hands to the event loop.
void runPending()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// What the sound settings stand-in saw, and what the runner did meanwhile.
TTestDrillForm *formUnderSettings = nullptr;
int settingsEndCode = 0;
bool activeDuringSettings = true;
QWidget *settingsParent = nullptr;

void openTestSoundSettings(QWidget *parent)
{
    settingsParent = parent;
    activeDuringSettings = formUnderSettings->active;
    if (settingsEndCode)
        formUnderSettings->submitFromRunner(settingsEndCode);
}

int timeSigCode(int beats, int beatType)
{
    return TTimeSigData::findTimeSigNum(beats, beatType);
}

} // namespace

class tst_DrillForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void servicesCast();
    void windowTitle_data();
    void windowTitle();
    void failedQuestionNeitherShowsNorActivates();
    void questionEndedByShowDrill();

    void playLabels_data();
    void playLabels();
    void replayUsesUpPlays();
    void playBarTakesOverReplay();
    void replayNotAllowed();

    void firstPlayWaitsForTimer();
    void delayedPlayAfterRunnerEnded();
    void playedOrRetriedQuestionPlaysAtOnce_data();
    void playedOrRetriedQuestionPlaysAtOnce();
    void editingAfterIncompleteSubmitDoesNotPlay();
    void startButtonDelay();

    void submitIncomplete();
    void submitIncompleteWhileRunnerEnds();
    void submitComplete();
    void drillButtonsDispatch();
    void closedByUser();
    void submitFromRunner();
    void submitFromRunnerWhenInactive();
    void messageBoxFromRunner();
    void nextAttempt();

    void tempoConversion_data();
    void tempoConversion();
    void rememberedTempo();

    void drillInformationKey_data();
    void drillInformationKey();

    void replayRestartsQuestion();
    void restartForGrading();
    void midiHubConnection();
    void soundSettings_data();
    void soundSettings();

    void helpButton_data();
    void helpButton();
    void tapSetting_data();
    void tapSetting();

private:
    TPackagedTimeSignatures mTimeSignatures;
    TMidiHubRecorder *mHub = nullptr;
};

void tst_DrillForm::initTestCase()
{
    TDrillSettings::setReader(&immediateSettings);
    TDrillSettings::setPasswordPrompt(&countingPrompt);
    mHub = new TMidiHubRecorder;
    TAudioSystem::instance()->setMidiHub(mHub);
    const QString error = mTimeSignatures.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_DrillForm::init()
{
    mHub->clearCalls();
    promptCalls = 0;
    promptAccepts = false;
    showHelpSetting = true;
    TDrillServices::lastTempo = 90;
    TDrillServices::lastTimeSig = 8;
}

void tst_DrillForm::servicesCast()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    QObject *object = &form;
    TDrillServices *services = qobject_cast<TDrillServices *>(object);
    QCOMPARE(services, static_cast<TDrillServices *>(&form));
    QCOMPARE(services->formWidget, &form);
    QCOMPARE(services->drill, &drill);
    QCOMPARE(form.playDelayTimer.isSingleShot(), true);
}

void tst_DrillForm::windowTitle_data()
{
    QTest::addColumn<bool>("isTest");
    QTest::addColumn<QString>("title");
    QTest::newRow("drill") << false << QStringLiteral("Custom Question Drill");
    QTest::newRow("test") << true << QStringLiteral("Custom Question Test");
}

void tst_DrillForm::windowTitle()
{
    QFETCH(bool, isTest);
    QFETCH(QString, title);
    TTestDrill drill;
    drill.isTest = isTest;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(form.isVisible());
    QVERIFY(form.active);
    QCOMPARE(form.shown, 1);
    QCOMPARE(drill.generated, 1);
}

void tst_DrillForm::failedQuestionNeitherShowsNorActivates()
{
    TTestDrill drill;
    drill.generateError = QStringLiteral("No chords fit this level.");
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(!form.nextQuestion(result, false));
    QCOMPARE(result.message(), drill.generateError);
    QCOMPARE(form.shown, 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.active);
}

void tst_DrillForm::questionEndedByShowDrill()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.endOnShow = 5;
    TTaskResult result;
    QVERIFY(!form.nextQuestion(result, false));
    QCOMPARE(form.shown, 1);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.active);
}

void tst_DrillForm::playLabels_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("used");
    QTest::addColumn<bool>("playAutomatically");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("unlimited, waits for the user") << -1 << 0 << false << QStringLiteral("Play") << true;
    QTest::newRow("unlimited, plays by itself") << -1 << 0 << true << QStringLiteral("Replay") << true;
    QTest::newRow("unlimited after many plays") << -1 << 40 << false << QStringLiteral("Replay") << true;
    QTest::newRow("three, none used") << 3 << 0 << false << QStringLiteral("Play (3)") << true;
    QTest::newRow("three, one used") << 3 << 1 << false << QStringLiteral("Replay (2)") << true;
    QTest::newRow("three, all used") << 3 << 3 << false << QStringLiteral("Replay") << false;
    QTest::newRow("none allowed") << 0 << 0 << false << QStringLiteral("Play") << false;
}

void tst_DrillForm::playLabels()
{
    QFETCH(int, limit);
    QFETCH(int, used);
    QFETCH(bool, playAutomatically);
    QFETCH(QString, label);
    QFETCH(bool, enabled);
    TTestDrill drill;
    drill.playLimit = limit;
    drill.playAutomatically = playAutomatically;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    if (used > 0) {
        drill.plays.used = used;
        form.updatePlayButtons();
    }
    QCOMPARE(form.replayButton->text(), label);
    QCOMPARE(form.replayButton->isEnabled(), enabled);
    QVERIFY(!form.replayButton->isHidden());
}

void tst_DrillForm::replayUsesUpPlays()
{
    TTestDrill drill;
    drill.playLimit = 2;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QTest::mouseClick(form.replayButton, Qt::LeftButton);
    QCOMPARE(form.played, 1);
    QCOMPARE(form.replayButton->text(), QStringLiteral("Replay (1)"));
    QTest::mouseClick(form.replayButton, Qt::LeftButton);
    QCOMPARE(form.played, 2);
    QCOMPARE(form.replayButton->text(), QStringLiteral("Replay"));
    QVERIFY(!form.replayButton->isEnabled());

    // A use limit refuses further plays even when asked past the disabled button.
    form.on_drillButtons_clicked(form.buttonBox->button(TDrillButtonBox::Replay));
    QCOMPARE(form.played, 2);
    QCOMPARE(drill.plays.used, 2);
}

void tst_DrillForm::playBarTakesOverReplay()
{
    TTestDrill drill;
    drill.playLimit = 1;
    drill.options.allowPlayPause = true;
    TTestDrillForm form(&drill, true);
    form.playBar->setMaxPlays(4);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QCOMPARE(form.playBar->maxPlays(), 0);
    QVERIFY(!form.playBar->isHidden());
    QVERIFY(form.replayButton->isHidden());
    QCOMPARE(form.playBar->playText(), QStringLiteral("(1)"));
    QCOMPARE(form.playBar->playButton()->toolTip(), QStringLiteral("Play (1)"));

    QTest::mouseClick(form.playBar->playButton(), Qt::LeftButton);
    QCOMPARE(form.played, 1);
    QCOMPARE(form.playBar->playText(), QString());
    QVERIFY(!form.playBar->isEnabled());

    // The bar is connected once however often the labels change.
    form.updatePlayButtons();
    drill.plays.used = 0;
    form.playBar->setEnabled(true);
    QTest::mouseClick(form.playBar->playButton(), Qt::LeftButton);
    QCOMPARE(form.played, 2);
}

void tst_DrillForm::replayNotAllowed()
{
    TTestDrill drill;
    TTestDrillForm form(&drill, true);
    form.setReplayEnabled(false);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QVERIFY(form.replayButton->isHidden());
    QVERIFY(form.playBar->isHidden());
    QCOMPARE(form.replayButton->text(), QStringLiteral("btnDrillReplay"));
}

void tst_DrillForm::firstPlayWaitsForTimer()
{
    TTestDrill drill;
    drill.playLimit = 3;
    TTestDrillForm form(&drill);
    form.playOnShow = true;
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QCOMPARE(form.played, 0);
    QVERIFY(form.playDelayTimer.isActive());
    QCOMPARE(form.playDelayTimer.interval(), 0);
    // The waiting play counts already.
    QCOMPARE(drill.plays.used, 1);
    QCOMPARE(form.replayButton->text(), QStringLiteral("Replay (2)"));
    runPending();
    QCOMPARE(form.played, 1);
    QVERIFY(!form.playDelayTimer.isActive());
}

void tst_DrillForm::delayedPlayAfterRunnerEnded()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.playOnShow = true;
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QVERIFY(form.playDelayTimer.isActive());
    form.resultCode = 6;
    QMetaObject::invokeMethod(&form.playDelayTimer, "timeout");
    QCOMPARE(form.played, 0);
}

void tst_DrillForm::playedOrRetriedQuestionPlaysAtOnce_data()
{
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("attempts");
    QTest::newRow("played once") << 1 << 0;
    QTest::newRow("second attempt") << 0 << 1;
}

void tst_DrillForm::playedOrRetriedQuestionPlaysAtOnce()
{
    QFETCH(int, used);
    QFETCH(int, attempts);
    TTestDrill drill;
    drill.playLimit = 3;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    drill.plays.used = used;
    drill.attempts = attempts;
    form.delayPlayQuestion(true);
    QCOMPARE(form.played, 1);
    QVERIFY(!form.playDelayTimer.isActive());
    // This path plays without counting.
    QCOMPARE(drill.plays.used, used);
}

void tst_DrillForm::editingAfterIncompleteSubmitDoesNotPlay()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    form.retryMode = 2;
    form.delayPlayQuestion(true);
    QCOMPARE(form.played, 0);
    QVERIFY(!form.playDelayTimer.isActive());
    QCOMPARE(drill.plays.used, 0);
}

void tst_DrillForm::startButtonDelay()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    form.delayPlayAfterStarting();
    QVERIFY(form.playDelayTimer.isActive());
    QCOMPARE(form.playDelayTimer.interval(), 2000);
    QCOMPARE(form.played, 0);
    QMetaObject::invokeMethod(&form.playDelayTimer, "timeout");
    QCOMPARE(form.played, 1);
}

void tst_DrillForm::submitIncomplete()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.incompleteReason = QStringLiteral("Please enter all of the notes.");
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    TBoxCatcher box;
    bool activeWhileOpen = true;
    box.arm([&] { activeWhileOpen = form.active; });
    QTest::mouseClick(form.submitButton, Qt::LeftButton);
    QCOMPARE(box.seen, 1);
    QCOMPARE(box.title, QStringLiteral("Answer incomplete"));
    QCOMPARE(box.text, form.incompleteReason);
    QVERIFY(!activeWhileOpen);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(form.retryModes, QList<int>{2});
    // Back to editing: the mode only lasts for the retry.
    QCOMPARE(form.retryMode, 0);
    QCOMPARE(form.scraped, 0);
    QVERIFY(form.active);
    QVERIFY(form.isVisible());
}

void tst_DrillForm::submitIncompleteWhileRunnerEnds()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.incompleteReason = QStringLiteral("Please enter all of the notes.");
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    TBoxCatcher box;
    bool runnerClosedForm = true;
    // The course time runs out while the box is open; the form is not taking input, so
    // the runner's end waits for the box.
    box.arm([&] { runnerClosedForm = form.submitFromRunner(5); });
    QTest::mouseClick(form.submitButton, Qt::LeftButton);
    QCOMPARE(box.seen, 1);
    QVERIFY(!runnerClosedForm);
    QCOMPARE(form.retryModes, QList<int>{});
    QVERIFY(!form.isVisible());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 5);
}

void tst_DrillForm::submitComplete()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.playOnShow = true;
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QVERIFY(form.playDelayTimer.isActive());
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    QTest::mouseClick(form.submitButton, Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 0);
    QCOMPARE(form.scraped, 1);
    QVERIFY(!form.playDelayTimer.isActive());
    QVERIFY(!form.active);
    QVERIFY(form.isVisible());
}

void tst_DrillForm::drillButtonsDispatch()
{
    TTestDrill drill;
    drill.playLimit = 5;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    QTest::mouseClick(form.buttonBox->button(TDrillButtonBox::ClearAnswer), Qt::LeftButton);
    QCOMPARE(form.cleared, 1);
    QTest::mouseClick(form.buttonBox->button(TDrillButtonBox::Replay), Qt::LeftButton);
    QCOMPARE(form.played, 1);
    QCOMPARE(drill.plays.used, 1);
    QCOMPARE(ended.count(), 0);
    QTest::mouseClick(form.buttonBox->button(TDrillButtonBox::Submit), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    // A button that is not the box's own does nothing.
    QPushButton stranger;
    form.on_drillButtons_clicked(&stranger);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(form.played, 1);
}

void tst_DrillForm::closedByUser()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    QVERIFY(form.close());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 3);
    QCOMPARE(form.resultCode, 3);
    QVERIFY(!form.active);
    // Only the library and chord-progression forms keep what was entered.
    QCOMPARE(form.scraped, 0);
}

void tst_DrillForm::submitFromRunner()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    QVERIFY(form.submitFromRunner(7));
    QCOMPARE(form.scraped, 1);
    QCOMPARE(ended.count(), 0);
    runPending();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 7);
    QVERIFY(!form.isVisible());
}

void tst_DrillForm::submitFromRunnerWhenInactive()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QTest::mouseClick(form.submitButton, Qt::LeftButton);
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    QVERIFY(!form.submitFromRunner(5));
    runPending();
    QCOMPARE(ended.count(), 0);
    QVERIFY(form.isVisible());
}

void tst_DrillForm::messageBoxFromRunner()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);

    TBoxCatcher box;
    box.arm();
    QVERIFY(form.showMessageBox(QStringLiteral("Course time"), QStringLiteral("Five minutes left.")));
    QCOMPARE(box.title, QStringLiteral("Course time"));
    QCOMPARE(box.text, QStringLiteral("Five minutes left."));
    QVERIFY(form.active);
    runPending();
    QCOMPARE(ended.count(), 0);

    // The time ran out while the warning was read: the form ends the question.
    TBoxCatcher last;
    last.arm([&] { form.resultCode = 5; });
    QVERIFY(form.showMessageBox(QStringLiteral("Course time"), QStringLiteral("Time is up.")));
    QCOMPARE(form.scraped, 1);
    runPending();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 5);

    // Nothing shows while the form takes no input.
    TBoxCatcher none;
    none.arm();
    QVERIFY(!form.showMessageBox(QStringLiteral("Course time"), QStringLiteral("Late.")));
    runPending();
    QCOMPARE(none.seen, 0);
}

void tst_DrillForm::nextAttempt()
{
    TTestDrill drill;
    drill.playLimit = 2;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QTest::mouseClick(form.replayButton, Qt::LeftButton);
    QTest::mouseClick(form.replayButton, Qt::LeftButton);
    QVERIFY(!form.replayButton->isEnabled());
    QTest::mouseClick(form.submitButton, Qt::LeftButton);
    QVERIFY(!form.active);

    form.startNextAttempt();
    QCOMPARE(drill.attempts, 1);
    QCOMPARE(drill.plays.used, 0);
    QCOMPARE(form.retryModes, QList<int>{1});
    QCOMPARE(form.retryMode, 1);
    QCOMPARE(form.resultCode, 0);
    QVERIFY(form.active);

    // The second attempt plays at once, without waiting.
    form.delayPlayQuestion(true);
    QCOMPARE(form.played, 3);
    QVERIFY(!form.playDelayTimer.isActive());
}

void tst_DrillForm::tempoConversion_data()
{
    QTest::addColumn<int>("chosenTimeSig");
    QTest::addColumn<int>("chosenTempo");
    QTest::addColumn<int>("questionTimeSig");
    QTest::addColumn<int>("questionTempo");
    QTest::addColumn<int>("played");
    const int fourFour = timeSigCode(4, 4);
    const int twoFour = timeSigCode(2, 4);
    const int sixEight = timeSigCode(6, 8);
    const int nineEight = timeSigCode(9, 8);
    QTest::newRow("no tempo chosen") << fourFour << 0 << sixEight << 72 << 72;
    QTest::newRow("simple to simple") << fourFour << 100 << twoFour << 72 << 100;
    QTest::newRow("compound to compound") << sixEight << 50 << nineEight << 72 << 50;
    QTest::newRow("simple to compound") << fourFour << 90 << sixEight << 72 << 60;
    QTest::newRow("compound to simple") << sixEight << 60 << fourFour << 72 << 90;
    QTest::newRow("simple to compound truncates") << twoFour << 100 << sixEight << 72 << 66;
    QTest::newRow("compound to simple truncates") << nineEight << 61 << twoFour << 72 << 91;
}

void tst_DrillForm::tempoConversion()
{
    QFETCH(int, chosenTimeSig);
    QFETCH(int, chosenTempo);
    QFETCH(int, questionTimeSig);
    QFETCH(int, questionTempo);
    QFETCH(int, played);
    QVERIFY(TTimeSigData::timeSig(timeSigCode(6, 8)).compound);
    QVERIFY(!TTimeSigData::timeSig(timeSigCode(2, 4)).compound);

    TTestDrill drill;
    TTestDrillForm form(&drill);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    form.setPlayerTempo(80, chosenTimeSig, QString());
    if (chosenTempo > 0) {
        form.setQuestionTempo(chosenTempo);
        QCOMPARE(form.questionTimeSig, chosenTimeSig);
        QVERIFY(player->handSetTempo());
        QCOMPARE(mHub->tempo(), chosenTempo);
        QCOMPARE(mHub->timeSig(), chosenTimeSig);
    }
    form.setPlayerTempo(questionTempo, questionTimeSig, QStringLiteral("beat"));
    QCOMPARE(player->tempo(), played);
    QCOMPARE(player->timeSig(), questionTimeSig);
    QCOMPARE(player->beatText(), QStringLiteral("beat"));

    // A new form starts without the user's tempo.
    form.resetPlaySettings();
    QVERIFY(!player->handSetTempo());
    QCOMPARE(form.questionTempo, 0);
    QCOMPARE(form.questionTimeSig, 42);
}

void tst_DrillForm::rememberedTempo()
{
    TTestDrill drill;
    const int sixEight = timeSigCode(6, 8);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    {
        TTestDrillForm form(&drill);
        form.setPlayerTempo(80, sixEight, QString());
        form.setQuestionTempo(70);
        // Without rememberTempo the choice stays with this form.
        QCOMPARE(TDrillServices::lastTempo, 90);
        form.rememberTempo = true;
        form.setQuestionTempo(66);
    }
    QCOMPARE(TDrillServices::lastTempo, 66);
    QCOMPARE(TDrillServices::lastTimeSig, sixEight);
    TTestDrillForm next(&drill);
    QCOMPARE(player->tempo(), 66);
    QCOMPARE(player->timeSig(), sixEight);
    QVERIFY(!next.rememberTempo);
}

void tst_DrillForm::drillInformationKey_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("consumed");
    const int shiftCtrl = int(Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("right password") << shiftCtrl << true << 1 << 1 << true;
    QTest::newRow("refused") << shiftCtrl << false << 1 << 0 << true;
    QTest::newRow("without Shift") << int(Qt::ControlModifier) << true << 0 << 0 << false;
    QTest::newRow("with Alt too") << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << true << 0 << 0
                                  << false;
}

void tst_DrillForm::drillInformationKey()
{
    QFETCH(int, modifiers);
    QFETCH(bool, accepts);
    QFETCH(int, prompts);
    QFETCH(int, shown);
    QFETCH(bool, consumed);
    TTestDrill drill;
    TTestDrillForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    promptAccepts = accepts;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::KeyboardModifiers(modifiers));
    press.setAccepted(false);
    QCoreApplication::sendEvent(&form, &press);
    QCOMPARE(promptCalls, prompts);
    QCOMPARE(drill.informationShown, shown);
    QCOMPARE(press.isAccepted(), consumed);
}

void tst_DrillForm::replayRestartsQuestion()
{
    TTestDrill drill;
    drill.playLimit = 1;
    TTestDrillForm form(&drill);
    form.replayRestartsQuestion = true;
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QTest::mouseClick(form.replayButton, Qt::LeftButton);
    QCOMPARE(form.retryModes, QList<int>{3});
    QCOMPARE(form.played, 0);
    QCOMPARE(form.retryMode, 0);
    // The replay used the last play.
    QTest::mouseClick(form.replayButton, Qt::LeftButton);
    QCOMPARE(form.retryModes, QList<int>{3});
}

void tst_DrillForm::restartForGrading()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    QVERIFY(form.restartForGrading());
    QCOMPARE(form.shown, 1);
    QVERIFY(form.placed);
    QVERIFY(form.active);
    QCOMPARE(drill.generated, 0);

    TTestDrillForm ended(&drill);
    ended.endOnShow = 6;
    QVERIFY(!ended.restartForGrading());
    QVERIFY(!ended.active);
}

void tst_DrillForm::midiHubConnection()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    form.setMidiHubConnected(false);
    form.setMidiHubConnected(true);
    form.setMidiHubConnected(true);
    form.setMidiHubConnected(false);
    QCOMPARE(form.hubCalls, (QStringList{QStringLiteral("connect"), QStringLiteral("disconnect")}));
}

void tst_DrillForm::soundSettings_data()
{
    QTest::addColumn<int>("endCode");
    QTest::newRow("question goes on") << 0;
    QTest::newRow("runner ended it meanwhile") << 5;
}

void tst_DrillForm::soundSettings()
{
    QFETCH(int, endCode);
    TTestDrill drill;
    TTestDrillForm form(&drill);
    QWidget host;
    form.setHostWidget(&host);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    formUnderSettings = &form;
    settingsEndCode = endCode;
    TDrillForm::setSoundSettingsOpener(&openTestSoundSettings);
    form.openSoundSettings();
    TDrillForm::setSoundSettingsOpener(nullptr);
    QCOMPARE(settingsParent, &host);
    QVERIFY(!activeDuringSettings);
    runPending();
    QCOMPARE(ended.count(), endCode ? 1 : 0);
    if (endCode)
        QCOMPARE(ended.at(0).at(0).toInt(), endCode);
    QCOMPARE(form.isVisible(), endCode == 0);
}

void tst_DrillForm::helpButton_data()
{
    QTest::addColumn<int>("topicKind"); // 0 none, 1 supplied, 2 custom
    QTest::addColumn<bool>("showHelp");
    QTest::addColumn<bool>("visible");
    QTest::newRow("supplied topic, help on") << 1 << true << true;
    QTest::newRow("supplied topic, help off") << 1 << false << false;
    QTest::newRow("custom topic, help off") << 2 << false << true;
    QTest::newRow("no topic, help off") << 0 << false << true;
}

void tst_DrillForm::helpButton()
{
    QFETCH(int, topicKind);
    QFETCH(bool, showHelp);
    QFETCH(bool, visible);
    showHelpSetting = showHelp;
    TTopic topic;
    topic.topicNum = 7;
    topic.code = QStringLiteral("TestTopic");
    topic.customTopic = topicKind == 2;
    TTestDrill drill;
    drill.topic = topicKind ? &topic : nullptr;
    TTestDrillForm form(&drill);
    form.helpButton->setText(QStringLiteral("?"));
    form.show();
    QCOMPARE(form.helpButton->isVisible(), visible);
    QCOMPARE(form.helpButton->text(), QString());
    QCOMPARE(form.helpButton->toolTip(), QStringLiteral("Help"));
    QCOMPARE(form.helpButton->property("style").toString(), QStringLiteral("btnTool"));
    QCOMPARE(form.helpButton->focusPolicy(), Qt::TabFocus);
    QCOMPARE(form.helpButton->shortcut(), QKeySequence(QKeySequence::HelpContents));
    QVERIFY(form.submitButton->isDefault());
}

void tst_DrillForm::tapSetting_data()
{
    QTest::addColumn<bool>("midiInput");
    QTest::addColumn<int>("classKeyboard"); // -1 no class, else the class's switch
    QTest::addColumn<bool>("enabled");
    QTest::newRow("allowed everywhere") << true << 1 << true;
    QTest::newRow("class forbids") << true << 0 << false;
    QTest::newRow("program forbids") << false << 1 << false;
    QTest::newRow("no class") << true << -1 << true;
}

void tst_DrillForm::tapSetting()
{
    QFETCH(bool, midiInput);
    QFETCH(int, classKeyboard);
    QFETCH(bool, enabled);
    const bool savedMidiInput = TProgramSettings::instance()->mMidiInput;
    TProgramSettings::instance()->mMidiInput = midiInput;
    TTestDrill drill;
    if (classKeyboard >= 0) {
        drill.schoolClass = QSharedPointer<TClass>::create();
        drill.schoolClass->useMidiKeyboard = classKeyboard == 1;
    }
    TTestDrillForm form(&drill);
    const bool tapping = form.tapSettingEnabled();
    TProgramSettings::instance()->mMidiInput = savedMidiInput;
    QCOMPARE(tapping, enabled);
}

QTEST_MAIN(tst_DrillForm)
#include "tst_drill_form.moc"

// A student of the demo school practises rhythm tapping in the main window, signed in to
// the local service in its own process: the topic opened on the practice page, a supplied
// level picked in the chooser, each rhythm tapped with the space bar, the key presses posted
// on the beats of the MIDI player's clock (the first rhythm with one tap left out, the offer
// of another try declined), the form ending each question by itself and the result page
// shown, the tool bar showing each question's tempo, drawn in the level's range for every
// question; the rows of the run are then read back through the service as the school's
// teacher. Another student sets a level of their own in the topic's editor, from the
// chooser's Custom Level, and taps it. The synthesizer plays on FluidSynth's real-time file driver.
// On a machine whose sound output does not open, the metronome keeps its time unheard: the
// form says so and counts the beats on screen, its first bar as the count-in; a click on
// Tap in the count-in taps nothing, and the rhythm tapped on the beats shown after it is
// marked right, every tap in time.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "tapping_road_support.h"
#include "widget_place_watch.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/widgets/tool_bar_tempo.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/tapping_question.h"
#include "topics/z_rhytap/z_rhytap_drill.h"
#include "topics/z_rhytap/z_rhytap_drill_form.h"
#include "topics/z_rhytap/z_rhytap_level.h"
#include "topics/z_rhytap/z_rhytap_level_editor.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

namespace {

constexpr int RhythmTappingTopicNum = 126;
constexpr int SyllabusNum = 47;
// Quarter and half notes in 4/4.
constexpr int PractisedLevel = 126001;
const QList<int> SyllabusLevels{126001, 126002, 126003, 126004, 126005, 126006};
constexpr int Questions = 2;

const char *const FolderVariable = "KD_RHYTAP_FOLDER";
const char *const PortVariable = "KD_RHYTAP_PORT";
const char *const LoginVariable = "KD_RHYTAP_LOGIN";
const char *const PasswordVariable = "KD_RHYTAP_PASSWORD";
const char *const StepVariable = "KD_RHYTAP_STEP";

using TSignIn::TAccount;
using TPracticeRoad::rowOf;

// The form's staff watched: it stays still through a question, whatever the beats counted
// above it show.
TWidgetPlaceWatch staffWatch(const TZRhyTapDrillForm &form)
{
    return TWidgetPlaceWatch(form.findChild<QWidget *>(QStringLiteral("notation")), form.beatCounter());
}

// Waits, serving events, until the player's position reaches the tick; false when it
// does not run. Between looks at the clock the thread rests half a millisecond, well below
// the step of the player's clock (a period of the synthesizer's driver), instead of spinning.
// The staff is looked at all along, when a watch is given.
bool waitForTick(TMidiPlay *player, int tick, TWidgetPlaceWatch *watch = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    while (player->elapsedTicks(0) < tick) {
        if (timer.elapsed() > 20000 || !player->isPlaying())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (watch)
            watch->look();
        if (player->elapsedTicks(0) < tick)
            QThread::usleep(500);
    }
    return true;
}

// The built-in synthesizer on FluidSynth's real-time file driver, as a sound card would take
// it, where the machine has none. The program closes its output when the forms let go of
// it and opens it again for the next playback: each opening is on the file again, not on
// the sound server the synthesizer would otherwise look for.
class TFileSynth : public TMidiOutputFluidsynth
{
public:
    explicit TFileSynth(const QString &fileName)
        : TMidiOutputFluidsynth(QStringLiteral("synth"), TSynthesizerSettings())
        , mFileName(fileName)
    {
    }

    QString open() override { return isOpen() ? QString() : openToFile(mFileName); }

private:
    QString mFileName;
};

void postSpace(QWidget *button)
{
    QCoreApplication::postEvent(button,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    QCoreApplication::postEvent(button,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    QCoreApplication::processEvents();
}

} // namespace

class TstKoldarMainRhythmTapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsTappedAndStored();
    void customLevelIsSetAndTapped();
    void rhythmIsTappedWithoutSound();

private:
    bool inWindowProcess() const { return qEnvironmentVariableIsSet(StepVariable); }
    bool runStep(const QString &testFunction, QString *output, const QString &loginName = QString());
    void inWindow(void (TstKoldarMainRhythmTapping::*step)(TKoldarMain &, TTappingRoad::TTappingStudent &));
    void practiseSuppliedLevel(TKoldarMain &window, TTappingRoad::TTappingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TTappingRoad::TTappingStudent &student);
    void practiseWithoutSound(TKoldarMain &window, TTappingRoad::TTappingStudent &student);
    // Taps the form's rhythm on the player's beats, leaving out the tap of index skip.
    void tapRhythm(TZRhyTapDrill &drill, TZRhyTapDrillForm &form, int skip);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    // The test's synthesizer in the window's process, and whether the player plays on it.
    TFileSynth *mSynth = nullptr;
    bool mAttached = false;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainRhythmTapping::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(inWindowProcess(), FolderVariable, mFolder, mDemo, &error), qPrintable(error));
}

void TstKoldarMainRhythmTapping::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainRhythmTapping::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainRhythmTapping::runStep(const QString &testFunction, QString *output, const QString &loginName)
{
    const TAccount student =
        loginName.isEmpty() ? mDemo.accounts.value(QStringLiteral("Student")) : mDemo.logins.value(loginName);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StepVariable), testFunction);
    environment.insert(QString::fromLatin1(FolderVariable), mFolder.path());
    environment.insert(QString::fromLatin1(PortVariable), QString::number(mDemo.peer->port()));
    environment.insert(QString::fromLatin1(LoginVariable), student.loginName);
    environment.insert(QString::fromLatin1(PasswordVariable), student.password);
    return TSignIn::runWindowProcess(environment, testFunction, output);
}

void TstKoldarMainRhythmTapping::suppliedLevelIsTappedAndStored()
{
    if (inWindowProcess()) {
        inWindow(&TstKoldarMainRhythmTapping::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(runStep(QStringLiteral("suppliedLevelIsTappedAndStored"), &output), "the practice in the window failed");

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    const TAccount teacherAccount = mDemo.accounts.value(QStringLiteral("Teacher"));
    QSqlDatabase teacher = TDatabase::addCloudConnection(QStringLiteral("rhytap-teacher"), QStringLiteral("DEMO"),
                                                         teacherAccount.loginName, teacherAccount.password, 2, true,
                                                         mDemo.peer->entryPoint().toString(), true);
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString studentNum =
        QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(account.loginName);
    // One row of the level for the day: the second rhythm was right.
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(LEVEL_DEF_NUM), SUM(PRAC_ATTEMPTED), "
                                           "SUM(PRAC_CORRECT) FROM G_STATS WHERE USER_NUM = %1 AND STATS_DATE = '%2'")
                                .arg(studentNum, QDate::currentDate().toString(Qt::ISODate))),
             (QList<int>{1, PractisedLevel, Questions, Questions - 1}));
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(SYLLABUS_NUM), MIN(TOPIC_NUM), MIN(LEVEL_DEF_NUM) "
                                           "FROM G_PROGRESS WHERE USER_NUM = %1 AND TOPIC_NUM = %2")
                                .arg(studentNum)
                                .arg(RhythmTappingTopicNum)),
             (QList<int>{1, SyllabusNum, RhythmTappingTopicNum, PractisedLevel}));
    teacher.close();
}

void TstKoldarMainRhythmTapping::inWindow(
    void (TstKoldarMainRhythmTapping::*step)(TKoldarMain &, TTappingRoad::TTappingStudent &))
{
    const QString folder = qEnvironmentVariable(FolderVariable);
    QVERIFY(TSignIn::writeDemoUserFile(folder, qEnvironmentVariableIntValue(PortVariable)));
    TTappingRoad::TTappingStudent student({qEnvironmentVariable(LoginVariable), qEnvironmentVariable(PasswordVariable)});
    TKoldarMain window(&mIdentity);
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.session().isHttpDatabase());
    QTemporaryDir played;
    TFileSynth synth(played.filePath(QStringLiteral("played.raw")));
    QCOMPARE(synth.open(), QString());
    mSynth = &synth;
    (this->*step)(window, student);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->playStop();
    player->setOutput(nullptr);
    mSynth = nullptr;
    QVERIFY(!isFatalQuitPending());
}

void TstKoldarMainRhythmTapping::customLevelIsSetAndTapped()
{
    if (inWindowProcess()) {
        inWindow(&TstKoldarMainRhythmTapping::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(runStep(QStringLiteral("customLevelIsSetAndTapped"), &output, QStringLiteral("student2")),
             "the custom level's practice in the window failed");
}

void TstKoldarMainRhythmTapping::rhythmIsTappedWithoutSound()
{
    if (inWindowProcess()) {
        inWindow(&TstKoldarMainRhythmTapping::practiseWithoutSound);
        return;
    }
    // The second student, whose rows no other test reads.
    QString output;
    QVERIFY2(runStep(QStringLiteral("rhythmIsTappedWithoutSound"), &output, QStringLiteral("student2")),
             "the practice without sound failed");
}

void TstKoldarMainRhythmTapping::practiseWithoutSound(TKoldarMain &window, TTappingRoad::TTappingStudent &student)
{
    // The machine's output: one that does not open, as without a sound device.
    TAudioSystem::instance()->waitForSoundFont(nullptr);
    TMidiOutputRecorder silent(QStringLiteral("no device"));
    silent.setOpenError(QStringLiteral("Could not open the audio device"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setOutput(&silent);
    mAttached = true;

    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, RhythmTappingTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier,
                      levels->visualItemRect(levels->item(0)).center());
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *drill = qobject_cast<TZRhyTapDrill *>(runner->currentDrill());
    QVERIFY(drill);
    TZRhyTapDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhyTapDrillForm *>()) && form->isVisible(), 30000);

    // The metronome runs unheard, and the form says so and counts its beats.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
    QVERIFY(player->isSilent());
    TDrillBeatCounter *beats = form->beatCounter();
    QVERIFY(beats && beats->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(beats->text().startsWith(QStringLiteral("<b>No sound output")), 5000);
    // The metronome starts again with its count-in, counted on screen; the student clicks
    // Tap in it, which taps nothing of the rhythm.
    // The staff stays where it is from the start of the metronome on, through the count-in
    // and the beats after it, to the last tap.
    player->playStop();
    form->retry();
    TWidgetPlaceWatch staff = staffWatch(*form);
    QVERIFY(staff.watching());
    QTRY_VERIFY_WITH_TIMEOUT((staff.look(), beats->text().contains(QStringLiteral("Count-in: "))), 5000);
    QTest::mouseClick(form->tapButton(), Qt::LeftButton);
    QVERIFY2(player->elapsedTicks(0) < drill->tapping->options.ticksPerBar - drill->tapping->options.allowedErrorTicks,
             "the click came after the count-in");
    QVERIFY(drill->tapping->recordedTaps.isEmpty());
    // Then the space bar on each note, from the first beat shown after the count-in.
    QTRY_VERIFY_WITH_TIMEOUT((staff.look(), beats->text().contains(QStringLiteral("Beat: <b><big>1</big></b>"))),
                             10000);
    const int shownBar = player->elapsedTicks(0) / 1024 * 1024;
    const Tapping::TapList expected = drill->tapping->expectedTaps;
    for (const Tapping::TapItem &tap : expected) {
        QVERIFY2(waitForTick(player, shownBar + tap.time, &staff), "the metronome runs");
        postSpace(form->tapButton());
    }
    QCoreApplication::processEvents();
    staff.look();
    QVERIFY2(staff.moved().isEmpty(), qPrintable(QStringLiteral("The staff moved: ") + staff.moved()));
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constLast().correct);
    // The result page's counts: every tap in time, none early, no other error.
    QCOMPARE(student.counts.size(), 1);
    QCOMPARE(student.counts.constLast().count(Tapping::Tap_OnTime), int(expected.size()));
    QCOMPARE(student.counts.constLast().count(Tapping::Tap_Early), 0);
    QCOMPARE(student.counts.constLast().errorCount(), 0);
    QVERIFY(silent.shortMessages().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainRhythmTapping::tapRhythm(TZRhyTapDrill &drill, TZRhyTapDrillForm &form, int skip)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // The program's start-up opens its own MIDI devices, some of them in the background: the
    // player moves to the test's synthesizer at the first question, whose metronome then
    // starts again as it does when a question is tried again.
    if (!mAttached) {
        TAudioSystem::instance()->waitForSoundFont(nullptr);
        QVERIFY(mSynth);
        player->setOutput(mSynth);
        mAttached = true;
        form.retry();
    }
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
    const Tapping::TapList expected = drill.tapping->expectedTaps;
    QVERIFY(expected.size() >= 4);
    // The keys go through the window system, to where the keyboard focus is, as a
    // student's do: the Tap button has it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // From the start of the next bar but one, each expected tap on its tick; the staff stays
    // where it is from the count-in on, through the beats counted after it.
    TWidgetPlaceWatch staff = staffWatch(form);
    QVERIFY(staff.watching());
    const int origin = (player->elapsedTicks(0) / 1024 + 2) * 1024;
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(waitForTick(player, origin + expected.at(i).time, &staff), "the metronome runs");
        if (i != skip)
            TTappingRoad::pressKey(form.windowHandle(), Qt::Key_Space);
    }
    QCoreApplication::processEvents();
    staff.look();
    QVERIFY2(staff.moved().isEmpty(), qPrintable(QStringLiteral("The staff moved: ") + staff.moved()));
}

// From the chooser's Custom Level the editor comes up on a level without time signatures;
// the student is told one is needed, ticks 4/4 with quarter notes at 80 to 90 a minute and
// taps a rhythm of it.
void TstKoldarMainRhythmTapping::practiseCustomLevel(TKoldarMain &window, TTappingRoad::TTappingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZRhyTapLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, RhythmTappingTopicNum, customForm, editor, 10000);
    if (QTest::currentTestFailed())
        return;
    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least one time signature!")).size() == 1, 30000);
    QVERIFY(!window.findChild<TZRhyTapDrillForm *>());

    auto *timeSigs = editor->findChild<QListWidget *>(QStringLiteral("timesigs"));
    QVERIFY(timeSigs);
    QListWidgetItem *common = nullptr;
    for (int row = 0; row < timeSigs->count(); ++row) {
        if (timeSigs->item(row)->text() == QStringLiteral("4/4"))
            common = timeSigs->item(row);
    }
    QVERIFY(common);
    QTest::mouseClick(timeSigs->viewport(), Qt::LeftButton, Qt::NoModifier,
                      timeSigs->visualItemRect(common).center());
    common->setCheckState(Qt::Checked);
    QCOMPARE(timeSigs->currentItem(), common);
    auto *durations = editor->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QVERIFY(durations);
    // Row 0 the plain notes, column 3 the quarter note.
    QTableWidgetItem *quarter = durations->item(0, 3);
    QVERIFY(quarter);
    quarter->setCheckState(Qt::Checked);
    editor->findChild<QSpinBox *>(QStringLiteral("tempo_max"))->setValue(90);
    editor->findChild<QSpinBox *>(QStringLiteral("tempo_min"))->setValue(80);
    QTest::mouseClick(start, Qt::LeftButton);

    TZRhyTapDrill *drill = nullptr;
    TZRhyTapLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(level->rhythm.timeSigs.size(), 1);
    QCOMPARE(level->rhythm.timeSigs.constFirst()->timeSig, 8);

    TZRhyTapDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhyTapDrillForm *>()) && form->isVisible(), 30000);
    QCOMPARE(drill->timeSig, 8);
    QVERIFY(drill->tempo >= 80 && drill->tempo <= 90);
    tapRhythm(*drill, *form, -1);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constLast().correct);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainRhythmTapping::practiseSuppliedLevel(TKoldarMain &window,
                                                       TTappingRoad::TTappingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser =
        TPracticeRoad::openTopic(window, SyllabusNum, RhythmTappingTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QList<int> listed;
    for (const QSharedPointer<TLevel> &level : std::as_const(chooser->drill()->levels))
        listed.append(level->levelNum);
    QCOMPARE(listed, SyllabusLevels);
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    QVERIFY(levels->item(0)->text().contains(QStringLiteral("Quarter and half notes")));
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier,
                      levels->visualItemRect(levels->item(0)).center());
    QCOMPARE(levels->currentRow(), 0);
    // Started from the keyboard, as the taps are made: no click goes to the drill. A window
    // manager gives the new window the focus; an X server alone does not.
    chooser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    // The key goes through the window system, to whatever has the focus there.
    const QPointer<TfrmLevelSyllabusChoose> shown(chooser);
    QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), 10000);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *drill = qobject_cast<TZRhyTapDrill *>(runner->currentDrill());
    QVERIFY(drill && drill->currentLevel());
    QCOMPARE(drill->currentLevel()->levelNum, PractisedLevel);

    // Each question draws its tempo in the level's range, and the tool bar shows it.
    auto *level = qobject_cast<TZRhyTapLevel *>(drill->currentLevel());
    QVERIFY(level && level->rhythm.timeSigs.size() == 1);
    const TLevelRhythmTimeSig *record = level->rhythm.timeSigs.constFirst();
    QVERIFY(record->tempo < record->tempoMax);
    auto *tempo = window.findChild<TToolBarTempo *>(QStringLiteral("tempo"));
    QVERIFY(tempo);

    TZRhyTapDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhyTapDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY2(drill->tempo >= record->tempo && drill->tempo <= record->tempoMax,
                 qPrintable(QString::number(drill->tempo)));
        QVERIFY(tempo->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(tempo->tempoText()->text(), QStringLiteral("= %1").arg(drill->tempo), 5000);
        // The first rhythm misses its third tap.
        tapRhythm(*drill, *form, answered == 0 ? 2 : -1);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const bool right = answered > 0;
        QCOMPARE(student.results.constLast().correct, right);
        // A rhythm with one tap missed still scores by its taps.
        if (right)
            QCOMPARE(student.results.constLast().title, QStringLiteral("Excellent"));
        else
            QVERIFY(student.results.constLast().title != QStringLiteral("Excellent"));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closeDrillForm(window, *form, student);
}

QTEST_MAIN(TstKoldarMainRhythmTapping)
#include "tst_koldar_main_rhythm_tapping.moc"

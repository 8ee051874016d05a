// A student of the demo school practises the drum style topic end to end: the window signs
// in to the local service in its own process, the topic is opened on the practice page and
// a supplied level picked in the chooser. Each question's groove is started with the space
// bar on the Play button, and the silent part is tapped with it as key presses on the MIDI
// player's stepped clock, each at its place after the count-in bar (once only its first
// half, whose offer of another try is declined); when the groove has ended the test fires
// the form's one-second wait and the answer goes in. The result pages' tap counts are
// kept, and the rows the run stored are read back through the service as the school's
// teacher. Another student's custom level is refused without a style until the level
// editor gives it one, and its question is tapped. On a machine whose sound output does not
// open, the groove and its count-in keep their time unheard: the form says so, counts the
// count-in on screen, and the question ends and is marked as with sound.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "tapping_road_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "content/music/time_sig_data.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/z_drusty/z_drusty_drill.h"
#include "topics/z_drusty/z_drusty_drill_form.h"
#include "topics/z_drusty/z_drusty_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

constexpr int DrumStyleTopicNum = 148;
constexpr int SyllabusNum = 47;
// The level practised: the rock groove.
constexpr int PractisedLevel = 148001;
const QList<int> SyllabusLevels{148001, 148002, 148003, 148004, 148005};

const TWindowStep::TStepVariables Steps("KD_DRUSTY");

using TSignIn::TAccount;
using TTappingRoad::TTappingStudent;
using TPracticeRoad::rowOf;

} // namespace

class TstKoldarMainDrumStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractised();
    void customLevelIsPractised();
    void suppliedLevelIsPractisedWithoutSound();

private:
    // The steps in the window, each followed by the detaching of the test's devices.
    void practiseSupplied(TKoldarMain &window, TTappingStudent &student);
    void practiseCustom(TKoldarMain &window, TTappingStudent &student);
    void practiseWithoutSound(TKoldarMain &window, TTappingStudent &student);
    void practise(TKoldarMain &window, TTappingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TTappingStudent &student);
    // Starts the groove with Space on the Play button and taps the expected taps (or only
    // the first half of them) with Space, each at its tick after the count-in bar; then
    // runs the clock to the groove's end, fires the form's wait and waits for the result.
    void tapQuestion(TZDruStyDrillForm &form, const TZDruStyDrill &drill, bool firstHalfOnly, TTappingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    TRecordedPlayback mPlayback;
    bool mAttached = false;
    // The test's output refuses to open, as without a sound device.
    bool mSilent = false;
};

void TstKoldarMainDrumStyles::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainDrumStyles::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainDrumStyles::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainDrumStyles::practiseSupplied(TKoldarMain &window, TTappingStudent &student)
{
    practise(window, student);
    mPlayback.detach();
}

void TstKoldarMainDrumStyles::practiseCustom(TKoldarMain &window, TTappingStudent &student)
{
    practiseCustomLevel(window, student);
    mPlayback.detach();
}

void TstKoldarMainDrumStyles::tapQuestion(TZDruStyDrillForm &form, const TZDruStyDrill &drill, bool firstHalfOnly,
                                          TTappingStudent &student)
{
    QPushButton *play = form.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QVERIFY(play && play->isVisible());
    QCOMPARE(play->text(), QStringLiteral("Play"));
    // The player moves to the test's devices before the first groove starts.
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    if (mSilent)
        TTappingRoad::attachSilentAtFirstQuestion(mPlayback, mAttached, nullptr);
    else
        TTappingRoad::attachAtFirstQuestion(mPlayback, mAttached, nullptr);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!player->isPlaying());
    // The keys go through the window system, to where the keyboard focus is, as a
    // student's do: the Play button has it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TTappingRoad::pressKey(form.windowHandle(), Qt::Key_Space);
    QVERIFY(player->isPlaying());
    if (mSilent) {
        // The count-in bar is counted where it cannot be heard.
        QVERIFY(player->isSilent());
        QVERIFY(form.beatCounter() && form.beatCounter()->isVisible());
        form.beatCounter()->refresh();
        QVERIFY2(form.beatCounter()->text().startsWith(QStringLiteral("<b>No sound output")),
                 qPrintable(form.beatCounter()->text()));
        // The player's clock gives its first position a moment after the start (later on a
        // loaded machine, when the count-in may be over): the beats are counted on screen.
        QTRY_VERIFY2_WITH_TIMEOUT((form.beatCounter()->refresh(),
                                   form.beatCounter()->text().contains(QStringLiteral("Count-in: "))
                                       || form.beatCounter()->text().contains(QStringLiteral("Beat: "))),
                                  qPrintable(form.beatCounter()->text()), 10000);
    }
    QCOMPARE(play->text(), QStringLiteral("Tap"));
    QVERIFY(drill.tapping->recordedTaps.isEmpty());

    const int countIn = drill.tapping->options.ticksPerBar;
    const qsizetype before = student.results.size();
    const Tapping::TapList expected = TTappingRoad::tapsToPost(drill.tapping->expectedTaps, firstHalfOnly);
    TTappingRoad::postTaps(mPlayback, countIn, expected, "the groove stopped early", form.windowHandle(),
                           [](const Tapping::TapItem &) { return Qt::Key_Space; });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(drill.tapping->recordedTaps.size(), expected.size());
    // The groove runs to its end; the one-second wait that follows is fired at once.
    for (int i = 0; i < 60000 && !form.stopTimer().isActive(); ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QVERIFY(!player->isPlaying());
    QVERIFY(form.stopTimer().isActive());
    QCOMPARE(student.results.size(), before);
    form.stopTimer().stop();
    form.delayedStop();
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), before + 1, 30000);
}

void TstKoldarMainDrumStyles::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDrumStyles::practiseSupplied);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the drum style practice in the window failed");

    // One row of the level for the day with one of the two answers right, and the level
    // reached, read through the service as the school's teacher.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("drusty-teacher"), student.loginName, SyllabusNum,
                                       DrumStyleTopicNum, PractisedLevel, 2, 1);
}

void TstKoldarMainDrumStyles::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDrumStyles::practiseCustom, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output,
                       QStringLiteral("student2")),
             "the custom drum style level in the window failed");
}

void TstKoldarMainDrumStyles::practiseWithoutSound(TKoldarMain &window, TTappingStudent &student)
{
    mSilent = true;
    practise(window, student);
    QVERIFY(mPlayback.output.shortMessages().isEmpty());
    mPlayback.detach();
}

void TstKoldarMainDrumStyles::suppliedLevelIsPractisedWithoutSound()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDrumStyles::practiseWithoutSound,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The second student, whose rows no other test reads.
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedWithoutSound"), &output,
                       QStringLiteral("student2")),
             "the drum style practice without sound failed");
}

void TstKoldarMainDrumStyles::practise(TKoldarMain &window, TTappingStudent &student)
{
    TZDruStyDrill *drill = nullptr;
    // Started from the keyboard, as the taps are made: no click goes to the drill.
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, DrumStyleTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {}, true);
    if (QTest::currentTestFailed())
        return;

    TZDruStyDrillForm *form = nullptr;
    for (const bool half : {false, true}) {
        QTRY_VERIFY2_WITH_TIMEOUT((form = window.findChild<TZDruStyDrillForm *>()) && form->isVisible()
                                      && drill->tapping->recordedTaps.isEmpty()
                                      && !TAudioSystem::instance()->midiPlay()->isPlaying(),
                                  qPrintable(QStringLiteral("form %1 playing %2 taps %3 results %4 boxes %5")
                                                 .arg(form && form->isVisible())
                                                 .arg(TAudioSystem::instance()->midiPlay()->isPlaying())
                                                 .arg(drill->tapping->recordedTaps.size())
                                                 .arg(student.results.size())
                                                 .arg(student.boxes.join(QLatin1Char('|')))),
                                  30000);
        QVERIFY(drill->file);
        QCOMPARE(drill->file->STYLE, 0);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("Tap back the %1 part (shown) from the Rock rhythm that will be played.")
                     .arg(drill->file->partName()));
        auto *notation = form->findChild<TNotation *>(QStringLiteral("notation"));
        QVERIFY(notation && notation->isVisible());
        QCOMPARE(notation->PartCount(), 1);
        const int taps = int(drill->tapping->expectedTaps.size());
        QVERIFY(taps >= 2);
        tapQuestion(*form, *drill, half, student);
        if (QTest::currentTestFailed())
            return;
        TTappingRoad::checkMarks(student, half, taps);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == int(student.results.size()), 30000);
    }
    QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});

    TPracticeRoad::closePractice(window, *form, student);
}

// From the chooser's Custom Level: a new level asks no style and is refused; the editor
// gives it the waltz, and the level's question is tapped.
void TstKoldarMainDrumStyles::practiseCustomLevel(TKoldarMain &window, TTappingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZDruStyLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, DrumStyleTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = customForm->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You must select at least one style!")).size() == 1,
                             30000);
    QVERIFY(customForm->isVisible());

    auto *waltz = editor->findChild<QCheckBox *>(QStringLiteral("boxStyle4"));
    QVERIFY(waltz && waltz->isVisible() && !waltz->isChecked());
    QCOMPARE(waltz->text(), QStringLiteral("Waltz"));
    QTest::mouseClick(waltz, Qt::LeftButton, Qt::NoModifier, QPoint(5, waltz->height() / 2));
    QVERIFY(waltz->isChecked());
    QTest::mouseClick(start, Qt::LeftButton);

    TZDruStyDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZDruStyDrillForm *>()) && form->isVisible(), 30000);
    auto *drill = qobject_cast<TZDruStyDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill && drill->file);
    QCOMPARE(drill->file->STYLE, 4);
    QCOMPARE(TTimeSigData::timeSigName(drill->timeSig), QStringLiteral("3/4"));
    const int taps = int(drill->tapping->expectedTaps.size());
    tapQuestion(*form, *drill, false, student);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(student.results.constFirst().correct);
    QCOMPARE(student.counts.constFirst().count(Tapping::Tap_OnTime), taps);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainDrumStyles)
#include "tst_koldar_main_drum_styles.moc"

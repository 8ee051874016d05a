// A student of the demo school practises the drum sticking topic end to end: the window
// signs in to the local service in its own process, the topic is opened on the practice
// page and a supplied level picked in the chooser; each pattern is tapped with F and J as
// key presses on the MIDI player's stepped clock (once only its first half, whose offer of
// another try is declined, and once with the hands the other way round: semiquavers, whose
// every tap is then on the wrong side and none in time), and the answer goes in by itself
// when the tapping is over.
// The result pages' tap counts are kept, and the rows the run stored are read back through
// the service as the school's teacher. Another student's custom level is refused without
// patterns until the level editor gives it one, and its question is tapped. On a machine
// whose sound output does not open, the metronome keeps its time unheard, the form says so
// and shows the beats, and the taps are marked as with sound.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "tapping_road_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "topics/z_drusti/z_drusti_drill_form.h"
#include "topics/z_drusti/z_drusti_level.h"
#include "topics/z_drusti/z_drusti_level_editor.h"
#include "widget/controls/check_box_list.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

constexpr int StickingTopicNum = 146;
constexpr int SyllabusNum = 47;
// The level practised: single strokes in quavers and semiquavers.
constexpr int PractisedLevel = 146001;
// The questions of the practice do not change from one run to the next: the third is the
// semiquavers.
constexpr unsigned PracticeSeed = 3;
const QList<int> SyllabusLevels{146001, 146002, 146003, 146004, 146005};

const TWindowStep::TStepVariables Steps("KD_DRUSTI");

using TSignIn::TAccount;
using TTappingRoad::TTappingStudent;
using TPracticeRoad::rowOf;

// How a question is tapped: every tap in time with its hand, only the first half of them, or
// every tap in time with the other hand's key.
enum class TTapped { Full, FirstHalf, WrongHands };

} // namespace

class TstKoldarMainDrumSticking : public QObject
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
    // Taps the expected taps of the question (or only the first half of them, or all with the
    // other hand) as F and J key presses on the notation, each at its tick of the running
    // metronome from its next bar; then moves the clock on until the page of the result has
    // come.
    void tapQuestion(TZDruStiDrillForm &form, const TZDruStiDrill &drill, TTapped tapped, TTappingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    TRecordedPlayback mPlayback;
    bool mAttached = false;
    // The test's output refuses to open, as without a sound device.
    bool mSilent = false;
};

void TstKoldarMainDrumSticking::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainDrumSticking::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainDrumSticking::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainDrumSticking::practiseSupplied(TKoldarMain &window, TTappingStudent &student)
{
    practise(window, student);
    mPlayback.detach();
}

void TstKoldarMainDrumSticking::practiseCustom(TKoldarMain &window, TTappingStudent &student)
{
    practiseCustomLevel(window, student);
    mPlayback.detach();
}

void TstKoldarMainDrumSticking::tapQuestion(TZDruStiDrillForm &form, const TZDruStiDrill &drill, TTapped tapped,
                                            TTappingStudent &student)
{
    auto *notation = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    if (mSilent)
        TTappingRoad::attachSilentAtFirstQuestion(mPlayback, mAttached, &form);
    else
        TTappingRoad::attachAtFirstQuestion(mPlayback, mAttached, &form);
    if (QTest::currentTestFailed())
        return;
    // The question is shown once its metronome runs and no tap is recorded yet.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && drill.tapping->recordedTaps.isEmpty(), 30000);
    if (mSilent) {
        QVERIFY(player->isSilent());
        QVERIFY(form.beatCounter() && form.beatCounter()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(form.beatCounter()->text().startsWith(QStringLiteral("<b>No sound output")), 5000);
    }
    const int start = player->elapsedTicks(0) - player->elapsedTicks(0) % 1024 + 1024;
    const qsizetype before = student.results.size();
    const Tapping::TapList expected = TTappingRoad::tapsToPost(drill.tapping->expectedTaps, tapped == TTapped::FirstHalf);
    const bool swapped = tapped == TTapped::WrongHands;
    // The keys go through the window system, to where the keyboard focus is, as a
    // student's do: the notation, which taps, has it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TTappingRoad::postTaps(mPlayback, start, expected, "the metronome stopped early", form.windowHandle(),
                           [swapped](const Tapping::TapItem &tap) {
                               return (tap.key == Tapping::tkRight) != swapped ? Qt::Key_J : Qt::Key_F;
                           });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(drill.tapping->recordedTaps.size(), expected.size());
    TTappingRoad::stepToResult(mPlayback, student, before);
}

void TstKoldarMainDrumSticking::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDrumSticking::practiseSupplied);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the drum sticking practice in the window failed");

    // One row of the level for the day with one of the three answers right, and the level
    // reached, read through the service as the school's teacher.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("drusti-teacher"), student.loginName, SyllabusNum,
                                       StickingTopicNum, PractisedLevel, 3, 1);
}

void TstKoldarMainDrumSticking::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDrumSticking::practiseCustom,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output,
                       QStringLiteral("student2")),
             "the custom drum sticking level in the window failed");
}

void TstKoldarMainDrumSticking::practiseWithoutSound(TKoldarMain &window, TTappingStudent &student)
{
    mSilent = true;
    practise(window, student);
    QVERIFY(mPlayback.output.shortMessages().isEmpty());
    mPlayback.detach();
}

void TstKoldarMainDrumSticking::suppliedLevelIsPractisedWithoutSound()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainDrumSticking::practiseWithoutSound,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The second student, whose rows no other test reads.
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedWithoutSound"), &output,
                       QStringLiteral("student2")),
             "the drum sticking practice without sound failed");
}

void TstKoldarMainDrumSticking::practise(TKoldarMain &window, TTappingStudent &student)
{
    TZDruStiDrill *drill = nullptr;
    // Started from the keyboard, as the taps are made: no click goes to the drill.
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, StickingTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {}, true, PracticeSeed);
    if (QTest::currentTestFailed())
        return;

    TZDruStiDrillForm *form = nullptr;
    for (const TTapped tapped : {TTapped::Full, TTapped::FirstHalf, TTapped::WrongHands}) {
        QTRY_VERIFY2_WITH_TIMEOUT((form = window.findChild<TZDruStiDrillForm *>()) && form->isVisible()
                                      && (!mAttached || TAudioSystem::instance()->midiPlay()->isPlaying())
                                      && drill->tapping->recordedTaps.isEmpty(),
                                  qPrintable(QStringLiteral("form %1 playing %2 taps %3 results %4 boxes %5")
                                                 .arg(form && form->isVisible())
                                                 .arg(TAudioSystem::instance()->midiPlay()->isPlaying())
                                                 .arg(drill->tapping->recordedTaps.size())
                                                 .arg(student.results.size())
                                                 .arg(student.boxes.join(QLatin1Char('|')))),
                                  30000);
        QVERIFY(QStringList({"RLRL", "RLRLRLRL"}).contains(drill->pattern.pattern));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("Tap this rhythm 4 times."));
        const int taps = int(drill->tapping->expectedTaps.size());
        // Semiquavers are marked to a semiquaver: a tap is in time a whole note of the pattern
        // away, where a tap of the same hand is written.
        if (tapped == TTapped::WrongHands)
            QCOMPARE(drill->pattern.pattern, QStringLiteral("RLRLRLRL"));
        tapQuestion(*form, *drill, tapped, student);
        if (QTest::currentTestFailed())
            return;
        if (tapped == TTapped::WrongHands) {
            // Each tap is the other hand's, in time with that hand's note: on the wrong side.
            QVERIFY(!student.results.constLast().correct);
            const Tapping::TapCounts &counts = student.counts.constLast();
            QCOMPARE(counts.count(Tapping::Tap_WrongSide), taps);
            QCOMPARE(counts.count(Tapping::Tap_OnTime), 0);
            QCOMPARE(counts.errorCount(), taps);
        } else {
            TTappingRoad::checkMarks(student, tapped == TTapped::FirstHalf, taps);
        }
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == int(student.results.size()), 30000);
    }
    QCOMPARE(student.retryOffers, QStringList(2, QStringLiteral("Not quite... Do you wish to try again?")));
    // The question's notes stay on the staff behind each offer.
    QCOMPARE(student.retryShownEvents.size(), 2);
    for (const int shown : std::as_const(student.retryShownEvents))
        QVERIFY2(shown >= 4, qPrintable(QString::number(shown)));

    TPracticeRoad::closePractice(window, *form, student);
}

// From the chooser's Custom Level: a new level holds no pattern and is refused; the editor
// gives the quavers the single stroke roll, and the level's question is tapped.
void TstKoldarMainDrumSticking::practiseCustomLevel(TKoldarMain &window, TTappingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZDruStiLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, StickingTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = customForm->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must choose at least one note value, and some patterns for it.")).size()
            == 1,
        30000);
    QVERIFY(customForm->isVisible());

    // Single patterns only, quavers with the single stroke roll, tapped twice.
    auto *combine = editor->findChild<QCheckBox *>(QStringLiteral("chkPatternCombine"));
    QVERIFY(combine && combine->isChecked());
    QTest::mouseClick(combine, Qt::LeftButton, Qt::NoModifier, QPoint(5, combine->height() / 2));
    QVERIFY(!combine->isChecked());
    auto *values = editor->findChild<TCheckBoxList *>(QStringLiteral("availableNoteValues"));
    QVERIFY(values);
    values->setCurrentRow(0);
    values->item(0)->setCheckState(Qt::Checked);
    auto *right = editor->findChild<TCheckBoxList *>(QStringLiteral("lbPatternsRight"));
    QVERIFY(right && right->isEnabled());
    const int row = right->rowOfValue(1);
    QVERIFY(row >= 0);
    right->item(row)->setCheckState(Qt::Checked);
    QTest::mouseClick(start, Qt::LeftButton);

    TZDruStiDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZDruStiDrillForm *>()) && form->isVisible(), 30000);
    auto *drill = qobject_cast<TZDruStiDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill);
    QVERIFY(drill->single);
    QCOMPARE(drill->pattern.number, 1);
    QCOMPARE(drill->repetitions, 2);
    tapQuestion(*form, *drill, TTapped::Full, student);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(student.results.constFirst().correct);
    QCOMPARE(student.counts.constFirst().count(Tapping::Tap_OnTime), 8);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainDrumSticking)
#include "tst_koldar_main_drum_sticking.moc"

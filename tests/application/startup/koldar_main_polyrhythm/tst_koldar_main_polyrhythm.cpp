// A student of the demo school practises the polyrhythm topic end to end: the window signs
// in to the local service in its own process, the topic is opened on the practice page and
// a supplied level picked in the chooser; each question is tapped as key presses on the
// MIDI player's stepped clock (the space bar for the right-hand part alone, F and J for two
// hands; once only its first half, whose offer of another try is declined), and the answer
// goes in by itself when the tapping is over. The result pages' tap counts are kept, and
// the rows the run stored are read back through the service as the school's teacher.
// Another student's custom level is refused without patterns until the level editor
// includes one, and its question is tapped.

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
#include "topics/level_editor/select_available.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "topics/z_polrhy/z_polrhy_drill_form.h"
#include "topics/z_polrhy/z_polrhy_level.h"
#include "topics/z_polrhy/z_polrhy_level_editor.h"
#include "widget/value/list_widget.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace {

constexpr int PolyrhythmTopicNum = 156;
constexpr int SyllabusNum = 47;
// The level practised: three against two and two against three, with one hand or two.
constexpr int PractisedLevel = 156001;
const QList<int> SyllabusLevels{156001, 156002, 156003, 156004};

const TWindowStep::TStepVariables Steps("KD_POLRHY");

using TSignIn::TAccount;
using TTappingRoad::TTappingStudent;
using TPracticeRoad::rowOf;


// The expected taps of both hands in time order.
Tapping::TapList expectedOf(const TZPolRhyDrill &drill)
{
    Tapping::TapList taps = drill.tapping->expectedTaps + drill.tapping->expectedTapsRight;
    std::stable_sort(taps.begin(), taps.end(),
                     [](const Tapping::TapItem &a, const Tapping::TapItem &b) { return a.time < b.time; });
    return taps;
}

qsizetype recordedCount(const TZPolRhyDrill &drill)
{
    return drill.tapping->recordedTaps.size() + drill.tapping->recordedTapsRight.size();
}

} // namespace

class TstKoldarMainPolyrhythm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractised();
    void customLevelIsPractised();

private:
    // The steps in the window, each followed by the detaching of the test's devices.
    void practiseSupplied(TKoldarMain &window, TTappingStudent &student);
    void practiseCustom(TKoldarMain &window, TTappingStudent &student);
    void practise(TKoldarMain &window, TTappingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TTappingStudent &student);
    // Taps the expected taps of the question (or only the first half of them) as key
    // presses on the notation, each at its tick of the running metronome from its next
    // bar; then moves the clock on until the page of the result has come.
    void tapQuestion(TZPolRhyDrillForm &form, const TZPolRhyDrill &drill, bool firstHalfOnly, TTappingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    TRecordedPlayback mPlayback;
    bool mAttached = false;
};

void TstKoldarMainPolyrhythm::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPolyrhythm::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainPolyrhythm::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPolyrhythm::practiseSupplied(TKoldarMain &window, TTappingStudent &student)
{
    practise(window, student);
    mPlayback.detach();
}

void TstKoldarMainPolyrhythm::practiseCustom(TKoldarMain &window, TTappingStudent &student)
{
    practiseCustomLevel(window, student);
    mPlayback.detach();
}

void TstKoldarMainPolyrhythm::tapQuestion(TZPolRhyDrillForm &form, const TZPolRhyDrill &drill, bool firstHalfOnly,
                                          TTappingStudent &student)
{
    TNotation *notation = form.notation();
    QVERIFY(notation && notation->isVisible());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    TTappingRoad::attachAtFirstQuestion(mPlayback, mAttached, &form);
    if (QTest::currentTestFailed())
        return;
    // The question is shown once its metronome runs and no tap is recorded yet.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && recordedCount(drill) == 0, 30000);
    const int start = player->elapsedTicks(0) - player->elapsedTicks(0) % 1024 + 1024;
    const qsizetype before = student.results.size();
    const Tapping::TapList all = expectedOf(drill);
    const Tapping::TapList expected = TTappingRoad::tapsToPost(all, firstHalfOnly);
    const bool both = drill.questionType == TZPolRhyDrill::QuestionBoth;
    // The keys go through the window system, to where the keyboard focus is, as a
    // student's do: the notation, which taps, has it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TTappingRoad::postTaps(mPlayback, start, expected, "the metronome stopped early", form.windowHandle(),
                           [both](const Tapping::TapItem &tap) {
                               return !both ? Qt::Key_Space : tap.key == Tapping::tkRight ? Qt::Key_J : Qt::Key_F;
                           });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(recordedCount(drill), expected.size());
    TTappingRoad::stepToResult(mPlayback, student, before);
}

void TstKoldarMainPolyrhythm::suppliedLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPolyrhythm::practiseSupplied);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractised"), &output),
             "the polyrhythm practice in the window failed");

    // One row of the level for the day with one of the two answers right, and the level
    // reached, read through the service as the school's teacher.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("polrhy-teacher"), student.loginName, SyllabusNum,
                                       PolyrhythmTopicNum, PractisedLevel, 2, 1);
}

void TstKoldarMainPolyrhythm::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPolyrhythm::practiseCustom, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output, QStringLiteral("student2")),
             "the custom polyrhythm level in the window failed");
}

void TstKoldarMainPolyrhythm::practise(TKoldarMain &window, TTappingStudent &student)
{
    TZPolRhyDrill *drill = nullptr;
    // Started from the keyboard, as the taps are made: no click goes to the drill.
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, PolyrhythmTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {}, true);
    if (QTest::currentTestFailed())
        return;

    TZPolRhyDrillForm *form = nullptr;
    for (const bool half : {false, true}) {
        QTRY_VERIFY2_WITH_TIMEOUT((form = window.findChild<TZPolRhyDrillForm *>()) && form->isVisible()
                                      && (!mAttached || TAudioSystem::instance()->midiPlay()->isPlaying())
                                      && recordedCount(*drill) == 0,
                                  qPrintable(QStringLiteral("form %1 playing %2 taps %3 results %4 boxes %5")
                                                 .arg(form && form->isVisible())
                                                 .arg(TAudioSystem::instance()->midiPlay()->isPlaying())
                                                 .arg(recordedCount(*drill))
                                                 .arg(student.results.size())
                                                 .arg(student.boxes.join(QLatin1Char('|')))),
                                  30000);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("Tap this rhythm 4 times."));
        const int taps = int(expectedOf(*drill).size());
        // Three against two (or two against three) four times: 12 and 8 taps, the left
        // hand's expected only with two hands.
        if (drill->questionType == TZPolRhyDrill::QuestionBoth)
            QCOMPARE(taps, 20);
        else
            QVERIFY2(drill->tapping->expectedTaps.isEmpty() && (taps == 12 || taps == 8), qPrintable(QString::number(taps)));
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

// From the chooser's Custom Level: a new level holds no pattern and is refused; the editor
// includes three against two, tapped twice with one hand, and the level's question is
// tapped.
void TstKoldarMainPolyrhythm::practiseCustomLevel(TKoldarMain &window, TTappingStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZPolRhyLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, PolyrhythmTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *start = customForm->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You haven't chosen any patterns.")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());

    // Three against two, included from the available list, tapped twice.
    auto *select = editor->findChild<TSelectAvailable *>(QStringLiteral("selectPatterns"));
    QVERIFY(select);
    TListWidget *available = select->availableList();
    const int row = available->rowOfValue(1);
    QVERIFY(row >= 0);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier,
                      available->visualItemRect(available->item(row)).center());
    QTest::mouseClick(select->findChild<QAbstractButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
    QCOMPARE(select->selectedValues(), QList<int>{1});
    QTRY_COMPARE_WITH_TIMEOUT(editor->shownPattern(), 1, 5000);
    auto *repetitions = editor->findChild<QSpinBox *>(QStringLiteral("repetitions"));
    QVERIFY(repetitions && repetitions->isEnabled());
    repetitions->setValue(2);
    QTest::mouseClick(start, Qt::LeftButton);

    TZPolRhyDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZPolRhyDrillForm *>()) && form->isVisible(), 30000);
    auto *drill = qobject_cast<TZPolRhyDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(drill);
    QCOMPARE(drill->questionType, int(TZPolRhyDrill::QuestionSingle));
    QCOMPARE(drill->repetitions, 2);
    QCOMPARE(drill->tapping->expectedTapsRight.size(), 6);
    QVERIFY(drill->tapping->expectedTaps.isEmpty());
    tapQuestion(*form, *drill, false, student);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(student.results.constFirst().correct);
    QCOMPARE(student.counts.constFirst().count(Tapping::Tap_OnTime), 6);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainPolyrhythm)
#include "tst_koldar_main_polyrhythm.moc"

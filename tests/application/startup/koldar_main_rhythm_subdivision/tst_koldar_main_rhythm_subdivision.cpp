// A student of the demo school practises the rhythm subdivision topic in the main window,
// signed in to the local service in its own process: the topic opened on the practice
// page, a supplied level picked in the chooser, each question answered by ticking a count
// (the first one wrongly, the offer of another try declined), with the result page's
// explanation after each; the rows of the run are then read back through the service as
// the school's teacher. Another student sets a level of their own in the topic's editor,
// from the chooser's Custom Level, and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/level_editor/select_durations.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "topics/z_rhysub/z_rhysub_drill_form.h"
#include "topics/z_rhysub/z_rhysub_level.h"
#include "topics/z_rhysub/z_rhysub_level_editor.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

namespace {

constexpr int RhythmSubdivisionTopicNum = 129;
constexpr int SyllabusNum = 47;
// Dotted eighth and sixteenth, dotted quarter and eighth.
constexpr int PractisedLevel = 129003;
const QList<int> SyllabusLevels{129001, 129002, 129003, 129004, 129005};
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_RHYSUB");

using TSignIn::TAccount;

// The student who also notes each result page's explanation, below its second score.
class TSubdivisionStudent : public TPracticeRoad::TMessagesStudent
{
public:
    using TMessagesStudent::TMessagesStudent;

protected:
    QString messageLabel() const override { return QStringLiteral("scoreTwoMessageBottom"); }
};

void tickAndSubmit(TZRhySubDrillForm &form, int index)
{
    TPracticeRoad::chooseAnswer(form.findChild<QRadioButton *>(QStringLiteral("answers%1").arg(index + 1)));
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::submitAnswer(form);
}

int countAt(int index)
{
    return SUBDIVISION_COUNTS[std::size_t(index)];
}

} // namespace

class TstKoldarMainRhythmSubdivision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TSubdivisionStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TSubdivisionStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainRhythmSubdivision::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainRhythmSubdivision::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainRhythmSubdivision::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainRhythmSubdivision::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainRhythmSubdivision::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("rhysub-teacher"), account.loginName, SyllabusNum,
                                       RhythmSubdivisionTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainRhythmSubdivision::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainRhythmSubdivision::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             "the custom level's practice in the window failed");
}

void TstKoldarMainRhythmSubdivision::practiseSuppliedLevel(TKoldarMain &window, TSubdivisionStudent &student)
{
    TZRhySubDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, RhythmSubdivisionTopicNum, SyllabusLevels, PractisedLevel,
                                      drill, {{PractisedLevel, QStringLiteral("Dotted subdivisions")}});
    if (QTest::currentTestFailed())
        return;

    TZRhySubDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhySubDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        const int right = drill->correctIndex;
        QVERIFY2(QList<int>({2, 3, 6}).contains(countAt(right)), qPrintable(drill->drillInfo()));
        const QString subName = drill->subName;
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                 QStringLiteral("How many %1s would it take to equal this rhythmic value?").arg(subName));
        const bool answerRight = answered > 0;
        const int tick = answerRight ? right : (right + 1) % int(SUBDIVISION_COUNTS.size());
        tickAndSubmit(*form, tick);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, answerRight);
        const QString explanation =
            QStringLiteral("It takes %1 %2s to equal the duration of the displayed rhythmic value.")
                .arg(countAt(right))
                .arg(subName);
        QCOMPARE(student.messages.constLast(),
                 answerRight ? explanation : explanation + QStringLiteral(" Your answer was %1.").arg(countAt(tick)));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

// From the chooser's Custom Level the topic's editor comes up on an empty level, which Start
// refuses; the student ticks the quarter and the sixteenth note, and the quarter note is
// then asked in sixteenths.
void TstKoldarMainRhythmSubdivision::practiseCustomLevel(TKoldarMain &window, TSubdivisionStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZRhySubLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, RhythmSubdivisionTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    auto *select = editor->findChild<TSelectDurations *>(QStringLiteral("selectDurations"));
    QVERIFY(select);

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least two notes or rests of different durations!"))
                .size()
            == 1,
        30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZRhySubDrillForm *>());

    auto *grid = select->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QVERIFY(grid);
    for (const TDuration &value : {TDuration(4), TDuration(16)}) {
        int cellRow = -1;
        int cellColumn = -1;
        QVERIFY(select->cellOf(value, cellRow, cellColumn));
        QTableWidgetItem *item = grid->item(cellRow, cellColumn);
        QVERIFY(item);
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(item).center());
        QCOMPARE(item->checkState(), Qt::Checked);
    }
    QTest::mouseClick(start, Qt::LeftButton);

    TPractiseRunner *runner = nullptr;
    TZRhySubDrill *drill = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner())
                                 && (drill = qobject_cast<TZRhySubDrill *>(runner->currentDrill())), 10000);
    auto *level = qobject_cast<TZRhySubLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->levelName, QStringLiteral("Custom Level"));
    QCOMPARE(level->durations.durations.size(), 2);

    TZRhySubDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZRhySubDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QCOMPARE(countAt(drill->correctIndex), 4);
        tickAndSubmit(*form, drill->correctIndex);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.messages.constLast(),
                 QStringLiteral("It takes 4 sixteenth notes to equal the duration of the displayed rhythmic value."));
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainRhythmSubdivision)
#include "tst_koldar_main_rhythm_subdivision.moc"

// A student of the demo school starts the school's course from the home page, answers some
// of its first entry's questions (or none) and closes the question's window: the course
// ends, to be resumed. The home page then shows the course's progress with no entry done,
// the first entry's score as far as it went, and Resume offered. A first question answered
// wrongly and, offered another try, rightly counts as one question answered right: the
// course's score in the toolbar reads 1 / 1. The window signs in to the local service in a
// process of its own, one for each row.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "forms/results/retry_form.h"
#include "topics/drill/drill_form.h"
#include "topics/z_int/z_int_drill.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_COURSE_PROGRESS");

const QString DemoCourse = QStringLiteral("Getting Started");
// Its entries: intervals, then key signatures, five questions each.
constexpr int DemoEntries = 2;

using TPracticeRoad::TPractisingStudent;

// The practising student who takes the next offer of another try when told to, and
// declines the others as the shared student does.
class TRetryingStudent : public TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    bool takeNextOffer = false;
    int offersTaken = 0;

protected:
    bool answerOwn(QWidget *window) override
    {
        auto *retry = qobject_cast<TRetryForm *>(window);
        auto *buttons = retry ? retry->findChild<QDialogButtonBox *>(QStringLiteral("buttons")) : nullptr;
        if (!buttons || !takeNextOffer)
            return false;
        window->setProperty("answered", true);
        takeNextOffer = false;
        ++offersTaken;
        pressLater(buttons->button(QDialogButtonBox::Yes));
        return true;
    }
};

// The visible answer button of the interval question that names the asked interval
// (right) or another one (wrong).
QRadioButton *intervalChoice(const TDrillForm &form, const TZIntDrill &drill, bool right)
{
    for (QRadioButton *button : form.findChildren<QRadioButton *>()) {
        if (!button->isVisible() || !button->group())
            continue;
        if ((button->group()->id(button) == drill.correctInterval) == right)
            return button;
    }
    return nullptr;
}

} // namespace

class TstKoldarMainCourseProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aCourseLeftPartWayHasNoEntryDone_data();
    void aCourseLeftPartWayHasNoEntryDone();

private:
    void leaveTheCourse(TKoldarMain &window, TRetryingStudent &student);
    // The home page with the course's row current: its details show.
    TMainPageStudentHome *showCourse(TKoldarMain &window);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCourseProgress::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCourseProgress::init()
{
    // The sign-in's own dialogs go their usual way; advice to change the level is declined.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainCourseProgress::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCourseProgress::aCourseLeftPartWayHasNoEntryDone_data()
{
    // Each row is a student of its own, whose first attempt it is.
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("answered");
    // The first question answered wrongly, then rightly at the offered second try.
    QTest::addColumn<bool>("firstTriedAgain");
    QTest::newRow("left at the first question") << QStringLiteral("student1") << 0 << false;
    QTest::newRow("left after two of five questions, the first tried again")
        << QStringLiteral("student2") << 2 << true;
}

void TstKoldarMainCourseProgress::aCourseLeftPartWayHasNoEntryDone()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourseProgress::leaveTheCourse,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QFETCH(QString, login);
    QVERIFY(mDemo.logins.contains(login));
    QString output;
    // The window's process runs this row alone.
    QVERIFY2(Steps.run(mDemo, mFolder,
                       QStringLiteral("aCourseLeftPartWayHasNoEntryDone:") + QString::fromUtf8(QTest::currentDataTag()),
                       &output, login),
             "the student's window failed");
}

TMainPageStudentHome *TstKoldarMainCourseProgress::showCourse(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    auto *home = pages ? qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE)) : nullptr;
    if (!home)
        return nullptr;
    if (!QTest::qWaitFor([&] { return pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(); },
                         60000))
        return nullptr;
    Ui::MainPageStudentHome *form = home->form();
    QTreeWidgetItem *course = nullptr;
    for (QTreeWidgetItem *row : form->homeTasks->findItems(DemoCourse, Qt::MatchExactly | Qt::MatchRecursive)) {
        if (row->type() == int(hiPriorityCourse) || row->type() == int(hiCourse))
            course = row;
    }
    if (!course)
        return nullptr;
    form->homeTasks->setCurrentItem(course);
    return form->labelTaskHeading->text() == DemoCourse ? home : nullptr;
}

void TstKoldarMainCourseProgress::leaveTheCourse(TKoldarMain &window, TRetryingStudent &student)
{
    QFETCH(int, answered);
    QFETCH(bool, firstTriedAgain);
    TMainPageStudentHome *home = showCourse(window);
    QVERIFY2(home, "the home page does not show the course");
    Ui::MainPageStudentHome *form = home->form();
    QVERIFY(form->btnStart->isVisible() && form->btnStart->isEnabled());
    QTest::mouseClick(form->btnStart, Qt::LeftButton);
    QPointer<TCourseRunner> runner = window.courseRunner();
    QVERIFY2(runner, "no course started");

    // Each question of the first entry answered with its first choice, right or wrong; a
    // wrong one is not tried again, and each result page is continued from. A row's first
    // question tried again is answered as it says.
    for (int question = 0; question < answered; ++question) {
        QTRY_VERIFY_WITH_TIMEOUT(runner && runner->currentDrillForm() && runner->currentDrillForm()->isVisible()
                                     && int(student.results.size()) == question,
                                 60000);
        QCOMPARE(runner->curEntryNum, 1);
        TDrillForm *drillForm = runner->currentDrillForm();
        if (question == 0 && firstTriedAgain) {
            // The entry's interval named wrongly, the offer taken, and named rightly.
            const auto *drill = qobject_cast<const TZIntDrill *>(runner->currentDrill);
            QVERIFY(drill && drill->questionType == TZIntDrill::IdentifyQuestion);
            student.takeNextOffer = true;
            TPracticeRoad::chooseAnswer(intervalChoice(*drillForm, *drill, false));
            TPracticeRoad::submitAnswer(*drillForm);
            QTRY_VERIFY_WITH_TIMEOUT(student.offersTaken == 1 && runner && runner->currentDrillForm()
                                         && runner->currentDrillForm()->isVisible()
                                         && !QApplication::activeModalWidget(),
                                     60000);
            QVERIFY(student.results.isEmpty());
            drillForm = runner->currentDrillForm();
            TPracticeRoad::chooseAnswer(intervalChoice(*drillForm, *drill, true));
            TPracticeRoad::submitAnswer(*drillForm);
            QTRY_COMPARE_WITH_TIMEOUT(int(student.results.size()), 1, 60000);
            QVERIFY(student.results.constFirst().correct);
            // One question answered, and right: the wrong first try is not counted.
            const TResultCounters &counters = runner->currentEntry->counters;
            QCOMPARE(counters.att, 1);
            QCOMPARE(counters.cor, 1);
            QCOMPARE(counters.complexTotal(), 1);
            QCOMPARE(counters.cxcor, 1);
            const auto *bar = window.findChild<TActivityToolBar *>();
            const auto *score = bar ? bar->findChild<QLabel *>(QStringLiteral("textBox1Line2")) : nullptr;
            QVERIFY(score && score->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(score->text(), QStringLiteral("Score: 1 / 1 = 100%"), 30000);
            continue;
        }
        QRadioButton *choice = nullptr;
        for (QRadioButton *button : drillForm->findChildren<QRadioButton *>()) {
            if (!choice && button->isVisible())
                choice = button;
        }
        TPracticeRoad::chooseAnswer(choice);
        TPracticeRoad::submitAnswer(*drillForm);
        QTRY_COMPARE_WITH_TIMEOUT(int(student.results.size()), question + 1, 60000);
    }
    // The next question's window closed: the course ends, to be resumed.
    QTRY_VERIFY_WITH_TIMEOUT(runner && runner->currentDrillForm() && runner->currentDrillForm()->isVisible(), 60000);
    QCOMPARE(runner->curEntryNum, 1);
    runner->currentDrillForm()->close();
    QTRY_VERIFY2_WITH_TIMEOUT(!window.courseRunner(), qPrintable(student.boxes.join(QLatin1Char('\n'))), 60000);

    home = showCourse(window);
    QVERIFY2(home, "the home page does not show the course again");
    form = home->form();
    // One attempt, under way: no entry of the course is done.
    QVERIFY(form->labelProgress->isVisible());
    QCOMPARE(form->labelProgress->text(), QStringLiteral("Progress - Attempt 1"));
    QVERIFY(form->progressBar->isVisible());
    QCOMPARE(form->progressBar->maximum(), DemoEntries);
    QCOMPARE(form->progressBar->value(), 0);
    QVERIFY(form->btnResume->isEnabled());
    // The first entry keeps what was answered: its questions attempted, at least those
    // answered, and not done.
    TCoursePtr course;
    for (const TCoursePtr &listed : home->courseList()) {
        if (listed->COURSE_NAME.text() == DemoCourse)
            course = listed;
    }
    QVERIFY(course);
    QCOMPARE(course->userAttempts.size(), 1);
    const auto &results = course->userAttempts.constFirst().entryResults;
    QVERIFY(!results.isEmpty());
    QVERIFY2(results.constFirst().attempted >= answered, qPrintable(QString::number(results.constFirst().attempted)));
    QVERIFY(!results.constFirst().entryCompleted);
}

QTEST_MAIN(TstKoldarMainCourseProgress)
#include "tst_koldar_main_course_progress.moc"

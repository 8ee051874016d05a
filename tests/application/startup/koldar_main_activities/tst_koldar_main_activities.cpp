#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "content/lti/lti_task_list.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "forms/main/main_pages.h"
#include "topics/drill/drill_form.h"
#include "widget/admin/admin_form.h"
#include "widget/forms/koldar_show_form.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>

#include <memory>

namespace {

const QString appName = QStringLiteral("Zentoria");

// The launch of a task, as a learning platform sends it.
QString taskLaunch(const QString &resourceLinkId)
{
    return QStringLiteral("<lti resource_link_id=\"%1\" resource_link_title=\"Week %1\" custom_resource_global=\"0\" "
                          "custom_resource_task=\"1\"/>")
        .arg(resourceLinkId);
}

TLtiTaskPtr task(const QString &resourceLinkId, int kind, int number)
{
    auto task = TLtiTaskPtr::create();
    task->ltiResourceLinkId = resourceLinkId;
    task->setAttachment(kind, number);
    return task;
}

// A fatal box ends the program from the next event loop: that loop is run here, and true
// when it ended as the program would.
bool programEnds()
{
    if (!isFatalQuitPending())
        return false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec() == EXIT_FAILURE;
}

// The courses that the windows start, each of one page, which may be taken again and again,
// and the signed-in user, on one copy of the packaged database for the whole program.
std::unique_ptr<TPackagedTestDatabase> courseDatabases;
QSqlDatabase database;

QSqlDatabase courseDatabase()
{
    if (!courseDatabases)
        courseDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("activities"));
    if (database.isValid())
        return database;
    QStringList statements{QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) "
                                          "VALUES (21, 1, 'ann', 1)")};
    for (const int courseNum : {12, 13, 40}) {
        statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE) "
                                     "VALUES (%1, 'Course %1', 0, 1000)")
                          .arg(courseNum)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 3)")
                          .arg(courseNum);
    }
    database = courseDatabases->open(statements);
    return database;
}

// An administration form that asks for a preview.
class TPreviewingForm : public TAdminForm
{
public:
    TPreviewingForm(TAdminSession *session, QWidget *parent)
        : TAdminForm(22, session, parent, Qt::Window)
    {
    }

protected:
    void retranslateUi() override {}
};

// The library questions that previews ask, opened on first use. A window deletes the
// content store it finds when it goes, the fixture's too, so the fixture is never deleted.
TRunnerTopicFixture *previewLibrary(QString &error)
{
    static TRunnerTopicFixture *fixture = nullptr;
    if (!fixture) {
        fixture = new TRunnerTopicFixture;
        if (!fixture->open(error))
            return nullptr;
    }
    return fixture;
}

// Closes the drill form of a running preview, as the teacher does; false without one.
bool closePreview(TSingleDrillRunner *runner)
{
    const auto *questions = runner ? runner->findChild<TQuestionRunnerBase *>() : nullptr;
    TDrillForm *form = questions ? questions->currentForm() : nullptr;
    if (!form || !form->isVisible())
        return false;
    form->close();
    return true;
}

// The main window with its page stack, shown, and a signed-in user of the access level.
class TWindow
{
public:
    explicit TWindow(TUserAccessLevel access = TUserAccessLevel::Student)
        : window(&identity)
    {
        window.session().setDatabase(courseDatabase());
        pages = new TMainPages(&window.session(), QString(), QString(), &window);
        window.setCentralWidget(pages);
        TUser user;
        user.userNum = 21;
        user.loginName = QStringLiteral("ann");
        user.access = access;
        window.session().setCurrentUser(user, false, false);
        // As after a sign-in: the pages take input.
        pages->setMainInteractive(true);
        window.show();
    }

    bool pagesInteractive() const { return pages->pageStack()->isEnabled(); }

    TProgramIdentity identity{2};
    TKoldarMain window;
    TMainPages *pages;
};

} // namespace

class TstKoldarMainActivities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void commandIdsStartActivities_data();
    void commandIdsStartActivities();
    void pagesAreBusyWhileAnActivityRuns();
    void courseStartedInTaskModeFinishesTheRunningOneWithoutClosing();
    void practiceWithoutSyllabusLeavesRunningPracticeAlone();
    void singleDrillFromAFormHidesTheFormUntilItEnds();
    void launchAtStartUp_data();
    void launchAtStartUp();
};

void TstKoldarMainActivities::initTestCase()
{
    // The windows here are not started: their start-up timers are dropped.
    TKoldarMain::setSingleShot([](int, QObject *, std::function<void()>) {});
    TProgramSettings::instance()->initApplication(2, appName);
}

// The copy goes while the database client is still there.
void TstKoldarMainActivities::cleanupTestCase()
{
    database = QSqlDatabase();
    courseDatabases.reset();
}

void TstKoldarMainActivities::cleanup()
{
    TLtiTaskList::instance()->clear();
    TProgramSettings::instance()->mLtiLaunch = TLtiLaunch();
    TProgramSettings::instance()->mLtiSession = false;
    TProgramSettings::instance()->mSecurityLevel = 0;
    const bool pending = isFatalQuitPending();
    if (pending)
        programEnds();
    QVERIFY(!pending);
}

void TstKoldarMainActivities::commandIdsStartActivities_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<qulonglong>("showPage");
    QTest::addColumn<int>("currentNum");
    // "course", "test", "practice" or "" for nothing; the number the runner was started
    // with (course or topic), and its resume and preview switches.
    QTest::addColumn<QString>("started");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("resumeLatest");
    QTest::addColumn<bool>("previewMode");

    QTest::newRow("course, resumed") << 73 << qulonglong(1) << 12 << "course" << 12 << true << false;
    QTest::newRow("course, afresh") << 73 << qulonglong(0) << 12 << "course" << 12 << false << false;
    QTest::newRow("course 0") << 73 << qulonglong(1) << 0 << "" << 0 << false << false;
    // The window has no database: the test runner is made, cannot read test 7 and is let go.
    QTest::newRow("test, resumed") << 74 << qulonglong(2) << 7 << "test refused" << 7 << true << false;
    QTest::newRow("test 0") << 74 << qulonglong(1) << 0 << "" << 0 << false << false;
    QTest::newRow("course preview") << 79 << qulonglong(1) << 12 << "course" << 12 << false << true;
    QTest::newRow("course preview 0") << 79 << qulonglong(1) << 0 << "" << 0 << false << false;
    QTest::newRow("test preview") << 80 << qulonglong(1) << 7 << "test refused" << 7 << false << true;
    QTest::newRow("test preview 0") << 80 << qulonglong(0) << 0 << "" << 0 << false << false;
    QTest::newRow("practice of a topic") << 77 << qulonglong(47) << RunnerTestTopicNum << "practice"
                                         << RunnerTestTopicNum << false << false;
    QTest::newRow("practice without syllabus") << 77 << qulonglong(0) << 5 << "" << 0 << false << false;
    QTest::newRow("level preview, unknown level") << 83 << qulonglong(47) << 999 << "" << 0 << false << false;
    QTest::newRow("transposed preview, unknown level") << 85 << qulonglong(47) << 999 << "" << 0 << false << false;
    QTest::newRow("nothing") << 71 << qulonglong(1) << 12 << "" << 0 << false << false;
}

void TstKoldarMainActivities::commandIdsStartActivities()
{
    QFETCH(int, formId);
    QFETCH(qulonglong, showPage);
    QFETCH(int, currentNum);
    QFETCH(QString, started);
    QFETCH(int, number);
    QFETCH(bool, resumeLatest);
    QFETCH(bool, previewMode);

    TMessageBoxCatcher boxes;
    TWindow main;
    main.window.adminFormShow(formId, showPage, currentNum);
    TKoldarMain &window = main.window;
    QCOMPARE(bool(window.courseRunner()), started == QLatin1String("course"));
    QCOMPARE(bool(window.testRunner()), started == QLatin1String("test"));
    QCOMPARE(bool(window.practiseRunner()), started == QLatin1String("practice"));
    QCOMPARE(bool(window.lessonRunner()), started == QLatin1String("practice"));
    QVERIFY(window.formStack().isEmpty());
    if (TCourseRunner *runner = window.courseRunner()) {
        QCOMPARE(runner->courseNum(), number);
        QCOMPARE(runner->resumeLatest(), resumeLatest);
        QCOMPARE(runner->previewMode, previewMode);
        QVERIFY(runner->limitAttempts);
        // The course runs its page until it ends.
        Q_EMIT runner->taskFinished();
    } else if (TTestRunner *runner = window.testRunner()) {
        QCOMPARE(runner->courseNum(), number);
        QCOMPARE(runner->resumeLatest(), resumeLatest);
        QCOMPARE(runner->previewMode, previewMode);
    } else if (TPractiseRunner *runner = window.practiseRunner()) {
        QCOMPARE(runner->topicNum(), number);
        QCOMPARE(runner->syllabusNum(), int(showPage));
        QCOMPARE(runner->levelDefNum(), -1);
        QCOMPARE(runner->previewMode(), previewMode);
        // Practice without a level waits in the level chooser; closing it ends practice.
        auto *chooser = qobject_cast<TKoldarShowForm *>(runner->levelChooserForm());
        QVERIFY(chooser);
        chooser->reject();
    }
    const QStringList refused = started == QLatin1String("test refused")
        ? QStringList{QStringLiteral("Start test: A problem occurred while starting a test.")}
        : QStringList();
    QVERIFY2(boxes.seen == refused, qPrintable(boxes.seen.join(QLatin1Char('\n'))));
    QTRY_VERIFY(!window.courseRunner() && !window.testRunner() && !window.practiseRunner() && !window.lessonRunner());
    QVERIFY(window.isVisible());
}

void TstKoldarMainActivities::pagesAreBusyWhileAnActivityRuns()
{
    TWindow main;
    QVERIFY(main.pagesInteractive());
    main.window.courseStart(12, false, false);
    QVERIFY(main.window.courseRunner());
    QVERIFY(!main.pagesInteractive());
    QVERIFY(!main.pages->normalToolBar()->isEnabled());
    // The course runs its page until it ends.
    Q_EMIT main.window.courseRunner()->taskFinished();
    QTRY_VERIFY(!main.window.courseRunner());
    QVERIFY(main.pagesInteractive());
    QVERIFY(main.pages->normalToolBar()->isEnabled());

    // A start that fails is reported once and leaves the pages usable.
    TMessageBoxCatcher boxes;
    main.window.testStart(0, false, false);
    QVERIFY(!main.window.testRunner());
    QCOMPARE(boxes.seen, QStringList{QStringLiteral("Start test: A problem occurred while starting a test.")});
    QVERIFY(main.pagesInteractive());
}

void TstKoldarMainActivities::courseStartedInTaskModeFinishesTheRunningOneWithoutClosing()
{
    TMessageBoxCatcher boxes;
    TWindow main;
    TKoldarMain &window = main.window;
    // The platform lifts the attempt limits of its session.
    TProgramSettings::instance()->mLtiSession = true;
    TLtiLaunch::parse(window.session().ltiLaunch(), taskLaunch(QStringLiteral("link-1")));
    TLtiLaunch::parse(window.session().ltiLaunch(), QStringLiteral("<lti custom_attempt_limits=\"0\"/>"));
    TLtiTaskList::instance()->append(task(QStringLiteral("link-1"), TLtiTask::ttCourse, 12));
    window.startLtiLaunch();
    QPointer<TCourseRunner> first = window.courseRunner();
    QVERIFY(first);
    QCOMPARE(first->courseNum(), 12);
    QVERIFY(first->ltiTask);
    QVERIFY(first->resumeLatest());
    QVERIFY(!first->limitAttempts);

    window.courseStart(13, false, false);
    QVERIFY(window.courseRunner() && window.courseRunner() != first);
    // The new course carries the task; the old one went without closing the window.
    QVERIFY(window.courseRunner()->ltiTask);
    QCOMPARE(window.currentTask(), window.courseRunner()->ltiTask);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(window.isVisible());
    QTRY_VERIFY(!first);

    // The task ends with the course that carries it, and so does the program.
    Q_EMIT window.courseRunner()->taskFinished();
    QTRY_VERIFY(!window.courseRunner());
    QCOMPARE(boxes.seen, QStringList{appName + QStringLiteral(": Zentoria will now close.")});
    QVERIFY(!window.isVisible());
    QVERIFY(!window.currentTask());
}

void TstKoldarMainActivities::practiceWithoutSyllabusLeavesRunningPracticeAlone()
{
    TWindow main;
    main.window.practiseStart(RunnerTestTopicNum, 47, -1, false, true);
    TPractiseRunner *running = main.window.practiseRunner();
    QVERIFY(running);
    QVERIFY(running->showTranspose());
    main.window.practiseStart(6, 0, -1, false, false);
    main.window.practiseStart(0, 47, -1, false, false);
    QCOMPARE(main.window.practiseRunner(), running);
    QCOMPARE(running->topicNum(), RunnerTestTopicNum);
    QCOMPARE(runnerTestTopic().formsCreated, 0);
    qobject_cast<TKoldarShowForm *>(running->levelChooserForm())->reject();
    QTRY_VERIFY(!main.window.practiseRunner());
}

void TstKoldarMainActivities::singleDrillFromAFormHidesTheFormUntilItEnds()
{
    QString error;
    const TRunnerTopicFixture *library = previewLibrary(error);
    QVERIFY2(library, qPrintable(error));
    TWindow main;
    TKoldarMain &window = main.window;
    window.session().setDatabase(library->database());
    // The library questions take the jazz symbols of the default syllabus.
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    window.session().syllabi()->append(syllabus);
    auto *form = new TPreviewingForm(&window.session(), &window);
    window.pushAdminForm(form, true, false);
    QVERIFY(form->isVisible());

    window.adminFormShow(48, 0, TRunnerTopicFixture::FirstQuestionNum);
    TSingleDrillRunner *runner = window.singleDrillRunner();
    QVERIFY(runner);
    QVERIFY(runner->params());
    QCOMPARE(runner->params()->questionNum(), TRunnerTopicFixture::FirstQuestionNum);
    QVERIFY(!form->isVisible());

    // The teacher closes the drill: the form comes back.
    QVERIFY(closePreview(runner));
    QTRY_VERIFY(!window.singleDrillRunner());
    QVERIFY(form->isVisible());
    QVERIFY(!main.pagesInteractive());
    QVERIFY(main.pages->normalToolBar()->isVisible());

    // A form that hands in drill parameters starts the drill; they are the runner's then.
    auto *params = new TSingleDrillParams(TRunnerTopicFixture::SecondQuestionNum, nullptr, &window.session());
    window.adminFormShowForm(params, true);
    QVERIFY(window.singleDrillRunner());
    QCOMPARE(window.singleDrillRunner()->params(), params);
    QCOMPARE(window.formStack().size(), 1);
    QVERIFY(!form->isVisible());
    QVERIFY(closePreview(window.singleDrillRunner()));
    QTRY_VERIFY(!window.singleDrillRunner());
    QVERIFY(form->isVisible());

    // A preview that cannot start leaves the form where it was.
    TMessageBoxCatcher boxes;
    window.adminFormShow(48, 0, 99999);
    QTRY_VERIFY(!window.singleDrillRunner());
    QTRY_COMPARE(boxes.seen, QStringList{QStringLiteral("Preview question: A problem occurred while starting the preview.")});
    QVERIFY(form->isVisible());
    // The drills go before the window does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstKoldarMainActivities::launchAtStartUp_data()
{
    QTest::addColumn<QString>("launch");
    QTest::addColumn<int>("taskKind");
    QTest::addColumn<int>("access");
    // "course", "test" or "" for no runner, with the course or test number.
    QTest::addColumn<QString>("started");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("fatal");

    const QString task = taskLaunch(QStringLiteral("link-1"));
    const QString closing = appName + QStringLiteral(": Zentoria will now close.");
    const QString grading = QStringLiteral(
        "<lti custom_resource_global=\"0\" custom_resource_grading=\"1\"><grade_exam test_num=\"4\" "
        "user_num=\"21\" course_user_num=\"3\" course_attempt_num=\"1\"/></lti>");
    const QString view = QStringLiteral("<lti custom_resource_global=\"0\" custom_resource_task_view=\"1\"/>");
    const int student = int(TUserAccessLevel::Student);
    // A fatal box says itself that the program ends.
    const QString fatalEnd = QStringLiteral("\n\nZentoria will now close.");

    QTest::newRow("course task") << task << int(TLtiTask::ttCourse) << student << "course" << 40 << QStringList{closing}
                                 << true << false;
    // The window has no database: the task's test cannot be read, and the task ends with it.
    QTest::newRow("test task") << task << int(TLtiTask::ttTest) << student << "test refused" << 41
                               << QStringList{QStringLiteral("Start test: A problem occurred while starting a test."),
                                              closing}
                               << true << false;
    QTest::newRow("level task")
        << task << int(TLtiTask::ttLevel) << student << "" << 0
        << QStringList{appName + QStringLiteral(": Your task Week link-1 has been set by your teacher, but the type is "
                                                "not recognised.  Zentoria will now close.")}
        << true << false;
    QTest::newRow("task not set")
        << task << -1 << student << "" << 0
        << QStringList{appName
                       + QStringLiteral(": Your task Week link-1 has not been set by your teacher yet.  Zentoria will "
                                        "now close.")}
        << true << false;
    QTest::newRow("task for a teacher") << task << int(TLtiTask::ttCourse) << int(TUserAccessLevel::Teacher) << ""
                                        << 0 << QStringList() << false << false;
    QTest::newRow("grading by a student")
        << grading << -1 << student << "" << 0
        << QStringList{appName + QStringLiteral(": You do not have access to grade tasks.") + fatalEnd} << true << true;
    QTest::newRow("view without tasks")
        << view << -1 << student << "" << 0
        << QStringList{appName + QStringLiteral(": No tasks were specified to view.") + fatalEnd} << true << true;
    QTest::newRow("no launch") << QString() << -1 << student << "" << 0 << QStringList() << false << false;
}

void TstKoldarMainActivities::launchAtStartUp()
{
    QFETCH(QString, launch);
    QFETCH(int, taskKind);
    QFETCH(int, access);
    QFETCH(QString, started);
    QFETCH(int, number);
    QFETCH(QStringList, boxes);
    QFETCH(bool, closes);
    QFETCH(bool, fatal);

    TProgramSettings::instance()->mSecurityLevel = 2;
    TMessageBoxCatcher catcher;
    TWindow main{TUserAccessLevel(access)};
    TKoldarMain &window = main.window;
    TLtiLaunch::parse(window.session().ltiLaunch(), launch);
    if (taskKind >= 0)
        TLtiTaskList::instance()->append(
            task(QStringLiteral("link-1"), taskKind, started.startsWith(QLatin1String("test")) ? 41 : 40));
    // Another link's task is never taken for this one.
    TLtiTaskList::instance()->append(task(QStringLiteral("link-2"), TLtiTask::ttCourse, 50));

    window.startLtiLaunch();
    if (started == QLatin1String("course")) {
        QVERIFY(window.courseRunner());
        QCOMPARE(window.courseRunner()->courseNum(), number);
        QVERIFY(window.courseRunner()->ltiTask);
        // The course runs its page until it ends.
        Q_EMIT window.courseRunner()->taskFinished();
    } else if (started == QLatin1String("test")) {
        QVERIFY(window.testRunner());
        QCOMPARE(window.testRunner()->courseNum(), number);
        QVERIFY(window.testRunner()->ltiTask);
    } else {
        QVERIFY(!window.courseRunner() && !window.testRunner());
    }
    QTRY_VERIFY(!window.courseRunner() && !window.testRunner());
    QCOMPARE(catcher.seen, boxes);
    QCOMPARE(!window.isVisible(), closes);
    QCOMPARE(isFatalQuitPending(), fatal);
    if (fatal)
        QVERIFY(programEnds());
}

QTEST_MAIN(TstKoldarMainActivities)
#include "tst_koldar_main_activities.moc"

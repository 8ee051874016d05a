// The grading road of the demo school through the main window, each window signed in to
// the local service in a process of its own: the student starts the school's test from the
// home page and leaves it after the first question; the attempt is handed in with its
// first question waiting for a mark. The teacher opens it from the grading page with
// Grade, marks it in the grading editor and closes the editor, which stores the grading and
// tells the service of the grading (opened, changed, finished); a grade typed past the
// question's marks is refused with the range told beside the box. The student then has the
// graded-test message and opens the attempt from the home page in the editor's review,
// which tells the service nothing. The school's test carries a long name, as a teacher may
// give it, so that the message's name must give way to fit its column.

#include "grading_window_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/test_runner.h"
#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_enums.h"
#include "database/database/database.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "topics/drill/drill_form.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

namespace {

// Runs one test in two roles. The outer process prepares the school and starts one window process
// after another, and each window process enters the same slot again but plays just the step it was
// named for. The processes share no memory: the steps pass their results on through the service's
// database and its event log, and the graded student's login name travels in an environment
// variable. The order student, teacher, review is fixed, because each step works on rows the one
// before has left. Between the steps the outer process writes or checks those rows over
// connections of its own.
const TWindowStep::TStepVariables Steps("KD_GRADE_ROAD");
// The student whose test the teacher's step grades.
const char *const StudentVariable = "KD_GRADE_ROAD_STUDENT";

// The school's own test, renamed by the outer process before the first step.
const QString SchoolTest = QStringLiteral("Theory Check");
// Begins with the school's old name, which the check of the message's shortened name relies on. It
// holds no single quote, as it is put into SQL literals as it stands.
const QString DemoTest = QStringLiteral("Theory Check of the Autumn Term, Group B");
const QString CloseTitle = QStringLiteral("Close");
// Compared with the box's whole text, so another wording in the program would pass by this branch
// of the script and leave seen() empty.
const QString Submitted = QStringLiteral("The graded test has been submitted.");

using TSignIn::TAccount;

// The callers open the connection themselves and check the result. Each gives a name of its own,
// since Qt replaces a connection when its name is added again.
QSqlDatabase serviceConnection(const QString &name, const TAccount &account, const TCloudPeerProcess &peer)
{
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName, account.password, 2, true,
                                         peer.entryPoint().toString(), true);
}

// Gives a subquery in brackets rather than a number, to be put in wherever a statement compares
// COURSE_USER_NUM. It looks the test up by its new name, so it finds a row only after initTestCase
// has renamed the course, and it must yield a single row to stand as a value.
QString courseUserOf(const QString &loginName)
{
    return QStringLiteral("(SELECT CU.COURSE_USER_NUM FROM G_COURSE_USER CU JOIN G_USER U ON U.USER_NUM = CU.USER_NUM "
                          "JOIN G_COURSE C ON C.COURSE_NUM = CU.TEST_NUM WHERE U.LOGIN_NAME = '%1' AND "
                          "C.COURSE_NAME = '%2')")
        .arg(loginName, DemoTest);
}

// What the editor showed, as each window process reports it on its output.
QStringList &seen()
{
    // Lives as long as the process, so the teacher's step finds only what its own window told: the
    // script set up in init appends, and teacherGrades compares the whole list.
    static QStringList all;
    return all;
}

// Walks the tree through its nested rows and returns the first that is both a results row and
// names the test; a row of another type with the same name is passed by. Null means that no such
// row is there yet, which studentReviews takes as a reason to ask again.
QTreeWidgetItem *resultsRow(QTreeWidget *tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->type() == int(hiResultsTest) && (*it)->text(0).contains(DemoTest))
            return *it;
    }
    return nullptr;
}

} // namespace

// QtTest runs the private slots as tests. The methods that play a window's step are therefore
// plain private methods: they need a signed-in window and are reached only through playStep.
class TstKoldarMainGradingEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherGradesAndStudentReviews();

private:
    // Runs the step of that name in a process of its own, signed in with the account.
    bool runStep(const QString &name, const TAccount &account);
    // The window's step of the process: no box of the grading's may come up in it.
    void playStep(TKoldarMain &window, TSignIn::TUser &user);
    void studentStartsTheTest(TKoldarMain &window);
    void teacherGrades(TKoldarMain &window);
    void studentReviews(TKoldarMain &window);

    // The grading events the service heard: "course user:attempt status" each.
    QStringList gradingEvents() const;

    // Declared before mDemo and so destroyed after it: the folder with the event log is removed
    // only once mDemo is gone.
    QTemporaryDir mFolder;
    QString mEventLog;
    // Attempt in the form gradingEvents uses, known only after the student's step: course user 12
    // gives "12:1", and an event of status 2 for it then reads "12:1 2".
    QString mGradedAttempt;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainGradingEditor::initTestCase()
{
    mEventLog = mFolder.filePath(QStringLiteral("events.jsonl"));
    // Has to be set before startTestCase, which is handed mDemo, or the events of the teacher's
    // step would not reach the file that gradingEvents reads.
    mDemo.peerOptions = {QStringLiteral("--event-log"), mEventLog};
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
    // The renaming below is done once, by the outer process; the window processes find the new
    // name in the database.
    if (Steps.inWindowProcess())
        return;
    QSqlDatabase database = serviceConnection(QStringLiteral("road-rename"), mDemo.accounts.value(QStringLiteral("Teacher")),
                                              *mDemo.peer);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    QSqlQuery rename(database);
    QVERIFY2(rename.exec(QStringLiteral("UPDATE G_COURSE SET COURSE_NAME = '%1' WHERE COURSE_NAME = '%2'")
                             .arg(DemoTest, SchoolTest)),
             qPrintable(rename.lastError().text()));
    rename.finish();
    // An UPDATE that matches no row succeeds as well, so the count shows that the renaming took
    // place. It also shows that one course alone bears the name, as the lookups by name need.
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NAME = '%1'").arg(DemoTest)),
             QStringList{QStringLiteral("1")});
    database.close();
}

void TstKoldarMainGradingEditor::init()
{
    // Runs in the window processes too, where it answers the boxes in place of a user. The first
    // match wins: a box titled with the test's name is answered before its text is looked at, so
    // the Submitted message is kept only when it comes under another title.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && asking.title == CloseTitle)
            return QMessageBox::Yes;
        if (asking.kind == QLatin1String("information") && asking.title == DemoTest)
            return QMessageBox::Ok;
        if (asking.kind == QLatin1String("information") && asking.text == Submitted) {
            seen().append(QStringLiteral("told: ") + asking.text);
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

// Reads the whole log afresh at each call, from the start of the service on, so two calls can be
// compared to see whether a step added events. A log that can't be opened gives an empty list,
// which fails the comparison with the expected events.
QStringList TstKoldarMainGradingEditor::gradingEvents() const
{
    QStringList found;
    QFile log(mEventLog);
    if (!log.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        // The empty piece after the last line break has to be skipped by itself: it parses to an
        // empty object, whose absent type reads as 0, and it would be counted as the event "0:0
        // 0".
        if (line.isEmpty() || entry.value(QStringLiteral("type")).toInt() != 0)
            continue;
        const QJsonObject event = entry.value(QStringLiteral("event")).toObject();
        found << QStringLiteral("%1:%2 %3")
                     .arg(event.value(QStringLiteral("course_user_num")).toInt())
                     .arg(event.value(QStringLiteral("course_attempt_num")).toInt())
                     .arg(event.value(QStringLiteral("status")).toInt());
    }
    return found;
}

void TstKoldarMainGradingEditor::cleanup()
{
    // Called after the test in each process, also when the test has failed already; a true result
    // fails it here.
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainGradingEditor::runStep(const QString &name, const TAccount &account)
{
    QProcessEnvironment graded;
    // The teacher's window is signed in with another account, so it learns from the environment
    // whose attempt to grade. The variable is set for all steps, though only teacherGrades reads
    // it.
    graded.insert(QString::fromLatin1(StudentVariable), mDemo.accounts.value(QStringLiteral("Student")).loginName);
    QString output;
    // The slot's name is passed as a string, so it must be changed together with the slot.
    return Steps.run(mDemo, mFolder, QStringLiteral("teacherGradesAndStudentReviews"), &output, account.loginName, name,
                     graded);
}

void TstKoldarMainGradingEditor::playStep(TKoldarMain &window, TSignIn::TUser &user)
{
    // Any step name but "student" and "teacher" leads to the review, so a new step needs a branch
    // of its own before the last one.
    if (Steps.step() == QLatin1String("student"))
        studentStartsTheTest(window);
    else if (Steps.step() == QLatin1String("teacher"))
        teacherGrades(window);
    else
        studentReviews(window);
    // A failed QVERIFY in a step only leaves that step's method. Asking here keeps the failure
    // from being passed over, and prints the boxes that came up in the window.
    QVERIFY2(!QTest::currentTestFailed(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    // Boxes of the sign-in (a MIDI device missing) may come; none of the grading's.
    for (const QString &box : std::as_const(user.boxes))
        QVERIFY2(!box.contains(QLatin1String("grades")) && !box.contains(QLatin1String("entries for this test")),
                 qPrintable(box));
}

void TstKoldarMainGradingEditor::teacherGradesAndStudentReviews()
{
    // The window process must return here; going on, it would start window processes itself.
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainGradingEditor::playStep, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    const TAccount teacherAccount = mDemo.accounts.value(QStringLiteral("Teacher"));
    QVERIFY2(runStep(QStringLiteral("student"), student), "the student's run of the test failed");

    // The student hands the attempt in with the first question answered and left to the
    // teacher to mark, as the student's own rows of the attempt allow.
    {
        QSqlDatabase database = serviceConnection(QStringLiteral("road-student"), student, *mDemo.peer);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        // A row comes back as one string with its columns parted by a bar: "12|1" is course user
        // 12, entry attempt 1. The entry attempt is read from what the window stored rather than
        // assumed.
        const QStringList keys = TSignIn::rowsOf(database, QStringLiteral("SELECT COURSE_USER_NUM, ENTRY_ATTEMPT_NUM FROM "
                                                                 "G_COURSE_RESULT_QUESTION WHERE COURSE_USER_NUM = %1 "
                                                                 "AND COURSE_ATTEMPT_NUM = 1 AND ENTRY_NUM = 1 AND "
                                                                 "DRILL_QUESTION_NUM = 1")
                                                      .arg(courseUserOf(student.loginName)));
        QCOMPARE(keys.size(), 1);
        const QStringList key = keys.constFirst().split(QLatin1Char('|'));
        QCOMPARE(key.size(), 2);
        const QString courseUser = key.at(0);
        const QString entryAttempt = key.at(1);
        mGradedAttempt = courseUser + QStringLiteral(":1");
        // The five key columns in the order in which the statements below list them: course user,
        // attempt, entry, entry attempt, question. Course user 12 with entry attempt 1 gives "12,
        // 1, 1, 1, 1", and each statement adds its own values behind it.
        const QString questionKey = QStringLiteral("%1, 1, 1, %2, 1").arg(courseUser, entryAttempt);
        // The rows of the question, its grade and the grading may or may not exist after the
        // student's run; UPDATE OR INSERT with MATCHING serves both cases. The pending grading
        // gets number 0, which keeps it apart from the teacher's pass, looked for below with a
        // number above 0.
        const QStringList statements{
            QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = %1, TEST_SUBMITTED = CURRENT_TIMESTAMP "
                           "WHERE COURSE_USER_NUM = %2 AND COURSE_ATTEMPT_NUM = 1")
                .arg(int(TCourseEnumsNS::carSubmittedIncomplete))
                .arg(courseUser),
            QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                           "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (%1, 2) MATCHING "
                           "(COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM)")
                .arg(questionKey),
            QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                           "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT) "
                           "VALUES (%1, 0, 0, 0) MATCHING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                           "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM)")
                .arg(questionKey),
            QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                           "GRADING_NUM, GRADING_STATUS) VALUES (%1, 1, 0, %2) MATCHING (COURSE_USER_NUM, "
                           "COURSE_ATTEMPT_NUM, GRADING_NUM)")
                .arg(courseUser)
                .arg(int(TCourseEnumsNS::cgsPending))};
        for (const QString &statement : statements) {
            QSqlQuery query(database);
            QVERIFY2(query.exec(statement), qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
        }
        database.close();
    }

    QVERIFY2(runStep(QStringLiteral("teacher"), teacherAccount), "the teacher's grading failed");

    // The grading the editor stored: a pass by the teacher, graded, with the mark of the
    // first question; and the student's notice.
    {
        QSqlDatabase database = serviceConnection(QStringLiteral("road-teacher"), teacherAccount, *mDemo.peer);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        const QString courseUser = courseUserOf(student.loginName);
        // Comparing the whole list also proves that closing the editor stored one pass and no
        // second one.
        QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT G.GRADING_NUM, G.GRADING_STATUS, U.LOGIN_NAME FROM "
                                                 "G_COURSE_ATTEMPT_GRADING G JOIN G_USER U ON U.USER_NUM = "
                                                 "G.GRADING_USER_NUM WHERE G.COURSE_USER_NUM = %1 AND G.GRADING_NUM > 0")
                                      .arg(courseUser)),
                 QStringList{QStringLiteral("1|%1|%2").arg(int(TCourseEnumsNS::cgsGraded)).arg(teacherAccount.loginName)});
        // Question 1, mark 1, remark: the editor's step gives the highest mark the box allows,
        // which is 1 for this question.
        QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT DRILL_QUESTION_NUM, COMPLEX_MARKS, GRADING_REMARKS FROM "
                                                 "G_COURSE_RESULT_Q_GRADE WHERE COURSE_USER_NUM = %1 AND GRADING_NUM = 1")
                                      .arg(courseUser)),
                 QStringList{QStringLiteral("1|1|Well heard")});
        QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT S.MESSAGE_TITLE FROM G_USER_MESSAGE M JOIN G_USER U ON "
                                                 "U.USER_NUM = M.USER_NUM JOIN G_SCHOOL_MESSAGE S ON S.MESSAGE_NUM = "
                                                 "M.MESSAGE_NUM WHERE U.LOGIN_NAME = '%1' AND S.MESSAGE_TITLE "
                                                 "CONTAINING '%2'")
                                      .arg(student.loginName, DemoTest)),
                 QStringList{QStringLiteral("Test %1 has been graded").arg(DemoTest)});
        // Its name fits the column: the test's name gives way, the grader and the time stay.
        const QStringList names = TSignIn::rowsOf(
            database, QStringLiteral("SELECT S.MESSAGE_NAME FROM G_USER_MESSAGE M JOIN G_USER U ON U.USER_NUM = "
                                     "M.USER_NUM JOIN G_SCHOOL_MESSAGE S ON S.MESSAGE_NUM = M.MESSAGE_NUM WHERE "
                                     "U.LOGIN_NAME = '%1' AND S.MESSAGE_TITLE CONTAINING '%2'")
                          .arg(student.loginName, DemoTest));
        QCOMPARE(names.size(), 1);
        const QString name = names.constFirst();
        // The test's full name has 40 characters. The shortened one must keep at least the 12 of
        // "Theory Check", followed somewhere by the ellipsis character.
        QVERIFY2(name.size() <= 100, qPrintable(name));
        QVERIFY2(name.startsWith(QStringLiteral("Test '") + SchoolTest) && name.contains(QChar(0x2026))
                     && name.contains(QStringLiteral(" graded by ")) && name.contains(QStringLiteral(" - ")),
                 qPrintable(name));
        database.close();
    }

    const QStringList events = gradingEvents();
    // The order counts as well as the content. Since the log reaches back to the start of the
    // service, the list also shows that the student's run of the test caused no grading event.
    QCOMPARE(events, (QStringList{mGradedAttempt + QStringLiteral(" 1"), mGradedAttempt + QStringLiteral(" 0"),
                                  mGradedAttempt + QStringLiteral(" 2")}));

    QVERIFY2(runStep(QStringLiteral("review"), student), "the student's review failed");
    QCOMPARE(gradingEvents(), events);
}

void TstKoldarMainGradingEditor::studentStartsTheTest(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    // The page must have finished its reloads, or the heading could be read and Start pressed
    // before the tasks are in place.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    Ui::MainPageStudentHome *form = home->form();
    // Makes sure that the task on offer is the renamed test before Start is pressed, as the later
    // steps look for an attempt of that test.
    QCOMPARE(form->labelTaskHeading->text(), DemoTest);
    QTest::mouseClick(form->btnStart, Qt::LeftButton);
    // Turns null if the runner is deleted during the wait, so the condition below can test it at
    // each turn without touching a dead object.
    QPointer<TTestRunner> runner = window.testRunner();
    QVERIFY2(runner, "no test started");
    QTRY_VERIFY_WITH_TIMEOUT(runner && runner->currentDrillForm() && runner->currentDrillForm()->isVisible(), 60000);
    // Leaving the program writes the entry under way; the attempt stays open.
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
}

void TstKoldarMainGradingEditor::teacherGrades(TKoldarMain &window)
{
    TAdminGradingPage *page = TGradingWindow::openPage(window);
    QVERIFY2(page, "the grading page did not open from the toolbar");
    auto *table = page->findChild<TTableWidget *>(QStringLiteral("taskList"));
    QVERIFY(table);
    const QString student = qEnvironmentVariable(StudentVariable);
    const int row = TGradingWindow::taskRow(table, student, DemoTest);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1 rows").arg(table->rowCount())));
    // The tick marks the attempt as the one to grade; the button is pressed only after the
    // editor's timer is running.
    table->item(row, 0)->setCheckState(Qt::Checked);

    // The editor opens modally: it is worked from a timer once its task has loaded.
    QStringList editorSteps;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget());
        // Until the editor is up with its first task, a tick does nothing and the next one tries
        // again. Once a step is noted, later ticks do nothing either, including any that fire
        // while the work below is still under way.
        if (!editor || editor->taskIndex() != 0 || !editor->isVisible() || !editorSteps.isEmpty())
            return;
        editorSteps << QStringLiteral("mode %1").arg(editor->mode());
        auto *marks = editor->findChild<QSpinBox *>(QStringLiteral("newMarks"));
        auto *remarks = editor->findChild<QPlainTextEdit *>(QStringLiteral("remarks"));
        editorSteps << QStringLiteral("%1 shown, marks %2, enabled %3")
                           .arg(editor->shownQuestions().size())
                           .arg(marks->text())
                           .arg(marks->isEnabled());
        // A grade typed past the question's marks is refused with the range told.
        auto *bound = editor->findChild<QLabel *>(QStringLiteral("marksBound"));
        marks->setFocus();
        // Selected first, so that the typed digits replace the dash shown for a missing mark
        // instead of being added to it.
        marks->selectAll();
        // With a maximum of 1 this types "3". The box must then hold a value of 1 at most, and the
        // label must name the range from 0 to 1.
        QTest::keyClicks(marks, QString::number(marks->maximum() + 2));
        editorSteps << QStringLiteral("past the marks: %1, told %2")
                           .arg(marks->value() <= marks->maximum())
                           .arg(bound && bound->isVisible()
                                && bound->text()
                                    == QStringLiteral("A grade goes from 0 to %1 marks.").arg(marks->maximum()));
        marks->setValue(marks->maximum());
        remarks->setPlainText(QStringLiteral("Well heard"));
        editor->close();
        // Notes whether the close went through: an editor that stayed open would give "closed 0"
        // and fail the comparison below.
        editorSteps << QStringLiteral("closed %1").arg(!editor->isVisible());
    });
    driver.start(50);
    // The click returns only when the modal editor has closed, so the timer must be started before
    // it, and everything the editor did can be compared right after it.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnGrade")), Qt::LeftButton);
    driver.stop();
    // An editor that never came up leaves the list empty and fails here. The flags are printed as
    // 0 or 1, and the one question shown is the one left waiting for a mark.
    QCOMPARE(editorSteps, (QStringList{QStringLiteral("mode 0"), QStringLiteral("1 shown, marks -, enabled 1"),
                                       QStringLiteral("past the marks: 1, told 1"), QStringLiteral("closed 1")}));
    QCOMPARE(seen(), QStringList{QStringLiteral("told: ") + Submitted});
    // The status the editor saved reached the page: the attempt needs no grading now.
    QCOMPARE(TGradingWindow::taskRow(table, student, DemoTest), -1);
}

void TstKoldarMainGradingEditor::studentReviews(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    Ui::MainPageStudentHome *form = home->form();
    QTreeWidgetItem *results = nullptr;
    // The assignment is part of the condition, so the tree is searched again at each try and the
    // pointer is set as soon as the row appears.
    QTRY_VERIFY_WITH_TIMEOUT((results = resultsRow(form->homeTasks)) != nullptr, 30000);
    form->homeTasks->setCurrentItem(results);
    // A click on a disabled button does nothing, so the view button has to take up the selection
    // first.
    QTRY_VERIFY_WITH_TIMEOUT(form->btnView->isEnabled(), 10000);

    QStringList review;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget());
        if (!editor || editor->taskIndex() != 0 || !editor->isVisible() || !review.isEmpty())
            return;
        auto *maxMarks = editor->findChild<QLabel *>(QStringLiteral("maxMarks"));
        auto *remarks = editor->findChild<QPlainTextEdit *>(QStringLiteral("remarks"));
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("qaTab"));
        // The list is filled in one go, which also stops later ticks from reading the editor
        // again.
        review << QStringLiteral("mode %1").arg(editor->mode()) << maxMarks->text() << remarks->toPlainText()
               << tabs->tabText(0);
        editor->close();
    });
    driver.start(50);
    QTest::mouseClick(form->btnView, Qt::LeftButton);
    driver.stop();
    // Checked before the entries are read by index, since an editor that never opened leaves the
    // list empty.
    QCOMPARE(review.size(), 4);
    // The teacher's editor reported mode 0; the same form opened from the student's home page has
    // to report 3.
    QCOMPARE(review.at(0), QStringLiteral("mode 3"));
    QCOMPARE(review.at(2), QStringLiteral("Well heard"));
    // Only the beginning is compared; how the grade itself is written in the tab's title is left
    // open.
    QVERIFY2(review.at(3).startsWith(QStringLiteral("Your answer (Grade: ")), qPrintable(review.at(3)));
}

QTEST_MAIN(TstKoldarMainGradingEditor)
#include "tst_koldar_main_grading_editor.moc"

// A school's term through the main window, each sign-in through the real login dialog to
// the local service in a process of its own. The demo school's teacher makes a class and a
// student on People, a question answered in words and marked by the teacher on the Library
// page, and a test of two entries (a level of the musical terms and that question) on the
// Tests page, assigned to the classes with a time slot of a week from yesterday. The new student finds
// the test on the home page, takes it, answering a term wrongly and the others rightly and
// the question in words, and hands it in. The teacher marks the answer on the grading page
// and the student sees the grade; the teacher writes the test's results as PDF and CSV from
// the reports page. The teacher exports the test, and imports it on the Tests page of a
// second demo school, where it runs. The student's own session is refused every write of
// the teacher's. Each step reads what it needs back through the service before it starts,
// and its rows after it; the window of each step is saved beside the program on an X server.

#include "course_entries_road_support.h"
#include "courses_road_support.h"
#include "grading_window_support.h"
#include "import_dialog_support.h"
#include "library_road_support.h"
#include "people_road_support.h"
#include "practice_road_support.h"
#include "screenshot_suffix.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "../../../forms/reports/report_dialog_answerer.h"
#include "../../../forms/reports/report_pdf_text.h"

#include "application/course_runner/test_runner.h"
#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_enums.h"
#include "content/library/content_question.h"
#include "content/reports/report_enums.h"
#include "core/text/time_text.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "forms/reports/page/admin_reports_page.h"
#include "forms/results/course/single_test_results_form.h"
#include "forms/results/course/test_entry_grid.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_question.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_drill_form.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/check_box_list.h"
#include "widget/html/html_editor.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace KoldarMainTermCases {

// A slot that opens the main window runs in two roles: in the test program it checks its starting
// rows, launches itself as a child process under a step name and then reads the rows back, and in
// the child it hands the window to a dispatcher that picks the step. The two sides share nothing
// but the service's rows, files on disk and environment variables. The slots build on one another
// in their declared order, from making the test to grading, reporting, exporting and the refused
// writes. Within a child, answers scripted for dialogs leave their traces in two globals, which
// the steps check afterwards.
const TWindowStep::TStepVariables Steps("KD_TERM");
// The archive the export wrote, for the import's step; the folder of the report's files.
constexpr char ArchiveVariable[] = "KD_TERM_ARCHIVE";
// The slot makes this folder and puts its path in the child's environment; writeResults reads it
// back and writes results and everyone there, each as a PDF and a CSV, under names the slot
// repeats when it opens them.
constexpr char ReportVariable[] = "KD_TERM_REPORT";

using TSignIn::TAccount;
using TPeopleRoad::TPeopleUser;

// The student the teacher makes.
const TAccount Pupil{QStringLiteral("termpupil"), QStringLiteral("Term-Pupil-42")};
// The question in words, which the teacher marks.
const QString QuestionName = QStringLiteral("Cadence in words");
const QString Instructions = QStringLiteral("Describe a perfect cadence.");
const QString Answer = QStringLiteral("Dominant to tonic.");
// Compared three times: in the graded row as 2|0|Well put, in the student's view of the grading,
// and as the text that tells the marked answer from rows without remarks.
const QString Remarks = QStringLiteral("Well put");
// The test, and its level of the musical terms.
const QString TestName = QStringLiteral("Term Check");
const QString TestDescription = QStringLiteral("Tempo terms and a cadence in words.");
constexpr int TermsSyllabus = 47;
constexpr int TermsTopic = 132;
// The three numbers are picked one after the other in the entry's lookups, and the level is read
// back from the drill row as 132001 beside the number of questions.
constexpr int TermsLevel = 132001;
// The first term is answered wrongly, so three questions give two right and one wrong. The
// student's list of results is expected to hold one more than this, four, because the test ends
// with the question in words.
constexpr int TermQuestions = 3;

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

// The test, the class, the question and the student, as selects to stand in a condition.
const QString TestNum = QStringLiteral("(SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NAME = 'Term Check')");
// The name is written out again inside the select, here and in the select of the test, so a change
// of QuestionName or TestName has to be made in both places. As a scalar select it must find one
// row: no row gives NULL, which no comparison matches, and two rows make the statement fail.
const QString QuestionNum =
    QStringLiteral("(SELECT QUESTION_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = 'Cadence in words')");
// Both sides are in capitals, so the select finds the student whatever case the login name was
// stored in.
const QString PupilNum = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = 'TERMPUPIL')");
// Built from the two selects above, so it has to stay below them: constants of one source file are
// initialised in the order they are written. The two-argument form of arg puts both in at once.
// The student has one such row after taking the test and none before.
const QString PupilCourseUser =
    QStringLiteral("(SELECT COURSE_USER_NUM FROM G_COURSE_USER WHERE USER_NUM = %1 AND TEST_NUM = %2)")
        .arg(PupilNum, TestNum);

// The window as it is, saved beside the program as term_<name><suffix>.png on an X server.
void shoot(QWidget &window, const QString &name)
{
    // An empty suffix means there is nothing to save, and the step carries on without a picture.
    const QString suffix = kdScreenshotSuffix();
    if (suffix.isEmpty())
        return;
    // Events still queued, repaints among them, are handled first, so that the grab shows the
    // state the step has just checked.
    QCoreApplication::processEvents();
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("term_%1%2.png").arg(name, suffix));
    // A failed save marks the test as failed but returns from this helper only; the step that
    // called it goes on to its next line.
    QVERIFY2(window.grab().save(file), qPrintable(file));
}

// Answers the program's windows: a question Yes (the assignment to every class, the start),
// the advice to change a level declined, the results at a test's end closed, the rest as the
// sign-in's user does;
// each box's "kind: title: text" is kept in asked.
QStringList asked;
// The entries of the last test results shown, each as "grading|taken|marks|%".
QList<QStringList> resultRows;

QList<QStringList> shownResultRows()
{
    // Looks through the application's widgets for the results form and reads its grid by row. With
    // several such forms the last one found is used; with no form, or no grid in it, the list
    // stays empty, which the callers' check for two rows catches.
    QList<QStringList> rows;
    TSingleTestResultsForm *shown = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *form = qobject_cast<TSingleTestResultsForm *>(widget))
            shown = form;
    }
    const auto *grid = shown ? shown->findChild<TTestEntryGrid *>(QStringLiteral("testEntries")) : nullptr;
    if (!grid)
        return rows;
    const QTableWidget *body = grid->bodyTable();
    for (int row = 0; row < body->rowCount(); ++row) {
        QStringList cells;
        // The cells keep this order in the list, so index 0 is the grading in column 3, index 1
        // the time in column 4, index 2 the marks in column 8 and index 3 column 9. A cell with no
        // item becomes an empty text, which keeps the later indexes in place.
        for (const int column : {3, 4, 8, 9})
            cells << (body->item(row, column) ? body->item(row, column)->text() : QString());
        rows << cells;
    }
    return rows;
}

// The time the student spent in each entry of the test, in whole seconds rounded up, as
// "Taken" shows it; empty when an entry has no time.
QStringList entryTimes(TKoldarMain &window)
{
    // Rows come back in order of entry number, so index 0 belongs to the terms and index 1 to the
    // question in words, the same order as the rows of the results grid.
    QStringList taken;
    for (const QString &msecs :
         TSignIn::rowsOf(window.session().database(),
                         QStringLiteral("SELECT SUM(TIME_SPENT_MSECS) FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = %1 "
                                        "GROUP BY ENTRY_NUM ORDER BY ENTRY_NUM")
                             .arg(PupilCourseUser))) {
        // A NULL or zero sum reads as 0 here. One such entry empties the whole list, so that a
        // time that was not recorded cannot pass as a short but matching list.
        if (msecs.toInt() <= 0)
            return {};
        // Adding 999 before the whole-number division rounds up: 1 ms and 1000 ms both give 1
        // second, 1001 ms gives 2. The sum is rounded once for the entry, after its results have
        // been added together.
        taken << formatDuration((msecs.toInt() + 999) / 1000, false);
    }
    return taken;
}

// Sets up the script for the dialogs and empties the log, so that a step counts only the boxes of
// its own run. The order of the tests in it matters: file dialogs leave before the log line, and
// what no test catches goes to the usual answer of the sign-in.
void answerYes()
{
    asked.clear();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        // File dialogs get no answer from this script and are not logged. The steps that write
        // reports or import put a TReportDialogAnswerer in place for them, and the export installs
        // a script of its own.
        if (asking.kind == QLatin1String("QFileDialog"))
            return std::nullopt;
        // The steps search this text. The results form has an empty title, for instance, so its
        // line reads "TSingleTestResultsForm: : Test Results - Term Check", with nothing between
        // the two colons.
        asked << asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text;
        if (asking.kind == QLatin1String("question"))
            return int(QMessageBox::Yes);
        if (asking.kind == QLatin1String("information"))
            return int(QMessageBox::Ok);
        if (asking.kind == QLatin1String("TfrmProfessorAdvice"))
            return 0;
        // The results at the end of a test, looked at and closed.
        if (asking.kind == QLatin1String("TSingleTestResultsForm")) {
            // The grid is read now, while the form is still open; the steps look at the copy
            // later, when the form has been closed. The grading editor's summary comes through
            // here as well as the end of the test.
            resultRows = shownResultRows();
            return 0;
        }
        return TSignIn::usualAnswer(asking);
    });
}

// The teacher, who also saves each report preview as PDF and as CSV and closes it.
class TTermTeacher : public TPeopleUser
{
public:
    using TPeopleUser::TPeopleUser;

    // Counts over the whole step and is not reset between reports, so writeResults waits for 1
    // after the first report and for 2 after the second.
    int previews = 0;

protected:
    // Takes the report previews itself and passes other windows on to the answers of the People
    // road. Returning true tells the caller that the window has been dealt with.
    bool answer(QWidget *window) override
    {
        if (auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window)) {
            window->setProperty("answered", true);
            ++previews;
            // The work waits for the next turn of the event loop, so the preview is not printed
            // and closed from inside the call that announced it. With the preview as the timer's
            // context, the lambda is dropped if the preview is gone by then.
            QTimer::singleShot(0, preview, [preview] {
                // PDF first, then CSV: the file dialogs are answered from a list in that order,
                // and the step compares the dialogs' titles in that order too. Closing comes last,
                // and its disappearance is what the step waits for.
                preview->printPDF();
                preview->printCSV();
                preview->close();
            });
            return true;
        }
        return TPeopleUser::answer(window);
    }
};

// The student, who continues from each result page and declines each offer to try again.
using TTermStudent = TPracticeRoad::TPractisingStudent;

// Qt Test runs the slots in the order they are declared, and here that order is part of the test:
// a later slot reads the rows an earlier one left in the same school. Running one alone stops at
// its check of the starting rows. The school lives as long as the test object, and the second one
// is started only by the slot that moves the test.
class TstKoldarMainTerm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSetsUpTheTerm();
    void studentTakesTheTest();
    void teacherGradesAndStudentSeesTheGrade();
    void teacherWritesTheResults();
    void teacherMovesTheTestToAnotherSchool();
    void studentIsRefusedTheTeachersWrites_data();
    void studentIsRefusedTheTeachersWrites();

private:
    // Runs the step's window in a process of its own, signed in to the school as the
    // account, with the further variables of more.
    bool runStep(const TSignIn::TDemoSchool &school, const QTemporaryDir &folder, const QString &step,
                 const TAccount &account, QProcessEnvironment more = QProcessEnvironment());
    // The rows the selects read and the writes left, through the school's service as the
    // account; error gets the first failure.
    QStringList through(const TSignIn::TDemoSchool &school, const TAccount &account, const QStringList &statements,
                        QString *error);
    // The rows of several selects come back in one flat list, in the order of the selects, with
    // the columns of a row joined by a bar. Two counts of nothing therefore read as "0", "0", and
    // a failure shows in error, not in the list alone.
    QStringList asTeacher(const QStringList &selects, QString *error)
    {
        return through(mDemo, mDemo.accounts.value(QStringLiteral("Teacher")), selects, error);
    }

    // The windows of the steps.
    void teacherInWindow(TKoldarMain &window, TTermTeacher &teacher);
    void studentInWindow(TKoldarMain &window, TTermStudent &student);
    void setUpTerm(TKoldarMain &window, TTermTeacher &teacher);
    void makeClassAndStudent(TKoldarMain &window, TTermTeacher &teacher);
    // Gives the new question's number, or 0 when a check failed on the way.
    int makeQuestion(TKoldarMain &window, TTermTeacher &teacher);
    void makeTest(TKoldarMain &window, TTermTeacher &teacher, int questionNum);
    void takeTest(TKoldarMain &window, TTermStudent &student);
    void grade(TKoldarMain &window, TTermTeacher &teacher);
    void seeGrade(TKoldarMain &window, TTermStudent &student);
    void writeResults(TKoldarMain &window, TTermTeacher &teacher);
    void exportTest(TKoldarMain &window, TTermTeacher &teacher);
    void importTest(TKoldarMain &window, TTermTeacher &teacher);

    // The folders are declared before the schools, so that they are destroyed after them: members
    // go in reverse order, and a school's files stay in place until the school itself has gone.
    QTemporaryDir mFolder;
    QTemporaryDir mSecondFolder;
    TSignIn::TDemoSchool mDemo;
    // Started in the test program by teacherMovesTheTestToAnotherSchool; the import's child
    // process is then signed in to it through runStep.
    TSignIn::TDemoSchool mSecond;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainTerm::initTestCase()
{
    QString error;
    // This runs in the child processes too, hence the flag that tells the helper which of the two
    // it is in. If it fails, Qt Test runs none of the slots, so no step starts without a school.
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

// Called before each slot and before each data row of the refusals, in the test program and in the
// child alike, so the log of asked boxes starts empty.
void TstKoldarMainTerm::init()
{
    answerYes();
}

void TstKoldarMainTerm::cleanup()
{
    // This is also reached after a slot that failed, and a true result from finishTest adds a
    // failure of its own.
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainTerm::runStep(const TSignIn::TDemoSchool &school, const QTemporaryDir &folder, const QString &step,
                                const TAccount &account, QProcessEnvironment more)
{
    // The login and password travel as variables because the student is made by the test and is
    // not among the demo school's accounts. The environment is taken by value, so a caller can
    // pass the same one to two steps with different accounts, as the move to the second school
    // does.
    more.insert(QStringLiteral("KD_TERM_LOGIN"), account.loginName);
    more.insert(QStringLiteral("KD_TERM_PASSWORD"), account.password);
    QString output;
    // The child is told to run the slot that is running now, so the same function serves both
    // sides, and the step's name says which part of it to play. The empty text stands where an
    // account's name could be given; the two variables above take its place.
    return Steps.run(school, folder, QString::fromLatin1(QTest::currentTestFunction()), &output, QString(), step, more);
}

QStringList TstKoldarMainTerm::through(const TSignIn::TDemoSchool &school, const TAccount &account,
                                       const QStringList &statements, QString *error)
{
    // The program trusts one authority at a time: the school's.
    if (!TSignIn::trustDemoAuthority(school.folder, error))
        return {};
    // The authority is set before each access because the slot that moves the test reads from both
    // schools in turn. If that fails, the list comes back empty with the reason in error, so
    // callers have to check error and not take an empty list as "no rows".
    return TLibraryRoad::throughService(school, account, statements, error);
}

void TstKoldarMainTerm::teacherInWindow(TKoldarMain &window, TTermTeacher &teacher)
{
    // The slots of the teacher share this one entry, and the step's name from the environment
    // picks the work. A name that matches none fails at once, so a misspelt step cannot pass as a
    // step that did nothing.
    const QString step = Steps.step();
    if (step == QLatin1String("setUp"))
        setUpTerm(window, teacher);
    else if (step == QLatin1String("grade"))
        grade(window, teacher);
    else if (step == QLatin1String("results"))
        writeResults(window, teacher);
    else if (step == QLatin1String("export"))
        exportTest(window, teacher);
    else if (step == QLatin1String("import"))
        importTest(window, teacher);
    else
        QFAIL(qPrintable(QStringLiteral("no step ") + step));
    // A failed check inside a step returns from that step only, so this line is reached even then.
    // It fails the test when a box is left that ownBoxes counts, and prints the boxes seen.
    // makeQuestion empties the list before it closes its editor, so boxes from before that point
    // do not show here.
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainTerm::studentInWindow(TKoldarMain &window, TTermStudent &student)
{
    // The same dispatch for the student, with two steps: taking the test and looking at its grade
    // afterwards.
    const QString step = Steps.step();
    if (step == QLatin1String("take"))
        takeTest(window, student);
    else if (step == QLatin1String("seeGrade"))
        seeGrade(window, student);
    else
        QFAIL(qPrintable(QStringLiteral("no step ") + step));
    QVERIFY2(TLibraryRoad::ownBoxes(student.boxes).isEmpty(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
}

// ---- The teacher sets up the term.

void TstKoldarMainTerm::teacherSetsUpTheTerm()
{
    // True in the child process, where the slot only drives the window and returns; the checks
    // below belong to the test program. Without the return the child would go on to start a child
    // of its own.
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerm::teacherInWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString error;
    // Neither the student nor the test may exist yet. The selects used later look both up by name
    // and have to find a single row.
    QCOMPARE(asTeacher({QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE UPPER(LOGIN_NAME) = '%1'").arg(Pupil.loginName.toUpper()),
                        QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NAME = '%1'").arg(TestName)},
                       &error),
             (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Returns when the child has ended, so what the window wrote is complete before it is read
    // below on another connection.
    QVERIFY2(runStep(mDemo, mFolder, QStringLiteral("setUp"), mDemo.accounts.value(QStringLiteral("Teacher"))),
             "the teacher's window failed");

    // Read again on a connection of the test's own: the student of a class of its own, the
    // question in words marked by the teacher, the test of the two entries for every class
    // with its slot of the week from yesterday.
    const QStringList pupil =
        asTeacher({QStringLiteral("SELECT U.USER_ACCESS, C.CLASS_NAME, (SELECT COUNT(*) FROM G_USER O WHERE O.CLASS_NUM "
                                  "= U.CLASS_NUM) FROM G_USER U JOIN G_CLASS C ON C.CLASS_NUM = U.CLASS_NUM WHERE "
                                  "UPPER(U.LOGIN_NAME) = '%1'")
                       .arg(Pupil.loginName.toUpper())},
                  &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pupil.size(), 1);
    // The row reads access, class name and count, as in 0|name|1. The name is skipped because it
    // is whatever the page gave the new class; the part from index 2 is the number of users in it,
    // and 1 means that the new student is alone there.
    QCOMPARE(pupil.constFirst().section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    QCOMPARE(pupil.constFirst().section(QLatin1Char('|'), 2), QStringLiteral("1"));
    QCOMPARE(asTeacher({QStringLiteral("SELECT QUESTION_TYPE, ASSESS_TYPE FROM C_CONTENT_QUESTION WHERE QUESTION_NAME "
                                       "= '%1'")
                            .arg(QuestionName)},
                       &error),
             QStringList{QStringLiteral("%1|%2").arg(int(TDrill::Question::EnterText)).arg(int(TContentQuestion::AssessTeacher))});
    // Six selects give seven rows, because the second one lists both entries. The expected list is
    // flat in the same way: type and description, entry 1, entry 2, the drill 1|132001|3, the
    // entry number 2 of the question, the count 1 for the student's class, and the two dates of
    // the slot.
    QCOMPARE(asTeacher({QStringLiteral("SELECT COURSE_TYPE, COURSE_DESC FROM G_COURSE WHERE COURSE_NUM = %1").arg(TestNum),
                        QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY "
                                       "ENTRY_NUM")
                            .arg(TestNum),
                        QStringLiteral("SELECT ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS FROM G_COURSE_ENTRY_DRILL WHERE "
                                       "COURSE_NUM = %1 AND ENTRY_NUM = 1")
                            .arg(TestNum),
                        QStringLiteral("SELECT ENTRY_NUM FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = %1 AND "
                                       "QUESTION_NUM = %2")
                            .arg(TestNum, QuestionNum),
                        QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS WHERE COURSE_NUM = %1 AND CLASS_NUM = (SELECT "
                                       "CLASS_NUM FROM G_USER WHERE USER_NUM = %2)")
                            .arg(TestNum, PupilNum),
                        QStringLiteral("SELECT CAST(START_DATE_TIME AS DATE), CAST(END_DATE_TIME AS DATE) FROM "
                                       "G_COURSE_TIMESLOT WHERE COURSE_NUM = %1")
                            .arg(TestNum)},
                       &error),
             (QStringList{QStringLiteral("%1|%2").arg(int(TCourseTypeEnumNS::TCourseType::ctTest)).arg(TestDescription),
                          QStringLiteral("1|%1").arg(int(TEntryType::cetDrillLevel)),
                          QStringLiteral("2|%1").arg(int(TEntryType::cetDrillLibrary)),
                          QStringLiteral("1|%1|%2").arg(TermsLevel).arg(TermQuestions), QStringLiteral("2"),
                          QStringLiteral("1"),
                          QStringLiteral("%1|%2").arg(QDate::currentDate().addDays(-1).toString(Qt::ISODate),
                                                      QDate::currentDate().addDays(7).toString(Qt::ISODate))}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainTerm::setUpTerm(TKoldarMain &window, TTermTeacher &teacher)
{
    // The order is needed: the new test is assigned to the classes that exist when it is made, so
    // the class comes first, and its second entry needs the number of the stored question.
    makeClassAndStudent(window, teacher);
    if (QTest::currentTestFailed())
        return;
    const int questionNum = makeQuestion(window, teacher);
    // Also the way out after a failure inside makeQuestion, which then returns 0.
    QVERIFY(questionNum > 0);
    makeTest(window, teacher, questionNum);
}

void TstKoldarMainTerm::makeClassAndStudent(TKoldarMain &window, TTermTeacher &teacher)
{
    TAdminClassesPage *people = TPeopleRoad::startedOnPeople(window);
    QVERIFY(people);
    TAdminUsersPage *users = people->usersPageWidget();
    auto *newClass = people->findChild<QAbstractButton *>(QStringLiteral("btnNewClass"));
    QVERIFY(newClass && newClass->isEnabled());
    newClass->click();
    // The click is handled before the call returns, so the page already shows the new class and
    // its number can be read straight away.
    const int classNum = people->shownClass();
    QVERIFY(classNum >= 1000000);
    // The users list has to follow to the new class before a user is added; the row read
    // afterwards proves that the student landed in this class and with access 0.
    QTRY_COMPARE(users->currentClassFilter(), classNum);
    const int userNum = TPeopleRoad::addUser(*users, teacher, Pupil);
    QVERIFY(userNum > 0);
    QCOMPARE(TSignIn::rowsOf(window.session().database(),
                             QStringLiteral("SELECT CLASS_NUM, USER_ACCESS FROM G_USER WHERE USER_NUM = %1").arg(userNum)),
             QStringList{QStringLiteral("%1|0").arg(classNum)});
    shoot(window, QStringLiteral("people"));
}

int TstKoldarMainTerm::makeQuestion(TKoldarMain &window, TTermTeacher &teacher)
{
    int questionNum = 0;
    // The checks sit in a lambda without a result because a failed QVERIFY returns with a bare
    // return, which a function returning int cannot have. The number is set by reference and
    // judged after the lambda.
    [&] {
        TAdminContentFilePage *library = TLibraryRoad::openLibrary(window);
        QVERIFY2(library, "no Library page");
        TAdminContentQuestionListPage *list = library->questionListPage();
        QVERIFY(list);
        questionNum = TLibraryRoad::newQuestion(*list);
        QVERIFY(questionNum > 0);

        // The question editor over the pages: named, its instructions written, answered in
        // words on several lines, which the teacher marks.
        TAdminContentQuestion *editor = TLibraryRoad::questionEditor(window, questionNum);
        QVERIFY(editor);
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
        QVERIFY(name && name->isEnabled());
        // Selecting the text first makes the typing replace the name the question already has
        // instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, QuestionName);
        auto *instructions = editor->findChild<HtmlEditor *>(QStringLiteral("htmlEditor"));
        QVERIFY(instructions);
        QTest::keyClicks(instructions->textEdit(), Instructions);
        auto *inWords = editor->findChild<QRadioButton *>(QStringLiteral("questionTypeText"));
        QVERIFY(inWords && inWords->isEnabled());
        inWords->click();
        auto *lines = editor->findChild<QRadioButton *>(QStringLiteral("textMultiLine"));
        // The choice of several lines is waited for after the answer in words is chosen, and is
        // clicked only once it is visible.
        QTRY_VERIFY(lines && lines->isVisible());
        lines->click();
        // The step does not click this button. It relies on marking by the teacher being chosen
        // already, and without it the answer would not wait as pending in the later steps.
        QVERIFY(editor->findChild<QRadioButton *>(QStringLiteral("assessTypeTeacher"))->isChecked());
        shoot(window, QStringLiteral("library"));
        // The close stores the question.
        teacher.boxes.clear();
        // Closed from the event loop, which the wait below keeps turning, so boxes raised by the
        // close can be answered meanwhile. The boxes were emptied just before, so a failure
        // message lists only what the close brought up.
        QTimer::singleShot(0, editor, &QWidget::close);
        QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))),
                                  30000);
    }();
    // Checks that failed in the lambda left only the lambda, so the outcome is asked for here. A
    // number obtained before the failure is given up for 0.
    return QTest::currentTestFailed() ? 0 : questionNum;
}

void TstKoldarMainTerm::makeTest(TKoldarMain &window, TTermTeacher &teacher, int questionNum)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    // The page has to have loaded and be showing a course before a new one is added to it.
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    // A new test, assigned to every class (the question answered Yes).
    const int testNum = TCoursesRoad::newCourse(*tests, TestName, TestDescription);
    QVERIFY(testNum > 0);
    // The question must have been asked once and no more. The Yes it got puts the test in the new
    // student's class, without which the home page would not list it.
    QVERIFY2(asked.filter(QStringLiteral("assigned to all classes")).size() == 1, qPrintable(asked.join(u'\n')));

    // Open from yesterday (a slot's day starts in the morning) for a week.
    const QDate today = QDate::currentDate();
    // The dialog is worked while the click on the button is still in progress. Run on the 10th, it
    // stores a slot from the 9th to the 17th, so the test is open for the student's steps that
    // follow.
    QVERIFY(TCoursesRoad::clickWhileOpen<TCourseTimeslotEditor>(
        tests->findChild<QAbstractButton *>(QStringLiteral("btnTimeslots")), [today](TCourseTimeslotEditor *editor) {
            editor->findChild<QAbstractButton *>(QStringLiteral("btnInsertTimeslot"))->click();
            editor->findChild<QDateEdit *>(QStringLiteral("startDate"))->setDate(today.addDays(-1));
            editor->findChild<QDateEdit *>(QStringLiteral("endDate"))->setDate(today.addDays(7));
        }));
    QCOMPARE(tests->findChild<QLabel *>(QStringLiteral("labelTimeslotStatus"))->text(),
             QStringLiteral("Times are restricted"));
    QVERIFY(tests->scrapePage());

    // The entries: a level of the musical terms, then the question in words.
    QPointer<TCourseEntriesPage> entries = TCourseEntriesRoad::openEntries(window, *tests);
    QVERIFY(entries);
    // The entries page must be on the test just made, or the entries below would go into another
    // one.
    QCOMPARE(entries->course()->COURSE_NUM, testNum);
    TCourseEntriesRoad::command(*entries, "btnInsertEntry")->click();
    QCOMPARE(entries->entryNum(), 1);
    entries->findChild<QRadioButton *>(QStringLiteral("entryTypeDrillLevel"))->click();
    auto *syllabi = entries->findChild<TComboBox *>(QStringLiteral("syllabusLookup"));
    // The syllabus may be absent from the short list. Only then is the box for the full list
    // clicked, since a click on a box already ticked would turn it off; the check that follows
    // holds for both cases.
    if (syllabi->indexOfValue(TermsSyllabus) < 0)
        entries->findChild<QCheckBox *>(QStringLiteral("cbShowAllSyllabi"))->click();
    QVERIFY2(syllabi->indexOfValue(TermsSyllabus) >= 0, qPrintable(QString::number(syllabi->count())));
    // The choice goes from syllabus to topic to level, and a value is looked for only after the
    // one above it has been set. Checking that the value is offered before setting it makes a
    // failure point at the right lookup.
    syllabi->setCurrentValue(TermsSyllabus);
    auto *topics = entries->findChild<TComboBox *>(QStringLiteral("topicLookup"));
    QVERIFY(topics->indexOfValue(TermsTopic) >= 0);
    topics->setCurrentValue(TermsTopic);
    auto *levels = entries->findChild<TComboBox *>(QStringLiteral("levelLookup"));
    QVERIFY(levels->indexOfValue(TermsLevel) >= 0);
    levels->setCurrentValue(TermsLevel);
    auto *questions = entries->findChild<QSpinBox *>(QStringLiteral("questions"));
    QVERIFY(questions && questions->isEnabled());
    questions->setValue(TermQuestions);

    // The question goes in second, so its entry number is 2. The student's view of the grading and
    // the refused writes rely on that number.
    QVERIFY2(TCourseEntriesRoad::insertLibraryEntry(window, *entries, questionNum, QuestionName),
             qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(entries->entryNum(), 2);
    shoot(window, QStringLiteral("entries"));

    // Leaving the entries writes them; the service holds them.
    entries->window()->close();
    // The page may be deleted by the close, which the guarded pointer turns into null, or may only
    // be hidden; either counts as having left it.
    QTRY_VERIFY_WITH_TIMEOUT(!entries || !entries->isVisible(), 30000);
    // Read through the session of the window itself; the slot reads the same rows again later on a
    // connection of its own.
    QCOMPARE(TSignIn::rowsOf(window.session().database(),
                             QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 "
                                            "ORDER BY ENTRY_NUM")
                                 .arg(testNum)),
             (QStringList{QStringLiteral("1|%1").arg(int(TEntryType::cetDrillLevel)),
                          QStringLiteral("2|%1").arg(int(TEntryType::cetDrillLibrary))}));
}

// ---- The student takes the test.

void TstKoldarMainTerm::studentTakesTheTest()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerm::studentInWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString error;
    // What the step needs: the test's two entries, no attempt of the student's yet.
    QCOMPARE(asTeacher({QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1").arg(TestNum),
                        QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM = %1").arg(PupilNum)},
                       &error),
             (QStringList{QStringLiteral("2"), QStringLiteral("0")}));
    // The comparison above needs two entries and no attempt. On an error the list is not to be
    // relied on, so the error is checked as well.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The student signs in with the account the teacher made. With three terms the child leaves 1
    // attempt handed in, 1|3|3 for entry 1 as its three questions are graded automatically, 2|1|0
    // for the question in words, 2|1 for the right and wrong terms, and the pending status of
    // grading number 0.
    QVERIFY2(runStep(mDemo, mFolder, QStringLiteral("take"), Pupil), "the student's window failed");

    // The attempt is handed in; the terms are marked, one of them wrong; the answer in
    // words waits for the teacher.
    QCOMPARE(asTeacher({QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT WHERE COURSE_USER_NUM = %1 AND "
                                       "TEST_SUBMITTED IS NOT NULL")
                            .arg(PupilCourseUser),
                        QStringLiteral("SELECT ENTRY_NUM, COUNT(*), SUM(AUTO_GRADED) FROM G_COURSE_RESULT_QUESTION "
                                       "WHERE COURSE_USER_NUM = %1 GROUP BY ENTRY_NUM ORDER BY ENTRY_NUM")
                            .arg(PupilCourseUser),
                        QStringLiteral("SELECT SUM(CASE WHEN COMPLEX_INCORRECT = 0 AND COMPLEX_CORRECT > 0 THEN 1 ELSE 0 "
                                       "END), SUM(CASE WHEN COMPLEX_INCORRECT > 0 THEN 1 ELSE 0 END) FROM "
                                       "G_COURSE_RESULT_Q_GRADE WHERE COURSE_USER_NUM = %1 AND GRADING_NUM = 0 AND "
                                       "ENTRY_NUM = 1")
                            .arg(PupilCourseUser),
                        QStringLiteral("SELECT GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = %1 "
                                       "AND GRADING_NUM = 0")
                            .arg(PupilCourseUser)},
                       &error),
             (QStringList{QStringLiteral("1"), QStringLiteral("1|%1|%1").arg(TermQuestions), QStringLiteral("2|1|0"),
                          QStringLiteral("%1|1").arg(TermQuestions - 1), QString::number(int(TCourseEnumsNS::cgsPending))}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainTerm::takeTest(TKoldarMain &window, TTermStudent &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    // Being visible is not enough: the tasks are loaded by reloads, so the step also waits until
    // no reload flag is left before it walks the tree.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    Ui::MainPageStudentHome *form = home->form();
    // The session holds the student's own class.
    const TUserPtr pupil = window.session().currentUser();
    QVERIFY(pupil && pupil->classNum >= 1000000);
    bool ownClass = false;
    for (const TIntText &known : window.session().classValues())
        ownClass = ownClass || known.value == pupil->classNum;
    // The class was made after the school was set up, so this shows that the student's session
    // knows classes made by the teacher and not only those the school began with.
    QVERIFY(ownClass);
    // The test is among the student's tests, and chosen.
    QTreeWidgetItem *row = nullptr;
    // Kept for the failure message alone: when the test is not found it lists type and text of the
    // tasks that were there.
    QStringList listed;
    // The loop stops at the first match. Two item types are accepted because a test can be listed
    // with high priority or without; the results of a test have a type of their own, which
    // seeGrade looks for.
    for (QTreeWidgetItemIterator it(form->homeTasks); *it && !row; ++it) {
        listed << QStringLiteral("%1 %2").arg((*it)->type()).arg((*it)->text(0));
        if (((*it)->type() == int(hiPriorityTest) || (*it)->type() == int(hiTest))
            && (*it)->text(0).contains(TestName))
            row = *it;
    }
    QVERIFY2(row, qPrintable(listed.join(u'\n')));
    form->homeTasks->setCurrentItem(row);
    // The details beside the tree follow the selection with a delay, so the heading is waited for
    // before the count of entries and the start button are read.
    QTRY_COMPARE(form->labelTaskHeading->text(), TestName);
    QCOMPARE(form->entryCount->text(), QStringLiteral("2"));
    QVERIFY(form->btnStart->isEnabled());
    shoot(window, QStringLiteral("home"));
    QTest::mouseClick(form->btnStart, Qt::LeftButton);
    // Held by a guarded pointer because the runner goes away when the test ends, while the loops
    // below still test it.
    QPointer<TTestRunner> runner = window.testRunner();
    QVERIFY2(runner, qPrintable(asked.join(u'\n')));

    // The terms: the first one wrong, the others right.
    for (int answered = 0; answered < TermQuestions; ++answered) {
        TZTerDrillForm *terms = nullptr;
        TZTerDrill *drill = nullptr;
        // The form and the drill are fetched anew for each question. The count of attempts equal
        // to answered shows that the last answer has been counted and the next question is up, and
        // an index of 0 or more shows that its right answer is known. Answering before that could
        // tick a choice of the previous question.
        QTRY_VERIFY2_WITH_TIMEOUT(runner && (terms = qobject_cast<TZTerDrillForm *>(runner->currentDrillForm()))
                                      && terms->isVisible() && terms->isEnabled()
                                      && (drill = qobject_cast<TZTerDrill *>(runner->currentDrill))
                                      && drill->counters.att == answered && drill->correctIndex >= 0,
                                  qPrintable(asked.join(u'\n')), 60000);
        // The wrong choice is the one after the right one, wrapped by the remainder: if the right
        // one is last, at ChoiceCount - 1, the choice at 0 is ticked. For the second and third
        // terms the right one is ticked.
        const int tick = answered > 0 ? drill->correctIndex : (drill->correctIndex + 1) % TZTerDrill::ChoiceCount;
        TPracticeRoad::chooseAnswer(terms->answerButton(tick));
        TPracticeRoad::submitAnswer(*terms);
        // A check that failed inside the helpers above returned from the helper only, so the loop
        // has to stop itself or it would wait a minute for the next question.
        if (QTest::currentTestFailed())
            return;
    }

    // The question in words, answered and handed in.
    TDrillForm *words = nullptr;
    // Another kind of form than the terms' tells that the first entry is over; the terms' own form
    // can still be the current one for a moment.
    QTRY_VERIFY_WITH_TIMEOUT(runner && (words = runner->currentDrillForm()) && !qobject_cast<TZTerDrillForm *>(words)
                                 && words->isVisible(),
                             60000);
    auto *text = words->findChild<QWidget *>(QStringLiteral("textEdit"));
    QTRY_VERIFY(text && text->isVisible());
    QTest::keyClicks(text, Answer);
    shoot(*words, QStringLiteral("test"));
    TPracticeRoad::submitAnswer(*words);
    // The runner disappears only after the boxes at the end have been answered, the results form
    // among them, so resultRows is filled by the time this wait ends.
    QTRY_VERIFY2_WITH_TIMEOUT(!window.testRunner(), qPrintable(asked.join(u'\n') + student.boxes.join(u'\n')), 60000);
    // The student saw the result of each term, the first one wrong, and the test's results.
    QCOMPARE(student.results.size(), TermQuestions + 1);
    // The first result is the wrong term and the next two are right, in the order they were
    // answered.
    QCOMPARE(student.results.constFirst().correct, false);
    for (int answered = 1; answered < TermQuestions; ++answered)
        QVERIFY(student.results.at(answered).correct);
    QCOMPARE(asked.filter(QStringLiteral("TSingleTestResultsForm: : Test Results - ") + TestName).size(), 1);
    // The terms were marked at once and show their marks; only the answer in words waits.
    QCOMPARE(resultRows.size(), 2);
    // Index 0 is how the entry was graded and index 2 its marks. Marks are shown with a slash once
    // they are given, so the terms must have one and the pending answer must not.
    QCOMPARE(resultRows.at(0).at(0), QStringLiteral("AUTO"));
    QVERIFY2(resultRows.at(0).at(2).contains(QLatin1Char('/')), qPrintable(resultRows.at(0).join(u'|')));
    QCOMPARE(resultRows.at(1).at(0), QStringLiteral("PENDING"));
    QVERIFY2(!resultRows.at(1).at(2).contains(QLatin1Char('/')), qPrintable(resultRows.at(1).join(u'|')));
    // Each entry's time in whole seconds rounded up, as the teacher's grading lists it.
    QCOMPARE((QStringList{resultRows.at(0).at(1), resultRows.at(1).at(1)}), entryTimes(window));
}

// ---- The teacher grades; the student sees the grade.

void TstKoldarMainTerm::teacherGradesAndStudentSeesTheGrade()
{
    // This slot starts two children, first the teacher and then the student. Both come back in
    // here, and the step's name decides which of the two windows is driven.
    if (Steps.inWindowProcess()) {
        if (Steps.step() == QLatin1String("grade"))
            Steps.inWindow(mIdentity, this, &TstKoldarMainTerm::teacherInWindow, TWindowStep::TSignInCheck::SignedIn);
        else
            Steps.inWindow(mIdentity, this, &TstKoldarMainTerm::studentInWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString error;
    // Takes the grading with the highest number. Automatic marking leaves number 0 as pending and
    // the teacher's adds number 1 as graded, so the same select gives the state before and after
    // the teacher's step.
    const QString pending = QStringLiteral("SELECT GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = "
                                           "%1 ORDER BY GRADING_NUM DESC ROWS 1")
                                .arg(PupilCourseUser);
    QCOMPARE(asTeacher({pending}, &error), QStringList{QString::number(int(TCourseEnumsNS::cgsPending))});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The row read afterwards is 2|0|Well put: entry 2, the marks given minus the marks of the
    // question, and the remarks. The difference of 0 stands for full marks without the test
    // knowing how many there are.
    QVERIFY2(runStep(mDemo, mFolder, QStringLiteral("grade"), mDemo.accounts.value(QStringLiteral("Teacher"))),
             "the teacher's window failed");
    // The grading by the teacher, with the full marks and the remarks of the answer in words,
    // and the student's notice.
    QCOMPARE(asTeacher({pending,
                        QStringLiteral("SELECT G.ENTRY_NUM, G.COMPLEX_MARKS - D.MARKS_PER_QUESTION, G.GRADING_REMARKS "
                                       "FROM G_COURSE_RESULT_Q_GRADE G JOIN G_COURSE_ENTRY_DRILL D ON D.COURSE_NUM = %2 "
                                       "AND D.ENTRY_NUM = G.ENTRY_NUM WHERE G.COURSE_USER_NUM = %1 AND G.GRADING_NUM = 1 "
                                       "AND G.GRADING_REMARKS IS NOT NULL")
                            .arg(PupilCourseUser, TestNum),
                        QStringLiteral("SELECT COUNT(*) FROM G_USER_MESSAGE M JOIN G_SCHOOL_MESSAGE S ON S.MESSAGE_NUM = "
                                       "M.MESSAGE_NUM WHERE M.USER_NUM = %1 AND S.MESSAGE_TITLE = 'Test %2 has been "
                                       "graded'")
                            .arg(PupilNum, TestName)},
                       &error),
             (QStringList{QString::number(int(TCourseEnumsNS::cgsGraded)), QStringLiteral("2|0|") + Remarks,
                          QStringLiteral("1")}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Started only when the grading has been found in the rows, so a failure here lies in what the
    // student is shown and not in the marking.
    QVERIFY2(runStep(mDemo, mFolder, QStringLiteral("seeGrade"), Pupil), "the student's window failed");
}

void TstKoldarMainTerm::grade(TKoldarMain &window, TTermTeacher &teacher)
{
    Q_UNUSED(teacher)
    TAdminGradingPage *page = TGradingWindow::openPage(window);
    QVERIFY2(page, "the grading page did not open from the toolbar");
    auto *table = page->findChild<TTableWidget *>(QStringLiteral("taskList"));
    QVERIFY(table);
    // Every class of the school is offered, the student's new one among them.
    const int pupilClass = TSignIn::rowsOf(window.session().database(),
                                           QStringLiteral("SELECT CLASS_NUM FROM G_USER WHERE USER_NUM = %1").arg(PupilNum))
                               .value(0)
                               .toInt();
    QVERIFY(pupilClass >= 1000000);
    auto *classes = page->findChild<TCheckBoxList *>(QStringLiteral("selectClasses"));
    QVERIFY(classes);
    // The list of classes loads after the page opens. The student's class has to be ticked in it
    // by itself, since the step ticks nothing there.
    QTRY_VERIFY_WITH_TIMEOUT(classes->checkedValueSet().contains(pupilClass), 30000);
    // The login name is stored as the users page shows it, in capitals.
    const QString login = Pupil.loginName.toUpper();
    int row = -1;
    // The row is looked up again on each try because the tasks arrive later than the page; -1
    // means that it is not in the table.
    QTRY_VERIFY2_WITH_TIMEOUT((row = TGradingWindow::taskRow(table, login, TestName)) >= 0,
                              qPrintable(QStringLiteral("%1 rows").arg(table->rowCount())), 30000);
    // Ticking the task is what puts it into the editor when the grade button is pressed, as its
    // task number 0.
    table->item(row, 0)->setCheckState(Qt::Checked);
    shoot(window, QStringLiteral("grading"));

    // The editor opens modally: it is worked from a timer once its task has loaded.
    QStringList seen;
    QTimer driver;
    // Runs inside the event loop of the modal editor, while the click that opened it has not yet
    // returned. It waits until the editor is active, visible and on task 0.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget());
        if (!editor || editor->taskIndex() != 0 || !editor->isVisible() || !seen.isEmpty())
            return;
        auto *marks = editor->findChild<QSpinBox *>(QStringLiteral("newMarks"));
        auto *remarks = editor->findChild<QPlainTextEdit *>(QStringLiteral("remarks"));
        // Written before anything is changed, for two reasons: it records how the editor opened,
        // and it makes the guard above turn away further ticks. The summary opened below keeps the
        // event loop turning, so without it the timer could start the work a second time.
        seen << QStringLiteral("%1 shown, enabled %2").arg(editor->shownQuestions().size()).arg(marks->isEnabled());
        // The highest value the box allows is the full marks, which the slot later finds as a
        // difference of 0.
        marks->setValue(marks->maximum());
        remarks->setPlainText(Remarks);
        // The summary of the attempt, with the time the student spent in each entry.
        resultRows.clear();
        // The results form that comes up is answered by the script from answerYes, which copies
        // its grid into resultRows. The list was emptied just before, so the rows checked below
        // are those of this summary.
        editor->findChild<QAbstractButton *>(QStringLiteral("btnSummary"))->click();
        // Ends the modal editor and lets the click below return; the grade and remarks are in the
        // service's rows once the step is over.
        editor->close();
    });
    driver.start(50);
    // Does not return until the editor is closed, so the timer has to be running already.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnGrade")), Qt::LeftButton);
    driver.stop();
    // One question is shown, the answer in words, and its marks can be changed. An empty list here
    // means that the editor did not open or did not load its task.
    QCOMPARE(seen, QStringList{QStringLiteral("1 shown, enabled 1")});
    const QStringList taken = entryTimes(window);
    QCOMPARE(taken.size(), 2);
    QCOMPARE(resultRows.size(), 2);
    QCOMPARE((QStringList{resultRows.at(0).at(1), resultRows.at(1).at(1)}), taken);
    QCOMPARE(resultRows.at(1).at(0), QStringLiteral("GRADED"));
    // Once graded, the task has to leave the list of work still to be done.
    QCOMPARE(TGradingWindow::taskRow(table, login, TestName), -1);
}

void TstKoldarMainTerm::seeGrade(TKoldarMain &window, TTermStudent &student)
{
    Q_UNUSED(student)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    // The same wait as before the test: the tree is read only when the home page has finished its
    // reloads.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    Ui::MainPageStudentHome *form = home->form();
    QTreeWidgetItem *results = nullptr;
    for (QTreeWidgetItemIterator it(form->homeTasks); *it && !results; ++it) {
        // The test's name alone would not do, as the test could also be listed as something to
        // take; the type picks the entry for its results.
        if ((*it)->type() == int(hiResultsTest) && (*it)->text(0).contains(TestName))
            results = *it;
    }
    QVERIFY2(results, "the home page lists no results of the test");
    form->homeTasks->setCurrentItem(results);
    // The button becomes enabled some time after the selection; a click before that would open
    // nothing.
    QTRY_VERIFY_WITH_TIMEOUT(form->btnView->isEnabled(), 10000);
    shoot(window, QStringLiteral("grade"));

    QStringList review;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget());
        // The student sees the grading in the same editor as the teacher, so the same guard is
        // used: loaded, visible, and not read yet.
        if (!editor || editor->taskIndex() != 0 || !editor->isVisible() || !review.isEmpty())
            return;
        // Next, as the student presses it, up to the answer in words.
        auto *next = editor->findChild<QAbstractButton *>(QStringLiteral("btnNext"));
        // Goes forward until the current question belongs to entry 2. The number of questions
        // shown limits the presses, so the loop ends even if that entry does not turn up, and the
        // remarks compared afterwards then fail. From the first of three terms it takes three
        // presses.
        for (int pressed = 0; pressed < editor->shownQuestions().size()
                              && editor->shownQuestions().value(editor->currentIndex()).entryNum != 2;
             ++pressed)
            next->click();
        auto *remarks = editor->findChild<QPlainTextEdit *>(QStringLiteral("remarks"));
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("qaTab"));
        review << remarks->toPlainText() << tabs->tabText(0);
        editor->close();
    });
    driver.start(50);
    // Blocks until the timer has read and closed the editor, as in the teacher's step.
    QTest::mouseClick(form->btnView, Qt::LeftButton);
    driver.stop();
    QCOMPARE(review.size(), 2);
    QCOMPARE(review.at(0), Remarks);
    // Only the beginning is compared, because the grade itself follows it in the title of the tab.
    QVERIFY2(review.at(1).startsWith(QStringLiteral("Your answer (Grade: ")), qPrintable(review.at(1)));
}

// ---- The teacher writes the results as PDF and CSV.

void TstKoldarMainTerm::teacherWritesTheResults()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerm::teacherInWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString error;
    // The report is made from the teacher's grading, so one graded row has to be there; with the
    // automatic one alone the checks on GRADED and on the detailed marks would fail later and less
    // clearly.
    QCOMPARE(asTeacher({QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = %1 AND "
                                       "GRADING_STATUS = %2")
                            .arg(PupilCourseUser)
                            .arg(int(TCourseEnumsNS::cgsGraded))},
                       &error),
             QStringList{QStringLiteral("1")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString folder = mFolder.filePath(QStringLiteral("report"));
    QVERIFY(QDir().mkpath(folder));
    QProcessEnvironment more;
    more.insert(QString::fromLatin1(ReportVariable), folder);
    // The child writes four files into the folder. The slot reads the two PDFs and the first CSV;
    // of the second CSV the step checks only that it exists.
    QVERIFY2(runStep(mDemo, mFolder, QStringLiteral("results"), mDemo.accounts.value(QStringLiteral("Teacher")), more),
             "the teacher's window failed");

    // The PDF as pdftotext reads it, and the CSV as Python's csv reads it: the test and the
    // student, with the score of the attempt.
    const QString text = TReportPdf::text(QDir(folder).filePath(QStringLiteral("results.pdf")), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QVERIFY2(text.contains(TestName) && text.contains(Pupil.loginName, Qt::CaseInsensitive), qPrintable(text));
    QProcess python;
    // A reader of its own checks that the file is proper CSV, with quoted cells and line breaks
    // handled by the csv module. The cells are trimmed and joined with bars to be split again
    // below.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\nfor row in csv.reader(open(sys.argv[1], newline='')):\n"
                                 "    print('|'.join(cell.strip() for cell in row))"),
                  QDir(folder).filePath(QStringLiteral("results.csv"))});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList rows = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The heads and at least one line of data.
    QVERIFY2(rows.size() >= 2, qPrintable(rows.join(u'\n')));
    const QStringList pupilRows = rows.filter(Pupil.loginName, Qt::CaseInsensitive);
    // The report was asked for one student and one test, so one line carries the login name, and
    // that line has to name the test as well.
    QVERIFY2(pupilRows.size() == 1 && pupilRows.constFirst().contains(TestName), qPrintable(rows.join(u'\n')));
    // The detailed items the teacher's grade marked count in the detailed total.
    const QStringList heads = rows.constFirst().split(QLatin1Char('|'));
    const QStringList pupil = pupilRows.constFirst().split(QLatin1Char('|'));
    // Columns are found by the position of their head, which holds only if both lines split into
    // the same number of parts; a bar inside a cell would shift them.
    QCOMPARE(pupil.size(), heads.size());
    // A head that is not found gives index -1, for which value returns an empty text and toInt 0,
    // so the check for more than 0 below fails instead of reading another column.
    const int detailedCorrect = pupil.value(heads.indexOf(QStringLiteral("DETAILED_CORRECT"))).toInt();
    const int detailedTotal = pupil.value(heads.indexOf(QStringLiteral("DETAILED_TOTAL"))).toInt();
    QVERIFY2(detailedCorrect > 0 && detailedCorrect <= detailedTotal, qPrintable(rows.join(u'\n')));
    // The attempt's time is the total of its entries' times as the attempt's listing shows
    // them, each in whole seconds rounded up.
    const QStringList entrySeconds = asTeacher(
        {QStringLiteral("SELECT SUM((TIME_SPENT_MSECS + 999) / 1000) FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = %1")
             .arg(PupilCourseUser)},
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(entrySeconds.size(), 1);
    const qsizetype timeColumn = heads.indexOf(QStringLiteral("TIME_SPENT_SECONDS"));
    // Checked on its own, because an index of -1 would give an empty time below and hide that the
    // column is absent.
    QVERIFY2(timeColumn >= 0, qPrintable(rows.join(u'\n')));
    // Rounding each time before adding matters: 1200 ms and 2001 ms count as 2 and 3 seconds, 5 in
    // total, while rounding their sum of 3201 ms would give 4.
    QCOMPARE(pupil.value(timeColumn), entrySeconds.constFirst());

    // Every student of the school: those who never attempted the test read "No attempt",
    // with no score, time or grading; the student who took it keeps the teacher's grade.
    const QString everyone = TReportPdf::text(QDir(folder).filePath(QStringLiteral("everyone.pdf")), &error);
    QVERIFY2(!everyone.isEmpty(), qPrintable(error));
    // GRADED comes from the student who took the test. Neither AUTO nor 0/0 may appear anywhere in
    // the text, since for a student without an attempt they would look like a grading and a score.
    QVERIFY2(everyone.contains(QStringLiteral("No attempt")) && everyone.contains(QStringLiteral("GRADED"))
                 && !everyone.contains(QStringLiteral("AUTO")) && !everyone.contains(QStringLiteral("0/0")),
             qPrintable(everyone));
}

void TstKoldarMainTerm::writeResults(TKoldarMain &window, TTermTeacher &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *reports = pages->toolBarAction(ADMIN_REPORT);
    QVERIFY(reports && reports->isVisible());
    reports->trigger();
    // The page is opened by its toolbar action and built later, so its id is waited for before the
    // cast.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_REPORT, 30000);
    auto *page = qobject_cast<TAdminReportsPage *>(pages->currentPage());
    QVERIFY(page);
    // Scrolls first, because the rectangle of an item outside the view lies outside the viewport
    // and the click would miss it. A real click is used so that the trees react as they do for a
    // user.
    const auto click = [](TTreeWidget *tree, QTreeWidgetItem *item) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    auto *types = page->findChild<TTreeWidget *>(QStringLiteral("reportTree"));
    QTreeWidgetItem *overall = types->findItem(int(Reports::TestOverall), TAdminReportsPage::ReportTypeItem);
    QVERIFY(overall);
    click(types, overall);
    auto *users = page->findChild<TTreeWidget *>(QStringLiteral("selectUsers"));
    QTreeWidgetItem *pupil = nullptr;
    // The text ends with the login name in brackets. The opening bracket keeps out a longer name
    // that merely ends in the same letters, and the case is ignored because names are stored in
    // capitals.
    const QString login = QStringLiteral("(%1)").arg(Pupil.loginName);
    for (QTreeWidgetItemIterator it(users); *it && !pupil; ++it) {
        if ((*it)->type() == TAdminReportsPage::UserSingleItem && (*it)->text(0).endsWith(login, Qt::CaseInsensitive))
            pupil = *it;
    }
    QVERIFY(pupil);
    click(users, pupil);
    auto *select = page->findChild<TTreeWidget *>(QStringLiteral("testSelect"));
    const QStringList testNum =
        TSignIn::rowsOf(window.session().database(), QStringLiteral("SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NUM = %1").arg(TestNum));
    QCOMPARE(testNum.size(), 1);
    QTreeWidgetItem *test = select->findItem(testNum.constFirst().toInt(), TAdminReportsPage::TestItem);
    QVERIFY(test);
    click(select, test);
    // Proves that the click reached the test before the report is asked for.
    QCOMPARE(select->currentValue(), testNum.constFirst().toInt());
    shoot(window, QStringLiteral("reports"));

    const QDir folder(qEnvironmentVariable(ReportVariable));
    const QString pdf = folder.filePath(QStringLiteral("results.pdf"));
    const QString csv = folder.filePath(QStringLiteral("results.csv"));
    {
        // Answers the two file dialogs in the order of this list. The block around it ends its
        // life before the second report sets up an answerer with other names.
        TReportDialogAnswerer files({pdf, csv});
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(teacher.previews, 1, 30000);
        // Both files must be there and the preview gone, so that the second report does not start
        // while the first is still being closed.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf) && QFileInfo::exists(csv)
                                     && !window.findChild<NCReportPreviewWindowKD *>(),
                                 60000);
        QCOMPARE(files.titles, (QStringList{QStringLiteral("Save PDF File"), QStringLiteral("Export to CSV File")}));
    }

    // The same test for every student of the school, with those who have not attempted it.
    QTreeWidgetItem *everyone = nullptr;
    for (QTreeWidgetItemIterator it(users); *it && !everyone; ++it) {
        if ((*it)->type() == TAdminReportsPage::UserAllItem)
            everyone = *it;
    }
    QVERIFY(everyone && !everyone->isDisabled());
    click(users, everyone);
    // The test is clicked again after the choice of students has changed, so the second report
    // does not depend on the earlier selection having been kept.
    click(select, select->findItem(testNum.constFirst().toInt(), TAdminReportsPage::TestItem));
    auto *notAttempted = page->findChild<QCheckBox *>(QStringLiteral("cbIncludeNotAttempted"));
    // The box must be ticked already; the step does not tick it. Without it the students who have
    // no attempt would not be in the report.
    QVERIFY(notAttempted && notAttempted->isEnabled() && notAttempted->isChecked());
    const QString everyonePdf = folder.filePath(QStringLiteral("everyone.pdf"));
    const QString everyoneCsv = folder.filePath(QStringLiteral("everyone.csv"));
    TReportDialogAnswerer everyoneFiles({everyonePdf, everyoneCsv});
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
    // The count goes on from the first report, so 2 means that the second preview has been seen.
    QTRY_COMPARE_WITH_TIMEOUT(teacher.previews, 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(everyonePdf) && QFileInfo::exists(everyoneCsv)
                                 && !window.findChild<NCReportPreviewWindowKD *>(),
                             60000);
}

// ---- The teacher moves the test to a second school, where it runs.

void TstKoldarMainTerm::teacherMovesTheTestToAnotherSchool()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerm::teacherInWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString error;
    QCOMPARE(asTeacher({QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1").arg(TestNum)}, &error),
             QStringList{QStringLiteral("2")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString home = mFolder.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    // Worked out here from the child's home folder and the test's name, as test_Term
    // Check.zentoria, and compared in the child with the file the save dialog proposes. HOME is
    // pointed into the temporary folder to make that path known beforehand and to keep the export
    // out of the user's own.
    const QString archive = QDir(home).filePath(QStringLiteral("test_%1.zentoria").arg(TestName));
    QProcessEnvironment more;
    more.insert(QStringLiteral("HOME"), home);
    more.insert(QString::fromLatin1(ArchiveVariable), archive);
    QVERIFY2(runStep(mDemo, mFolder, QStringLiteral("export"), mDemo.accounts.value(QStringLiteral("Teacher")), more),
             "the teacher's export failed");
    QVERIFY(QFile::exists(archive));

    // A second demo school, of its own accounts and service.
    QVERIFY(mSecondFolder.isValid());
    // Started only now, after the archive is known to exist; the steps before need the first
    // school alone.
    QVERIFY2(mSecond.start(mSecondFolder.path(), &error), qPrintable(error));
    const TAccount secondTeacher = mSecond.accounts.value(QStringLiteral("Teacher"));
    // The start of the name is compared because the import may give the test a longer one, which
    // importTest allows for as well.
    const QStringList counts{QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NAME STARTING WITH '%1'").arg(TestName),
                             QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'")
                                 .arg(QuestionName)};
    // Both counts are 0 before the import, so the 1 and 1 found afterwards can only come from it.
    QCOMPARE(through(mSecond, secondTeacher, counts, &error), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The same environment as for the export, so the import finds the archive by the same
    // variable; runStep replaces the login and password with those of the second teacher.
    QVERIFY2(runStep(mSecond, mSecondFolder, QStringLiteral("import"), secondTeacher, more),
             "the teacher's import in the second school failed");
    // The test and its question in the second school, its entries as in the first.
    // The level of a level drill; a library drill's level is not its to keep.
    const QString entries = QStringLiteral("SELECT E.ENTRY_NUM, E.ENTRY_TYPE, CASE WHEN E.ENTRY_TYPE = %2 THEN "
                                           "D.LEVEL_DEF_NUM END, D.QUESTIONS FROM G_COURSE_ENTRY E LEFT JOIN "
                                           "G_COURSE_ENTRY_DRILL D ON D.COURSE_NUM = E.COURSE_NUM AND D.ENTRY_NUM = "
                                           "E.ENTRY_NUM WHERE E.COURSE_NUM = (SELECT MAX(COURSE_NUM) FROM G_COURSE WHERE "
                                           "COURSE_NAME STARTING WITH '%1') ORDER BY E.ENTRY_NUM")
                                .arg(TestName)
                                .arg(int(TEntryType::cetDrillLevel));
    const QStringList imported = through(mSecond, secondTeacher, counts + QStringList{entries}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList original = asTeacher({entries}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Guards the comparison below: without the two entries of the first school, an import without
    // entries could match it.
    QCOMPARE(original.size(), 2);
    // Four rows: one test, one question, then the two entries, compared with what the same select
    // finds in the first school. Course numbers are left out of it, as the two schools number
    // their tests separately.
    QCOMPARE(imported, (QStringList{QStringLiteral("1"), QStringLiteral("1")} + original));
}

void TstKoldarMainTerm::exportTest(TKoldarMain &window, TTermTeacher &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    auto *tree = tests->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    // The whole name is matched at any depth of the tree, and one match is required so that the
    // right test is exported.
    const QList<QTreeWidgetItem *> named = tree->findItems(TestName, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(named.size(), 1);
    tree->setCurrentItem(named.constFirst());
    // The page follows the selection later; an export started before that would take the test
    // shown until then.
    QTRY_COMPARE_WITH_TIMEOUT(tests->shownCourse(), tree->currentValue(), 30000);
    // The save dialog, answered with the file it proposes.
    QString proposed;
    // Takes the place of the script from answerYes for the rest of the step. It notes the file
    // proposed by the save dialog and accepts it unchanged, and leaves the other windows to the
    // usual answers.
    TScriptedAnswers::install([&proposed](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Export test")) {
            proposed = asking.text;
            return int(QDialog::Accepted);
        }
        return TSignIn::usualAnswer(asking);
    });
    shoot(window, QStringLiteral("export"));
    auto *exportTest = tests->findChild<QAction *>(QStringLiteral("actionExportCourse"));
    QVERIFY(exportTest && exportTest->isEnabled());
    exportTest->trigger();
    // The trigger returns when the export is over. An empty text here means that the dialog did
    // not come up under the title "Export test".
    QCOMPARE(proposed, qEnvironmentVariable(ArchiveVariable));
    QVERIFY(QFile::exists(proposed));
}

void TstKoldarMainTerm::importTest(TKoldarMain &window, TTermTeacher &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *tests = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    // Remembered so that the switch to the imported test can be told from the test shown before.
    const int before = tests->shownCourse();
    // The open dialog gets the archive, the import dialog Import and then OK.
    TReportDialogAnswerer files({qEnvironmentVariable(ArchiveVariable)});
    // Both answerers have to exist before the action is triggered, since the dialogs are worked
    // while the trigger is still running.
    TImportRoad::TImportClicker clicker;
    auto *importTest = tests->findChild<QAction *>(QStringLiteral("actionImportCourse"));
    QVERIFY(importTest && importTest->isEnabled());
    importTest->trigger();
    QCOMPARE(files.titles, QStringList{QStringLiteral("Import")});
    // Read after the dialogs have closed, so the clicker keeps the text the import ended with.
    QCOMPARE(clicker.result, QStringLiteral("Import finished successfully"));
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() != before && tests->shownCourse() > 0, 30000);
    auto *name = tests->findChild<TLineEdit *>(QStringLiteral("courseName"));
    // The name is loaded after the number of the shown test has changed, and it may carry an
    // addition after the exported name.
    QTRY_VERIFY2_WITH_TIMEOUT(name->text().startsWith(TestName), qPrintable(name->text()), 30000);
    shoot(window, QStringLiteral("import"));

    // It runs there: the preview starts its first entry.
    tests->findChild<QAbstractButton *>(QStringLiteral("btnRunCourse"))->click();
    QPointer<TTestRunner> runner;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.testRunner()) && runner->currentDrillForm()
                                 && runner->currentDrillForm()->isVisible(),
                             60000);
    // The first entry is the level of the terms, so its form shows that the level number was
    // understood in the second school too.
    QVERIFY(qobject_cast<TZTerDrillForm *>(runner->currentDrillForm()));
    QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
    // Closing the form gives the run up; the step waits until the runner is gone so that the
    // window can end without a test in progress.
    runner->currentDrillForm()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.testRunner(), 60000);
}

// ---- The student's own session is refused the teacher's writes.

void TstKoldarMainTerm::studentIsRefusedTheTeachersWrites_data()
{
    // A row pairs a write with a select that would show its effect. The select has to cover the
    // columns or rows the write touches, and the write has to aim at something that exists, or a
    // permitted write would change nothing and the comparison would not tell.
    QTest::addColumn<QString>("write");
    // What the write would change, read through the service as the teacher.
    QTest::addColumn<QString>("rows");
    const QString pupilRow = QStringLiteral("SELECT USER_ACCESS, CLASS_NUM FROM G_USER WHERE USER_NUM = %1").arg(PupilNum);
    const QString classes = QStringLiteral("SELECT CLASS_NUM, CLASS_NAME FROM G_CLASS ORDER BY CLASS_NUM");
    const QString question = QStringLiteral("SELECT QUESTION_NAME, ASSESS_TYPE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM "
                                            "= %1")
                                 .arg(QuestionNum);
    const QString test = QStringLiteral("SELECT COURSE_NAME, COURSE_DESC FROM G_COURSE WHERE COURSE_NUM = %1").arg(TestNum);
    const QString assigned = QStringLiteral("SELECT CLASS_NUM FROM G_COURSE_CLASS WHERE COURSE_NUM = %1 ORDER BY "
                                            "CLASS_NUM")
                                 .arg(TestNum);
    const QString entries = QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER "
                                           "BY ENTRY_NUM")
                                .arg(TestNum);
    const QString drill = QStringLiteral("SELECT LEVEL_DEF_NUM, QUESTIONS FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1")
                              .arg(TestNum);
    const QString timeSlots = QStringLiteral("SELECT START_DATE_TIME, END_DATE_TIME FROM G_COURSE_TIMESLOT WHERE COURSE_NUM "
                                         "= %1")
                              .arg(TestNum);
    // Has the marks and remarks of both gradings, so a change to the teacher's number 1 shows, and
    // so would one that reached number 0.
    const QString grades = QStringLiteral("SELECT GRADING_NUM, ENTRY_NUM, COMPLEX_MARKS, GRADING_REMARKS FROM "
                                          "G_COURSE_RESULT_Q_GRADE WHERE COURSE_USER_NUM = %1 ORDER BY GRADING_NUM, "
                                          "ENTRY_NUM, DRILL_QUESTION_NUM")
                               .arg(PupilCourseUser);
    const QString grading = QStringLiteral("SELECT GRADING_NUM, GRADING_STATUS, GRADING_USER_NUM FROM "
                                           "G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = %1 ORDER BY GRADING_NUM")
                                .arg(PupilCourseUser);
    // The whole list of tests, because the write it belongs to adds one and no condition could
    // name it beforehand. The list of classes above works the same way.
    const QString courses = QStringLiteral("SELECT COURSE_NUM, COURSE_NAME FROM G_COURSE ORDER BY COURSE_NUM");
    QTest::newRow("People: a class") << QStringLiteral("INSERT INTO G_CLASS (CLASS_NAME) VALUES ('Own class')")
                                     << classes;
    // The student tries to raise their own access from 0 to 2; the row read back is their own and
    // has to keep the 0.
    QTest::newRow("People: the student's access")
        << QStringLiteral("UPDATE G_USER SET USER_ACCESS = 2 WHERE USER_NUM = %1").arg(PupilNum) << pupilRow;
    QTest::newRow("Library: the question")
        << QStringLiteral("UPDATE C_CONTENT_QUESTION SET QUESTION_NAME = 'Own question', ASSESS_TYPE = 0 WHERE "
                          "QUESTION_NUM = %1")
               .arg(QuestionNum)
        << question;
    QTest::newRow("Tests: a test") << QStringLiteral("INSERT INTO G_COURSE (COURSE_NAME, COURSE_TYPE) VALUES ('Own "
                                                     "test', 1)")
                                   << courses;
    QTest::newRow("Tests: the test")
        << QStringLiteral("UPDATE G_COURSE SET COURSE_NAME = 'Own test', COURSE_DESC = 'Own' WHERE COURSE_NUM = %1")
               .arg(TestNum)
        << test;
    QTest::newRow("Tests: its classes")
        << QStringLiteral("DELETE FROM G_COURSE_CLASS WHERE COURSE_NUM = %1").arg(TestNum) << assigned;
    QTest::newRow("Tests: its time slot")
        << QStringLiteral("UPDATE G_COURSE_TIMESLOT SET END_DATE_TIME = END_DATE_TIME + 365 WHERE COURSE_NUM = %1")
               .arg(TestNum)
        << timeSlots;
    // Aims at the question in words, entry 2; the list read back must still have both entries.
    QTest::newRow("Course entries: an entry")
        << QStringLiteral("DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND ENTRY_NUM = 2").arg(TestNum) << entries;
    QTest::newRow("Course entries: the level")
        << QStringLiteral("UPDATE G_COURSE_ENTRY_DRILL SET QUESTIONS = 1 WHERE COURSE_NUM = %1").arg(TestNum) << drill;
    // Number 1 is the grading the teacher made, so this row needs the grading slot to have run.
    QTest::newRow("Grading: the mark")
        << QStringLiteral("UPDATE G_COURSE_RESULT_Q_GRADE SET COMPLEX_MARKS = 99, GRADING_REMARKS = 'Own' WHERE "
                          "COURSE_USER_NUM = %1 AND GRADING_NUM = 1")
               .arg(PupilCourseUser)
        << grades;
    QTest::newRow("Grading: the teacher's grading")
        << QStringLiteral("DELETE FROM G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = %1 AND GRADING_NUM = 1")
               .arg(PupilCourseUser)
        << grading;
}

void TstKoldarMainTerm::studentIsRefusedTheTeachersWrites()
{
    QFETCH(QString, write);
    QFETCH(QString, rows);
    QString error;
    // The rows are there to be kept: the steps before made them.
    const QStringList before = asTeacher({rows}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty list before and after would compare as equal and prove nothing, so there have to be
    // rows first.
    QVERIFY2(!before.isEmpty(), qPrintable(rows));
    // Kept apart from error: this one is expected to be filled, while error has to stay empty for
    // the reads made as the teacher.
    QString refused;
    through(mDemo, Pupil, {write}, &refused);
    QVERIFY2(!refused.isEmpty(), qPrintable(write));
    // The message alone is not enough. The rows are read again as the teacher and must be the same
    // as before, in case a write was reported as refused but took effect.
    QCOMPARE(asTeacher({rows}, &error), before);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

} // namespace KoldarMainTermCases

// One program is both the test and, started again by its steps, the window process, so this main
// function serves both. The macro stands outside the namespace and names the class in full,
// because main has to be a global function. The moc file comes last, as a class with Q_OBJECT in a
// source file needs its generated code included there.
QTEST_MAIN(KoldarMainTermCases::TstKoldarMainTerm)
#include "tst_koldar_main_term.moc"

// The teacher of the demo school in the main window: the about box from the Settings menu
// reads well under the program's stylesheet, and the Activity Summary of a student who has
// practised, run from the reports page, shows the practice's time spent and time of day in a
// preview whose tool-bar buttons all have pictures. The student's practice rows are written
// through the service as the student. After one student has signed in, the inactive
// students who never signed in are the others only. The detailed results of a student's
// attempt at a course print each entry's number apart from its type. Each sign-in runs in a
// process of its own.

#include "reports_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "../../../forms/reports/report_dialog_answerer.h"
#include "../../../forms/reports/report_pdf_text.h"
#include "label_contrast.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/reports/report_enums.h"
#include "database/database/database.h"
#include "forms/main/frm_about.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "forms/reports/page/admin_reports_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

namespace {

const TWindowStep::TStepVariables Steps("KD_REPORTS");
// The student whose practice the window's step reports.
const char *const StudentVariable = "KD_REPORTS_STUDENT";

// The student's practice today, in the page's usual range of dates: a level of the
// key-signature topic, 95 seconds ending at 14:37.
constexpr int PractisedLevel = 111002;
// The demo school's course, whose two entries are drills.
const QString DemoCourse = QStringLiteral("Getting Started");
// A test and a course of the student's class, each open in one time slot of its own.
const QString ListedTest = QStringLiteral("Listed Check");
const QString ListedCourse = QStringLiteral("Listed Course");

using TSignIn::TAccount;

// Plays the teacher: signs in; checks the about box's labels and closes it; saves the shown
// report preview as PDF after looking at its buttons, and closes it.
class TReportingTeacher : public TSignIn::TUser
{
public:
    using TUser::TUser;

    QString aboutProblem = QStringLiteral("(not shown)");
    QStringList buttonsWithoutPicture;
    int previews = 0;

private:
    bool answer(QWidget *window) override
    {
        if (auto *about = qobject_cast<TfrmAbout *>(window)) {
            window->setProperty("answered", true);
            int checked = 0;
            aboutProblem = TLabelContrast::problem(*about, &checked);
            if (checked < 4)
                aboutProblem += QStringLiteral(" (%1 labels)").arg(checked);
            QTimer::singleShot(0, about, &QWidget::close);
            return true;
        }
        if (auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window)) {
            window->setProperty("answered", true);
            ++previews;
            for (QAction *button : preview->findChild<QToolBar *>()->actions()) {
                if (!button->isSeparator() && !qobject_cast<QWidgetAction *>(button)
                    && button->icon().pixmap(16, 16).isNull())
                    buttonsWithoutPicture << button->text();
            }
            QTimer::singleShot(0, preview, [preview] {
                preview->printPDF();
                preview->close();
            });
            return true;
        }
        return false;
    }
};

using TReportsRoad::clickItem;
using TReportsRoad::openReport;

// Chooses the student of the window's step among the page's single users.
void chooseStudent(TAdminReportsPage &page)
{
    TReportsRoad::chooseUser(page, qEnvironmentVariable(StudentVariable));
}

// Presses View Report; the teacher saves the preview as PDF and closes it; text gets the
// text of the PDF file.
void viewReport(TKoldarMain &window, TReportingTeacher &teacher, TAdminReportsPage &page, QString &text)
{
    QTemporaryDir saved;
    const QString pdf = saved.filePath(QStringLiteral("report.pdf"));
    TReportDialogAnswerer files({pdf});
    const int shown = teacher.previews;
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(teacher.previews, shown + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf) && !window.findChild<NCReportPreviewWindowKD *>(), 30000);
    QString error;
    text = TReportPdf::text(pdf, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
}

// The report of the type for the student of the window's step, viewed from the reports page;
// text gets the text of its PDF file.
void studentReport(TKoldarMain &window, TReportingTeacher &teacher, Reports::Type type, QString &text)
{
    TAdminReportsPage *page = nullptr;
    openReport(window, type, page);
    if (!QTest::currentTestFailed())
        chooseStudent(*page);
    if (!QTest::currentTestFailed())
        viewReport(window, teacher, *page, text);
}

} // namespace

class TstKoldarMainReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSeesTheAboutBoxAndAPracticeReport();
    void neverSignedInListsOnlyTheOthers();
    void courseResultsShowEntryNumbersApartFromTypes();
    void listsShowEachClassOnItsTimes();

private:
    // The student's practice rows, written through the service as the student.
    QString writePractice(const TAccount &student);
    // Runs the test's window step, signed in as the teacher, on the student's reports.
    bool runTeacher(const QString &testName, const TAccount &student);
    void useWindow(TKoldarMain &window, TReportingTeacher &teacher);
    void listNeverSignedIn(TKoldarMain &window, TReportingTeacher &teacher);
    void showCourseResults(TKoldarMain &window, TReportingTeacher &teacher);
    void showListedTimes(TKoldarMain &window, TReportingTeacher &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainReports::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainReports::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainReports::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainReports::writePractice(const TAccount &student)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("reports-student"), QStringLiteral("DEMO"),
                                                          student.loginName, student.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    if (!database.open())
        return database.lastError().text();
    QSqlQuery query(database);
    const bool written = query.exec(
        QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, "
                       "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, TIME_SPENT_MSECS, STATS_TIMESTAMP) "
                       "SELECT USER_NUM, %1, '%2', 4, 3, 4, 3, 1, 95000, '%2 14:37:10' FROM G_USER "
                       "WHERE LOGIN_NAME = '%3'")
            .arg(PractisedLevel)
            .arg(QDate::currentDate().toString(Qt::ISODate), student.loginName));
    const QString error = written ? QString() : query.lastError().text();
    database.close();
    return error;
}

bool TstKoldarMainReports::runTeacher(const QString &testName, const TAccount &student)
{
    const TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QProcessEnvironment reported;
    reported.insert(QString::fromLatin1(StudentVariable), student.loginName);
    QString output;
    return Steps.run(mDemo, mFolder, testName, &output, account.loginName, QString(), reported);
}

void TstKoldarMainReports::teacherSeesTheAboutBoxAndAPracticeReport()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainReports::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    const QString error = writePractice(student);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(runTeacher(QStringLiteral("teacherSeesTheAboutBoxAndAPracticeReport"), student),
             "the teacher's window failed");
}

void TstKoldarMainReports::neverSignedInListsOnlyTheOthers()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainReports::listNeverSignedIn, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // student1 signs in through the service and out again; student2 never signs in.
    const TAccount student = mDemo.logins.value(QStringLiteral("student1"));
    QVERIFY(!student.loginName.isEmpty() && mDemo.logins.contains(QStringLiteral("student2")));
    {
        QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("reports-signed-in"), QStringLiteral("DEMO"),
                                                              student.loginName, student.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reports-signed-in"));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("neverSignedInListsOnlyTheOthers"), &output, account.loginName),
             "the teacher's window failed");
}

void TstKoldarMainReports::courseResultsShowEntryNumbersApartFromTypes()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainReports::showCourseResults, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The student's attempt at the course, as the course runner stores it: 2 of 5 at the
    // first entry, the second not begun.
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    const QString user = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(student.loginName);
    const QString courseUser =
        QStringLiteral("(SELECT MAX(COURSE_USER_NUM) FROM G_COURSE_USER WHERE USER_NUM = %1)").arg(user);
    QString error;
    TSignIn::throughService(
        mDemo, student,
        {QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ATTEMPT_NUM) SELECT "
                        "COALESCE(MAX(COURSE_USER_NUM), 0) + 1, %1, (SELECT COURSE_NUM FROM G_COURSE WHERE "
                        "COURSE_NAME = '%2'), 1 FROM G_COURSE_USER")
             .arg(user, DemoCourse),
         QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                        "VALUES (%1, 1, 0)")
             .arg(courseUser),
         QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, RESULT_DATE, DRILL_ATTEMPTED, DRILL_CORRECT, TIME_SPENT_MSECS) VALUES (%1, "
                        "1, 1, 1, CURRENT_TIMESTAMP, 5, 2, 65000)")
             .arg(courseUser)},
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(runTeacher(QStringLiteral("courseResultsShowEntryNumbersApartFromTypes"), student),
             "the teacher's window failed");
}

void TstKoldarMainReports::listsShowEachClassOnItsTimes()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainReports::showListedTimes, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    // Past the reserved numbers 900000 to 999999 and of the demo course's application, which
    // the lists would leave out.
    QStringList statements;
    for (const auto &[name, type] : {std::pair{ListedTest, 1}, std::pair{ListedCourse, 0}}) {
        const QString course = QStringLiteral("(SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NAME = '%1')").arg(name);
        statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, APP_NUM) SELECT "
                                     "MAXVALUE(MAX(COURSE_NUM) + 1, 1000000), '%1', %2, (SELECT APP_NUM FROM G_COURSE "
                                     "WHERE COURSE_NAME = '%3') FROM G_COURSE")
                          .arg(name)
                          .arg(type)
                          .arg(DemoCourse)
                   << QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) SELECT %1, CLASS_NUM FROM "
                                     "G_USER WHERE LOGIN_NAME = '%2'")
                          .arg(course, student.loginName)
                   << QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) VALUES "
                                     "(%1, '2027-01-04 07:45:00', '2027-01-08 16:15:00')")
                          .arg(course);
    }
    QString error;
    TSignIn::throughService(mDemo, teacher, statements, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(runTeacher(QStringLiteral("listsShowEachClassOnItsTimes"), student), "the teacher's window failed");
}

// The teacher runs Test List and Course List from the reports page: the student's class is
// printed on the row of its test's or course's times, under the column titles.
void TstKoldarMainReports::showListedTimes(TKoldarMain &window, TReportingTeacher &teacher)
{
    QSqlQuery classes(window.session().database());
    QVERIFY2(classes.exec(QStringLiteral("SELECT c.CLASS_NAME FROM G_CLASS c JOIN G_USER u ON u.CLASS_NUM = c.CLASS_NUM "
                                         "WHERE u.LOGIN_NAME = '%1'")
                              .arg(qEnvironmentVariable(StudentVariable))),
             qPrintable(classes.lastError().text()));
    QVERIFY(classes.next());
    const QString className = classes.value(0).toString();
    for (const auto &[type, name] :
         {std::pair{Reports::Type::ListTest, ListedTest}, std::pair{Reports::Type::ListCourse, ListedCourse}}) {
        TAdminReportsPage *page = nullptr;
        openReport(window, type, page);
        if (QTest::currentTestFailed())
            return;
        QString text;
        viewReport(window, teacher, *page, text);
        if (QTest::currentTestFailed())
            return;
        const QRegularExpression row(QStringLiteral("%1 Class From To %2 [^:]{1,30} 07:45 [^:]{1,30} 16:15")
                                         .arg(QRegularExpression::escape(name), QRegularExpression::escape(className)));
        QVERIFY2(text.contains(row), qPrintable(row.pattern() + QStringLiteral(" not in: ") + text));
    }
}

// The teacher runs Course Results Detailed for the student from the reports page: each row
// reads the attempt, the entry's number and then its type, apart ("1 Drill"), under "# Type".
void TstKoldarMainReports::showCourseResults(TKoldarMain &window, TReportingTeacher &teacher)
{
    QString text;
    studentReport(window, teacher, Reports::Type::CourseDetailed, text);
    if (QTest::currentTestFailed())
        return;
    for (const QString &shown : {QStringLiteral("Attempt # Type Title"),
                                 QStringLiteral("%1 1 1 Drill Intervals").arg(DemoCourse),
                                 QStringLiteral("%1 1 2 Drill Key signatures").arg(DemoCourse),
                                 QStringLiteral("Seconds and thirds 2/5 1:05 Yes")})
        QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" not in: ") + text));
}

// The teacher lists the demo class's students who never signed in, from the reports page.
void TstKoldarMainReports::listNeverSignedIn(TKoldarMain &window, TReportingTeacher &teacher)
{
    TAdminReportsPage *page = nullptr;
    openReport(window, Reports::Type::ListNoActivity, page);
    if (QTest::currentTestFailed())
        return;
    auto *neverSignedIn = page->findChild<QRadioButton *>(QStringLiteral("inactiveLogIn"));
    QVERIFY(neverSignedIn && neverSignedIn->isVisible());
    neverSignedIn->click();
    // The class of both students.
    QSqlQuery classes(window.session().database());
    QVERIFY2(classes.exec(QStringLiteral("SELECT DISTINCT CLASS_NUM FROM G_USER WHERE LOGIN_NAME IN ('student1', "
                                         "'student2')")),
             qPrintable(classes.lastError().text()));
    QVERIFY(classes.next());
    const int classNum = classes.value(0).toInt();
    QVERIFY(!classes.next());
    auto *users = page->findChild<TTreeWidget *>(QStringLiteral("selectUsers"));
    QTreeWidgetItem *studentClass = users->findItem(classNum, TAdminReportsPage::UserClassItem);
    QVERIFY(studentClass);
    clickItem(users, studentClass);
    QString text;
    viewReport(window, teacher, *page, text);
    if (QTest::currentTestFailed())
        return;
    // Robin (student2) never signed in; Sam (student1) did.
    QVERIFY2(text.contains(QLatin1String("Robin")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("Sam")), qPrintable(text));
}

void TstKoldarMainReports::useWindow(TKoldarMain &window, TReportingTeacher &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);

    QAction *about = pages->settingsMenu()->aboutAction();
    QVERIFY(about && about->isVisible());
    about->trigger();
    QVERIFY2(teacher.aboutProblem.isEmpty(), qPrintable(teacher.aboutProblem));

    QString text;
    studentReport(window, teacher, Reports::Type::OverallSummary, text);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(teacher.buttonsWithoutPicture.isEmpty(), qPrintable(teacher.buttonsWithoutPicture.join(QLatin1Char(','))));
    // The topic with its session, time spent and the time of day of the practice.
    const QString row = QStringLiteral("Key Signatures 1 3/4 1:35 %1 14:37")
                            .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
    QVERIFY2(text.contains(row), qPrintable(row + QStringLiteral(" not in: ") + text));
}

QTEST_MAIN(TstKoldarMainReports)
#include "tst_koldar_main_reports.moc"

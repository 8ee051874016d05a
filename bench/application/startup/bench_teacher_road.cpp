// The teacher's road through the main window, signed in through the real login dialog to the
// demo school of the local cloud service, timed per step until the step's page is ready and
// its write is through the service (target: each step under 1 s on this kind of machine):
// People (a class and a student), Library (a question), Courses (a course), Course entries
// (two entries, and the course assigned to the classes), Grading (the table of a handed-in
// test), Reports (the course results report), Export (the course archive) and Import (the
// archive brought in as a copy). Before each timed run the window goes back to the home page,
// so that a step's page is shown again as the teacher comes to it.

#include "bench_widget_main.h"
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/session/xml_import_dialog.h"
#include "application/startup/koldar_main.h"
#include "application/xml_import_export/xml_import_export.h"
#include "content/library/content_question_data.h"
#include "content/reports/report_enums.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/users/admin_users_page.h"
#include "forms/main/main_pages.h"
#include "forms/reports/page/admin_reports_page.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const QString DemoTest = QStringLiteral("Theory Check");

// Runs the events until the condition holds; false after the time (ms) without it.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 30000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// After the sign-in the password dialog is the teacher's to answer; the rest as at the sign-in.
std::optional<int> signedInAnswer(const TScriptedAnswers::TAsked &asking)
{
    if (asking.kind == QLatin1String("TfrmMustChangePassword"))
        return std::nullopt;
    return TSignIn::usualAnswer(asking);
}

// The teacher: signs in through the login dialog, answers the boxes with their first button
// (a new course is then assigned to every class), types a new student's password into the
// password dialog, closes the report preview once it shows and, in the import dialog,
// presses Import and then Close.
class TRoadTeacher : public TSignIn::TUser
{
public:
    using TSignIn::TUser::TUser;

    int previews = 0;
    QString importResult;
    QString passwordToSet;

protected:
    bool answer(QWidget *window) override
    {
        // The new student's password, in both boxes.
        if (fillPasswordDialog(window, passwordToSet))
            return true;
        if (window->inherits("NCReportPreviewWindowKD")) {
            window->setProperty("answered", true);
            ++previews;
            QTimer::singleShot(0, window, &QWidget::close);
            return true;
        }
        auto *dialog = qobject_cast<TXmlImportDialog *>(window);
        if (!dialog)
            return false;
        auto *import = dialog->findChild<QPushButton *>(QStringLiteral("btnImport"));
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("btnClose"));
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("labelError"));
        if (!close->isEnabled() || error->text().isEmpty())
            return false;
        if (!import->isHidden() && import->isEnabled()) {
            pressLater(import);
            return true;
        }
        dialog->setProperty("answered", true);
        importResult = error->text();
        pressLater(close);
        return true;
    }
};

// The demo school served by the local service, and the main window signed in to it as the
// teacher, for the whole run.
struct TTeacherRoad
{
    QString error;
    QTemporaryDir folder;
    TSignIn::TDemoSchool demo;
    TProgramIdentity identity{2};
    std::unique_ptr<TKoldarMain> window;
    std::unique_ptr<TRoadTeacher> teacher;
    TMainPages *pages = nullptr;
    QString archive;

    bool start()
    {
        QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
        if (!demo.start(folder.path(), &error))
            return false;
        // A handed-in test for the grading page, written as the student.
        if (!writeAttempt(demo.accounts.value(QStringLiteral("Student"))))
            return false;
        if (!TSignIn::writeDemoUserFile(folder.path(), demo.peer->port())) {
            error = QStringLiteral("the user file cannot be written");
            return false;
        }
        TScriptedAnswers::install(TSignIn::usualAnswer);
        teacher = std::make_unique<TRoadTeacher>(demo.accounts.value(QStringLiteral("Teacher")));
        bool signedIn = false;
        bool finished = false;
        window = std::make_unique<TKoldarMain>(&identity);
        QObject::connect(window.get(), &TKoldarMain::loginFinished, [&](bool ok) {
            signedIn = ok;
            finished = true;
        });
        if (!waitUntil([&finished] { return finished; }, 120000) || !signedIn) {
            error = QStringLiteral("the teacher's sign-in failed: ") + teacher->boxes.join(QLatin1Char('\n'));
            return false;
        }
        pages = window->findChild<TMainPages *>();
        archive = folder.filePath(QStringLiteral("course.koldar"));
        if (!pages || !waitUntil([this] { return pages->currentPage() && pages->currentPage()->isVisible(); })) {
            error = QStringLiteral("no start page");
            return false;
        }
        TScriptedAnswers::install(signedInAnswer);
        return true;
    }

    bool writeAttempt(const TSignIn::TAccount &student)
    {
        QSqlDatabase database =
            TDatabase::addCloudConnection(QStringLiteral("road-student"), QStringLiteral("DEMO"), student.loginName,
                                          student.password, 2, true, demo.peer->entryPoint().toString(), true);
        if (!database.open()) {
            error = database.lastError().text();
            return false;
        }
        const QString user =
            QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(student.loginName);
        const QStringList statements{
            QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM, LAST_ATTEMPT_NUM) SELECT "
                           "COALESCE(MAX(COURSE_USER_NUM), 0) + 1, %1, (SELECT COURSE_NUM FROM G_COURSE WHERE "
                           "COURSE_NAME = '%2'), 1 FROM G_COURSE_USER")
                .arg(user, DemoTest),
            QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                           "ATTEMPT_RESULT, TEST_SUBMITTED) VALUES ((SELECT MAX(COURSE_USER_NUM) FROM G_COURSE_USER "
                           "WHERE USER_NUM = %1), 1, 6, CURRENT_TIMESTAMP)")
                .arg(user),
            QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                           "GRADING_NUM, GRADING_STATUS) VALUES ((SELECT MAX(COURSE_USER_NUM) FROM G_COURSE_USER "
                           "WHERE USER_NUM = %1), 1, 0, 1)")
                .arg(user)};
        for (const QString &statement : statements) {
            QSqlQuery query(database);
            if (!query.exec(statement)) {
                error = statement + QStringLiteral(": ") + query.lastError().text();
                break;
            }
        }
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("road-student"));
        return error.isEmpty();
    }

    // The home page shown, outside the timing, and no form left open.
    bool goHome()
    {
        return window->formStack().isEmpty() && pages->showPage(STUDENT_HOME_PAGE)
               && waitUntil([this] { return pages->currentPage() && pages->currentPage()->pageId() == STUDENT_HOME_PAGE; });
    }

    // The toolbar's button of the page pressed; the page once it is current and shown.
    TAdminPage *openPage(int pageId)
    {
        QAction *button = pages->toolBarAction(pageId);
        if (!button || !button->isVisible())
            return nullptr;
        button->trigger();
        if (!waitUntil([this, pageId] {
                return pages->currentPage() && pages->currentPage()->pageId() == pageId
                       && pages->currentPage()->isVisible();
            }))
            return nullptr;
        return pages->currentPage();
    }

    TAdminCoursesPage *openCourses()
    {
        auto *page = qobject_cast<TAdminCoursesPage *>(openPage(ADMIN_COURSE_COURSE));
        return page && waitUntil([page] { return page->shownCourse() > 0; }) ? page : nullptr;
    }
};

// A new course made on the page, named and described as the teacher types them; its failure.
QString newCourse(TAdminCoursesPage *page)
{
    static int made = 0;
    const int before = page->shownCourse();
    page->findChild<QAction *>(QStringLiteral("actionNewCourse"))->trigger();
    if (!waitUntil([page, before] { return page->shownCourse() != before && page->shownCourse() >= 1000000; }))
        return QStringLiteral("no new course");
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("courseName"));
    auto *description = page->findChild<QTextEdit *>(QStringLiteral("courseDesc"));
    if (!name || !description)
        return QStringLiteral("no name or description of the course");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Road course %1").arg(++made));
    QTest::keyClicks(description, QStringLiteral("A course of the road."));
    return QString();
}

TTeacherRoad *road(benchmark::State &state)
{
    return startedBenchFixture<TTeacherRoad>(state);
}

// The first value a query reads on the window's own connection, through the service.
QString storedValue(TTeacherRoad &road, const QString &sql)
{
    QSqlQuery query(road.window->session().database());
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("error: ") + query.lastError().text();
    return query.value(0).toString();
}

// Each timed run after the home page; the step returns its failure, empty when it went well,
// and the check, run outside the timing, what it finds wrong with the rows it wrote.
void runStep(benchmark::State &state, const std::function<QString(TTeacherRoad &)> &step,
             const std::function<QString(TTeacherRoad &)> &check = {})
{
    TTeacherRoad *fixture = road(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fixture->goHome()) {
            state.SkipWithError(qPrintable(QStringLiteral("the home page did not come back ")
                                           + fixture->teacher->boxes.join(QLatin1Char('\n'))));
            break;
        }
        fixture->teacher->boxes.clear();
        state.ResumeTiming();
        QString failure = step(*fixture);
        state.PauseTiming();
        if (failure.isEmpty() && check)
            failure = check(*fixture);
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure + QLatin1Char(' ') + fixture->teacher->boxes.join(QLatin1Char('\n'))));
            break;
        }
    }
}

// People: the page with the first class shown, a new class and a new student in it.
void BM_TeacherRoadPeople(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        auto *page = qobject_cast<TAdminClassesPage *>(road.openPage(ADMIN_USER_CLASS));
        if (!page || !waitUntil([page] { return page->shownClass() > 0; }))
            return QStringLiteral("no People page");
        const int before = page->shownClass();
        page->findChild<QAbstractButton *>(QStringLiteral("btnNewClass"))->click();
        if (!waitUntil([page, before] { return page->shownClass() > 0 && page->shownClass() != before; }))
            return QStringLiteral("no new class");
        auto *users = page->findChild<TAdminUsersPage *>();
        auto *newUser = users ? users->findChild<QAbstractButton *>(QStringLiteral("btnNewUser")) : nullptr;
        if (!newUser || !waitUntil([newUser] { return newUser->isEnabled(); }))
            return QStringLiteral("no New User");
        const int userBefore = users->shownUser();
        newUser->click();
        if (!waitUntil([users, userBefore] {
                return users->shownUser() > 0 && users->shownUser() != userBefore && !users->isShowingUser();
            }))
            return QStringLiteral("no new user");
        // Named, and given a password in the password dialog, as the teacher does.
        static int made = 0;
        auto *login = users->findChild<QLineEdit *>(QStringLiteral("leLoginName"));
        auto *password = users->findChild<QAbstractButton *>(QStringLiteral("btnChangePassword"));
        if (!login || !password)
            return QStringLiteral("no login name or password on the users page");
        login->setText(QStringLiteral("roadstudent%1").arg(++made));
        road.teacher->passwordToSet = QStringLiteral("Road-Pass-%1x").arg(made);
        password->click();
        if (!road.teacher->passwordToSet.isEmpty())
            return QStringLiteral("no password dialog");
        return QString();
    }, [](TTeacherRoad &road) -> QString {
        // The student is stored once the page is left; the class at once.
        auto *page = road.window->findChild<TAdminClassesPage *>();
        const QString classes =
            storedValue(road, QStringLiteral("SELECT COUNT(*) FROM G_CLASS WHERE CLASS_NUM = %1").arg(page->shownClass()));
        return classes == QLatin1String("1") ? QString() : QStringLiteral("class not stored: ") + classes;
    });
}

// Library: the page with the library read, a new question named and stored by its editor.
void BM_TeacherRoadLibrary(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        auto *page = qobject_cast<TAdminContentFilePage *>(road.openPage(ADMIN_CONTENT_FILE));
        if (!page || !waitUntil([page] { return TContentQuestionData::instance()->isLoaded() && !page->reloading(); }))
            return QStringLiteral("no Library page");
        page->findChild<QAction *>(QStringLiteral("actionNewQuestion"))->trigger();
        if (!waitUntil([&road] { return !road.window->formStack().isEmpty() && road.window->formStack().constLast()->isVisible(); }))
            return QStringLiteral("no question editor");
        TAdminForm *editor = road.window->formStack().constLast();
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
        auto *presentation = editor->findChild<QRadioButton *>(QStringLiteral("questionTypePresentation"));
        auto *html = editor->findChild<QWidget *>(QStringLiteral("htmlEditor"));
        if (!name || !presentation || !html || !html->findChild<QTextEdit *>())
            return QStringLiteral("not the question editor");
        name->setText(QStringLiteral("Road question"));
        presentation->click();
        // Typed, as the editor takes its instructions from the keys.
        QTest::keyClicks(html->findChild<QTextEdit *>(), QStringLiteral("Listen."));
        editor->close();
        if (!waitUntil([&road] { return road.window->formStack().isEmpty(); }))
            return QStringLiteral("the question editor stayed open");
        return QString();
    });
}

// Courses: the page with the first course shown, a new course made.
void BM_TeacherRoadCourses(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        TAdminCoursesPage *page = road.openCourses();
        if (!page)
            return QStringLiteral("no Courses page");
        if (const QString failure = newCourse(page); !failure.isEmpty())
            return failure;
        return QString();
    });
}

// Course entries: a new course assigned to every class (the page's question answered yes),
// its entries page with two new entries, closed, which stores them.
void BM_TeacherRoadCourseEntries(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        TAdminCoursesPage *page = road.openCourses();
        if (!page)
            return QStringLiteral("no Courses page");
        if (const QString failure = newCourse(page); !failure.isEmpty())
            return failure;
        page->findChild<QAbstractButton *>(QStringLiteral("btnEditEntries"))->click();
        if (!waitUntil([&road] { return !road.window->formStack().isEmpty() && road.window->formStack().constLast()->isVisible(); }))
            return QStringLiteral("no entries page");
        TAdminForm *entries = road.window->formStack().constLast();
        auto *insert = entries->findChild<QAbstractButton *>(QStringLiteral("btnInsertEntry"));
        if (!insert)
            return QStringLiteral("no Insert on the entries page");
        insert->click();
        insert->click();
        entries->close();
        if (!waitUntil([&road] { return road.window->formStack().isEmpty(); }))
            return QStringLiteral("the entries page stayed open");
        return QString();
    }, [](TTeacherRoad &road) -> QString {
        const int courseNum = road.window->findChild<TAdminCoursesPage *>()->shownCourse();
        const QString entries =
            storedValue(road, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1").arg(courseNum));
        const QString classes =
            storedValue(road, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS WHERE COURSE_NUM = %1").arg(courseNum));
        return entries == QLatin1String("2") && classes.toInt() > 0
            ? QString()
            : QStringLiteral("course %1 holds %2 entries and %3 classes").arg(courseNum).arg(entries, classes);
    });
}

// Grading: the page with the handed-in test in its table.
void BM_TeacherRoadGrading(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        TAdminPage *page = road.openPage(ADMIN_GRADING);
        auto *table = page ? page->findChild<TTableWidget *>(QStringLiteral("taskList")) : nullptr;
        if (!table || !waitUntil([table] { return table->rowCount() > 0; }))
            return QStringLiteral("no handed-in test on the Grading page");
        return QString();
    });
}

// Reports: the page, the course results report chosen and viewed until its preview shows.
void BM_TeacherRoadReports(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        auto *page = qobject_cast<TAdminReportsPage *>(road.openPage(ADMIN_REPORT));
        auto *tree = page ? page->findChild<TTreeWidget *>(QStringLiteral("reportTree")) : nullptr;
        if (!tree)
            return QStringLiteral("no Reports page");
        QTreeWidgetItem *report = tree->findItem(int(Reports::Type::CourseOverall), TAdminReportsPage::ReportTypeItem);
        if (!report)
            return QStringLiteral("no course results report");
        tree->setCurrentItem(report);
        const int previews = road.teacher->previews;
        page->findChild<QPushButton *>(QStringLiteral("btnViewReport"))->click();
        if (!waitUntil([&road, previews] { return road.teacher->previews > previews; }))
            return QStringLiteral("no report preview");
        return QString();
    });
}

// Export: the shown course's archive written through the page's Export.
void BM_TeacherRoadExport(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        TAdminCoursesPage *page = road.openCourses();
        if (!page)
            return QStringLiteral("no Courses page");
        QString proposed;
        TScriptedAnswers::install([&proposed](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Export course")) {
                proposed = asking.text;
                return int(QDialog::Accepted);
            }
            return signedInAnswer(asking);
        });
        page->findChild<QAction *>(QStringLiteral("actionExportCourse"))->trigger();
        TScriptedAnswers::install(signedInAnswer);
        if (proposed.isEmpty() || !QFile::exists(proposed))
            return QStringLiteral("no archive written");
        // Kept for the import; the next export proposes the same file again.
        QFile::remove(road.archive);
        return QFile::rename(proposed, road.archive) ? QString() : QStringLiteral("the archive cannot be kept");
    });
}

// Import: the archive of the export brought in as a copy, through the import dialog.
void BM_TeacherRoadImport(benchmark::State &state)
{
    runStep(state, [](TTeacherRoad &road) -> QString {
        if (!QFile::exists(road.archive))
            return QStringLiteral("no archive: run the export first");
        TAdminCoursesPage *page = road.openCourses();
        if (!page)
            return QStringLiteral("no Courses page");
        road.teacher->importResult.clear();
        const int imported = road.window->session().importXml(road.window.get(), TXmlImportExport::Course, road.archive);
        if (imported <= 0)
            return QStringLiteral("import failed: ") + road.teacher->importResult;
        return QString();
    });
}

BENCHMARK(BM_TeacherRoadPeople)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadLibrary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadCourses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadCourseEntries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadGrading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadReports)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeacherRoadImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.info=false"), [] {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        setupSearchPaths();
    });
}

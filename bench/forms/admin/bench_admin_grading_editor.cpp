// Loading a task in the grading editor: an attempt at a test of five library entries of ten
// multiple-choice questions each (50 questions), stored by the test runner, read again by
// the test-grading runner with its grades, the question list built and the first question
// shown, on the embedded engine (target: under 500 ms) and through the local cloud service
// (target: under 1.5 s). Each load is the next of a list of
// tasks naming the same attempt; the editor is not shown, so nothing else loads it.

#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"

#include "../../../tests/content/topics/support/library_fixture.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/grading_task_list.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

constexpr int TestNum = 960;
constexpr int StudentNum = 1000001;
constexpr int TeacherNum = 1000002;
constexpr int Entries = 5;
constexpr int QuestionsPerEntry = 10;
constexpr int Loads = 20;

QStringList testStatements()
{
    QStringList statements{
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 0, 'ann', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 3, 'tom', 1)")
            .arg(TeacherNum),
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME, "
                       "DRILL_OPTIONS_NUM) VALUES (%1, 'Cadences', 1, 2, 1, %1)")
            .arg(TestNum)};
    for (int entry = 1; entry <= Entries; ++entry) {
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
                                     "VALUES (%1, %2, 4, 'Part %2')")
                          .arg(TestNum)
                          .arg(entry)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, "
                                     "MARKS_PER_QUESTION, CONTENT_QUESTIONS_RANDOM) VALUES (%1, %2, %3, 10, 0)")
                          .arg(TestNum)
                          .arg(entry)
                          .arg(QuestionsPerEntry);
        for (int seq = 1; seq <= QuestionsPerEntry; ++seq)
            statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, "
                                         "QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (%1, %2, %3, %4)")
                              .arg(TestNum)
                              .arg(entry)
                              .arg(seq)
                              .arg(300 + (entry - 1) * QuestionsPerEntry + seq);
    }
    return statements;
}

// The attempt and its tasks on the database that sessions() gives; Through says whether
// that is a connection to the local cloud service (serving a database with the test's
// rows) or the embedded library database.
template <bool Through>
struct TAttemptFixture
{
    TLibraryFixture library;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QString servicePath;
    QSqlDatabase cloud;
    TAppSession studentSession;
    TAppSession teacherSession;
    QList<TCourseGrading::GradingTask> tasks;
    std::unique_ptr<TAdminGradingEditor> editor;
    QString error;

    bool openDatabases()
    {
        if (!Through)
            return library.open(error, testStatements());
        // The library questions live in the program; the service holds the test and attempts.
        if (!library.open(error))
            return false;
        const QString folder = QFileInfo(library.database().databaseName()).absolutePath();
        servicePath = QDir(folder).filePath(QStringLiteral("service.fdb"));
        peer = TCloudPeerFixture::trustAndServe(authority, transport, folder, QStringLiteral("bench"), servicePath,
                                                testStatements(), &error);
        if (!peer)
            return false;
        cloud = TCloudPeerFixture::openConnection(QStringLiteral("bench-grading-editor-cloud"), *peer, &error);
        return cloud.isOpen();
    }

    QSqlDatabase sessionDatabase() const { return Through ? cloud : library.database(); }

    bool start()
    {
        if (!openDatabases())
            return false;
        for (TAppSession *session : {&studentSession, &teacherSession}) {
            session->setDatabase(sessionDatabase());
            auto syllabus = TSyllabusPtr::create();
            syllabus->syllabusNum = TClass::DefaultSyllabusNum;
            syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
            session->syllabi()->append(syllabus);
        }
        TUser student;
        student.userNum = StudentNum;
        studentSession.setCurrentUser(student, false, false);
        TUser teacher;
        teacher.userNum = TeacherNum;
        teacher.access = TUserAccessLevel::Teacher;
        teacherSession.setCurrentUser(teacher, false, false);
        for (int questionNum = 301; questionNum <= 300 + Entries * QuestionsPerEntry; ++questionNum) {
            const TContentQuestionPtr question = library.addQuestion(questionNum, TDrill::Question::MultipleChoice);
            TLibraryFixture::addChoice(question, QStringLiteral("Perfect"), true);
            TLibraryFixture::addChoice(question, QStringLiteral("Plagal"), false);
        }
        QWidget window;
        {
            TTestRunner run(&studentSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
            if (!run.startTest(TestNum, false, false)) {
                error = run.taskResult.fullMessage();
                return false;
            }
        }
        // The attempt made submitted and its questions answered.
        const QSqlDatabase database = sessionDatabase();
        for (const QString &sql :
             {QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 6, TEST_SUBMITTED = CURRENT_TIMESTAMP"),
              QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                             "GRADING_NUM, GRADING_STATUS) VALUES (1, 1, 0, 1) MATCHING (COURSE_USER_NUM, "
                             "COURSE_ATTEMPT_NUM, GRADING_NUM)"),
              QStringLiteral("UPDATE G_COURSE_RESULT_QUESTION SET QUESTION_ACTION = 2")}) {
            if (!TPackagedTestDatabase::run(database, sql)) {
                error = sql;
                return false;
            }
        }
        TTaskResult result;
        TCourseGrading::GradingTaskFilter filter;
        filter.attempts.insert({1, 1});
        QList<TCourseGrading::GradingTask> found;
        if (!TCourseGrading::getGradingTaskList(result, database, TCourseGrading::GradingStatus::Any, {}, filter,
                                                found)
            || found.size() != 1) {
            error = result.isOk() ? QStringLiteral("the attempt is not a grading task") : result.fullMessage();
            return false;
        }
        for (int load = 0; load < Loads; ++load)
            tasks.append(found.constFirst());
        editor = std::make_unique<TAdminGradingEditor>(&teacherSession, &tasks, gemGrade, nullptr);
        return true;
    }
};

} // namespace

template <bool Through>
static void loadTasks(benchmark::State &state)
{
    TAttemptFixture<Through> *fixture = startedBenchFixture<TAttemptFixture<Through>>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        if (fixture->editor->taskIndex() + 1 >= fixture->tasks.size()) {
            state.SkipWithError("no task left to load");
            break;
        }
        fixture->editor->setupNextTask();
        state.PauseTiming();
        if (fixture->editor->allQuestions().size() != Entries * QuestionsPerEntry) {
            state.SkipWithError("the attempt's questions were not all listed");
            break;
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
static void BM_GradingEditorLoadsATask(benchmark::State &state)
{
    loadTasks<false>(state);
}
BENCHMARK(BM_GradingEditorLoadsATask)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Loads - 1);

// The same through the local cloud service (target: under 1.5 s).
static void BM_GradingEditorLoadsATaskThroughTheService(benchmark::State &state)
{
    loadTasks<true>(state);
}
BENCHMARK(BM_GradingEditorLoadsATaskThroughTheService)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Loads - 1);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        TProgramSettings::instance()->mDatabaseCloud = false;
        // The student's start of the test is answered Yes; an error box of the editor is closed
        // and shows in the log.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            if (asked.kind == QLatin1String("question"))
                return QMessageBox::Yes;
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return QMessageBox::Ok;
        });
    });
}

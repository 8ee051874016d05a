// Loading a task in the grading editor: an attempt at a test of five library entries of ten
// multiple-choice questions each (50 questions), stored by the test runner, read again by
// the test-grading runner with its grades, the question list built and the first question
// shown, on the embedded engine (target: under 500 ms) and through the local cloud service
// (target: under 1.5 s), against isql-fb running the same reads on a copy of the embedded
// file (the peer: the service within twice its time). Each load is the next of a list of
// tasks naming the same attempt; the editor is not shown, so nothing else loads it.

#include "../../content/packaged_bench_database.h"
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

// This is the number of the test and also of its drill options row, which is why the options reads
// in isqlScript() can use the same placeholder as the course reads.
constexpr int TestNum = 960;
// Both users are inserted by testStatements() and set on the sessions in start(), so the rows and
// the signed-in users agree.
constexpr int StudentNum = 1000001;
constexpr int TeacherNum = 1000002;
// The seeded entries, the library questions and the check in loadTasks() all follow these two
// counts: 5 * 10 = 50 questions.
constexpr int Entries = 5;
constexpr int QuestionsPerEntry = 10;
// This is the length of the task list. Counting from task 0, twenty tasks allow nineteen steps to
// a next one, hence the Loads - 1 iterations of the editor benchmarks.
constexpr int Loads = 20;

QStringList testStatements()
{
    // Rows are listed before the rows that refer to them: the options before the chord symbol and
    // the course, the course before its entries, and each entry before its questions.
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
        // QString::arg() replaces every occurrence of a placeholder, so the entry number fills
        // both the key and the title: entry 3 becomes 'Part 3'.
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
                                     "VALUES (%1, %2, 4, 'Part %2')")
                          .arg(TestNum)
                          .arg(entry)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, "
                                     "MARKS_PER_QUESTION, CONTENT_QUESTIONS_RANDOM) VALUES (%1, %2, %3, 10, 0)")
                          .arg(TestNum)
                          .arg(entry)
                          .arg(QuestionsPerEntry);
        // The question number is 300 + (entry - 1) * 10 + seq. Entry 1 starts at 301, entry 2 at
        // 311, and entry 5 ends at 350. The loop in start() that adds the library questions must
        // cover the same range, or entries would name questions that do not exist.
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

// The selects of one load, in the order the editor sends them, with the attempt's numbers
// in place of the bound values.
QByteArray isqlScript()
{
    // The literal 1 for the course user and for the attempt matches the {1, 1} that start()
    // filters by: the attempt is expected to be the first one stored in a fresh database. A second
    // attempt stored earlier would make these reads miss the one the editor loads. When the
    // editor's reads change, this script has to follow by hand, or the comparison is no longer
    // between equal work.
    const QString script = QStringLiteral(
        "select cu.COURSE_USER_NUM, cu.LAST_ATTEMPT_NUM, cu.LAST_ENTRY_NUM, cu.LAST_ENTRY_ATTEMPT_NUM, "
        "sum(cat.TIME_SPENT_MSECS), cu.LAST_ENTRY_QUESTION_INDEX from G_COURSE_USER cu left join "
        "G_COURSE_ATTEMPT_TIME cat on cat.COURSE_USER_NUM = cu.COURSE_USER_NUM and cat.COURSE_ATTEMPT_NUM = 1 "
        "where cu.USER_NUM = %1 and cu.COURSE_NUM is null and cu.COURSE_ENTRY_NUM is null and cu.TEST_NUM = %2 "
        "group by cu.COURSE_USER_NUM, cu.LAST_ATTEMPT_NUM, cu.LAST_ENTRY_NUM, cu.LAST_ENTRY_ATTEMPT_NUM, "
        "cu.LAST_ENTRY_QUESTION_INDEX;\n"
        "select ca.ATTEMPT_RESULT, ca.USE_STORED_MARKS from G_COURSE_USER cu left join G_COURSE_ATTEMPT ca on "
        "ca.COURSE_USER_NUM = cu.COURSE_USER_NUM and ca.COURSE_ATTEMPT_NUM = 1 where cu.COURSE_USER_NUM = 1;\n"
        "select * from G_COURSE_RESULT where COURSE_USER_NUM = 1 and COURSE_ATTEMPT_NUM = 1 order by "
        "COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM;\n"
        "select Q.COURSE_USER_NUM, Q.COURSE_ATTEMPT_NUM, Q.ENTRY_NUM, Q.ENTRY_ATTEMPT_NUM, Q.DRILL_QUESTION_NUM, "
        "Q.QUESTION_NUM, Q.QUESTION_ACTION, Q.QUESTION_ATTEMPT_STARTED, Q.TIME_SPENT_MSECS, Q.PLAYS_USED, "
        "Q.PLAYS2_USED, Q.RECORDS_USED, Q.AUTO_GRADED, Q.QUESTION, Q.ASSESSOR, Q.ANSWER, QG.GRADING_NUM, "
        "QG.COMPLEX_EXPECTED, QG.COMPLEX_CORRECT, QG.COMPLEX_INCORRECT, QG.COMPLEX_MARKS from "
        "G_COURSE_RESULT_QUESTION Q left join G_COURSE_RESULT_Q_GRADE QG on QG.COURSE_USER_NUM = "
        "Q.COURSE_USER_NUM and QG.COURSE_ATTEMPT_NUM = Q.COURSE_ATTEMPT_NUM and QG.ENTRY_NUM = Q.ENTRY_NUM and "
        "QG.ENTRY_ATTEMPT_NUM = Q.ENTRY_ATTEMPT_NUM and QG.DRILL_QUESTION_NUM = Q.DRILL_QUESTION_NUM where "
        "Q.COURSE_USER_NUM = 1 and Q.COURSE_ATTEMPT_NUM = 1 and (QG.GRADING_NUM = 0 OR QG.GRADING_NUM IS NULL) "
        "order by Q.ENTRY_NUM, Q.ENTRY_ATTEMPT_NUM, Q.DRILL_QUESTION_NUM, QG.GRADING_NUM;\n"
        "SELECT GM.MAX_GRADING, CAG.GRADING_STATUS FROM (SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
        "MAX(GRADING_NUM) AS MAX_GRADING FROM G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = 1 AND "
        "COURSE_ATTEMPT_NUM = 1 GROUP BY COURSE_USER_NUM, COURSE_ATTEMPT_NUM) GM JOIN G_COURSE_ATTEMPT_GRADING "
        "CAG ON CAG.COURSE_USER_NUM = GM.COURSE_USER_NUM AND CAG.COURSE_ATTEMPT_NUM = GM.COURSE_ATTEMPT_NUM AND "
        "CAG.GRADING_NUM = GM.MAX_GRADING;\n"
        "SELECT CA.USE_STORED_MARKS, COALESCE(CAG.GRADING_TIME, CA.TEST_SUBMITTED) AS TSTAMP, CAG.GRADING_NUM, "
        "CAG.GRADING_USER_NUM, CQG.ENTRY_NUM, CQG.ENTRY_ATTEMPT_NUM, CQG.DRILL_QUESTION_NUM, "
        "CQG.COMPLEX_EXPECTED, CQG.COMPLEX_CORRECT, CQG.COMPLEX_INCORRECT, CQG.COMPLEX_MARKS, "
        "CQG.GRADING_REMARKS, CQG.PRIVATE_REMARKS, CRQ.QUESTION_ACTION FROM G_COURSE_RESULT_Q_GRADE CQG JOIN "
        "G_COURSE_RESULT_QUESTION CRQ ON CRQ.COURSE_USER_NUM = CQG.COURSE_USER_NUM AND CRQ.COURSE_ATTEMPT_NUM = "
        "CQG.COURSE_ATTEMPT_NUM AND CRQ.ENTRY_NUM = CQG.ENTRY_NUM AND CRQ.ENTRY_ATTEMPT_NUM = "
        "CQG.ENTRY_ATTEMPT_NUM AND CRQ.DRILL_QUESTION_NUM = CQG.DRILL_QUESTION_NUM JOIN G_COURSE_ATTEMPT_GRADING "
        "CAG ON CAG.COURSE_USER_NUM = CQG.COURSE_USER_NUM AND CAG.COURSE_ATTEMPT_NUM = CQG.COURSE_ATTEMPT_NUM AND "
        "CAG.GRADING_NUM = CQG.GRADING_NUM JOIN G_COURSE_ATTEMPT CA ON CA.COURSE_USER_NUM = CQG.COURSE_USER_NUM "
        "AND CA.COURSE_ATTEMPT_NUM = CQG.COURSE_ATTEMPT_NUM JOIN G_COURSE_USER CU ON CU.COURSE_USER_NUM = "
        "CQG.COURSE_USER_NUM WHERE CA.COURSE_USER_NUM = 1 AND CA.COURSE_ATTEMPT_NUM = 1 ORDER BY CQG.ENTRY_NUM, "
        "CQG.ENTRY_ATTEMPT_NUM, CQG.DRILL_QUESTION_NUM, CAG.GRADING_NUM;\n"
        "select c.*, (select max(ce.ENTRY_NUM) from G_COURSE_ENTRY ce where ce.COURSE_NUM = c.COURSE_NUM) as "
        "INITIAL_ENTRY_COUNT, (select sum(ce.TIME_LIMIT_SECS) from G_COURSE_ENTRY ce where ce.COURSE_NUM = "
        "c.COURSE_NUM) as TOTAL_ENTRY_TIME from G_COURSE c where (c.course_num = %2) order by c.COURSE_NUM;\n"
        "select * from G_COURSE_TIMESLOT order by COURSE_NUM, START_DATE_TIME, END_DATE_TIME;\n"
        "select c.COURSE_NUM, cc.COUNTRY from G_COURSE c, G_COURSE_COUNTRY cc where (c.course_num = %2) and "
        "cc.course_num = c.course_num order by c.COURSE_NUM, cc.COUNTRY;\n"
        "select c.COURSE_NUM, i.INTEREST_NUM from G_COURSE c join L_INTEREST_COURSE i on i.course_num = "
        "c.course_num where (c.course_num = %2) order by c.COURSE_NUM;\n"
        "select gdo.* from G_DRILL_OPTIONS gdo where gdo.DRILL_OPTIONS_NUM = %2;\n"
        "select gss.* from G_DRILL_SOLFEGE gss where gss.DRILL_OPTIONS_NUM = %2 order by gss.SYLLABLES_MOVABLE;\n"
        "select cs.* from G_DRILL_CHORD_SYMBOL cs where cs.DRILL_OPTIONS_NUM = %2 order by cs.SYMBOL_NUM;\n"
        "select cs.* from G_DRILL_TIME_SIG_GROUPING cs where cs.DRILL_OPTIONS_NUM = %2 order by cs.TIME_SIG_NUM, "
        "cs.GROUPING_NUM;\n"
        "select ge.*, ged.*, gl.syllabus_num, gl.topic_num, gl.use_content_percentage, geo.options as "
        "options_json, geo.options_blob from g_course_entry ge left join g_course_entry_drill ged on "
        "ged.course_num = ge.course_num and ged.entry_num = ge.entry_num left join g_course_entry_options geo on "
        "geo.course_num = ged.course_num and geo.entry_num = ged.entry_num left join g_level gl on "
        "gl.level_def_num = ged.level_def_num where ge.course_num = %2 order by ge.entry_num;\n"
        "select * from g_course_entry_question where course_num = %2 order by entry_num, question_seq_num;\n"
        "select * from g_course_entry_figured_chord where course_num = %2 order by entry_num, chord_num;\n");
    // The student fills %1 and the test fills each %2. A percent sign followed by a digit in newly
    // added SQL would be taken for a placeholder as well.
    return script.arg(StudentNum).arg(TestNum).toUtf8();
}

// The attempt and its tasks on the database that sessions() gives; Through says whether
// that is a connection to the local cloud service (serving a database with the test's
// rows) or the embedded library database.
template <bool Through>
struct TAttemptFixture
{
    // Declared first and so destroyed last: when a service is used, its database file lies in the
    // library's folder, and the peer has to be gone before that folder's owner is.
    TLibraryFixture library;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QString servicePath;
    QSqlDatabase cloud;
    TAppSession studentSession;
    TAppSession teacherSession;
    // The editor is given a pointer to this list and to the teacher's session. Both are declared
    // before it, so they are destroyed after it.
    QList<TCourseGrading::GradingTask> tasks;
    std::unique_ptr<TAdminGradingEditor> editor;
    QTemporaryDir isqlFolder;
    // Filled only for the embedded database; it stays empty when the fixture goes through the
    // service.
    QString isqlCopy;
    QString error;

    // With the embedded engine, one database holds both the library and the test's rows. Through
    // the service there are two: the library is opened without the test statements, and these go
    // into the file that is served.
    bool openDatabases()
    {
        if (!Through)
            return library.open(error, testStatements());
        // The library questions live in the program; the service holds the test and attempts.
        if (!library.open(error))
            return false;
        // The service's file is placed beside the library's own, in a folder that is already
        // there.
        const QString folder = QFileInfo(library.database().databaseName()).absolutePath();
        servicePath = QDir(folder).filePath(QStringLiteral("service.fdb"));
        peer = TCloudPeerFixture::trustAndServe(authority, transport, folder, QStringLiteral("bench"), servicePath,
                                                testStatements(), &error);
        if (!peer)
            return false;
        cloud = TCloudPeerFixture::openConnection(QStringLiteral("bench-grading-editor-cloud"), *peer, &error);
        return cloud.isOpen();
    }

    // Every later step asks here for its database, so the rest of start() is the same for both
    // variants.
    QSqlDatabase sessionDatabase() const { return Through ? cloud : library.database(); }

    // The steps build on each other: databases, sessions, library questions, the stored attempt,
    // its submission and finally the task list and the editor. Each failure that is found returns
    // false at once, so later steps can rely on earlier ones.
    bool start()
    {
        if (!openDatabases())
            return false;
        // Both sessions get the same database and each its own syllabus object, so a change made
        // through one session's syllabus does not show in the other's.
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
        // Only the teacher gets an access level here; the student keeps the default of TUser.
        teacher.access = TUserAccessLevel::Teacher;
        teacherSession.setCurrentUser(teacher, false, false);
        // Adds questions 301 to 350, the numbers that testStatements() gave to the entries, before
        // the runner starts the test that names them. Each gets two choices, one of them flagged
        // true.
        for (int questionNum = 301; questionNum <= 300 + Entries * QuestionsPerEntry; ++questionNum) {
            const TContentQuestionPtr question = library.addQuestion(questionNum, TDrill::Question::MultipleChoice);
            TLibraryFixture::addChoice(question, QStringLiteral("Perfect"), true);
            TLibraryFixture::addChoice(question, QStringLiteral("Plagal"), false);
        }
        // Declared outside the inner block so that it outlives the runner, which holds its
        // address.
        QWidget window;
        {
            // The block ends the runner before the updates below, so nothing it does while being
            // destroyed can come after them.
            TTestRunner run(&studentSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
            // The question asked at the start of the test is answered by the script installed in
            // main(); no one has to click.
            if (!run.startTest(TestNum, false, false)) {
                error = run.taskResult.fullMessage();
                return false;
            }
        }
        // The attempt made submitted and its questions answered.
        const QSqlDatabase database = sessionDatabase();
        // The two plain updates have no WHERE clause and change every row of their table, which
        // suits a database holding a single attempt. The grading row is written with UPDATE OR
        // INSERT, so it makes no difference whether the runner already stored one. On failure the
        // statement itself becomes the error text.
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
        // The pair is the course user and the attempt, the same keys as in the grading row written
        // above.
        filter.attempts.insert({1, 1});
        QList<TCourseGrading::GradingTask> found;
        // There are two ways to fail: the read itself, or a read that succeeds without giving
        // exactly one task. The result tells them apart, so the error carries either the database
        // message or the fixed text.
        if (!TCourseGrading::getGradingTaskList(result, database, TCourseGrading::GradingStatus::Any, {}, filter,
                                                found)
            || found.size() != 1) {
            error = result.isOk() ? QStringLiteral("the attempt is not a grading task") : result.fullMessage();
            return false;
        }
        // The copy is taken only now, after the attempt was stored and marked as submitted, so
        // isql reads the same rows as the editor. The service variant needs none, as the isql
        // benchmark uses the embedded fixture.
        if (!Through) {
            QSqlDatabase embedded = library.database();
            isqlCopy = copyForIsql(embedded, isqlFolder, error);
            if (isqlCopy.isEmpty())
                return false;
        }
        // The same task is repeated, so every step to a next task loads the same attempt and the
        // rounds can be compared.
        for (int load = 0; load < Loads; ++load)
            tasks.append(found.constFirst());
        // The list is filled before the editor receives its address, and nothing is appended to it
        // afterwards.
        editor = std::make_unique<TAdminGradingEditor>(&teacherSession, &tasks, gemGrade, nullptr);
        return true;
    }
};

} // namespace

// Each round moves the editor one task forward, and only that call is timed. The flag selects the
// fixture type, so the embedded and the service benchmark share this body but not their databases.
template <bool Through>
static void loadTasks(benchmark::State &state)
{
    TAttemptFixture<Through> *fixture = startedBenchFixture<TAttemptFixture<Through>>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        // The index of the next task must lie inside the list: with 20 tasks, index 19 is the last
        // and a further step is refused. The library does not leave the loop by itself after
        // SkipWithError(), so the break is needed here and below.
        if (fixture->editor->taskIndex() + 1 >= fixture->tasks.size()) {
            state.SkipWithError("no task left to load");
            break;
        }
        fixture->editor->setupNextTask();
        // The check and the event handling below stay out of the measured time.
        state.PauseTiming();
        // A load that fails or ends early would look fast, so all 50 questions have to be listed
        // for the round to count.
        if (fixture->editor->allQuestions().size() != Entries * QuestionsPerEntry) {
            state.SkipWithError("the attempt's questions were not all listed");
            break;
        }
        // Events the load left in the queue are handled while the clock is stopped, so they do not
        // run into the next round's time.
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
static void BM_GradingEditorLoadsATask(benchmark::State &state)
{
    loadTasks<false>(state);
}
// The count is fixed because each round uses up a task; left to itself, the library would choose
// its own number of rounds and could run past the end of the list.
BENCHMARK(BM_GradingEditorLoadsATask)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Loads - 1);

// The same through the local cloud service (target: under 1.5 s).
static void BM_GradingEditorLoadsATaskThroughTheService(benchmark::State &state)
{
    loadTasks<true>(state);
}
// Limited by the length of the task list in the same way. Real time matters here because the wait
// for the service is part of a load, though it costs this process little CPU time.
BENCHMARK(BM_GradingEditorLoadsATaskThroughTheService)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Loads - 1);

// isql-fb running the reads of one load on a copy of the embedded file, output thrown away.
static void BM_IsqlSameReads(benchmark::State &state)
{
    // A null fixture means the start did not succeed, and nothing is run. The fixture type is that
    // of the embedded editor benchmark, so the file behind the copy is prepared by the same steps.
    if (TAttemptFixture<false> *fixture = startedBenchFixture<TAttemptFixture<false>>(state))
        isqlSelects(state, fixture->isqlCopy, isqlScript());
}
// No fixed count is needed: these reads use up nothing, so the library can repeat them until the
// time is steady.
BENCHMARK(BM_IsqlSameReads)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        // The settings are made once here for all three benchmarks, rather than in the fixture as
        // the attempt is.
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        TProgramSettings::instance()->mDatabaseCloud = false;
        // The student's start of the test is answered Yes; an error box of the editor is closed
        // and shows in the log.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            // Questions return before the log line, so only other kinds of box appear in the
            // output. Without the Yes, startTest() would not get the agreement it asks for.
            if (asked.kind == QLatin1String("question"))
                return QMessageBox::Yes;
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return QMessageBox::Ok;
        });
    });
}

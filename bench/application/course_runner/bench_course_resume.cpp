// A student going on with a long course: the stored attempt read back and the next entry's
// first question shown, on a copy of the packaged database and through the cloud stand-in
// signed in as the student; and the end of a drill entry up to the next one's first question.

#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "application/course_runner/course_runner.h"
#include "application/course_runner/course_runner_question.h"
#include "application/course_runner/question_runner_base.h"
#include "application/session/app_session.h"
#include "content/library/content_question_data.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

constexpr int CourseNum = 980;
constexpr int DrillOptionsNum = 980;
// The supplied syllabus whose chord symbols the course's drill options take.
constexpr int SuppliedOptionsNum = 47;
constexpr int StudentNum = 1000600;
constexpr int FirstQuestionNum = 1000001;
constexpr int Entries = 20;
constexpr int Questions = 25;
// Entries 1 to 14 are passed; the course goes on at entry 15.
constexpr int FinishedEntries = 14;
constexpr int ResumedEntry = FinishedEntries + 1;

const TCloudPeerProcess::Account Student{QStringLiteral("nina"), QStringLiteral("nina's password"), 0};

// A course of 20 library drills of 25 multiple-choice questions of the school's own library,
// each entry asking its own questions, with drill options that name the chord symbols.
QStringList courseStatements()
{
    return {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(DrillOptionsNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) "
                       "SELECT %1, SYMBOL_NUM, ENABLED FROM G_DRILL_CHORD_SYMBOL WHERE DRILL_OPTIONS_NUM = %2")
            .arg(DrillOptionsNum)
            .arg(SuppliedOptionsNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "DRILL_OPTIONS_NUM) VALUES (%1, 'Intervals term', 0, 0, 3, 1, %2)")
            .arg(CourseNum)
            .arg(DrillOptionsNum),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE E INTEGER = 1; DECLARE Q INTEGER; DECLARE N INTEGER; BEGIN "
            "WHILE (E <= %2) DO BEGIN "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, :E, 4); "
            "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, :E, %3); "
            "Q = 1; "
            "WHILE (Q <= %3) DO BEGIN "
            "N = %4 + (:E - 1) * %3 + :Q - 1; "
            "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, INSTRUCTIONS, QUESTION_TYPE, "
            "CHOICE_POSITION_RANDOM, EDITABLE) VALUES (:N, 2, 'Interval ' || :N, 'Choose the interval.', 0, 0, 1); "
            "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
            "VALUES (:N, 1, 1, 'Major third', 1); "
            "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
            "VALUES (:N, 2, 2, 'Minor third', 0); "
            "INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
            "VALUES (%1, :E, :Q, :N); "
            "Q = Q + 1; END "
            "E = E + 1; END END")
            .arg(CourseNum)
            .arg(Entries)
            .arg(Questions)
            .arg(FirstQuestionNum)};
}

void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The drill engine's question, assessor and answer of each asked question of an entry,
// answered rightly, as the library drill leaves them.
QString answerEntry(TCourseRunner &runner, int entryNum)
{
    const TCourseRunnerEntryPtr entry = runner.entries.at(entryNum - 1);
    const QList<int> numbers = entry->entryQuestionNums();
    TGenericTopic topic(FirstQuestionNum);
    TGenericDrill drill(&topic, nullptr);
    TGenericLevel level;
    level.questionSequence = numbers;
    drill.setSingleLevel(&level, numbers);
    level.questionSequence = numbers;
    drill.options = runner.course->drillOptions;
    TGenericDrillInfo engine(&drill);
    const QDateTime started = QDateTime::currentDateTime().addSecs(-600);
    for (qsizetype i = 0; i < entry->questions.size(); ++i) {
        TCourseRunnerQuestion &record = *entry->questions.at(i);
        auto question = QSharedPointer<TDrill::Question>::create();
        auto assessor = QSharedPointer<TGenericDrillAssessor>::create();
        drill.counters.que = int(i);
        QString error = engine.generateQuestion();
        TTaskResult result;
        if (error.isEmpty() && !engine.getQuestion(*question, *assessor, result))
            error = result.fullMessage();
        if (!error.isEmpty())
            return QStringLiteral("entry %1, question %2: %3").arg(entryNum).arg(i + 1).arg(error);
        auto answer = QSharedPointer<TDrill::UserAnswer>::create();
        answer->choice = 0;
        answer->elapsed = 6000 + int(i);
        record.question = question;
        record.assessor = assessor;
        record.answer = answer;
        record.state = TDrill::ContentInfo::qsCompleted;
        record.startTime = started.addSecs(20 * i);
        record.timeSpentMs = 6000;
        record.playsUsed = 1;
        record.complexExpected = 1;
        record.complexCorrect = 1;
    }
    const int asked = int(entry->questions.size());
    entry->counters.que = asked;
    entry->counters.att = asked;
    entry->counters.cor = asked;
    entry->counters.cxexp = asked;
    entry->counters.cxcor = asked;
    entry->startTime = started;
    entry->elapsedMs = asked * 6000;
    return QString();
}

// The course and a student's attempt of it in one database: the embedded engine's copy of
// the packaged database, or the stand-in's school database with the student signed in.
struct TResumeDatabase
{
    QString error;
    QSqlDatabase database;
    TAppSession session;
    QWidget window;
    // The embedded copy.
    std::unique_ptr<TPackagedTestDatabase> copies;
    // The stand-in's.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;

    ~TResumeDatabase()
    {
        const QString name = database.connectionName();
        session.setDatabase(QSqlDatabase());
        database.close();
        database = QSqlDatabase();
        if (peer) {
            QSqlDatabase::removeDatabase(name);
            peer.reset();
        }
        copies.reset();
    }

    bool open(bool cloud)
    {
        window.resize(900, 700);
        int userNum = StudentNum;
        if (!cloud) {
            copies = std::make_unique<TPackagedTestDatabase>(QStringLiteral("course_resume"));
            QStringList statements = courseStatements();
            statements.prepend(QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) "
                                              "VALUES (%1, 1, 'Nina', 1)")
                                   .arg(StudentNum));
            database = copies->isValid() ? copies->open(statements) : QSqlDatabase();
            if (!database.isOpen()) {
                error = QStringLiteral("the packaged database does not open");
                return false;
            }
        } else {
            if (!folder.isValid()) {
                error = QStringLiteral("no temporary folder");
                return false;
            }
            const QString path = folder.filePath(QStringLiteral("school.fdb"));
            if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("resume"), settings,
                                                   &error)
                || !TCloudPeerFixture::prepareDatabase(path, {Student}, courseStatements(), &error))
                return false;
            peer = TCloudPeerFixture::serve(path, authority, &error);
            if (!peer)
                return false;
            database = TDatabase::addCloudConnection(QStringLiteral("resume-student"), QStringLiteral("DEMO"),
                                                     Student.loginName, Student.password, 2, true,
                                                     peer->entryPoint().toString(), true);
            if (!database.open()) {
                error = database.lastError().text();
                return false;
            }
            userNum = TPackagedTestDatabase::value(
                          database, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'")
                                        .arg(Student.loginName))
                          .toInt();
            if (userNum < 1) {
                error = QStringLiteral("the student's row cannot be read");
                return false;
            }
        }
        session.setDatabase(database);
        session.currentUser()->userNum = userNum;
        TTaskResult result;
        if (TChordData::instance()->chords.isEmpty() && !TChordData::instance()->readDB(result, database)) {
            error = result.fullMessage();
            return false;
        }
        return writeAttempt();
    }

    // The student's first attempt, begun through the runner and with entries 1 to 14
    // answered and stored by its own writer.
    bool writeAttempt()
    {
        auto runner = makeRunner();
        if (!runner->startCourse(CourseNum, false, false)) {
            error = runner->taskResult.fullMessage();
            return false;
        }
        for (int n = 1; n <= FinishedEntries; ++n) {
            error = answerEntry(*runner, n);
            if (!error.isEmpty())
                return false;
            runner->curEntryNum = n;
            runner->currentEntry = runner->entries.at(n - 1);
            runner->currentEntry->entryAttemptNum = 1;
            runner->entryAttemptNum = 1;
            runner->questionIndex = Questions - 1;
            if (!runner->writeEntryResult(cdaContinue, true)) {
                error = runner->taskResult.fullMessage();
                return false;
            }
        }
        runner.reset();
        deliverDeferredDeletes();
        const int stored = storedQuestionRows();
        if (stored != FinishedEntries * Questions) {
            error = QStringLiteral("%1 question rows stored, %2 wanted").arg(stored).arg(FinishedEntries * Questions);
            return false;
        }
        return true;
    }

    // Takes the stored attempt back to entries 1 to 14 passed, after runs that ended later
    // entries; false with the reason in error.
    bool restoreAttempt()
    {
        for (const QString &sql :
             {QStringLiteral("DELETE FROM G_COURSE_RESULT_Q_GRADE WHERE ENTRY_NUM > %1"),
              QStringLiteral("DELETE FROM G_COURSE_RESULT_QUESTION WHERE ENTRY_NUM > %1"),
              QStringLiteral("DELETE FROM G_COURSE_RESULT WHERE ENTRY_NUM > %1"),
              QStringLiteral("UPDATE G_COURSE_USER SET LAST_ENTRY_NUM = %1, LAST_ENTRY_ATTEMPT_NUM = 1")}) {
            if (!TPackagedTestDatabase::run(database, sql.arg(FinishedEntries))) {
                error = sql.arg(FinishedEntries) + QStringLiteral(" failed");
                return false;
            }
        }
        return true;
    }

    int storedQuestionRows() const
    {
        return TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT_QUESTION"))
            .toInt();
    }

    std::unique_ptr<TCourseRunner> makeRunner()
    {
        return std::make_unique<TCourseRunner>(&session, &window, &window, nullptr, TLtiTaskPtr(), true);
    }
};

// The two fixtures, each started on first use and freed with the application.
struct TEmbeddedResume : TResumeDatabase
{
    bool start() { return open(false); }
};

struct TCloudResume : TResumeDatabase
{
    bool start() { return open(true); }
};

// Empty when the runner has the stored answers and the library questions of every entry
// and shows the first question of entry entryNum, else what is amiss.
QString firstQuestionShown(const TCourseRunner &runner, int entryNum)
{
    if (!runner.taskResult.isOk())
        return runner.taskResult.fullMessage();
    const TCourseRunnerEntry &passed = *runner.entries.at(entryNum - 2);
    if (!runner.questionsRestored || passed.questions.size() != Questions || !passed.questions.constLast()->answer
        || !passed.questions.constLast()->assessor)
        return QStringLiteral("the stored answers were not restored");
    if (!TContentQuestionData::instance()->findQuestion(FirstQuestionNum + Entries * Questions - 1))
        return QStringLiteral("the library questions were not read");
    TDrillForm *form = runner.questionRunner->currentForm();
    if (runner.curEntryNum != entryNum || !form || !form->isVisible() || runner.questionNumber != 1)
        return QStringLiteral("entry %1, question %2%3")
            .arg(runner.curEntryNum)
            .arg(runner.questionNumber)
            .arg(form && form->isVisible() ? QString() : QStringLiteral(", no form shown"));
    if (!TScriptedAnswers::queueProblems().isEmpty())
        return TScriptedAnswers::queueProblems();
    return QString();
}

void resumeCourse(benchmark::State &state, TResumeDatabase *fixture)
{
    if (!fixture)
        return;
    TScriptedAnswers::startQueue();
    for (auto _ : state) {
        // As after signing in: nothing of the school's library has been read yet.
        state.PauseTiming();
        TContentQuestionData::instance()->clear();
        std::unique_ptr<TCourseRunner> runner = fixture->makeRunner();
        state.ResumeTiming();

        const bool started = runner->startCourse(CourseNum, true, false);
        QCoreApplication::processEvents();

        state.PauseTiming();
        const QString problem = started ? firstQuestionShown(*runner, ResumedEntry) : runner->taskResult.fullMessage();
        runner.reset();
        deliverDeferredDeletes();
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            break;
        }
        state.ResumeTiming();
    }
    TScriptedAnswers::clear();
}

// The resumed course's entries 15 to 19 answered and ended one after another, each up to
// the next entry's first question.
void finishEntries(benchmark::State &state, TResumeDatabase *fixture)
{
    if (!fixture)
        return;
    if (!fixture->restoreAttempt()) {
        state.SkipWithError(qPrintable(fixture->error));
        return;
    }
    TScriptedAnswers::startQueue();
    TContentQuestionData::instance()->clear();
    std::unique_ptr<TCourseRunner> runner = fixture->makeRunner();
    QString problem;
    if (!runner->startCourse(CourseNum, true, false))
        problem = runner->taskResult.fullMessage();
    QCoreApplication::processEvents();
    if (problem.isEmpty())
        problem = firstQuestionShown(*runner, ResumedEntry);
    for (auto _ : state) {
        if (!problem.isEmpty())
            break;
        state.PauseTiming();
        const int entryNum = runner->curEntryNum;
        if (entryNum >= Entries) {
            problem = QStringLiteral("more iterations than entries after entry %1").arg(ResumedEntry);
            break;
        }
        problem = answerEntry(*runner, entryNum);
        if (!problem.isEmpty())
            break;
        state.ResumeTiming();

        runner->finishEntry(cdaContinue);
        QCoreApplication::processEvents();

        state.PauseTiming();
        problem = firstQuestionShown(*runner, entryNum + 1);
        if (problem.isEmpty() && fixture->storedQuestionRows() != entryNum * Questions)
            problem = QStringLiteral("entry %1's result was not stored").arg(entryNum);
        state.ResumeTiming();
    }
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
    runner.reset();
    deliverDeferredDeletes();
    TScriptedAnswers::clear();
    if (!fixture->restoreAttempt())
        state.SkipWithError(qPrintable(fixture->error));
}

} // namespace

// A student's attempt of a course of 20 library drills of 25 questions, passed up to entry
// 14, resumed: the course, its entries and the stored attempt read, every entry's questions
// drawn and loaded, and entry 15 started up to its first question on screen. Embedded
// (target: under 1 s).
void BM_ResumeCourseEmbedded(benchmark::State &state)
{
    resumeCourse(state, startedBenchFixture<TEmbeddedResume>(state));
}
BENCHMARK(BM_ResumeCourseEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same through the cloud stand-in, signed in as the student (target: under 2 s).
void BM_ResumeCourseCloud(benchmark::State &state)
{
    resumeCourse(state, startedBenchFixture<TCloudResume>(state));
}
BENCHMARK(BM_ResumeCourseCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A drill entry of 25 answered questions ended: its result and question rows stored in one
// transaction, the next entry's questions drawn and its first question on screen. Embedded
// (target: under 200 ms).
void BM_FinishEntryEmbedded(benchmark::State &state)
{
    finishEntries(state, startedBenchFixture<TEmbeddedResume>(state));
}
BENCHMARK(BM_FinishEntryEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("kd.*.debug=false\nkd.*.info=false\nqt.qpa.*.warning=false"));
}

#include "../../../tests/application/course_runner/support/plain_runner_state.h"
#include "../../../tests/content/topics/support/library_fixture.h"
#include "cloud_peer_fixture.h"

#include "application/course_runner/course_runner_state.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/json/json_value.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using TCourseType = TCourseTypeEnumNS::TCourseType;
using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

constexpr int StudentNum = 1000500;
constexpr int TestNum = 960;
constexpr int CourseNum = 961;
constexpr int RestartEntries = 20;
constexpr int RestartQuestions = 25;
constexpr int WrittenQuestions = 50;
constexpr int CheckedQuestions = 100;

const QStringList Statements{
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
        .arg(StudentNum),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE) VALUES (%1, 'Notation test', 1)")
        .arg(TestNum),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE) VALUES (%1, 'Notation course', 0)")
        .arg(CourseNum)};

// A stored question, assessor and answer of one notation question as the library drill
// filled them.
struct TStoredObjects
{
    QSharedPointer<TDrill::Question> question;
    QSharedPointer<TDrillAssessor> assessor;
    QSharedPointer<TDrill::UserAnswer> answer;
};

// 100 notation questions over a few stored two-part scores, each asking the student to
// rewrite its first bar, in a copy of the packaged database that also holds the student
// and the test and course the attempts are made at; the drill engine's question,
// assessor and answer objects of the first 25.
struct TLibrary
{
    TLibraryFixture fixture;
    TAppSession session;
    QList<TStoredObjects> objects;
    QString error;

    TLibrary()
    {
        if (!fixture.open(error, Statements))
            return;
        const QStringList bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C"),
                               QStringLiteral("2=E 2=G"), QStringLiteral("1=C")};
        QList<int> notations;
        for (int i = 0; i < 5; ++i)
            notations.append(fixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({bars, bars}),
                                             QStringLiteral("n%1.kdml").arg(i)));
        TNotationContentOptions options;
        options.partsUsage = TNotationContentOptions::PartsUsage::Edit;
        options.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
        options.selectionAdd(0, 0, 0, 0);
        QList<int> numbers;
        for (int n = 1; n <= CheckedQuestions; ++n) {
            const TContentQuestionPtr question =
                fixture.addQuestion(n, Q::UpdateNotation, {{U::NotationUpdate, notations.at(n % notations.size())}});
            question->questionExtract(U::NotationUpdate)->optionsText = options.toString();
            numbers.append(n);
        }

        session.setDatabase(fixture.database());
        session.currentUser()->userNum = StudentNum;
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = TClass::DefaultSyllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        session.syllabi()->append(syllabus);

        TGenericTopic topic(1000001);
        TGenericDrill drill(&topic, nullptr);
        TGenericLevel level;
        level.questionSequence = numbers;
        drill.setSingleLevel(&level, numbers);
        level.questionSequence = numbers;
        drill.options.jazzSymbols = TLibraryFixture::allJazzSymbols();
        TGenericDrillInfo engine(&drill);
        for (int i = 0; i < RestartQuestions; ++i) {
            drill.counters.que = i;
            TStoredObjects stored{QSharedPointer<TDrill::Question>::create(),
                                  QSharedPointer<TGenericDrillAssessor>::create(),
                                  QSharedPointer<TDrill::UserAnswer>::create()};
            error = engine.generateQuestion();
            TTaskResult result;
            if (error.isEmpty() && !engine.getQuestion(*stored.question, *stored.assessor, result))
                error = result.fullMessage();
            if (!error.isEmpty())
                return;
            stored.answer->notation = stored.question->notation ? stored.question->notation
                                                                : stored.question->notationShow;
            stored.answer->elapsed = 4000 + i;
            objects.append(stored);
        }
    }
};

// Made on first use, after the application; main ends it before the application goes.
std::unique_ptr<TLibrary> &libraryInstance()
{
    static std::unique_ptr<TLibrary> instance;
    return instance;
}

TLibrary &library()
{
    std::unique_ptr<TLibrary> &instance = libraryInstance();
    if (!instance)
        instance = std::make_unique<TLibrary>();
    return *instance;
}

// An attempt at the test of 20 library entries of 25 notation questions, or at the course
// of one entry of 50, for the student; a new attempt once written.
std::unique_ptr<TPlainRunnerState> makeState(const QSqlDatabase &database, bool test)
{
    auto state = std::make_unique<TPlainRunnerState>(nullptr, TLtiTaskPtr(), false);
    state->database = database;
    state->userNum = StudentNum;
    state->course->COURSE_TYPE = test ? TCourseType::ctTest : TCourseType::ctCourse;
    state->course->COURSE_NUM = test ? TestNum : CourseNum;
    state->course->RETAKE = 3;
    const int entries = test ? RestartEntries : 1;
    for (int n = 1; n <= entries; ++n) {
        auto record = TCourseEntryPtr::create();
        record->COURSE_NUM = state->course->COURSE_NUM;
        record->ENTRY_NUM = n;
        record->ENTRY_TYPE = TEntryType::cetDrillLibrary;
        auto drill = TCourseEntryDrillPtr::create();
        drill->QUESTIONS = test ? RestartQuestions : WrittenQuestions;
        record->setDrill(drill);
        state->entries.append(TCourseRunnerEntryPtr::create(record));
    }
    state->entryCount = entries;
    state->attemptNum = 1;
    state->attemptResult = TCourseEnumsNS::carIncomplete;
    state->attemptStarted = QDateTime::currentDateTime();
    return state;
}

// Makes the current entry's questions answered, each with the stored objects of a notation
// question.
void answerEntry(TCourseRunnerState &state, int entryNum)
{
    const QList<TStoredObjects> &objects = library().objects;
    state.curEntryNum = entryNum;
    state.entryAttemptNum = 1;
    state.currentEntry = state.entries.at(entryNum - 1);
    state.currentEntry->startTime = QDateTime::currentDateTime().addSecs(-90);
    state.currentEntry->counters.att = int(state.currentEntry->questions.size());
    for (qsizetype i = 0; i < state.currentEntry->questions.size(); ++i) {
        TCourseRunnerQuestion &record = *state.currentEntry->questions.at(i);
        const TStoredObjects &stored = objects.at(i % objects.size());
        record.questionNum = int(i % CheckedQuestions) + 1;
        record.state = TDrill::ContentInfo::qsCompleted;
        record.question = stored.question;
        record.assessor = stored.assessor;
        record.answer = stored.answer;
        record.complexExpected = 4;
        record.complexCorrect = 3;
        record.timeSpentMs = 5000;
        record.playsUsed = 1;
    }
}

// Writes the whole test attempt with every entry's result; empty, or the reason it failed.
QString writeAttempts(const QSqlDatabase &database, int &testCourseUserNum)
{
    const auto test = makeState(database, true);
    if (!test->writeEmptyEntries())
        return test->taskResult.fullMessage();
    for (int n = 1; n <= RestartEntries; ++n) {
        answerEntry(*test, n);
        if (!test->writeEntryResult(TCourseEnumsNS::cdaContinue, true))
            return test->taskResult.fullMessage();
    }
    testCourseUserNum = test->courseUserNum;
    return QString();
}

// A database with the attempts: the library's copy of the packaged database, or a school
// database served by the cloud stand-in and read through a staff member's connection.
struct TAttemptsDatabase
{
    QSqlDatabase database;
    int testCourseUserNum = 0;
    QString error;
    // The stand-in's.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;

    bool start(bool cloud)
    {
        TLibrary &lib = library();
        if (!lib.error.isEmpty()) {
            error = lib.error;
            return false;
        }
        if (!cloud) {
            database = lib.fixture.database();
        } else {
            if (!folder.isValid()) {
                error = QStringLiteral("no temporary folder");
                return false;
            }
            peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("attempts"),
                                                    folder.filePath(QStringLiteral("school.fdb")), Statements, &error);
            if (!peer)
                return false;
            database = TCloudPeerFixture::openConnection(QStringLiteral("bench-attempts-cloud"), *peer, &error);
            if (!database.isValid())
                return false;
        }
        error = writeAttempts(database, testCourseUserNum);
        return error.isEmpty();
    }
};

// The embedded (0) and the stand-in's (1) database.
TAttemptsDatabase *attemptsDatabases()
{
    static TAttemptsDatabase made[2];
    return made;
}

TAttemptsDatabase *attempts(benchmark::State &state, bool cloud)
{
    static bool started[2] = {false, false};
    static bool ok[2] = {false, false};
    const int which = cloud ? 1 : 0;
    TAttemptsDatabase &fixture = attemptsDatabases()[which];
    if (!started[which]) {
        started[which] = true;
        ok[which] = fixture.start(cloud);
    }
    if (ok[which])
        return &fixture;
    state.SkipWithError(qPrintable(fixture.error.isEmpty() ? QStringLiteral("fixture failed") : fixture.error));
    return nullptr;
}

void loadQuestionsRestart(benchmark::State &state, bool cloud)
{
    TAttemptsDatabase *fixture = attempts(state, cloud);
    if (!fixture)
        return;
    const auto restart = makeState(fixture->database, true);
    restart->courseUserNum = fixture->testCourseUserNum;
    for (const TCourseRunnerEntryPtr &entry : std::as_const(restart->entries))
        entry->entryAttemptNum = 1;
    for (auto _ : state) {
        TSqlQuery query(fixture->database);
        if (!restart->loadQuestionsRestart(query, 0, 0, true)) {
            state.SkipWithError(qPrintable(restart->taskResult.fullMessage()));
            return;
        }
    }
    const TCourseRunnerEntry &last = *restart->entries.constLast();
    if (last.questions.size() != RestartQuestions || !last.questions.constLast()->answer
        || !last.questions.constLast()->answer->notation)
        state.SkipWithError("the questions were not restored");
}

} // namespace

// The questions of a test attempt of 20 entries of 25 notation questions read back with
// their question, assessor and answer objects from the embedded engine (target: under 0.5 s).
void BM_LoadQuestionsRestartEmbedded(benchmark::State &state)
{
    loadQuestionsRestart(state, false);
}
BENCHMARK(BM_LoadQuestionsRestartEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same read through the cloud stand-in, signed in as staff (target: under 1.5 s).
void BM_LoadQuestionsRestartCloud(benchmark::State &state)
{
    loadQuestionsRestart(state, true);
}
BENCHMARK(BM_LoadQuestionsRestartCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The reference: the same 500 questions, assessors and answers built from their JSON as
// text, with no database and no binary form.
void BM_ParseSameJsonText(benchmark::State &state)
{
    TLibrary &lib = library();
    if (!lib.error.isEmpty()) {
        state.SkipWithError(qPrintable(lib.error));
        return;
    }
    QList<QByteArray> texts;
    const auto text = [](const QJsonValue &value) {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    };
    const QStringList &excluded = jsonExcludedNames();
    for (const TStoredObjects &stored : std::as_const(lib.objects)) {
        texts.append(text(gadgetToJson(stored.question.get(), TDrill::Question::staticMetaObject, excluded)));
        texts.append(text(qobjectToJson(stored.assessor.get(), excluded)));
        texts.append(text(gadgetToJson(stored.answer.get(), TDrill::UserAnswer::staticMetaObject, excluded)));
    }
    for (auto _ : state) {
        for (int row = 0; row < RestartEntries * RestartQuestions; ++row) {
            const qsizetype at = 3 * (row % lib.objects.size());
            TDrill::Question question;
            TGenericDrillAssessor assessor;
            TDrill::UserAnswer answer;
            const auto parsed = [&texts, at](int which) {
                return QJsonDocument::fromJson(texts.at(at + which)).object();
            };
            const bool read = gadgetFromJson(parsed(0), &question, TDrill::Question::staticMetaObject)
                && qobjectFromJson(parsed(1), &assessor)
                && gadgetFromJson(parsed(2), &answer, TDrill::UserAnswer::staticMetaObject);
            if (!read) {
                state.SkipWithError("a JSON text did not read");
                return;
            }
            benchmark::DoNotOptimize(answer.elapsed);
        }
    }
}
BENCHMARK(BM_ParseSameJsonText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The end of a course entry of 50 answered notation questions stored in one transaction:
// the course-user, attempt, time, entry and 50 question and mark rows with their objects.
// Embedded (0, target: under 150 ms) and through the stand-in as staff (1, target: under
// 300 ms in at most two round trips, the most one write took shown as round_trips).
void BM_WriteEntryResult(benchmark::State &state)
{
    constexpr int MostRoundTrips = 2;
    const bool cloud = state.range(0) != 0;
    TAttemptsDatabase *fixture = attempts(state, cloud);
    if (!fixture)
        return;
    const auto course = makeState(fixture->database, false);
    if (!course->writeEmptyEntries()) {
        state.SkipWithError(qPrintable(course->taskResult.fullMessage()));
        return;
    }
    answerEntry(*course, 1);
    int roundTrips = 0;
    for (auto _ : state) {
        const int before = TCloudPeerFixture::postedRequests(fixture->database);
        if (!course->writeEntryResult(TCourseEnumsNS::cdaContinue, true)) {
            state.SkipWithError(qPrintable(course->taskResult.fullMessage()));
            return;
        }
        roundTrips = std::max(roundTrips, TCloudPeerFixture::postedRequests(fixture->database) - before);
    }
    if (!cloud)
        return;
    state.counters["round_trips"] = roundTrips;
    if (roundTrips > MostRoundTrips)
        state.SkipWithError(
            qPrintable(QStringLiteral("%1 round trips for one entry result, at most %2 wanted")
                           .arg(roundTrips)
                           .arg(MostRoundTrips)));
}
BENCHMARK(BM_WriteEntryResult)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The check before a test starts that every drawn library question of its drill entries
// can be generated: one entry of 100 notation questions (target: under 2 s).
void BM_LibraryQuestionCheck(benchmark::State &state)
{
    TLibrary &lib = library();
    if (!lib.error.isEmpty()) {
        state.SkipWithError(qPrintable(lib.error));
        return;
    }
    TPlainRunnerState check(&lib.session, TLtiTaskPtr(), false);
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = 1;
    record->ENTRY_TYPE = TEntryType::cetDrillLibrary;
    auto drill = TCourseEntryDrillPtr::create();
    drill->QUESTIONS = CheckedQuestions;
    record->setDrill(drill);
    check.entries.append(TCourseRunnerEntryPtr::create(record));
    check.entryCount = 1;
    const QList<TCourseRunnerQuestionPtr> &drawn = check.entries.first()->questions;
    if (drawn.size() != CheckedQuestions) {
        state.SkipWithError("the entry does not ask its questions");
        return;
    }
    for (qsizetype i = 0; i < drawn.size(); ++i)
        drawn.at(i)->questionNum = int(i) + 1;
    for (auto _ : state) {
        check.taskResult.clear();
        if (!check.validateDrillEntries()) {
            state.SkipWithError(qPrintable(check.taskResult.fullMessage()));
            return;
        }
        // The throw-away drills go with the events the check leaves.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_LibraryQuestionCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false\nkd.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const bool cloud : {false, true}) {
        TAttemptsDatabase &fixture = attemptsDatabases()[cloud ? 1 : 0];
        if (cloud)
            fixture.database.close();
        fixture.database = QSqlDatabase();
        fixture.peer.reset();
    }
    libraryInstance().reset();
    return 0;
}

// The library question editor. Opening a question as the question list opens it: checkUsage
// with its one usage query, then the controls shown, through the cloud stand-in (target:
// under 300 ms); the same offscreen on an embedded copy, where the usage query costs next
// to nothing, for the show of a multiple-choice, a notate and a tapping question (target:
// under 100 ms); and the close's test generation of each of them with its media already in
// the local store (target: under 1 s).

#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"

#include "../../../tests/forms/admin/content_question/support/content_question_fixture.h"

#include "application/session/app_session.h"
#include "content/library/content_question_data.h"
#include "content/topics/generic_drill.h"
#include "core/task_result.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <memory>

namespace QuestionEditorBench {

using ContentQuestionFixture::customNumber;
using ContentQuestionFixture::TContentQuestionFixture;

constexpr int AppNum = 2;
constexpr int MultipleChoiceType = 0;
constexpr int NotateType = 3;
constexpr int TappingType = 9;
// The question the cloud school holds: multiple choice with three text choices and a rating.
constexpr int CloudQuestion = 1000001;

// The embedded copy with the editor's fixture questions and their media in the local store,
// and a session on it whose default syllabus gives the drills their options and the
// extracts their chord names.
struct TEditorEmbedded
{
    TContentQuestionFixture fixture;
    std::unique_ptr<TAppSession> session;
    QString error;

    bool start()
    {
        if (!fixture.open(error))
            return false;
        session = std::make_unique<TAppSession>();
        session->setDatabase(fixture.database());
        if (!session->reloadSyllabi(true, true)) {
            error = QStringLiteral("the syllabi do not load");
            return false;
        }
        session->chordsUpdated();
        return true;
    }
};

// The cloud stand-in serving a school that holds the question, the library read through it.
struct TEditorCloud
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    std::unique_ptr<TAppSession> session;
    QString error;

    bool start()
    {
        if (!folder.isValid()) {
            error = QStringLiteral("no folder for the school database");
            return false;
        }
        const QStringList rows{
            QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, INSTRUCTIONS, "
                           "QUESTION_TYPE, CHOICE_EXTRACT_TYPE, EDITABLE) VALUES (%1, 2, 'Tonic', "
                           "'Which note is the tonic?', 0, 0, 1)")
                .arg(CloudQuestion),
            QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, "
                           "IS_CORRECT_ANSWER) VALUES (%1, 1, 1, 'Tonic', 1)")
                .arg(CloudQuestion),
            QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
                           "VALUES (%1, 2, 2, 'Dominant')")
                .arg(CloudQuestion),
            QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
                           "VALUES (%1, 3, 3, 'Subdominant')")
                .arg(CloudQuestion),
            QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (%1, 2)").arg(CloudQuestion)};
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), rows, &error);
        if (!peer)
            return false;
        const QSqlDatabase database =
            TCloudPeerFixture::openConnection(QStringLiteral("bench-question-cloud"), *peer, &error);
        if (!database.isOpen())
            return false;
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        return true;
    }

    ~TEditorCloud()
    {
        session.reset();
        QSqlDatabase::database(QStringLiteral("bench-question-cloud"), false).close();
    }
};

// The global question library as read from the session's database, the question found in it.
bool readLibrary(benchmark::State &state, TAppSession &session, int questionNum)
{
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    library->clear();
    TTaskResult result;
    if (!library->readFromDatabases(result, session.database(), AppNum, std::nullopt)) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return false;
    }
    if (!library->findQuestion(questionNum)) {
        state.SkipWithError("the question is not in the library");
        return false;
    }
    return true;
}

// checkUsage on the editor, until the question is on show; false with the benchmark skipped.
bool open(benchmark::State &state, TAdminContentQuestion &editor, int questionNum)
{
    editor.checkUsage(questionNum);
    QCoreApplication::processEvents();
    if (editor.shownQuestionNum() == questionNum)
        return true;
    state.SkipWithError("the question was not shown");
    return false;
}

} // namespace QuestionEditorBench

using namespace QuestionEditorBench;

// Through the cloud stand-in: the usage query's round trip and the show. The counter is the
// requests each opening posts.
static void BM_OpenQuestionCloud(benchmark::State &state)
{
    TEditorCloud *cloud = startedBenchFixture<TEditorCloud>(state);
    if (!cloud || !readLibrary(state, *cloud->session, CloudQuestion))
        return;
    TAdminContentQuestion editor(ADMIN_CONTENT_QUESTION, 0, cloud->session.get(), nullptr, 0);
    editor.resize(1400, 900);
    editor.show();
    if (!open(state, editor, CloudQuestion))
        return;
    const QSqlDatabase database = cloud->session->database();
    const int before = TCloudPeerFixture::postedRequests(database);
    for (auto _ : state) {
        if (!open(state, editor, CloudQuestion))
            break;
    }
    // The requests each opening posts: the usage query's one.
    state.counters["requests"] = benchmark::Counter(TCloudPeerFixture::postedRequests(database) - before,
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenQuestionCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Offscreen on the embedded copy: the show of the question of the type given.
static void BM_ShowQuestionOffscreen(benchmark::State &state)
{
    TEditorEmbedded *embedded = startedBenchFixture<TEditorEmbedded>(state);
    const int questionNum = customNumber(AppNum, int(state.range(0)));
    if (!embedded || !readLibrary(state, *embedded->session, questionNum))
        return;
    TAdminContentQuestion editor(ADMIN_CONTENT_QUESTION, 0, embedded->session.get(), nullptr, 0);
    editor.resize(1400, 900);
    editor.show();
    if (!open(state, editor, questionNum))
        return;
    for (auto _ : state) {
        if (!open(state, editor, questionNum))
            break;
    }
}
BENCHMARK(BM_ShowQuestionOffscreen)
    ->ArgName("type")
    ->Arg(MultipleChoiceType)
    ->Arg(NotateType)
    ->Arg(TappingType)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The close's test generation of the question of the type given, its media loaded once
// before the timing.
static void BM_CloseTestGenerate(benchmark::State &state)
{
    TEditorEmbedded *embedded = startedBenchFixture<TEditorEmbedded>(state);
    const int questionNum = customNumber(AppNum, int(state.range(0)));
    if (!embedded || !readLibrary(state, *embedded->session, questionNum))
        return;
    TTaskResult warm;
    if (!TGenericDrill::testGenerate(warm, *embedded->session, questionNum)) {
        state.SkipWithError(qPrintable(warm.fullMessage()));
        return;
    }
    for (auto _ : state) {
        TTaskResult result;
        if (!TGenericDrill::testGenerate(result, *embedded->session, questionNum)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
}
BENCHMARK(BM_CloseTestGenerate)
    ->ArgName("type")
    ->Arg(MultipleChoiceType)
    ->Arg(NotateType)
    ->Arg(TappingType)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"));
}

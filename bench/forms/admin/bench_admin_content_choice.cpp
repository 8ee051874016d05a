// Leaving an edited choice in the multiple-choice editor: a question with 10 choices and 20
// links in a library of 20,000 questions. The scan for unsaved changes that every leave
// runs (target: under 5 ms), with the walk over every record it makes after a mark outside
// the library, the save of the edited choice embedded (target: under 50 ms;
// isql-fb running the same statement and commit is the peer) and through the cloud
// stand-in (target: under 300 ms, one round trip per commit), and the whole leave through
// the dialog.

#include "application/session/app_session.h"
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "content/library/content_question_data.h"
#include "content/library/question_choice.h"
#include "content/packaged_bench_database.h"
#include "core/task_result.h"
#include "forms/admin/content_choice/admin_content_choice.h"
#include "widget/html/html_editor.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int EditedQuestion = 20001;
constexpr int EditedChoice = 4;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 20,000 questions with two text choices each, and the edited question: ten text choices,
// each with a feedback sound and a feedback picture (20 links). Its name sorts it last in
// the library, so that the scan reaches it last.
const QStringList &fillStatements()
{
    static const QStringList statements = {
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE n INTEGER = 1; BEGIN WHILE (n <= 20000) DO BEGIN "
            "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, INSTRUCTIONS, QUESTION_TYPE, "
            "CHOICE_EXTRACT_TYPE, EDITABLE) VALUES (:n, 2, 'Question ' || :n, 'Choose one answer.', 0, 0, 1); "
            "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
            "VALUES (:n, 1, 1, 'Perfect', 1); "
            "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
            "VALUES (:n, 2, 2, 'Plagal'); n = n + 1; END END"),
        QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, INSTRUCTIONS, QUESTION_TYPE, "
                       "CHOICE_EXTRACT_TYPE, EDITABLE) VALUES (20001, 2, 'Whole-tone scale', 'Choose one answer.', 0, 0, 1)"),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE c INTEGER = 1; BEGIN WHILE (c <= 10) DO BEGIN "
            "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, FEEDBACK_TEXT, "
            "IS_CORRECT_ANSWER, RESULT_PLAY_TYPE, RESULT_SHOW_TYPE) VALUES (20001, :c, :c, '<p>Choice ' || :c || '</p>', "
            "'<p>Because</p>', IIF(:c = 1, 1, 0), 10, 11); "
            "INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM) "
            "VALUES (20001, :c, 10, 500 + :c); "
            "INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, OPTIONS) "
            "VALUES (20001, :c, 11, 600 + :c, '{\"zoom\":80}'); c = c + 1; END END")};
    return statements;
}

// The statement the save of one changed text choice runs, as the record binds it.
QByteArray isqlSave(int round)
{
    return QStringLiteral("UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = '<p>Edited %1</p>', CHOICE_TEXT_BLOB = NULL, "
                          "FEEDBACK_TEXT = '<p>Because</p>', CHOICE_SEQ_NUM = 4, EXTENDED_ROW = 0, EXTENDED_COLUMN = 0, "
                          "EXTENDED_SCORE = 0, IS_CORRECT_ANSWER = 0, RESULT_PLAY_TYPE = 10, RESULT_SHOW_TYPE = 11, "
                          "OPTIONS = NULL, RESULT_SHOW2_TYPE = 0 WHERE QUESTION_NUM = 20001 AND CHOICE_NUM = 4;\n"
                          "COMMIT;\n")
        .arg(round)
        .toUtf8();
}

struct TEmbedded
{
    QSqlDatabase database;
    QString isqlCopy;
    QString error;

    TEmbedded()
    {
        database = openPackagedBenchDatabase(folder(), QStringLiteral("bench-choices"), error);
        if (!database.isOpen() || !runBenchStatements(database, fillStatements(), error))
            return;
        isqlCopy = copyForIsql(database, folder(), error);
    }
};

TEmbedded *embedded(benchmark::State &state)
{
    static TEmbedded made;
    if (made.error.isEmpty())
        return &made;
    state.SkipWithError(qPrintable(made.error));
    return nullptr;
}

// The library read once from the embedded copy; the edited question, or null.
TContentQuestionPtr library(benchmark::State &state, const QSqlDatabase &database)
{
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    if (questions->questions().isEmpty()) {
        TTaskResult result;
        if (!questions->readFromDatabases(result, database, 2)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return nullptr;
        }
    }
    const TContentQuestionPtr question = questions->findQuestion(EditedQuestion);
    if (!question || question->choices.size() != 10 || questions->questions().size() != 20001) {
        state.SkipWithError("the library is not as filled");
        return nullptr;
    }
    return question;
}

void edit(const TContentQuestionPtr &question, int round)
{
    const TQuestionChoicePtr choice = question->choices.findChoice(EditedChoice);
    choice->choiceText.setText(QStringLiteral("<p>Edited %1</p>").arg(round));
    choice->setModified();
}

struct TCloud
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    QString error;

    TCloud()
    {
        if (!folder.isValid()) {
            error = QStringLiteral("no folder for the school database");
            return;
        }
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), fillStatements(), &error);
        if (peer)
            database = TCloudPeerFixture::openConnection(QStringLiteral("bench-choices-cloud"), *peer, &error);
    }
};

std::unique_ptr<TCloud> &cloud()
{
    static std::unique_ptr<TCloud> made;
    return made;
}

} // namespace

// The scan of a library without unsaved changes: what leaving an unchanged choice costs
// before it finds nothing to save.
static void BM_ModifiedScanUnchanged(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    if (!fixture || !library(state, fixture->database))
        return;
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    for (auto _ : state) {
        const bool modified = questions->isModified();
        benchmark::DoNotOptimize(modified);
        if (modified) {
            state.SkipWithError("the library has unsaved changes");
            break;
        }
    }
}
BENCHMARK(BM_ModifiedScanUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scan that finds the edited choice of the question read last.
static void BM_ModifiedScanEdited(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    const TContentQuestionPtr question = fixture ? library(state, fixture->database) : nullptr;
    if (!question)
        return;
    edit(question, 0);
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(questions->isModified());
    question->choices.findChoice(EditedChoice)->setModified(false);
}
BENCHMARK(BM_ModifiedScanEdited)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scan after a record the library does not hold was marked (here a question outside
// it): the one walk over every record that the library then makes, tracking them again.
static void BM_ModifiedScanAfterOutsideMark(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    if (!fixture || !library(state, fixture->database))
        return;
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    TContentQuestion outside;
    for (auto _ : state) {
        state.PauseTiming();
        outside.setModified();
        state.ResumeTiming();
        const bool modified = questions->isModified();
        benchmark::DoNotOptimize(modified);
        if (modified) {
            state.SkipWithError("the library has unsaved changes");
            break;
        }
    }
}
BENCHMARK(BM_ModifiedScanAfterOutsideMark)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of the edited choice on the embedded engine: the scan, the statement and the
// commit of the library's one transaction.
static void BM_SaveEditedChoiceEmbedded(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    const TContentQuestionPtr question = fixture ? library(state, fixture->database) : nullptr;
    if (!question)
        return;
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit(question, ++round);
        state.ResumeTiming();
        TTaskResult result;
        if (!questions->isModified() || !questions->saveQuestions(result, fixture->database)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
}
BENCHMARK(BM_SaveEditedChoiceEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// isql-fb running the same statement and commit on a copy of the database (process start
// and attachment included), the peer of the embedded save.
static void BM_IsqlSameStatements(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    if (!fixture)
        return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray script = isqlSave(++round);
        state.ResumeTiming();
        QProcess isql;
        isql.setStandardOutputFile(QProcess::nullDevice());
        isql.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), fixture->isqlCopy});
        isql.write(script);
        isql.closeWriteChannel();
        if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
            state.SkipWithError("isql-fb failed");
            break;
        }
    }
}
BENCHMARK(BM_IsqlSameStatements)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole leave through the dialog on the embedded engine: the edited text taken from
// the editor, the choice's check, the scan, the save and the next choice shown.
static void BM_LeaveEditedChoiceDialog(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    const TContentQuestionPtr question = fixture ? library(state, fixture->database) : nullptr;
    if (!question)
        return;
    TAppSession session;
    session.setDatabase(fixture->database);
    TAdminContentChoice dialog(question, 0, &session, nullptr);
    dialog.show();
    auto *table = dialog.findChild<TTableWidget *>(QStringLiteral("choicesTable"));
    auto *editor = dialog.findChild<HtmlEditor *>(QStringLiteral("textEditor"));
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int row = round % 2 == 0 ? 3 : 4;
        table->setCurrentCell(row, 0);
        editor->setHtml(QStringLiteral("<p>Typed %1</p>").arg(++round), QString());
        editor->setModified(true);
        state.ResumeTiming();
        table->setCurrentCell(row == 3 ? 4 : 3, 0);
        state.PauseTiming();
        const bool saved = !questions->isModified() && dialog.shownNum() == table->cellValue(table->currentRow(), 0);
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("the leave did not save");
            break;
        }
    }
}
BENCHMARK(BM_LeaveEditedChoiceDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of the edited choice through the cloud stand-in, whose school database holds the
// same rows. The counter is the requests each save posts.
static void BM_SaveEditedChoiceCloud(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    const TContentQuestionPtr question = fixture ? library(state, fixture->database) : nullptr;
    if (!question)
        return;
    if (!cloud())
        cloud() = std::make_unique<TCloud>();
    if (!cloud()->error.isEmpty()) {
        state.SkipWithError(qPrintable(cloud()->error));
        return;
    }
    const QSqlDatabase &database = cloud()->database;
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    int round = 0;
    int requests = 0;
    // The first save also reads the column lengths, which the schema cache keeps.
    {
        edit(question, ++round);
        const int before = TCloudPeerFixture::postedRequests(database);
        TTaskResult result;
        if (!questions->saveQuestions(result, database)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        state.counters["firstSaveRequests"] = TCloudPeerFixture::postedRequests(database) - before;
    }
    for (auto _ : state) {
        state.PauseTiming();
        edit(question, ++round);
        const int before = TCloudPeerFixture::postedRequests(database);
        state.ResumeTiming();
        TTaskResult result;
        const bool ok = questions->isModified() && questions->saveQuestions(result, database);
        state.PauseTiming();
        requests += TCloudPeerFixture::postedRequests(database) - before;
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
    state.counters["requests"] = benchmark::Counter(requests, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveEditedChoiceCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    QTemporaryDir programData;
    if (!isolateBenchProgramData(programData))
        return 1;
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The stand-in's connection closes while the application still runs.
    if (cloud()) {
        cloud()->database.close();
        cloud().reset();
    }
    return 0;
}

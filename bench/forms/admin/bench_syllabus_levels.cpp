// The levels page of a syllabus on a copy of the packaged database: the database's copy of
// a level with 100 library questions and 20 Roman numeral chords, in its own transaction
// (target: under 50 ms), and one scrape of an edited interval level, whose content check
// loads the level into the topic's drill (target: under 150 ms embedded, 500 ms through the local cloud service).

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/packaged_bench_database.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "topics/z_int/z_int_topic.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <typeinfo>

namespace {

constexpr int AppNum = 2;
constexpr int IntervalTopic = 114;
constexpr int SyllabusNum = 1000401;
constexpr int LevelNum = 1000501;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A school syllabus with one interval level that holds 100 library questions and 20
// chosen chords.
QStringList fillStatements()
{
    return {
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY) VALUES "
                       "(%1, 'Bench Grade', 47, 'a')")
            .arg(SyllabusNum),
        QStringLiteral("EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(114002, 1, %1, %2, 'Bench level')")
            .arg(LevelNum)
            .arg(SyllabusNum),
        QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 1; BEGIN WHILE (n <= 100) DO BEGIN "
                       "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES "
                       "(1000000 + :n, 'Question ' || :n, 2); "
                       "INSERT INTO L_CONTENT_QUESTION VALUES (%1, :n, 1000000 + :n); n = n + 1; END END")
            .arg(LevelNum),
        QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 1; BEGIN WHILE (n <= 20) DO BEGIN "
                       "INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (%1, IIF(:n <= 10, 1, 2), :n); n = n + 1; END END")
            .arg(LevelNum),
    };
}

// A teacher's session on the connection, with the topics and syllabi read; null with the
// reason in error.
std::unique_ptr<TAppSession> teacherSession(const QSqlDatabase &database, bool cloud, QString &error)
{
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    TProgramSettings::instance()->mDatabaseCloud = cloud;
    TProgramSettings::instance()->publishSharedSettings();
    // The supplied content is read from the one connection there is.
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().readBuiltInContentLocally = false;
    auto session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    if (!session->topicManager()->readDB(session->taskResult(), database, AppNum, false)
        || !session->reloadSyllabi(true, true)) {
        error = session->taskResult().fullMessage();
        return nullptr;
    }
    TUser user;
    user.userNum = 1000001;
    user.access = TUserAccessLevel::Teacher;
    session->setCurrentUser(user, false, false);
    return session;
}

struct TEmbedded
{
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    QString error;

    TEmbedded()
    {
        database = openPackagedBenchDatabase(folder(), QStringLiteral("bench-levels"), error);
        if (!database.isOpen() || !runBenchStatements(database, fillStatements(), error))
            return;
        session = teacherSession(database, false, error);
    }
};

// The cloud stand-in serving the same school database.
struct TCloud
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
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
            database = TCloudPeerFixture::openConnection(QStringLiteral("bench-levels-cloud"), *peer, &error);
        if (database.isOpen())
            session = teacherSession(database, true, error);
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

std::unique_ptr<TCloud> &cloud()
{
    static std::unique_ptr<TCloud> made;
    return made;
}

// Scrapes the edited bench level of the session's page over and over.
void scrapeLevels(benchmark::State &state, TAppSession *session)
{
    TSyllabusEntriesPage page(15, session, nullptr);
    page.showSyllabus(SyllabusNum);
    auto *topics = page.findChild<TListWidget *>(QStringLiteral("topicList"));
    topics->setCurrentRow(topics->rowOfValue(IntervalTopic));
    auto *levels = page.findChild<TListWidget *>(QStringLiteral("levelList"));
    levels->setCurrentRow(levels->rowOfValue(LevelNum));
    auto *name = page.findChild<QLineEdit *>(QStringLiteral("edtLevelName"));
    if (!page.currentLevel() || page.currentLevel()->levelNum != LevelNum) {
        state.SkipWithError("the bench level is not shown");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        name->setText(QStringLiteral("Bench level %1").arg(++round));
        if (!page.scrapeLevel()) {
            state.SkipWithError("the content check refused the level");
            return;
        }
    }
}

} // namespace

static void BM_LevelCopyWithQuestionsAndChords(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    if (!fixture)
        return;
    int seqNum = 100;
    for (auto _ : state) {
        TTaskResult result;
        TSqlTransaction transaction(fixture->database);
        const int copy = TLevel::copyLevel(result, LevelNum, ++seqNum, fixture->database);
        if (copy <= 0 || !transaction.commit(result)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
    }
}
BENCHMARK(BM_LevelCopyWithQuestionsAndChords)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LevelScrapeContentCheck(benchmark::State &state)
{
    TEmbedded *fixture = embedded(state);
    if (fixture)
        scrapeLevels(state, fixture->session.get());
}
BENCHMARK(BM_LevelScrapeContentCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the local cloud service (target: under 500 ms).
static void BM_LevelScrapeContentCheckCloud(benchmark::State &state)
{
    if (!cloud())
        cloud() = std::make_unique<TCloud>();
    if (!cloud()->error.isEmpty() || !cloud()->session) {
        state.SkipWithError(qPrintable(cloud()->error));
        return;
    }
    scrapeLevels(state, cloud()->session.get());
}
BENCHMARK(BM_LevelScrapeContentCheckCloud)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The interval topic registers itself with its library.
    if (QByteArray(typeid(TZIntTopic).name()).isEmpty())
        return 1;
    QTemporaryDir programData;
    if (!isolateBenchProgramData(programData))
        return 1;
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The stand-in's session and connection close while the application still runs.
    if (cloud()) {
        cloud()->session.reset();
        cloud()->database.close();
        cloud().reset();
    }
    return 0;
}

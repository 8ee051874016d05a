// The check of a test of 50 entries that the course entries page runs when a test is left:
// every level drill's level read and its content checked, on a copy of the packaged
// database and through the local cloud service signed in as a teacher.

#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/records/course_list.h"
#include "content/music/pitch_range.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/scale.h"
#include "content/theory_reference/scale_home_key.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>

#include <memory>
#include <optional>

namespace {

constexpr int TestNum = 990;
constexpr int EntryCount = 50;
constexpr int LevelDrills = 45;
// The supplied syllabus whose levels the drills take.
constexpr int SuppliedSyllabusNum = 47;

// The topics of the drills: key signatures, scales, scale degrees, intervals, jazz scales,
// chord-scale relations, home keys, modulation, note reading, chords, advanced note reading,
// jazz chords and clef transposition, those of them whose levels this program has.
QString drillTopicNums()
{
    const QList<int> wanted{111, 112, 113, 114, 115, 116, 117, 118, 123, 124, 125, 127, 130};
    QStringList numbers;
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry()) {
        if (wanted.contains(topic->topicNum))
            numbers << QString::number(topic->topicNum);
    }
    return numbers.join(QStringLiteral(", "));
}

// A test of 50 entries: every tenth a page of text, the others level drills of 45 supplied
// levels, the first levels of each topic before the second ones.
QStringList testStatements()
{
    return {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, APP_NUM) VALUES (%1, "
                       "'Fifty entries', 1, 2)")
            .arg(TestNum),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE E INTEGER = 1; DECLARE L INTEGER; BEGIN "
            "FOR SELECT FIRST %2 LEVEL_DEF_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = %3 AND TOPIC_NUM IN (%4) "
            "ORDER BY LEVEL_SEQ_NUM, TOPIC_NUM, LEVEL_DEF_NUM INTO :L DO BEGIN "
            "IF (MOD(E, 10) = 0) THEN BEGIN "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, DISPLAY_DESC) "
            "VALUES (%1, :E, 3, 'Page ' || :E, 'Read this first.'); E = E + 1; END "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
            "VALUES (%1, :E, 0, 'Level ' || :L); "
            "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM) VALUES (%1, :E, 5, :L); "
            "E = E + 1; END "
            "WHILE (E <= %5) DO BEGIN "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, DISPLAY_DESC) "
            "VALUES (%1, :E, 3, 'Page ' || :E, 'Read this first.'); E = E + 1; END END")
            .arg(TestNum)
            .arg(LevelDrills)
            .arg(SuppliedSyllabusNum)
            .arg(drillTopicNums())
            .arg(EntryCount),
    };
}

// The test and the session of a teacher over one database: the embedded engine's copy of the
// packaged database, or the local cloud service's school database.
struct TValidateDatabase
{
    QString error;
    QSqlDatabase database;
    TAppSession session;
    TCoursePtr test;
    std::unique_ptr<TPackagedTestDatabase> copies;
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;

    ~TValidateDatabase()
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
        if (!cloud) {
            copies = std::make_unique<TPackagedTestDatabase>(QStringLiteral("test_validate"));
            database = copies->isValid() ? copies->open(testStatements()) : QSqlDatabase();
            if (!database.isOpen()) {
                error = QStringLiteral("the packaged database does not open");
                return false;
            }
        } else {
            peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("validate"),
                                                    folder.filePath(QStringLiteral("school.fdb")), testStatements(),
                                                    &error);
            if (!peer)
                return false;
            database = TCloudPeerFixture::openConnection(QStringLiteral("validate-teacher"), *peer, &error);
            if (!database.isOpen())
                return false;
        }
        session.setDatabase(database);
        // The reference data that the program reads at start-up and the levels' content is
        // checked against, read once.
        TTaskResult result;
        static bool referenceRead = false;
        if (!referenceRead
            && (!TChordData::instance()->readDB(result, database) || !TScaleData::instance()->readDB(result, database)
                || !TChordScaleRelationData::instance()->readDB(result, database)
                || !TScaleHomeKeyData::instance()->readDB(result, database))) {
            error = result.fullMessage();
            return false;
        }
        referenceRead = true;
        if (!session.topicManager()->readDB(result, database, 2, false)) {
            error = result.fullMessage();
            return false;
        }
        if (!session.reloadSyllabi(true, true)) {
            error = QStringLiteral("the syllabi do not read");
            return false;
        }
        test = TCourseList::readOneCourse(result, database, TestNum);
        TSqlQuery query(database);
        if (!test || !test->entries.readDB(result, query, TestNum, false)) {
            error = result.fullMessage();
            return false;
        }
        int drills = 0;
        for (const TCourseEntryPtr &entry : std::as_const(test->entries))
            drills += entry->isDrill() ? 1 : 0;
        if (test->entries.size() != EntryCount || drills != LevelDrills) {
            error = QStringLiteral("the test has %1 entries and %2 drills").arg(test->entries.size()).arg(drills);
            return false;
        }
        return true;
    }
};

struct TEmbeddedValidate : TValidateDatabase
{
    bool start() { return open(false); }
};

struct TCloudValidate : TValidateDatabase
{
    bool start() { return open(true); }
};

// shown: the progress window is on the screen from the start, as the window's own wait
// shows it around a slow check, so that every step is painted.
void validate(benchmark::State &state, TValidateDatabase &made, bool shown)
{
    std::optional<TLongRunningTask> around;
    if (shown)
        around.emplace(nullptr, QStringLiteral("Leaving the entries"), true, 0);
    int requests = 0;
    for (auto _ : state) {
        const int before = TCloudPeerFixture::postedRequests(made.database);
        TTaskResult result;
        QList<TCourseRunnerEntryPtr> entries;
        bool needsMicSetup = false;
        int problemEntry = -1;
        if (!TTestRunnerBase::validateTest(result, &made.session, made.database, *made.test, made.test->entries,
                                           entries, TPitchRange(), needsMicSetup, &problemEntry)) {
            state.SkipWithError(qPrintable(QStringLiteral("entry %1: %2").arg(problemEntry + 1).arg(result.fullMessage())));
            break;
        }
        requests = TCloudPeerFixture::postedRequests(made.database) - before;
        benchmark::DoNotOptimize(entries.size());
    }
    if (requests > 0)
        state.counters["requests"] = requests;
    // The steps the check counted in the progress window, and whether it was on the screen.
    if (TProgressForm *form = TLongRunningTask::sharedForm()) {
        if (const auto *bar = form->findChild<QProgressBar *>())
            state.counters["progress_steps"] = bar->maximum();
        state.counters["window_shown"] = form->isVisible() ? 1 : 0;
    }
}

} // namespace

// Target: under 2 s; argument 1 with the progress window painted at every step.
static void BM_ValidateTestEmbedded(benchmark::State &state)
{
    if (TEmbeddedValidate *made = startedBenchFixture<TEmbeddedValidate>(state))
        validate(state, *made, state.range(0) != 0);
}
BENCHMARK(BM_ValidateTestEmbedded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

static void BM_ValidateTestCloud(benchmark::State &state)
{
    if (TCloudValidate *made = startedBenchFixture<TCloudValidate>(state))
        validate(state, *made, state.range(0) != 0);
}
BENCHMARK(BM_ValidateTestCloud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"));
}

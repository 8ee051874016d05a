#include "application/settings/program_settings.h"
#include "application/user_import/user_import.h"
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "content/packaged_bench_database.h"
#include "core/task_result.h"
#include "test_paths.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

// The students of the file: 1,000 unless told (bench_user_import [--students=N] [benchmark flags]).
int StudentCount = 1000;

QString password(int student)
{
    return QStringLiteral("Pass%1word").arg(student);
}

// The students with names, classes, voices and programs, each with its own password.
bool writeStudentFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "LOGIN_NAME,PASSWORD,CLASS,FIRST_NAME,LAST_NAME,EMAIL,VOICE,ZENTORIA\n";
    const char *const voices[] = {"Soprano", "Alto", "Tenor", "Bass"};
    for (int student = 1; student <= StudentCount; ++student) {
        text += QStringLiteral("pupil%1,%2,Class %3,First%1,Last%1,pupil%1@example.org,%4,yes\n")
                    .arg(student)
                    .arg(password(student))
                    .arg(student % 20 + 1)
                    .arg(QLatin1String(voices[student % 4]))
                    .toUtf8();
    }
    return file.write(text) == text.size();
}

// The student file in the folder, and the 20 classes its students join with the
// statements that add them to a school.
struct TImportInput
{
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("students.csv"));
    TIntTextList classes;
    QStringList fill;

    bool write()
    {
        for (int number = 1; number <= 20; ++number) {
            classes.add(1000000 + number, QStringLiteral("Class %1").arg(number));
            fill << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (%1, 'Class %2')")
                        .arg(1000000 + number)
                        .arg(number);
        }
        return folder.isValid() && writeStudentFile(path);
    }
};

} // namespace

// TUserImport::importLines of 1,000 students, committed with their passwords sixteen to a
// transaction, the password hashes made first on a pool of threads, one a core
// (target: under 60 s; the floor below is what its 1,000 password hashes cost on their own,
// one after the other). Run it under taskset to see the figure fall with the cores.
static void BM_UserImport(benchmark::State &state)
{
    TImportInput input;
    if (!input.write()) {
        state.SkipWithError("the student file cannot be written");
        return;
    }
    int copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString error;
        const QSqlDatabase database =
            openPackagedBenchDatabase(input.folder, QStringLiteral("bench-user-import-%1").arg(++copy), error);
        if (!database.isOpen() || !runBenchStatements(database, input.fill, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        TUserImport import;
        import.classes = input.classes;
        TTaskResult result;
        if (!import.readFile(result, input.path)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        state.ResumeTiming();
        const bool imported = import.importLines(result, database);
        state.PauseTiming();
        if (!imported || import.inserted != StudentCount) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 students: %2").arg(import.inserted).arg(result.fullMessage())));
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UserImport)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same import as a teacher through the local cloud service, which stores each
// password as its hash, those of one commit side by side on its own threads (target:
// under 60 s on 8 cores). The school is made by the test
// build of the service, which alone seeds accounts, and served by the build users run,
// which hashes at the cost of the program's own hashes (the test build's is the least the
// hash allows).
static void BM_UserImportCloud(benchmark::State &state)
{
    TImportInput input;
    if (!input.write()) {
        state.SkipWithError("the student file cannot be written");
        return;
    }
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    QString error;
    const QString school = input.folder.filePath(QStringLiteral("school.fdb"));
    std::unique_ptr<TCloudPeerProcess> peer;
    if (TCloudPeerFixture::trustAuthority(authority, input.folder.path(), QStringLiteral("bench"), settings, &error)
        && TCloudPeerFixture::prepareDatabase(school, input.fill, &error)) {
        const QByteArray chosen = qgetenv("KD_CLOUD_PEER_PROGRAM");
        // Another build may be named, as for the test build.
        qputenv("KD_CLOUD_PEER_PROGRAM",
                qEnvironmentVariable("KD_CLOUD_PEER_USERS_PROGRAM", kdTestPath(KD_CLOUD_PEER_USERS_PROGRAM)).toLocal8Bit());
        peer = TCloudPeerFixture::serve(school, authority, &error);
        if (chosen.isNull())
            qunsetenv("KD_CLOUD_PEER_PROGRAM");
        else
            qputenv("KD_CLOUD_PEER_PROGRAM", chosen);
    }
    const QSqlDatabase database =
        peer ? TCloudPeerFixture::openConnection(QStringLiteral("bench-user-import-cloud"), *peer, &error) : QSqlDatabase();
    if (!database.isValid()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TProgramSettings::instance()->mDatabaseCloud = true;
    for (auto _ : state) {
        TUserImport import;
        import.classes = input.classes;
        TTaskResult result;
        if (!import.readFile(result, input.path) || !import.importLines(result, database) || import.inserted != StudentCount) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 students: %2").arg(import.inserted).arg(result.fullMessage())));
            break;
        }
    }
    TProgramSettings::instance()->mDatabaseCloud = false;
}
BENCHMARK(BM_UserImportCloud)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The floor: 1,000 argon2i hashes by the argon2 command-line tool with the program's
// parameters (3 passes over 64 MiB, one lane, 32 bytes).
static void BM_Argon2ToolFloor(benchmark::State &state)
{
    for (auto _ : state) {
        for (int student = 1; student <= StudentCount; ++student) {
            QProcess tool;
            tool.start(QStringLiteral("argon2"), {QStringLiteral("saltsaltsalt16by"), QStringLiteral("-i"),
                                                  QStringLiteral("-t"), QStringLiteral("3"), QStringLiteral("-m"),
                                                  QStringLiteral("16"), QStringLiteral("-p"), QStringLiteral("1"),
                                                  QStringLiteral("-l"), QStringLiteral("32"), QStringLiteral("-e")});
            tool.write(password(student).toUtf8());
            tool.closeWriteChannel();
            if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
                state.SkipWithError("the argon2 command-line tool is needed");
                return;
            }
            benchmark::DoNotOptimize(tool.readAllStandardOutput());
        }
    }
}
BENCHMARK(BM_Argon2ToolFloor)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    takeBenchSizeArgument(argc, argv, QStringLiteral("--students"), StudentCount);
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.task_result.warning=false"), [] {
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mPwsLength = 6;
        settings->mPwsNumbers = true;
    });
}

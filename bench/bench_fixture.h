#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

template<class T>
std::unique_ptr<T> &heldBenchFixture()
{
    static std::unique_ptr<T> held;
    return held;
}

// What frees each fixture that startedBenchFixture made, in the order they were made.
inline std::vector<std::function<void()>> &benchFixtureReleases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

// Frees the fixtures that startedBenchFixture made, the last made first. A program's main()
// calls it once the benchmarks have run, while its application still exists whole: its
// widgets, databases and what they fill go before Qt's own state does (a post routine of
// the application would run in its destructor, after the widgets' platform is gone).
inline void releaseBenchFixtures()
{
    std::vector<std::function<void()>> &releases = benchFixtureReleases();
    while (!releases.empty()) {
        const std::function<void()> release = std::move(releases.back());
        releases.pop_back();
        release();
    }
}

// The one fixture of a benchmark program, started on first use and kept until
// releaseBenchFixtures. T has `bool start()` and a `QString error`; when it cannot start, the
// asking benchmark is skipped with that error and null comes back.
template<class T>
T *startedBenchFixture(benchmark::State &state)
{
    static const bool started = [] {
        heldBenchFixture<T>() = std::make_unique<T>();
        benchFixtureReleases().push_back([] { heldBenchFixture<T>().reset(); });
        return heldBenchFixture<T>()->start();
    }();
    T *made = heldBenchFixture<T>().get();
    if (started && made)
        return made;
    state.SkipWithError(qPrintable(!made || made->error.isEmpty() ? QStringLiteral("fixture failed") : made->error));
    return nullptr;
}

// Takes the arguments "<name>=N" out of argv (before benchmark::Initialize sees them): value
// becomes the last N given, at least 1. For a program's own sizes, as the smoke run gives them.
inline void takeBenchSizeArgument(int &argc, char **argv, const QString &name, int &value)
{
    const QString prefix = name + QLatin1Char('=');
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(prefix))
            value = qMax(1, argument.mid(prefix.size()).toInt());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

// Keeps a benchmark program that runs the desktop program's code off the screen, the session
// bus and the user's own files: its user data and system-scope INI files go into folder.
// Call before the application exists; false when the folder could not be made.
inline bool isolateBenchProgramData(const QTemporaryDir &folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!folder.isValid())
        return false;
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder.filePath(QStringLiteral("system")));
    return true;
}

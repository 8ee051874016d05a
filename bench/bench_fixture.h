#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

template<class T>
std::unique_ptr<T> &heldBenchFixture()
{
    static std::unique_ptr<T> held;
    return held;
}

// The one fixture of a benchmark program, started on first use and kept for the whole run.
// T has `bool start()` and a `QString error`; when it cannot start, the asking benchmark is
// skipped with that error and null comes back. It is freed with the application object, so
// that its databases and what it fills go before Qt's own state does.
template<class T>
T *startedBenchFixture(benchmark::State &state)
{
    static const bool started = [] {
        heldBenchFixture<T>() = std::make_unique<T>();
        qAddPostRoutine([] { heldBenchFixture<T>().reset(); });
        return heldBenchFixture<T>()->start();
    }();
    T *made = heldBenchFixture<T>().get();
    if (started && made)
        return made;
    state.SkipWithError(qPrintable(!made || made->error.isEmpty() ? QStringLiteral("fixture failed") : made->error));
    return nullptr;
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

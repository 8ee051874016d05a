#include "application/course_runner/course_timer.h"

#include "bench_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

// A minute unless the program is given "--seconds=N" (the smoke run's short pass): the load
// below is the part of it that falls within the countdown.
int CountdownSecs = 60;

// Keeps the thread from its event loop for ms milliseconds.
void busy(int ms)
{
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < ms) {
    }
}

} // namespace

// A one-minute whole-task countdown and an entry countdown on a GUI thread that is never idle:
// every event handler takes 40 ms, four handlers take 1.7 s each (a slow save, a long
// layout) and two modal loops of 2.5 s run inside handlers, as the runners' message boxes
// do. The figure is how late the countdown runs out against a monotonic clock ("drift_s",
// to stay under 0.1 s) and the worst lag of any second on the way ("worst_lag_s").
void BM_CountdownDriftOverAMinute(benchmark::State &state)
{
    for (auto _ : state) {
        TCourseTimer timer;
        QEventLoop loop;
        QElapsedTimer clock;
        // How late it ran out; a tick may come up to 20 ms early, so a little below 0 too.
        std::optional<double> drift;
        double worstLag = 0;

        QTimer load;
        load.setInterval(0);
        QObject::connect(&load, &QTimer::timeout, [] { busy(40); });
        for (const int at : {3300, 17600, 31200, 45700})
            QTimer::singleShot(at, &loop, [] { busy(1700); });
        for (const int at : {10500, 38200}) {
            QTimer::singleShot(at, &loop, [] {
                QEventLoop modal;
                QTimer::singleShot(2500, &modal, &QEventLoop::quit);
                modal.exec();
            });
        }
        QObject::connect(&timer, &TCourseTimer::wholeTicking, [&] {
            const int ticked = CountdownSecs - timer.countdown(1).remainingSecs;
            worstLag = std::max(worstLag, clock.nsecsElapsed() / 1e9 - ticked);
        });
        QObject::connect(&timer, &TCourseTimer::expired, [&](int level) {
            if (level != 1)
                return;
            drift = clock.nsecsElapsed() / 1e9 - CountdownSecs;
            loop.quit();
        });
        // A countdown that never ends must not hang the run.
        QTimer::singleShot((CountdownSecs + 15) * 1000, &loop, &QEventLoop::quit);

        clock.start();
        timer.startTimer(1, CountdownSecs, 10, 0);
        timer.startTimer(0, CountdownSecs + 30, 10, 0);
        load.start();
        loop.exec();
        load.stop();

        if (!drift) {
            state.SkipWithError("the countdown did not run out");
            return;
        }
        state.counters["drift_s"] = *drift;
        state.counters["worst_lag_s"] = worstLag;
    }
}
BENCHMARK(BM_CountdownDriftOverAMinute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv)
{
    takeBenchSizeArgument(argc, argv, QStringLiteral("--seconds"), CountdownSecs);
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

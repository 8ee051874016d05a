#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <chrono>
#include <memory>

// Ends its loop at the first paint of the watched window, for benchmarks that time a window
// until the teacher sees it.
class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QEventLoop *loop)
        : mLoop(loop)
    {
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            mLoop->quit();
        }
        return false;
    }

private:
    QEventLoop *mLoop;
};

// One iteration: the window that make builds is shown, and the time from before make until
// its first paint is the iteration's time; the window is then closed and deleted. False, with
// the benchmark skipped, when it is not painted within timeoutMs.
template<class Make>
bool timeUntilFirstPaint(benchmark::State &state, Make make, int timeoutMs)
{
    QEventLoop loop;
    TFirstPaint watcher(&loop);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window(make());
    window->installEventFilter(&watcher);
    window->show();
    if (!watcher.painted)
        loop.exec();
    const auto end = std::chrono::steady_clock::now();
    if (!watcher.painted) {
        state.SkipWithError("the window was not painted in time");
        return false;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    window->removeEventFilter(&watcher);
    window->hide();
    window.reset();
    QCoreApplication::processEvents();
    return true;
}

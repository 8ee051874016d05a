#pragma once

#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QObject>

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

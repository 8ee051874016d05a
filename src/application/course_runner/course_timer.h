#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

// One countdown of a timed course or test, in whole seconds.
struct TCountdown
{
    // The countdown runs.
    bool active = false;
    // The remaining time has reached 0 while running.
    bool runOut = false;
    int remainingSecs = 0;
    // The warning has been given, or was not needed.
    bool warned = false;
    // 0 or less: no highlight.
    int warningSecs = 0;
    // TCourseTypeEnumNS::TCourseTimerAlertType as stored with the course or entry.
    int alertType = 0;
};

// The time of day 00:00:00 plus secs, as "hh:mm:ss" (wrapping after 24 hours).
QString formatSecondsAsTime(int secs);

// Counts down the time limit of the whole task (level 1) and of the current entry (level 0)
// with one ticker: once a second it reports the remaining time as HTML for the toolbar and
// the navigator, warns once when a countdown reaches its warning time and reports when one
// runs out. What happens then is the owning runner's business.
//
// The ticker keeps to the seconds of a monotonic clock: a tick that comes late because the
// GUI thread was busy (or inside a nested modal loop) catches up the seconds it missed, so
// the countdowns do not fall behind the real time.
class TCourseTimer : public QObject
{
    Q_OBJECT

public:
    explicit TCourseTimer(QObject *parent = nullptr);
    ~TCourseTimer() override;

    // Starts or restarts one countdown, and the ticker's second anew.
    void startTimer(int level, int remainingSecs, int warningSecs, int alertType);
    // Stops the entry countdown and clears the entry displays; the ticker stops with it
    // unless the whole countdown runs.
    void endEntryTimer();
    // The HTML text of one countdown; empty for an inactive countdown or another level.
    QString remainingText(int level) const;

    // The countdowns as they stand (level 1 the whole task, any other the entry).
    const TCountdown &countdown(int level) const;
    // Whether the ticker runs.
    bool isTicking() const;
    // Stops the ticker; the countdowns keep what they have.
    void stop();

    // One second of both countdowns. The ticker calls it; tests call it directly.
    void timerTick();

Q_SIGNALS:
    void wholeTicking(const QString &html);
    void entryTicking(const QString &html, bool expired);
    void showWarning(int level);
    void expired(int level);

private Q_SLOTS:
    void tickerTimeout();

private:
    void restartTicker();

    TCountdown entryCountdown;
    TCountdown wholeCountdown;
    QTimer ticker;
    // Monotonic time since the ticker's second was last started, and the ticks made since.
    QElapsedTimer sinceStart;
    qint64 ticksSinceStart = 0;
    // Raised by every start of the ticker's second.
    quint64 tickerGeneration = 0;
};

#include "application/course_runner/course_timer.h"

#include "application/course_runner/course_runner_log.h"
#include "content/course/course_type_enums.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTime>

#include <algorithm>

namespace {

constexpr int TickMs = 1000;
// A timeout this close before its second counts as that second.
constexpr int EarlyMs = 20;

bool highlights(int alertType)
{
    using TCourseTypeEnumNS::TCourseTimerAlertType;
    return alertType == int(TCourseTimerAlertType::Highlight)
        || alertType == int(TCourseTimerAlertType::HighlightPopup);
}

QString highlighted(const QString &text)
{
    return QStringLiteral("<font color=\"red\"><b>%1</b></font>").arg(text);
}

// One second of a countdown; false when it does not tick (inactive, or below 0).
bool tick(TCountdown &countdown)
{
    if (!countdown.active || countdown.remainingSecs < 0)
        return false;
    if (countdown.remainingSecs > 0)
        --countdown.remainingSecs;
    if (countdown.remainingSecs == 0)
        countdown.runOut = true;
    return true;
}

// Whether the countdown that ticked now needs its one warning.
bool takeWarning(TCountdown &countdown)
{
    if (countdown.warned || countdown.remainingSecs > countdown.warningSecs)
        return false;
    countdown.warned = true;
    return true;
}

} // namespace

QString formatSecondsAsTime(int secs)
{
    return QTime(0, 0).addSecs(secs).toString(Qt::TextDate);
}

TCourseTimer::TCourseTimer(QObject *parent)
    : QObject(parent)
{
    ticker.setInterval(TickMs);
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, &TCourseTimer::tickerTimeout);
}

TCourseTimer::~TCourseTimer() = default;

const TCountdown &TCourseTimer::countdown(int level) const
{
    return level == 1 ? wholeCountdown : entryCountdown;
}

bool TCourseTimer::isTicking() const
{
    return ticker.isActive();
}

QString TCourseTimer::remainingText(int level) const
{
    if (level != 0 && level != 1)
        return {};
    const TCountdown &c = countdown(level);
    if (!c.active)
        return {};
    if (c.remainingSecs > 0) {
        const QString text = formatSecondsAsTime(c.remainingSecs);
        const bool warn = highlights(c.alertType) && c.warningSecs > 0 && c.remainingSecs < c.warningSecs;
        return warn ? highlighted(text) : text;
    }
    return c.runOut ? highlighted(tr("Expired!")) : QString();
}

void TCourseTimer::stop()
{
    ticker.stop();
    ++tickerGeneration;
}

void TCourseTimer::startTimer(int level, int remainingSecs, int warningSecs, int alertType)
{
    qCDebug(lcCourseRunnerBase).nospace()
        << "TCourseTimer.startTimer " << (level == 1 ? "Whole: " : "Entry: ") << " remaining " << remainingSecs
        << " warning " << warningSecs;
    TCountdown &c = level == 1 ? wholeCountdown : entryCountdown;
    c.active = true;
    c.runOut = false;
    c.remainingSecs = remainingSecs;
    c.warningSecs = warningSecs;
    c.alertType = alertType;
    // A countdown that starts inside its warning time gives no warning.
    c.warned = remainingSecs <= warningSecs;
    if (level == 1)
        Q_EMIT wholeTicking(remainingText(1));
    else
        Q_EMIT entryTicking(remainingText(0), false);
    restartTicker();
}

void TCourseTimer::endEntryTimer()
{
    const bool wasActive = entryCountdown.active;
    entryCountdown.active = false;
    entryCountdown.runOut = false;
    if (wasActive && !wholeCountdown.active)
        ticker.stop();
    Q_EMIT entryTicking(QString(), false);
}

void TCourseTimer::timerTick()
{
    const bool entryTicked = tick(entryCountdown);
    const bool wholeTicked = tick(wholeCountdown);
    if (wholeTicked)
        Q_EMIT wholeTicking(remainingText(1));
    if (entryTicked)
        Q_EMIT entryTicking(remainingText(0), entryCountdown.runOut);
    if (wholeTicked) {
        if (wholeCountdown.runOut) {
            ticker.stop();
            Q_EMIT expired(1);
            return;
        }
        if (takeWarning(wholeCountdown))
            Q_EMIT showWarning(1);
    }
    if (entryTicked) {
        if (entryCountdown.runOut) {
            if (!wholeTicked)
                ticker.stop();
            Q_EMIT expired(0);
        } else if (takeWarning(entryCountdown)) {
            Q_EMIT showWarning(0);
        }
    }
}

void TCourseTimer::restartTicker()
{
    ++tickerGeneration;
    sinceStart.start();
    ticksSinceStart = 0;
    ticker.start(TickMs);
}

void TCourseTimer::tickerTimeout()
{
    // Make every second the monotonic clock has passed since the start. A tick's receiver may
    // stop the ticker, start a countdown anew (which ends this catching up) or open a modal
    // loop in which the ticker comes again, so the owed seconds are counted afresh each time.
    const quint64 generation = tickerGeneration;
    const auto owed = [this] { return (sinceStart.elapsed() + EarlyMs) / TickMs; };
    while (ticker.isActive() && generation == tickerGeneration && ticksSinceStart < owed()) {
        ++ticksSinceStart;
        timerTick();
    }
    if (!ticker.isActive() || generation != tickerGeneration)
        return;
    // Wait for the next whole second since the start, not a full second from now.
    const qint64 next = (ticksSinceStart + 1) * TickMs - sinceStart.elapsed();
    ticker.start(int(std::clamp<qint64>(next, 0, TickMs)));
}

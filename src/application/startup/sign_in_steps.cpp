#include "application/startup/sign_in_steps.h"

#include "application/startup/koldar_main_log_p.h"

#include <QtCore/QStringList>

TSignInSteps::TSignInSteps(Clock clock)
    : mClock(std::move(clock))
{
    mTimer.start();
}

qint64 TSignInSteps::now() const
{
    return mClock ? mClock() : mTimer.elapsed();
}

void TSignInSteps::start()
{
    mSteps.clear();
    mRunning = true;
    mMark = now();
}

void TSignInSteps::endStep(const QString &name)
{
    if (!mRunning)
        return;
    const qint64 at = now();
    const qint64 took = at - mMark;
    mMark = at;
    for (QPair<QString, qint64> &step : mSteps) {
        if (step.first == name) {
            step.second += took;
            return;
        }
    }
    mSteps.append({name, took});
}

void TSignInSteps::skip()
{
    if (mRunning)
        mMark = now();
}

qint64 TSignInSteps::totalMsecs() const
{
    qint64 total = 0;
    for (const QPair<QString, qint64> &step : mSteps)
        total += step.second;
    return total;
}

QString TSignInSteps::text() const
{
    QStringList parts;
    for (const QPair<QString, qint64> &step : mSteps)
        parts.append(QStringLiteral("%1 %2 ms").arg(step.first).arg(step.second));
    return parts.join(QStringLiteral(", "));
}

bool TSignInSteps::finish()
{
    if (!mRunning)
        return false;
    mRunning = false;
    const QString line =
        QStringLiteral("The sign-in took %1 ms after the login dialog, its dialogs left out: %2").arg(totalMsecs()).arg(text());
    if (isSlow())
        qCWarning(lcKoldarMain).noquote() << line;
    else
        qCDebug(lcKoldarMain).noquote() << line;
    return true;
}

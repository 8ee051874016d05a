/*
 * Charges the time between two marks to named steps and takes out the time modal dialogs were up.
 * An application-wide event filter tells the step counter when the first dialog opens and the last
 * one goes, and endStep turns the clock, the mark and that left-out time into a duration. The
 * order is start, endStep for each step, then finish, which logs the sum.
 */
#include "application/startup/sign_in_steps.h"

#include "application/startup/koldar_main_log_p.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

// Watches the shows and hides of every window while it lives: a modal window other than the
// progress box is a dialog the user has in front of them.
class TSignInSteps::TDialogWatch : public QObject
{
public:
    explicit TDialogWatch(TSignInSteps *steps)
        : mSteps(steps)
    {
        // The filter sits on the application object, so it sees the events of windows created
        // later as well.
        if (QCoreApplication *application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        if (event->type() == QEvent::Show && window->isModal() && !qobject_cast<TProgressForm *>(window)
            && !mOpen.contains(window)) {
            mOpen.insert(window);
            // A dialog deleted while it is up goes without a hide.
            connect(window, &QObject::destroyed, this, [this](QObject *gone) { close(gone); });
            if (mOpen.size() == 1)
                mSteps->dialogsOpened();
        } else if (event->type() == QEvent::Hide) {
            close(window);
        }
        // The event is only observed: false lets it go on to its window.
        return false;
    }

private:
    void close(QObject *window)
    {
        // Ordinary windows and dialogs already taken out end here, so a hide followed by a
        // deletion counts once.
        if (!mOpen.remove(window))
            return;
        disconnect(window, &QObject::destroyed, this, nullptr);
        if (mOpen.isEmpty())
            mSteps->dialogsClosed();
    }

    TSignInSteps *mSteps;
    QSet<QObject *> mOpen;
};

TSignInSteps::TSignInSteps(Clock clock)
    : mClock(std::move(clock))
{
    mTimer.start();
}

// Defined here because the unique_ptr needs the complete TDialogWatch to delete it.
TSignInSteps::~TSignInSteps() = default;

qint64 TSignInSteps::now() const
{
    return mClock ? mClock() : mTimer.elapsed();
}

void TSignInSteps::start()
{
    mSteps.clear();
    mRunning = true;
    mMark = now();
    mLeftOut = 0;
    mDialogsSince = -1;
    if (!mWatch)
        mWatch = std::make_unique<TDialogWatch>(this);
}

void TSignInSteps::dialogsOpened()
{
    if (mDialogsSince < 0)
        mDialogsSince = now();
}

void TSignInSteps::dialogsClosed()
{
    if (mDialogsSince < 0)
        return;
    mLeftOut += now() - mDialogsSince;
    mDialogsSince = -1;
}

void TSignInSteps::endStep(const QString &name)
{
    if (!mRunning)
        return;
    const qint64 at = now();
    qint64 leftOut = mLeftOut;
    // A dialog still open: its time so far is left out, the rest goes to the next step.
    if (mDialogsSince >= 0) {
        leftOut += at - mDialogsSince;
        mDialogsSince = at;
    }
    // With the mark at 100, a dialog up from 150 to 350 and the step ending at 400, the step took
    // 400 - 100 - 200 = 100 ms.
    const qint64 took = at - mMark - leftOut;
    mMark = at;
    mLeftOut = 0;
    for (QPair<QString, qint64> &step : mSteps) {
        if (step.first == name) {
            step.second += took;
            return;
        }
    }
    mSteps.append({name, took});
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
    // Destroying the watch also takes its event filter off the application. Time since the last
    // endStep belongs to no step and is not in the total.
    mWatch.reset();
    const QString line =
        QStringLiteral("The sign-in took %1 ms after the login dialog, its dialogs left out: %2").arg(totalMsecs()).arg(text());
    if (isSlow())
        qCWarning(lcKoldarMain).noquote() << line;
    else
        qCDebug(lcKoldarMain).noquote() << line;
    return true;
}

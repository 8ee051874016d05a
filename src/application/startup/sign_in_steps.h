#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;

// How long each step of a sign-in took, from the close of the login dialog to the start
// page and the messages, the time the user spends in dialogs left out: while a sign-in
// runs, the steps watch the program's windows, and the time while any modal window other
// than the program's progress box is on the screen is the user's (the agreements, a password
// change, the messages, an error box, whichever part of the program shows it). A sign-in
// whose steps together take longer than SlowMsecs is named in the log with its steps, so
// that a slow one can be told apart afterwards.
class TSignInSteps
{
public:
    static constexpr qint64 SlowMsecs = 2000;
    // Milliseconds from any fixed point; a steady clock unless a test gives its own.
    using Clock = std::function<qint64()>;

    explicit TSignInSteps(Clock clock = {});
    ~TSignInSteps();

    // A new sign-in: no step yet, its first one starts now.
    void start();
    // The time since the last mark was the step's (a step of the same name adds to it), the
    // dialogs' time left out. Nothing before start.
    void endStep(const QString &name);
    // Ends the sign-in: its steps in the log (a warning when slow); nothing after until the
    // next start. False when no sign-in was running.
    bool finish();

    bool isRunning() const { return mRunning; }
    qint64 totalMsecs() const;
    bool isSlow() const { return totalMsecs() > SlowMsecs; }
    // "name 40 ms, name 500 ms, …" in the order the steps first ended.
    QString text() const;

private:
    class TDialogWatch;

    qint64 now() const;
    // The watch's news: a dialog came up, or the last one open went.
    void dialogsOpened();
    void dialogsClosed();

    Clock mClock;
    QElapsedTimer mTimer;
    bool mRunning = false;
    qint64 mMark = 0;
    // The dialogs' time since the last mark, and since when the open ones are up (-1: none).
    qint64 mLeftOut = 0;
    qint64 mDialogsSince = -1;
    QList<QPair<QString, qint64>> mSteps;
    std::unique_ptr<TDialogWatch> mWatch;
};

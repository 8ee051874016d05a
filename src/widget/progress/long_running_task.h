#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QWidget;
class TOverrideCursor;
class TProgressForm;

// A scoped long-running task on the GUI thread: while it lives the cursor is busy and
// the program's one shared progress window shows its message, at once or after a
// delay. Tasks nest: an inner task re-uses the window and puts back the outer task's
// message, visibility and Cancel button when it ends.
class TLongRunningTask : public QObject
{
    Q_OBJECT

public:
    // delay: milliseconds before the window shows; 0 shows it at once, below 0 never.
    // A task that is not busy shows the arrow cursor and the Cancel button.
    TLongRunningTask(QWidget *parent, const QString &message, bool busy, int delay);
    TLongRunningTask(bool useSharedForm, QWidget *parent, const QString &message, bool busy, int delay);
    ~TLongRunningTask() override;

    void hideProgressBar();
    static bool progressFormExists();
    // The shared window, or null; callers connect to its cancelled signal.
    static TProgressForm *sharedForm();

public Q_SLOTS:
    void setProgressMessage(const QString &message);
    void setProgressPercent(int percent);
    void setProgressRange(int minValue, int maxValue);
    void setProgressValue(int value);
    void setProgressValueMaximum(int value, int maxValue);

private:
    QPointer<TProgressForm> mForm;
    std::unique_ptr<TOverrideCursor> mCursor;
    bool mWasVisible = false;
    // A pending delayed show of an outer task must survive this task's end.
    bool mSavedShowFlag = false;
    bool mUsesSharedForm = false;
    QString mSavedMessage;
    QString mSavedTitle;
    bool mSavedCancelHidden = true;
};

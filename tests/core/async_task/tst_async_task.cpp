#include "core/async_task.h"

#include <QtTest/QtTest>

namespace {

// A task that shows something of its own and counts its re-translations.
class TCountingTask : public TAsyncTask
{
    Q_OBJECT

public:
    using TAsyncTask::TAsyncTask;
    void languageChanged() override { ++languageChanges; }

    int languageChanges = 0;
};

} // namespace

class tst_AsyncTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holderReachesTheTaskPart();
};

// Code that holds a runner as a QObject reaches its task part through the meta-object
// cast, and through it the runner's own re-translation.
void tst_AsyncTask::holderReachesTheTaskPart()
{
    QObject owner;
    auto *runner = new TCountingTask(&owner);
    QObject *held = runner;

    TTask *task = qobject_cast<TTask *>(held);
    QVERIFY(task);
    QCOMPARE(task, static_cast<TTask *>(runner));
    QCOMPARE(held->qt_metacast("TTask"), static_cast<void *>(task));
    task->languageChanged();
    QCOMPARE(runner->languageChanges, 1);

    // Other objects have no task part.
    QVERIFY(!qobject_cast<TTask *>(&owner));
}

QTEST_GUILESS_MAIN(tst_AsyncTask)
#include "tst_async_task.moc"

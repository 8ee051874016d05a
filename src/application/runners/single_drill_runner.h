#pragma once

#include "core/async_task.h"

#include <memory>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TSingleDrillParams;

// Runs one drill on its own, a question preview or a single drill of the library, inside
// the main window's page widget. One runner serves one preview after another.
class TSingleDrillRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TSingleDrillRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar);
    ~TSingleDrillRunner() override;

    // Takes over params, deleting those of an earlier preview. False with taskResult filled
    // when the drill cannot start. The drill goes on from the event loop and ends with
    // taskFinished; with nothing to run yet it ends at once.
    bool startPreview(TSingleDrillParams *params);

    TSingleDrillParams *params() const { return mParams.get(); }

Q_SIGNALS:
    void showActivityToolBar();

private:
    TAppSession *mSession;
    QWidget *mPageWidget;
    TActivityToolBar *mToolBar;
    std::unique_ptr<TSingleDrillParams> mParams;
};

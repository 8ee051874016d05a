#include "application/runners/single_drill_runner.h"

#include "application/runners/single_drill_params.h"

#include <QtCore/QMetaObject>

TSingleDrillRunner::TSingleDrillRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget,
                                       TActivityToolBar *toolBar)
    : TAsyncTask(parent)
    , mSession(session)
    , mPageWidget(pageWidget)
    , mToolBar(toolBar)
{
}

TSingleDrillRunner::~TSingleDrillRunner() = default;

bool TSingleDrillRunner::startPreview(TSingleDrillParams *params)
{
    taskResult.clear();
    mParams.reset(params);
    if (!mParams || mParams->questionNum() <= 0) {
        taskResult.setError(tr("There is no question to run."), TErrorTypeNS::etClientLogic);
        return false;
    }
    Q_EMIT showActivityToolBar();
    QMetaObject::invokeMethod(this, &TSingleDrillRunner::taskFinished, Qt::QueuedConnection);
    return true;
}

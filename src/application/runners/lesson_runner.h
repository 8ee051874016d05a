#pragma once

#include "core/async_task.h"

class QWidget;
class TActivityToolBar;
class TAppSession;

// Shows the lessons of a topic beside its practice; the practice runner drives it.
class TLessonRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TLessonRunner(TAppSession *session, TActivityToolBar *toolBar, QWidget *parent);
    ~TLessonRunner() override;

Q_SIGNALS:
    void showActivityToolBar();

private:
    TAppSession *mSession;
    TActivityToolBar *mToolBar;
};

#include "application/runners/lesson_runner.h"

#include <QtWidgets/QWidget>

TLessonRunner::TLessonRunner(TAppSession *session, TActivityToolBar *toolBar, QWidget *parent)
    : TAsyncTask(parent)
    , mSession(session)
    , mToolBar(toolBar)
{
}

TLessonRunner::~TLessonRunner() = default;

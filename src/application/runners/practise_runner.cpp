#include "application/runners/practise_runner.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

TPractiseRunner::TPractiseRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget,
                                 TLessonRunner *lessonRunner, TActivityToolBar *toolBar, bool previewMode,
                                 bool showTranspose)
    : TAsyncTask(parent)
    , mSession(session)
    , mPageWidget(pageWidget)
    , mLessonRunner(lessonRunner)
    , mToolBar(toolBar)
    , mPreviewMode(previewMode)
    , mShowTranspose(showTranspose)
{
}

TPractiseRunner::~TPractiseRunner() = default;

bool TPractiseRunner::startPractice(int syllabusNum, int topicNum, int levelDefNum)
{
    taskResult.clear();
    if (syllabusNum <= 0 || topicNum <= 0) {
        taskResult.setError(tr("There is no topic to practise."), TErrorTypeNS::etClientLogic);
        return false;
    }
    mSyllabusNum = syllabusNum;
    mTopicNum = topicNum;
    mLevelDefNum = levelDefNum;
    Q_EMIT showActivityToolBar();
    QMetaObject::invokeMethod(this, &TPractiseRunner::taskFinished, Qt::QueuedConnection);
    return true;
}

#pragma once

#include "core/async_task.h"

class QWidget;
class TActivityToolBar;
class TAppSession;
class TLessonRunner;

// Practice of one topic of a syllabus, at a level the user picks or the one given, inside
// the main window's page widget; it writes the practice results.
class TPractiseRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TPractiseRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TLessonRunner *lessonRunner,
                    TActivityToolBar *toolBar, bool previewMode, bool showTranspose);
    ~TPractiseRunner() override;

    // False with taskResult filled when practice cannot start. Practice goes on from the
    // event loop and ends with taskFinished; with nothing to run yet it ends at once.
    bool startPractice(int syllabusNum, int topicNum, int levelDefNum);

    int levelDefNum() const { return mLevelDefNum; }
    bool previewMode() const { return mPreviewMode; }
    bool showTranspose() const { return mShowTranspose; }
    // The statistics record of the practice; above 0 once results were written.
    int statisticsNum() const { return mStatisticsNum; }
    int syllabusNum() const { return mSyllabusNum; }
    int topicNum() const { return mTopicNum; }

Q_SIGNALS:
    void showActivityToolBar();

private:
    TAppSession *mSession;
    QWidget *mPageWidget;
    TLessonRunner *mLessonRunner;
    TActivityToolBar *mToolBar;
    bool mPreviewMode;
    bool mShowTranspose;
    int mStatisticsNum = 0;
    int mSyllabusNum = 0;
    int mTopicNum = 0;
    int mLevelDefNum = 0;
};

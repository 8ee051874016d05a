#pragma once

#include "core/async_task.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TDrill;
class TLessonRunner;
class TQuestionRunner;

// Free practice of one topic of a syllabus, at a level the user picks or the one given,
// inside the main window's page widget. Each level run ends by writing the practice
// statistics of the level and the user's progress, in one transaction; nothing is written
// in preview mode, for a custom level or for a user who is not stored.
class TPractiseRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TPractiseRunner(TAppSession *session, QWidget *parent, QWidget *resultWidget, TLessonRunner *lessonRunner,
                    TActivityToolBar *toolBar, bool previewMode, bool showTranspose);
    ~TPractiseRunner() override;

    // False with taskResult filled when practice cannot start, and the caller ends it.
    // Practice goes on from the event loop and ends with taskFinished.
    bool startPractice(int syllabusNum, int topicNum, int levelDefNum);

    TDrill *currentDrill() const { return drill; }
    int levelDefNum() const { return mLevelDefNum; }
    bool previewMode() const { return mPreviewMode; }
    bool showTranspose() const { return mShowTranspose; }
    // 0 until statistics were written; then the topic they were written for.
    int statsTopicNum() const { return mStatsTopicNum; }
    int syllabusNum() const { return mSyllabusNum; }
    int topicNum() const { return mTopicNum; }

Q_SIGNALS:
    void showActivityToolBar();

public Q_SLOTS:
    void nextLevel();
    void previousLevel();
    // drillResult is a TCourseEnumsNS::TCourseDrillAction.
    void questionEnded(int drillResult);

private:
    void levelStart();
    bool prepareLevel();
    bool askQuestion();
    // False when the results could not be written; practice has then ended.
    bool finishLevel();
    void updateStatus();
    bool writePractiseResults();
    // Ends the level run and, when that succeeded, moves on by one level.
    void changeLevel(bool up);

    TDrill *drill = nullptr;
    bool adviceDeclined = false;
    QWidget *parentWidget = nullptr;
    TQuestionRunner *questionRunner = nullptr;
    TAppSession *appSession = nullptr;
    QDateTime levelStartTime;
    bool mPreviewMode = false;
    bool mShowTranspose = false;
    QPointer<QObject> lessonRunner;
    QPointer<TActivityToolBar> activityToolBar;
    int mStatsTopicNum = 0;
    int mSyllabusNum = 0;
    int mTopicNum = 0;
    int mLevelDefNum = 0;
};

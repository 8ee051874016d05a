#pragma once

#include "core/async_task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TDrill;
class TQuestionRunner;
class TSingleDrillParams;

// Previews what a teacher builds: one library question, or the drill of one course or test
// entry, run as a drill in preview mode inside the main window until the teacher leaves.
// It has no level choice and writes nothing; it counts the questions against the entry's
// QUESTIONS and offers "Run again" once they are used up. One runner runs one request at
// a time; a second start replaces the request and the drill.
class TSingleDrillRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TSingleDrillRunner(TAppSession *session, QWidget *parent, QWidget *resultWidget, TActivityToolBar *toolBar);
    ~TSingleDrillRunner() override;

    // Takes over params, deleting those of an earlier start. False when the drill cannot
    // start: the error box has been shown (unless cancelled) and taskFinished emitted. The
    // drill goes on from the event loop and ends with taskFinished.
    bool startPreview(TSingleDrillParams *params);

    TSingleDrillParams *params() const { return mParams.get(); }
    TDrill *currentDrill() const { return drill; }

Q_SIGNALS:
    void showActivityToolBar();

public Q_SLOTS:
    // drillResult is a TCourseEnumsNS::TCourseDrillAction.
    void questionEnded(int drillResult);

private:
    bool startSingleDrill();
    // The part-writing and counterpoint rules of the drill options into the drill.
    bool loadRulesets();
    // Loads the library questions that are not in memory yet and fetches the media they
    // need; false with taskResult filled (or ok when nothing was fetched).
    bool fetchContent(const QList<int> &questionNums);
    // questionOffset counts the question being asked into the toolbar's count.
    void updateStatus(int questionOffset);
    QString entryDisplayTitle() const;

    TDrill *drill = nullptr;
    std::unique_ptr<TSingleDrillParams> mParams;
    QWidget *parentWidget = nullptr;
    TQuestionRunner *questionRunner = nullptr;
    TAppSession *appSession = nullptr;
    QPointer<TActivityToolBar> activityToolBar;
};

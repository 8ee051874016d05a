#pragma once

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner_base.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class QWidget;
class TAppSession;
class TLessonViewer;

// Shows the lessons course of the topic being practised, one page at a time, in the lesson
// viewer, with the lessons title and position in the activity toolbar, and records how long
// the student stayed on each page. The main window makes one beside every practice runner;
// it does nothing until the level chooser asks it to load a topic's lessons. GUI thread only.
class TLessonRunner : public TCourseRunnerBase
{
    Q_OBJECT

public:
    // activityToolBar is the main pages' activity toolbar (a TActivityToolBar); the viewer
    // places itself under it. mainWindow is the parent of the runner and of the viewer.
    TLessonRunner(TAppSession *appSession, QWidget *activityToolBar, QWidget *mainWindow);
    ~TLessonRunner() override;

    // Loads the lessons course of the topic and shows its first lesson. True without showing
    // anything when the topic has no lessons course; false with taskResult filled on failure,
    // after which the runner holds no course and no entries.
    Q_INVOKABLE bool loadLessons(int topicNum, int userNum, const QSqlDatabase &database);

    // The viewer re-translates its texts too.
    void languageChanged() override;

    // The settings' rhythm terminology, read at construction.
    int rhythmTerminology = 0;
    // True while the list of lessons is being built; list choices are ignored then.
    bool loading = false;
    QString lessonTitle;
    // The topic's name, the toolbar title.
    QString lessonsTitle;
    // LESSON_NUM of the lesson shown; 0 when none.
    int currentLessonNum = 0;
    // When the lesson shown was opened; null before the first.
    QDateTime lessonStartTime;
    int topicNum = 0;
    // 0 when nobody is signed in: nothing is recorded then.
    int userNum = 0;
    QPointer<TLessonViewer> viewer;
    QPointer<TActivityToolBar> activityToolBar;

public Q_SLOTS:
    // The viewer's window comes to the front.
    void activateEntryWindow() override;
    // A lesson picked in the viewer's list (0-based).
    void lessonCombo(int index);
    void lessonNext();
    void lessonPrevious();
    // Also when the viewer's window is closed.
    void lessonExit();

private:
    // position counts from 1.
    void showLesson(int position);
    void updateStatus();
    // One G_LESSON_STATS row for the lesson being left; never reports.
    void writeStats();
};

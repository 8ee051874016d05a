#include "application/runners/lesson_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "forms/lesson_viewer.h"

#include <QtWidgets/QWidget>

TLessonRunner::TLessonRunner(TAppSession *appSession, QWidget *activityToolBar, QWidget *mainWindow)
    : TCourseRunnerBase(appSession, nullptr, mainWindow, mainWindow, TLtiTaskPtr(), false)
    , activityToolBar(qobject_cast<TActivityToolBar *>(activityToolBar))
{
}

TLessonRunner::~TLessonRunner() = default;

bool TLessonRunner::loadLessons(int, int, const QSqlDatabase &)
{
    return true;
}

void TLessonRunner::languageChanged()
{
    TCourseRunnerBase::languageChanged();
}

void TLessonRunner::activateEntryWindow() {}
void TLessonRunner::lessonCombo(int) {}
void TLessonRunner::lessonNext() {}
void TLessonRunner::lessonPrevious() {}
void TLessonRunner::lessonExit() {}
void TLessonRunner::showLesson(int) {}
void TLessonRunner::updateStatus() {}
void TLessonRunner::writeStats() {}

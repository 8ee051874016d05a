#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "ui_main_page_student_home.h"

// Which course or test goes into which group of the task tree, and the details, progress
// and grading panels of the chosen one.

void TMainPageStudentHome::fillCourseTasks()
{
}

void TMainPageStudentHome::fillTestTasks()
{
}

void TMainPageStudentHome::showTaskProgress(const TCoursePtr &course, bool assigned)
{
    Q_UNUSED(course) Q_UNUSED(assigned)
}

void TMainPageStudentHome::showGradingStatus(const TCoursePtr &course)
{
    Q_UNUSED(course)
}

void TMainPageStudentHome::practisePageChanged()
{
}

bool TMainPageStudentHome::scrapePage()
{
    return true;
}

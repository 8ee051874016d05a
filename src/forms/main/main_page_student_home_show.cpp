#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "ui_main_page_student_home.h"

// What the page shows for the current item of the task tree, and starting, resuming and
// reviewing a task from there.

void TMainPageStudentHome::showCurrentTask(QTreeWidgetItem *item)
{
    Q_UNUSED(item)
}

void TMainPageStudentHome::showAttempt()
{
}

void TMainPageStudentHome::viewAttempt()
{
}

void TMainPageStudentHome::startTask(bool resume)
{
    Q_UNUSED(resume)
}

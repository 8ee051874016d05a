#include "forms/admin/courses/admin_courses_page.h"

#include "content/course/records/course.h"

#include "ui_admin_courses_page.h"

// Creating, copying and deleting courses, and the classes' links.


void TAdminCoursesPage::on_actionNewCourse_triggered()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnCopyCourse_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnDeleteCourse_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::deleteClassCourses(bool allApplications)
{
    // stub: filled later
}

void TAdminCoursesPage::on_actionDisableClassCourses_triggered()
{
    // stub: filled later
}

void TAdminCoursesPage::on_actionDisableAllClassCourses_triggered()
{
    // stub: filled later
}

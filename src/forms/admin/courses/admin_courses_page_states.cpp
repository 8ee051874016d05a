#include "forms/admin/courses/admin_courses_page.h"

#include "content/course/records/course.h"

#include "ui_admin_courses_page.h"

// Control states and bulk options.


void TAdminCoursesPage::updateCourseControls(const QSharedPointer<TCourse> &course, bool &hasResults)
{
    hasResults = course && coursesWithResults.contains(course->COURSE_NUM);
    // stub: filled later
}

void TAdminCoursesPage::checkboxes_clicked(int type)
{
    // stub: filled later
}

void TAdminCoursesPage::setAdminHiddenMessage(const QSharedPointer<TCourse> &course)
{
    // stub: filled later
}

void TAdminCoursesPage::on_courseAllowResume_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::courseTypeClicked(int id)
{
    // stub: filled later
}

void TAdminCoursesPage::courseFilterClicked()
{
    // stub: filled later
}

#include "forms/admin/courses/admin_courses_page.h"

#include "content/course/records/course.h"

#include "ui_admin_courses_page.h"

// Clearing results, question review and the browser platform.


void TAdminCoursesPage::on_actionResClearCourseAll_triggered()
{
    // stub: filled later
}

void TAdminCoursesPage::on_allowQuestionReview_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnInfoPlatform_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::platformTopicsClicked()
{
    // stub: filled later
}

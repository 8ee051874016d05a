#include "forms/admin/courses/admin_courses_page.h"

#include "content/course/records/course.h"

#include "ui_admin_courses_page.h"

// Entries, drill options, time limits, time slots, previews, export and import.


void TAdminCoursesPage::on_btnEditEntries_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnSettingsCourse_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnTimeLimit_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnTimeslots_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnRunCourse_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_actionExportCourse_triggered()
{
    // stub: filled later
}

void TAdminCoursesPage::on_actionImportCourse_triggered()
{
    // stub: filled later
}

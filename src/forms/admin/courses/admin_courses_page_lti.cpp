#include "forms/admin/courses/admin_courses_page.h"

#include "content/course/records/course.h"

#include "ui_admin_courses_page.h"

// The LTI task of a launched session.


void TAdminCoursesPage::setupLtiPanel()
{
    // stub: filled later
}

void TAdminCoursesPage::showLtiAttachment(const QSharedPointer<TCourse> &course)
{
    // stub: filled later
}

void TAdminCoursesPage::updateLti(QSharedPointer<TCourse> course)
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnAttachLti_clicked()
{
    // stub: filled later
}

void TAdminCoursesPage::on_btnResubmitLti_clicked()
{
    // stub: filled later
}

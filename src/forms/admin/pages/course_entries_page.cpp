#include "forms/admin/pages/course_entries_page.h"

TCourseEntriesPage::TCourseEntriesPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
    , mRecordNum(recordNum)
{
    setObjectName(QStringLiteral("CourseEntriesPage"));
    retranslateUi();
}

TCourseEntriesPage::~TCourseEntriesPage() = default;

TAdminForm *TCourseEntriesPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
{
    return new TCourseEntriesPage(formId, session, mainWindow, recordNum);
}

void TCourseEntriesPage::retranslateUi()
{
    setWindowTitle(tr("Entries"));
}

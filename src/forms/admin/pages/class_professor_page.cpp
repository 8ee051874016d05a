#include "forms/admin/pages/class_professor_page.h"

TClassProfessorPage::TClassProfessorPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
    , mRecordNum(recordNum)
{
    setObjectName(QStringLiteral("ClassProfessorPage"));
    retranslateUi();
}

TClassProfessorPage::~TClassProfessorPage() = default;

TAdminForm *TClassProfessorPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
{
    return new TClassProfessorPage(formId, session, mainWindow, recordNum);
}

void TClassProfessorPage::retranslateUi()
{
    setWindowTitle(tr("Professor Settings"));
}

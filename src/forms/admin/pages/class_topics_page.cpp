#include "forms/admin/pages/class_topics_page.h"

TClassTopicsPage::TClassTopicsPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
    , mRecordNum(recordNum)
{
    setObjectName(QStringLiteral("ClassTopicsPage"));
    retranslateUi();
}

TClassTopicsPage::~TClassTopicsPage() = default;

TAdminForm *TClassTopicsPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
{
    return new TClassTopicsPage(formId, session, mainWindow, recordNum);
}

void TClassTopicsPage::retranslateUi()
{
    setWindowTitle(tr("Class Topics"));
}

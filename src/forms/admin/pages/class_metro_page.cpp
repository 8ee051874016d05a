#include "forms/admin/pages/class_metro_page.h"

TClassMetroPage::TClassMetroPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
    , mRecordNum(recordNum)
{
    setObjectName(QStringLiteral("ClassMetroPage"));
    retranslateUi();
}

TClassMetroPage::~TClassMetroPage() = default;

TAdminForm *TClassMetroPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
{
    return new TClassMetroPage(formId, session, mainWindow, recordNum);
}

void TClassMetroPage::retranslateUi()
{
    setWindowTitle(tr("Metronome and Controllers"));
}

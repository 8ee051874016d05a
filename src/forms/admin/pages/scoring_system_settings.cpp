#include "forms/admin/pages/scoring_system_settings.h"

TScoringSystemSettings::TScoringSystemSettings(int formId, TAdminSession *session, QWidget *mainWindow)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("ScoringSystemSettings"));
    retranslateUi();
}

TScoringSystemSettings::~TScoringSystemSettings() = default;

TAdminForm *TScoringSystemSettings::createForm(int formId, TAdminSession *session, QWidget *mainWindow)
{
    return new TScoringSystemSettings(formId, session, mainWindow);
}

void TScoringSystemSettings::retranslateUi()
{
    setWindowTitle(tr("Scoring System"));
}

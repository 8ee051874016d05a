#include "application/setup/setup_wizard.h"

TSetupWizard::TSetupWizard(TAppSession *session, QWidget *parent)
    : QWizard(parent)
    , mSession(session)
{
}

TSetupWizard::~TSetupWizard() = default;

// Drill windows take their play delay, their Help switch and the drill information
// password prompt from the application, which the drills cannot see; the application
// installs them when its application object is created.

#include "application/dialogs/frm_admin_password.h"
#include "application/settings/program_settings.h"
#include "core/drill_form_settings.h"

#include <QtCore/QCoreApplication>

namespace {

TDrillFormSettings readProgramSettings()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    TDrillFormSettings values;
    values.delayBeforePlayMsecs = settings->mDelayBeforePlayMsecs;
    values.showHelp = settings->mShowHelp;
    return values;
}

bool askDrillInfoPassword(QWidget *parent)
{
    auto *prompt = new TfrmAdminPassword(true, parent);
    const bool accepted = prompt->exec() == QDialog::Accepted;
    prompt->deleteLater();
    return accepted;
}

void installDrillFormSettings()
{
    TDrillFormSettings::setReader(&readProgramSettings);
    TDrillFormSettings::setPasswordPrompt(&askDrillInfoPassword);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDrillFormSettings)

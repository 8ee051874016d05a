// Drills, their records and their windows take their settings and the drill information
// password prompt from the application, which the drills cannot see; the application
// installs them when its application object is created.

#include "application/dialogs/frm_admin_password.h"
#include "application/settings/program_settings.h"
#include "core/drill_settings.h"

#include <QtCore/QCoreApplication>

namespace {

TDrillSettings readProgramSettings()
{
    TDrillSettings values;
    const TProgramSettings *settings = TProgramSettings::instance();
    values.delayAfterStopMsecs = settings->mDelayAfterStopMsecs;
    values.scoreDisplay = settings->mScoreDisplay;
    values.readSuppliedLocally = settings->readBuiltInContentLocally();
    values.midiInput = settings->mMidiInput;
    values.delayBeforePlayMsecs = settings->mDelayBeforePlayMsecs;
    values.showHelp = settings->mShowHelp;
    values.appNum = settings->appNum();
    values.rhythmTerminology = settings->mLangRhythm;
    values.midiVolume = settings->mMidiVolume;
    return values;
}

bool askDrillInfoPassword(QWidget *parent)
{
    auto *prompt = new TfrmAdminPassword(true, parent);
    const bool accepted = prompt->exec() == QDialog::Accepted;
    prompt->deleteLater();
    return accepted;
}

void installDrillSettings()
{
    TDrillSettings::setReader(&readProgramSettings);
    TDrillSettings::setPasswordPrompt(&askDrillInfoPassword);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDrillSettings)

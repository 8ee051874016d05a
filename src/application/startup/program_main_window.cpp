#include "application/startup/program_main_window_p.h"

#include "application/program_identity.h"
#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "sound/audio/audio_system.h"
#include "widget/chord/chord_fonts.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/high_contrast.h"
#include "widget/message/message_routines.h"

#include <QtWidgets/QApplication>

TProgramMainWindow::TProgramMainWindow(const TProgramIdentity *identity)
    : mIdentity(identity)
{
}

TProgramMainWindow::~TProgramMainWindow() = default;

bool TProgramMainWindow::start()
{
    // The organisation names the per-user data folder of the settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(mIdentity->appNum, mIdentity->appName);
    const QString appName = settings->appName();
    // The product name also names the program in the User-Agent of its requests.
    QCoreApplication::setApplicationName(appName);
    IMessageRoutines::setDetailsAsInformativeText(mIdentity->detailsAsInformativeText);

    mCommandLine.process(*qApp, appName);
    settings->mSimulatedDpi = mCommandLine.simulatedDpi;
    settings->mSimulatedHighContrast = mCommandLine.simulatedHighContrast;
    if (mCommandLine.simulatedDpi > 0)
        setSimulatedDpi(mCommandLine.simulatedDpi);
    // Before the first chord symbol is measured: the chord fonts take the factor once.
    setChordFontDpi(mCommandLine.simulatedDpi);
    if (mCommandLine.simulatedHighContrast)
        setHighContrastForced(true);

    // Before any connection: the cloud connection verifies the service against the
    // authorities the settings name.
    settings->readINI();
    settings->applyCloudTrust();
    audioSettingsFromProgram(*settings, TAudioSystem::instance()->settings());

    setWindowTitle(appName);
    resize(1024, 720);
    show();
    return true;
}

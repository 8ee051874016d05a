/*
 * Writes the program's INI file and, where students may choose sounds, the user's own file, and
 * turns a failure of the first into a translated message.
 */
#include "application/settings/sound_ini_files.h"

#include "application/settings/program_settings.h"

#include <QtCore/QCoreApplication>

QString writeSoundIniFiles(TProgramSettings &settings)
{
    QString failure;
    if (!settings.writeINI()) {
        failure = QCoreApplication::translate("TProgramSettings",
                                              "%1 can't save your changes.\n\nPlease ensure that you can write to the "
                                              "ini file, shown below.  (This generally means having Administrator "
                                              "access on your local machine, but only when making changes to "
                                              "settings.)")
                      .arg(settings.appName())
                  + QStringLiteral("\n\n") + settings.systemIniFile();
    }
    // Comes after the message is built and does not depend on it, so the user's file is attempted
    // even when writeINI() failed.
    if (settings.studentCanChangeSounds())
        settings.writeIniUser(true);
    return failure;
}

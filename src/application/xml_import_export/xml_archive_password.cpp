/*
 * Asks the current build settings for the password on each call, keeping no copy.
 */
#include "application/xml_import_export/xml_archive_password.h"

#include "application/settings/program_build_settings.h"

QByteArray exportArchivePassword()
{
    return TProgramBuildSettings::current().exportArchivePasswordBytes();
}

/*
 * Holds the one settings object, built on first use and shared by its readers and writers.
 */
#include "content/files/content_file_settings.h"

TContentFileSettings &TContentFileSettings::current()
{
    static TContentFileSettings settings;
    return settings;
}

void TContentFileSettings::setDownloadUrls(const QStringList &urls)
{
    mediaServerUrls = urls;
    // An empty list gives an empty template, since value(0) does not fail.
    mediaServerUrl = urls.value(0);
}

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What the content files and stores read of the program's settings, and the media-server
// list they keep there. One process-wide value: start-up sets it after sign-in (the cloud
// start response gives the media servers of a cloud session), the local-hybrid store's
// locator fills the media servers of other sessions. GUI thread only.
struct TContentFileSettings
{
    static TContentFileSettings &current();

    // The application's display name (file-dialog filters, the locator request).
    QString appName = QStringLiteral("Zentoria");
    // The writable cache folder; the media cache is its "media" folder.
    QString cacheDir;
    // A cloud session whose supplied content is read from the local database.
    bool readBuiltInContentLocally = false;
    // The connection name of the program's local database file.
    QString localConnectionName = QStringLiteral("koldar5local");
    // Media-server URL templates in order of preference ("%1": the braced UUID), and the
    // current one (may also hold "%2" and "%3": start and end of a public address).
    QStringList mediaServerUrls;
    QString mediaServerUrl;
    // The media-server locators: URLs, each followed by a line feed. Empty parts are
    // dropped; MSLOCATOR_SERVER, when set and not empty, is asked instead. Empty: the
    // "/mslocator/" of each host of the cloud service's endpoints.
    QString locatorEndpoints;

    // Sets the media servers from the cloud start response: the list, and its first entry
    // as the current template.
    void setDownloadUrls(const QStringList &urls);
};

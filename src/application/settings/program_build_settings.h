#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Values an installation fixes once and the code must not carry as literals: the keys of
// the scrambled values in the settings files and the settings table, and the maker's web
// addresses. The shipped values come from a settings file compiled in as a resource.
//
// The keys only obscure stored values; they protect nothing. They must never change once
// files exist, or stored values can no longer be read.
struct TProgramBuildSettings
{
    // The resource that holds the shipped values.
    static QString builtInPath();

    // The shipped values, read once on first use.
    static const TProgramBuildSettings &builtIn();

    // The values in force for the maker's web addresses: the shipped ones unless start-up
    // (or a test) set others, as for a local stand-in of the service.
    static const TProgramBuildSettings &current();
    static void setCurrent(const TProgramBuildSettings &settings);

    // Reads a settings file (a JSON object). False with the reason in error when the file
    // cannot be read or a value is not valid.
    static bool load(const QString &path, TProgramBuildSettings &settings, QString *error = nullptr);

    // 27 printable ASCII characters: the connection values of the INI files and the
    // passwords of the settings table.
    QByteArray connectionKey;
    // 11 printable ASCII characters: the proxy user name.
    QByteArray proxyKey;
    // The maker's web site; the system proxy is asked for the proxies of this address.
    QString makerSiteUrl;
    // The maker's support page, shown in messages.
    QString supportPageUrl;
    // Where update descriptions and downloads lie; ends with "/".
    QString supportDownloadBaseUrl;
    // Below which the cloud-support pages lie (the download and update page): empty for the
    // maker's site; a support address set for a local stand-in of the service puts them there.
    QString cloudSupportBaseUrl;
    QString cloudSupportBase() const { return cloudSupportBaseUrl.isEmpty() ? makerSiteUrl : cloudSupportBaseUrl; }
    // The video service's player script that the web video player's page loads, and the
    // origin its requests give as their Referer; both https. Empty keeps the player's own.
    QString webVideoApiUrl;
    QString webVideoRefererOrigin;
    // Opens the drill information of a question (the password prompt's drill mode); when
    // empty, no entry opens it.
    QString drillInfoPassword;
    // The password of the entry of export archives, as 56 characters of standard Base64 (40
    // bytes, none of them zero, since the zip library takes it as a NUL-terminated string).
    // Archives open only between installations with the same value; the zip encryption is
    // there for compatibility and protects nothing. Decoded just before each use, and never
    // logged or shown. Empty when the file gives none: exports and archive imports then fail.
    QString exportArchivePassword;
    // The decoded password, empty when there is none.
    QByteArray exportArchivePasswordBytes() const;
};

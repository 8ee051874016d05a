#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Settings that the cloud client and the service must agree on. The values shipped with
// the program come from the settings file compiled in as a resource (builtIn); an
// installation or a test service may load its own file instead.
//
// The response key only obscures response bodies: TLS is what protects the traffic.
struct TCloudSettings
{
    // The resource that holds the values shipped with the program.
    static QString builtInPath();

    // The shipped values, read once on first use.
    static const TCloudSettings &builtIn();

    // Reads a settings file (JSON object; "response_key": 15 ASCII characters; optional
    // "service_endpoints": an array of https URLs). False with the reason in error when
    // the file cannot be read or a value is not valid.
    static bool load(const QString &path, TCloudSettings &settings, QString *error = nullptr);

    // XORed, repeating, over every response body that does not begin with '<'.
    QByteArray responseKey;

    // The entry points of the service that a sign-in tries, in order, after the host it
    // signed in to last.
    QStringList serviceEndpoints;
};

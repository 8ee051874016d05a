#pragma once

#include <QtCore/QString>

struct TCloudTransportSettings;

// The certificate authorities that cloud connections verify the service against. They
// are added to the process's default TLS configuration, which every request of the
// transport uses; TLS errors are never ignored.
class TCloudTrust
{
public:
    // The root authority that the service's certificate chains to, built into the program.
    static QString builtInCaResource();

    // Adds the built-in authority and, when the developer setting names one, the
    // developer's authority file (PEM, every certificate in it). Call before the first
    // cloud request. An authority already trusted is not added twice. False, with the
    // reason in error, when the built-in resource or the developer's file cannot be read
    // or holds no certificate; whatever could be read is added all the same.
    static bool install(const TCloudTransportSettings &settings, QString *error = nullptr);
};

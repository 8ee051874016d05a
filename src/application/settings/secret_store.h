#pragma once

#include <QtCore/QString>

#include <optional>

// A place outside the settings files for passwords the program must send again (a proxy's,
// a database server's). The desktop keyring is the one real back end; where none runs,
// nothing is remembered between runs.
class TSecretStore
{
public:
    virtual ~TSecretStore();

    // The stored secret; nothing when there is none or the store does not answer.
    virtual std::optional<QString> read(const QString &key) = 0;
    // Removes the secret; true when it is gone (also when there was none).
    virtual bool remove(const QString &key) = 0;
    // True when the store keeps the secret.
    virtual bool write(const QString &key, const QString &secret) = 0;
};

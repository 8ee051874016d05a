#pragma once

#include <QtCore/QString>

#include <memory>

class TSecretStore;

// The passwords the settings must send again (the proxy's, the database server's): kept in
// the secret store between runs and in memory for the rest of the run, so that a password
// read or entered once is still there when the keyring is not. Process-wide, GUI thread
// only.
class TRememberedPasswords
{
public:
    TRememberedPasswords() = delete;

    // The password under the key: this run's value, else the store's; empty when neither
    // has one.
    static QString password(const QString &key);
    // Keeps the password for the run and in the store; an empty password removes it from
    // both. False when the store could not keep the change.
    static bool setPassword(const QString &key, const QString &password);
    // Replaces the store (tests, or a different keyring service) and forgets this run's
    // values, as a new run would.
    static void setStore(std::unique_ptr<TSecretStore> store);
};

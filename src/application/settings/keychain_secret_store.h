#pragma once

#include "application/settings/secret_store.h"

// The desktop keyring through QtKeychain (the Secret Service or KWallet on Linux). Never
// falls back to a plain-text file: where no keyring runs, reads find nothing and writes
// fail. Each call waits for the keyring in a local event loop that holds back user input.
class TKeychainSecretStore : public TSecretStore
{
public:
    explicit TKeychainSecretStore(const QString &service);

    std::optional<QString> read(const QString &key) override;
    bool remove(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;

private:
    QString mService;
    // Set once the keyring said it is not there, so that later calls do not ask again.
    bool mUnavailable = false;
};

/*
 * Answers password requests from a process-wide memory first and asks the secret store only for
 * keys not yet known. Changes go to memory and store together. The function memory() creates the
 * keychain store on first use, unless setStore has supplied another.
 */
#include "application/settings/remembered_passwords.h"

#include "application/settings/keychain_secret_store.h"
#include "application/settings/program_settings.h"

#include <QtCore/QHash>

#include <optional>

namespace {

struct TPasswordMemory
{
    std::unique_ptr<TSecretStore> store;
    // Also holds the empty answer of a store that had nothing, so it is asked only once.
    QHash<QString, QString> values;
};

TPasswordMemory &memory()
{
    static TPasswordMemory passwords;
    // Also true after setStore was given null, so the keychain store then returns.
    if (!passwords.store)
        passwords.store = std::make_unique<TKeychainSecretStore>(TProgramSettings::iniFileName(false));
    return passwords;
}

} // namespace

QString TRememberedPasswords::password(const QString &key)
{
    TPasswordMemory &passwords = memory();
    const auto known = passwords.values.constFind(key);
    if (known != passwords.values.constEnd())
        return *known;
    const QString stored = passwords.store->read(key).value_or(QString());
    passwords.values.insert(key, stored);
    return stored;
}

bool TRememberedPasswords::setPassword(const QString &key, const QString &password)
{
    TPasswordMemory &passwords = memory();
    // Memory is updated whatever the store answers, so the password still serves this run when the
    // store fails.
    passwords.values.insert(key, password);
    return password.isEmpty() ? passwords.store->remove(key) : passwords.store->write(key, password);
}

void TRememberedPasswords::setStore(std::unique_ptr<TSecretStore> store)
{
    TPasswordMemory &passwords = memory();
    passwords.store = std::move(store);
    passwords.values.clear();
}

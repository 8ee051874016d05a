#pragma once

#include "application/settings/secret_store.h"

#include <QtCore/QHash>
#include <QtCore/QString>

// Stands in for a desktop keyring that runs; none can run on a build machine. The entries
// outlive the store, as a keyring outlives a run of the program. Header-only, for tests
// that link the application area. reads counts the reads of this store.
class TMemorySecretStore : public TSecretStore
{
public:
    explicit TMemorySecretStore(QHash<QString, QString> &entries)
        : mEntries(entries)
    {
    }

    std::optional<QString> read(const QString &key) override
    {
        ++reads;
        if (!mEntries.contains(key))
            return std::nullopt;
        return mEntries.value(key);
    }
    bool remove(const QString &key) override
    {
        mEntries.remove(key);
        return true;
    }
    bool write(const QString &key, const QString &secret) override
    {
        mEntries.insert(key, secret);
        return true;
    }

    int reads = 0;

private:
    QHash<QString, QString> &mEntries;
};

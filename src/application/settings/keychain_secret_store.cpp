#include "application/settings/keychain_secret_store.h"

#include "application/settings/program_settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

// Runs the job to its end. Some back ends finish inside start() (no D-Bus at all), others
// later from the event loop, so the loop only runs while the job is still going.
bool runJob(QKeychain::Job &job, bool &unavailable)
{
    if (unavailable || !QCoreApplication::instance())
        return false;
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // A keyring that cannot be reached at all (no service on the session bus, or no bus)
    // is not asked again in this run; a refusal of one entry is that entry's matter.
    const QKeychain::Error error = job.error();
    switch (error) {
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        unavailable = true;
        qCInfo(lcProgramSettings).noquote() << "No keyring: passwords are not remembered." << job.errorString();
        break;
    default:
        // The key names the entry; the secret itself never reaches the log.
        qCWarning(lcProgramSettings).noquote() << "Keyring" << job.key() << job.errorString();
        break;
    }
    return error == QKeychain::NoError;
}

} // namespace

TKeychainSecretStore::TKeychainSecretStore(const QString &service)
    : mService(service)
{
}

std::optional<QString> TKeychainSecretStore::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(mService);
    job.setKey(key);
    if (!runJob(job, mUnavailable))
        return std::nullopt;
    return job.textData();
}

bool TKeychainSecretStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(mService);
    job.setKey(key);
    return runJob(job, mUnavailable) || job.error() == QKeychain::EntryNotFound;
}

bool TKeychainSecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(mService);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job, mUnavailable);
}

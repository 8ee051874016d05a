/*
 * Checks that remembered passwords outlive a run only when the store behind them keeps them. The
 * store is shared static state: each test of it puts in its own with setStore, and a second
 * setStore plays the part of a new run, dropping what was held in memory. One test uses an
 * in-memory keyring, the others the real keychain store with no keyring in reach, an environment
 * that initTestCase has to arrange first.
 */
#include "memory_secret_store.h"

#include "application/settings/keychain_secret_store.h"
#include "application/settings/remembered_passwords.h"
#include "application/settings/secret_store.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

class TstRememberedPasswords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keyringKeepsPasswordsBetweenRuns();
    void withoutKeyringPasswordsLastOnlyForTheRun();
    void keychainStoreWithoutKeyringFindsNothing();

private:
    QTemporaryDir mRuntimeDir;
};

void TstRememberedPasswords::initTestCase()
{
    // No session bus and no runtime folder with one: no keyring can answer.
    QVERIFY(mRuntimeDir.isValid());
    // A desktop keyring that still answered would turn the failures expected below into successes.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mRuntimeDir.path()));
}

void TstRememberedPasswords::keyringKeepsPasswordsBetweenRuns()
{
    // Both stores of this test work on this one hash, so what the first run writes is there for
    // the second.
    QHash<QString, QString> keyring;
    auto store = std::make_unique<TMemorySecretStore>(keyring);
    // Taken before the move, to read the counter later; not used once the next setStore has
    // replaced the store.
    TMemorySecretStore *firstRun = store.get();
    TRememberedPasswords::setStore(std::move(store));

    QCOMPARE(TRememberedPasswords::password(QStringLiteral("proxy")), QString());
    QVERIFY(TRememberedPasswords::setPassword(QStringLiteral("proxy"), QStringLiteral("pa ss\u00e9")));
    QCOMPARE(keyring.value(QStringLiteral("proxy")), QStringLiteral("pa ss\u00e9"));
    // This run's value answers without asking the keyring again.
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("proxy")), QStringLiteral("pa ss\u00e9"));
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("other")), QString());
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("other")), QString());
    // One read for proxy before it was set and one for other: a miss is remembered too, so the
    // second question about other reaches no store.
    QCOMPARE(firstRun->reads, 2);

    // A new run finds the password in the keyring.
    TRememberedPasswords::setStore(std::make_unique<TMemorySecretStore>(keyring));
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("proxy")), QStringLiteral("pa ss\u00e9"));

    // An empty password forgets it in both places.
    QVERIFY(TRememberedPasswords::setPassword(QStringLiteral("proxy"), QString()));
    QVERIFY(!keyring.contains(QStringLiteral("proxy")));
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("proxy")), QString());
}

void TstRememberedPasswords::withoutKeyringPasswordsLastOnlyForTheRun()
{
    TRememberedPasswords::setStore(std::make_unique<TKeychainSecretStore>(QStringLiteral("kd-test-remembered")));
    // False says that nothing was kept for later, yet the password still answers until the store
    // is replaced.
    QVERIFY(!TRememberedPasswords::setPassword(QStringLiteral("proxy"), QStringLiteral("secret")));
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("proxy")), QStringLiteral("secret"));

    TRememberedPasswords::setStore(std::make_unique<TKeychainSecretStore>(QStringLiteral("kd-test-remembered")));
    QCOMPARE(TRememberedPasswords::password(QStringLiteral("proxy")), QString());
}

void TstRememberedPasswords::keychainStoreWithoutKeyringFindsNothing()
{
    TKeychainSecretStore store(QStringLiteral("kd-test-keychain"));
    QVERIFY(!store.write(QStringLiteral("key"), QStringLiteral("secret")));
    QVERIFY(!store.read(QStringLiteral("key")).has_value());
    QVERIFY(!store.remove(QStringLiteral("key")));
}

QTEST_GUILESS_MAIN(TstRememberedPasswords)
#include "tst_remembered_passwords.moc"

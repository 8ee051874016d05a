// The hashes of one request's new passwords, made on the service's hashing threads: each is
// the hash of its own password, in the service's form; none is made before the first is
// asked for, and no more than the threads ahead of the one asked for; empty passwords and
// indexes outside the list give none.

#include "cloud_peer_password_hashes.h"
#include "cloud_peer_passwords.h"

#include "database/user_password/user_password.h"

#include <QtCore/QThreadPool>
#include <QtTest/QtTest>

#include <memory>

class tst_CloudPeerPasswordHashes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachHashIsItsOwnPasswords();
    void madeAheadOfTheOneAsked_data();
    void madeAheadOfTheOneAsked();
    void noneForEmptyOrOutside_data();
    void noneForEmptyOrOutside();
};

void tst_CloudPeerPasswordHashes::initTestCase()
{
    // The least cost the hash allows; what is tested does not depend on it.
    TCloudPeerPasswords::setHashCost({1, 8, 1});
    QVERIFY(TCloudPeerPasswordHashes::pool().maxThreadCount() >= 1);
}

void tst_CloudPeerPasswordHashes::eachHashIsItsOwnPasswords()
{
    QStringList passwords;
    for (int index = 0; index < 3 * TCloudPeerPasswordHashes::pool().maxThreadCount() + 2; ++index)
        passwords << QStringLiteral("Password %1").arg(index);
    TCloudPeerPasswordHashes hashes(passwords);
    const std::unique_ptr<TUserPassword> checker(TUserPassword::create(true));
    for (int index = 0; index < passwords.size(); ++index) {
        const QString hash = hashes.take(index);
        QVERIFY2(hash.startsWith(QLatin1String("$argon2i$")), qPrintable(QString::number(index)));
        QVERIFY(!hash.contains(passwords.at(index)));
        QVERIFY(checker->matches(passwords.at(index), hash));
        QVERIFY(!checker->matches(passwords.at((index + 1) % passwords.size()), hash));
        // Taken once.
        QVERIFY(hashes.take(index).isNull());
    }
}

void tst_CloudPeerPasswordHashes::madeAheadOfTheOneAsked_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("asked");
    const int threads = TCloudPeerPasswordHashes::pool().maxThreadCount();
    QTest::newRow("fewer than the threads") << threads - 1 << 0;
    QTest::newRow("many, the first asked") << 4 * threads << 0;
    QTest::newRow("many, one in the middle asked") << 4 * threads << 2 * threads;
    QTest::newRow("many, the last asked") << 4 * threads << 4 * threads - 1;
}

// A request refused after the change asked for leaves no more than the threads made for
// nothing.
void tst_CloudPeerPasswordHashes::madeAheadOfTheOneAsked()
{
    QFETCH(int, count);
    QFETCH(int, asked);
    QStringList passwords;
    for (int index = 0; index < count; ++index)
        passwords << QStringLiteral("Password %1").arg(index);
    TCloudPeerPasswordHashes hashes(passwords);
    QCOMPARE(hashes.started(), 0);
    if (count == 0)
        return;
    QVERIFY(!hashes.take(asked).isNull());
    QCOMPARE(hashes.started(), qMin(count - asked, TCloudPeerPasswordHashes::pool().maxThreadCount()));
}

void tst_CloudPeerPasswordHashes::noneForEmptyOrOutside_data()
{
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<int>("index");
    QTest::newRow("empty password") << QStringList{QStringLiteral("One"), QString(), QStringLiteral("Three")} << 1;
    QTest::newRow("before the list") << QStringList{QStringLiteral("One")} << -1;
    QTest::newRow("after the list") << QStringList{QStringLiteral("One")} << 1;
}

void tst_CloudPeerPasswordHashes::noneForEmptyOrOutside()
{
    QFETCH(QStringList, passwords);
    QFETCH(int, index);
    TCloudPeerPasswordHashes hashes(passwords);
    QVERIFY(hashes.take(index).isNull());
}

QTEST_GUILESS_MAIN(tst_CloudPeerPasswordHashes)
#include "tst_cloud_peer_password_hashes.moc"

#include "test_database.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>

#include <optional>

// Both kinds of throwaway database must really hold data through fbclient.
class TestTestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void serverNeedsItsWholeAddress_data();
    void serverNeedsItsWholeAddress();
    void wrongPasswordIsRefused();
};

void TestTestDatabase::roundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("embedded") << int(TTestDatabase::Embedded);
    QTest::newRow("server") << int(TTestDatabase::Server);
}

void TestTestDatabase::roundTrip()
{
    QFETCH(int, mode);
    if (mode == TTestDatabase::Server)
        KD_REQUIRE_FB_SERVER();

    QString path;
    {
        TTestDatabase db(TTestDatabase::Mode(mode), QStringLiteral("smoke"));
        QVERIFY2(db.isValid(), qPrintable(db.errorText()));
        path = db.filePath();
        if (mode == TTestDatabase::Embedded) {
            QVERIFY(QFileInfo::exists(path));
            QVERIFY(path.startsWith(TTestDatabase::temporaryRoot()));
        }

        QString error;
        QVERIFY2(db.execute(QStringLiteral("create table t (id integer not null primary key, name varchar(20))"), &error),
                 qPrintable(error));
        QVERIFY2(db.execute(QStringLiteral("insert into t values (7, 'sept \u00e9t\u00e9')"), &error), qPrintable(error));
        QCOMPARE(db.selectValue(QStringLiteral("select name from t where id = 7"), &error).toString(),
                 QStringLiteral("sept \u00e9t\u00e9"));
        QCOMPARE(db.selectValue(QStringLiteral("select count(*) from t")).toLongLong(), 1);
        QCOMPARE(db.selectValue(QStringLiteral("select rdb$character_set_name from rdb$database")).toString(),
                 QStringLiteral("UTF8"));

        QVERIFY(!db.execute(QStringLiteral("insert into t values (7, 'twice')"), &error));
        QVERIFY2(error.contains(QStringLiteral("PRIMARY")) || error.contains(QStringLiteral("unique")), qPrintable(error));
    }
    if (mode == TTestDatabase::Embedded)
        QVERIFY(!QFileInfo::exists(path));
}

void TestTestDatabase::serverNeedsItsWholeAddress_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("no host") << QByteArray("KD_TEST_FB_HOST") << QByteArray();
    // The test server has no fixed port: without its port it cannot be reached.
    QTest::newRow("no port") << QByteArray("KD_TEST_FB_PORT") << QByteArray();
    QTest::newRow("port not a number") << QByteArray("KD_TEST_FB_PORT") << QByteArray("any");
    QTest::newRow("port zero") << QByteArray("KD_TEST_FB_PORT") << QByteArray("0");
    QTest::newRow("no password") << QByteArray("KD_TEST_FB_PASSWORD") << QByteArray();
    QTest::newRow("no database folder") << QByteArray("KD_TEST_FB_DIR") << QByteArray();
}

void TestTestDatabase::serverNeedsItsWholeAddress()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    const QList<QByteArray> names{"KD_TEST_FB_HOST", "KD_TEST_FB_PORT", "KD_TEST_FB_PASSWORD", "KD_TEST_FB_DIR"};
    QHash<QByteArray, std::optional<QByteArray>> saved;
    for (const QByteArray &name : names)
        saved.insert(name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                        : std::nullopt);
    const auto restore = qScopeGuard([&saved] {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    });
    qputenv("KD_TEST_FB_HOST", "127.0.0.1");
    qputenv("KD_TEST_FB_PORT", "23456");
    qputenv("KD_TEST_FB_PASSWORD", "secret");
    qputenv("KD_TEST_FB_DIR", QFile::encodeName(TTestDatabase::temporaryRoot()));
    QVERIFY(TTestDatabase::serverAvailable());

    if (value.isNull())
        qunsetenv(variable.constData());
    else
        qputenv(variable.constData(), value);
    QVERIFY(!TTestDatabase::serverAvailable());
    TTestDatabase db(TTestDatabase::Server);
    QVERIFY(!db.isValid());
    QCOMPARE(db.errorText(), TTestDatabase::serverUnavailableReason());
}

void TestTestDatabase::wrongPasswordIsRefused()
{
    KD_REQUIRE_FB_SERVER();
    TTestDatabase db(TTestDatabase::Server);
    QVERIFY2(db.isValid(), qPrintable(db.errorText()));
    const QByteArray saved = qgetenv("KD_TEST_FB_PASSWORD");
    qputenv("KD_TEST_FB_PASSWORD", saved + "x");
    QString error;
    const bool ok = db.execute(QStringLiteral("create table t (id integer)"), &error);
    qputenv("KD_TEST_FB_PASSWORD", saved);
    QVERIFY(!ok);
    QVERIFY2(error.contains(QStringLiteral("password")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestTestDatabase)
#include "tst_test_database.moc"

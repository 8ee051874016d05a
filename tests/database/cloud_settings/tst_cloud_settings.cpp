/*
 * Checks how the cloud settings are read from JSON: a response key of exactly 15 printable
 * characters and an optional list of https service endpoints. The table tests write a small
 * settings file into a temporary folder, load it and compare the outcome; the other two look at
 * the settings built into the program. A failed load returns false, and its error text names the
 * file or the setting at fault.
 */
#include "database/http_ibase_common/cloud_settings.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

class TstCloudSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInKeyComesFromTheSettingsFile();
    void load_data();
    void load();
    void serviceEndpoints_data();
    void serviceEndpoints();
    void builtInEndpointsAreTheService();
};

void TstCloudSettings::builtInKeyComesFromTheSettingsFile()
{
    const QByteArray key = TCloudSettings::builtIn().responseKey;
    QCOMPARE(key.size(), 15);
    // The range leaves out the blank and DEL. Bytes from 0x80 up fail too: as a signed char they
    // are negative, as an unsigned one they exceed 0x7f.
    for (const char c : key)
        QVERIFY(c > ' ' && c < 0x7f);

    TCloudSettings fromFile;
    QString error;
    QVERIFY2(TCloudSettings::load(TCloudSettings::builtInPath(), fromFile, &error), qPrintable(error));
    QCOMPARE(fromFile.responseKey, key);
}

void TstCloudSettings::load_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty key column means that the load must fail.
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("valid") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMNO"})") << QByteArray("ABCDEFGHIJKLMNO");
    QTest::newRow("14 characters") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMN"})") << QByteArray();
    QTest::newRow("16 characters") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMNOP"})") << QByteArray();
    // Seven letters, a blank and seven letters make 15 characters, so the length is right and the
    // blank alone is the reason to refuse.
    QTest::newRow("a blank") << QByteArray(R"({"response_key": "ABCDEFG IJKLMNO"})") << QByteArray();
    // Also 15 characters, but 16 bytes in UTF-8, since the last letter takes two.
    QTest::newRow("not ASCII") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMNÄ"})") << QByteArray();
    QTest::newRow("missing") << QByteArray(R"({"other": 1})") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("response_key=ABCDEFGHIJKLMNO") << QByteArray();
}

void TstCloudSettings::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, key);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("cloud_settings.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered bytes, so that load() finds the whole content on disk.
    file.close();

    TCloudSettings settings;
    // A marker value: a refused file must leave the caller's settings as they were.
    settings.responseKey = "unchanged";
    QString error;
    QCOMPARE(TCloudSettings::load(path, settings, &error), !key.isEmpty());
    if (key.isEmpty()) {
        QVERIFY(error.startsWith(path));
        QCOMPARE(settings.responseKey, QByteArray("unchanged"));
    } else {
        QCOMPARE(settings.responseKey, key);
    }

    // Reuses the error string, which must now name the missing file and not the one loaded above.
    QVERIFY(!TCloudSettings::load(folder.filePath(QStringLiteral("missing.json")), settings, &error));
    QVERIFY(error.contains(QStringLiteral("missing.json")));
}

void TstCloudSettings::serviceEndpoints_data()
{
    // Raw JSON text that serviceEndpoints() puts behind the key, hence the leading comma. Empty
    // text leaves the list out, which is valid and gives no endpoints.
    QTest::addColumn<QByteArray>("endpoints");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("valid");

    const QString first = QStringLiteral("https://one.example.org/httpibase/");
    const QString second = QStringLiteral("https://two.example.org:8443/httpibase/");
    QTest::newRow("none") << QByteArray() << QStringList() << true;
    QTest::newRow("in order") << QByteArray(R"(, "service_endpoints": ["https://one.example.org/httpibase/", )"
                                            R"("https://two.example.org:8443/httpibase/"])")
                              << QStringList{first, second} << true;
    QTest::newRow("plain http") << QByteArray(R"(, "service_endpoints": ["http://one.example.org/httpibase/"])")
                                << QStringList() << false;
    QTest::newRow("no host") << QByteArray(R"(, "service_endpoints": ["https:///httpibase/"])") << QStringList()
                             << false;
    QTest::newRow("not text") << QByteArray(R"(, "service_endpoints": [7])") << QStringList() << false;
    QTest::newRow("not a list") << QByteArray(R"(, "service_endpoints": "https://one.example.org/")")
                                << QStringList() << false;
}

void TstCloudSettings::serviceEndpoints()
{
    QFETCH(QByteArray, endpoints);
    QFETCH(QStringList, expected);
    QFETCH(bool, valid);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("cloud_settings.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // For the row "in order" this gives one object with the key followed by the list; for "none"
    // it closes right after the key.
    file.write(QByteArray(R"({"response_key": "ABCDEFGHIJKLMNO")") + endpoints + "}");
    file.close();

    TCloudSettings settings;
    QString error;
    QCOMPARE(TCloudSettings::load(path, settings, &error), valid);
    if (valid)
        QCOMPARE(settings.serviceEndpoints, expected);
    else
        QVERIFY(error.contains(QStringLiteral("service_endpoints")));
}

void TstCloudSettings::builtInEndpointsAreTheService()
{
    const QStringList endpoints = TCloudSettings::builtIn().serviceEndpoints;
    // The count is fixed, so adding or removing a built-in endpoint means changing this number
    // too.
    QCOMPARE(endpoints.size(), 6);
    for (const QString &endpoint : endpoints)
        QVERIFY2(endpoint.startsWith(QLatin1String("https://")) && endpoint.endsWith(QLatin1String("/httpibase/")),
                 qPrintable(endpoint));
}

QTEST_GUILESS_MAIN(TstCloudSettings)
#include "tst_cloud_settings.moc"

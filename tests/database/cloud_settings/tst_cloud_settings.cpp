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
};

void TstCloudSettings::builtInKeyComesFromTheSettingsFile()
{
    const QByteArray key = TCloudSettings::builtIn().responseKey;
    QCOMPARE(key.size(), 15);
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
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("valid") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMNO"})") << QByteArray("ABCDEFGHIJKLMNO");
    QTest::newRow("14 characters") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMN"})") << QByteArray();
    QTest::newRow("16 characters") << QByteArray(R"({"response_key": "ABCDEFGHIJKLMNOP"})") << QByteArray();
    QTest::newRow("a blank") << QByteArray(R"({"response_key": "ABCDEFG IJKLMNO"})") << QByteArray();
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
    file.close();

    TCloudSettings settings;
    settings.responseKey = "unchanged";
    QString error;
    QCOMPARE(TCloudSettings::load(path, settings, &error), !key.isEmpty());
    if (key.isEmpty()) {
        QVERIFY(error.startsWith(path));
        QCOMPARE(settings.responseKey, QByteArray("unchanged"));
    } else {
        QCOMPARE(settings.responseKey, key);
    }

    QVERIFY(!TCloudSettings::load(folder.filePath(QStringLiteral("missing.json")), settings, &error));
    QVERIFY(error.contains(QStringLiteral("missing.json")));
}

QTEST_GUILESS_MAIN(TstCloudSettings)
#include "tst_cloud_settings.moc"

/*
 * Checks that the name of an XML document's root element is found from a byte array and from an
 * open device, and that a flag tells success from failure. Whatever stands before the root is
 * passed over.
 */
#include "core/xml/xml_root_name.h"

#include <QtTest/QtTest>

class TXmlRootNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xmlRootName_data();
    void xmlRootName();
    void xmlRootNameOfDevice();
};

void TXmlRootNameTest::xmlRootName_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");

    QTest::newRow("prolog, comment and doctype")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- c -->\n"
                      "<!DOCTYPE score-partwise PUBLIC \"-//X//DTD 4.0//EN\" \"x.dtd\">\n"
                      "<score-partwise version=\"4.0\"><part/></score-partwise>")
        << "score-partwise" << true;
    QTest::newRow("local name without prefix")
        << QByteArray("<k:lesson xmlns:k=\"urn:k\"/>") << "lesson" << true;
    // Only the document up to the root's start tag is read.
    QTest::newRow("broken after the root tag") << QByteArray("<root><a></b></root>") << "root" << true;
    QTest::newRow("empty") << QByteArray() << QString() << false;
    // The length is given because the data holds zero bytes; without it the array would end at the
    // first one.
    QTest::newRow("not XML") << QByteArray("MThd\0\0\0\x06", 8) << QString() << false;
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>") << QString() << false;
}

void TXmlRootNameTest::xmlRootName()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, name);
    QFETCH(bool, ok);
    // The flag starts as the opposite of the expected result, so the comparison below fails if the
    // function never sets it.
    bool readOk = !ok;
    QCOMPARE(::xmlRootName(data, readOk), name);
    QCOMPARE(readOk, ok);
}

void TXmlRootNameTest::xmlRootNameOfDevice()
{
    QBuffer buffer;
    buffer.setData("<lessons><lesson/></lessons>");
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    bool ok = false;
    QCOMPARE(::xmlRootNameOf(&buffer, ok), QStringLiteral("lessons"));
    QVERIFY(ok);
}

QTEST_APPLESS_MAIN(TXmlRootNameTest)
#include "tst_xml_root_name.moc"

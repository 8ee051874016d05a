#include "topics/z_sol/z_sol_hand_sign.h"

#include "content/solfege/solfege.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "z_sol_fixture.h"

#include <QtCore/QtEndian>
#include <QtGui/QImageReader>
#include <QtTest/QTest>

namespace {

// A PNG whose header claims the given size and whose data stops after the header: a
// decoder that trusts the header would have to allocate width * height pixels.
QByteArray claimedPng(quint32 width, quint32 height)
{
    QByteArray bytes = fixtureSignPicture(1);
    // The IHDR chunk follows the 8-byte signature and its own length and type.
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    return bytes.left(33);
}

TSolfege signWith(const QByteArray &picture)
{
    TSolfege sign;
    sign.solfegeNum = 4;
    sign.pictures.append(picture);
    return sign;
}

} // namespace

class TstZSolHandSign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suppliedSigns();
    void formats_data();
    void formats();
    void unreadablePictures_data();
    void unreadablePictures();
    void lookup();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("sol-signs")};
};

// The seven supplied hand signs, read as the program reads them after sign-in, are found
// by their degree and decode as PNG at the size the list keeps.
void TstZSolHandSign::suppliedSigns()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TSolfegeData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    for (int degree = 1; degree <= 7; ++degree) {
        const TSolfege *sign = TZSolHandSign::find(degree);
        QVERIFY(sign);
        QCOMPARE(sign->scaleDegree, degree);
        const QImage picture = TZSolHandSign::picture(sign, QByteArrayLiteral("png"));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(160, 160));
        QCOMPARE(TZSolHandSign::pictureSize(degree), picture.size());
    }
    QVERIFY(!TZSolHandSign::find(8));
}

void TstZSolHandSign::formats_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("reads");

    QTest::newRow("PNG, detected") << QByteArray("PNG") << QByteArray() << true;
    QTest::newRow("PNG, as PNG") << QByteArray("PNG") << QByteArray("png") << true;
    QTest::newRow("BMP, detected") << QByteArray("BMP") << QByteArray() << true;
    QTest::newRow("BMP, as PNG") << QByteArray("BMP") << QByteArray("png") << false;
}

// A picture in another format shows where the format is taken from the data, not where
// PNG is asked for.
void TstZSolHandSign::formats()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, format);
    QFETCH(bool, reads);
    const TSolfege sign = signWith(fixtureSignPicture(3, stored.constData()));
    const QImage picture = TZSolHandSign::picture(&sign, format);
    QCOMPARE(!picture.isNull(), reads);
    if (reads) {
        QCOMPARE(picture.size(), fixtureSignSize(3));
        QCOMPARE(picture.pixelColor(2, 2), fixtureSignColour(3));
    }
}

void TstZSolHandSign::unreadablePictures_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QByteArray>("format");

    // 60000 by 60000 pixels are far above the reader's allocation limit.
    QTest::newRow("huge claimed size, detected") << claimedPng(60000, 60000) << QByteArray();
    QTest::newRow("huge claimed size, as PNG") << claimedPng(60000, 60000) << QByteArray("png");
    QTest::newRow("cut short") << fixtureSignPicture(2).left(40) << QByteArray("png");
    QTest::newRow("no picture") << QByteArray() << QByteArray();
    QTest::newRow("text") << QByteArray("not a picture at all") << QByteArray();
}

// A picture the reader refuses, within its allocation limit, gives no image and no crash.
void TstZSolHandSign::unreadablePictures()
{
    QFETCH(QByteArray, picture);
    QFETCH(QByteArray, format);
    QVERIFY(QImageReader::allocationLimit() > 0);
    const TSolfege sign = signWith(picture);
    QVERIFY(TZSolHandSign::picture(&sign, format).isNull());
}

// A degree without a record has no sign, no size and no picture.
void TstZSolHandSign::lookup()
{
    installFixtureSigns({2, 5});
    QCOMPARE(TZSolHandSign::find(5)->solfegeNum, 5);
    QVERIFY(!TZSolHandSign::find(1));
    QCOMPARE(TZSolHandSign::pictureSize(2), fixtureSignSize(2));
    QVERIFY(TZSolHandSign::pictureSize(1).isEmpty());
    QVERIFY(TZSolHandSign::picture(nullptr).isNull());
    TSolfege noPictures;
    QVERIFY(TZSolHandSign::picture(&noPictures).isNull());
}

QTEST_GUILESS_MAIN(TstZSolHandSign)
#include "tst_z_sol_hand_sign.moc"

/*
 * Reads the C_SOLFEGE table through the TSolfegeData singleton and checks the signs, their
 * pictures and the syllable columns of G_DRILL_SOLFEGE. Each test opens its own database from the
 * shared mDatabases, in places with statements that alter it first, and then calls readDB(), which
 * replaces what an earlier test left in the singleton. initTestCase() has to pass first, since
 * open() needs the folder it checks. The picture tests decode the stored bytes again with QImage
 * instead of relying on pictureSize alone.
 */
#include "content/solfege/solfege.h"
#include "content/solfege/solfege_options.h"
#include "core/task_result.h"
#include "hand_sign_picture.h"
#include "packaged_test_database.h"
#include "reference_picture.h"

#include <QtGui/QImage>
#include <QtTest/QTest>

class TstSolfegeData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void handSignsByDegree();
    void handSignsAreDrawnHands();
    void pictureThatIsNoPng();
    void syllableColumns();

private:
    TPackagedTestDatabase mDatabases;
};

void TstSolfegeData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstSolfegeData::handSignsByDegree()
{
    TSolfegeData &signs = TSolfegeData::instance();
    TTaskResult result;
    const QSqlDatabase database = mDatabases.open();
    QVERIFY2(signs.readDB(result, database), qPrintable(result.fullMessage()));
    // The second read runs into a filled singleton. If readDB() appended instead of replacing,
    // size() would be 14 here and not 7.
    QVERIFY2(signs.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(signs.size(), 7);
    const QStringList names{"do", "re", "mi", "fa", "sol", "la", "ti"};
    for (int i = 0; i < 7; ++i) {
        const TSolfege *sign = signs.at(i);
        // Position and degree go together: index 0 holds degree 1, index 6 degree 7.
        QCOMPARE(sign->scaleDegree, i + 1);
        QCOMPARE(sign->name, names.at(i));
        QCOMPARE(sign->pictureSize, QSize(160, 160));
        QCOMPARE(sign->pictures.size(), 1);
        // A drawing, not a blank: ink and paper both present.
        const QImage picture = QImage::fromData(sign->pictures.first(), "PNG");
        QVERIFY(!picture.isNull());
        // The corner pixel stands for the paper, so the background must be light.
        QVERIFY(picture.pixelColor(0, 0).lightness() > 200);
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += picture.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        // 300 dark pixels are little more than 1 percent of the 160 x 160 = 25600, enough to tell
        // thin outlines from an empty picture.
        QVERIFY2(ink > 300, qPrintable(names.at(i)));
    }
    QCOMPARE(signs.findByNum(5)->name, QStringLiteral("sol"));
    QCOMPARE(signs.findByNum(99), nullptr);
}

// Each hand sign is a drawing of a hand, outlined and filled, over much of its picture
// (grey blocks and a bar were not), and no two signs look alike.
void TstSolfegeData::handSignsAreDrawnHands()
{
    TSolfegeData &signs = TSolfegeData::instance();
    TTaskResult result;
    QVERIFY2(signs.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QList<QImage> pictures;
    for (int i = 0; i < signs.size(); ++i) {
        // value(0) yields an empty byte array for a sign without a picture, so the test reports a
        // fault where first() would assert.
        const QImage picture = QImage::fromData(signs.at(i)->pictures.value(0), "PNG");
        QVERIFY2(THandSignPicture::drawingFault(picture).isEmpty(),
                 qPrintable(signs.at(i)->name + QStringLiteral(": ") + THandSignPicture::drawingFault(picture)));
        // One common pixel format, so that two pictures differ by their drawing and not by how
        // their PNG was stored.
        pictures.append(picture.convertToFormat(QImage::Format_RGB32));
    }
    QCOMPARE(pictures.size(), 7);
    for (int i = 0; i < pictures.size(); ++i) {
        // Starting at i + 1 compares each pair once, 21 pairs for 7 signs, and no picture with
        // itself.
        for (int j = i + 1; j < pictures.size(); ++j)
            QVERIFY2(TReferencePicture::differingShare(pictures.at(i), pictures.at(j)) > 0.05,
                     qPrintable(QStringLiteral("%1 and %2 look alike").arg(signs.at(i)->name, signs.at(j)->name)));
    }
}

void TstSolfegeData::pictureThatIsNoPng()
{
    // The supplied signs give way to two rows: one whose picture is two bytes that are no PNG, and
    // one with no picture.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM C_SOLFEGE"),
         QStringLiteral("INSERT INTO C_SOLFEGE (SOLFEGE_NUM, SOLFEGE_NAME, SCALE_DEGREE, PIC_1) VALUES (9, 'si', 7, x'0102')"),
         QStringLiteral("INSERT INTO C_SOLFEGE (SOLFEGE_NUM, SOLFEGE_NAME, SCALE_DEGREE) VALUES (8, 'ra', 2)")});
    TSolfegeData &signs = TSolfegeData::instance();
    TTaskResult result;
    QVERIFY2(signs.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(signs.size(), 2);
    // "ra" was inserted last but comes first, so the list does not follow the order of insertion.
    QCOMPARE(signs.at(0)->name, QStringLiteral("ra"));
    QCOMPARE(signs.at(0)->pictureSize, QSize(0, 0));
    // Bytes that cannot be decoded are kept as stored; only the size falls back to 0 x 0, and
    // readDB() still succeeds.
    QCOMPARE(signs.at(1)->pictures.first(), QByteArray::fromHex("0102"));
    QCOMPARE(signs.at(1)->pictureSize, QSize(0, 0));
}

// The drill options keep both syllable blocks per option set; the editors limit a syllable
// to the column's length.
void TstSolfegeData::syllableColumns()
{
    // The second statement finds no row (4, 0) and inserts one; the third finds (4, 1) and updates
    // it. That leaves two rows, with "Do!" in place of "do".
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, FLAT2) "
                        "VALUES (4, 1, 'do', 'ra')"),
         QStringLiteral("UPDATE OR INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, FLAT2) "
                        "VALUES (4, 0, 'Do', 'Re b') MATCHING (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE)"),
         QStringLiteral("UPDATE OR INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1) "
                        "VALUES (4, 1, 'Do!') MATCHING (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE)")});
    QVERIFY(database.isOpen());
    QCOMPARE(TSolfegeOptions::syllableMaxLength(database), 40);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select count(*) from G_DRILL_SOLFEGE gss "
                                                                   "where gss.DRILL_OPTIONS_NUM = 4")).toInt(), 2);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select gss.BASE1 from G_DRILL_SOLFEGE gss where "
                                                                   "gss.DRILL_OPTIONS_NUM = 4 and gss.SYLLABLES_MOVABLE = 1"))
                 .toString(),
             QStringLiteral("Do!"));
    // The database itself must refuse a SYLLABLES_MOVABLE of 2.
    QVERIFY(!TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, "
                                                                 "SYLLABLES_MOVABLE) VALUES (4, 2)")));
}

QTEST_MAIN(TstSolfegeData)
#include "tst_solfege_data.moc"

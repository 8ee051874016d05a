#include "instrument_shot.h"
#include "screenshot_suffix.h"

#include "widget/sound/guitar_tab.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>

namespace {

QImage drawn(const TGuitarTab &tab)
{
    QImage image(140, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    tab.drawTab(painter);
    return image;
}

bool darkNear(const QImage &image, QPoint p, int radius = 1)
{
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (QColor(image.pixel(x, y)).lightness() < 128)
                return true;
    return false;
}

} // namespace

class tst_GuitarTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapes_data();
    void shapes();
    void incompleteTextsDrawNothing_data();
    void incompleteTextsDrawNothing();
    void properties();
};

void tst_GuitarTab::shapes_data()
{
    QTest::addColumn<QStringList>("strings"); // string 1 (high E) .. 6 (low E)
    QTest::addColumn<QList<QPoint>>("dark");
    QTest::addColumn<QList<QPoint>>("light");
    // C major: x over the low E, open G and high E, fingers at A3, D2, B1.
    QTest::newRow("C major") << QStringList{"O", "P1", "O", "P2", "P3", "U"}
                             << QList<QPoint>{{20, 20}, {12, 12}, {28, 12}, {112, 20}, {72, 20}, {40, 80}, {60, 60}, {100, 40}}
                             << QList<QPoint>{{120, 20}, {80, 20}, {45, 42}, {105, 82}};
    // Barre at fret 1 from the low E to the high E: dots on both and an arc above.
    QTest::newRow("barre") << QStringList{"", "", "", "", "", "B11"}
                           << QList<QPoint>{{20, 40}, {120, 40}, {70, 15}}
                           << QList<QPoint>{{70, 40}, {65, 62}, {70, 25}};
}

void tst_GuitarTab::shapes()
{
    QFETCH(QStringList, strings);
    QFETCH(QList<QPoint>, dark);
    QFETCH(QList<QPoint>, light);
    TGuitarTab tab;
    tab.setStrings(strings[0], strings[1], strings[2], strings[3], strings[4], strings[5]);
    const QImage image = drawn(tab);
    for (const QPoint &p : dark)
        QVERIFY2(darkNear(image, p), qPrintable(QStringLiteral("(%1, %2) should be drawn").arg(p.x()).arg(p.y())));
    for (const QPoint &p : light)
        QVERIFY2(!darkNear(image, p, 0), qPrintable(QStringLiteral("(%1, %2) should be empty").arg(p.x()).arg(p.y())));
    // The grid: the low E string at x 20, the nut at y 30.
    QVERIFY(darkNear(image, QPoint(20, 100), 0));
    QVERIFY(darkNear(image, QPoint(50, 30), 0));
    if (!kdScreenshotSuffix().isEmpty()) {
        tab.resize(140, 130);
        instrumentShot(&tab, QStringLiteral("guitar_tab_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }
}

void tst_GuitarTab::incompleteTextsDrawNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("P without a fret") << "P";
    QTest::newRow("B without a string") << "B1";
    QTest::newRow("unknown letter") << "X3";
}

void tst_GuitarTab::incompleteTextsDrawNothing()
{
    QFETCH(QString, text);
    TGuitarTab empty;
    TGuitarTab tab;
    tab.setString6ELow(text);
    tab.setString3G(text);
    QCOMPARE(drawn(tab), drawn(empty));
}

void tst_GuitarTab::properties()
{
    TGuitarTab tab;
    QCOMPARE(tab.minimumSize(), QSize(140, 130));
    QVERIFY(tab.setProperty("string1EHigh", QStringLiteral("O")));
    QVERIFY(tab.setProperty("string6ELow", QStringLiteral("U")));
    QCOMPARE(tab.string1EHigh(), QStringLiteral("O"));
    QCOMPARE(tab.property("string6ELow").toString(), QStringLiteral("U"));
    tab.clear();
    QVERIFY(tab.string1EHigh().isEmpty());
    QVERIFY(tab.string6ELow().isEmpty());
}

QTEST_MAIN(tst_GuitarTab)
#include "tst_guitar_tab.moc"

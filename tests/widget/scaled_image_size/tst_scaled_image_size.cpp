/*
 * Checks the size scaledImageSize works out from image bytes, screen DPI and zoom, and the state
 * it leaves on the label: scale, alignment and the fit flag. The expected scale is DPI / 96 times
 * zoom / 100. Pictures are encoded in memory, so no files are needed. The simulated DPI outlives a
 * single test, which is why cleanup resets it.
 */
#include "widget/content/scaled_image_size.h"

#include "content/media/content_image_properties.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

class TScaledImageSizeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void sizes_data();
    void sizes();
    void alignment_data();
    void alignment();
    void svgUsesItsDefaultSize();
};

namespace {

// Returns a complete PNG file in memory, since the function under test takes encoded bytes and not
// a QImage.
QByteArray pngBytes(int width, int height, qreal ratio = 1)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.setDevicePixelRatio(ratio);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Runs after every data row, also a failed one, so a row's DPI does not reach the next.
void TScaledImageSizeTest::cleanup()
{
    setSimulatedDpi(0);
}

void TScaledImageSizeTest::sizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<double>("scale");
    QTest::newRow("natural") << pngBytes(200, 100) << 96 << 100 << QSize(200, 100) << 1.0;
    // 144 / 96 * 0.5 = 0.75, so the height 101 becomes 75.75 and is rounded to 76.
    QTest::newRow("half zoom on 144 dpi rounds half up") << pngBytes(200, 101) << 144 << 50 << QSize(150, 76) << 0.75;
    // 33 * 1.5 = 49.5 is an exact half and goes up to 50.
    QTest::newRow("zoomed in") << pngBytes(33, 10) << 96 << 150 << QSize(50, 15) << 1.5;
    // Bytes that cannot be decoded give an invalid size, yet the label still receives the scale
    // 144 / 96 = 1.5.
    QTest::newRow("not an image") << QByteArray("no picture here") << 144 << 100 << QSize() << 1.5;
}

void TScaledImageSizeTest::sizes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, dpi);
    QFETCH(int, zoom);
    QFETCH(QSize, expected);
    QFETCH(double, scale);

    setSimulatedDpi(dpi);
    TLabelWidget label;
    // Switched on first so that the later check proves the call itself switches it off.
    label.setResizeImageToFit(true);
    TContentImageProperties options;
    options.zoom = zoom;
    const QSize size = scaledImageSize(&label, bytes, options);
    QCOMPARE(size, expected);
    QCOMPARE(size.isValid(), expected.isValid());
    QCOMPARE(label.scale(), scale);
    QVERIFY(!label.resizeImageToFit());
    if (size.isValid())
        QCOMPARE(label.minimumSizeHint(), size);
}

void TScaledImageSizeTest::alignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("expected");
    // The plain numbers are the values of Qt's horizontal alignment flags; the expected value adds
    // AlignTop, so 1 becomes 1 | 32 = 33.
    QTest::newRow("left") << 1 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("right") << 2 << int(Qt::AlignRight | Qt::AlignTop);
    QTest::newRow("centre") << 4 << int(Qt::AlignHCenter | Qt::AlignTop);
    // Only the horizontal bits count: a stored vertical alignment gives way to top.
    QTest::newRow("vertical bits dropped") << int(Qt::AlignRight | Qt::AlignBottom) << int(Qt::AlignRight | Qt::AlignTop);
}

void TScaledImageSizeTest::alignment()
{
    QFETCH(int, alignment);
    QFETCH(int, expected);

    TLabelWidget label;
    TContentImageProperties options;
    options.alignment = alignment;
    // The returned size is ignored because the alignment is a side effect on the label.
    scaledImageSize(&label, pngBytes(10, 10), options);
    QCOMPARE(int(label.alignment()), expected);
}

void TScaledImageSizeTest::svgUsesItsDefaultSize()
{
    // 192 / 96 * 0.75 = 1.5 turns the 40 by 30 of the svg element into 60 by 45.
    setSimulatedDpi(192);
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30"/></svg>)";
    TLabelWidget label;
    TContentImageProperties options;
    options.zoom = 75;
    QCOMPARE(scaledImageSize(&label, svg, options), QSize(60, 45));
}

QTEST_MAIN(TScaledImageSizeTest)
#include "tst_scaled_image_size.moc"

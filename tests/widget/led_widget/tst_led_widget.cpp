/*
 * Checks the lamp of TLedWidget by painting it into an image and reading pixels back, so no window
 * has to be shown. One helper renders the widget; the geometry test reduces that image to the
 * bounds of its opaque pixels, while the colour and toggle tests read a probe pixel or compare
 * whole images. Each test builds its own lamp, so the tests share no state.
 */
#include "widget/controls/led_widget.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren is passed without the flag for the window background, so pixels the widget
    // leaves unpainted stay transparent. With the default flags the background could fill the
    // image, and opaqueBounds would then report the whole widget.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixels the lamp covers almost fully; antialiased rim pixels that are only half
// covered stay outside.
QRect opaqueBounds(const QImage &image)
{
    // A null rectangle united with a pixel gives that pixel, so the first hit starts the bounds.
    // An image without any hit returns null, which matches none of the rows.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() >= 200)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class TLedWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void discIsCentredInTheShorterSide_data();
    void discIsCentredInTheShorterSide();
    void colourFollowsValueAndEnabledState();
    void toggleTwiceRestoresValue();
};

void TLedWidgetTest::discIsCentredInTheShorterSide_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("disc");

    // Diameter min(w, h) - 2 at ((w - d) / 2, (h - d) / 2), drawn with a 1-pixel rim.
    QTest::newRow("12 x 12") << QSize(12, 12) << QRect(1, 1, 10, 10);
    QTest::newRow("40 x 12") << QSize(40, 12) << QRect(15, 1, 10, 10);
    QTest::newRow("12 x 40") << QSize(12, 40) << QRect(1, 15, 10, 10);
}

void TLedWidgetTest::discIsCentredInTheShorterSide()
{
    QFETCH(QSize, size);
    QFETCH(QRect, disc);

    TLedWidget led;
    QCOMPARE(led.minimumSize(), QSize(12, 12));
    led.resize(size);
    QCOMPARE(opaqueBounds(rendered(led)), disc);
}

void TLedWidgetTest::colourFollowsValueAndEnabledState()
{
    TLedWidget led;
    led.resize(40, 40);
    // Far from the upper-left highlight, inside the disc: the plain lamp colour.
    const QPoint probe(28, 28);
    QCOMPARE(rendered(led).pixelColor(probe), QColor(Qt::red));

    led.setValue(true);
    QCOMPARE(rendered(led).pixelColor(probe), QColor(Qt::green));

    // A disabled lamp is grey whatever its value, so it is probed with the value true and then
    // false.
    led.setEnabled(false);
    QCOMPARE(rendered(led).pixelColor(probe), QColor(Qt::lightGray));
    led.setValue(false);
    QCOMPARE(rendered(led).pixelColor(probe), QColor(Qt::lightGray));

    led.setEnabled(true);
    led.setColorOff(QColor(10, 20, 200));
    QCOMPARE(rendered(led).pixelColor(probe), QColor(10, 20, 200));
}

void TLedWidgetTest::toggleTwiceRestoresValue()
{
    TLedWidget led;
    led.resize(40, 40);
    const QImage before = rendered(led);
    led.toggleValue();
    QVERIFY(led.value());
    QVERIFY(rendered(led) != before);
    led.toggleValue();
    QVERIFY(!led.value());
    QCOMPARE(rendered(led), before);
}

QTEST_MAIN(TLedWidgetTest)
#include "tst_led_widget.moc"

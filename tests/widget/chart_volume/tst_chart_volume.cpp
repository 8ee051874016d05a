/*
 * Paints a TChartVolume level meter into an image and checks single pixels of its bar, ticks and
 * band lines. The helper paint does this without showing the widget; only the last test shows one,
 * because it counts real paint events. Colours are asked from the meter by index: 0 for a level in
 * the good band, 1 above it, 2 below it and 3 for the band lines. Pixel positions follow from the
 * dB range and the image size, so another default range would move them.
 */
#include "test_paths.h"
#include "widget/controls/chart_volume.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

QImage paint(TChartVolume &meter, QSize size)
{
    meter.resize(size);
    QImage image(size, QImage::Format_RGB32);
    // A pixel that the meter leaves unpainted stays black and cannot pass for the white
    // background.
    image.fill(Qt::black);
    meter.render(&image);
    return image;
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
};

} // namespace

class tst_ChartVolume : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barColourAndLength_data();
    void barColourAndLength();
    void horizontalBar();
    void ticksInsideTheBarOnly();
    void bandLinesWhateverTheLevel();
    void referenceImage();
    void coloursAndOrientationWaitForARepaint();
};

void tst_ChartVolume::barColourAndLength_data()
{
    // A vertical meter 20 by 100 from -60 to 0 dB, good from -30 to -12: a dB is
    // 5/3 pixels, ticks every 6 dB (10 pixels), band lines at rows 50 and 20.
    QTest::addColumn<float>("volume");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("length");
    QTest::newRow("below the meter: one pixel") << -70.0f << 2 << 1;
    // -45 dB lies 15 dB above the minimum, and 15 x 5/3 gives 25 pixels.
    QTest::newRow("too quiet") << -45.0f << 2 << 25;
    QTest::newRow("at the lower edge of the band") << -30.0f << 0 << 50;
    QTest::newRow("inside the band") << -24.0f << 0 << 60;
    QTest::newRow("at the upper edge of the band") << -12.0f << 0 << 80;
    QTest::newRow("too loud") << -6.0f << 1 << 90;
    QTest::newRow("above the meter: full") << 5.0f << 1 << 100;
}

void tst_ChartVolume::barColourAndLength()
{
    QFETCH(float, volume);
    QFETCH(int, colour);
    QFETCH(int, length);
    TChartVolume meter;
    meter.setVolume(volume);
    const QImage image = paint(meter, QSize(20, 100));
    // Rows of the bar that carry no tick or band line.
    for (int y = 100 - length; y < 100; ++y) {
        // Leaves out the tick rows at multiples of 10, the rows just above them, and the rows just
        // below the band lines at 20 and 50.
        if (y % 10 == 0 || y % 10 == 9 || y == 21 || y == 51)
            continue;
        QCOMPARE(image.pixelColor(10, y), meter.colourAt(colour));
        QCOMPARE(image.pixelColor(0, y), meter.colourAt(colour));
    }
    if (length < 100) {
        // The first row above the bar. For a length of 25 this is row 74, which must be white; for
        // 50 it is row 49, next to a tick, and is not checked.
        const int above = 100 - length - 1;
        if (above % 10 != 0 && above % 10 != 9 && above != 21 && above != 51)
            QCOMPARE(image.pixelColor(10, above), QColor(Qt::white));
    }
    // At -70 dB the bar is row 99 alone, which the loop skips, so the bottom row is checked here.
    QCOMPARE(image.pixelColor(10, 99), meter.colourAt(colour));
}

void tst_ChartVolume::horizontalBar()
{
    TChartVolume meter;
    meter.setHorizontal();
    meter.setVolume(-24);
    const QImage image = paint(meter, QSize(100, 20));
    // 36 dB above the minimum give 60 pixels from the left, so column 35 lies inside the bar and
    // column 65 beyond it. Both keep clear of the ticks.
    QCOMPARE(image.pixelColor(35, 10), meter.colourAt(0));
    QCOMPARE(image.pixelColor(35, 0), meter.colourAt(0));
    QCOMPARE(image.pixelColor(65, 10), QColor(Qt::white));
    // The band lines stand upright at -30 and -12 dB.
    QCOMPARE(image.pixelColor(50, 10), meter.colourAt(3));
    QCOMPARE(image.pixelColor(80, 10), meter.colourAt(3));
}

void tst_ChartVolume::ticksInsideTheBarOnly()
{
    TChartVolume meter;
    meter.setMinGoodVolume(-100);
    meter.setMaxGoodVolume(100); // band lines out of the way, at the meter's ends
    meter.setVolume(-24);
    QImage image = paint(meter, QSize(20, 100));
    const QColor tick(Qt::gray);
    // The bar is 60 pixels long and covers rows 40 to 99, so the ticks at rows 10, 20 and 30 must
    // not show.
    for (int y : {40, 50, 60, 70, 80, 90})
        QCOMPARE(image.pixelColor(10, y), tick);
    QCOMPARE(image.pixelColor(0, 60), meter.colourAt(0)); // a tick leaves the first column
    for (int y : {10, 20, 30})
        QCOMPARE(image.pixelColor(10, y), QColor(Qt::white));
    // Under 3 dB of range there are no ticks at all.
    meter.setChartMin(-2);
    meter.setVolume(0);
    image = paint(meter, QSize(20, 100));
    // The bar is full at 0 dB. The first and last rows are left out because the band lines lie
    // there.
    for (int y = 1; y < 99; ++y)
        QVERIFY2(image.pixelColor(10, y) != tick, qPrintable(QString::number(y)));
}

void tst_ChartVolume::bandLinesWhateverTheLevel()
{
    TChartVolume meter;
    meter.setChartMin(-40); // the set-up dialog's range: 13 ticks
    // Below the range, so the bar is a single pixel and the band lines stand on white.
    meter.setVolume(-100);
    const QImage image = paint(meter, QSize(20, 100));
    // -30 dB lies a quarter up (row 75), -12 dB at 70 % (row 30).
    QCOMPARE(image.pixelColor(10, 75), meter.colourAt(3));
    QCOMPARE(image.pixelColor(10, 30), meter.colourAt(3));
    QCOMPARE(image.pixelColor(10, 72), QColor(Qt::white));
}

void tst_ChartVolume::referenceImage()
{
    TChartVolume meter;
    meter.setChartMin(-40);
    meter.setVolume(-16);
    const QImage image = paint(meter, QSize(24, 120));
    const QImage reference(kdTestPath(KD_CHART_VOLUME_REFERENCE));
    // Images of different formats compare as unequal, so the reference is brought to the format
    // that paint uses. A reference that cannot be read is null and fails too.
    const bool same = image == reference.convertToFormat(QImage::Format_RGB32);
    if (!same)
        image.save(QDir::temp().filePath(QStringLiteral("chart_volume_actual.png")));
    QVERIFY2(same, "the meter differs from its reference; what it drew is in the temporary folder");
}

void tst_ChartVolume::coloursAndOrientationWaitForARepaint()
{
    TChartVolume meter;
    meter.resize(20, 100);
    TPaintCounter counter;
    meter.installEventFilter(&counter);
    meter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&meter));
    QTRY_VERIFY(counter.paints > 0);
    // Lets paints still due from showing the window run now, so that they do not add to the count
    // taken next.
    QCoreApplication::processEvents();
    const int before = counter.paints;
    // Neither setter may ask for a repaint; the new look waits for the next one, which setVolume
    // brings about below.
    meter.setColour(Qt::blue);
    meter.setHorizontal();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, before);
    QCOMPARE(meter.colourAt(0), QColor(Qt::blue));
    // After one colour has been set, index 7 gives it just as index 0 does.
    QCOMPARE(meter.colourAt(7), QColor(Qt::blue));
    QCOMPARE(meter.orientation(), TChartVolume::Horizontal);
    meter.setVolume(-20);
    QTRY_VERIFY(counter.paints > before);
}

QTEST_MAIN(tst_ChartVolume)
#include "tst_chart_volume.moc"

/*
 * Tests TChartSignal by feeding it envelopes of generated tones and then looking at the pixels it
 * paints, the signals it sends and the images it keeps. Each tone goes through a real wave file in
 * memory, TWaveSource and TWaveEnvelope before it reaches the chart. init() and cleanup() give
 * every test a fresh 400 by 100 chart, so markers, cursor and stored images don't carry over. Most
 * expected positions rest on that size and on 16000 frames at 8 kHz spread over 1000 points: two
 * seconds, 16 frames or 2 ms a point.
 */
#include "instrument_shot.h"

#include "sound/media/wave_source.h"
#include "widget/sound/chart_signal.h"

#include <QtCore/QBuffer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

namespace {

// A tone at 8 kHz that swells and fades over its frames.
TWaveEnvelope swellingTone(int frames, int points, double step = 0.3)
{
    QList<float> samples(frames);
    // The first sine is half a wave over the whole tone, so the level rises from 0 to at most 0.9
    // in the middle and falls back; the second is the tone itself, step radians a sample.
    for (int i = 0; i < frames; ++i)
        samples[i] = float(0.9 * std::sin(M_PI * i / frames) * std::sin(i * step));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeWaveFile(samples, &buffer, 8000);
    // Closing and opening again puts the read position back at the start; without it the source
    // would begin at the end of the data just written.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    TWaveSource source(&buffer);
    TWaveEnvelope envelope(points);
    envelope.computeFromSource(source, false);
    return envelope;
}

// The chart drawn at one pixel per unit, whatever the screen's pixel ratio.
QImage logicalImage(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    widget->render(&image);
    return image;
}

bool isWhite(const QImage &image, int x, int y)
{
    // An exact match, so even a faint tint or an antialiased edge counts as not white.
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

} // namespace

class tst_ChartSignal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void drawsWaveSpanAndCursor();
    void spanNeedsOrderedMarkers();
    void singleValuedFillsToZero_data();
    void singleValuedFillsToZero();
    void clicks_data();
    void clicks();
    void keys();
    void imagePerSize();
    void markersByTime();

private:
    std::unique_ptr<TChartSignal> mChart;
};

void tst_ChartSignal::init()
{
    mChart = std::make_unique<TChartSignal>();
    mChart->resize(400, 100);
    mChart->show();
    // Waits until the window system has exposed the window, so that the tests don't work on a
    // chart that isn't on screen yet.
    QVERIFY(QTest::qWaitForWindowExposed(mChart.get()));
}

void tst_ChartSignal::cleanup()
{
    mChart.reset();
}

void tst_ChartSignal::drawsWaveSpanAndCursor()
{
    QCOMPARE(mChart->cursorMsecs(), 0);
    mChart->setEnvelope(swellingTone(16000, 1000));
    // Samples 4000 and 8000 are points 250 and 500; the cursor at 1500 ms is sample 12000, point
    // 750.
    mChart->setStartPos(4000);
    mChart->setEndPos(8000);
    mChart->setCursorMsecs(1500);
    QCOMPARE(mChart->cursorMsecs(), 1500);
    const QImage shot = instrumentShot(mChart.get(), QStringLiteral("waveform_chart"));
    const QImage image = logicalImage(mChart.get());
    QCOMPARE(mChart->chartRect(), QRect(1, 1, 398, 98));
    const TWaveEnvelope &envelope = mChart->envelope();
    const int spanLeft = mChart->pointToPixel(envelope.sampleToPoint(4000));
    const int spanRight = mChart->pointToPixel(envelope.sampleToPoint(8000));
    const int cursor = mChart->pointToPixel(envelope.sampleToPoint(envelope.msecsToSample(1500)));
    // 0.25 * 398 is 99.5, cut to 99, so the span starts at x 100; its end is 1 + 199, x 200.
    QCOMPARE(spanLeft, 1 + int(250.0f / 1000.0f * 398.0f));
    QCOMPARE(spanRight, 1 + int(500.0f / 1000.0f * 398.0f));
    for (int x = 10; x < 390; x += 7) {
        // Columns next to a marker or the cursor are left out, as the line's colour would spoil
        // the checks for fill and background.
        if (qAbs(x - spanLeft) < 2 || qAbs(x - spanRight) < 2 || qAbs(x - cursor) < 2)
            continue;
        // With 1000 points on 398 columns, one column covers two or three points, so the expected
        // peaks are taken over the range from this column to the next.
        const int first = mChart->pixelToPoint(x);
        const int top = mChart->valueToPixel(envelope.upperMaximum(first, mChart->pixelToPoint(x + 1)));
        const int bottom = mChart->valueToPixel(envelope.lowerMinimum(first, mChart->pixelToPoint(x + 1)));
        const bool inSpan = x > spanLeft && x < spanRight;
        // Filled between the peaks, white (or the span's tint) well above and below them.
        if (bottom - top > 10)
            QVERIFY2(!isWhite(image, x, (top + bottom) / 2), qPrintable(QString::number(x)));
        // Row 3 tells about the background only where the wave stays clear of it. Inside the span
        // it must be tinted but not dark, outside it pure white.
        if (top > 8) {
            const QColor above(image.pixel(x, 3));
            QVERIFY2(inSpan ? (above.lightness() < 240 && above.lightness() > 150) : above.lightness() == 255,
                     qPrintable(QStringLiteral("above the wave at %1").arg(x)));
        }
    }
    // The two marker lines (hairlines) and the cursor, full height.
    for (const int x : {spanLeft, spanRight})
        QVERIFY2(QColor(image.pixel(x, 2)).lightness() < QColor(image.pixel(x + 3, 2)).lightness() - 20,
                 qPrintable(QString::number(x)));
    QVERIFY(QColor(image.pixel(cursor, 2)).lightness() < 100);
    QVERIFY(QColor(image.pixel(cursor, 97)).lightness() < 100);
}

void tst_ChartSignal::spanNeedsOrderedMarkers()
{
    mChart->setEnvelope(swellingTone(16000, 1000));
    mChart->setEndPos(16000);
    const QImage whole = logicalImage(mChart.get());
    mChart->setStartPos(8000);
    mChart->setEndPos(4000);
    const QImage reversed = logicalImage(mChart.get());
    mChart->setStartPos(16000);
    mChart->setEndPos(16000);
    // Both markers sit at the last sample here, outside the compared columns 3 to 392. The
    // reversed ones would fall at about x 200 and 100, well inside, so equality shows that their
    // lines are missing too.
    const QImage none = logicalImage(mChart.get());
    // Reversed markers draw nothing: the chart is the one without a span.
    QCOMPARE(reversed.copy(3, 0, 390, 100), none.copy(3, 0, 390, 100));
    QVERIFY(whole.copy(3, 0, 390, 100) != none.copy(3, 0, 390, 100));
}

void tst_ChartSignal::singleValuedFillsToZero_data()
{
    QTest::addColumn<int>("frames");
    QTest::newRow("fewer points than columns: a path") << 300;
    QTest::newRow("more points than columns: column rectangles") << 1200;
}

void tst_ChartSignal::singleValuedFillsToZero()
{
    QFETCH(int, frames);
    // The step makes the tone's phase run from 0 to 6 radians whatever the number of frames, just
    // under one full wave, so both rows have one broad swing on each side of zero.
    const TWaveEnvelope envelope = swellingTone(frames, 1000, 6.0 / frames);
    // Makes sure the data reaches the drawing this test is about.
    QVERIFY(envelope.isSingleValued());
    mChart->setEnvelope(envelope);
    const QImage image = logicalImage(mChart.get());
    const int zero = mChart->valueToPixel(0);
    int checked = 0;
    for (int x = 20; x < 380; x += 3) {
        const int point = mChart->pixelToPoint(x);
        const int y = mChart->valueToPixel(envelope.upperAt(point));
        if (qAbs(y - zero) < 8)
            continue;
        // Between the sample and the zero line: filled; beyond the zero line on the
        // other side: white.
        QVERIFY2(!isWhite(image, x, (y + zero) / 2), qPrintable(QString::number(x)));
        // The sample's height reflected in the zero line: with zero at 50 and y at 30 it is 70,
        // and the pixel tested for white is halfway, at 60.
        const int mirror = 2 * zero - y;
        if (mirror > 2 && mirror < 97)
            QVERIFY2(isWhite(image, x, zero + (mirror - zero) / 2), qPrintable(QString::number(x)));
        ++checked;
    }
    // Columns near zero are skipped above, so this keeps the test from passing with hardly
    // anything compared.
    QVERIFY(checked > 20);
}

void tst_ChartSignal::clicks_data()
{
    QTest::addColumn<double>("x");
    QTest::newRow("first column") << 1.0;
    QTest::newRow("half a pixel rounds up") << 100.5;
    QTest::newRow("last column") << 398.0;
}

void tst_ChartSignal::clicks()
{
    QFETCH(double, x);
    mChart->setEnvelope(swellingTone(16000, 1000));
    mChart->grab();
    QSignalSpy samples(mChart.get(), &TChartSignal::mouseClicked);
    QSignalSpy times(mChart.get(), &TChartSignal::mouseClickedMSec);
    // Built by hand because QTest::mouseClick() takes whole pixels, while the 100.5 row needs a
    // fractional position.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 50), mChart->mapToGlobal(QPointF(x, 50)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(mChart.get(), &press);
    QCOMPARE(samples.count(), 1);
    QCOMPARE(times.count(), 1);
    // pixel -> point over 398 columns from x 1, then 16 frames a point at 8 kHz.
    const int column = int(std::lround(x));
    const int point = int(1000.0f * (float(column - 1) / 398.0f) + 0.5f);
    QCOMPARE(samples.at(0).at(0).toInt(), std::min(point * 16, 16000));
    QCOMPARE(times.at(0).at(0).toInt(), point * 2);
    if (column == 1)
        QCOMPARE(samples.at(0).at(0).toInt(), 0);
}

void tst_ChartSignal::keys()
{
    QSignalSpy space(mChart.get(), &TChartSignal::spaceBarEvent);
    QSignalSpy samples(mChart.get(), &TChartSignal::mouseClicked);
    QTest::keyClick(mChart.get(), Qt::Key_Space);
    QTest::keyClick(mChart.get(), Qt::Key_A);
    QCOMPARE(space.count(), 1);
    QCOMPARE(samples.count(), 0);
    QCOMPARE(mChart->focusPolicy(), Qt::StrongFocus);
}

void tst_ChartSignal::imagePerSize()
{
    mChart->setEnvelope(swellingTone(16000, 1000));
    mChart->grab();
    // The cache key stands for the image's data: an equal key later means the same image was
    // reused, not one redrawn to look alike.
    const qint64 at400 = mChart->image().cacheKey();
    QCOMPARE(mChart->cachedImageCount(), 1);
    mChart->resize(500, 100);
    mChart->grab(); // a new size: the old image stretched while the size settles
    QCOMPARE(mChart->image().cacheKey(), at400);
    QCOMPARE(mChart->cachedImageCount(), 1);
    // Calling the slot by name runs it at once in this thread, so the test needn't wait for the
    // timer; the call returns false if the slot can't be found.
    QVERIFY(QMetaObject::invokeMethod(mChart.get(), "doResize")); // the settle timer's slot
    const qint64 at500 = mChart->image().cacheKey();
    QVERIFY(at500 != at400);
    QCOMPARE(mChart->image().width(), 500);
    mChart->resize(400, 100);
    mChart->grab();
    // Back at the first size the stored image is found again, without a settle step, and both
    // sizes remain stored.
    QCOMPARE(mChart->image().cacheKey(), at400);
    QCOMPARE(mChart->cachedImageCount(), 2);
    // A new envelope starts over.
    mChart->setEnvelope(swellingTone(8000, 500));
    QCOMPARE(mChart->cachedImageCount(), 0);
}

void tst_ChartSignal::markersByTime()
{
    mChart->setEnvelope(swellingTone(16000, 1000));
    QSignalSpy starts(mChart.get(), &TChartSignal::startPosChanged);
    QSignalSpy ends(mChart.get(), &TChartSignal::endPosChanged);
    mChart->setStartMsecs(250);
    // 250 ms is sample 2000 at 8 kHz; 5000 ms would be sample 40000, so the end is held at the
    // last one, 16000.
    mChart->setEndMsecs(5000);
    QCOMPARE(mChart->startPos(), 2000);
    QCOMPARE(mChart->endPos(), 16000);
    QCOMPARE(starts.at(0).at(0).toInt(), 2000);
    QCOMPARE(ends.at(0).at(0).toInt(), 16000);
    // Setting the marker through the property system must take the same path as the setter, so the
    // signal fires a second time.
    QVERIFY(mChart->setProperty("startPos", 300));
    QCOMPARE(starts.count(), 2);
}

QTEST_MAIN(tst_ChartSignal)
#include "tst_chart_signal.moc"

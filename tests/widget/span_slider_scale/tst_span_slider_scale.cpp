#include "widget/slider/span_slider.h"
#include "widget/slider/span_slider_scale.h"

#include <QtTest/QtTest>

class TSpanSliderScaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAndWritesInScaledUnits_data();
    void readsAndWritesInScaledUnits();
    void positionsAreScaled();
    void changingScaleConvertsRangeAndSpan_data();
    void changingScaleConvertsRangeAndSpan();
    void withoutSlider();
};

void TSpanSliderScaleTest::readsAndWritesInScaledUnits_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("sliderLower");
    QTest::addColumn<int>("sliderUpper");

    QTest::newRow("truncated down") << 1000 << 3999 << 7001 << 3 << 7;
    QTest::newRow("exact") << 1000 << 3000 << 7000 << 3 << 7;
    QTest::newRow("scale one") << 1 << 3 << 4 << 3 << 4;
    QTest::newRow("below one unit") << 1000 << 999 << 1999 << 0 << 1;
    // Division truncates towards zero, so small negative values give 0, not -1.
    QTest::newRow("negative") << 10 << -19 << -5 << -1 << 0;
}

void TSpanSliderScaleTest::readsAndWritesInScaledUnits()
{
    QFETCH(int, scale);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, sliderLower);
    QFETCH(int, sliderUpper);

    QxtSpanSlider slider;
    slider.setRange(-10, 10);
    TSpanSliderScale accessor;
    accessor.setSlider(&slider);
    accessor.scale = scale;
    accessor.setSpan(lower, upper);
    QCOMPARE(slider.lowerValue(), sliderLower);
    QCOMPARE(slider.upperValue(), sliderUpper);
    QCOMPARE(accessor.lowerValue(), sliderLower * scale);
    QCOMPARE(accessor.upperValue(), sliderUpper * scale);
}

void TSpanSliderScaleTest::positionsAreScaled()
{
    QxtSpanSlider slider;
    slider.setRange(0, 100);
    TSpanSliderScale accessor;
    accessor.setSlider(&slider);
    accessor.setScale(1000);
    accessor.setRange(0, 60999);
    QCOMPARE(slider.maximum(), 60);
    accessor.setSpan(0, 60000);

    accessor.setLowerPosition(12500);
    accessor.setUpperPosition(48999);
    QCOMPARE(slider.lowerPosition(), 12);
    QCOMPARE(slider.upperPosition(), 48);
    // With tracking on, the values follow the positions.
    QCOMPARE(accessor.lowerValue(), 12000);
    QCOMPARE(accessor.upperValue(), 48000);
}

void TSpanSliderScaleTest::changingScaleConvertsRangeAndSpan_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("expectedMinimum");
    QTest::addColumn<int>("expectedMaximum");
    QTest::addColumn<int>("expectedLower");
    QTest::addColumn<int>("expectedUpper");
    QTest::addColumn<int>("expectedScale");

    // The slider starts at range [0, 1000] and span [200, 800] in units of "from".
    QTest::newRow("1 to 10") << 1 << 10 << 0 << 100 << 20 << 80 << 10;
    QTest::newRow("10 to 1") << 10 << 1 << 0 << 10000 << 2000 << 8000 << 1;
    QTest::newRow("2 to 3 truncates") << 2 << 3 << 0 << 666 << 133 << 533 << 3;
    QTest::newRow("0 is ignored") << 1 << 0 << 0 << 1000 << 200 << 800 << 1;
    QTest::newRow("negative is ignored") << 5 << -5 << 0 << 1000 << 200 << 800 << 5;
}

void TSpanSliderScaleTest::changingScaleConvertsRangeAndSpan()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expectedMinimum);
    QFETCH(int, expectedMaximum);
    QFETCH(int, expectedLower);
    QFETCH(int, expectedUpper);
    QFETCH(int, expectedScale);

    QxtSpanSlider slider;
    slider.setRange(0, 1000);
    slider.setSpan(200, 800);
    TSpanSliderScale accessor;
    accessor.setSlider(&slider);
    accessor.scale = from;
    accessor.setScale(to);
    QCOMPARE(slider.minimum(), expectedMinimum);
    QCOMPARE(slider.maximum(), expectedMaximum);
    QCOMPARE(slider.lowerValue(), expectedLower);
    QCOMPARE(slider.upperValue(), expectedUpper);
    QCOMPARE(accessor.scale, expectedScale);
}

void TSpanSliderScaleTest::withoutSlider()
{
    TSpanSliderScale accessor;
    accessor.setSpan(100, 200);
    accessor.setRange(0, 1000);
    accessor.setLowerPosition(5);
    accessor.setUpperPosition(6);
    QCOMPARE(accessor.lowerValue(), 0);
    QCOMPARE(accessor.upperValue(), 0);
    // The scale is still taken, and a slider set later is read in it.
    accessor.setScale(100);
    QCOMPARE(accessor.scale, 100);
    QxtSpanSlider slider;
    slider.setRange(0, 10);
    slider.setSpan(2, 3);
    accessor.setSlider(&slider);
    QCOMPARE(accessor.lowerValue(), 200);
    QCOMPARE(accessor.upperValue(), 300);
}

QTEST_MAIN(TSpanSliderScaleTest)
#include "tst_span_slider_scale.moc"

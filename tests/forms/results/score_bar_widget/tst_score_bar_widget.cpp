/*
 * Checks a bar widget from its stored percent through its geometry to its painted pixels. The
 * percent loses its fraction when set, the fill rectangle takes that share of the contents width,
 * and the clip path rounds the corners. Most cases ask the widget for these values without showing
 * it; the last one renders it and reads the colours. Each case builds its own bar, so none depends
 * on another.
 */
#include "forms/results/score_bar_widget.h"

#include <QtTest/QtTest>

class TstScoreBarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void percentIsAWholeNumber_data();
    void percentIsAWholeNumber();
    void fillWidth_data();
    void fillWidth();
    void clipPathIsTheInsideOfTheFrame_data();
    void clipPathIsTheInsideOfTheFrame();
    void paintsTheFillInTheTextColour();
};

void TstScoreBarWidget::defaults()
{
    TScoreBarWidget bar;
    QCOMPARE(bar.percent(), 50.0);
    QCOMPARE(bar.borderWidth(), 0);
    QCOMPARE(bar.borderRadius(), 15);
    QVERIFY(bar.antiAlias());
    // The properties are the stylesheet's way in.
    QVERIFY(bar.setProperty("percent", 72.8));
    QCOMPARE(bar.property("percent").toDouble(), 72.0);
    QVERIFY(bar.setProperty("borderWidth", 3));
    QCOMPARE(bar.borderWidth(), 3);
}

void TstScoreBarWidget::percentIsAWholeNumber_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("stored");
    QTest::newRow("99.9") << 99.9 << 99.0;
    // The negative rows tell truncation toward zero from rounding down, which would give -1 and
    // -2. The second also shows that a value below zero is kept, not raised to 0.
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -1.0;
    QTest::newRow("100") << 100.0 << 100.0;
    QTest::newRow("33.333") << 33.333 << 33.0;
}

void TstScoreBarWidget::percentIsAWholeNumber()
{
    QFETCH(double, written);
    QFETCH(double, stored);
    TScoreBarWidget bar;
    bar.setPercent(written);
    QCOMPARE(bar.percent(), stored);
}

void TstScoreBarWidget::fillWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QRectF>("fill");
    QTest::newRow("half of 200") << 200 << QMargins() << 50.0 << QRectF(0, 0, 100, 20);
    QTest::newRow("none") << 200 << QMargins() << 0.0 << QRectF(0, 0, 0, 20);
    QTest::newRow("all") << 200 << QMargins() << 100.0 << QRectF(0, 0, 200, 20);
    // The margins leave 220 - 10 - 10 = 200 of width; a quarter is 50, starting at the left margin
    // of 10 and the top margin of 2.
    QTest::newRow("inside the contents margins") << 220 << QMargins(10, 2, 10, 2) << 25.0 << QRectF(10, 2, 50, 20);
    // 49.9 is stored as 49, and 49% of 200 is 98; the untruncated percent would give 99.8.
    QTest::newRow("a truncated percent") << 200 << QMargins() << 49.9 << QRectF(0, 0, 98, 20);
}

void TstScoreBarWidget::fillWidth()
{
    QFETCH(int, width);
    QFETCH(QMargins, margins);
    QFETCH(double, percent);
    QFETCH(QRectF, fill);
    TScoreBarWidget bar;
    bar.setContentsMargins(margins);
    // The vertical margins are added on top, so the contents stay 20 high in every row, as the
    // expected rectangles assume.
    bar.resize(width, 20 + margins.top() + margins.bottom());
    bar.setPercent(percent);
    QCOMPARE(bar.fillRect(), fill);
}

void TstScoreBarWidget::clipPathIsTheInsideOfTheFrame_data()
{
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("borderRadius");
    QTest::newRow("no frame line, radius 15") << 0 << 15;
    QTest::newRow("frame line 4, radius 10") << 4 << 10;
}

// The path is the rounded rectangle inset by half the frame line, with corner arcs of
// diameter 2r - w: points just inside its corners are in, the cut-off corners are out.
void TstScoreBarWidget::clipPathIsTheInsideOfTheFrame()
{
    QFETCH(int, borderWidth);
    QFETCH(int, borderRadius);
    TScoreBarWidget bar;
    bar.resize(200, 40);
    bar.setBorderWidth(borderWidth);
    bar.setBorderRadius(borderRadius);
    const QPainterPath path = bar.clipPath();
    const double half = borderWidth / 2.0;
    const QRectF rect = QRectF(bar.contentsRect());
    QCOMPARE(path.boundingRect(), rect.adjusted(half, half, -half, -half));

    const double r = borderRadius;
    // The arc's centre sits r in from the contents' corner; at 45 degrees the curve is
    // (r - w/2) from it.
    const double arc = r - half;
    const double diagonal = arc / std::sqrt(2.0);
    const QPointF centre(rect.left() + r, rect.top() + r);
    QVERIFY(path.contains(centre - QPointF(diagonal - 1, diagonal - 1)));
    QVERIFY(!path.contains(centre - QPointF(diagonal + 1, diagonal + 1)));
    // Half a pixel inside the inset rectangle's own corner: a path with square corners would
    // contain this point.
    QVERIFY(!path.contains(QPointF(rect.left() + half + 0.5, rect.top() + half + 0.5)));
    // The straight edges run between the arcs.
    QVERIFY(path.contains(QPointF(rect.center().x(), rect.top() + half + 0.5)));
    QVERIFY(!path.contains(QPointF(rect.center().x(), rect.top() + half - 0.5)));
    QVERIFY(path.contains(QPointF(rect.right() - half - 0.5, rect.center().y())));
    QVERIFY(path.contains(QPointF(rect.center().x(), rect.bottom() - half - 0.5)));
    QVERIFY(!path.contains(QPointF(rect.right() - half - 0.5, rect.bottom() - half - 0.5)));
}

void TstScoreBarWidget::paintsTheFillInTheTextColour()
{
    TScoreBarWidget bar;
    bar.setStyleSheet(QStringLiteral("TScoreBarWidget { background: white; color: rgb(0, 0, 255); }"));
    bar.resize(200, 30);
    bar.setPercent(50);
    // Without smoothing the edge pixels are not blended, so colours can be compared exactly.
    bar.setAntiAlias(false);
    const QImage image = bar.grab().toImage();
    const QColor fill(0, 0, 255);
    QCOMPARE(image.pixelColor(50, 15), fill);
    // Half of 200 fills columns 0 to 99, so 99 is the last filled one; 101 lies clearly beyond the
    // edge.
    QCOMPARE(image.pixelColor(99, 15), fill);
    QCOMPARE(image.pixelColor(101, 15), QColor(Qt::white));
    // The rounded corner clips the fill.
    QVERIFY(image.pixelColor(1, 1) != fill);
}

QTEST_MAIN(TstScoreBarWidget)
#include "tst_score_bar_widget.moc"

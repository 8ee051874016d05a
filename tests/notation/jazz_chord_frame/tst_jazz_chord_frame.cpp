/*
 * Checks the look of a TJazzChordFrame: the border that changes with selection, the minimum size
 * for a chord symbol at two screen densities, and whether the symbol is painted at all. The size
 * test changes the simulated DPI, which cleanup() sets back after every test function and data
 * row. The drawing test grabs the widget as an image and searches it with hasDarkInk().
 */
#include "notation/controls/jazz_chord_frame.h"
#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace {

// True at the first pixel whose three channels are all below 60, so grey edge pixels of 60 or more
// do not count. An empty image gives false.
bool hasDarkInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() < 60 && colour.green() < 60 && colour.blue() < 60)
                return true;
        }
    return false;
}

} // namespace

class TstJazzChordFrame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void selection();
    void size_data();
    void size();
    void drawsTheSymbol();
};

void TstJazzChordFrame::cleanup()
{
    // Also runs after a failed row, so the 192 of the doubled row cannot reach the drawing test.
    setSimulatedDpi(0);
}

void TstJazzChordFrame::selection()
{
    TJazzChordFrame frame;
    QCOMPARE(frame.frameShape(), QFrame::Box);
    QCOMPARE(frame.lineWidth(), 1);
    QCOMPARE(frame.frameShadow(), QFrame::Sunken);
    QCOMPARE(frame.alignment(), Qt::AlignCenter);
    frame.setSelected(true);
    QCOMPARE(frame.lineWidth(), 2);
    QCOMPARE(frame.frameShadow(), QFrame::Plain);
    // Line width and margin add up to 2 in both states, 2 + 0 selected and 1 + 1 not, so the
    // contents do not shift when the selection changes.
    QCOMPARE(frame.margin(), 0);
    QVERIFY(frame.property("selected").toBool());
    frame.setSelected(false);
    QCOMPARE(frame.lineWidth(), 1);
    QCOMPARE(frame.margin(), 1);
}

void TstJazzChordFrame::size_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("normal") << 96;
    QTest::newRow("doubled") << 192;
}

void TstJazzChordFrame::size()
{
    QFETCH(int, dpi);
    setSimulatedDpi(dpi);
    TJazzChordFrame frame;
    const QString text = QStringLiteral("C|Maj!7(#11)|/G");
    frame.setChord(text);
    QCOMPARE(frame.property("chord").toString(), text);
    // Measured at scale 1 whatever the screen, grown as a tool button grows its contents.
    TChordPainter measuring;
    const QSize symbol = measuring.paintChord(true, text, false, QRect(), false, Qt::black, 1.0);
    QStyleOptionFrame option;
    option.initFrom(&frame);
    // initFrom() takes over the general widget state but not the frame's shape and line width, so
    // these are set by hand.
    option.frameShape = frame.frameShape();
    option.lineWidth = frame.lineWidth();
    const int width = frame.style()->sizeFromContents(QStyle::CT_ToolButton, &option, symbol, &frame).width();
    // The qualified call reaches the base class hint past the override, and the wider of both
    // wins. The height must be 24 in both rows.
    QCOMPARE(frame.minimumSizeHint(), QSize(std::max(width, frame.TLabelWidget::minimumSizeHint().width()), 24));
}

void TstJazzChordFrame::drawsTheSymbol()
{
    TJazzChordFrame frame;
    frame.resize(120, 30);
    // Cuts 4 pixels off each side of the 120 by 30 image to keep the border out. Finding no ink
    // here shows that any ink found later comes from the chord.
    QVERIFY(!hasDarkInk(frame.grab().toImage().copy(4, 4, 112, 22)));
    frame.setChord(QStringLiteral("F|min!7"));
    QVERIFY(hasDarkInk(frame.grab().toImage().copy(4, 4, 112, 22)));
}

QTEST_MAIN(TstJazzChordFrame)
#include "tst_jazz_chord_frame.moc"

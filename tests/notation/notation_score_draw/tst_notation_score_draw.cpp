/*
 * Builds small scores of quarter notes, draws them through a canvas that records each call while
 * still painting into an image, and compares the recorded lines, frames and pixels with positions
 * read from the score's own layout. Each test sets a few fields on the score, makes one Drawing,
 * draws once and then inspects its canvas and image. Since the expected positions come from the
 * systems, bars and columns of the laid-out score, the checks hold relations such as "left of this
 * note" rather than fixed coordinates. The colour table has to be built before a test asks for a
 * skin colour.
 */
#include "../notation_range/range_text.h"
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "widget/skin/skinning.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace TNotationMouseModeNS;

// The score's drawing: the layout it runs first, what it draws on one line of music and
// on several, the cross marker, the selection frame, the play-position line and the
// event minimum widths.
class tst_NotationScoreDraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests, with initTestCase ahead of them all. A slot ending
    // in _data fills the table for the slot of the same name without the suffix, which then runs
    // once per row; the two names must stay in step.
    void initTestCase();
    void drawLaysOutAndStoresZoomAndScale_data();
    void drawLaysOutAndStoresZoomAndScale();
    void phraseMarksOnlyOnOneSystem_data();
    void phraseMarksOnlyOnOneSystem();
    void systemsOutsideTheAreaAreSkipped();
    void promptOnlyWhenActiveAndPlaced_data();
    void promptOnlyWhenActiveAndPlaced();
    void crossMarker_data();
    void crossMarker();
    void selectionFrameColour_data();
    void selectionFrameColour();
    void selectionFrameEnclosesTheSelection_data();
    void selectionFrameEnclosesTheSelection();
    void selectionOfOnePartOverThreeSystems();
    void selectionOutsideTheScoreDrawsNothing_data();
    void selectionOutsideTheScoreDrawsNothing();
    void playPositionLine_data();
    void playPositionLine();
    void playPositionOutsideTheScore_data();
    void playPositionOutsideTheScore();
    void eventMinWidths_data();
    void eventMinWidths();
};

namespace {

// Length of a quarter in offset units. A bar of four quarters is 9600 long, with its notes
// starting at 0, 2400, 4800 and 7200.
constexpr int Quarter = 2400;
// Fills one bar exactly and gives four events, the number that eventMinWidths expects in every
// bar.
const QString FourQuarters = QStringLiteral("4=C 4=E 4=G 4=E");

// One LineDraw call. The coordinates are kept as they were passed in, so the canvas's own scaling
// is not applied to them.
struct Stroke
{
    QLine line;
    int width = 0;
    QColor colour;
};

struct Frame
{
    // QRect::right() is x + width - 1, so the tests work out the far edges as x() + width() and
    // y() + height() instead.
    QRect rect;
    int penWidth = 0;
    QColor colour;
};

// Paints into an image and keeps the calls the score's own drawing makes.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    // This and the other overrides record first and then call the base class, so a test can check
    // both the call and the ink it leaves in the image. Without the base call the pixel checks
    // would find an empty page.
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        strokes.append({QLine(x1, y1, x2, y2), width, colour});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }
    void RectDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                  const QColor &fillColour) override
    {
        frames.append({QRect(x, y, width, height), penWidth, penColour});
        TCanvasQt::RectDraw(x, y, width, height, penWidth, penColour, fillColour);
    }
    void SlurDraw(int x1, int y1, int x2, int y2, bool above, const QColor &colour, int type) override
    {
        ++slurs;
        TCanvasQt::SlurDraw(x1, y1, x2, y2, above, colour, type);
    }
    void Scale(double sx, double sy) override
    {
        // Only the horizontal factor is kept; a differing vertical factor would go unnoticed here.
        scales.append(sx);
        TCanvasQt::Scale(sx, sy);
    }
    // Saves and restores are merely counted, which is enough to show that drawing leaves no saved
    // state behind.
    void Save() override
    {
        ++saves;
        TCanvasQt::Save();
    }
    void Restore() override
    {
        ++restores;
        TCanvasQt::Restore();
    }

    // Strokes of one colour.
    QList<Stroke> strokesIn(const QColor &colour) const
    {
        // Matches on exact QColor equality, alpha included. Tests use a colour of their own to
        // pick an element's strokes out from among the staff lines and stems.
        QList<Stroke> found;
        for (const Stroke &stroke : strokes)
            if (stroke.colour == colour)
                found.append(stroke);
        return found;
    }

    QList<Stroke> strokes;
    QList<Frame> frames;
    QList<double> scales;
    int slurs = 0;
    int saves = 0;
    int restores = 0;
};

// Draws the whole score at zoom 100 and scale 1 (one unit a pixel) unless the score says
// otherwise, into an image large enough for it.
struct Drawing
{
    explicit Drawing(int width = 2400, int height = 1400)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        // The canvas already holds the painter's address at this point, but the painter becomes
        // active only with begin(). White paper is needed first, because the row checks look for
        // dark pixels.
        image.fill(Qt::white);
        painter.begin(&image);
    }

    void draw(TNotationScore &score, int top = 0, int bottom = 100000)
    {
        // The last two arguments are fixed to a wide range, so a test can narrow only the vertical
        // area.
        score.Draw(&canvas, top, bottom, 0, 100000);
        // Ending the painter finishes the painting before the image is read. It is not begun
        // again, so a Drawing serves for one draw() only.
        painter.end();
    }

    // The order of these members matters: they are destroyed in reverse, so the canvas goes before
    // the painter it points to, and the painter before the image it paints on.
    QImage image;
    QPainter painter;
    RecordingCanvas canvas{&painter};
};

bool dark(QRgb pixel)
{
    // qGray gives a weighted brightness from 0 to 255. White paper is 255, and faint antialiased
    // edges stay above the limit and do not count as ink.
    return qGray(pixel) < 128;
}

// Rows y0..y1 (clipped to the image) hold dark ink.
bool darkInRows(const QImage &image, int y0, int y1)
{
    // Both end rows are included. A range that lies wholly outside the image has no rows to visit
    // and gives false.
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y)))
                return true;
    return false;
}

// A score of one part (or more) whose bars all hold four quarters, broken into lines of
// the viewport's width.
std::unique_ptr<TNotationScore> quarterScore(int barCount, int viewportWidth, int partCount = 1)
{
    auto score = std::make_unique<TNotationScore>();
    score->viewportWidth = viewportWidth;
    score->viewportHeight = 1000;
    for (int p = 0; p < partCount; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        for (int b = 0; b < barCount; ++b)
            voiceFromText(*part->Measure(b)->Voice(0), FourQuarters);
    }
    score->justified = TNotationJustifyNS::JustifyMulti;
    // The layout is run here so that tests can read systems, bars and columns before anything is
    // drawn. The viewport width must be set by then, since it decides the line breaks: six bars
    // fit one system at 3000 but need several at 250.
    score->Relayout();
    return score;
}

TNotationBar *barOf(const TNotationScore &score, int n)
{
    return score.BarAt(n);
}

// The x of a bar's event column at the offset, in score units.
int columnX(const TNotationScore &score, int bar, int offset)
{
    // Adds up three nested positions: the system in the score, the bar in its system, the column
    // in its bar. The score must be laid out, and the offset must have a column, as the result is
    // used without a null check; in these bars that means 0, 2400, 4800 or 7200.
    const TNotationBar *b = barOf(score, bar);
    const TNotationDivision *column = b->DivisionAt(offset);
    return b->system->x + b->x + column->x;
}

// The staff of a part in the system of a bar: top and bottom line in score units.
QPair<int, int> staffLines(const TNotationScore &score, int bar, int part)
{
    const TNotationSystem *system = barOf(score, bar)->system;
    const TNotationStaff *staff = system->Staff(part);
    return {system->y + staff->y - 20, system->y + staff->y + 20};
}

} // namespace

void tst_NotationScoreDraw::initTestCase()
{
    // The selection colour test reads TSkinning::color(48) and requires it to be valid, which
    // depends on this table.
    TSkinning::buildColorTable(1);
}

void tst_NotationScoreDraw::drawLaysOutAndStoresZoomAndScale_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("storedZoom");
    QTest::addColumn<double>("storedScale");
    // Zero stands for "not set" and is replaced by 100 for the zoom and 1.0 for the scale. The
    // second row shows that the two are replaced independently: a zero zoom leaves the scale of
    // 1.5 alone.
    QTest::newRow("zero zoom and scale") << 0 << 0.0 << 100 << 1.0;
    QTest::newRow("zero zoom") << 0 << 1.5 << 100 << 1.5;
    QTest::newRow("zoom 150, scale 2") << 150 << 2.0 << 150 << 2.0;
}

void tst_NotationScoreDraw::drawLaysOutAndStoresZoomAndScale()
{
    QFETCH(int, zoom);
    QFETCH(double, scale);
    QFETCH(int, storedZoom);
    QFETCH(double, storedScale);
    // The score is built by hand because quarterScore() already runs the layout, while this test
    // needs a score whose layout is still invalid, to see Draw() produce it.
    TNotationScore score;
    score.viewportWidth = 1200;
    TNotationPart *part = score.PartAdd(-1);
    voiceFromText(*part->Measure(0)->Voice(0), FourQuarters);
    score.zoom = zoom;
    score.scaleFactor = scale;
    QVERIFY(!score.layoutValid);
    QCOMPARE(score.SystemCount(), 0);

    Drawing drawing;
    drawing.draw(score);
    QVERIFY(score.layoutValid);
    QCOMPARE(score.SystemCount(), 1);
    QCOMPARE(score.zoom, storedZoom);
    QCOMPARE(score.scaleFactor, storedScale);
    QVERIFY(!drawing.canvas.scales.isEmpty());
    // The first scaling is the combined factor: zoom 150 with scale 2 gives 150 * 2 / 100 = 3, so
    // a staff line at y 40 lands on row 120.
    QCOMPARE(drawing.canvas.scales.first(), storedZoom * storedScale / 100.0);
    QCOMPARE(drawing.canvas.saves, drawing.canvas.restores);
    // The staff's top line is drawn at its scaled place.
    const int top = staffLines(score, 0, 0).first;
    // One row either side allows for rounding and for where the pen places a thin line.
    QVERIFY(darkInRows(drawing.image, int(top * storedZoom * storedScale / 100.0) - 1,
                       int(top * storedZoom * storedScale / 100.0) + 1));
}

void tst_NotationScoreDraw::phraseMarksOnlyOnOneSystem_data()
{
    QTest::addColumn<int>("viewportWidth");
    QTest::addColumn<bool>("oneSystem");
    QTest::newRow("one system") << 3000 << true;
    QTest::newRow("several systems") << 250 << false;
}

void tst_NotationScoreDraw::phraseMarksOnlyOnOneSystem()
{
    QFETCH(int, viewportWidth);
    QFETCH(bool, oneSystem);
    auto score = quarterScore(6, viewportWidth);
    // Confirms that the chosen width really gives the wanted number of systems; otherwise the slur
    // count below would prove nothing.
    QCOMPARE(score->SystemCount() == 1, oneSystem);
    // The range ends at offset 7200, the start of the bar's last quarter. The notes have no slurs
    // of their own, so any SlurDraw call comes from this phrase.
    score->phrases.rangesAppend(RangeText::rangeFromText(QStringLiteral("p0 0:0-0:7200")));

    Drawing drawing;
    drawing.draw(*score);
    QCOMPARE(drawing.canvas.slurs, oneSystem ? 1 : 0);
}

void tst_NotationScoreDraw::systemsOutsideTheAreaAreSkipped()
{
    auto score = quarterScore(12, 250);
    // The second system needs a neighbour on both sides for the test to make sense.
    QVERIFY(score->SystemCount() >= 3);
    const TNotationSystem *second = score->System(1);
    // The neighbours touch the second system's edges; an area just inside them leaves
    // them out.
    const int top = second->y + second->bounds.y1 + 1;
    // The bounds are relative to the system's y, so y must be added. At scale 1 these units are
    // also image rows, which lets the same numbers serve the row checks below.
    const int bottom = second->y + second->bounds.y2 - 1;

    Drawing drawing;
    drawing.draw(*score, top, bottom);
    const TNotationSystem *first = score->System(0);
    const TNotationSystem *third = score->System(2);
    // Ink is required inside the area as well, so that a Draw() that painted nothing could not
    // pass.
    QVERIFY(darkInRows(drawing.image, top, bottom));
    QVERIFY(!darkInRows(drawing.image, first->y + first->bounds.y1, top - 1));
    QVERIFY(!darkInRows(drawing.image, bottom + 1, third->y + third->bounds.y2));
}

void tst_NotationScoreDraw::promptOnlyWhenActiveAndPlaced_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("drawn");
    // Both flags have to be set for the prompt to appear; each of the other rows clears just one
    // of them.
    QTest::newRow("active and shown") << true << true << true;
    QTest::newRow("inactive") << false << true << false;
    QTest::newRow("not shown") << true << false << false;
}

void tst_NotationScoreDraw::promptOnlyWhenActiveAndPlaced()
{
    QFETCH(bool, active);
    QFETCH(bool, shown);
    QFETCH(bool, drawn);
    auto score = quarterScore(1, 1200);
    // The cross-hair prompt: two lines through the point in the prompt colour.
    score->prompt->duration = -1;
    score->prompt->Place(300, 200);
    // Stays true in every row; what varies is shown and active.
    score->prompt->placed = true;
    score->prompt->shown = shown;
    score->prompt->active = active;

    Drawing drawing;
    drawing.draw(*score);
    bool crossed = false;
    // Looks for a stroke whose midpoint is exactly the prompt's point, whatever its colour or
    // length. Each line of the cross-hair is centred there.
    for (const Stroke &stroke : drawing.canvas.strokes)
        crossed = crossed || stroke.line.center() == QPoint(300, 200);
    QCOMPARE(crossed, drawn);
}

void tst_NotationScoreDraw::crossMarker_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("placed") << 300 << 200 << true;
    // A zero in either coordinate turns the marker off, even when the other one is valid.
    QTest::newRow("x zero") << 0 << 200 << false;
    QTest::newRow("y zero") << 300 << 0 << false;
}

void tst_NotationScoreDraw::crossMarker()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, drawn);
    auto score = quarterScore(1, 1200);
    score->markerX = x;
    score->markerY = y;
    score->markerColor = Qt::magenta;

    Drawing drawing;
    drawing.draw(*score);
    const QList<Stroke> strokes = drawing.canvas.strokesIn(Qt::magenta);
    if (!drawn) {
        QVERIFY(strokes.isEmpty());
        return;
    }
    QCOMPARE(strokes.size(), 2);
    for (const Stroke &stroke : strokes) {
        QCOMPARE(stroke.width, 3);
        QCOMPARE(stroke.line.center(), QPoint(x, y));
        QCOMPARE(std::abs(stroke.line.dx()) + std::abs(stroke.line.dy()), 16);
    }
    QCOMPARE(drawing.image.pixelColor(x, y), QColor(Qt::magenta));
    QCOMPARE(drawing.image.pixelColor(x + 7, y), QColor(Qt::magenta));
    QCOMPARE(drawing.image.pixelColor(x, y - 7), QColor(Qt::magenta));
}

void tst_NotationScoreDraw::selectionFrameColour_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("normalColour");
    QTest::newRow("select to clear") << int(SelectToClear) << true;
    QTest::newRow("select to delete") << int(SelectToDelete) << true;
    QTest::newRow("select to play") << int(SelectToPlay) << false;
}

void tst_NotationScoreDraw::selectionFrameColour()
{
    QFETCH(int, mode);
    QFETCH(bool, normalColour);
    auto score = quarterScore(2, 1200);
    score->mouseMode = mode;
    // The fields run first part, first bar, first offset, then last part, last bar, last offset.
    // Here the selection starts in bar 0 and ends in bar 1 of part 0.
    score->selection = {0, 0, 0, 0, 1, -1};

    Drawing drawing;
    drawing.draw(*score);
    QCOMPARE(drawing.canvas.frames.size(), 1);
    const QColor expected = normalColour ? notationNormalColor() : TSkinning::color(48);
    // Guards against a missing colour table, where an invalid colour could be compared with
    // another invalid one.
    QVERIFY(expected.isValid());
    QCOMPARE(drawing.canvas.frames.first().colour, expected);
    QCOMPARE(drawing.canvas.frames.first().penWidth, 2);
    const QRect frame = drawing.canvas.frames.first().rect;
    const int y = frame.center().y();
    // A pen two units wide straddles the frame's edge, so the colour may show in the edge's own
    // pixel column or in the one before it. The row halfway down keeps clear of the corners.
    QVERIFY(drawing.image.pixelColor(frame.left(), y) == expected
            || drawing.image.pixelColor(frame.left() - 1, y) == expected);
}

void tst_NotationScoreDraw::selectionFrameEnclosesTheSelection_data()
{
    QTest::addColumn<int>("partCount");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<int>("lastOffset");
    // The last offset names the start of the last selected note, and that note is part of the
    // selection. From 2400 to 4800 therefore means two quarters, not one.
    QTest::newRow("second to third quarter") << 1 << 0 << Quarter << 2 * Quarter;
    QTest::newRow("first quarter, upper of two parts") << 2 << 0 << 0 << 0;
    QTest::newRow("last two quarters, lower of two parts") << 2 << 1 << 2 * Quarter << 3 * Quarter;
}

void tst_NotationScoreDraw::selectionFrameEnclosesTheSelection()
{
    QFETCH(int, partCount);
    QFETCH(int, part);
    QFETCH(int, firstOffset);
    QFETCH(int, lastOffset);
    auto score = quarterScore(2, 1200, partCount);
    score->mouseMode = SelectToPlay;
    score->selection = {part, 1, firstOffset, part, 1, lastOffset};

    Drawing drawing;
    drawing.draw(*score);
    QCOMPARE(drawing.canvas.frames.size(), 1);
    const QRect frame = drawing.canvas.frames.first().rect;
    // The frame's right edge stops 7 units short of where its right side lies.
    const int left = frame.x();
    const int right = frame.x() + frame.width() + 7;
    // The left edge must fall between the previous note and the first selected one, the right edge
    // between the last selected note and the next. For 2400 to 4800, left lies between the columns
    // at 0 and 2400, and right lies past 4800 but not beyond 7200. At either end of the bar there
    // is no neighbouring column to compare with, so that half is skipped.
    QVERIFY(left < columnX(*score, 1, firstOffset));
    if (firstOffset > 0)
        QVERIFY(left > columnX(*score, 1, firstOffset - Quarter));
    QVERIFY(right > columnX(*score, 1, lastOffset));
    if (lastOffset < 3 * Quarter)
        QVERIFY(right <= columnX(*score, 1, lastOffset + Quarter));
    // Vertically it holds the selected staff and no other.
    const QPair<int, int> staff = staffLines(*score, 1, part);
    QVERIFY(frame.top() <= staff.first);
    QVERIFY(frame.y() + frame.height() >= staff.second);
    // With two parts, the frame must end before the other staff begins, whether that staff lies
    // above or below.
    for (int other = 0; other < partCount; ++other) {
        if (other == part)
            continue;
        const QPair<int, int> otherStaff = staffLines(*score, 1, other);
        QVERIFY(otherStaff.second < frame.top() || otherStaff.first > frame.y() + frame.height());
    }
}

void tst_NotationScoreDraw::selectionOfOnePartOverThreeSystems()
{
    auto score = quarterScore(12, 250);
    QVERIFY(score->SystemCount() >= 3);
    const TNotationSystem *third = score->System(2);
    // IndexOf turns the third system's first bar into its number within the whole score, which is
    // what a selection holds. With last offset 0, the selection takes in just the first quarter of
    // that bar.
    const int lastBar = score->bars.IndexOf(third->BarAt(0));
    score->mouseMode = SelectToPlay;
    const TNotationSelection selection{0, 0, Quarter, 0, lastBar, 0};
    score->selection = selection;

    Drawing drawing;
    drawing.draw(*score);
    // Drawing splits the selection into one frame per system but must leave the stored selection
    // as it was.
    QVERIFY(score->selection == selection);
    QCOMPARE(drawing.canvas.frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TNotationSystem *system = score->System(i);
        const QRect frame = drawing.canvas.frames.at(i).rect;
        // Each frame lies on its own line of music and ends within its last bar.
        QVERIFY(frame.top() >= system->y + system->bounds.y1);
        QVERIFY(frame.y() + frame.height() <= system->y + system->bounds.y2);
        // The first two frames run to the last bar of their line; the third stops in the bar where
        // the selection ends.
        const TNotationBar *lastInFrame = i < 2 ? system->LastBar() : score->BarAt(lastBar);
        // Together with the next check this places the right side, including the 7 units it stops
        // short by, within that bar's own width.
        QVERIFY(frame.x() + frame.width() + 7 <= system->x + lastInFrame->x + lastInFrame->bounds.x2);
        QVERIFY(frame.x() + frame.width() + 7 > system->x + lastInFrame->x);
    }
    // The first frame starts at the selection's first offset, the later ones at the
    // start of their line.
    QVERIFY(drawing.canvas.frames.at(0).rect.x() > columnX(*score, 0, 0));
    QVERIFY(drawing.canvas.frames.at(1).rect.x() < columnX(*score, score->bars.IndexOf(score->System(1)->BarAt(0)), 0));
}

void tst_NotationScoreDraw::selectionOutsideTheScoreDrawsNothing_data()
{
    QTest::addColumn<int>("firstPart");
    QTest::addColumn<int>("firstBar");
    QTest::addColumn<int>("lastPart");
    QTest::addColumn<int>("lastBar");
    // The score has one part and two bars, so the valid indexes are part 0 and bars 0 and 1. After
    // this empty selection, each row puts one index out of range: bar 2, for example, is one past
    // the end.
    QTest::newRow("empty") << -1 << 0 << -1 << 0;
    QTest::newRow("last bar past the end") << 0 << 0 << 0 << 2;
    QTest::newRow("first bar negative") << 0 << -1 << 0 << 1;
    QTest::newRow("last part missing") << 0 << 0 << 1 << 1;
    QTest::newRow("first part negative") << -2 << 0 << 0 << 1;
}

void tst_NotationScoreDraw::selectionOutsideTheScoreDrawsNothing()
{
    QFETCH(int, firstPart);
    QFETCH(int, firstBar);
    QFETCH(int, lastPart);
    QFETCH(int, lastBar);
    auto score = quarterScore(2, 1200);
    score->selection = {firstPart, firstBar, 0, lastPart, lastBar, -1};

    Drawing drawing;
    drawing.draw(*score);
    // A selection that is partly out of range is dropped as a whole, not cut down to the bars and
    // parts that exist.
    QVERIFY(drawing.canvas.frames.isEmpty());
}

void tst_NotationScoreDraw::playPositionLine_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("offset");
    QTest::newRow("start") << 0 << 0 << 0;
    // Positions count through the whole score, 9600 to a bar: 14400 is bar index 1, offset 4800.
    // The multiplications and additions bind tighter than <<, so each sum is streamed as one
    // value.
    QTest::newRow("third quarter of bar 2") << 4 * Quarter + 2 * Quarter << 1 << 2 * Quarter;
    // Just before a note the line already stands at it.
    QTest::newRow("a few ticks before the second quarter") << Quarter - 10 << 0 << Quarter;
}

void tst_NotationScoreDraw::playPositionLine()
{
    QFETCH(int, position);
    QFETCH(int, bar);
    QFETCH(int, offset);
    auto score = quarterScore(3, 1500, 2);
    // The range includes both its ends, so 0 to 1 covers both parts and the line must span the two
    // staves. showPlayPosition is left at its default here.
    score->playPositionFirstPart = 0;
    score->playPositionLastPart = 1;
    score->playPosition = position;

    Drawing drawing;
    drawing.draw(*score);
    const QList<Stroke> lines = drawing.canvas.strokesIn(score->playPositionColor);
    QCOMPARE(lines.size(), 1);
    const Stroke line = lines.first();
    QCOMPARE(line.width, 2);
    QCOMPARE(line.line.x1(), line.line.x2());
    // Just left of the note, over both staves.
    const int x = columnX(*score, bar, offset);
    // The line stands before the note's column, by less than 20 units. For position 2390 the
    // column is the one at 2400, not the one at 0.
    QVERIFY(line.line.x1() < x);
    QVERIFY(line.line.x1() > x - 20);
    QVERIFY(line.line.y1() <= staffLines(*score, bar, 0).first);
    QVERIFY(line.line.y2() >= staffLines(*score, bar, 1).second);

    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    // The rectangle must agree with the line just drawn: its left, top and bottom are the line's
    // own coordinates, and its right side reaches past the note.
    QVERIFY(score->PlayPositionRect(nullptr, top, bottom, left, right));
    QCOMPARE(left, line.line.x1());
    QCOMPARE(top, line.line.y1());
    QCOMPARE(bottom, line.line.y2());
    QVERIFY(right > x);

    // With the range on the lower part only, the line leaves the upper staff alone.
    score->playPositionFirstPart = 1;
    // Changing the range takes effect at once, with no new drawing or layout in between.
    QVERIFY(score->PlayPositionRect(nullptr, top, bottom, left, right));
    QVERIFY(top > staffLines(*score, bar, 0).second);
    QVERIFY(top <= staffLines(*score, bar, 1).first);
}

void tst_NotationScoreDraw::playPositionOutsideTheScore_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("firstPart");
    QTest::addColumn<int>("lastPart");
    QTest::addColumn<bool>("shown");
    // Two bars last 19200, so this is the first position beyond the music; the last one inside is
    // 19199.
    QTest::newRow("after the last bar") << 8 * Quarter << 0 << 0 << true;
    QTest::newRow("stopped") << -1 << 0 << 0 << true;
    QTest::newRow("display off") << Quarter << 0 << 0 << false;
    // As with selections, one missing part in the range is enough to hide the line, although part
    // 0 does exist.
    QTest::newRow("range part missing") << Quarter << 0 << 1 << true;
    QTest::newRow("range part negative") << Quarter << -1 << 0 << true;
}

void tst_NotationScoreDraw::playPositionOutsideTheScore()
{
    QFETCH(int, position);
    QFETCH(int, firstPart);
    QFETCH(int, lastPart);
    QFETCH(bool, shown);
    auto score = quarterScore(2, 1200);
    score->playPosition = position;
    score->playPositionFirstPart = firstPart;
    score->playPositionLastPart = lastPart;
    score->showPlayPosition = shown;

    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    // The query and the drawing are tested side by side, since both must treat the same cases as
    // having no line.
    QVERIFY(!score->PlayPositionRect(nullptr, top, bottom, left, right));
    Drawing drawing;
    drawing.draw(*score);
    QVERIFY(drawing.canvas.strokesIn(score->playPositionColor).isEmpty());
}

void tst_NotationScoreDraw::eventMinWidths_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::newRow("left") << true << false;
    QTest::newRow("right") << false << true;
    QTest::newRow("both") << true << true;
}

void tst_NotationScoreDraw::eventMinWidths()
{
    QFETCH(bool, left);
    QFETCH(bool, right);
    auto score = quarterScore(8, 250, 2);
    QVERIFY(score->SystemCount() > 1);
    // A second voice in the lower part, which must keep its widths.
    voiceFromText(*score->Part(1)->MeasureAt(0)->Voice(1), QStringLiteral("2=C 2=C"));

    // The arguments are the width, the two sides to set, the part and the voice. The call covers
    // that voice in every bar, and its result is the number of systems. A side whose flag is false
    // keeps its width of 0.
    QCOMPARE(score->EventMinWidthsSet(35, left, right, 1, 0), score->SystemCount());
    for (int b = 0; b < score->BarCount(); ++b) {
        const TNotationVoice *voice = score->Part(1)->MeasureAt(b)->Voice(0);
        // Setting widths must not add or remove events.
        QCOMPARE(voice->Count(), 4);
        for (int e = 0; e < voice->Count(); ++e) {
            QCOMPARE(voice->Event(e)->minWidthLeft, left ? 35 : 0);
            QCOMPARE(voice->Event(e)->minWidthRight, right ? 35 : 0);
        }
        const TNotationVoice *upper = score->Part(0)->MeasureAt(b)->Voice(0);
        for (int e = 0; e < upper->Count(); ++e)
            QVERIFY(upper->Event(e)->minWidthLeft == 0 && upper->Event(e)->minWidthRight == 0);
    }
    const TNotationVoice *second = score->Part(1)->MeasureAt(0)->Voice(1);
    QVERIFY(second->Event(0)->minWidthLeft == 0 && second->Event(0)->minWidthRight == 0);
    // Indexes outside the score change nothing.
    QCOMPARE(score->EventMinWidthsSet(50, true, true, 5, 0), score->SystemCount());
    // The score has parts 0 and 1, so part 5 does not exist, and voice 7 is out of range in an
    // existing part. Both calls still return the system count. The width of 50 differs from the
    // earlier 35, and the upper part must still read 0.
    QCOMPARE(score->EventMinWidthsSet(50, true, true, 0, 7), score->SystemCount());
    QCOMPARE(score->Part(0)->MeasureAt(0)->Voice(0)->Event(0)->minWidthLeft, 0);
}

// Supplies main(), which creates the application object and runs the tests. The moc file is
// included after it because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_MAIN(tst_NotationScoreDraw)
#include "tst_notation_score_draw.moc"

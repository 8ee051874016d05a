/*
 * Lays out a small score, hands it lists of taps, paints it through a canvas that notes the
 * drawing calls, and compares the noted marks with what each tap should give. tappingScore()
 * builds the score, tap() the list entries, and Drawing holds the image, the painter and the
 * RecordingCanvas. The skin's colour table comes first, because Drawing copies the result colours
 * when it is constructed and the canvas knows strokes by them. A test sets its taps, draws once,
 * and only then reads the marks or the pixels.
 */
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"
#include "widget/skin/skinning.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace Tapping;

// Tap marks below the staves of a score with a fixed bar spacing: recorded taps are
// triangles in their result's colour, expected taps strokes; the score keeps the list
// its caller hands over.
class tst_NotationScoreTap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tapMarkShapeAndColour_data();
    void tapMarkShapeAndColour();
    void tapsSpreadOverTheBarSpacing_data();
    void tapsSpreadOverTheBarSpacing();
    void marksStandUnderTheirNotes();
    void marksOnlyWithBarSpacing();
    void tapsOutsideTheBarsAreSkipped();
    void tapItemsSetSharesTheList();
};

namespace {

// A quarter in the score's ticks, and in the theory layer's ticks that the taps count in.
constexpr int Quarter = 2400;
// Only the ratio of the two matters: a column at 4800 score ticks lies at 4800 * 256 / 2400 = 512
// tap ticks, the third quarter of its bar.
constexpr int TapQuarter = 256;
// This is the spacing asked for; the layout may settle on a larger one, so distances are checked
// against currentBarSpacing instead.
constexpr int Spacing = 240;

// Holds the arguments of one drawing call. Triangles leave penWidth at 0 and strokes leave
// halfWidth at 0; a stroke's height is y2 - y1, counted downwards from its start.
struct Mark
{
    QPoint at;
    int height = 0;
    int halfWidth = 0;
    int penWidth = 0;
    QColor colour;
    bool antialiased = false;
};

// Keeps the triangles and the strokes of the tap colours while painting them.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void TriangleFill(int x, int y, int height, int halfWidth, const QColor &colour) override
    {
        // The antialiasing state is read at the moment of the call, since the score may switch it
        // between shapes. The base class still paints, so the pixels can be checked as well.
        triangles.append({QPoint(x, y), height, halfWidth, 0, colour, IsAntialiased()});
        TCanvasQt::TriangleFill(x, y, height, halfWidth, colour);
    }
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        // Strokes share LineDraw() with the other lines of the score, so only vertical ones in a
        // tap colour are kept. The full RGBA value must match.
        if (x1 == x2 && tapColours.contains(colour.rgba()))
            strokes.append({QPoint(x1, y1), y2 - y1, 0, width, colour, IsAntialiased()});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }

    // Has to be filled before painting; while it is empty no stroke is kept, though triangles
    // still are.
    QList<QRgb> tapColours;
    QList<Mark> triangles;
    QList<Mark> strokes;
};

// The skin's colour of each tap result: roles 18 (on time) to 23 (extra), 24 unknown.
QColor resultColour(int result)
{
    // A result of 1 takes role 18 and a result of 6 role 23.
    return TSkinning::color(result == Tap_Unknown ? 24 : 17 + result);
}

// One part of four quarter bars (a quarter anacrusis first when asked), laid out with
// the fixed spacing.
std::unique_ptr<TNotationScore> tappingScore(bool anacrusis = false)
{
    auto score = std::make_unique<TNotationScore>();
    score->viewportWidth = 2000;
    score->viewportHeight = 600;
    TNotationPart *part = score->PartAdd(-1);
    int b = 0;
    if (anacrusis) {
        // The single quarter fills bar 0 and pushes the full bars from 0–2 to 1–3.
        voiceFromText(*part->Measure(b)->Voice(0), QStringLiteral("4=G"));
        ++b;
    }
    for (int i = 0; i < 3; ++i, ++b)
        voiceFromText(*part->Measure(b)->Voice(0), QStringLiteral("4=C 4=E 4=G 4=E"));
    score->PartsMeasuresEqualize();
    // Shortens the first bar to 2400 ticks; set before Relayout() so that the layout works with
    // the partial length.
    if (anacrusis)
        score->BarAt(0)->irregularBarLength = Quarter;
    score->barSpacing = Spacing;
    score->Relayout();
    return score;
}

// The bar is a zero-based index and the offset counts tap ticks from that bar's start, so (1,
// TapQuarter) is the second quarter of the second bar. With question set the tap is an expected
// one, otherwise a recorded one.
TapItem tap(bool question, TapResult result, int bar, int offset)
{
    TapItem item;
    item.question = question;
    item.result = result;
    item.drawBarIndex = bar;
    item.drawBarOffset = offset;
    return item;
}

// Good for one drawing: draw() ends the painter, after which the image can be read but not painted
// again.
struct Drawing
{
    Drawing()
        : image(2400, 800, QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage has undefined pixels, so it needs a ground colour before anything is
        // blended onto it.
        image.fill(Qt::white);
        painter.begin(&image);
        for (int r = 0; r <= TapResultMax; ++r)
            canvas.tapColours.append(resultColour(r).rgba());
    }

    void draw(TNotationScore &score)
    {
        // The limits lie far beyond the image's 2400 by 800.
        score.Draw(&canvas, 0, 100000, 0, 100000);
        painter.end();
    }

    // The order of these members counts: the canvas takes the painter's address, and the painter
    // must be destroyed before the image it may still be painting on.
    QImage image;
    QPainter painter;
    RecordingCanvas canvas{&painter};
};

// The bottom line of the part's staff in the bar's system.
int staffBottomLine(const TNotationScore &score, int bar)
{
    // The staff's y is relative to its system, so both are added to get the height in the score.
    const TNotationSystem *system = score.BarAt(bar)->system;
    return system->y + system->Staff(0)->y + 20;
}

} // namespace

void tst_NotationScoreTap::initTestCase()
{
    // Runs before the first test, as resultColour() reads the table built here.
    TSkinning::buildColorTable(1);
}

void tst_NotationScoreTap::tapMarkShapeAndColour_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("triangle");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("length");
    // Kept apart from the result because an expected tap played on time is drawn in the unknown
    // colour, just like one not matched yet.
    QTest::addColumn<int>("colourOf");
    QTest::newRow("recorded, early") << false << int(Tap_Early) << true << 0 << 0 << int(Tap_Early);
    QTest::newRow("recorded, on time") << false << int(Tap_OnTime) << true << 0 << 0 << int(Tap_OnTime);
    QTest::newRow("recorded, extra") << false << int(Tap_Extra) << true << 0 << 0 << int(Tap_Extra);
    // A miss stands out by a thicker, shorter stroke: 3 wide and 11 long against 1 wide and 21
    // long.
    QTest::newRow("expected, missed") << true << int(Tap_Missed) << false << 3 << 11 << int(Tap_Missed);
    QTest::newRow("expected, on time") << true << int(Tap_OnTime) << false << 1 << 21 << int(Tap_Unknown);
    QTest::newRow("expected, not matched") << true << int(Tap_Unknown) << false << 1 << 21 << int(Tap_Unknown);
}

void tst_NotationScoreTap::tapMarkShapeAndColour()
{
    QFETCH(bool, question);
    QFETCH(int, result);
    QFETCH(bool, triangle);
    QFETCH(int, penWidth);
    QFETCH(int, length);
    QFETCH(int, colourOf);
    auto score = tappingScore();
    score->TapItemsSet(0, QSharedPointer<TapList>::create(TapList{tap(question, TapResult(result), 1, TapQuarter)}));

    Drawing drawing;
    drawing.draw(*score);
    const QColor colour = resultColour(colourOf);
    QVERIFY(colour.isValid());
    const QList<Mark> &marks = triangle ? drawing.canvas.triangles : drawing.canvas.strokes;
    // Counting both lists together shows that the tap gave no second mark of the other kind.
    QCOMPARE(drawing.canvas.triangles.size() + drawing.canvas.strokes.size(), 1);
    QCOMPARE(marks.size(), 1);
    const Mark mark = marks.first();
    QCOMPARE(mark.colour, colour);
    QVERIFY(mark.antialiased);
    // Ending below the staff, after the bar's first note.
    const TNotationBar *bar = score->BarAt(1);
    // Only the lower end has to clear the staff; this says nothing about where the mark begins.
    QVERIFY(mark.at.y() + mark.height > staffBottomLine(*score, 1));
    QVERIFY(mark.at.x() > bar->system->x + bar->x + bar->eventsStartX);
    if (triangle) {
        QCOMPARE(mark.height, 11);
        QCOMPARE(mark.halfWidth, 5);
        // Eight units down is inside the 11-unit triangle and clear of its blended edges.
        QCOMPARE(drawing.image.pixelColor(mark.at.x(), mark.at.y() + 8), colour);
    } else {
        QCOMPARE(mark.penWidth, penWidth);
        QCOMPARE(mark.height, length);
        // A thin antialiased stroke blends into its neighbours; the thick one covers its
        // middle pixel.
        if (penWidth > 1)
            QCOMPARE(drawing.image.pixelColor(mark.at.x(), mark.at.y() + length / 2), colour);
    }
}

void tst_NotationScoreTap::tapsSpreadOverTheBarSpacing_data()
{
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<int>("bar");
    QTest::newRow("full bar") << false << 1;
    QTest::newRow("partial first bar") << true << 0;
}

void tst_NotationScoreTap::tapsSpreadOverTheBarSpacing()
{
    QFETCH(bool, anacrusis);
    QFETCH(int, bar);
    auto score = tappingScore(anacrusis);
    QVERIFY(score->currentBarSpacing >= Spacing);
    // TapQuarter / 2 is 128 tap ticks, an eighth after the first tap.
    score->TapItemsSet(0, QSharedPointer<TapList>::create(
                              TapList{tap(false, Tap_OnTime, bar, 0), tap(false, Tap_Late, bar, TapQuarter / 2)}));

    Drawing drawing;
    drawing.draw(*score);
    QCOMPARE(drawing.canvas.triangles.size(), 2);
    // Ticks take the same room in a partial bar as in a full one: an eighth is an eighth
    // of the spacing of a whole bar.
    const int distance = drawing.canvas.triangles.at(1).at.x() - drawing.canvas.triangles.at(0).at.x();
    // At a spacing of 240 the marks stand 30 apart, give or take one for rounding. Stretching the
    // one-quarter bar over the whole spacing would put them 120 apart.
    QVERIFY(qAbs(distance - score->currentBarSpacing / 8) <= 1);
    QCOMPARE(drawing.canvas.triangles.at(0).at.y(), drawing.canvas.triangles.at(1).at.y());
}

void tst_NotationScoreTap::marksStandUnderTheirNotes()
{
    auto score = tappingScore();
    const TNotationBar *bar = score->BarAt(1);
    QList<int> noteX;
    TapList taps;
    for (int n = 0; n < bar->DivisionCount(); ++n) {
        const TNotationDivision *column = bar->Division(n);
        // Columns of other kinds hold no notes, so no tap belongs to them.
        if (column->kind != NotationDivisionEvents)
            continue;
        noteX.append(column->x);
        // Multiplying first keeps the integer division exact: 7200 * 256 / 2400 = 768.
        taps.append(tap(false, Tap_OnTime, 1, column->offset * TapQuarter / Quarter));
    }
    // Makes sure that the comparison below has all four quarters to run over.
    QCOMPARE(noteX.size(), 4);
    score->TapItemsSet(0, QSharedPointer<TapList>::create(taps));

    Drawing drawing;
    drawing.draw(*score);
    QCOMPARE(drawing.canvas.triangles.size(), 4);
    // A tap on each quarter is as far from the tap on the first as its note is from the
    // first note.
    const int first = drawing.canvas.triangles.first().at.x();
    // Comparing distances from the first mark cancels any constant shift between marks and note
    // columns; two units are left for rounding.
    for (int n = 1; n < noteX.size(); ++n)
        QVERIFY2(qAbs((drawing.canvas.triangles.at(n).at.x() - first) - (noteX.at(n) - noteX.first())) <= 2,
                 qPrintable(QStringLiteral("note %1: tap at %2, note at %3")
                                .arg(n)
                                .arg(drawing.canvas.triangles.at(n).at.x() - first)
                                .arg(noteX.at(n) - noteX.first())));
}

void tst_NotationScoreTap::marksOnlyWithBarSpacing()
{
    auto score = tappingScore();
    score->TapItemsSet(0, QSharedPointer<TapList>::create(TapList{tap(false, Tap_Early, 0, 0)}));
    // The list stays with the part; what stops the marks is the zero spacing, which takes effect
    // with the new layout.
    score->barSpacing = 0;
    score->Relayout();

    Drawing drawing;
    drawing.draw(*score);
    QVERIFY(drawing.canvas.triangles.isEmpty());
}

void tst_NotationScoreTap::tapsOutsideTheBarsAreSkipped()
{
    auto score = tappingScore();
    // The score has bars 0 to 2, so -1 and 3 are the nearest indexes outside. The valid tap has a
    // result of its own, so its colour tells which one was drawn.
    score->TapItemsSet(0, QSharedPointer<TapList>::create(
                              TapList{tap(false, Tap_Early, -1, 0), tap(false, Tap_Early, 3, 0), tap(false, Tap_Extra, 2, 0)}));

    Drawing drawing;
    drawing.draw(*score);
    QCOMPARE(drawing.canvas.triangles.size(), 1);
    QCOMPARE(drawing.canvas.triangles.first().colour, resultColour(Tap_Extra));
}

void tst_NotationScoreTap::tapItemsSetSharesTheList()
{
    auto score = tappingScore();
    // With two parts the valid indexes are 0 and 1, which makes 2 and -1 the first ones out of
    // range.
    TNotationPart *other = score->PartAdd(-1);
    auto items = QSharedPointer<TapList>::create();
    score->TapItemsSet(0, items);
    // Taps recorded after the hand-over show.
    items->append(tap(false, Tap_OnTime, 0, 0));
    // Equal addresses prove that the list is shared; a copy taken at the hand-over would still be
    // empty.
    QCOMPARE(score->Part(0)->records.data(), items.data());
    QCOMPARE(score->Part(0)->records->size(), 1);

    // An index out of range changes neither part: the second still has no list and the first keeps
    // its single tap.
    score->TapItemsSet(2, QSharedPointer<TapList>::create(TapList{tap(false, Tap_Extra, 0, 0)}));
    score->TapItemsSet(-1, QSharedPointer<TapList>::create(TapList{tap(false, Tap_Extra, 0, 0)}));
    QVERIFY(!other->records);
    QCOMPARE(score->Part(0)->records->size(), 1);

    // A null pointer takes the list away from the part.
    score->TapItemsSet(0, {});
    QVERIFY(!score->Part(0)->records);
}

QTEST_MAIN(tst_NotationScoreTap)
#include "tst_notation_score_tap.moc"

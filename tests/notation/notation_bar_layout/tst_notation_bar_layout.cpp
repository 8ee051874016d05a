#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_key_sig.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_widget_row.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <climits>
#include <memory>
#include <vector>

using namespace TNotationMouseModeNS;

namespace {

constexpr int RepeatLeft = 4;
constexpr int ClefColumn = 5;
constexpr int KeyColumn = 6;
constexpr int TimeColumn = 7;
constexpr int Events = 8;
constexpr int BarEnd = 11;

// Builds a bar's columns by hand, with members whose extents the test chooses: a sign
// is a symbol of the given width starting at its column's x; an event column holds one
// measure column whose left and right extents and tie flag are set directly.
class Columns
{
public:
    explicit Columns(TNotationBar &bar)
        : mBar(bar)
    {
    }

    TNotationDivision *Sign(int kind, int offset, int width)
    {
        auto *member = new TNotationSymbol;
        member->bounds = TNotationRect(0, -20, width, 20);
        mOwned.emplace_back(member);
        TNotationDivision *column = mBar.divisions.DivisionGet(kind, offset);
        column->Append(member);
        return column;
    }

    TNotationDivision *Event(int offset, int left = 5, int right = 5, bool tie = false)
    {
        auto *member = new TNotationEventDivision;
        member->offset = offset;
        member->leftExtra = left;
        member->rightExtra = right;
        member->hasTie = tie;
        member->bounds = TNotationRect(-left, -10, right, 10);
        mOwned.emplace_back(member);
        TNotationDivision *column = mBar.divisions.DivisionGet(Events, offset);
        column->Append(member);
        return column;
    }

    // The bar line's column: one unit wide.
    TNotationDivision *End(int offset) { return Sign(BarEnd, offset, 1); }

    // What the layout does before spacing.
    void Finish()
    {
        mBar.divisions.DivisionsSort();
        for (int n = 0; n < mBar.divisions.Count(); ++n)
            mBar.Division(n)->BoundsUpdate(false);
        mBar.divisions.DurationsSet();
    }

    TNotationSymbol *Member(TNotationDivision *column) const { return column->At(0); }

private:
    TNotationBar &mBar;
    std::vector<std::unique_ptr<TNotationSymbol>> mOwned;
};

// A column placed by hand, for the hit tests.
TNotationDivision *placed(TNotationBar &bar, int kind, int offset, int x, const TNotationRect &bounds)
{
    TNotationDivision *column = bar.divisions.DivisionGet(kind, offset);
    column->x = x;
    column->bounds = bounds;
    return column;
}

// Clef at 10..30, events at 0, 2400 and 4800 spanning x +/- 5 around 50, 80 and 110, the
// bar line's column at 150..151.
void hitBar(TNotationBar &bar, bool withEvents = true)
{
    placed(bar, ClefColumn, 0, 10, TNotationRect(0, -20, 20, 20));
    if (withEvents) {
        placed(bar, Events, 0, 50, TNotationRect(-5, -10, 5, 10));
        placed(bar, Events, 2400, 80, TNotationRect(-5, -10, 5, 10));
        placed(bar, Events, 4800, 110, TNotationRect(-5, -10, 5, 10));
    }
    placed(bar, BarEnd, 9600, 150, TNotationRect(0, 0, 1, 1));
    bar.divisions.DivisionsSort();
    bar.eventsStartX = 30;
}

std::unique_ptr<QWidget> editorOfWidth(int width)
{
    auto editor = std::make_unique<QWidget>();
    editor->setFixedWidth(width);
    return editor;
}

} // namespace

class tst_NotationBarLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void layoutMergesParts();
    void layoutWidgetColumns();
    void laidOutLength_data();
    void laidOutLength();
    void barWithoutEvents_data();
    void barWithoutEvents();
    void eventDistance_data();
    void eventDistance();
    void trailingGapCoversExtent();
    void widgetRows_data();
    void widgetRows();
    void fixedWidth_data();
    void fixedWidth();
    void hugeValuesDoNotOverflow_data();
    void hugeValuesDoNotOverflow();
    void shifts();
    void widthsApply();
    void columnQueries_data();
    void columnQueries();
    void eventDivisionFor();
    void eventDivisionsCollect();
    void cursorColumn_data();
    void cursorColumn();
    void cursorColumnOfHeldWidget();
    void cursorLibraryModeInEmptyBar();
    void cursorMeasure_data();
    void cursorMeasure();
};

void tst_NotationBarLayout::initTestCase()
{
    notationFontsLoad();
}

namespace {

// Two parts of one bar of 4/4, laid out as far as the bar needs: voices into columns.
struct TwoParts
{
    TwoParts(const QString &upper, const QString &lower)
    {
        for (const QString &text : {upper, lower}) {
            auto *part = new TNotationPart;
            parts.Append(part);
            TNotationMeasure *measure = part->Measure(0);
            voiceFromText(*measure->Voice(0), text);
            bar.Append(measure);
        }
    }

    void MeasuresPrepare()
    {
        for (int i = 0; i < bar.MeasureCount(); ++i) {
            TNotationAccidentalMemory memory;
            accidentalMemoryInit(memory, 2, 0);
            TNotationMeasure *measure = bar.Measure(i);
            measure->LayoutPrepare(false, true, true, memory);
            measure->VoicesLink(false);
            measure->LayoutFinish(false, nullptr);
        }
    }

    // Declared first: the bar refers to the parts' measures.
    TNotationPartList parts;
    TNotationBar bar;
};

QList<int> eventOffsets(const TNotationBar &bar)
{
    QList<int> offsets;
    for (int n = 0; n < bar.DivisionCount(); ++n)
        if (bar.Division(n)->kind == Events)
            offsets << bar.Division(n)->offset;
    return offsets;
}

} // namespace

void tst_NotationBarLayout::layoutMergesParts()
{
    // A half and a quarter over a dotted quarter, an eighth and a half: the columns of
    // both parts merge at 0 and 4,800.
    TwoParts score(QStringLiteral("2=C 4=E"), QStringLiteral("4.=C 8=D 2=E"));
    score.parts.Part(1)->clefDraw = false;
    score.bar.Measure(1)->barLineColor = Qt::red;
    score.MeasuresPrepare();
    score.bar.Measure(0)->tieOut = true;
    score.bar.clefShown = true;
    score.bar.Measure(1)->y = 80;

    score.bar.Layout(nullptr, score.parts, true, false, 0, 0, 3);

    TNotationBar &bar = score.bar;
    QCOMPARE(bar.laidOutLength, 9600);
    // The end column stands where the longest voice ends, before the bar line's column.
    QCOMPARE(eventOffsets(bar), (QList<int>{0, 3600, 4800, 9600}));
    QCOMPARE(bar.Division(0)->kind, ClefColumn);
    QCOMPARE(bar.Division(0)->Count(), 1);
    QCOMPARE(bar.endColumn, bar.Division(4));
    QCOMPARE(bar.Division(5)->kind, BarEnd);
    QCOMPARE(bar.Division(5)->At(0), &bar.barLine);
    QCOMPARE(bar.barLine.offset, 9600);
    QVERIFY(bar.barLine.Coloured());
    QVERIFY(bar.tiesIntoNext);
    QCOMPARE(bar.Measure(1)->y, 0);
    QVERIFY(!bar.Measure(1)->showClef);

    // Each measure's column at an offset is a member of the bar's column there.
    QCOMPARE(bar.Division(1)->Count(), 2);
    QCOMPARE(bar.Division(2)->Count(), 1);
    QCOMPARE(bar.Division(3)->Count(), 2);
    QCOMPARE(bar.Division(2)->At(0), bar.Measure(1)->divisions.DivisionAt(3600));
    QCOMPARE(bar.Division(3)->At(0)->x, bar.Division(3)->x);

    // The eighth is the shortest note: 2,400 ticks are 12 units, 1,200 are 6.
    const TNotationDivision *first = bar.Division(1);
    const TNotationDivision *second = bar.Division(2);
    const TNotationDivision *third = bar.Division(3);
    auto reach = [](const TNotationDivision *column) { return std::max(column->bounds.x2, column->RightExtent()); };
    QCOMPARE(first->x, bar.Division(0)->x + reach(bar.Division(0)) + 6 + std::max(first->LeftExtent() + 6, 2 - first->bounds.x1));
    QCOMPARE(second->x, first->x + reach(first) + 18 + second->LeftExtent());
    QCOMPARE(third->x, second->x + reach(second) + 6 + third->LeftExtent());
    QVERIFY(bar.barEndX > bar.Division(5)->x);

    // The measures take the bar's width and the middle of its event room; without bar
    // rests none is drawn.
    bar.Measure(0)->barRestDraw = true;
    bar.MeasureWidthsApply(false);
    const TNotationDivision *last = bar.Division(bar.DivisionCount() - 1);
    QCOMPARE(bar.Measure(0)->width, last->x + last->bounds.x2);
    QCOMPARE(bar.Measure(1)->width, bar.Measure(0)->width);
    const int signsEnd = bar.Division(0)->x + bar.Division(0)->bounds.x2;
    QCOMPARE(bar.Measure(0)->barRestX, signsEnd + (last->x + last->bounds.x1 - signsEnd) / 2);
    QVERIFY(!bar.Measure(0)->barRestDraw);
    QVERIFY(bar.bounds.x2 >= bar.Measure(0)->width);
}

void tst_NotationBarLayout::layoutWidgetColumns()
{
    TwoParts score(QStringLiteral("2=C 2=E"), QStringLiteral("1=C"));
    score.MeasuresPrepare();
    TNotationBar &bar = score.bar;
    // Two widgets of one row, one of another row, one at the bar's end.
    auto widgetAt = [&bar](int offset, bool above, int row) {
        auto *widget = new TNotationBarWidget(TNotationBarWidgetTypeNS::bwtChordSymbol);
        widget->offset = offset;
        widget->above = above;
        widget->row = row;
        bar.WidgetInsert(widget);
        return widget;
    };
    TNotationBarWidget *onEvent = widgetAt(0, false, 0);
    TNotationBarWidget *between = widgetAt(2400, false, 0);
    TNotationBarWidget *otherRow = widgetAt(4800, true, 0);
    TNotationBarWidget *atEnd = widgetAt(9600, false, 0);

    bar.Layout(nullptr, score.parts, false, false, 0, 0, 5);

    QVERIFY(!bar.endColumn);
    // A widget with no note under it gets a column of its own.
    QCOMPARE(eventOffsets(bar), (QList<int>{0, 2400, 4800}));
    QCOMPARE(onEvent->division, bar.Division(0));
    QCOMPARE(between->division, bar.Division(1));
    QCOMPARE(bar.Division(1)->Count(), 0);
    QCOMPARE(otherRow->division, bar.Division(2));
    // At the laid-out length it joins the bar line's column.
    QCOMPARE(atEnd->division, bar.Division(3));
    QCOMPARE(bar.Division(3)->kind, BarEnd);
    QCOMPARE(bar.Division(3)->widgets.Count(), 1);

    QCOMPARE(onEvent->previousInRow, nullptr);
    QCOMPARE(between->previousInRow, onEvent);
    QCOMPARE(otherRow->previousInRow, nullptr);
    QCOMPARE(atEnd->previousInRow, between);
    QCOMPARE(atEnd->barIndex, 5);

    // A second layout starts again from nothing.
    bar.Layout(nullptr, score.parts, false, false, 0, 0, 5);
    QCOMPARE(bar.DivisionCount(), 4);
    QCOMPARE(bar.Division(3)->widgets.Count(), 1);
}

void tst_NotationBarLayout::laidOutLength_data()
{
    QTest::addColumn<bool>("sizeToEvents");
    QTest::addColumn<int>("irregularLength");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("length");

    QTest::newRow("the meter's length") << false << 0 << QStringLiteral("2=C") << 9600;
    QTest::newRow("sized to the events") << true << 0 << QStringLiteral("2=C") << 4800;
    QTest::newRow("content beyond the meter") << false << 0 << QStringLiteral("1=C 2=E") << 14400;
    QTest::newRow("irregular length") << false << 2400 << QStringLiteral("4=C") << 2400;
}

void tst_NotationBarLayout::laidOutLength()
{
    QFETCH(bool, sizeToEvents);
    QFETCH(int, irregularLength);
    QFETCH(QString, voice);
    QFETCH(int, length);

    TNotationScore score;
    score.sizeBarsToEvents = sizeToEvents;
    TwoParts parts(voice, QStringLiteral("4=C"));
    parts.bar.irregularBarLength = irregularLength;
    parts.MeasuresPrepare();

    parts.bar.Layout(&score, parts.parts, false, false, 0, 0, 0);

    QCOMPARE(parts.bar.laidOutLength, length);
    QCOMPARE(parts.bar.barLine.offset, length);
    const TNotationDivision *last = parts.bar.Division(parts.bar.DivisionCount() - 1);
    QCOMPARE(last->kind, BarEnd);
    QCOMPARE(last->offset, length);
}

void tst_NotationBarLayout::barWithoutEvents_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("barRests");
    QTest::addColumn<int>("fixedWidth");
    QTest::addColumn<int>("timeX");
    QTest::addColumn<int>("barLineX");

    // Clef (20 wide) at 6, key (15) 6 after it at 32, time (10) at 53: its right edge is
    // 63, where the events would start.
    QTest::newRow("plain gap") << false << false << 0 << 53 << 69;
    QTest::newRow("room for a bar rest") << false << true << 0 << 53 << 103;
    QTest::newRow("fixed width") << false << true << 100 << 53 << 163;
    // A repeat sign 4 wide stands 3 from the start; the clef follows 6 after it at 13.
    QTest::newRow("repeat sign first") << true << false << 0 << 60 << 76;
}

void tst_NotationBarLayout::barWithoutEvents()
{
    QFETCH(bool, repeat);
    QFETCH(bool, barRests);
    QFETCH(int, fixedWidth);
    QFETCH(int, timeX);
    QFETCH(int, barLineX);

    TNotationBar bar;
    Columns columns(bar);
    TNotationDivision *repeatColumn = repeat ? columns.Sign(RepeatLeft, 0, 4) : nullptr;
    TNotationDivision *clef = columns.Sign(ClefColumn, 0, 20);
    columns.Sign(KeyColumn, 0, 15);
    TNotationDivision *time = columns.Sign(TimeColumn, 0, 10);
    TNotationDivision *end = columns.End(9600);
    columns.Finish();

    bar.DivisionsSpace(nullptr, 0, barRests, fixedWidth, 0);

    if (repeatColumn)
        QCOMPARE(repeatColumn->x, 3);
    QCOMPARE(clef->x, repeat ? 13 : 6);
    QCOMPARE(time->x, timeX);
    QCOMPARE(bar.eventsStartX, timeX + 10);
    QCOMPARE(end->x, barLineX);
    QCOMPARE(bar.barEndX, barLineX + 1);
    // Members move with their columns.
    QCOMPARE(columns.Member(time)->x, timeX);
    QCOMPARE(columns.Member(end)->x, barLineX);
}

void tst_NotationBarLayout::eventDistance_data()
{
    QTest::addColumn<int>("shortest");
    QTest::addColumn<bool>("tie");
    QTest::addColumn<int>("minSpacing");
    QTest::addColumn<int>("distance");

    // A quarter (2,400 ticks) after the first column: six units to the shortest note.
    QTest::newRow("eighths are shortest") << 1200 << false << 0 << 12;
    QTest::newRow("quarters are shortest") << 2400 << false << 0 << 6;
    QTest::newRow("no note to scale by") << 0 << false << 0 << 6;
    QTest::newRow("ties run on") << 2400 << true << 0 << 18;
    QTest::newRow("minimum spacing") << 2400 << false << 30 << 30;
    QTest::newRow("minimum spacing below the tie room") << 2400 << true << 12 << 18;
}

void tst_NotationBarLayout::eventDistance()
{
    QFETCH(int, shortest);
    QFETCH(bool, tie);
    QFETCH(int, minSpacing);
    QFETCH(int, distance);

    TNotationBar bar;
    Columns columns(bar);
    TNotationDivision *first = columns.Event(0, 5, 5, tie);
    TNotationDivision *second = columns.Event(2400, 5, 5);
    TNotationDivision *end = columns.End(9600);
    columns.Finish();

    bar.DivisionsSpace(nullptr, shortest, false, 0, minSpacing);

    // No leading signs: the first column stands 6 + its left extent + 6 from the start.
    QCOMPARE(bar.eventsStartX, 0);
    QCOMPARE(first->x, 17);
    // Right extent of the first, the distance, left extent of the second.
    QCOMPARE(second->x, 17 + 5 + distance + 5);
    QCOMPARE(columns.Member(second)->x, second->x);
    QCOMPARE(first->stretch, 0);
    // The bar line follows 6 + 6 after the last column's right edge.
    QCOMPARE(end->x, second->x + 5 + 12);
    QCOMPARE(bar.barEndX, end->x + 1);
}

void tst_NotationBarLayout::trailingGapCoversExtent()
{
    // The last column asks for 20 units right of it though its rectangle ends at 5: the gap
    // before the bar line takes the 15 units beyond the rectangle instead of 6.
    TNotationBar bar;
    Columns columns(bar);
    TNotationDivision *last = columns.Event(0, 5, 5);
    static_cast<TNotationEventDivision *>(columns.Member(last))->rightExtra = 20;
    TNotationDivision *end = columns.End(9600);
    columns.Finish();

    bar.DivisionsSpace(nullptr, 2400, false, 0, 0);

    QCOMPARE(last->x, 17);
    QCOMPARE(end->x, 17 + 5 + 6 + 15);
    QCOMPARE(bar.barEndX, end->x + 1);
}

void tst_NotationBarLayout::widgetRows_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<int>("secondX");
    QTest::addColumn<int>("barLineX");

    // Two columns 2,400 ticks apart (left extent 5, right 9), each with a widget 40 units
    // wide in the same row. The first widget must start at least 8 from the bar start,
    // the second 8 after the first ends, and the bar line stands clear of both.
    // Left: the widget starts at the column's left extent. The first column stays at 17
    // (widget 12..52); the second would stand at 37, its widget at 32, and moves 28 to
    // start it at 60; the bar ends at the widget's end, 100.
    QTest::newRow("left") << int(TNotationAlignNS::AlignLeft) << 100 << 17 << 65 << 100;
    // Right: the widget ends at the column's right extent. The first column moves to 39
    // (widget 8..48), the second from 59 to 87 (widget 56..96); the bar line keeps its 12
    // after the last column.
    QTest::newRow("right") << int(TNotationAlignNS::AlignRight) << 100 << 39 << 87 << 108;
    // Centred: widgets 8..48 and 56..96 around columns at 28 and 76.
    QTest::newRow("centre") << int(TNotationAlignNS::AlignCenter) << 100 << 28 << 76 << 97;
    // Editors 80 pixels wide at zoom 200 are 40 units.
    QTest::newRow("centre zoomed") << int(TNotationAlignNS::AlignCenter) << 200 << 28 << 76 << 97;
    // Without a score rows are centred and the zoom is 1.
    QTest::newRow("no score") << -1 << 100 << 28 << 76 << 97;
}

void tst_NotationBarLayout::widgetRows()
{
    QFETCH(int, align);
    QFETCH(int, zoom);
    QFETCH(int, firstX);
    QFETCH(int, secondX);
    QFETCH(int, barLineX);

    TNotationScore score;
    score.zoom = zoom;
    TNotationWidgetRow row;
    row.noteAlign = align;
    score.rowsBelow = {TNotationWidgetRow(), row};

    TNotationBar bar;
    Columns columns(bar);
    TNotationDivision *first = columns.Event(0, 5, 9);
    TNotationDivision *second = columns.Event(2400, 5, 9);
    TNotationDivision *end = columns.End(9600);
    columns.Finish();

    TNotationBarWidget left(TNotationBarWidgetTypeNS::bwtChordSymbol);
    TNotationBarWidget right(TNotationBarWidgetTypeNS::bwtChordSymbol);
    // Gone before the widgets, which then hold no editor.
    const auto leftEditor = editorOfWidth(40 * zoom / 100);
    const auto rightEditor = editorOfWidth(40 * zoom / 100);
    for (TNotationBarWidget *widget : {&left, &right}) {
        widget->row = 1;
        widget->editor = widget == &left ? leftEditor.get() : rightEditor.get();
    }
    left.division = first;
    right.division = second;
    right.previousInRow = &left;
    first->widgets.Append(&left);
    second->widgets.Append(&right);

    bar.DivisionsSpace(align < 0 ? nullptr : &score, 2400, false, 0, 0);

    QCOMPARE(first->x, firstX);
    QCOMPARE(second->x, secondX);
    // Without the widget the second column would have stood at first x + 9 + 6 + 5; the
    // stretch records how far it moved.
    QCOMPARE(first->stretch, firstX + 20 - secondX);
    QCOMPARE(end->x, barLineX);
}

void tst_NotationBarLayout::fixedWidth_data()
{
    QTest::addColumn<int>("irregularLength");
    QTest::addColumn<int>("secondX");
    QTest::addColumn<int>("barLineX");

    // The first column stands at 17 as in spacing by content; the width spreads the rest by
    // offset over the laid-out length, and the bar line closes the width.
    QTest::newRow("full bar") << 0 << 17 + 100 << 17 + 200;
    // Half the meter: the width shrinks to 100.
    QTest::newRow("half bar") << 4800 << 17 + 50 << 17 + 100;
}

void tst_NotationBarLayout::fixedWidth()
{
    QFETCH(int, irregularLength);
    QFETCH(int, secondX);
    QFETCH(int, barLineX);

    TNotationBar bar;
    bar.irregularBarLength = irregularLength;
    bar.laidOutLength = irregularLength > 0 ? irregularLength : 9600;
    Columns columns(bar);
    TNotationDivision *first = columns.Event(0);
    TNotationDivision *second = columns.Event(bar.laidOutLength / 2);
    TNotationDivision *end = columns.End(bar.laidOutLength);
    columns.Finish();

    bar.DivisionsSpace(nullptr, 2400, false, 200, 0);

    QCOMPARE(first->x, 17);
    QCOMPARE(second->x, secondX);
    QCOMPARE(end->x, barLineX);
}

void tst_NotationBarLayout::hugeValuesDoNotOverflow_data()
{
    QTest::addColumn<int>("fixedWidth");

    QTest::newRow("spacing by content") << 0;
    QTest::newRow("fixed width") << INT_MAX;
}

void tst_NotationBarLayout::hugeValuesDoNotOverflow()
{
    // Offsets as a crafted document can give them (widget offsets are read without a
    // range): their distance does not fit in 32 bits, and neither does the fixed width
    // times an offset.
    QFETCH(int, fixedWidth);

    TNotationBar bar;
    bar.laidOutLength = 1;
    Columns columns(bar);
    TNotationDivision *first = columns.Event(-2000000000);
    TNotationDivision *second = columns.Event(2000000000);
    TNotationDivision *end = columns.End(2100000000);
    columns.Finish();
    // The distance to the next column is as far as an int goes.
    QCOMPARE(first->duration, INT_MAX);
    QCOMPARE(second->duration, 100000000);

    bar.DivisionsSpace(nullptr, 1, false, fixedWidth, 0);

    if (fixedWidth == 0) {
        QCOMPARE(first->x, 17);
        QCOMPARE(second->x, 17 + 5 + TNotationBar::LayoutMaxDistance + 5);
    } else {
        // Both columns run to the ends of the range instead of wrapping round.
        QCOMPARE(first->x, -TNotationBar::LayoutMaxX);
        QCOMPARE(second->x, TNotationBar::LayoutMaxX);
    }
    QVERIFY(end->x >= second->x);
    QVERIFY(bar.barEndX >= end->x);
    QVERIFY(bar.barEndX <= TNotationBar::LayoutMaxX);
}

void tst_NotationBarLayout::shifts()
{
    TNotationBar bar;
    Columns columns(bar);
    TNotationDivision *clef = columns.Sign(ClefColumn, 0, 20);
    TNotationDivision *first = columns.Event(0);
    TNotationDivision *second = columns.Event(4800);
    TNotationDivision *end = columns.End(9600);
    columns.Finish();
    bar.DivisionsSpace(nullptr, 4800, false, 0, 0);
    const int clefX = clef->x;
    const int firstX = first->x;
    const int secondX = second->x;
    const int endX = end->x;
    const int startX = bar.eventsStartX;
    const int barEndX = bar.barEndX;

    bar.DivisionsShift(10);
    QCOMPARE(clef->x, clefX);
    QCOMPARE(first->x, firstX + 10);
    QCOMPARE(columns.Member(first)->x, firstX + 10);
    QCOMPARE(end->x, endX + 10);
    QCOMPARE(bar.eventsStartX, startX + 10);
    QCOMPARE(bar.barEndX, barEndX + 10);

    bar.TrailingDivisionsShift(4);
    QCOMPARE(second->x, secondX + 10);
    QCOMPARE(end->x, endX + 14);
    QCOMPARE(columns.Member(end)->x, endX + 14);

    // Odd widths: event columns move by half (rounded down), the bar line by all of it.
    bar.DivisionsSpreadSingle(7);
    QCOMPARE(clef->x, clefX);
    QCOMPARE(first->x, firstX + 13);
    QCOMPARE(second->x, secondX + 13);
    QCOMPARE(end->x, endX + 21);

    // A time signature at the bar start keeps every column in place.
    TNotationBar withTime;
    Columns timeColumns(withTime);
    TNotationDivision *time = timeColumns.Sign(TimeColumn, 0, 10);
    TNotationDivision *event = timeColumns.Event(0);
    timeColumns.End(9600);
    timeColumns.Finish();
    withTime.DivisionsSpace(nullptr, 2400, false, 0, 0);
    const int timeX = time->x;
    const int eventX = event->x;
    const int timeBarEnd = withTime.barEndX;
    withTime.DivisionsShift(10);
    QCOMPARE(time->x, timeX);
    QCOMPARE(event->x, eventX);
    QCOMPARE(withTime.barEndX, timeBarEnd);
}

void tst_NotationBarLayout::widthsApply()
{
    TNotationBar bar;
    TNotationDivision *clef = placed(bar, ClefColumn, 0, 10, TNotationRect(0, -20, 20, 20));
    TNotationDivision *first = placed(bar, Events, 0, 50, TNotationRect(-5, -10, 5, 10));
    TNotationDivision *second = placed(bar, Events, 2400, 80, TNotationRect(-5, -10, 5, 10));
    TNotationDivision *end = placed(bar, BarEnd, 9600, 150, TNotationRect(0, 0, 1, 1));
    clef->stretch = 3;
    first->stretch = 5;
    second->stretch = -4;
    end->stretch = 7;

    bar.DivisionWidthsApply();

    // A column moves by the stretch of the columns before it; a trailing column by its
    // own too. Negative values add nothing.
    QCOMPARE(clef->x, 10);
    QCOMPARE(first->x, 53);
    QCOMPARE(second->x, 88);
    QCOMPARE(end->x, 165);
}

void tst_NotationBarLayout::columnQueries_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("atOffset");
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<int>("afterOffset");
    QTest::addColumn<int>("beforeOffset");

    // Columns: clef (index 0), events at 0, 2400, 4800 (1..3), bar line (4). -1: none.
    QTest::newRow("start") << 0 << 1 << 0 << 2 << 0;
    QTest::newRow("between events") << 3000 << 2 << 1 << 3 << 2;
    QTest::newRow("last event") << 4800 << 3 << 2 << 4 << 2;
    QTest::newRow("past the events") << 10000000 << 3 << 2 << 4 << -1;
    QTest::newRow("before every event") << -1 << -1 << -1 << -1 << 0;
}

void tst_NotationBarLayout::columnQueries()
{
    QFETCH(int, offset);
    QFETCH(int, atOffset);
    QFETCH(int, ordinal);
    QFETCH(int, afterOffset);
    QFETCH(int, beforeOffset);

    TNotationBar bar;
    hitBar(bar);
    auto column = [&bar](int n) { return n < 0 ? nullptr : bar.Division(n); };

    QCOMPARE(bar.EventDivisionCount(), 3);
    int index = 99;
    QCOMPARE(bar.EventDivisionAt(offset, index), column(atOffset));
    QCOMPARE(index, ordinal);
    QCOMPARE(bar.FinalColumn(offset), column(atOffset));
    QCOMPARE(bar.DivisionAfterOffset(offset), column(afterOffset));
    QCOMPARE(bar.DivisionBeforeOffset(offset), column(beforeOffset));
}

void tst_NotationBarLayout::eventDivisionFor()
{
    TNotationBar bar;
    hitBar(bar);
    TNotationDivision *clef = bar.Division(0);
    TNotationDivision *first = bar.Division(1);
    TNotationDivision *second = bar.Division(2);
    TNotationDivision *third = bar.Division(3);
    TNotationDivision *end = bar.Division(4);

    QCOMPARE(bar.EventDivisionFor(nullptr, false), first);
    QCOMPARE(bar.EventDivisionFor(clef, true), first);
    QCOMPARE(bar.EventDivisionFor(second, false), second);
    QCOMPARE(bar.EventDivisionFor(end, false), third);

    // Beamed in full from the second column on: stepping back finds where the beam starts.
    TNotationEventDivision secondMembers;
    TNotationEventDivision thirdMembers;
    TNotationEvent secondEvent;
    TNotationEvent thirdEvent;
    secondEvent.beams[0][0].style = TNotationBeamStyleNS::BeamFull;
    thirdEvent.beams[0][0].style = TNotationBeamStyleNS::BeamFull;
    secondMembers.Append(&secondEvent);
    thirdMembers.Append(&thirdEvent);
    // The second and third columns continue the beam the first one starts.
    second->Append(&secondMembers);
    third->Append(&thirdMembers);
    QCOMPARE(bar.EventDivisionFor(third, false), third);
    QCOMPARE(bar.EventDivisionFor(third, true), first);
    QCOMPARE(bar.EventDivisionFor(end, true), first);
    QCOMPARE(bar.SnapDivision(end, true), first);
}

void tst_NotationBarLayout::eventDivisionsCollect()
{
    TNotationBar bar;
    hitBar(bar);
    TNotationSpacingList list;
    bar.EventDivisionsCollect(list);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.At(0), bar.Division(1));
    QCOMPARE(list.At(2), bar.Division(3));

    // Without events: the last leading column stands for the bar.
    TNotationBar empty;
    hitBar(empty, false);
    TNotationSpacingList emptyList;
    empty.EventDivisionsCollect(emptyList);
    QCOMPARE(emptyList.Count(), 1);
    QCOMPARE(emptyList.At(0), empty.Division(0));

    // Nor any leading one: the first trailing column.
    TNotationBar bare;
    placed(bare, BarEnd, 9600, 40, TNotationRect(0, 0, 1, 1));
    TNotationSpacingList bareList;
    bare.EventDivisionsCollect(bareList);
    QCOMPARE(bareList.Count(), 1);
    QCOMPARE(bareList.At(0), bare.Division(0));
}

void tst_NotationBarLayout::cursorColumn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("barLineRule");
    QTest::addColumn<bool>("endColumn");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("divisionX");
    QTest::addColumn<int>("after");

    // Columns: clef 10..30 (0), events at 50, 80, 110 (+/- 5; offsets 0, 2400, 4800;
    // 1..3), bar line 150..151 (4). column is the one chosen, index what the cursor
    // records for it (0 for the first event column standing in for the clef); -1: the
    // cursor keeps its column.

    // Note entry: the last column whose left edge - 6 is at or before x.
    QTest::newRow("entry left of every column") << int(EditingNotes) << false << false << 0 << 0 << 0 << 0 << 10 << 0;
    QTest::newRow("entry inside tolerance") << int(EditingNotes) << false << false << 69 << 2 << 2 << 2400 << 80 << 0;
    QTest::newRow("entry short of tolerance") << int(EditingNotes) << false << false << 68 << 1 << 1 << 0 << 50 << 0;
    QTest::newRow("entry beyond the bar") << int(EditingNotes) << false << false << 400 << 4 << 4 << 9600 << 150 << 0;
    // With the last event column as the bar's end column: more than 6 right of the
    // column before it (right edge 85) selects the end column.
    QTest::newRow("entry 6 after the last event") << int(EditingNotes) << false << true << 91 << 2 << 2 << 2400 << 80 << 0;
    QTest::newRow("entry 7 after the last event") << int(EditingNotes) << false << true << 92 << 3 << 3 << 4800 << 110 << 0;
    QTest::newRow("entry beyond with end column") << int(EditingNotes) << false << true << 400 << 3 << 3 << 4800 << 110 << 0;

    // Bar lines: split at the midpoints 30, 65, 95, 130; nothing beyond 151.
    QTest::newRow("bar lines at a midpoint") << int(EditingBarLines) << false << false << 65 << 1 << 1 << 0 << 50 << 0;
    QTest::newRow("bar lines past a midpoint") << int(EditingBarLines) << false << false << 66 << 2 << 2 << 2400 << 80 << 0;
    QTest::newRow("bar lines before the clef") << int(EditingBarLines) << false << false << 0 << 0 << 0 << 0 << 10 << 0;
    QTest::newRow("bar lines at the bar line") << int(EditingBarLines) << false << false << 151 << 4 << 4 << 9600 << 150 << 0;
    QTest::newRow("bar lines beyond the bar") << int(EditingBarLines) << false << false << 152 << -1 << -1 << 0 << 0 << 0;
    QTest::newRow("bar-line rule in note entry") << int(EditingNotes) << true << false << 66 << 2 << 2 << 2400 << 80 << 0;

    // Chords: the same shares, but never the clef.
    QTest::newRow("chords over the clef") << int(EditingFiguredChords) << false << false << 20 << 1 << 0 << 0 << 50 << 0;
    QTest::newRow("jazz chords on an event") << int(EditingJazzChords) << false << false << 90 << 2 << 2 << 2400 << 80 << 0;
    QTest::newRow("figured bass at the bar line") << int(EditingFiguredBass) << false << false << 140 << 4 << 4 << 9600 << 150 << 0;
    QTest::newRow("bar-line rule over chords") << int(EditingFiguredChords) << true << false << 20 << 0 << 0 << 0 << 10 << 0;

    // Library modes: on a column, or in the gap before it (between two events: the
    // midpoint, "after" set).
    QTest::newRow("library on the clef") << int(EditingLibraryEdits) << false << false << 20 << 1 << 0 << 0 << 50 << 0;
    QTest::newRow("library before the first event") << int(EditingLibraryCombos) << false << false << 40 << 1 << 1 << 0 << 50 << 0;
    QTest::newRow("library on an event") << int(EditingLibraryRadios) << false << false << 80 << 2 << 2 << 2400 << 80 << 0;
    QTest::newRow("library between events") << int(EditingLibraryCheckboxes) << false << false << 95 << 3 << 3 << 3600 << 95 << 1;
    QTest::newRow("library after the last event") << int(EditingLibraryEdits) << false << false << 120 << 3 << 3 << 7200 << 130 << 1;
    QTest::newRow("library beyond the bar") << int(EditingLibraryEdits) << false << false << 400 << 3 << 3 << 7200 << 130 << 1;
}

void tst_NotationBarLayout::cursorColumn()
{
    QFETCH(int, mode);
    QFETCH(bool, barLineRule);
    QFETCH(bool, endColumn);
    QFETCH(int, x);
    QFETCH(int, column);
    QFETCH(int, index);
    QFETCH(int, ticks);
    QFETCH(int, divisionX);
    QFETCH(int, after);

    TNotationBar bar;
    hitBar(bar);
    if (endColumn)
        bar.endColumn = bar.Division(3);
    // The bar's own position is taken off the point.
    bar.x = 1000;
    bar.y = 500;

    TNotationDivision earlier;
    TNotationCursor cursor;
    cursor.mode = mode;
    cursor.barLineRule = barLineRule;
    cursor.division = &earlier;
    cursor.divisionIndex = -7;
    cursor.divisionAfter = 1;
    bar.CursorLocate(1000 + x, 500, cursor);

    if (column < 0) {
        QCOMPARE(cursor.division, &earlier);
        QCOMPARE(cursor.divisionIndex, -7);
        return;
    }
    QCOMPARE(cursor.division, bar.Division(column));
    QCOMPARE(cursor.divisionIndex, index);
    QCOMPARE(cursor.ticks, ticks);
    QCOMPARE(cursor.divisionX, divisionX);
    QCOMPARE(cursor.divisionAfter, after);
    // No measure: the part is left alone.
    QVERIFY(!cursor.measure);
}

void tst_NotationBarLayout::cursorColumnOfHeldWidget()
{
    TNotationBar bar;
    hitBar(bar);
    TNotationBarWidget widget(TNotationBarWidgetTypeNS::bwtChordSymbol);
    widget.division = bar.Division(2);

    TNotationCursor cursor;
    cursor.barWidget = &widget;
    cursor.mode = EditingChords;
    bar.CursorLocate(140, 0, cursor);
    QCOMPARE(cursor.division, bar.Division(2));
    QCOMPARE(cursor.divisionIndex, 2);
    QCOMPARE(cursor.ticks, 2400);

    // A library mode goes by the point instead.
    cursor.mode = EditingLibraryEdits;
    bar.CursorLocate(50, 0, cursor);
    QCOMPARE(cursor.division, bar.Division(1));
}

void tst_NotationBarLayout::cursorLibraryModeInEmptyBar()
{
    // No event column: the middle of the room between the signs and the bar line, with
    // half the bar's offset.
    TNotationBar bar;
    hitBar(bar, false);
    for (int x : {20, 100}) {
        TNotationCursor cursor;
        cursor.mode = EditingLibraryCombos;
        bar.CursorLocate(x, 0, cursor);
        QCOMPARE(cursor.division, bar.Division(1));
        QCOMPARE(cursor.divisionIndex, 1);
        QCOMPARE(cursor.ticks, 4800);
        QCOMPARE(cursor.divisionX, 90);
        QCOMPARE(cursor.divisionAfter, 1);
    }
}

void tst_NotationBarLayout::cursorMeasure_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("singleSystem");
    QTest::addColumn<int>("measureCount");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("partIndex");

    // Staves at 30..71 and 130..171. -1: no measure.
    QTest::newRow("above the first staff") << 0 << false << 2 << 10 << 0 << 0;
    QTest::newRow("between the staves") << 0 << false << 2 << 100 << 0 << 0;
    QTest::newRow("on the second staff") << 0 << false << 2 << 140 << 1 << 1;
    QTest::newRow("below the last staff") << 0 << false << 2 << 171 << -1 << 99;
    QTest::newRow("one staff of a single system") << 0 << true << 1 << 400 << 0 << 0;
    QTest::newRow("one staff, several systems") << 0 << false << 1 << 400 << -1 << 99;
    // With a margin the first staff starts 8 lower, and a point between staves or
    // outside all of them names the part it lies before.
    QTest::newRow("margin above the first staff") << 8 << false << 2 << 37 << -1 << 0;
    QTest::newRow("margin on the first staff") << 8 << false << 2 << 38 << 0 << 0;
    QTest::newRow("margin between the staves") << 8 << false << 2 << 100 << -1 << 1;
    QTest::newRow("margin at the last bottom") << 8 << false << 2 << 171 << 1 << 1;
    QTest::newRow("margin below the last staff") << 8 << false << 2 << 172 << -1 << 2;
    // A negative margin raises the last staff's bottom instead.
    QTest::newRow("negative margin at the first top") << -8 << false << 2 << 30 << 0 << 0;
    QTest::newRow("negative margin near the last bottom") << -8 << false << 2 << 164 << -1 << 2;
}

void tst_NotationBarLayout::cursorMeasure()
{
    QFETCH(int, margin);
    QFETCH(bool, singleSystem);
    QFETCH(int, measureCount);
    QFETCH(int, y);
    QFETCH(int, measure);
    QFETCH(int, partIndex);

    TNotationBar bar;
    hitBar(bar);
    std::vector<std::unique_ptr<TNotationMeasure>> measures;
    for (int i = 0; i < measureCount; ++i) {
        measures.push_back(std::make_unique<TNotationMeasure>());
        measures.back()->y = 50 + 100 * i;
        measures.back()->bounds = TNotationRect(0, -20, 160, 21);
        bar.Append(measures.back().get());
    }

    TNotationCursor cursor;
    cursor.mode = EditingNotes;
    cursor.staffMargin = margin;
    cursor.singleSystem = singleSystem;
    cursor.partIndex = 99;
    bar.CursorLocate(80, y, cursor);

    QCOMPARE(cursor.measure, measure < 0 ? nullptr : measures.at(measure).get());
    QCOMPARE(cursor.partIndex, partIndex);
    if (measure >= 0)
        QCOMPARE(cursor.measureIndex, measure);
    // The column is found whatever the staff.
    QCOMPARE(cursor.division, bar.Division(2));
}

QTEST_MAIN(tst_NotationBarLayout)
#include "tst_notation_bar_layout.moc"

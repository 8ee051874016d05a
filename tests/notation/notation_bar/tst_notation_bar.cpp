#include "../notation_voice/voice_text.h"
#include "bar_metres.h"
#include "test_bar_widget.h"

#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/system/notation_system.h"
#include "sound/midi/midi_play_parts.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace TBarLineTypeNS;
using namespace TNotationBarWidgetTypeNS;
using namespace TNotationRowFillModeNS;

namespace {

// A spacing column that says whether it holds notes or other content.
class TTestColumn : public TNotationDivision
{
public:
    // The column takes the events kind and a fixed offset. The two flags are independent, so a
    // rest is a column with content but without notes.
    TTestColumn(int at, bool notes, bool content)
        : mNotes(notes),
          mContent(content)
    {
        offset = at;
        kind = NotationDivisionEvents;
    }
    bool HasNotes() const override { return mNotes; }
    bool HasContent() const override { return mContent; }

private:
    bool mNotes;
    bool mContent;
};

// A widget's position in a bar. The three fields are also what the tests expect widgets to be
// ordered by: offset first, then row, then below before above.
struct Place
{
    int offset;
    int row;
    bool above;
    bool operator==(const Place &other) const = default;
};

// Keeps the bar's list order, so comparing the result with an expected list fails on a misplaced
// widget as well as on a wrong position.
QList<Place> places(const TNotationBar &bar)
{
    QList<Place> result;
    for (int i = 0; i < bar.WidgetCount(); ++i)
        result.append({bar.Widget(i)->offset, bar.Widget(i)->row, bar.Widget(i)->above});
    return result;
}

// True when every neighbouring pair is in list order.
bool sorted(const TNotationBar &bar)
{
    for (int i = 1; i < bar.WidgetCount(); ++i) {
        // A result of 0 passes, because two widgets may share the same offset, row and side.
        if (barWidgetCompare(bar.Widget(i - 1), bar.Widget(i)) > 0)
            return false;
    }
    return true;
}

// One recorded canvas call. Strokes use all fields; for fills the points are opposite corners and
// width is 0.
struct DrawnLine
{
    int x1, y1, x2, y2, width;
    QColor colour;
};

// Notes each stroke and fill in call order, then passes it on to the real canvas so that painting
// still happens. Tests clear the lists between draws to make the indexes start at 0 again.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        lines.append({x1, y1, x2, y2, width, colour});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }

    void RectFill(int x, int y, int width, int height, const QColor &colour) override
    {
        // Width and height are turned into the far corner here, so expected values are written as
        // x + width and y + height.
        fills.append({x, y, x + width, y + height, 0, colour});
        TCanvasQt::RectFill(x, y, width, height, colour);
    }

    QList<DrawnLine> lines;
    // Filled rectangles as x1, y1, x2, y2.
    QList<DrawnLine> fills;
};

// An image, a painter on it and a canvas on the painter. The order of the members matters: each is
// built from the one before, and destruction in reverse ends the painter while its image still
// exists.
struct Paint
{
    Paint()
        : image(100, 100, QImage::Format_ARGB32_Premultiplied),
          painter(&image),
          canvas(&painter)
    {
    }
    QImage image;
    QPainter painter;
    RecordingCanvas canvas;
};

} // namespace

// Table columns go through Qt's meta-type system, so both the single place and the list used as
// columns are declared to it.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(QList<Place>)

class tst_NotationBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lengths_data();
    void lengths();
    void contentLength();
    void assignCopiesTheBarSettings();
    void widgetInsertKeepsOrder_data();
    void widgetInsertKeepsOrder();
    void widgetLookups();
    void takeAndDelete();
    void rows_data();
    void rows();
    void widgetsBetweenBars();
    void rowFillOffsets_data();
    void rowFillOffsets();
    void rowFillSkipsTakenPlaces();
    void chordQueries();
    void systemLink();
    void playPartsPerVoice();
    void backgroundsAndOrigin();
    void barLineGeometry_data();
    void barLineGeometry();
    void barLineDrawnPerPartGroup();
    void barLineWithoutBar();
    void barLineExtent();

private:
    // Lives as long as the test object, so the signatures loaded in initTestCase stay available to
    // all the test functions.
    TBarMetres mMetres;
};

void tst_NotationBar::initTestCase()
{
    // An empty text means success. If this check fails, Qt Test skips the remaining test functions
    // instead of reporting wrong lengths in each of them.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_NotationBar::lengths_data()
{
    QTest::addColumn<int>("code");
    // The bar's own length in ticks, with 0 meaning that the metre decides.
    QTest::addColumn<int>("irregular");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("meterLength");
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("beatTicks");
    // 9,600 ticks to the whole note: a quarter is 2,400, an eighth 1,200.
    QTest::newRow("new bar") << 8 << 0 << 9600 << 9600 << 4 << 4 << 2400;
    QTest::newRow("no time signature counts as 4/4") << int(TTimeSigNS::tsNone) << 0 << 9600 << 9600 << 4 << 4 << 2400;
    QTest::newRow("3/4") << int(TTimeSigNS::ts34) << 0 << 7200 << 7200 << 3 << 4 << 2400;
    // The beat is the metre's written unit: six eighths of 1,200 ticks give 7,200, the same length
    // as 3/4 but with other beats.
    QTest::newRow("6/8") << int(TTimeSigNS::ts68) << 0 << 7200 << 7200 << 6 << 8 << 1200;
    QTest::newRow("2/2") << int(TTimeSigNS::ts22) << 0 << 9600 << 9600 << 2 << 2 << 4800;
    // An irregular length replaces Length() alone. The metre still reports its full 9,600 ticks
    // and four beats, so beat positions do not depend on the shortened bar.
    QTest::newRow("anacrusis") << 8 << 4800 << 4800 << 9600 << 4 << 4 << 2400;
    // The override also works upwards: 9,600 ticks in a 3/4 bar whose metre gives 7,200.
    QTest::newRow("longer irregular bar") << int(TTimeSigNS::ts34) << 9600 << 9600 << 7200 << 3 << 4 << 2400;
}

void tst_NotationBar::lengths()
{
    QFETCH(int, code);
    QFETCH(int, irregular);
    TNotationBar bar;
    bar.meterCode = code;
    bar.irregularBarLength = irregular;
    // QTEST fetches the expected value from the named column itself, which is why those columns
    // have no QFETCH above.
    QTEST(bar.Length(), "length");
    QTEST(bar.MeterLength(), "meterLength");
    QTEST(bar.MeterBeats(), "beats");
    QTEST(bar.MeterBeatUnit(), "unit");
    QTEST(bar.MeterBeatTicks(), "beatTicks");
}

void tst_NotationBar::contentLength()
{
    // The bar refers to these measures without owning them. They are declared before it so that
    // they outlive it.
    TNotationMeasure upper;
    TNotationMeasure lower;
    voiceFromText(*upper.Voice(0), QStringLiteral("2 4"));    // ends at 7,200
    voiceFromText(*lower.Voice(0), QStringLiteral("4"));      // ends at 2,400
    voiceFromText(*lower.Voice(1), QStringLiteral("2 8 8 8")); // ends at 8,400
    TNotationBar bar;
    bar.Append(&upper);
    bar.Append(&lower);
    bar.meterCode = TTimeSigNS::ts34;
    // The longest voice of all the measures decides, here the lower measure's second one: 4,800 +
    // 3 × 1,200 = 8,400. That is more than the 7,200 of the 3/4 metre, so passing true changes
    // nothing yet.
    QCOMPARE(bar.ContentLength(false), 8400);
    QCOMPARE(bar.ContentLength(true), 8400);
    // A bar length below the content does not cut it: with true the larger of 2,400 and 8,400 is
    // returned.
    bar.irregularBarLength = 2400;
    QCOMPARE(bar.ContentLength(true), 8400);
    bar.irregularBarLength = 9600;
    // Now the bar's length exceeds the content. It counts with true and is ignored with false.
    QCOMPARE(bar.ContentLength(true), 9600);
    QCOMPARE(bar.ContentLength(false), 8400);
    bar.Clear();
    QCOMPARE(bar.ContentLength(false), 0);
}

void tst_NotationBar::assignCopiesTheBarSettings()
{
    TNotationMeasure measure;
    TNotationBar source;
    // The source gets a measure, a background, flags and layout values on purpose, so that the
    // copy can be seen to leave them out.
    source.Append(&measure);
    source.barLineType = blDoubleThickLeft;
    source.beamGrouping = QStringLiteral("3,3");
    source.beatGrouping = QStringLiteral("3,3");
    source.irregularBarLength = 1200;
    source.timeSigCopyPrev = false;
    source.meterCode = TTimeSigNS::ts68;
    source.backgroundColor = Qt::yellow;
    source.clefShown = true;
    source.repeatLeft = true;
    source.laidOutLength = 7200;
    source.barEndX = 300;
    // A widget whose type has no class cannot be copied.
    source.WidgetInsert(testWidget(0, 0, false, bwtUnknown));

    std::unique_ptr<TNotationBar> copy(source.Clone(true));
    // The field is a plain int, and QCOMPARE wants both sides to have the same type, hence the
    // cast of the enum value.
    QCOMPARE(copy->barLineType, int(blDoubleThickLeft));
    QCOMPARE(copy->beamGrouping, QStringLiteral("3,3"));
    QCOMPARE(copy->beatGrouping, QStringLiteral("3,3"));
    QCOMPARE(copy->irregularBarLength, 1200);
    QVERIFY(!copy->timeSigCopyPrev);
    QCOMPARE(copy->meterCode, int(TTimeSigNS::ts68));
    // Display, measures and layout results belong to the bar's place in the score.
    QCOMPARE(copy->backgroundColor, QColor(Qt::transparent));
    QVERIFY(!copy->clefShown);
    QVERIFY(!copy->repeatLeft);
    QCOMPARE(copy->laidOutLength, 0);
    QCOMPARE(copy->barEndX, 0);
    QCOMPARE(copy->MeasureCount(), 0);
    QCOMPARE(copy->WidgetCount(), 0);
    // The bar line points back to its bar. After a copy that pointer must name the new bar, or the
    // line would work with the source's measures and lose its bar when the source is deleted.
    QCOMPARE(copy->barLine.bar, copy.get());

    // Assigning into a bar keeps the widgets it holds.
    TNotationBar target;
    target.WidgetInsert(testWidget(2400, 1, true));
    target.Assign(source, true);
    QCOMPARE(target.WidgetCount(), 1);
    QCOMPARE(target.Widget(0)->offset, 2400);
    QCOMPARE(target.meterCode, int(TTimeSigNS::ts68));
}

void tst_NotationBar::widgetInsertKeepsOrder_data()
{
    QTest::addColumn<QList<Place>>("existing");
    QTest::addColumn<Place>("added");
    QTest::addColumn<int>("index");
    // This list is already in order, so the expected index counts directly into it, with the new
    // widget placed between its entries.
    const QList<Place> row = {{0, 0, false}, {1200, 0, true}, {2400, 1, false}};
    QTest::newRow("empty") << QList<Place>() << Place{600, 0, false} << 0;
    // Index 1 and not 0: offset and row equal those of the first widget, and above sorts after
    // below.
    QTest::newRow("before all") << row << Place{0, 0, true} << 1;
    // The offset decides before the row does, so row 5 at 1,800 still comes before row 1 at 2,400.
    QTest::newRow("between offsets") << row << Place{1800, 5, true} << 2;
    QTest::newRow("after all") << row << Place{4800, 0, false} << 3;
    // The row outranks the side: row 0 above goes before the existing row 1 below.
    QTest::newRow("lower row at the same offset") << row << Place{2400, 0, true} << 2;
    QTest::newRow("higher row at the same offset") << row << Place{1200, 1, false} << 2;
    QTest::newRow("below goes before above") << row << Place{1200, 0, false} << 1;
    // All three parts equal those of the second widget. The new one goes behind it, so widgets at
    // one place keep the order in which they were inserted.
    QTest::newRow("above goes after above") << row << Place{1200, 0, true} << 2;
}

void tst_NotationBar::widgetInsertKeepsOrder()
{
    QFETCH(QList<Place>, existing);
    QFETCH(Place, added);
    QFETCH(int, index);
    TNotationBar bar;
    for (const Place &place : existing)
        bar.WidgetInsert(testWidget(place.offset, place.row, place.above));
    auto *widget = testWidget(added.offset, added.row, added.above);
    // The return value is the final index. The check after it compares pointers, since the bar
    // holds the very widget it was given and not a copy.
    QCOMPARE(bar.WidgetInsert(widget), index);
    QCOMPARE(bar.Widget(index), widget);
    QVERIFY(sorted(bar));
}

void tst_NotationBar::widgetLookups()
{
    TNotationBar bar;
    auto *chordBelow = testWidget(2400, 0, false, bwtChordSymbol);
    auto *label = testWidget(2400, 1, false, bwtLabel);
    auto *chordRow2 = testWidget(2400, 2, false, bwtChordSymbol);
    auto *chordRow3 = testWidget(2400, 3, false, bwtChordSymbol);
    auto *chordAbove = testWidget(2400, 0, true, bwtChordSymbol);
    // Inserted out of order on purpose. Sorted, the list reads chordBelow, chordAbove, label,
    // chordRow2, chordRow3, at indexes 0 to 4.
    for (TTestBarWidget *widget : {chordRow3, chordAbove, label, chordBelow, chordRow2})
        bar.WidgetInsert(widget);

    QCOMPARE(bar.WidgetFind(2400, true, 0), chordAbove);
    QCOMPARE(bar.WidgetFind(2400, false, 1), label);
    // All three parts must match: there is a widget in row 1 at this offset, but it is below. No
    // match gives a null pointer, and -1 from the index lookups.
    QCOMPARE(bar.WidgetFind(2400, true, 1), nullptr);
    QCOMPARE(bar.WidgetFind(0, false, 0), nullptr);
    QCOMPARE(bar.WidgetIndexOf(2400, false, 0), 0);
    QCOMPARE(bar.WidgetIndexOf(1200, false, 0), -1);
    QCOMPARE(bar.WidgetIndex(chordRow3), bar.WidgetCount() - 1);
    // Never added to the bar, so a lookup by pointer has to fail.
    const TTestBarWidget stranger;
    QCOMPARE(bar.WidgetIndex(&stranger), -1);

    // Both start at 0, which is a valid index, so a later -1 can only have been written by the
    // call.
    int first = 0;
    int second = 0;
    // The first two chords below, whatever lies between them.
    bar.WidgetIndexRange(2400, false, bwtChordSymbol, first, second);
    // The range gives index 0 and then 3, passing over the chord above at 1 and the label at 2. A
    // third match, chordRow3, is not reported.
    QCOMPARE(bar.Widget(first), chordBelow);
    QCOMPARE(bar.Widget(second), chordRow2);
    bar.WidgetIndexRange(2400, true, bwtChordSymbol, first, second);
    QCOMPARE(bar.Widget(first), chordAbove);
    // With a single match the second index is set to -1, and with none both are. A caller has to
    // test each before using it.
    QCOMPARE(second, -1);
    bar.WidgetIndexRange(2400, true, bwtLabel, first, second);
    QCOMPARE(first, -1);
    QCOMPARE(second, -1);
}

void tst_NotationBar::takeAndDelete()
{
    // The counter is shared by the whole program, so the test measures against its value at the
    // start and not against 0.
    const int before = TTestBarWidget::alive;
    {
        // The inner block ends the lives of the bar and the taken widget before the last count.
        TNotationBar bar;
        for (int offset : {0, 1200, 2400, 3600})
            bar.WidgetInsert(testWidget(offset, 0, false));
        QCOMPARE(TTestBarWidget::alive, before + 4);

        // Taking hands ownership to the caller: the bar drops to three widgets while four are
        // still alive. Without the unique_ptr the widget would leak.
        std::unique_ptr<TNotationBarWidget> taken(bar.WidgetTake(1));
        QCOMPARE(taken->offset, 1200);
        QCOMPARE(bar.WidgetCount(), 3);
        QCOMPARE(TTestBarWidget::alive, before + 4);

        // Deleting removes the widget from the list and destroys it. The one at 1,200 was taken
        // before, so 2,400 is now first.
        bar.WidgetDelete(0);
        QCOMPARE(TTestBarWidget::alive, before + 3);
        QCOMPARE(bar.Widget(0)->offset, 2400);

        bar.WidgetsClear();
        QCOMPARE(bar.WidgetCount(), 0);
        // The one left alive is the taken widget, which clearing the bar must not touch.
        QCOMPARE(TTestBarWidget::alive, before + 1);
        // Left in the bar so that its destructor has something to delete.
        bar.WidgetInsert(testWidget(0, 0, true));
    }
    // The bar deletes what it holds; the taken widget went with its owner.
    QCOMPARE(TTestBarWidget::alive, before);
}

void tst_NotationBar::rows_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("a");
    // The target row of a move from row a. The other operations act on row a alone and leave b
    // unused.
    QTest::addColumn<int>("b");
    QTest::addColumn<QList<Place>>("expected");
    // The fixture: rows 0, 1 and 2 on both sides at offset 0, and row 1 above at 1,200.
    QTest::newRow("move out above") << "move" << true << 0 << 2
                                    << QList<Place>{{0, 0, false}, {0, 0, true}, {0, 1, false}, {0, 1, true},
                                                    {0, 2, false}, {0, 2, true}, {1200, 0, true}};
    // Row 2 below moves to 0 and rows 0 and 1 go out by one, so the set of places stays the same.
    // The widget above at 1,200 keeps row 1, because the other side is not affected.
    QTest::newRow("move in below") << "move" << false << 2 << 0
                                   << QList<Place>{{0, 0, false}, {0, 0, true}, {0, 1, false}, {0, 1, true},
                                                   {0, 2, false}, {0, 2, true}, {1200, 1, true}};
    // Row 1 below disappears and row 2 closes the gap, which leaves rows 0 and 1 below. The side
    // above is unchanged.
    QTest::newRow("delete below") << "delete" << false << 1 << 0
                                  << QList<Place>{{0, 0, false}, {0, 0, true}, {0, 1, false}, {0, 1, true},
                                                  {0, 2, true}, {1200, 1, true}};
    // Clearing removes the widgets of row 1 above at both offsets but closes no gap: row 2 above
    // stays row 2. Deleting the row would have moved it in.
    QTest::newRow("clear above") << "clear" << true << 1 << 0
                                 << QList<Place>{{0, 0, false}, {0, 0, true}, {0, 1, false}, {0, 2, false},
                                                 {0, 2, true}};
    // Inserting makes room without adding a widget: rows 1 and 2 above become 2 and 3, at all
    // offsets, and row 1 is left empty.
    QTest::newRow("insert above") << "insert" << true << 1 << 0
                                  << QList<Place>{{0, 0, false}, {0, 0, true}, {0, 1, false}, {0, 2, false},
                                                  {0, 2, true}, {0, 3, true}, {1200, 2, true}};
}

void tst_NotationBar::rows()
{
    QFETCH(QString, operation);
    QFETCH(bool, above);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<Place>, expected);
    TNotationBar bar;
    // Each widget's text names where it started, so moves can be followed.
    for (bool side : {false, true}) {
        for (int row = 0; row < 3; ++row) {
            TTestBarWidget *widget = testWidget(0, row, side);
            widget->TextSet(QStringLiteral("%1%2").arg(side ? 'a' : 'b').arg(row));
            bar.WidgetInsert(widget);
        }
    }
    // A widget at a second offset shows that an operation works on the whole row and not just at
    // the start of the bar.
    bar.WidgetInsert(testWidget(1200, 1, true));

    if (operation == QLatin1String("move"))
        bar.RowMove(above, a, b);
    else if (operation == QLatin1String("delete"))
        bar.RowDelete(above, a);
    else if (operation == QLatin1String("clear"))
        bar.RowClear(above, a);
    else
        bar.RowInsert(above, a);

    QCOMPARE(places(bar), expected);
    // The places alone cannot prove a move, since the fixture's full rows look the same before and
    // after. The texts tell which widget ended up where.
    if (operation == QLatin1String("move") && above) {
        // Row 0 went out to 2; rows 1 and 2 came in by one.
        QCOMPARE(bar.WidgetFind(0, true, 2)->Text(), QStringLiteral("a0"));
        QCOMPARE(bar.WidgetFind(0, true, 0)->Text(), QStringLiteral("a1"));
        QCOMPARE(bar.WidgetFind(0, true, 1)->Text(), QStringLiteral("a2"));
        QCOMPARE(bar.WidgetFind(0, false, 0)->Text(), QStringLiteral("b0"));
    } else if (operation == QLatin1String("move")) {
        QCOMPARE(bar.WidgetFind(0, false, 0)->Text(), QStringLiteral("b2"));
        QCOMPARE(bar.WidgetFind(0, false, 1)->Text(), QStringLiteral("b0"));
        QCOMPARE(bar.WidgetFind(0, false, 2)->Text(), QStringLiteral("b1"));
    } else if (operation == QLatin1String("delete")) {
        QCOMPARE(bar.WidgetFind(0, false, 1)->Text(), QStringLiteral("b2"));
    }
}

void tst_NotationBar::widgetsBetweenBars()
{
    // Joining: the second bar's widgets move behind the first bar's content.
    TNotationBar first;
    TNotationBar second;
    first.WidgetInsert(testWidget(0, 0, false));
    first.WidgetInsert(testWidget(4800, 0, true));
    second.WidgetInsert(testWidget(0, 0, false));
    second.WidgetInsert(testWidget(0, 0, true));
    second.WidgetInsert(testWidget(2400, 1, false));
    // Each offset grows by 4,800, so 0 becomes 4,800 and 2,400 becomes 7,200. The moved widgets
    // are sorted in and not appended: the one below lands before the widget that was already above
    // at 4,800.
    first.WidgetsTakeFrom(second, 4800);
    QCOMPARE(second.WidgetCount(), 0);
    QCOMPARE(places(first), (QList<Place>{{0, 0, false}, {4800, 0, false}, {4800, 0, true}, {4800, 0, true},
                                          {7200, 1, false}}));

    // Splitting at 4,800: widgets at and after the split move, measured from it.
    TNotationBar tail;
    tail.WidgetInsert(testWidget(1200, 0, false));
    // A widget exactly at the split belongs to the tail. 4,800 becomes 0 and 7,200 becomes 2,400,
    // while the tail's own widget stays at 1,200 and the two lists are merged in order.
    first.WidgetsMoveTo(tail, 4800);
    QCOMPARE(places(first), (QList<Place>{{0, 0, false}}));
    QCOMPARE(places(tail), (QList<Place>{{0, 0, false}, {0, 0, true}, {0, 0, true}, {1200, 0, false},
                                         {2400, 1, false}}));
}

void tst_NotationBar::rowFillOffsets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("laidOut");
    QTest::addColumn<bool>("columns");
    QTest::addColumn<QList<int>>("offsets");
    // The columns: notes at 0 and 2,400, a rest at 4,800, notes at 6,000 and 7,200, and a
    // closing column without content at 9,600.
    QTest::newRow("all notes") << int(AllNotes) << 8 << 9600 << true << QList<int>{0, 2400, 6000, 7200};
    QTest::newRow("notes and rests") << int(AllNotesAndRests) << 8 << 9600 << true
                                     << QList<int>{0, 2400, 4800, 6000, 7200};
    // A bar whose columns hold no content still offers its start, so an empty bar can be given a
    // widget.
    QTest::newRow("notes and rests, no content") << int(AllNotesAndRests) << 8 << 9600 << false << QList<int>{0};
    // A midpoint needs notes on both sides: 0 and 2,400 give 1,200, and 6,000 and 7,200 give
    // 6,600. The rest at 4,800 breaks the pairs next to it, and the closing column has no notes to
    // pair with 7,200.
    QTest::newRow("between notes") << int(BetweenNotes) << 8 << 9600 << true << QList<int>{1200, 6600};
    QTest::newRow("each beat in 6/8") << int(EachBeat) << int(TTimeSigNS::ts68) << 7200 << false
                                      << QList<int>{0, 1200, 2400, 3600, 4800, 6000};
    // Half of the 1,200-tick beat, from 0 up to but not including the end at 7,200, so the last
    // offset is 6,600.
    QTest::newRow("each half beat in 6/8")
        << int(EachBeatAndSubdivision) << int(TTimeSigNS::ts68) << 7200 << false
        << QList<int>{0, 600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400, 6000, 6600};
    // Beats run to the laid-out length and not to the metre's 9,600. With 12,000 a fifth beat
    // appears at 9,600, and the end itself is left out.
    QTest::newRow("each beat, longer content") << int(EachBeat) << 8 << 12000 << false
                                               << QList<int>{0, 2400, 4800, 7200, 9600};
    // A laid-out length of 0 leaves no room for a beat, so even the bar's start is missing. These
    // modes need the layout to have run first.
    QTest::newRow("each beat before layout") << int(EachBeat) << 8 << 0 << false << QList<int>{};
    QTest::newRow("bar start") << int(BarStart) << 8 << 9600 << true << QList<int>{0};
    QTest::newRow("unknown mode") << 6 << 8 << 9600 << true << QList<int>{};
}

void tst_NotationBar::rowFillOffsets()
{
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(int, laidOut);
    QFETCH(bool, columns);
    TNotationBar bar;
    bar.meterCode = code;
    bar.laidOutLength = laidOut;
    if (columns) {
        bar.divisions.Append(new TTestColumn(0, true, true));
        bar.divisions.Append(new TTestColumn(2400, true, true));
        bar.divisions.Append(new TTestColumn(4800, false, true));
        bar.divisions.Append(new TTestColumn(6000, true, true));
        bar.divisions.Append(new TTestColumn(7200, true, true));
        bar.divisions.Append(new TTestColumn(9600, false, false));
    } else {
        bar.divisions.Append(new TTestColumn(0, false, false));
    }
    // The bar holds no widgets here, so no place is taken and the list shows the mode's offsets
    // alone.
    QTEST(bar.WidgetsAddOffsets(false, 1, mode), "offsets");
}

void tst_NotationBar::rowFillSkipsTakenPlaces()
{
    TNotationBar bar;
    bar.divisions.Append(new TTestColumn(0, true, true));
    bar.divisions.Append(new TTestColumn(2400, false, true));
    bar.WidgetInsert(testWidget(0, 1, false));
    // Another side or row does not take the place.
    bar.WidgetInsert(testWidget(2400, 1, true));
    bar.WidgetInsert(testWidget(2400, 0, false));
    // Both columns have content, but the widget at 0 in row 1 below occupies that place, so 2,400
    // is left.
    QCOMPARE(bar.WidgetsAddOffsets(false, 1, AllNotesAndRests), QList<int>{2400});
    bar.WidgetInsert(testWidget(2400, 1, false));
    QCOMPARE(bar.WidgetsAddOffsets(false, 1, AllNotesAndRests), QList<int>());
    // Filling a row with a type that has no class adds nothing.
    bar.WidgetsAdd(true, 0, bwtUnknown, BarStart, 3);
    // One widget was there first and three were inserted after it or beside it. The start of row 0
    // above is free, so it is the unknown type and not a taken place that stops the fill.
    QCOMPARE(bar.WidgetCount(), 4);
}

void tst_NotationBar::chordQueries()
{
    TNotationBar bar;
    TTestBarWidget *below = testWidget(0, 0, false, bwtChordSymbol);
    TTestBarWidget *above = testWidget(0, 0, true, bwtChordSymbol);
    TTestBarWidget *label = testWidget(1200, 0, false, bwtLabel);
    for (TTestBarWidget *widget : {below, above, label}) {
        widget->TextSet(QStringLiteral("x"));
        bar.WidgetInsert(widget);
    }
    // Both the type and the side must match. The widget itself stays in the bar with its text
    // emptied, which is why the pointer can still be read.
    bar.ChordWidgetsClear(false);
    QCOMPARE(below->Text(), QString());
    QCOMPARE(above->Text(), QStringLiteral("x"));
    QCOMPARE(label->Text(), QStringLiteral("x"));

    QVERIFY(!bar.HasFigureIsAnswer());
    QVERIFY(!bar.HasFigureKeySettings());
    // The bar asks its widgets on each call, so a flag changed after insertion is seen at once.
    // The label shows that the question is not limited to chord widgets.
    label->figureIsAnswer = true;
    QVERIFY(bar.HasFigureIsAnswer());
    QVERIFY(!bar.HasFigureKeySettings());
    above->figureKeySettings = true;
    QVERIFY(bar.HasFigureKeySettings());
}

void tst_NotationBar::systemLink()
{
    // Declared before the bar, so the bar is destroyed first, while the systems it may have to
    // leave still exist.
    TNotationSystem first;
    TNotationSystem second;
    TNotationBar bar;
    first.BarAppend(&bar);
    QCOMPARE(bar.System(), &first);

    // Moving to another system leaves the old one's list; joining the new list is the
    // new system's part.
    bar.SystemSet(&second);
    QCOMPARE(bar.System(), &second);
    QCOMPARE(first.BarCount(), 0);
    QCOMPARE(second.BarCount(), 0);
    second.BarAppend(&bar);
    // Setting the system the bar already has must not take it out of that system's list.
    bar.SystemSet(&second);
    QCOMPARE(second.BarCount(), 1);

    // A deleted bar leaves its system.
    auto *other = new TNotationBar;
    second.BarAppend(other);
    QCOMPARE(second.BarCount(), 2);
    // The destructor removes the bar from the system's list, which would otherwise keep a dangling
    // pointer.
    delete other;
    QCOMPARE(second.BarCount(), 1);
    QCOMPARE(second.BarAt(0), &bar);

    bar.SystemSet(nullptr);
    QCOMPARE(bar.System(), nullptr);
    QCOMPARE(second.BarCount(), 0);
}

void tst_NotationBar::playPartsPerVoice()
{
    TNotationPartList parts;
    auto *upper = new TNotationPart;
    upper->playChannel = 2;
    parts.Append(upper);
    auto *lower = new TNotationPart;
    lower->playChannel = 3;
    parts.Append(lower);
    voiceFromText(*upper->Measure(0)->Voice(0), QStringLiteral("2=C 4=E 4=G"));
    voiceFromText(*lower->Measure(0)->Voice(0), QStringLiteral("1=C"));
    voiceFromText(*lower->Measure(0)->Voice(1), QStringLiteral("2r 2=G"));
    TNotationBar bar;
    bar.Append(upper->MeasureAt(0));
    bar.Append(lower->MeasureAt(0));

    TMidiPlayParts play;
    // One play part is appended for each filled voice, not for each measure: one for the upper
    // staff and two for the lower.
    bar.PlayNotesAppend(play, parts);
    QCOMPARE(play.size(), 3);
    const QList<int> numbers = {play.at(0).partNumber(), play.at(1).partNumber(), play.at(2).partNumber()};
    // Part numbers count from 1 in the order of the part list, and both voices of the lower staff
    // carry the same number.
    QCOMPARE(numbers, QList<int>({1, 2, 2}));
    const QList<qsizetype> sizes = {play.at(0).notes().size(), play.at(1).notes().size(), play.at(2).notes().size()};
    // The rest in "2r 2=G" has an entry of its own, so that voice gives two.
    QCOMPARE(sizes, QList<qsizetype>({3, 1, 2}));
    // Every entry sounds on its part's channel.
    for (const TMidiPlayPart &part : std::as_const(play)) {
        for (const TMidiPlayNote &note : part.notes())
            QCOMPARE(note.channel, part.partNumber() == 1 ? 2 : 3);
    }
}

void tst_NotationBar::backgroundsAndOrigin()
{
    TNotationMeasure plain;
    TNotationMeasure tinted;
    tinted.backgroundColor = Qt::blue;
    tinted.x = 5;
    tinted.y = 10;
    tinted.bounds = TNotationRect(0, 0, 20, 20);
    TNotationBar bar;
    bar.Append(&plain);
    bar.Append(&tinted);
    bar.x = 100;
    bar.bounds = TNotationRect(0, -5, 40, 50);
    bar.BarLineExtentSet(0, 40);

    Paint paint;
    // Without a colour of its own, neither the bar nor the plain measure paints anything.
    bar.BackgroundDraw(&paint.canvas, 1, 2);
    // Only the tinted measure fills, inside the bar's position.
    QCOMPARE(paint.canvas.fills.size(), 1);
    // Three x values add up: the canvas offset 1, the bar's 100 and the measure's 5. The bar's y
    // was not set, so vertically just 2 and 10 add.
    QCOMPARE(paint.canvas.fills.at(0).x1, 1 + 100 + 5);
    QCOMPARE(paint.canvas.fills.at(0).y1, 2 + 10);
    QCOMPARE(paint.canvas.fills.at(0).colour, QColor(Qt::blue));

    paint.canvas.fills.clear();
    bar.backgroundColor = Qt::yellow;
    bar.BackgroundDraw(&paint.canvas, 1, 2);
    QCOMPARE(paint.canvas.fills.size(), 2);
    // The bar's own background comes first, because drawn later it would cover the tinted measure.
    const DrawnLine &own = paint.canvas.fills.at(0);
    QCOMPARE(own.colour, QColor(Qt::yellow));
    // The bounds are corners and not a size: x runs from 1 + 100 + 0 to 1 + 100 + 40, and y from 2
    // - 5 to 2 + 50.
    QCOMPARE(QList<int>({own.x1, own.y1, own.x2, own.y2}), QList<int>({101, -3, 141, 52}));

    // The measures' event columns learn the bar's x.
    auto *column = new TNotationEventDivision;
    tinted.divisions.Append(column);
    bar.MeasuresOriginSet();
    // The column receives the bar's x as a stored value, so MeasuresOriginSet has to run again
    // after a bar has moved.
    QCOMPARE(column->barX, 100);
}

void tst_NotationBar::barLineGeometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    // A flat list, two numbers per stroke, so its size is twice the stroke count.
    QTest::addColumn<QList<int>>("strokes"); // x and thickness of each stroke
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::newRow("single") << int(blSingle) << false << -20 << 60 << QList<int>{0, 1} << 0 << 1;
    // Being entered or highlighted widens a single line from 1 to 2, and the bounds follow. The
    // double line in the rows below keeps its thickness.
    QTest::newRow("single, coloured") << int(blSingle) << true << -20 << 60 << QList<int>{0, 2} << 0 << 2;
    QTest::newRow("double") << int(blDouble) << false << -20 << 60 << QList<int>{0, 1, 4, 1} << 0 << 5;
    QTest::newRow("double stays thin when coloured") << int(blDouble) << true << -20 << 60
                                                     << QList<int>{0, 1, 4, 1} << 0 << 5;
    // The thick stroke covers 0 to 4, a gap of 3 follows, and the thin one covers 7 to 8, so x2 is
    // 8. The thick-right type mirrors this with the same total width.
    QTest::newRow("thick left") << int(blDoubleThickLeft) << false << -20 << 60 << QList<int>{0, 4, 7, 1} << 0 << 8;
    QTest::newRow("thick right") << int(blDoubleThickRight) << false << -20 << 60 << QList<int>{0, 1, 4, 4} << 0 << 8;
    // Without strokes there would be no bounds, so an invisible line reserves the width a single
    // line would have: 1, or 2 when entered.
    QTest::newRow("none keeps its place") << int(blNone) << false << -20 << 60 << QList<int>{} << 0 << 1;
    QTest::newRow("none, entered") << int(blNone) << true << -20 << 60 << QList<int>{} << 0 << 2;
    QTest::newRow("no height") << int(blDouble) << false << 30 << 30 << QList<int>{} << 0 << 0;
}

void tst_NotationBar::barLineGeometry()
{
    QFETCH(int, type);
    QFETCH(bool, marked);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QList<int>, strokes);
    QFETCH(int, x1);
    QFETCH(int, x2);
    TNotationBarLine line;
    line.barLineType = type;
    line.entered = marked;
    line.top = top;
    line.bottom = bottom;
    line.BoundsUpdate(true);
    // Checked before the loop, because the loop indexes the expected list by the line's own stroke
    // count.
    QCOMPARE(line.LineCount() * 2, strokes.size());
    for (int i = 0; i < line.LineCount(); ++i) {
        QCOMPARE(line.lines[i].a, strokes.at(2 * i));
        QCOMPARE(line.lines[i].thickness, strokes.at(2 * i + 1));
        QCOMPARE(line.lines[i].b, top);
        QCOMPARE(line.lines[i].c, bottom);
    }
    // Without height there are no valid bounds, so the expected x values of that row are not
    // looked at.
    if (top == bottom) {
        QVERIFY(!line.bounds.IsValid());
        return;
    }
    QCOMPARE(line.bounds.x1, x1);
    QCOMPARE(line.bounds.x2, x2);
    QCOMPARE(line.bounds.y1, top);
    // Strokes cover their last row; the place of a None line ends at the bottom.
    QCOMPARE(line.bounds.y2, type == blNone ? bottom : bottom + 1);

    // The coloured flag counts like entered.
    TNotationBarLine coloured;
    coloured.barLineType = type;
    coloured.highlighted = marked;
    coloured.top = top;
    coloured.bottom = bottom;
    coloured.BoundsUpdate(true);
    QCOMPARE(coloured.bounds, line.bounds);
}

void tst_NotationBar::barLineDrawnPerPartGroup()
{
    // Three staves: the first two braced as group 1, the third alone. The third staff
    // has one line, so its staff spans 10 up and 11 down.
    TNotationMeasure top;
    TNotationMeasure middle;
    TNotationMeasure bottom;
    top.y = 40;
    middle.y = 120;
    bottom.y = 200;
    // Equal group numbers join neighbouring staves under one continuous bar line.
    top.partGroup = 1;
    middle.partGroup = 1;
    bottom.staffLines = 1;
    TNotationBar bar;
    bar.x = 10;
    for (TNotationMeasure *measure : {&top, &middle, &bottom})
        bar.Append(measure);
    bar.barLine.x = 50;
    bar.barLine.barLineType = blDouble;
    // This call also works out the strokes for the type set above, so it must follow that
    // assignment. The extent of 0 to 220 does not show in the drawn lines, whose ends come from
    // the staves.
    bar.BarLineExtentSet(0, 220);

    Paint paint;
    // Draw does not add the bar's x itself, so the caller passes 10 as the offset.
    bar.barLine.Draw(&paint.canvas, 10, 0);
    // Two strokes per group: x = offset + line x + stroke x + thickness / 2.
    QCOMPARE(paint.canvas.lines.size(), 4);
    // Group 1 runs from 20 above the first staff to 21 below the second: 40 - 20 = 20 and 120 + 21
    // = 141. The third staff gives 200 - 10 = 190 and 200 + 11 = 211.
    const QList<std::array<int, 3>> expected = {{60, 20, 141}, {64, 20, 141}, {60, 190, 211}, {64, 190, 211}};
    for (int i = 0; i < 4; ++i) {
        const DrawnLine &drawn = paint.canvas.lines.at(i);
        QCOMPARE(drawn.x1, expected.at(i)[0]);
        QCOMPARE(drawn.x2, expected.at(i)[0]);
        QCOMPARE(drawn.y1, expected.at(i)[1]);
        QCOMPARE(drawn.y2, expected.at(i)[2]);
        QCOMPARE(drawn.colour, QColor(Qt::black));
    }

    // A group whose first measure hides its bar line is skipped; a coloured line is red.
    paint.canvas.lines.clear();
    top.barLineColor = Qt::transparent;
    bottom.barLineColor = Qt::blue;
    bar.barLine.highlighted = true;
    bar.barLine.Draw(&paint.canvas, 0, 0);
    QCOMPARE(paint.canvas.lines.size(), 2);
    QCOMPARE(paint.canvas.lines.at(0).y1, 190);
    // The highlight wins over the measure's blue, which returns below once the flag is off.
    QCOMPARE(paint.canvas.lines.at(0).colour, QColor(Qt::red));

    // Drawing the bar draws the line at the bar's position.
    paint.canvas.lines.clear();
    bar.barLine.highlighted = false;
    bar.barLine.barLineType = blSingle;
    // The type changed, so the strokes have to be worked out again. Left over from the double
    // line, the last stroke would be at 64 and not at 60.
    bar.BarLineExtentSet(0, 220);
    bar.Draw(&paint.canvas, 0, 0);
    QVERIFY(!paint.canvas.lines.isEmpty());
    QCOMPARE(paint.canvas.lines.last().x1, 10 + 50);
    QCOMPARE(paint.canvas.lines.last().colour, QColor(Qt::blue));
}

void tst_NotationBar::barLineWithoutBar()
{
    // With no bar there are no staves to follow, so the line draws from its own top to its own
    // bottom and in the colour given to it.
    TNotationBarLine line;
    line.barLineType = blDoubleThickRight;
    line.top = 5;
    line.bottom = 45;
    line.x = 3;
    line.BoundsUpdate(true);
    line.ColorSet(Qt::darkGreen);
    Paint paint;
    line.Draw(&paint.canvas, 100, 10);
    QCOMPARE(paint.canvas.lines.size(), 2);
    QCOMPARE(paint.canvas.lines.at(0).x1, 103);
    QCOMPARE(paint.canvas.lines.at(0).y1, 15);
    QCOMPARE(paint.canvas.lines.at(0).y2, 55);
    // The thick stroke starts 4 to the right of the line's x and is drawn along its middle, 2
    // further on: 103 + 4 + 2 = 109.
    QCOMPARE(paint.canvas.lines.at(1).x1, 103 + 4 + 2);
    QCOMPARE(paint.canvas.lines.at(1).width, 4);
    QCOMPARE(paint.canvas.lines.at(1).colour, QColor(Qt::darkGreen));

    // Nothing for a None line or one without height.
    paint.canvas.lines.clear();
    line.barLineType = blNone;
    // BoundsUpdate follows each change of type or height, since the strokes come from there and
    // not from Draw.
    line.BoundsUpdate(true);
    line.Draw(&paint.canvas, 0, 0);
    line.barLineType = blSingle;
    line.bottom = line.top;
    line.BoundsUpdate(true);
    line.Draw(&paint.canvas, 0, 0);
    QVERIFY(paint.canvas.lines.isEmpty());
}

void tst_NotationBar::barLineExtent()
{
    TNotationBar bar;
    bar.barLine.barLineType = blDoubleThickLeft;
    bar.barLine.x = 120;
    bar.BarLineExtentSet(-20, 100);
    int top = 0;
    int bottom = 0;
    bar.BarLineExtent(top, bottom);
    QCOMPARE(top, -20);
    QCOMPARE(bottom, 100);
    QCOMPARE(bar.BarLineX(), 120);
    // The thick stroke, the gap and the thin stroke: 4 + 3 + 1.
    QCOMPARE(bar.BarLineWidth(), 8);
    QCOMPARE(bar.barLine.bounds.y2, 101);
    bar.BarLineExtentSet(0, 0);
    // Equal top and bottom leave no valid bounds, so the width falls to 0 although the type is
    // unchanged.
    QCOMPARE(bar.BarLineWidth(), 0);
}

// Unlike the variant without an application, this creates one before the tests run, which painting
// may rely on.
QTEST_MAIN(tst_NotationBar)
#include "tst_notation_bar.moc"

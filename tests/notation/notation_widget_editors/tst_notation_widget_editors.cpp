/*
 * Checks how a notation creates, measures, places and removes the editor widgets that stand in the
 * rows above and below a score. Each test fills one bar of four quarters, and all but one insert
 * rows; they then attach bar widgets by offset and run a layout or a single editor step. Expected
 * positions are worked out in score units from the bar, its column and the row heights, and turned
 * into pixels at the end. Offsets count 2400 to the quarter, so 0, 2400 and 4800 are the first
 * three notes.
 */
#include "../notation_event_widgets/notation_widget_fixture.h"
#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/bar/notation_bar_widget.h"
#include "notation/symbols/notation_division.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <cmath>

using namespace TNotationBarWidgetTypeNS;

namespace {

// A shown notation of one bar of four quarters.
void labelledNotationFill(TNotation &notation)
{
    notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F")}});
}

// Works on bar 0 only. The editor is created directly on the inner widget, so tests using this
// helper do not need EditorsUpdate.
TNotationBarWidget *labelAdd(TNotation &notation, int offset, bool above, int row, const QString &text)
{
    TNotationBarWidget *widget = widgetAdd(notation, 0, offset, above, row, bwtLabel);
    widget->TextSet(text);
    widget->EditorCreate(notation.InnerWidget(), &notation);
    return widget;
}

} // namespace

class tst_NotationWidgetEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void updateCreatesDeleteRemoves();
    void labelRowsTakeTheTallestLabel();
    void place_data();
    void place();
    void placeAbove();
    void placeWithoutOwnColumn();
    void nothingPlacedWithoutRows();
    void figuredChordsIgnoreTheBaseline();
};

void tst_NotationWidgetEditors::updateCreatesDeleteRemoves()
{
    TNotation notation;
    labelledNotationFill(notation);
    // The first argument picks the side, true for above and false for below; rows on each side are
    // numbered separately from 0.
    notation.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    notation.RowInsert(true, 0, bwtChordSymbol, 0, 0, TNotationAlignNS::AlignCenter);
    // Two labels share a row at different offsets and a chord symbol stands on the other side, so
    // editors have to be made for each widget and not just one per row.
    QList<TNotationBarWidget *> widgets{widgetAdd(notation, 0, 0, false, 0, bwtLabel),
                                        widgetAdd(notation, 0, 2400, false, 0, bwtLabel),
                                        widgetAdd(notation, 0, 0, true, 0, bwtChordSymbol)};

    notation.EditorsUpdate();
    // A QPointer becomes null when its object is destroyed, so the end of the test can tell a
    // deleted editor from one that was merely let go.
    QList<QPointer<QWidget>> editors;
    for (TNotationBarWidget *widget : widgets) {
        QVERIFY(widget->editor);
        QCOMPARE(widget->editor->parentWidget(), notation.InnerWidget());
        editors.append(widget->editor);
    }
    // A second update keeps the editors there are.
    notation.EditorsUpdate();
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets.at(i)->editor, editors.at(i));

    notation.EditorsDelete();
    // Carries out deletions that are still queued, as no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < widgets.size(); ++i) {
        QVERIFY(!widgets.at(i)->editor);
        QVERIFY(!editors.at(i));
    }
}

void tst_NotationWidgetEditors::labelRowsTakeTheTallestLabel()
{
    TNotation notation;
    labelledNotationFill(notation);
    notation.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    notation.RowInsert(false, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    // A row of another type, to show that only label rows are measured.
    notation.RowInsert(false, 2, bwtChordSymbol, 0, 0, TNotationAlignNS::AlignCenter);
    labelAdd(notation, 0, false, 0, QStringLiteral("one"));
    TNotationBarWidget *tall = labelAdd(notation, 2400, false, 0, QStringLiteral("one\ntwo\nthree"));
    TNotationBarWidget *single = labelAdd(notation, 0, false, 1, QStringLiteral("one"));
    // Read before the layout, which must leave it alone.
    const int chordHeight = notation.Row(false, 2).editorHeight;

    notation.Relayout();

    // In score units, rounded up from the pixel height of the label at its natural width.
    auto measured = [&](const TNotationBarWidget *widget) {
        // The huge width rules out wrapping, so only the line breaks in the text add height.
        const double units = widget->EditorWidget()->heightForWidth(QWIDGETSIZE_MAX) / notation.ScaleFactor();
        // Adding a half before rounding gives 23 for 22.5 units, but also 23 for exactly 22, since
        // a half is rounded away from zero. The layout has to do the same, or whole values differ
        // by one.
        return int(std::round(units + 0.5));
    };
    QCOMPARE(notation.Row(false, 0).editorHeight, measured(tall));
    QCOMPARE(notation.Row(false, 1).editorHeight, measured(single));
    // Makes sure the two labels really differ, so that the first row cannot have passed with the
    // height of its shorter label.
    QVERIFY(notation.Row(false, 0).editorHeight > notation.Row(false, 1).editorHeight);
    QCOMPARE(notation.Row(false, 2).editorHeight, chordHeight);
}

void tst_NotationWidgetEditors::place_data()
{
    QTest::addColumn<int>("align");
    QTest::newRow("left") << int(TNotationAlignNS::AlignLeft);
    QTest::newRow("right") << int(TNotationAlignNS::AlignRight);
    QTest::newRow("centre") << int(TNotationAlignNS::AlignCenter);
}

void tst_NotationWidgetEditors::place()
{
    QFETCH(int, align);
    TNotation notation;
    labelledNotationFill(notation);
    notation.RowInsert(false, 0, bwtLabel, 20, 0, align);
    TNotationBarWidget *widget = labelAdd(notation, 2400, false, 0, QStringLiteral("x"));
    notation.Relayout();

    // The layout ties the widget to the column of the note at its offset.
    const TNotationDivision *column = widget->division;
    QVERIFY(column);
    const int e = widget->EditorWidth(notation.ZoomFactor());
    // The editor's left edge on the column's left edge, its right edge on the column's
    // right edge, or its centre on the column.
    int h = e / 2;
    if (align == TNotationAlignNS::AlignLeft)
        h = column->LeftExtent();
    else if (align == TNotationAlignNS::AlignRight)
        h = e - column->RightExtent();
    // Here h is the distance from the column back to the editor's left edge. With an editor 30
    // wide and extents of 6 and 8 it is 6 for left, 30 - 8 = 22 for right and 15 for centre,
    // giving bounds of -6 to 24, -22 to 8 and -15 to 15.
    QCOMPARE(widget->bounds.x1, -h);
    QCOMPARE(widget->bounds.x2, e - h);
    const int x = notation.BarAt(0)->x + column->x - h;
    // The only row below ends a row gap above the system's bottom.
    const int y = notation.SystemBottom(0, false) - (notation.Row(false, 0).EffectiveHeight() + 4);
    // Sums are made in score units and converted once; converting the parts one by one could round
    // differently.
    QCOMPARE(widget->editor->pos(), QPoint(notation.UnitsToPixels(x), notation.UnitsToPixels(y)));
}

void tst_NotationWidgetEditors::placeAbove()
{
    TNotation notation;
    labelledNotationFill(notation);
    // Rows above count outwards from the staff, so row 1 stands over row 0.
    notation.RowInsert(true, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    notation.RowInsert(true, 1, bwtLabel, 16, 0, TNotationAlignNS::AlignCenter);
    TNotationBarWidget *inner = labelAdd(notation, 0, true, 0, QStringLiteral("a"));
    TNotationBarWidget *outer = labelAdd(notation, 0, true, 1, QStringLiteral("b"));
    notation.Relayout();

    // The outer row stands at the block's top, just under the system's top; the inner
    // row under it.
    const int top = notation.SystemTop(0, false) + 1;
    QCOMPARE(outer->editor->y(), notation.UnitsToPixels(top));
    // With an effective height of 18 for the outer row, the inner one starts 18 + 4 = 22 units
    // further down.
    QCOMPARE(inner->editor->y(), notation.UnitsToPixels(top + notation.Row(true, 1).EffectiveHeight() + 4));
    // Both labels are centred on the same column: widths of 30 and 20 pixels put the inner one 5
    // pixels further right.
    QCOMPARE(inner->editor->x(), outer->editor->x() + (outer->editor->width() - inner->editor->width()) / 2);
}

void tst_NotationWidgetEditors::placeWithoutOwnColumn()
{
    TNotation notation;
    labelledNotationFill(notation);
    notation.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignLeft);
    TNotationBarWidget *widget = labelAdd(notation, 4800, false, 0, QStringLiteral("x"));
    notation.Relayout();
    // The place found by the normal layout is the reference for the fallback.
    const QPoint placed = widget->editor->pos();

    // Without a column of its own the widget takes the bar's column at its offset.
    widget->division = nullptr;
    // Moved away first, so that an editor left where it was cannot pass.
    widget->editor->move(0, 0);
    notation.EditorsPlace();

    const TNotationDivision *column = notation.BarAt(0)->DivisionAt(4800);
    QVERIFY(column);
    QCOMPARE(widget->editor->x(), notation.UnitsToPixels(notation.BarAt(0)->x + column->x - column->LeftExtent()));
    QCOMPARE(widget->editor->pos(), placed);
}

void tst_NotationWidgetEditors::nothingPlacedWithoutRows()
{
    TNotation notation;
    labelledNotationFill(notation);
    TNotationBarWidget *widget = labelAdd(notation, 0, false, 0, QStringLiteral("x"));
    // Arbitrary but distinct values here and in the two origins: with no rows, placing must write
    // to none of them.
    widget->editor->move(3, 5);
    notation.rowsAboveOrigin = 7;
    notation.rowsBelowOrigin = 9;

    notation.EditorsPlace();

    QCOMPARE(widget->editor->pos(), QPoint(3, 5));
    QCOMPARE(notation.rowsAboveOrigin, 7);
    QCOMPARE(notation.rowsBelowOrigin, 9);
}

void tst_NotationWidgetEditors::figuredChordsIgnoreTheBaseline()
{
    TNotation notation;
    labelledNotationFill(notation);
    notation.RowInsert(false, 0, bwtChordSymbol, 0, 0, TNotationAlignNS::AlignCenter);
    TNotationBarWidget *chord = widgetAdd(notation, 0, 0, false, 0, bwtChordSymbol);
    chord->EditorCreate(notation.InnerWidget(), &notation);
    // The text gives the editor its width, so it is set before the layout and before the width is
    // read.
    chord->TextSet(QStringLiteral("V"));
    notation.Relayout();
    const int e = chord->EditorWidth(notation.ZoomFactor());
    const int f = chord->BaselineOffset(notation.ScaleFactor());
    // With an offset of 0 the two expected values would be the same and the test would prove
    // nothing.
    QVERIFY(f != 0);
    // Normally the baseline offset is taken off before centring: a width of 30 and an offset of 6
    // give -12. In the figured chord mode below the full width is centred, giving -15.
    QCOMPARE(chord->bounds.x1, -((e - f) / 2));

    notation.mouseMode = TNotationMouseModeNS::EditingFiguredChords;
    // Setting the mode field alone moves nothing; the bounds are worked out anew by the layout.
    notation.Relayout();

    QCOMPARE(chord->bounds.x1, -(e / 2));
}

QTEST_MAIN(tst_NotationWidgetEditors)
#include "tst_notation_widget_editors.moc"

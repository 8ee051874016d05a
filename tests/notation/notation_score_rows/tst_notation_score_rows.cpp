/*
 * Checks how a TNotationScore keeps its widget rows above and below the staff in step with the bar
 * widgets, which refer to their row by side and number. Each test builds its own local score, in
 * many cases fills it through the fixture helpers, changes the rows, and compares row types and
 * widget places with literal lists. Row 0 stands nearest the staff on either side, so an insert or
 * delete there shifts the rows further out. Other tests trace the layout arithmetic, the placing
 * and disposal of row editors, and the filling of the selected row. The tests share no state and
 * do not depend on their order.
 */
#include "score_widgets_fixture.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationRowFillModeNS;

// Qt Test finds the tests through the meta-object: every private slot runs as a test, and a slot
// ending in _data fills the table for the slot it is named after, which then runs once per table
// row. A test function declared outside the slots section would compile but never run.
class tst_NotationScoreRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertDefaultHeight_data();
    void insertDefaultHeight();
    void insertRenumbersOneSide();
    void deleteRemovesRowWidgets();
    void deleteOfTypeAndClear();
    void chordRowEnsureAfterFiguredBass();
    void chordRowEnsureAbove();
    void chordRowBelowEnsure();
    void figuredBassRowEnsure();
    void labelRowEnsure();
    void rowQueries();
    void rowTop();
    void originsSet();
    void store();
    void moveTo();
    void removeDisposesEditor();
    void editorsPlace();
    void systemMarginsFit();
    void currentRowFill_data();
    void currentRowFill();
};

namespace {

// Two bars of 4/4 with a label row below ([row 0, row 1]) and one row above; widgets in
// every row of both bars.
void twoRowFixture(TNotationScore &score)
{
    // A quarter lasts 2400 ticks, so a widget at 2400 stands on the second quarter of bar 0 but
    // inside the first half note of bar 1.
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("2 2")});
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    for (int b = 0; b < 2; ++b) {
        widgetAdd(score, b, 0, false, 0, bwtLabel);
        widgetAdd(score, b, 2400, false, 1, bwtLabel);
        // Added last, yet the expected lists name it before the row 1 widget below at the same
        // offset 2400. Tests that compare places rely on this order within the bar.
        widgetAdd(score, b, 2400, true, 0, bwtLabel);
    }
}

} // namespace

// Heights expected when RowInsert gets height 0. The default depends on type and side: a chord row
// is 28 below but 24 above, while a type without a default of its own, even a number like 99,
// falls back to 20.
void tst_NotationScoreRows::insertDefaultHeight_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("height");
    // The cast matters because the column is declared as int, and Qt Test rejects a value whose
    // type differs from that of its column.
    QTest::newRow("chord below") << false << int(bwtChordSymbol) << 28;
    QTest::newRow("chord above") << true << int(bwtChordSymbol) << 24;
    QTest::newRow("unknown") << false << int(bwtUnknown) << 20;
    QTest::newRow("outside the types") << true << 99 << 20;
}

void tst_NotationScoreRows::insertDefaultHeight()
{
    // QFETCH declares a local variable and looks the value up by that name, so the names and types
    // here must match the columns added in the _data slot.
    QFETCH(bool, above);
    QFETCH(int, type);
    QFETCH(int, height);
    TNotationScore score;
    // Height 0 asks for the default, while the minimum width 5 and the alignment must arrive
    // unchanged. A new row starts with no editor and a measured height of 0.
    score.RowInsert(above, 0, type, 0, 5, TNotationAlignNS::AlignRight);
    QCOMPARE(score.RowCount(above), 1);
    QCOMPARE(score.RowCount(!above), 0);
    const TNotationWidgetRow &row = score.Row(above, 0);
    QCOMPARE(row.height, height);
    QCOMPARE(row.minWidth, 5);
    QCOMPARE(row.noteAlign, int(TNotationAlignNS::AlignRight));
    QCOMPARE(row.editorHeight, 0);
    QVERIFY(!row.rowEditor);
}

// An insert between two rows must raise the row number of the widgets further out on the same
// side; otherwise the old row 1 labels would turn up in the new chord row.
void tst_NotationScoreRows::insertRenumbersOneSide()
{
    TNotationScore score;
    twoRowFixture(score);
    score.RowInsert(false, 1, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // The parentheses around the braced list are needed: without them the preprocessor would take
    // its commas for separators between QCOMPARE arguments.
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtLabel, bwtChordSymbol, bwtLabel}));
    // Row 0 below and the row above keep their widgets; old row 1 moved out to row 2.
    const QList<WidgetPlace> expected = {
        {0, 0, false, 0}, {0, 2400, true, 0}, {0, 2400, false, 2},
        {1, 0, false, 0}, {1, 2400, true, 0}, {1, 2400, false, 2},
    };
    QCOMPARE(widgetPlaces(score), expected);
}

// RowDelete takes the row's widgets out of the bars as well and lowers the row number of those
// further out, so the widgets at 2400 go from row 1 to row 0. Compare RowRemove, which leaves the
// widgets in place.
void tst_NotationScoreRows::deleteRemovesRowWidgets()
{
    TNotationScore score;
    twoRowFixture(score);
    // The row nearest the staff: its widgets go, the outer row moves in.
    score.RowDelete(false, 0);
    QCOMPARE(score.RowCount(false), 1);
    QCOMPARE(score.RowCount(true), 1);
    QList<WidgetPlace> expected = {{0, 2400, false, 0}, {0, 2400, true, 0}, {1, 2400, false, 0}, {1, 2400, true, 0}};
    QCOMPARE(widgetPlaces(score), expected);
    // The last row of a side leaves the other side alone.
    score.RowDelete(false, 0);
    QCOMPARE(score.RowCount(false), 0);
    expected = {{0, 2400, true, 0}, {1, 2400, true, 0}};
    QCOMPARE(widgetPlaces(score), expected);
    // A row that does not exist changes nothing.
    score.RowDelete(false, 0);
    score.RowDelete(true, 3);
    QCOMPARE(widgetPlaces(score), expected);
}

void tst_NotationScoreRows::deleteOfTypeAndClear()
{
    TNotationScore score;
    twoRowFixture(score);
    score.RowInsert(false, 1, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 4800, false, 1, bwtChordSymbol);
    // The label rows stand at 0 and 2, on both sides of the chord row. Both must go even though
    // deleting one shifts the others, and the chord widget ends in row 0. The label row above
    // stays, since the call names one side.
    score.RowsOfTypeDelete(false, bwtLabel);
    QCOMPARE(rowTypes(score, false), QList<int>{bwtChordSymbol});
    QList<WidgetPlace> expected = {{0, 2400, true, 0}, {0, 4800, false, 0}, {1, 2400, true, 0}};
    QCOMPARE(widgetPlaces(score), expected);

    // Clearing keeps the row.
    score.CurrentRowSet(true, 0);
    // Acts on the row chosen by CurrentRowSet just before, here the one above: its two widgets at
    // 2400 go, and the row itself remains, empty.
    score.CurrentRowClear();
    QCOMPARE(score.RowCount(true), 1);
    expected = {{0, 4800, false, 0}};
    QCOMPARE(widgetPlaces(score), expected);
    score.RowClear(false, 0);
    QVERIFY(widgetPlaces(score).isEmpty());
    QCOMPARE(score.RowCount(false), 1);
}

// Below the staff a chord row belongs directly after a figured-bass row. With figured bass at 0
// and labels at 1, the chord row goes in at 1 and the label widgets of both bars move to row 2.
void tst_NotationScoreRows::chordRowEnsureAfterFiguredBass()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    score.RowInsert(false, 0, bwtLabelFiguredBass, 28, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 0, bwtLabelFiguredBass);
    widgetAdd(score, 0, 0, false, 1, bwtLabel);
    widgetAdd(score, 1, 0, false, 1, bwtLabel);

    QCOMPARE(score.ChordRowEnsure(false), 1);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtLabelFiguredBass, bwtChordSymbol, bwtLabel}));
    const TNotationWidgetRow &chordRow = score.Row(false, 1);
    QCOMPARE(chordRow.height, 28);
    QCOMPARE(chordRow.minWidth, 20);
    QCOMPARE(chordRow.noteAlign, int(TNotationAlignNS::AlignCenter));
    const QList<WidgetPlace> expected = {{0, 0, false, 0}, {0, 0, false, 2}, {1, 0, false, 2}};
    QCOMPARE(widgetPlaces(score), expected);
    // A second call finds the row.
    QCOMPARE(score.ChordRowEnsure(false), 1);
    QCOMPARE(score.RowCount(false), 3);
}

void tst_NotationScoreRows::chordRowEnsureAbove()
{
    TNotationScore score;
    score.RowInsert(true, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    // Set beforehand so that the check further down shows ChordRowSelect switching it off. Besides
    // ensuring the row as ChordRowEnsure does, the call makes it the current one.
    score.deleteMode = true;
    QCOMPARE(score.ChordRowSelect(true), 0);
    QCOMPARE(rowTypes(score, true), (QList<int>{bwtChordSymbol, bwtLabel}));
    QCOMPARE(score.Row(true, 0).height, 24);
    QVERIFY(score.currentRowAbove);
    QCOMPARE(score.currentRow, 0);
    QVERIFY(!score.deleteMode);
    // Without a figured-bass row the chord row below stands next to the staff.
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    QCOMPARE(score.ChordRowEnsure(false), 0);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtLabel}));
}

// The index passed in is that of an existing chord row, and the search starts after it. Row 0 is
// itself a chord row, yet NextChordRowBelow(0) gives -1 until a second one exists.
void tst_NotationScoreRows::chordRowBelowEnsure()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("1")});
    score.RowInsert(false, 0, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 1, bwtLabel);
    QCOMPARE(score.NextChordRowBelow(0), -1);
    // Row 1 is a label row: a chord row goes in front of it.
    QCOMPARE(score.ChordRowBelowEnsure(0), 1);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtChordSymbol, bwtLabel}));
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{0, 0, false, 2})});
    QCOMPARE(score.NextChordRowBelow(0), 1);
    QCOMPARE(score.ChordRowBelowEnsure(0), 1);
    QCOMPARE(score.RowCount(false), 3);
    // Past the last row one is appended.
    QCOMPARE(score.ChordRowBelowEnsure(2), 3);
    QCOMPARE(score.Row(false, 3).widgetType, bwtChordSymbol);
}

// The figured-bass row takes index 0 and pushes an existing chord row out to 1, the same order
// that ChordRowEnsure keeps from the other direction. Repeating the call must not add a second
// row.
void tst_NotationScoreRows::figuredBassRowEnsure()
{
    TNotationScore score;
    score.RowInsert(false, 0, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    QCOMPARE(score.FiguredBassRowEnsure(), 0);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtLabelFiguredBass, bwtChordSymbol}));
    QCOMPARE(score.Row(false, 0).height, 28);
    QCOMPARE(score.FiguredBassRowEnsure(), 0);
    QCOMPARE(score.RowCount(false), 2);
}

// LabelRowEnsure returns the index of the label row, appending one at the outer end if there is
// none. In both cases it sets the alignment and selects the row.
void tst_NotationScoreRows::labelRowEnsure()
{
    TNotationScore score;
    score.RowInsert(true, 0, bwtChordSymbol, 24, 20, TNotationAlignNS::AlignCenter);
    score.deleteMode = true;
    // None yet: appended after the chord row.
    QCOMPARE(score.LabelRowEnsure(true, TNotationAlignNS::AlignLeft), 1);
    QCOMPARE(rowTypes(score, true), (QList<int>{bwtChordSymbol, bwtLabel}));
    QCOMPARE(score.Row(true, 1).noteAlign, int(TNotationAlignNS::AlignLeft));
    QVERIFY(score.Row(true, 1).height > 0);
    QVERIFY(score.currentRowAbove);
    QCOMPARE(score.currentRow, 1);
    QVERIFY(!score.deleteMode);
    // Comparing addresses shows that CurrentRow refers to the stored row itself and not to a copy.
    QCOMPARE(&score.CurrentRow(), &score.Row(true, 1));
    // Found again: it takes the new alignment.
    score.CurrentRowSet(false, 0);
    QCOMPARE(score.LabelRowEnsure(true, TNotationAlignNS::AlignRight), 1);
    QCOMPARE(score.RowCount(true), 2);
    QCOMPARE(score.Row(true, 1).noteAlign, int(TNotationAlignNS::AlignRight));
    QCOMPARE(score.currentRow, 1);
    QVERIFY(score.currentRowAbove);
}

void tst_NotationScoreRows::rowQueries()
{
    TNotationScore score;
    twoRowFixture(score);
    score.RowInsert(false, 2, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // Bar 1 is filled before bar 0 so that the order of RowWidgets can be told apart from the
    // order of adding: 4800 in bar 0 must come before 0 in bar 1.
    widgetAdd(score, 1, 0, false, 2, bwtChordSymbol);
    widgetAdd(score, 0, 4800, false, 2, bwtChordSymbol);
    auto *editor = new QWidget;
    score.RowWidgetSet(false, 2, editor);

    QCOMPARE(score.RowIndexOf(false, bwtChordSymbol), 2);
    // Two label rows exist below; the search gives the one nearest the staff. A type that the side
    // lacks gives -1.
    QCOMPARE(score.RowIndexOf(false, bwtLabel), 0);
    QCOMPARE(score.RowIndexOf(true, bwtChordSymbol), -1);
    QCOMPARE(score.RowEditorFind(false, bwtChordSymbol), editor);
    // Null covers two cases: label rows exist below but have no editor, and no chord row exists
    // above.
    QVERIFY(!score.RowEditorFind(false, bwtLabel));
    QVERIFY(!score.RowEditorFind(true, bwtChordSymbol));
    QCOMPARE(score.BarWidgetCountOf(false, bwtChordSymbol), 2);
    // The count spans rows as well as bars: two label rows times two bars.
    QCOMPARE(score.BarWidgetCountOf(false, bwtLabel), 4);
    QCOMPARE(score.BarWidgetCountOf(true, bwtChordSymbol), 0);

    // Bar order first, then each bar's order.
    const QList<TNotationBarWidget *> widgets = score.RowWidgets(false, 2);
    QCOMPARE(widgets.size(), 2);
    QCOMPARE(widgets.at(0)->offset, 4800);
    QCOMPARE(widgets.at(1)->offset, 0);
    score.CurrentRowSet(true, 0);
    QCOMPARE(score.CurrentRowWidgets().size(), 2);
    QVERIFY(score.RowWidgets(false, 5).isEmpty());
}

// Rows are 4 units apart, and a measured editor height replaces the row height. Above, the block
// is stacked from the outermost row down: row 2 at 0, row 1 at 30 + 4 = 34, row 0 at 34 + 24 + 4 =
// 62. Below, it runs outwards from the origin.
void tst_NotationScoreRows::rowTop()
{
    TNotationScore score;
    score.RowInsert(true, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 1, bwtLabel, 10, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 2, bwtLabel, 30, 0, TNotationAlignNS::AlignCenter);
    // The measured editor height takes the place of the height.
    score.RowMeasuredHeightSet(true, 1, 24);
    score.rowsAboveOrigin = 0;
    // Above, row 0 stands at the bottom of the block next to the staff.
    QCOMPARE(score.RowTop(true, 0), 24 + 4 + 30 + 4);
    QCOMPARE(score.RowTop(true, 1), 34);
    QCOMPARE(score.RowTop(true, 2), 0);
    QCOMPARE(score.RowTop(true, 5), 0);

    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtLabel, 28, 0, TNotationAlignNS::AlignCenter);
    score.rowsBelowOrigin = 100;
    QCOMPARE(score.RowTop(false, 0), 100);
    QCOMPARE(score.RowTop(false, 1), 124);
    // One past the last row gives the place where a further row would start: 124 + 28 + 4.
    QCOMPARE(score.RowTop(false, 2), 156);
}

// The upper origin lies one unit under the given top, so 10 becomes 11. The lower one is the given
// bottom less the height of the block: 200 without rows, 200 - 52 = 148 with the two rows.
void tst_NotationScoreRows::originsSet()
{
    TNotationScore score;
    score.RowOriginsSet(10, 200);
    QCOMPARE(score.rowsAboveOrigin, 11);
    QCOMPARE(score.rowsBelowOrigin, 200);
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtLabel, 28, 0, TNotationAlignNS::AlignCenter);
    // Called again so that the origin takes the two new rows into account.
    score.RowOriginsSet(10, 200);
    // The block ends at the bottom without a gap after its last row.
    QCOMPARE(score.rowsBelowOrigin, 200 - (20 + 4 + 28));
    QCOMPARE(score.RowTop(false, 1) + score.Row(false, 1).EffectiveHeight(), 200);
}

// RowStore overwrites an existing row, and it appends when the index equals the row count.
// Overwriting also drops the measured height, here 40, so that the new height of 28 counts.
void tst_NotationScoreRows::store()
{
    TNotationScore score;
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowMeasuredHeightSet(false, 0, 40);
    score.RowStore(false, 0, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignLeft);
    const TNotationWidgetRow &row = score.Row(false, 0);
    QCOMPARE(row.widgetType, bwtChordSymbol);
    QCOMPARE(row.height, 28);
    QCOMPARE(row.minWidth, 20);
    QCOMPARE(row.noteAlign, int(TNotationAlignNS::AlignLeft));
    QCOMPARE(row.editorHeight, 0);
    score.RowStore(false, 1, bwtLabel, 10, 0, TNotationAlignNS::AlignCenter);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtLabel}));
    // A gap or a negative index is ignored.
    score.RowStore(false, 3, bwtLabel, 10, 0, TNotationAlignNS::AlignCenter);
    score.RowStore(false, -1, bwtLabel, 10, 0, TNotationAlignNS::AlignCenter);
    // The side above is empty, so index 1 would already leave a gap.
    score.RowStore(true, 1, bwtLabel, 10, 0, TNotationAlignNS::AlignCenter);
    QCOMPARE(score.RowCount(false), 2);
    QCOMPARE(score.RowCount(true), 0);
}

// RowMoveTo reorders the rows alone. Unlike RowInsert and RowDelete it leaves the row numbers in
// the widgets as they are, so a caller has to renumber them itself. A target outside the rows,
// such as 7, changes nothing.
void tst_NotationScoreRows::moveTo()
{
    TNotationScore score;
    twoRowFixture(score);
    score.RowInsert(false, 2, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    const QList<WidgetPlace> before = widgetPlaces(score);
    score.RowMoveTo(false, 2, 0);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtLabel, bwtLabel}));
    // The host moves the widgets.
    QCOMPARE(widgetPlaces(score), before);
    score.RowMoveTo(false, 0, 7);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtLabel, bwtLabel}));
}

void tst_NotationScoreRows::removeDisposesEditor()
{
    TNotationScore score;
    twoRowFixture(score);
    QPointer<QWidget> editor = new QWidget;
    // A widget that was never shown already counts as hidden, so without this the isHidden check
    // below would prove nothing.
    editor->show();
    score.RowWidgetSet(false, 1, editor);
    // RowRemove drops the row and its editor but not the bar widgets: three in each of the two
    // bars makes six. The editor is hidden at once and deleted later, so its pointer is still
    // valid right after the call.
    score.RowRemove(false, 1);
    QCOMPARE(score.RowCount(false), 1);
    // The bars keep their widgets.
    QCOMPARE(widgetPlaces(score).size(), 6);
    QVERIFY(editor);
    QVERIFY(editor->isHidden());
    // The test does not return to an event loop here, so the pending deletion is delivered by
    // hand. The QPointer turns null once the widget is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor);

    // A value other than 0 makes the reset by RowsClear visible.
    score.rowsAboveOrigin = 30;
    score.RowsClear();
    QCOMPARE(score.RowCount(true), 0);
    QCOMPARE(score.RowCount(false), 0);
    QCOMPARE(score.rowsAboveOrigin, 0);
}

void tst_NotationScoreRows::editorsPlace()
{
    // The host outlives the score, whose rows refer to editors on it.
    QWidget host;
    TNotationScore score;
    score.RowInsert(true, 0, bwtChordSymbol, 30, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 0, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    auto *upper = new QWidget(&host);
    upper->resize(40, 10);
    auto *lower = new QWidget(&host);
    lower->resize(40, 20);
    score.RowWidgetSet(true, 0, upper);
    score.RowWidgetSet(false, 0, lower);
    score.rowsAboveOrigin = 5;
    score.rowsBelowOrigin = 100;
    score.zoom = 200;
    // The argument is the left edge in score units, and zoom is a percentage: 3 units at 200 give
    // x = 6 pixels. Vertically an editor is centred in its row using integer division: (30 - 5) /
    // 2 = 12, so the upper one lands at (29 + 12) * 2 = 82 and the lower one at (100 + 9) * 2 =
    // 218.
    score.RowEditorsPlace(3);
    // Zoom 200: an editor of 10 pixels is 5 units high; row 0 above starts at 5 + 24.
    QCOMPARE(upper->pos(), QPoint(6, (29 + (30 - 5) / 2) * 2));
    QCOMPARE(lower->pos(), QPoint(6, (100 + (28 - 10) / 2) * 2));
}

// A margin grows when its rows need more room and is otherwise left alone: the top rises from 10
// to 62, while the single row of 28 below fits within 90.
void tst_NotationScoreRows::systemMarginsFit()
{
    TNotationScore score;
    score.systemMarginTop = 10;
    score.systemMarginBottom = 90;
    score.RowInsert(true, 0, bwtChordSymbol, 24, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 0, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    score.SystemMarginsFitRows();
    QCOMPARE(score.systemMarginTop, 24 + 4 + 20 + 4 + 10);
    // A larger margin stays.
    QCOMPARE(score.systemMarginBottom, 90);
}

void tst_NotationScoreRows::currentRowFill_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("offsets");
    // A 4/4 bar: a quarter, two eighths of which the second is a rest, two quarters; the
    // row already holds a label at 4,800.
    QTest::newRow("notes") << int(AllNotes) << QList<int>{0, 2400, 4800, 7200};
    QTest::newRow("notes and rests") << int(AllNotesAndRests) << QList<int>{0, 2400, 3600, 4800, 7200};
    // A midpoint is expected between two notes that follow each other directly: 1200 between 0 and
    // 2400, 6000 between 4800 and 7200. The rest at 3600 parts the notes at 2400 and 4800, so
    // nothing goes there, and the 4800 listed is the label already present.
    QTest::newRow("between notes") << int(BetweenNotes) << QList<int>{1200, 4800, 6000};
    QTest::newRow("each beat") << int(EachBeat) << QList<int>{0, 2400, 4800, 7200};
    QTest::newRow("each half beat") << int(EachBeatAndSubdivision)
                                    << QList<int>{0, 1200, 2400, 3600, 4800, 6000, 7200, 8400};
    // The start of the bar adds 0; 4800 is the earlier label, which a fill must keep.
    QTest::newRow("bar start") << int(BarStart) << QList<int>{0, 4800};
}

void tst_NotationScoreRows::currentRowFill()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, offsets);
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 8 8r 4 4"), QStringLiteral("1")});
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    // In several modes the fill reaches this offset too. The expected lists name 4800 once, so an
    // occupied place must not get a second widget.
    widgetAdd(score, 0, 4800, false, 1, bwtLabel);
    int height = 0;
    int width = 0;
    score.Layout(height, width);

    // CurrentRowFill works on the current row, so row 1 is selected first. Row 0 has the same type
    // and must still end up empty.
    score.CurrentRowSet(false, 1);
    score.CurrentRowFill(bwtLabel, mode);
    QList<int> filled;
    for (const TNotationBarWidget *widget : score.RowWidgets(false, 1)) {
        // The table describes bar 0, so widgets in bar 1 are left out of the comparison. The
        // offsets are gathered in list order, which means the check covers their order as well.
        if (widget->barIndex == 0) {
            QCOMPARE(widget->WidgetType(), int(bwtLabel));
            filled.append(widget->offset);
        }
    }
    QCOMPARE(filled, offsets);
    // Every widget knows its bar, and the other row stays empty.
    for (const TNotationBarWidget *widget : score.RowWidgets(false, 1))
        QCOMPARE(score.BarAt(widget->barIndex)->WidgetIndex(widget) >= 0, true);
    QVERIFY(score.RowWidgets(false, 0).isEmpty());
}

// QTEST_MAIN creates a QApplication because QtWidgets is in use, and the QWidget objects in these
// tests need one. The moc output is included below because the Q_OBJECT class is defined in a
// source file rather than a header.
QTEST_MAIN(tst_NotationScoreRows)
#include "tst_notation_score_rows.moc"

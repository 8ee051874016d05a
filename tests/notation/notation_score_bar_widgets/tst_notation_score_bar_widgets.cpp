/*
 * Runs a score's bar widgets through loading, cursor placement, removal, the entry prompt,
 * highlighting and the library builders, using real score objects and no mocks. A test typically
 * fills bars with scoreBarsFill, inserts rows or widgets on one side of the staff, calls a single
 * score method and reads back the rows, widget places and flags. Rows and widgets are stored apart
 * and tied by side and row index, so many checks look at both after one call. Places are given as
 * bar index and tick offset, and in these bars of quarter notes the offsets step by 2400. Where a
 * builder or loader has to match a row's type with its widgets, the expected log text is part of
 * the test.
 */
#include "../notation_score_rows/score_widgets_fixture.h"

#include "core/int_text_list.h"
#include "notation/bar/widgets/notation_bar_library_combo.h"
#include "notation/bar/widgets/notation_bar_library_edit.h"
#include "notation/options/notation_content_options.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_division.h"
#include "notation/system/notation_system.h"

#include <QtCore/QStringListModel>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationMouseModeNS;

// Each slot builds its own score, so the slots can run alone and in any order. Qt Test calls a
// slot ending in _data first and then runs the slot of the same name once per table row, so the
// column names and types there must match the QFETCH lines.
class tst_NotationScoreBarWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadedFixesSingleRowType();
    void loadedMixedRowOnlyLogs();
    void loadedDropsWidgetsOutsideRows();
    void loadedBuildsRowsFromWidgets();
    void loadedSkipsRowGap();
    void atCursor_data();
    void atCursor();
    void atCursorReturnsEditableWidget();
    void remove();
    void ofEditor();
    void prompt_data();
    void prompt();
    void choiceHighlight();
    void entryModeNames_data();
    void entryModeNames();
    void selectedMeasuresApply();
    void selectedMeasuresFromHighlight();
    void libraryCombosAdd();
    void libraryButtonsAdd_data();
    void libraryButtonsAdd();
    void libraryEditsAdd();
};

// The row is stored as bwtLabel while both of its widgets are bwtChordSymbol. As the widgets agree
// with each other, loading takes their type for the row. The sizes belonged to the old type, so
// height goes from 20 to 28 and the minimum width and editor height go to 0, while the alignment,
// the row's editor and the widgets themselves stay.
void tst_NotationScoreBarWidgets::loadedFixesSingleRowType()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    score.RowInsert(false, 0, bwtLabel, 20, 7, TNotationAlignNS::AlignLeft);
    // A measured height other than 0 is set so that the later check for 0 proves a reset and not
    // just an untouched default.
    score.RowMeasuredHeightSet(false, 0, 33);
    QWidget *editor = new QWidget;
    score.RowWidgetSet(false, 0, editor);
    widgetAdd(score, 0, 0, false, 0, bwtChordSymbol);
    widgetAdd(score, 1, 0, false, 0, bwtChordSymbol);
    // The message has to be announced before the call that logs it. Qt Test compares the whole
    // text and fails the test if it never arrives, so a change of wording in BarWidgetsLoaded must
    // be made here too.
    QTest::ignoreMessage(QtInfoMsg,
                         "BarWidgetsLoaded: Notation fixing row0 widget type: above=false widgets=bwtChordSymbol rowtyp=bwtLabel");
    score.BarWidgetsLoaded();
    const TNotationWidgetRow &row = score.Row(false, 0);
    QCOMPARE(row.widgetType, bwtChordSymbol);
    QCOMPARE(row.height, 28);
    QCOMPARE(row.minWidth, 0);
    QCOMPARE(row.editorHeight, 0);
    QCOMPARE(row.noteAlign, int(TNotationAlignNS::AlignLeft));
    QCOMPARE(row.rowEditor, editor);
    QCOMPARE(widgetPlaces(score).size(), 2);
}

// With widgets of different types in one row there is no single type to take over. The first
// widget is a chord symbol and the one at 2400 is a label, which is the pair named in the log, and
// the stored row keeps its type and its height of 20.
void tst_NotationScoreBarWidgets::loadedMixedRowOnlyLogs()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    // Two rows above are not examined.
    score.RowInsert(true, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 0, bwtChordSymbol);
    widgetAdd(score, 0, 2400, false, 0, bwtLabel);
    widgetAdd(score, 0, 4800, false, 0, bwtChordSymbol);
    // This chord symbol sits in a label row and would turn that row into bwtChordSymbol if the
    // upper side were handled like a single row. The last check shows that both upper rows stay
    // labels.
    widgetAdd(score, 0, 0, true, 0, bwtChordSymbol);
    QTest::ignoreMessage(QtInfoMsg, "BarWidgetsLoaded: Notation has mixed types of widgets: above=false "
                                    "first=bwtChordSymbol mixed=bwtLabel rowtyp=bwtLabel");
    score.BarWidgetsLoaded();
    QCOMPARE(rowTypes(score, false), QList<int>{bwtLabel});
    QCOMPARE(score.Row(false, 0).height, 20);
    QCOMPARE(rowTypes(score, true), (QList<int>{bwtLabel, bwtLabel}));
}

// Once a row is stored, a widget must lie in an existing row to survive loading. Only row 0 below
// exists here, so the widget in row 3 below goes, and so does the one above, where there are no
// rows at all. Neither widget causes a row to be made.
void tst_NotationScoreBarWidgets::loadedDropsWidgetsOutsideRows()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 0, bwtLabel);
    widgetAdd(score, 0, 2400, false, 3, bwtLabel);
    widgetAdd(score, 1, 0, true, 0, bwtChordSymbol);
    QTest::ignoreMessage(QtWarningMsg, "BarWidgetsLoaded: dropping widget outside the rows: bar=0 offset=2400 "
                                       "above=false row=3 type=bwtLabel");
    QTest::ignoreMessage(QtWarningMsg, "BarWidgetsLoaded: dropping widget outside the rows: bar=1 offset=0 "
                                       "above=true row=0 type=bwtChordSymbol");
    score.BarWidgetsLoaded();
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{0, 0, false, 0})});
    QCOMPARE(rowTypes(score, false), QList<int>{bwtLabel});
    QCOMPARE(score.RowCount(true), 0);
}

// With no stored rows on either side, loading derives them from the widgets. The first widget met
// in a row sets its type: row 0 below gets bwtChordSymbol from bar 1 offset 0, and the label at
// 2400 is only logged. All four widgets remain, the odd one included.
void tst_NotationScoreBarWidgets::loadedBuildsRowsFromWidgets()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    widgetAdd(score, 0, 0, true, 0, bwtChordSymbol);
    widgetAdd(score, 0, 0, false, 1, bwtLabelFiguredBass);
    widgetAdd(score, 1, 0, false, 0, bwtChordSymbol);
    widgetAdd(score, 1, 2400, false, 0, bwtLabel);
    QTest::ignoreMessage(QtInfoMsg, "BarWidgetsLoaded: Notation has mixed types of widgets: above=false row=0 "
                                    "first=bwtChordSymbol mixed=bwtLabel");
    score.BarWidgetsLoaded();
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtLabelFiguredBass}));
    QCOMPARE(rowTypes(score, true), QList<int>{bwtChordSymbol});
    // The height for the same widget type depends on the side: a chord symbol row gets 28 below
    // and 24 above.
    QCOMPARE(score.Row(false, 0).height, 28);
    QCOMPARE(score.Row(true, 0).height, 24);
    for (bool above : {false, true}) {
        for (int n = 0; n < score.RowCount(above); ++n) {
            QCOMPARE(score.Row(above, n).noteAlign, int(TNotationAlignNS::AlignCenter));
            QCOMPARE(score.Row(above, n).minWidth, 0);
        }
    }
    QVERIFY(score.Row(false, 1).height > 0);
    QCOMPARE(widgetPlaces(score).size(), 4);
}

// Rows are built from index 0 upwards without holes. Widgets in rows 1 and 2 with nothing in row 0
// therefore give no rows at all.
void tst_NotationScoreBarWidgets::loadedSkipsRowGap()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    widgetAdd(score, 0, 0, false, 1, bwtChordSymbol);
    widgetAdd(score, 0, 0, false, 2, bwtLabel);
    score.BarWidgetsLoaded();
    QCOMPARE(score.RowCount(false), 0);
    QCOMPARE(score.RowCount(true), 0);
    // Without stored rows nothing is dropped.
    QCOMPARE(widgetPlaces(score).size(), 2);
}

// The cursor stands at tick 2400 in every case, and only the column under it and the delete mode
// change. A closing column counts only when it lies after the cursor: 4800 gives a widget, 2400
// does not.
void tst_NotationScoreBarWidgets::atCursor_data()
{
    QTest::addColumn<int>("columnKind");
    QTest::addColumn<int>("columnOffset");
    QTest::addColumn<bool>("deleteMode");
    QTest::addColumn<bool>("made");
    QTest::newRow("note column") << NotationDivisionEvents << 2400 << false << true;
    QTest::newRow("delete mode") << NotationDivisionEvents << 2400 << true << false;
    // The kind just below NotationDivisionEvents is refused even though its offset equals the
    // cursor's tick, so the kind alone decides here.
    QTest::newRow("header column") << NotationDivisionEvents - 1 << 2400 << false << false;
    QTest::newRow("closing column after the cursor") << NotationDivisionBarEnd << 4800 << false << true;
    QTest::newRow("closing column at the cursor") << NotationDivisionBarEnd << 2400 << false << false;
}

void tst_NotationScoreBarWidgets::atCursor()
{
    QFETCH(int, columnKind);
    QFETCH(int, columnOffset);
    QFETCH(bool, deleteMode);
    QFETCH(bool, made);
    THostedScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    score.RowInsert(true, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 1, bwtLibraryEdit, 20, 0, TNotationAlignNS::AlignCenter);
    // The second upper row is made current, so the checks below can tell the current row's type
    // and index from those of row 0.
    score.CurrentRowSet(true, 1);
    score.deleteMode = deleteMode;
    // The cursor holds only the address of this column, so the column must stay alive through the
    // call to BarWidgetAtCursor.
    TNotationDivision column;
    column.kind = columnKind;
    column.offset = columnOffset;
    score.cursor.bar = score.BarAt(1);
    score.cursor.barIndex = 1;
    score.cursor.ticks = 2400;
    score.cursor.division = &column;

    TNotationBarWidget *widget = score.BarWidgetAtCursor();
    QCOMPARE(widget != nullptr, made);
    if (!made) {
        // A refusal must leave nothing behind, so the score is checked for widgets as well as the
        // returned pointer.
        QVERIFY(widgetPlaces(score).isEmpty());
        return;
    }
    QCOMPARE(widget->WidgetType(), int(bwtLibraryEdit));
    // The new widget takes the cursor's tick and not the column's offset. In the closing column
    // case the column is at 4800 and the widget still lands at 2400.
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{1, 2400, true, 1})});
    QCOMPARE(widget->barIndex, 1);
    QVERIFY(widget->editor);
    QCOMPARE(widget->editor->parentWidget(), &score.host);
}

// Follows one place through three calls: the first makes the widget, the second finds it but gives
// null because it is not editable, and the third returns the same pointer once it is. The count of
// 1 shows that no call stacked a second widget there.
void tst_NotationScoreBarWidgets::atCursorReturnsEditableWidget()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    score.RowInsert(false, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.CurrentRowSet(false, 0);
    laidOut(score);
    cursorAt(score, 0, 2400);
    TNotationBarWidget *made = score.BarWidgetAtCursor();
    QVERIFY(made);
    // A widget that is there already is returned only when the student may edit it.
    QVERIFY(!score.BarWidgetAtCursor());
    made->EditableSet(true);
    QCOMPARE(score.BarWidgetAtCursor(), made);
    QCOMPARE(score.BarAt(0)->WidgetCount(), 1);
    // No current row: nothing is made.
    score.CurrentRowSet(false, 4);
    // Moving to a tick without a widget makes sure that the null comes from the missing row and
    // not from the widget already at 2400.
    cursorAt(score, 0, 4800);
    QVERIFY(!score.BarWidgetAtCursor());
}

// Removal goes by the widget's bar index and offset, and returns false when nothing is found
// there.
void tst_NotationScoreBarWidgets::remove()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    widgetAdd(score, 0, 0, false, 0, bwtLabel);
    TNotationBarWidget *widget = widgetAdd(score, 1, 2400, false, 0, bwtLabel);
    TNotationBarWidget *stray = barWidgetCreate(bwtLabel);
    // The score has two bars, so index 5 is out of range. Afterwards the index is valid but offset
    // 4800 in bar 1 holds no widget, which covers the two ways a lookup can miss. A refused widget
    // still belongs to the caller, hence the delete.
    stray->barIndex = 5;
    QVERIFY(!score.BarWidgetRemove(stray));
    stray->barIndex = 1;
    stray->offset = 4800;
    QVERIFY(!score.BarWidgetRemove(stray));
    delete stray;
    QVERIFY(score.BarWidgetRemove(widget));
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{0, 0, false, 0})});
}

// An editor is looked up in the current row only, apart from Roman numeral entry. The second
// editor belongs to row 1 while row 0 is current, so the same pointer gives null in
// EditingJazzChords and its widget in EditingFiguredChords.
void tst_NotationScoreBarWidgets::ofEditor()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    score.RowInsert(false, 0, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    QWidget host;
    TNotationBarWidget *first = widgetAdd(score, 0, 0, false, 0, bwtChordSymbol);
    TNotationBarWidget *second = widgetAdd(score, 0, 0, false, 1, bwtChordSymbol);
    first->editor = new QWidget(&host);
    second->editor = new QWidget(&host);
    score.CurrentRowSet(false, 0);
    score.mouseMode = EditingJazzChords;
    QCOMPARE(score.BarWidgetOfEditor(first->editor), first);
    QVERIFY(!score.BarWidgetOfEditor(second->editor));
    // The host is the parent of both editors but is no widget's editor itself, so a match must be
    // on the editor and not on its surroundings.
    QVERIFY(!score.BarWidgetOfEditor(&host));
    QVERIFY(!score.BarWidgetOfEditor(nullptr));
    // Roman-numeral entry answers in the row after the current one too.
    score.mouseMode = EditingFiguredChords;
    QCOMPARE(score.BarWidgetOfEditor(second->editor), second);
}

void tst_NotationScoreBarWidgets::prompt_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("centre");
    QTest::newRow("above, centred") << true << true;
    QTest::newRow("below, centred") << false << true;
    QTest::newRow("below, whole system") << false << false;
}

// The prompt is a vertical line at the cursor that covers the half of the system next to the
// current row, or the whole system when it is not centred. Take a system 200 high with its middle
// at 90: above gives 0 to 90, below gives 90 to 200, and uncentred gives 0 to 200.
void tst_NotationScoreBarWidgets::prompt()
{
    QFETCH(bool, above);
    QFETCH(bool, centre);
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    // A second call adds a second part, which gives the system a middle between parts to measure.
    scoreBarsFill(score, {QStringLiteral("1")});
    score.RowInsert(above, 0, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    score.CurrentRowSet(above, 0);
    laidOut(score);
    cursorAt(score, 0, 2400);
    QVERIFY(score.cursor.division);

    score.BarWidgetPrompt(centre);
    const int top = score.SystemTop(0, false);
    const int bottom = score.SystemBottom(0, false);
    const int middle = score.PartsMiddleY();
    // If the middle fell on an edge, a half line could equal the whole one and the comparisons
    // below would prove nothing.
    QVERIFY(middle > 0 && middle < bottom - top);
    QCOMPARE(score.prompt->duration, -8);
    QCOMPARE(score.prompt->lineTop, centre && !above ? middle : 0);
    QCOMPARE(score.prompt->lineBottom, centre && above ? middle : bottom - top);
    QCOMPARE(score.prompt->x, score.BarAt(0)->x + score.cursor.division->x);
    // The prompt's y is the system's top, so lineTop and lineBottom are distances from there and
    // not score positions.
    QCOMPARE(score.prompt->y, top);
    QVERIFY(score.prompt->placed);

    // A widget the student may not edit takes the place: the prompt goes.
    widgetAdd(score, 0, 2400, above, 0, bwtLabel);
    score.BarWidgetPrompt(centre);
    QVERIFY(!score.prompt->placed);
}

// Setting the highlight repaints only on a change: on, on, off gives 1, 1 and 2 updates.
void tst_NotationScoreBarWidgets::choiceHighlight()
{
    THostedScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    laidOut(score);
    QVERIFY(score.SystemCount() > 0);
    // Filling and laying out may already have asked for updates, so the count starts again here.
    score.updates = 0;
    score.ChoiceHighlightSet(true);
    QCOMPARE(score.System(0)->backgroundColor, notationHighlightColor());
    QCOMPARE(score.updates, 1);
    score.ChoiceHighlightSet(true);
    QCOMPARE(score.updates, 1);
    score.ChoiceHighlightSet(false);
    QCOMPARE(score.System(0)->backgroundColor, QColor(Qt::transparent));
    QCOMPARE(score.updates, 2);
}

void tst_NotationScoreBarWidgets::entryModeNames_data()
{
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<QList<int>>("modes");
    QTest::newRow("without figured bass")
        << false << QList<int>{EditingChords, EditingNotes, EditingFiguredChords, EditingJazzChords, SelectToPlay};
    QTest::newRow("with figured bass") << true
                                       << QList<int>{EditingChords, EditingNotes, EditingFiguredChords,
                                                     EditingFiguredBass, EditingJazzChords, SelectToPlay};
}

// The figured bass mode is the only entry that depends on the flag, and it stands between Roman
// numerals and jazz chords. Asking for its text when it is left out gives an empty string. The
// order of the values is checked too.
void tst_NotationScoreBarWidgets::entryModeNames()
{
    QFETCH(bool, figuredBass);
    QFETCH(QList<int>, modes);
    const TIntTextList names = TNotationScore::EntryModeNames(figuredBass);
    QCOMPARE(names.values(), modes);
    QCOMPARE(names.textOf(EditingChords), QStringLiteral("Notate"));
    QCOMPARE(names.textOf(EditingFiguredChords), QStringLiteral("Chord symbols - Roman numerals"));
    QCOMPARE(names.textOf(EditingFiguredBass),
             figuredBass ? QStringLiteral("Chord symbols - Figured bass") : QString());
}

// The text is read as pairs of part index and measure index. In "0,1,5" the pair 0,1 marks measure
// 1 of part 0, and the 5 has no partner and is ignored.
void tst_NotationScoreBarWidgets::selectedMeasuresApply()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    scoreBarsFill(score, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    score.librarySelectedMeasures = QStringLiteral("0,1,5");
    score.LibrarySelectedMeasuresApply();
    for (int p = 0; p < 2; ++p) {
        for (int m = 0; m < 3; ++m)
            QCOMPARE(score.Part(p)->MeasureAt(m)->highlighted, p == 0 && m == 1);
    }
    QCOMPARE(score.Part(0)->MeasureAt(1)->backgroundColor, notationHighlightColor());
    // Measures are marked on the measures themselves and are not entered in the list of
    // highlighted symbols.
    QCOMPARE(score.highlightedSymbols.Count(), 0);

    // The pairs are 2,0 with a part that does not exist, 1,3 with a measure past the last index 2,
    // and 1,2, which is good. A bad pair is logged and skipped, and the reading goes on to the
    // next.
    score.librarySelectedMeasures = QStringLiteral("2,0,1,3,1,2");
    QTest::ignoreMessage(QtWarningMsg, "LibrarySelectedMeasuresApply: Unexpected part index 2");
    QTest::ignoreMessage(QtWarningMsg, "LibrarySelectedMeasuresApply: Unexpected measure index 3 for part index 1");
    score.LibrarySelectedMeasuresApply();
    QVERIFY(score.Part(1)->MeasureAt(2)->highlighted);
}

// The way back from highlighted measures to text, listed by part and then by measure. With true
// the parts all count. With false only part 1 is listed, the one made editable above, so 0,1 falls
// away and 1,0,1,1 remains.
void tst_NotationScoreBarWidgets::selectedMeasuresFromHighlight()
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("1"), QStringLiteral("1")});
    scoreBarsFill(score, {QStringLiteral("1"), QStringLiteral("1")});
    score.Part(1)->editable = true;
    score.librarySelectedMeasures = QStringLiteral("0,1,1,0,1,1");
    score.LibrarySelectedMeasuresApply();
    // Emptied so that the text compared next can only have been rebuilt from the highlighted
    // measures.
    score.librarySelectedMeasures.clear();
    score.LibrarySelectedMeasuresFromHighlight(true);
    QCOMPARE(score.librarySelectedMeasures, QStringLiteral("0,1,1,0,1,1"));
    score.LibrarySelectedMeasuresFromHighlight(false);
    QCOMPARE(score.librarySelectedMeasures, QStringLiteral("1,0,1,1"));
}

void tst_NotationScoreBarWidgets::libraryCombosAdd()
{
    THostedScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("1")});
    score.RowInsert(true, 0, bwtChordSymbol, 24, 20, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, true, 0, bwtChordSymbol);
    TNotationContentOptions options;
    // Picks the side the builder works on: 0 is above, while libraryEditsAdd uses 1 for below.
    // Entries of the other side are passed over.
    options.noteTextVAlign = 0;
    options.noteTextHAlign = TNotationAlignNS::AlignLeft;
    options.noteTextComboFirst = true;
    options.noteTextLines = QStringLiteral("one\n\ntwo\nthree");
    // An entry lists bar index, above, row, offset, type, checked state and text. Its row is 0,
    // yet the combos end up in row 1 because the chord row already holds that place.
    options.barWidgets = {
        {0, true, 0, 2400, bwtLibraryCombo, false, QStringLiteral("two")},
        {1, true, 0, 0, bwtLibraryCombo, false, QString()},
        // Another side or kind is not this builder's.
        {1, false, 0, 0, bwtLibraryCombo, false, QString()},
        {0, true, 0, 4800, bwtLibraryEdit, false, QString()},
    };
    score.LibraryCombosAdd(options, false, -1);

    // The combo row stands after the chord row.
    QCOMPARE(rowTypes(score, true), (QList<int>{bwtChordSymbol, bwtLibraryCombo}));
    QCOMPARE(score.RowCount(false), 0);
    const TNotationWidgetRow &row = score.Row(true, 1);
    QCOMPARE(row.noteAlign, int(TNotationAlignNS::AlignLeft));
    QVERIFY(row.height > 0);
    QVERIFY(row.minWidth > 0);
    // Adding the widgets also makes their row the current one, so entry can go on there directly.
    QVERIFY(score.currentRowAbove);
    QCOMPARE(score.currentRow, 1);
    QVERIFY(score.libraryTextModel);
    // The empty line in noteTextLines gives no item, so four lines become three choices.
    QCOMPARE(score.libraryTextModel->stringList(), (QStringList{"one", "two", "three"}));
    const QList<TNotationBarWidget *> combos = score.RowWidgets(true, 1);
    QCOMPARE(combos.size(), 2);
    for (TNotationBarWidget *widget : combos) {
        auto *combo = dynamic_cast<TNotationBarLibraryCombo *>(widget);
        QVERIFY(combo);
        QVERIFY(combo->firstIfEmpty);
        QVERIFY(combo->editor);
    }
    QCOMPARE(combos.at(0)->barIndex, 0);
    QCOMPARE(combos.at(0)->offset, 2400);

    // Showing the texts: the combos start on their entry's item, first-if-empty off.
    THostedScore shown;
    // This score has no chord row, so the combo row becomes row 0. It also has a single bar while
    // the options still name bar 1, and only the combo in bar 0 is looked at.
    scoreBarsFill(shown, {QStringLiteral("4 4 4 4")});
    shown.LibraryCombosAdd(options, true, -1);
    QCOMPARE(rowTypes(shown, true), QList<int>{bwtLibraryCombo});
    auto *combo = dynamic_cast<TNotationBarLibraryCombo *>(shown.RowWidgets(true, 0).at(0));
    QVERIFY(combo);
    QVERIFY(!combo->firstIfEmpty);
    QCOMPARE(combo->Text(), QStringLiteral("two"));
}

void tst_NotationScoreBarWidgets::libraryButtonsAdd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("applyStates");
    QTest::newRow("check boxes") << int(bwtLibraryCheckBox) << true;
    QTest::newRow("check boxes, states not applied") << int(bwtLibraryCheckBox) << false;
    QTest::newRow("radios") << int(bwtLibraryRadio) << true;
}

// One body serves both button builders. The new row goes after the rows already there, even after
// row 0, which holds no widgets, so the buttons are found in row 2.
void tst_NotationScoreBarWidgets::libraryButtonsAdd()
{
    QFETCH(int, type);
    QFETCH(bool, applyStates);
    THostedScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    score.RowInsert(false, 0, bwtLabelFiguredBass, 28, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtChordSymbol, 28, 20, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 1, bwtChordSymbol);
    TNotationContentOptions options;
    options.barWidgets = {
        {0, false, 0, 0, TNotationBarWidgetType(type), true, QStringLiteral("a")},
        {0, false, 0, 2400, TNotationBarWidgetType(type), false, QStringLiteral("b")},
    };
    // Switched on beforehand because adding buttons has to leave delete mode, which is checked
    // below.
    score.deleteMode = true;
    if (type == bwtLibraryRadio)
        score.LibraryRadiosAdd(options, applyStates);
    else
        score.LibraryCheckBoxesAdd(options, applyStates);
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtLabelFiguredBass, bwtChordSymbol, type}));
    QCOMPARE(score.currentRow, 2);
    QVERIFY(!score.currentRowAbove);
    QVERIFY(!score.deleteMode);
    const QList<TNotationBarWidget *> buttons = score.RowWidgets(false, 2);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->WidgetType(), type);
    // The first entry is stored as checked, so its button shows whether the states were applied:
    // true with applyStates, false without. The second is stored unchecked and stays so either
    // way.
    QCOMPARE(buttons.at(0)->Checked(), applyStates);
    QCOMPARE(buttons.at(1)->Checked(), false);
    // The chord keeps its row.
    QCOMPARE(score.RowWidgets(false, 1).size(), 1);
}

// Text boxes take their alignment from noteTextEditHAlign, a different option from the
// noteTextHAlign used for the combos.
void tst_NotationScoreBarWidgets::libraryEditsAdd()
{
    THostedScore score;
    scoreBarsFill(score, {QStringLiteral("4 4 4 4")});
    TNotationContentOptions options;
    options.noteTextVAlign = 1;
    options.noteTextEditHAlign = TNotationAlignNS::AlignRight;
    options.noteTextEditMWidth = 4;
    options.barWidgets = {{0, false, 0, 2400, bwtLibraryEdit, false, QString()}};
    score.LibraryEditsAdd(options);
    const int narrow = score.Row(false, 0).minWidth;
    QCOMPARE(rowTypes(score, false), QList<int>{bwtLibraryEdit});
    // With value(0) an empty list gives a null pointer, so a builder that adds nothing fails at
    // the QVERIFY below and does not stop the program on a bad index.
    auto *edit = dynamic_cast<TNotationBarLibraryEdit *>(score.RowWidgets(false, 0).value(0));
    QVERIFY(edit);
    QCOMPARE(edit->textAlign, int(TNotationAlignNS::AlignRight));
    QCOMPARE(edit->offset, 2400);
    // A wider text box makes a wider row.
    THostedScore wide;
    scoreBarsFill(wide, {QStringLiteral("4 4 4 4")});
    // Only the comparison is fixed and no exact width: 20 has to give a larger minimum width than
    // 4 did.
    options.noteTextEditMWidth = 20;
    wide.LibraryEditsAdd(options);
    QVERIFY(wide.Row(false, 0).minWidth > narrow);
}

// The macro supplies main() and the application object that widgets need before they can be
// created. The moc file is included after it because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(tst_NotationScoreBarWidgets)
#include "tst_notation_score_bar_widgets.moc"

/*
 * Exercises TTableWidget, a table whose rows carry integer keys: filling and refilling, check
 * boxes, row edits, the current cell, sizes, tool tips and mouse drags. Small helpers build a
 * value list from integers, read a column back as integers and select rows, so the expectations
 * can be written as plain lists. The tests share no table, as each builds its own on the stack,
 * and so they do not depend on their order. Where a result depends on polish, layout or mouse
 * positions, the table is shown and the test waits until its window is exposed.
 */
#include "widget/value/table_widget.h"

#include "core/int_text_list.h"
#include "widget/delegates/size_hint_cache_delegate.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

namespace {

// The text is derived from the value, so 5 becomes "Item 5". Order and duplicates are kept; the
// "value twice" row of refill_data relies on that.
TIntTextList valueList(const QList<int> &values)
{
    TIntTextList list;
    for (int value : values)
        list.add(value, QStringLiteral("Item %1").arg(value));
    return list;
}

// Gives one entry per row: a row without a cell in this column is not skipped but reads as the
// table's default value.
QList<int> columnValues(const TTableWidget &table, int column)
{
    QList<int> values;
    for (int row = 0; row < table.rowCount(); ++row)
        values.append(table.cellValue(row, column));
    return values;
}

// Works on the selection model, so the current cell stays where it is. Select without Clear adds
// each row to the ones before, in the order given, and Rows widens the index in column 0 to the
// whole row.
void selectRows(QTableWidget &table, const QList<int> &rows)
{
    table.clearSelection();
    for (int row : rows)
        table.selectionModel()->select(table.model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// QtTest runs the private slots. A slot named after a test with _data added fills its table, and
// the test then runs once per row, so the two names must stay in step.
class TTableWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refill_data();
    void refill();
    void refillReportsOnlyTheNewCell();
    void refillKeepsOtherColumns();
    void refillKeepsChecksByValue();
    void missingCellsReadAsDefault();
    void cellChecks();
    void editRows();
    void nextUnselectedValue_data();
    void nextUnselectedValue();
    void reselectLater();
    void reselectForgetsRemovedItems_data();
    void reselectForgetsRemovedItems();
    void defaultRowSize_data();
    void defaultRowSize();
    void resizeFitsRowsFirst_data();
    void resizeFitsRowsFirst();
    void sizeHint();
    void columnWidths();
    void toolTips();
    void dragDoesNotSelect();
};

void TTableWidgetTest::refill_data()
{
    QTest::addColumn<QList<int>>("before");
    // The key value of the current row before the refill; none when before holds no such value.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("value");
    // A value equal to noValue asks for no particular row. The choice then goes to the current
    // value, next to the default value and last to the first row. With 6 against 0 the value is a
    // real request and wins over the current value 4.
    QTest::addColumn<int>("noValue");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("empty list") << QList<int>{1, 2} << 2 << 0 << QList<int>{} << 0 << 0 << -1;
    QTest::newRow("keeps the current value") << QList<int>{5, 12} << 12 << 0 << QList<int>{3, 12, 4} << 0 << 0
                                             << 1;
    QTest::newRow("current value gone: first") << QList<int>{5, 12} << 12 << 0 << QList<int>{3, 4} << 0 << 0 << 0;
    QTest::newRow("nothing current: the default value") << QList<int>{} << -99 << 7 << QList<int>{5, 7, 9} << 0
                                                        << 0 << 1;
    QTest::newRow("nothing current, default absent: first") << QList<int>{} << -99 << 7 << QList<int>{5, 9} << 0
                                                            << 0 << 0;
    QTest::newRow("value above noValue") << QList<int>{4, 5} << 4 << 0 << QList<int>{4, 5, 6} << 6 << 0 << 2;
    // Row 2 is expected, not row 0. This differs from rowOfValue, which answers with the first
    // match.
    QTest::newRow("value twice: the later entry") << QList<int>{} << -99 << 0 << QList<int>{5, 1, 5} << 5 << 0
                                                  << 2;
}

void TTableWidgetTest::refill()
{
    QFETCH(QList<int>, before);
    QFETCH(int, current);
    QFETCH(int, defaultValue);
    QFETCH(QList<int>, after);
    QFETCH(int, value);
    QFETCH(int, noValue);
    QFETCH(int, expectedRow);

    TTableWidget table;
    table.setDefaultValue(defaultValue);
    // A key column other than 0 shows that the fill adds the columns in front of it too: the new
    // table has none, and afterwards it has three.
    const int column = 2;
    table.setValueList(valueList(before), 0, 0, false, column);
    // The -99 of the data rows is not in their empty list, so indexOf gives -1 and no cell is
    // current. For 12 in {5, 12} it gives row 1.
    table.setCurrentCell(int(before.indexOf(current)), column);

    // The returned row is the one made current, or -1 when the new list is empty.
    QCOMPARE(table.setValueList(valueList(after), value, noValue, false, column), expectedRow);
    QCOMPARE(table.currentRow(), expectedRow);
    QCOMPARE(table.rowCount(), after.size());
    // The column count always grows to include the key column.
    QCOMPARE(table.columnCount(), column + 1);
    QCOMPARE(columnValues(table, column), after);
    // With an empty list nothing is current, and currentColumn would be -1 instead of the key
    // column.
    if (expectedRow >= 0)
        QCOMPARE(table.currentColumn(), column);
}

// Value 12 moves from row 1 to row 2, so the current row follows it. Listeners should hear of that
// one move and of none of the cells rewritten on the way.
void TTableWidgetTest::refillReportsOnlyTheNewCell()
{
    TTableWidget table;
    table.setValueList(valueList({5, 12, 7}));
    table.setCurrentCell(1, 0);
    // The spies start after the first fill and the first move, so they count the second fill
    // alone.
    QSignalSpy itemChanged(&table, &QTableWidget::itemChanged);
    QSignalSpy cellChanged(&table, &QTableWidget::currentCellChanged);
    QList<bool> updatesDuringRefill;
    QList<int> cursorsDuringRefill;
    // The model still emits dataChanged while the table keeps itemChanged back, which makes it a
    // probe into the middle of the refill. The -1 means no override cursor and matches no cursor
    // shape.
    connect(table.model(), &QAbstractItemModel::dataChanged, &table, [&] {
        updatesDuringRefill.append(table.updatesEnabled());
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorsDuringRefill.append(cursor ? int(cursor->shape()) : -1);
    });
    // The form's handler runs once the guards are gone.
    bool guardsGoneInHandler = false;
    connect(&table, &QTableWidget::currentCellChanged, &table, [&] {
        guardsGoneInHandler = table.updatesEnabled() && !QGuiApplication::overrideCursor();
    });

    QCOMPARE(table.setValueList(valueList({3, 4, 12}), 0, 0), 2);

    QCOMPARE(itemChanged.count(), 0);
    QCOMPARE(cellChanged.count(), 1);
    // The first two arguments of currentCellChanged are the new row and the new column, so this
    // reads row 2, column 0.
    QCOMPARE(cellChanged.at(0).at(0).toInt(), 2);
    QCOMPARE(cellChanged.at(0).at(1).toInt(), 0);
    QVERIFY(guardsGoneInHandler);
    // Without this check the next two would also pass if the probe had never run.
    QVERIFY(!updatesDuringRefill.isEmpty());
    QVERIFY(!updatesDuringRefill.contains(true));
    QCOMPARE(cursorsDuringRefill, QList<int>(cursorsDuringRefill.size(), int(Qt::WaitCursor)));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TTableWidgetTest::refillKeepsOtherColumns()
{
    TTableWidget table;
    table.setColumnCount(2);
    table.setValueList(valueList({1, 2, 3}));
    // Kept to compare addresses after the refill: a row that stays keeps its item, and only the
    // contents are rewritten.
    QTableWidgetItem *keyCell = table.item(0, 0);
    for (int row = 0; row < 3; ++row)
        table.setCell(row, 1, QStringLiteral("other %1").arg(row), row);

    // Other columns are kept by row position, not by key: "other 1" stays in row 1 although the
    // key there changes from 2 to 9. Row 2 is cut together with its cells.
    table.setValueList(valueList({8, 9}));
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.item(0, 0), keyCell);
    QCOMPARE(columnValues(table, 0), (QList<int>{8, 9}));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("other 1"));

    // Rows that come back are new: the dropped row's cells went with it.
    table.setValueList(valueList({8, 9, 10}));
    QVERIFY(!table.item(2, 1));
}

void TTableWidgetTest::refillKeepsChecksByValue()
{
    TTableWidget table;
    table.setValueList(valueList({1, 2, 3}), 0, 0, true);
    table.setCellChecked(1, 0, true);
    table.setCellChecked(2, 0, true);

    // Checks follow the value, not the row. Values 2 and 3 were checked in rows 1 and 2 and are
    // now in rows 2 and 0. Row 1 loses its check because 4 is new. checkedValues lists them from
    // the top row down, hence 3 before 2.
    table.setValueList(valueList({3, 4, 2}), 0, 0, true);
    QCOMPARE(table.checkedValues(0), (QList<int>{3, 2}));
    QCOMPARE(table.cellCheckState(1, 0), Qt::Unchecked);
    QVERIFY(table.itemCheckable(table.item(1, 0)));
}

void TTableWidgetTest::missingCellsReadAsDefault()
{
    TTableWidget table;
    table.setDefaultValue(-1);
    // Only rows 1 and 2 get an item below; rows 0 and 3 stay without one.
    table.setRowCount(4);
    table.setColumnCount(1);
    table.setCell(1, 0, QStringLiteral("minus one"), -1);
    table.setCell(2, 0, QStringLiteral("five"), 5);

    // Row 0 has no key cell: it holds the default value, before the cell that holds it.
    QCOMPARE(table.rowOfValue(-1, 0), 0);
    QCOMPARE(table.rowOfValue(5, 0), 2);
    QCOMPARE(table.cellValue(0, 0, Qt::UserRole), -1);
    // A row outside the table reads like a missing cell.
    QCOMPARE(table.cellValue(9, 0, Qt::UserRole), -1);
    QCOMPARE(table.currentValue(), -1);
    QCOMPARE(table.currentRowValue(0), -1);
    QCOMPARE(table.currentText(), QString());
    QCOMPARE(table.textOfValue(5, 0), QStringLiteral("five"));
    QCOMPARE(table.textOfValue(6, 0), QString());
    // This call brings its own fallback, so a null item gives 3 and not the table's default of -1.
    QCOMPARE(table.itemValue(nullptr, Qt::UserRole, 3), 3);
    QCOMPARE(table.cellCheckState(3, 0), Qt::Unchecked);

    table.setCurrentValue(5, 0);
    QCOMPARE(table.currentRow(), 2);
    QCOMPARE(table.currentValue(), 5);
    QCOMPARE(table.currentText(), QStringLiteral("five"));
    // A value found in no row clears the current cell instead of leaving row 2 current.
    table.setCurrentValue(42, 0);
    QCOMPARE(table.currentRow(), -1);

    // Cells out of the table are never created.
    QVERIFY(!table.setCell(4, 0, QStringLiteral("x"), 1));
    QCOMPARE(table.rowCount(), 4);
    // Unlike setCell, this one enlarges the table to reach the cell: (5, 2) needs 6 rows and 3
    // columns.
    QVERIFY(table.setCellGrowing(5, 2, QStringLiteral("grown"), 6));
    QCOMPARE(table.rowCount(), 6);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.cellValue(5, 2), 6);
}

void TTableWidgetTest::cellChecks()
{
    TTableWidget table;
    table.setRowCount(2);
    table.setColumnCount(2);
    table.setValueList(valueList({1, 2}), 0, 0, true);
    table.setCellChecked(0, 0, true);

    // Renamed without a check box: still drawn, no longer for the user to change.
    table.replaceValueName(1, QStringLiteral("One"), 0);
    QTableWidgetItem *renamed = table.item(0, 0);
    QCOMPARE(renamed->text(), QStringLiteral("One"));
    QVERIFY(!table.itemCheckable(renamed));
    QCOMPARE(renamed->data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Disabling removes the check state itself, so no box is drawn, whereas the rename above took
    // away only the user's right to change it.
    table.setCellCheckEnabled(1, 0, false);
    QVERIFY(!table.item(1, 0)->data(Qt::CheckStateRole).isValid());
    QVERIFY(!table.itemCheckable(table.item(1, 0)));
    table.setCellCheckEnabled(1, 0, true);
    QVERIFY(table.itemCheckable(table.item(1, 0)));
    // Cell (1, 1) has no item and gets none here. setCellChecked and setCellCheckable below do
    // create missing items.
    table.setCellCheckEnabled(1, 1, true);
    QVERIFY(!table.item(1, 1));

    table.setCellChecked(0, 1, true);
    QVERIFY(table.item(0, 1));
    QVERIFY(table.itemChecked(table.item(0, 1)));
    // A new cell that starts partially checked also gets the tristate flag. Partially checked does
    // not count as checked for itemChecked.
    table.setCellCheckable(1, 1, Qt::PartiallyChecked);
    QVERIFY(table.itemHasFlags(table.item(1, 1), Qt::ItemIsAutoTristate));
    QVERIFY(table.itemCheckable(table.item(1, 1)));
    QCOMPARE(table.cellCheckState(1, 1), Qt::PartiallyChecked);
    QVERIFY(!table.itemChecked(table.item(1, 1)));
    // An existing cell keeps its flags.
    table.setCellCheckable(0, 1, Qt::Unchecked);
    QVERIFY(!table.itemHasFlags(table.item(0, 1), Qt::ItemIsAutoTristate));

    // The last argument false takes the flag away. Item flags limit the user, not the program, so
    // setItemChecked still works on the disabled item.
    table.setCellFlags(0, 1, Qt::ItemIsEnabled, false);
    QVERIFY(!table.itemHasFlags(table.item(0, 1), Qt::ItemIsEnabled));
    table.setItemChecked(table.item(0, 1), false);
    QCOMPARE(table.cellCheckState(0, 1), Qt::Unchecked);
    QVERIFY(!table.itemHasFlags(nullptr, Qt::ItemIsEnabled));
}

void TTableWidgetTest::editRows()
{
    TTableWidget table;
    table.setColumnCount(2);
    table.setValueList(valueList({1, 2, 3}));
    table.setCell(0, 1, QStringLiteral("a"), 10);
    table.setCell(2, 1, QStringLiteral("c"), 30);

    // Whole rows change places: the keys go from 1, 2, 3 to 3, 2, 1, and "a" and "c" move with
    // them.
    table.swapRows(0, 2);
    QCOMPARE(columnValues(table, 0), (QList<int>{3, 2, 1}));
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("c"));
    QCOMPARE(table.item(2, 1)->text(), QStringLiteral("a"));
    // Row 1 has no item in column 1, and that gap moves as well: row 0 ends up without one and "c"
    // goes to row 1.
    table.swapRows(0, 1);
    QVERIFY(!table.item(0, 1));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("c"));
    // Row 7 does not exist, so nothing is swapped.
    table.swapRows(0, 7);
    QCOMPARE(columnValues(table, 0), (QList<int>{2, 3, 1}));

    table.setRowBold(1, true);
    QVERIFY(table.item(1, 0)->font().bold());
    QVERIFY(table.item(1, 1)->font().bold());
    QVERIFY(!table.item(0, 0)->font().bold());
    table.setRowBold(1, false);
    QVERIFY(!table.item(1, 1)->font().bold());

    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The keys are now 2, 3, 1, so row 2 holds 1 and row 0 holds 2. Row order would give {2, 1};
    // the expected list matches the order of selecting. Each row counts once although it has two
    // columns.
    selectRows(table, {2, 0});
    QCOMPARE(table.selectedValues(0), (QList<int>{1, 2}));
}

// The selected and current columns hold zero-based rows, but expected is a key. The keys are 1 to
// 4, so row 3 holds 4. For the last rows, 2 and 3, nothing lies below and the answer is the key of
// row 1, which is 2.
void TTableWidgetTest::nextUnselectedValue_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("expected");

    QTest::newRow("middle rows: the one below") << QList<int>{1, 2} << 1 << 4;
    QTest::newRow("last rows: the one above") << QList<int>{2, 3} << 2 << 2;
    QTest::newRow("every row: the default") << QList<int>{0, 1, 2, 3} << 0 << -5;
    QTest::newRow("nothing selected: the current one") << QList<int>{} << 2 << 3;
    QTest::newRow("current row unselected: itself") << QList<int>{0} << 2 << 3;
}

void TTableWidgetTest::nextUnselectedValue()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, currentRow);
    QFETCH(int, expected);

    TTableWidget table;
    table.setDefaultValue(-5);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setValueList(valueList({1, 2, 3, 4}));
    // NoUpdate moves the current cell without selecting it, and selectRows does not move it back.
    // The current row can therefore lie outside the selection.
    table.selectionModel()->setCurrentIndex(table.model()->index(currentRow, 0), QItemSelectionModel::NoUpdate);
    selectRows(table, selected);
    QCOMPARE(table.nextUnselectedValue(0), expected);
}

void TTableWidgetTest::reselectLater()
{
    TTableWidget table;
    table.setValueList(valueList({1, 2, 3}));
    // A form that refuses the move: it asks for the previous item back.
    connect(&table, &QTableWidget::currentItemChanged, &table,
            [&table](QTableWidgetItem *, QTableWidgetItem *previous) { table.reselectItemLater(previous); });
    QSignalSpy itemChanged(&table, &QTableWidget::currentItemChanged);

    table.setCurrentCell(2, 0);
    // The request is only queued, so row 2 is still current here. QTRY_COMPARE then runs the event
    // loop until row 0 is back.
    QCOMPARE(table.currentRow(), 2);
    QTRY_COMPARE(table.currentRow(), 0);
    // The way back is silent.
    QCOMPARE(itemChanged.count(), 1);
    QVERIFY(!table.signalsBlocked());
}

// The strings choose a branch in the test. Any text it does not know ends in the last branch, the
// null request, so a new row here needs a branch of its own.
void TTableWidgetTest::reselectForgetsRemovedItems_data()
{
    QTest::addColumn<QString>("removal");
    QTest::newRow("rows cut by a refill") << QStringLiteral("refill");
    QTest::newRow("row removed") << QStringLiteral("removeRow");
    QTest::newRow("cell replaced") << QStringLiteral("setItem");
    QTest::newRow("cell taken") << QStringLiteral("takeItem");
    QTest::newRow("null cancels") << QStringLiteral("null");
}

void TTableWidgetTest::reselectForgetsRemovedItems()
{
    QFETCH(QString, removal);

    TTableWidget table;
    table.setValueList(valueList({1, 2, 3}));
    table.setCurrentCell(0, 0);
    // The request comes first and the event loop does not run in between, so it is still pending
    // when the item goes away.
    table.reselectItemLater(table.item(2, 0));
    if (removal == QLatin1String("refill")) {
        table.setValueList(valueList({1, 2}));
    } else if (removal == QLatin1String("removeRow")) {
        table.removeRow(2);
    } else if (removal == QLatin1String("setItem")) {
        // The table owns its items: setItem deletes the old one and takes over the new one.
        table.setItem(2, 0, new QTableWidgetItem(QStringLiteral("new")));
    } else if (removal == QLatin1String("takeItem")) {
        // takeItem hands the item to the caller, who must delete it.
        delete table.takeItem(2, 0);
    } else {
        table.reselectItemLater(nullptr);
    }
    // Runs the slot at once instead of waiting for the event loop. An item still remembered would
    // be used here after its deletion, or, after the null request, would move the current cell to
    // row 2. The call returns false if the slot cannot be invoked by this name.
    QVERIFY(QMetaObject::invokeMethod(&table, "reselectItem"));
    QCOMPARE(table.currentRow(), 0);
}

void TTableWidgetTest::defaultRowSize_data()
{
    QTest::addColumn<bool>("adjust");
    QTest::addColumn<int>("difference");
    QTest::newRow("adjusted") << true << 12;
    QTest::newRow("left alone") << false << 0;
}

void TTableWidgetTest::defaultRowSize()
{
    QFETCH(bool, adjust);
    QFETCH(int, difference);

    // The default row height depends on style and font, so an ordinary table shown in the same way
    // serves as the reference. An adjusted table is 12 pixels lower per row.
    QTableWidget plain;
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    TTableWidget table;
    table.setAdjustDefaultRowSize(adjust);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(plain.verticalHeader()->defaultSectionSize() - table.verticalHeader()->defaultSectionSize(),
             difference);

    // Read at polish time only.
    const int size = table.verticalHeader()->defaultSectionSize();
    // A widget is polished at its first show, so hiding and showing it again does not apply the
    // changed setting.
    table.setAdjustDefaultRowSize(!adjust);
    table.hide();
    table.show();
    QCOMPARE(table.verticalHeader()->defaultSectionSize(), size);
}

void TTableWidgetTest::resizeFitsRowsFirst_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("sizeCache");
    QTest::newRow("word wrap") << true << false;
    QTest::newRow("no word wrap") << false << false;
    QTest::newRow("word wrap, size cache") << true << true;
}

void TTableWidgetTest::resizeFitsRowsFirst()
{
    QFETCH(bool, wordWrap);
    QFETCH(bool, sizeCache);

    TTableWidget table;
    table.setWordWrap(wordWrap);
    if (sizeCache)
        table.setItemDelegate(new TSizeHintCacheDelegate(&table));
    TIntTextList list;
    // Four lines of text need more than the default row height, so a fitted row is clearly taller.
    list.add(1, QStringLiteral("one\ntwo\nthree\nfour"));
    table.setValueList(list);
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Showing the table may already have fitted the row. Setting it back to the default height
    // gives a known start from which growth can be seen.
    table.verticalHeader()->resizeSection(0, table.verticalHeader()->defaultSectionSize());
    const int before = table.rowHeight(0);
    QList<int> heightsWhenResized;
    // The height is read inside the signal, which checks the order: the rows must be fitted before
    // resized is emitted, not just some time later.
    connect(&table, &TTableWidget::resized, &table, [&] { heightsWhenResized.append(table.rowHeight(0)); });

    table.resize(320, 220);

    QCOMPARE(heightsWhenResized.size(), 1);
    if (wordWrap)
        QVERIFY(heightsWhenResized.first() > before);
    else
        QCOMPARE(heightsWhenResized.first(), before);
}

void TTableWidgetTest::sizeHint()
{
    TTableWidget table;
    table.setValueList(valueList({1, 2, 3}));
    // Until a size is set the hint is an invalid QSize, not one computed from the contents.
    QVERIFY(!table.sizeHint().isValid());
    table.setSizeHint(QSize(20, 20));
    QCOMPARE(table.sizeHint(), QSize(20, 20));
}

void TTableWidgetTest::columnWidths()
{
    TTableWidget table;
    table.setColumnCount(3);
    const QString title = QStringLiteral("A rather long column title");
    table.setHorizontalHeaderItem(0, new QTableWidgetItem(title));
    table.setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("B")));
    table.setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("C")));
    table.setValueList(valueList({1, 2}));
    table.setCell(1, 1, QStringLiteral("Content wider than the header section's minimum"), 0);
    table.resize(600, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QHeaderView *header = table.horizontalHeader();

    // The header text counts even where the cells are narrower.
    QVERIFY(table.sizeHintForColumn(0) >= table.fontMetrics().horizontalAdvance(title) + 6);
    // The title is measured in the header item's own font, with 10 pixels added. This width is the
    // reference for the checks below.
    const int titleWidth = QFontMetrics(table.horizontalHeaderItem(0)->font()).horizontalAdvance(title) + 10;
    QCOMPARE(table.headerTextWidth(0), titleWidth);

    // fitColumnToHeader only widens: 10 pixels grow to the title width, while a column 50 pixels
    // wider than that stays as it is.
    header->resizeSection(0, 10);
    table.fitColumnToHeader(0);
    QCOMPARE(header->sectionSize(0), titleWidth);
    header->resizeSection(0, titleWidth + 50);
    table.fitColumnToHeader(0);
    QCOMPARE(header->sectionSize(0), titleWidth + 50);

    // The number selects the mode: a positive one is a fixed width in pixels, -1 fixes the column
    // at its content width, and both 0 and -2 stretch it.
    table.setColumnWidthMode(1, 40);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Fixed);
    QCOMPARE(header->sectionSize(1), 40);
    table.setColumnWidthMode(1, -1);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Fixed);
    // The header does not make a section smaller than its minimum, so the next comparison tells
    // something only if the content is wider than that.
    QVERIFY(table.sizeHintForColumn(1) > header->minimumSectionSize());
    QCOMPARE(header->sectionSize(1), table.sizeHintForColumn(1));
    table.setColumnWidthMode(1, -2);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Stretch);
    table.setColumnWidthMode(2, 0);
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);

    // The second argument is a least width and the third is added on top: 500 + 7 = 507. With a
    // least width of 1 the wider of title and contents decides, again plus 7.
    table.fitColumnWidth(0, 500, 7);
    QCOMPARE(header->sectionSize(0), 507);
    table.fitColumnWidth(0, 1, 7);
    QCOMPARE(header->sectionSize(0), 7 + qMax(titleWidth, table.sizeHintForColumn(0)));
}

void TTableWidgetTest::toolTips()
{
    TTableWidget table;
    table.setColumnCount(2);
    TIntTextList list;
    // The two texts lie on either side of the initial limit: 20 characters get a tool tip, 19 do
    // not.
    list.add(1, QString(20, QLatin1Char('x')));
    list.add(2, QString(19, QLatin1Char('y')));
    table.setValueList(list);
    QCOMPARE(table.item(0, 0)->toolTip(), QString(20, QLatin1Char('x')));
    QCOMPARE(table.item(1, 0)->toolTip(), QString());
    table.setCell(1, 1, QStringLiteral("abcde"), 0);

    // Going through the property also checks that it is declared, as setProperty returns false
    // otherwise. The new limit applies at once to cells already there: 5 characters are enough,
    // and 4 clear the tip again.
    QVERIFY(table.setProperty("toolTipLength", 5));
    QCOMPARE(table.item(1, 0)->toolTip(), QString(19, QLatin1Char('y')));
    QCOMPARE(table.item(1, 1)->toolTip(), QStringLiteral("abcde"));
    table.setCell(1, 1, QStringLiteral("abcd"), 0);
    QCOMPARE(table.item(1, 1)->toolTip(), QString());

    // Zero switches tool tips off; it does not mean that every text is long enough.
    table.setToolTipLength(0);
    QCOMPARE(table.item(0, 0)->toolTip(), QString());
    QCOMPARE(table.item(1, 0)->toolTip(), QString());
}

void TTableWidgetTest::dragDoesNotSelect()
{
    TTableWidget table;
    table.setValueList(valueList({1, 2, 3, 4, 5}));
    table.resize(300, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.setCurrentCell(0, 0);
    QWidget *viewport = table.viewport();
    // visualItemRect gives viewport coordinates, so the mouse events below go to the viewport and
    // not to the table.
    const QPoint first = table.visualItemRect(table.item(0, 0)).center();
    const QPoint fourth = table.visualItemRect(table.item(3, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, first);
    // A move changes no button, hence NoButton, but the state says that the left one is held,
    // which makes it a drag. Ordinary item views let such a drag take the current cell along to
    // row 3; here it must stay in row 0.
    QMouseEvent move(QEvent::MouseMove, fourth, viewport->mapToGlobal(fourth), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, fourth);
    QCOMPARE(table.currentRow(), 0);
}

// Creates the QApplication that widgets need and runs the slots. As the class with Q_OBJECT is
// declared in this source file, its moc output has to be included after it.
QTEST_MAIN(TTableWidgetTest)
#include "tst_table_widget.moc"

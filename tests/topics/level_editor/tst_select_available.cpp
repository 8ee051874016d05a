/*
 * Drives the two-list picker TSelectAvailable through its setters, its named buttons and real
 * mouse events, then checks list contents, current rows, button states and tooltips. The free
 * helpers find items by text and turn them into click positions, while TPicker supplies a filled,
 * shown picker to the tests that need one. Each test builds its own picker, so no state passes
 * from one to the next. Data-driven tests fetch their columns by name, so the names in a _data
 * slot and in its QFETCH lines have to agree.
 */
#include "topics/level_editor/select_available.h"
#include "widget/value/list_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

// Reads the rows from top to bottom, so comparing the result checks the sort order as well as
// which items are present.
QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// The point is in viewport coordinates, which is why the click helpers send their events to
// list->viewport(). Unknown text gives (-1, -1) and not a null point, because QTest replaces a
// null point with the widget's centre and might then hit some other item. When texts repeat, the
// first match counts.
QPoint itemCentre(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? QPoint(-1, -1) : list->visualItemRect(found.first()).center();
}

void clickItem(QListWidget *list, const QString &text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(list, text));
}

void doubleClickItem(QListWidget *list, const QString &text)
{
    // Taken once, before the first click, so both mouse calls use the same point even if the click
    // changes the list.
    const QPoint at = itemCentre(list, text);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A shown picker with four candidates, none included, added out of text order.
struct TPicker
{
    TPicker()
    {
        // Ids follow the order of adding. Sorted by text the items read Alpha 2, Bravo 4, Charlie
        // 3, Delta 1, so a result of 2, 4, 3, 1 can only come from sorting by text, not by id or
        // by insertion.
        picker.addItem(1, QStringLiteral("Delta"), false);
        picker.addItem(2, QStringLiteral("Alpha"), false);
        picker.addItem(3, QStringLiteral("Charlie"), false);
        picker.addItem(4, QStringLiteral("Bravo"), false);
        // Adding applies no button rule: a page sets the selected values next.
        picker.updateButtons();
        picker.show();
    }

    // The buttons are reached by object name, so renaming one in the picker means changing the
    // strings in this file too.
    QToolButton *include() const { return picker.findChild<QToolButton *>(QStringLiteral("btnInclude")); }
    QToolButton *exclude() const { return picker.findChild<QToolButton *>(QStringLiteral("btnExclude")); }
    TListWidget *available() const { return picker.availableList(); }
    TListWidget *included() const { return picker.includedList(); }

    TSelectAvailable picker;
};

} // namespace

class TstSelectAvailable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyPicker();
    void includeAndExcludeByMouse();
    void lastItemDisablesItsButton();
    // QTest pairs this slot with setSelectedValues() by the _data suffix and runs the test once
    // per row; a rename has to cover both.
    void setSelectedValues_data();
    void setSelectedValues();
    void sameValueTwice();
    void toolTips_data();
    void toolTips();
    void tableMaxWidth_data();
    void tableMaxWidth();
    void titles();
    void descendingOrderHoldsForLaterItems();
};

void TstSelectAvailable::emptyPicker()
{
    TSelectAvailable picker;
    QCOMPARE(picker.toolTipLength(), 30);
    QCOMPARE(picker.tableMaxWidth(), 0);
    QVERIFY(!picker.findChild<QToolButton *>(QStringLiteral("btnInclude"))->isEnabled());
    QVERIFY(!picker.findChild<QToolButton *>(QStringLiteral("btnExclude"))->isEnabled());
    // Lookups that find nothing do not fail: a row that does not exist reads as value 0, and a
    // value that is not in the list gives row -1.
    QCOMPARE(picker.availableValue(0), 0);
    QCOMPARE(picker.includedValue(0), 0);
    QCOMPARE(picker.includedRow(1), -1);
    QCOMPARE(picker.availableTitle(), QStringLiteral("Available"));
    QCOMPARE(picker.selectedTitle(), QStringLiteral("Included"));
}

void TstSelectAvailable::includeAndExcludeByMouse()
{
    TPicker p;
    // Item rectangles and mouse events depend on a laid-out, visible window, so nothing is clicked
    // before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&p.picker));
    QCOMPARE(texts(p.available()), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    QVERIFY(p.include()->isEnabled());
    QVERIFY(!p.exclude()->isEnabled());
    // Attached before the first move. Only the presence of a signal is checked later, not how many
    // there were.
    QSignalSpy selectedRow(&p.picker, &TSelectAvailable::selectedRowChanged);

    // Nothing current: Include moves nothing.
    p.picker.setAvailableCurrentRow(-1);
    QCOMPARE(p.available()->currentRow(), -1);
    QTest::mouseClick(p.include(), Qt::LeftButton);
    QCOMPARE(p.included()->count(), 0);
    QVERIFY(!p.exclude()->isEnabled());

    // The click makes Delta current, and Include then moves the current item.
    clickItem(p.available(), QStringLiteral("Delta"));
    QTest::mouseClick(p.include(), Qt::LeftButton);
    QCOMPARE(texts(p.included()), QStringList{"Delta"});
    QCOMPARE(p.included()->currentRow(), 0);
    QVERIFY(p.exclude()->isEnabled());
    QVERIFY(!selectedRow.isEmpty());

    // A double-click includes too; the moved item is current at its sorted place.
    doubleClickItem(p.available(), QStringLiteral("Bravo"));
    QCOMPARE(texts(p.included()), (QStringList{"Bravo", "Delta"}));
    QCOMPARE(p.included()->currentItem()->text(), QStringLiteral("Bravo"));
    // The id travels with its item: Bravo was added as 4. The included list now shows Bravo,
    // Delta, so its values read 4, 1 and value 1 stands in row 1.
    QCOMPARE(p.picker.includedValue(p.included()->currentRow()), 4);
    QCOMPARE(p.picker.selectedValues(), (QList<int>{4, 1}));
    QCOMPARE(p.picker.includedRow(1), 1);

    // Excluded, an item returns to its sorted place and is not made current there.
    clickItem(p.included(), QStringLiteral("Delta"));
    QTest::mouseClick(p.exclude(), Qt::LeftButton);
    QCOMPARE(texts(p.available()), (QStringList{"Alpha", "Charlie", "Delta"}));
    // Either no item is current or a different one is; both satisfy the rule.
    QVERIFY(!p.available()->currentItem() || p.available()->currentItem()->text() != QStringLiteral("Delta"));
    doubleClickItem(p.included(), QStringLiteral("Bravo"));
    QCOMPARE(p.included()->count(), 0);
    QCOMPARE(texts(p.available()), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    // Back in the full sorted list Bravo stands second, so row 1 has to give its id 4 again.
    QCOMPARE(p.picker.availableValue(1), 4);
}

// Uses click() on the buttons instead of mouse events, so this picker never has to be shown.
void TstSelectAvailable::lastItemDisablesItsButton()
{
    TSelectAvailable picker;
    picker.addItem(5, QStringLiteral("Only"), false);
    picker.updateButtons();
    auto *include = picker.findChild<QToolButton *>(QStringLiteral("btnInclude"));
    auto *exclude = picker.findChild<QToolButton *>(QStringLiteral("btnExclude"));
    QVERIFY(include->isEnabled());

    // Include acts on the current item, so a row has to be made current first.
    picker.setAvailableCurrentRow(0);
    include->click();
    QVERIFY(!include->isEnabled());
    QVERIFY(exclude->isEnabled());
    // No row is chosen in the included list here: the item just moved there became current, and
    // Exclude relies on that.
    exclude->click();
    QVERIFY(include->isEnabled());
    QVERIFY(!exclude->isEnabled());

    // Removes the current row but leaves the item, so clear() has to cope with a list that has
    // items and no current one, and still disable Include.
    picker.setAvailableCurrentRow(-1);
    QCOMPARE(picker.availableList()->currentRow(), -1);
    picker.clear();
    QVERIFY(!include->isEnabled());
    QCOMPARE(picker.availableList()->count(), 0);
}

void TstSelectAvailable::setSelectedValues_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("currentRow");

    // Read back in displayed (text) order: Alpha 2, Bravo 4, Charlie 3, Delta 1.
    QTest::newRow("display order") << QList<int>() << QList<int>{1, 2} << QList<int>{2, 1} << 0;
    QTest::newRow("empty list") << QList<int>{1, 3} << QList<int>() << QList<int>() << -1;
    // 99 belongs to no item and is passed over; the second 3 finds nothing left to move, so one
    // item results.
    QTest::newRow("unknown and repeated") << QList<int>() << QList<int>{3, 99, 3} << QList<int>{3} << 0;
    QTest::newRow("replaces earlier choice") << QList<int>{1, 4} << QList<int>{2} << QList<int>{2} << 0;
}

void TstSelectAvailable::setSelectedValues()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, expected);
    QFETCH(int, currentRow);

    TPicker p;
    p.picker.setSelectedValues(before);
    // The second call has to replace the first, not add to it: with 1 and 4 chosen before, asking
    // for 2 leaves 2 alone.
    p.picker.setSelectedValues(values);
    QCOMPARE(p.picker.selectedValues(), expected);
    QCOMPARE(p.included()->currentRow(), currentRow);
    // Items are moved between the lists, neither copied nor lost, so the two counts add up to the
    // four candidates whatever was asked for.
    QCOMPARE(p.available()->count() + p.included()->count(), 4);
    QCOMPARE(p.exclude()->isEnabled(), !expected.isEmpty());

    // The overload that fills a list drops what the list held.
    QList<int> filled{42, 43};
    p.picker.selectedValues(filled);
    QCOMPARE(filled, expected);
}

// Two items may share one id, and both remain separate items. Where a row is looked up by that id,
// the first match in display order wins.
void TstSelectAvailable::sameValueTwice()
{
    TSelectAvailable picker;
    picker.addItem(7, QStringLiteral("Seven a"), false);
    picker.addItem(7, QStringLiteral("Seven b"), false);
    picker.setAvailableCurrentRow(0);
    picker.findChild<QToolButton *>(QStringLiteral("btnInclude"))->click();
    // Only "Seven b" is left, so row 0 now means the second item.
    picker.setAvailableCurrentRow(0);
    QCOMPARE(picker.availableList()->currentItem()->text(), QStringLiteral("Seven b"));
    picker.findChild<QToolButton *>(QStringLiteral("btnInclude"))->click();

    QCOMPARE(texts(picker.includedList()), (QStringList{"Seven a", "Seven b"}));
    // The item moved last was "Seven b", yet "Seven a" is current: it is the first row with value
    // 7, the same row that includedRow(7) gives.
    QCOMPARE(picker.includedList()->currentItem()->text(), QStringLiteral("Seven a"));
    QCOMPARE(picker.includedRow(7), 0);
}

void TstSelectAvailable::toolTips_data()
{
    QTest::addColumn<int>("length"); // -1: the picker's default
    QTest::addColumn<QList<int>>("withToolTip"); // text lengths that get one

    // The list gives texts of 20 or more a tooltip whatever the picker's length is.
    QTest::newRow("default") << -1 << QList<int>{20, 29, 30};
    // setToolTipLength() also revisits items that are already in the lists: 0 takes every tooltip
    // away, and 25 takes it from the text of 20 characters while those of 29 and 30 keep theirs.
    QTest::newRow("off") << 0 << QList<int>();
    QTest::newRow("25") << 25 << QList<int>{29, 30};
}

void TstSelectAvailable::toolTips()
{
    QFETCH(int, length);
    QFETCH(QList<int>, withToolTip);

    TSelectAvailable picker;
    const QList<int> lengths{19, 20, 29, 30};
    // Each id equals its text length, and the item of 29 starts as included, so both lists take
    // part.
    for (int n : lengths)
        picker.addItem(n, QString(n, QLatin1Char('x')), n == 29);
    // The default row must not call the setter at all, since it checks what adding alone does.
    if (length >= 0)
        picker.setToolTipLength(length);

    QList<int> found;
    for (TListWidget *list : {picker.availableList(), picker.includedList()}) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            if (!item->toolTip().isEmpty()) {
                QCOMPARE(item->toolTip(), item->text());
                found.append(item->text().size());
            }
        }
    }
    // Tooltips are gathered list by list, which in the default row gives 20, 30 and then 29;
    // sorting makes them comparable with the expected lengths.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, withToolTip);
}

void TstSelectAvailable::tableMaxWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("listMaximum");

    // Zero and negative widths both mean no limit, for which Qt's own maximum stands, while the
    // getter still returns the number as it was set.
    QTest::newRow("zero") << 0 << QWIDGETSIZE_MAX;
    QTest::newRow("negative") << -5 << QWIDGETSIZE_MAX;
    QTest::newRow("250") << 250 << 250;
}

void TstSelectAvailable::tableMaxWidth()
{
    QFETCH(int, width);
    QFETCH(int, listMaximum);

    TSelectAvailable picker;
    // A real limit is set first, so the rows for zero and -5 have to lift it and cannot pass on a
    // list's initial maximum.
    picker.setTableMaxWidth(100);
    // Goes through the property system: were the name not a declared property, Qt would store a
    // dynamic one and the getter would still say 100.
    picker.setProperty("tableMaxWidth", width);
    QCOMPARE(picker.tableMaxWidth(), width);
    QCOMPARE(picker.availableList()->maximumWidth(), listMaximum);
    QCOMPARE(picker.includedList()->maximumWidth(), listMaximum);
}

void TstSelectAvailable::titles()
{
    TSelectAvailable picker;
    picker.setProperty("availableTitle", QStringLiteral("Available Chord Symbols"));
    picker.setSelectedTitle(QStringLiteral(" Included Chord Symbols\t"));
    // The label pads the title with two spaces on each side, but the getters return it without
    // surrounding white space, including the space and tab passed in above.
    QCOMPARE(picker.findChild<QLabel *>(QStringLiteral("availableLabel"))->text(),
             QStringLiteral("  Available Chord Symbols  "));
    QCOMPARE(picker.property("availableTitle").toString(), QStringLiteral("Available Chord Symbols"));
    QCOMPARE(picker.selectedTitle(), QStringLiteral("Included Chord Symbols"));
}

void TstSelectAvailable::descendingOrderHoldsForLaterItems()
{
    TPicker p;
    // The order is remembered, not applied once: Echo, added afterwards, goes to the top, and the
    // items moved to the included list read Charlie 3, Alpha 2.
    p.picker.sortItems(Qt::DescendingOrder);
    p.picker.addItem(5, QStringLiteral("Echo"), false);
    p.picker.setSelectedValues({2, 3});
    QCOMPARE(texts(p.available()), (QStringList{"Echo", "Delta", "Bravo"}));
    QCOMPARE(p.picker.selectedValues(), (QList<int>{3, 2}));
}

QTEST_MAIN(TstSelectAvailable)
#include "tst_select_available.moc"

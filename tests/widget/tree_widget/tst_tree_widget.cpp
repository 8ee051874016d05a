/*
 * Checks a tree widget by building small trees, driving them with direct calls or simulated mouse
 * and key input, and reading the outcome back from items, signals and geometry. The helpers at the
 * top make value lists and items; an item's integer value sits under Qt::UserRole, separately for
 * each column. QtTest runs the private slots, and a slot ending in _data fills the rows that its
 * namesake then fetches one at a time. The tests share no state, since each builds its own tree.
 * Tests that need item rectangles or real input show the tree and wait for its window first,
 * because there is no dependable layout before that.
 */
#include "widget/value/tree_widget.h"

#include "core/int_text_list.h"
#include "widget/helpers/widget_helpers.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

namespace {

// The texts follow from the values, so a test can check either one: {20, 30} gives "Item 20" and
// "Item 30". The order of the values becomes the order of the rows.
TIntTextList valueList(const QList<int> &values)
{
    TIntTextList list;
    for (int value : values)
        list.add(value, QStringLiteral("Item %1").arg(value));
    return list;
}

// Reads the direct children only, in row order and from column 0. For the top level pass
// invisibleRootItem(), since a null parent would be dereferenced. A child without a stored value
// reads as 0.
QList<int> childValues(const QTreeWidgetItem *parent)
{
    QList<int> values;
    for (int i = 0; i < parent->childCount(); ++i)
        values.append(parent->child(i)->data(0, Qt::UserRole).toInt());
    return values;
}

// Index -1 appends a new child, and a null parent means the top level. The last argument puts the
// text into column 0. The tree owns the item, so callers keep only a pointer to it.
QTreeWidgetItem *addItem(TTreeWidget &tree, QTreeWidgetItem *parent, const QString &text, int value, int type = 0)
{
    return tree.setChildItem(parent, -1, text, value, type, 0);
}

void clickItem(TTreeWidget &tree, QTreeWidgetItem *item, int column = 0)
{
    // The item's centre supplies the height of the click, while its x cancels out and leaves the
    // middle of the column. A section at 100 that is 60 wide gives 100 + 30 = 130. The section
    // position knows nothing of horizontal scrolling, so the tree must be unscrolled, shown, and
    // have the item in view.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(item).center() +
                      QPoint(tree.header()->sectionPosition(column) - tree.visualItemRect(item).center().x() +
                             tree.header()->sectionSize(column) / 2, 0));
}

// Replaces the selection without moving the current item. Tests therefore call setCurrentItem()
// first and this afterwards, as setting the current item changes the selection too.
void select(TTreeWidget &tree, const QList<QTreeWidgetItem *> &items)
{
    tree.clearSelection();
    for (QTreeWidgetItem *item : items)
        item->setSelected(true);
}

} // namespace

// A new test has to be declared among these slots, or QtTest does not find it. A data slot must
// carry the name of its test plus _data.
class TTreeWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vetoKeepsCurrentItem_data();
    void vetoKeepsCurrentItem();
    void clickExpands_data();
    void clickExpands();
    void refillReselectsTypeAndValue_data();
    void refillReselectsTypeAndValue();
    void refillEmptyList();
    void refillReusesChildren();
    void refillHoldsRefreshGuard();
    void toolTips();
    void findItem();
    void itemAfterRemoval_data();
    void itemAfterRemoval();
    void takeSelectedItems();
    void takeSelectedParentAndChild();
    void takeEverything();
    void selectItemTellsAgain();
    void selectedValues();
    void selectedTypeValues();
    void expansion();
    void removeChildren();
    void readers();
    void storeRowHeights();
    void columnWidths();
    void viewConventions();
};

// The tree holds alpha, beta and charlie with alpha current. A click on charlie and typing C both
// aim at row 2, the Down key at row 1; a refusal must leave row 0.
void TTreeWidgetTest::vetoKeepsCurrentItem_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("scraped");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("click, refused") << QStringLiteral("click") << false << 0;
    QTest::newRow("click, stored") << QStringLiteral("click") << true << 2;
    QTest::newRow("arrow key, refused") << QStringLiteral("key") << false << 0;
    QTest::newRow("arrow key, stored") << QStringLiteral("key") << true << 1;
    QTest::newRow("type-ahead, refused") << QStringLiteral("search") << false << 0;
    QTest::newRow("type-ahead, stored") << QStringLiteral("search") << true << 2;
}

void TTreeWidgetTest::vetoKeepsCurrentItem()
{
    QFETCH(QString, action);
    QFETCH(bool, scraped);
    QFETCH(int, expectedRow);

    TTreeWidget tree;
    QTreeWidgetItem *alpha = addItem(tree, nullptr, QStringLiteral("alpha"), 1);
    addItem(tree, nullptr, QStringLiteral("beta"), 2);
    QTreeWidgetItem *charlie = addItem(tree, nullptr, QStringLiteral("charlie"), 3);
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setFocus();
    // The current item is set before the handler is connected, so the handler can neither refuse
    // nor count this step.
    tree.setCurrentItem(alpha);
    int asked = 0;
    // The answer goes back through the reference parameter. That works because the connection is
    // direct: the handler has run by the time the emitting code reads the flag.
    connect(&tree, &TTreeWidget::scrapeCurrentItem, &tree, [&](bool &outScrapeResult) {
        ++asked;
        outScrapeResult = scraped;
    });
    // Created after the setup, so the selection of alpha is not counted.
    QSignalSpy selectionChanged(&tree, &QTreeWidget::itemSelectionChanged);

    if (action == QLatin1String("click"))
        clickItem(tree, charlie);
    else if (action == QLatin1String("key"))
        QTest::keyClick(&tree, Qt::Key_Down);
    else
        QTest::keyClick(&tree, Qt::Key_C);

    // Without this check the refused rows would also pass if the input never reached the tree. The
    // exact number of questions is left open.
    QVERIFY(asked >= 1);
    QCOMPARE(tree.indexOfTopLevelItem(tree.currentItem()), expectedRow);
    // A refusal has to hold the selection as well as the current item, and must do so without a
    // selection signal, not by changing it and changing it back.
    if (!scraped) {
        QCOMPARE(selectionChanged.count(), 0);
        QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem *>{alpha});
    }
}

// A click outside the tree column opens the branch only when whole rows are selected, and a
// disabled item does not open at all.
void TTreeWidgetTest::clickExpands_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("wholeRows");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("expands");

    QTest::newRow("tree column") << 0 << false << false << true;
    QTest::newRow("other column") << 1 << false << false << false;
    QTest::newRow("other column, whole rows") << 1 << true << false << true;
    QTest::newRow("disabled item") << 0 << false << true << false;
}

void TTreeWidgetTest::clickExpands()
{
    QFETCH(int, column);
    QFETCH(bool, wholeRows);
    QFETCH(bool, disabled);
    QFETCH(bool, expands);

    TTreeWidget tree;
    tree.setColumnCount(2);
    tree.setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    QTreeWidgetItem *branch = addItem(tree, nullptr, QStringLiteral("branch"), 1);
    branch->setText(1, QStringLiteral("second"));
    // The leaf gives the branch something to open.
    addItem(tree, branch, QStringLiteral("leaf"), 2);
    branch->setDisabled(disabled);
    tree.resize(400, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    clickItem(tree, branch, column);
    QCOMPARE(branch->isExpanded(), expands);
    // The checks below start from an open branch, which the rows that expect no expansion do not
    // have.
    if (!expands)
        return;
    // Clicks open a branch and never close it.
    clickItem(tree, branch, column);
    QVERIFY(branch->isExpanded());
    // A double click is the gesture that toggles a branch in a plain QTreeView, so it is tried
    // separately from the single clicks.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(branch).center());
    QVERIFY(branch->isExpanded());
}

// The current item before the refill is type 3, value 10. Children that are reused keep type 3,
// and the fourth row is new and gets the type under test. With type 3 the new row 3 matches {3,
// 10}; with type 4 it is {4, 10}, nothing matches, and row 0 becomes current.
void TTreeWidgetTest::refillReselectsTypeAndValue_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("same type") << 3 << 3;
    QTest::newRow("other type") << 4 << 0;
}

void TTreeWidgetTest::refillReselectsTypeAndValue()
{
    QFETCH(int, itemType);
    QFETCH(int, expectedRow);

    TTreeWidget tree;
    tree.setValueList(valueList({1, 2, 10}), 0, nullptr, 3);
    tree.setCurrentItem(tree.topLevelItem(2));
    QCOMPARE(tree.currentTypeValue(0), (TTypeValue{3, 10}));

    // Value 10 moves from row 2 to row 3, and row 2 now holds 7. Keeping the old row or the old
    // item pointer would therefore leave the wrong value current.
    tree.setValueList(valueList({5, 6, 7, 10}), 0, nullptr, itemType);
    QCOMPARE(tree.indexOfTopLevelItem(tree.currentItem()), expectedRow);
    QCOMPARE(childValues(tree.invisibleRootItem()), (QList<int>{5, 6, 7, 10}));
}

// Emptying a branch that holds the current item leaves no current item: the parent does not step
// in. The change is told once, not once for each removed child.
void TTreeWidgetTest::refillEmptyList()
{
    TTreeWidget tree;
    QTreeWidgetItem *parent = addItem(tree, nullptr, QStringLiteral("parent"), 1);
    tree.setValueList(valueList({4, 5, 6}), 0, parent, 2);
    tree.setCurrentItem(parent->child(1));
    QSignalSpy currentChanged(&tree, &QTreeWidget::currentItemChanged);

    tree.setValueList(valueList({}), 0, parent, 2);
    QCOMPARE(parent->childCount(), 0);
    QVERIFY(!tree.currentItem());
    QCOMPARE(currentChanged.count(), 1);
}

// Three children meet two values: the first two are rewritten in place and the third goes. A
// reused item keeps what the list does not cover, here its own child and its expanded state, and
// pointers to it stay valid.
void TTreeWidgetTest::refillReusesChildren()
{
    TTreeWidget tree;
    QTreeWidgetItem *first = addItem(tree, nullptr, QStringLiteral("first"), 1, 7);
    addItem(tree, first, QStringLiteral("grandchild"), 11, 8);
    first->setExpanded(true);
    addItem(tree, nullptr, QStringLiteral("second"), 2, 7);
    addItem(tree, nullptr, QStringLiteral("third"), 3, 7);
    QSignalSpy changed(&tree, &QTreeWidget::itemChanged);

    tree.setValueList(valueList({20, 30}), 0, nullptr, 9);
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(0), first);
    // The type of a QTreeWidgetItem is fixed when it is constructed, so reuse keeps 7 although the
    // refill asks for 9.
    QCOMPARE(first->type(), 7);
    QCOMPARE(first->text(0), QStringLiteral("Item 20"));
    QCOMPARE(first->childCount(), 1);
    QVERIFY(first->isExpanded());
    // Signals stay live: every rewrite is reported.
    QVERIFY(changed.count() >= 2);

    // New items get the type asked for.
    tree.setValueList(valueList({20, 30, 40}), 0, nullptr, 9);
    QCOMPARE(tree.topLevelItem(2)->type(), 9);
}

// Looks at the tree from inside a refill: the handler runs while setValueList() is still at work
// and notes whether painting is off and which override cursor is set, with -1 for none.
void TTreeWidgetTest::refillHoldsRefreshGuard()
{
    TTreeWidget tree;
    QList<bool> updatesDuringRefill;
    QList<int> cursorsDuringRefill;
    connect(&tree, &QTreeWidget::itemChanged, &tree, [&] {
        updatesDuringRefill.append(tree.updatesEnabled());
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorsDuringRefill.append(cursor ? int(cursor->shape()) : -1);
    });
    tree.setValueList(valueList({1, 2}));
    // The second refill rewrites the two existing items, 1 to 3 and 2 to 4, which is what makes
    // itemChanged fire.
    tree.setValueList(valueList({3, 4}));

    // An empty record would satisfy the two checks after it without proving anything.
    QVERIFY(!updatesDuringRefill.isEmpty());
    QVERIFY(!updatesDuringRefill.contains(true));
    QCOMPARE(cursorsDuringRefill, QList<int>(cursorsDuringRefill.size(), int(Qt::WaitCursor)));
    // Both the updates and the cursor have to be back once the call returns, or the tree would
    // stay frozen and the wait cursor would remain for the whole application.
    QVERIFY(tree.updatesEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Two texts on either side of the limit show the different comparisons. A refill gives 21
// characters a tip and 20 none, whereas after setting the length to 20 a text of exactly 20 gets
// one too.
void TTreeWidgetTest::toolTips()
{
    TTreeWidget tree;
    const QString twenty(20, QLatin1Char('x'));
    const QString twentyOne(21, QLatin1Char('y'));
    TIntTextList list;
    list.add(1, twenty);
    list.add(2, twentyOne);
    tree.setValueList(list);
    QTreeWidgetItem *child = addItem(tree, tree.topLevelItem(0), twenty, 3);

    // A refill wants more than the length; the property writer takes the length itself.
    QCOMPARE(tree.topLevelItem(0)->toolTip(0), QString());
    QCOMPARE(tree.topLevelItem(1)->toolTip(0), twentyOne);
    QCOMPARE(child->toolTip(0), QString());
    // setProperty() returns true only for a declared property, so this also checks the property's
    // name. The new length is applied to existing items, nested ones included.
    QVERIFY(tree.setProperty("toolTipLength", 20));
    QCOMPARE(tree.topLevelItem(0)->toolTip(0), twenty);
    QCOMPARE(tree.topLevelItem(1)->toolTip(0), twentyOne);
    QCOMPARE(child->toolTip(0), twenty);

    // Writing a text decides its tip anew, so a text that has become short loses the old one.
    tree.setItemText(child, 0, QStringLiteral("short"));
    QCOMPARE(child->toolTip(0), QString());
    // Zero switches the tips off: existing ones are cleared, and texts written later get none
    // however long they are.
    tree.setToolTipLength(0);
    QCOMPARE(tree.topLevelItem(1)->toolTip(0), QString());
    tree.setItemText(child, 0, twentyOne);
    QCOMPARE(child->toolTip(0), QString());
}

void TTreeWidgetTest::findItem()
{
    TTreeWidget tree;
    QTreeWidgetItem *a = addItem(tree, nullptr, QStringLiteral("a"), 1, 5);
    QTreeWidgetItem *a1 = addItem(tree, a, QStringLiteral("a1"), 2, 6);
    QTreeWidgetItem *a11 = addItem(tree, a1, QStringLiteral("a11"), 3, 6);
    QTreeWidgetItem *b = addItem(tree, nullptr, QStringLiteral("b"), 3, 6);

    // Both a11 and b have value 3 and type 6. The search finishes the subtree of a before it comes
    // to b, so the deeper a11 wins; a search level by level would return b.
    QCOMPARE(tree.findItem(3, 6), a11);
    QCOMPARE(tree.findItem(3, 6, a), a11);
    QCOMPARE(tree.findItem(3, 6, b), b);
    // The start item itself takes part in the search.
    QCOMPARE(tree.findItem(1, 5, a), a);
    // Value 3 exists and type 5 exists, but not on one item; both must match.
    QCOMPARE(tree.findItem(3, 5), nullptr);
    // The invisible root (type 0, no value) is never a match.
    QCOMPARE(tree.findItem(0, 0), nullptr);
}

// Rows refer to three siblings with the values 10, 20 and 30. With row 1 selected and current, the
// item below it, row 2, is expected; with row 2 there is none below, so row 1 above it is. When
// the current item is not part of the selection, it stays the answer.
void TTreeWidgetTest::itemAfterRemoval_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("topLevel");
    // Row of the expected sibling; -1 for the parent.
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("middle: the one below") << QList<int>{1} << 1 << false << 2;
    QTest::newRow("last: the one above") << QList<int>{2} << 2 << false << 1;
    QTest::newRow("all: the parent") << QList<int>{0, 1, 2} << 1 << false << -1;
    QTest::newRow("all at the top level: none") << QList<int>{0, 1, 2} << 1 << true << -1;
    QTest::newRow("nothing selected: the current") << QList<int>{} << 1 << false << 1;
    QTest::newRow("current unselected: the current") << QList<int>{0} << 2 << false << 2;
}

void TTreeWidgetTest::itemAfterRemoval()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(bool, topLevel);
    QFETCH(int, expectedRow);

    TTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // At the top level there is no parent item to fall back on, so the expected result for -1
    // becomes null, while the rows are still reached through the invisible root.
    QTreeWidgetItem *parent = topLevel ? nullptr : addItem(tree, nullptr, QStringLiteral("parent"), 100);
    QTreeWidgetItem *owner = parent ? parent : tree.invisibleRootItem();
    tree.setValueList(valueList({10, 20, 30}), 0, parent);
    tree.setCurrentItem(owner->child(current));
    QList<QTreeWidgetItem *> items;
    for (int row : selected)
        items.append(owner->child(row));
    select(tree, items);

    QTreeWidgetItem *expected = expectedRow >= 0 ? owner->child(expectedRow) : parent;
    QCOMPARE(tree.itemAfterRemoval(), expected);
    // Without a remaining item the value falls back to the tree's default value. The type and
    // value pair is compared with what itemTypeValue() gives for the same item, null included.
    QCOMPARE(tree.valueAfterRemoval(0), expected ? tree.itemValue(expected) : tree.defaultValue());
    QCOMPARE(tree.typeValueAfterRemoval(0), tree.itemTypeValue(expected));
}

void TTreeWidgetTest::takeSelectedItems()
{
    TTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setValueList(valueList({1, 2, 3, 4, 5}));
    QTreeWidgetItem *third = tree.topLevelItem(2);
    QTreeWidgetItem *fourth = tree.topLevelItem(3);
    QTreeWidgetItem *fifth = tree.topLevelItem(4);
    tree.setCurrentItem(fourth);
    // Selected in the reverse of tree order, to show that the result comes back in tree order and
    // not in the order of selection. Nothing is left below the two, so the third item becomes
    // current.
    select(tree, {fifth, fourth});
    QSignalSpy currentChanged(&tree, &QTreeWidget::currentItemChanged);

    const QList<QTreeWidgetItem *> taken = tree.takeSelectedItems();
    QCOMPARE(taken, (QList<QTreeWidgetItem *>{fourth, fifth}));
    QCOMPARE(tree.currentItem(), third);
    QCOMPARE(childValues(tree.invisibleRootItem()), (QList<int>{1, 2, 3}));
    QVERIFY(!currentChanged.isEmpty());
    // Taken items no longer belong to the tree, so the caller has to delete them.
    qDeleteAll(taken);
}

void TTreeWidgetTest::takeSelectedParentAndChild()
{
    // The child's row is below its parent's: taken by rows from the highest down, the
    // parent would go first and leave the child's index stale.
    TTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QTreeWidgetItem *a = addItem(tree, nullptr, QStringLiteral("a"), 1);
    QTreeWidgetItem *b = addItem(tree, nullptr, QStringLiteral("b"), 2);
    QTreeWidgetItem *b0 = addItem(tree, b, QStringLiteral("b0"), 20);
    QTreeWidgetItem *b1 = addItem(tree, b, QStringLiteral("b1"), 21);
    QTreeWidgetItem *c = addItem(tree, nullptr, QStringLiteral("c"), 3);
    QTreeWidgetItem *c0 = addItem(tree, c, QStringLiteral("c0"), 30);
    tree.expandAll();
    tree.setCurrentItem(b0);
    select(tree, {c0, b, b0});

    const QList<QTreeWidgetItem *> taken = tree.takeSelectedItems();
    // b0 is selected too but is not listed, as it leaves inside b. Were it listed, deleting b
    // would already free it and the list would hold a dangling pointer.
    QCOMPARE(taken, (QList<QTreeWidgetItem *>{b, c0}));
    QCOMPARE(b->childCount(), 2);
    QCOMPARE(b->child(0), b0);
    QCOMPARE(b->child(1), b1);
    // A null tree shows that b is detached, with both children still attached to it, selected or
    // not.
    QVERIFY(!b->treeWidget());
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(0), a);
    QCOMPARE(c->childCount(), 0);
    // b1 went with its parent: the new current item is the first one that stays, below.
    QCOMPARE(tree.currentItem(), c);
    qDeleteAll(taken);
}

void TTreeWidgetTest::takeEverything()
{
    TTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QTreeWidgetItem *a = addItem(tree, nullptr, QStringLiteral("a"), 1);
    addItem(tree, a, QStringLiteral("a0"), 10);
    addItem(tree, nullptr, QStringLiteral("b"), 2);
    // selectAll() covers the rows that are laid out, so a has to be open for a0 to be selected.
    tree.expandAll();
    tree.setCurrentItem(a);
    tree.selectAll();

    const QList<QTreeWidgetItem *> taken = tree.takeSelectedItems();
    // Three items are selected but two are returned, because a0 goes with a.
    QCOMPARE(taken.size(), 2);
    QCOMPARE(tree.topLevelItemCount(), 0);
    QVERIFY(!tree.currentItem());
    qDeleteAll(taken);
}

void TTreeWidgetTest::selectItemTellsAgain()
{
    TTreeWidget tree;
    tree.setValueList(valueList({1, 2}));
    tree.setCurrentItem(tree.topLevelItem(0));
    QSignalSpy selectionChanged(&tree, &QTreeWidget::itemSelectionChanged);
    QSignalSpy currentChanged(&tree, &QTreeWidget::currentItemChanged);

    // The item is already current and selected, so Qt alone would stay silent. selectItem() still
    // has to tell the selection once, without reporting a change of the current item.
    tree.selectItem(tree.topLevelItem(0));
    QCOMPARE(selectionChanged.count(), 1);
    QCOMPARE(currentChanged.count(), 0);

    tree.selectItem(tree.topLevelItem(1));
    QCOMPARE(tree.currentItem(), tree.topLevelItem(1));
    QCOMPARE(currentChanged.count(), 1);
}

void TTreeWidgetTest::selectedValues()
{
    TTreeWidget tree;
    tree.setColumnCount(3);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setValueList(valueList({-1, 5, 6, 7}));

    // Whole rows: three indexes per row, one value per row.
    select(tree, {tree.topLevelItem(1), tree.topLevelItem(3)});
    // Two selected rows of three columns make six indexes, which must be reduced to two values.
    QCOMPARE(tree.selectedValues(0), (QList<int>{5, 7}));
    // The walk starts by comparing with -1: a leading -1 is not listed.
    select(tree, {tree.topLevelItem(0), tree.topLevelItem(2)});
    QCOMPARE(tree.selectedValues(0), QList<int>{6});
}

void TTreeWidgetTest::selectedTypeValues()
{
    TTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setValueList(valueList({1, 2, 3}), 0, nullptr, 4);
    tree.setCurrentItem(tree.topLevelItem(0));

    select(tree, {tree.topLevelItem(1), tree.topLevelItem(2)});
    // NoUpdate moves the current index and leaves the selection as it is. setCurrentItem() would
    // replace the selection that was just made.
    tree.selectionModel()->setCurrentIndex(tree.model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QCOMPARE(tree.selectedTypeValues(0), (QList<TTypeValue>{{4, 2}, {4, 3}}));

    // The current item outside the selection is what counts.
    tree.selectionModel()->setCurrentIndex(tree.model()->index(0, 0), QItemSelectionModel::NoUpdate);
    // Rows 1 and 2 are still selected, yet the result is row 0 alone.
    QCOMPARE(tree.selectedTypeValues(0), (QList<TTypeValue>{{4, 1}}));

    // With nothing selected the result is empty, even though a current item exists.
    tree.clearSelection();
    QVERIFY(tree.selectedTypeValues(0).isEmpty());
}

void TTreeWidgetTest::expansion()
{
    TTreeWidget tree;
    QTreeWidgetItem *a = addItem(tree, nullptr, QStringLiteral("a"), 1, 5);
    QTreeWidgetItem *a1 = addItem(tree, a, QStringLiteral("a1"), 2, 6);
    QTreeWidgetItem *a11 = addItem(tree, a1, QStringLiteral("a11"), 3, 7);
    addItem(tree, a11, QStringLiteral("a111"), 4, 7);
    addItem(tree, nullptr, QStringLiteral("b"), 9, 5);

    // Opens the ancestors of the item and not the item itself; a null item is accepted and does
    // nothing that the test relies on.
    tree.expandParents(a11);
    QVERIFY(a->isExpanded());
    QVERIFY(a1->isExpanded());
    QVERIFY(!a11->isExpanded());
    tree.expandParents(nullptr);

    // An expanded item below a collapsed one still counts.
    a11->setExpanded(true);
    a->setExpanded(false);
    // a is collapsed and b was never opened, which leaves a1 as {6, 2} and a11 as {7, 3}. The
    // pairs are type first, then value.
    QCOMPARE(tree.expandedItems(0), (QSet<TTypeValue>{{6, 2}, {7, 3}}));
}

void TTreeWidgetTest::removeChildren()
{
    TTreeWidget tree;
    tree.setValueList(valueList({1, 2, 3, 4}));
    QTreeWidgetItem *first = tree.topLevelItem(0);
    tree.setValueList(valueList({10, 11, 12}), 0, first);

    // The number is how many children to keep from the front: 10, 11, 12 with 1 leaves 10. A null
    // parent means the top level, and 0 removes everything there.
    tree.removeChildren(first, 1);
    QCOMPARE(childValues(first), QList<int>{10});
    tree.removeChildren(nullptr, 2);
    QCOMPARE(childValues(tree.invisibleRootItem()), (QList<int>{1, 2}));
    tree.removeChildren(nullptr, 0);
    QCOMPARE(tree.topLevelItemCount(), 0);
}

void TTreeWidgetTest::readers()
{
    TTreeWidget tree;
    tree.setDefaultValue(-9);
    QCOMPARE(tree.currentValue(0), -9);
    QCOMPARE(tree.currentType(), 0);
    QCOMPARE(tree.currentText(0), QString());
    QCOMPARE(tree.currentTypeValue(0), (TTypeValue{0, -9}));
    // An explicit fallback takes precedence over the tree's default value, which
    // itemValueOrDefault() uses.
    QCOMPARE(tree.itemValue(nullptr, 0, 4), 4);
    QCOMPARE(tree.itemValueOrDefault(nullptr, 0), -9);

    tree.setColumnCount(2);
    QTreeWidgetItem *item = tree.setChildItem(nullptr, -1, QStringLiteral("text"), 12, 3, 0);
    // Each column carries its own value, so column 1 can hold 34 beside the 12 in column 0.
    item->setData(1, Qt::UserRole, 34);
    tree.setCurrentItem(item);
    QCOMPARE(tree.currentValue(0), 12);
    QCOMPARE(tree.currentValue(1), 34);
    QCOMPARE(tree.currentType(), 3);
    QCOMPARE(tree.currentText(0), QStringLiteral("text"));
    QCOMPARE(tree.currentTypeValue(1), (TTypeValue{3, 34}));
    // Below 0: the tree column.
    QCOMPARE(tree.itemTypeValue(item, -1), (TTypeValue{3, 12}));

    // An index in range rewrites that child and keeps its type.
    QCOMPARE(tree.setChildItem(nullptr, 0, QStringLiteral("renamed"), 13, 8, 1), item);
    QCOMPARE(item->type(), 3);
    QCOMPARE(item->text(1), QStringLiteral("renamed"));
    QCOMPARE(item->text(0), QStringLiteral("text"));
    QCOMPARE(tree.itemValue(item, 0), 13);

    // The last argument chooses between clearing and setting the given flag.
    tree.setItemFlags(item, Qt::ItemIsEnabled, false);
    QVERIFY(item->isDisabled());
    tree.setItemFlags(item, Qt::ItemIsEnabled, true);
    QVERIFY(!item->isDisabled());
}

void TTreeWidgetTest::storeRowHeights()
{
    // A role apart from Qt::UserRole, so that the heights do not overwrite the items' values.
    const int role = Qt::UserRole + 2;
    TTreeWidget tree;
    tree.setValueList(valueList({1, 2}));
    QTreeWidgetItem *child = addItem(tree, tree.topLevelItem(0), QStringLiteral("two\nlines"), 3);
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // A child of a closed branch has no rectangle to measure, so the heights are stored after
    // everything is open.
    tree.expandAll();

    tree.storeRowHeights(role);
    const int oneLine = tree.topLevelItem(0)->data(0, role).toInt();
    QCOMPARE(oneLine, tree.visualItemRect(tree.topLevelItem(0)).height());
    QCOMPARE(tree.topLevelItem(1)->data(0, role).toInt(), tree.visualItemRect(tree.topLevelItem(1)).height());
    QCOMPARE(child->data(0, role).toInt(), tree.visualItemRect(child).height());
    QVERIFY(child->data(0, role).toInt() > oneLine);
}

void TTreeWidgetTest::columnWidths()
{
    TTreeWidget tree;
    tree.setColumnCount(2);
    const QString title = QStringLiteral("A rather long column title");
    tree.setHeaderLabels({title, QStringLiteral("B")});
    tree.setValueList(valueList({1}));
    tree.resize(600, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    QVERIFY(tree.sizeHintForColumn(0) >= tree.fontMetrics().horizontalAdvance(title) + 6);
    // Measured with the header item's own font, which need not be the tree's font, because the
    // fitted width is compared exactly.
    const int titleWidth = QFontMetrics(tree.headerItem()->font(0)).horizontalAdvance(title) + 6;
    tree.header()->resizeSection(0, 20);
    tree.fitColumnToHeader(0);
    QCOMPARE(tree.header()->sectionSize(0), titleWidth);
    // Fitting only widens. A section of 20 grows to the title's width, and one 40 pixels wider
    // than the title is left alone.
    tree.header()->resizeSection(0, titleWidth + 40);
    tree.fitColumnToHeader(0);
    QCOMPARE(tree.header()->sectionSize(0), titleWidth + 40);
}

void TTreeWidgetTest::viewConventions()
{
    TTreeWidget tree;
    tree.setFont(QFont(QStringLiteral("Liberation Serif"), 31));
    // Polishing happens lazily before the first showing. Forcing it here lets the font be checked
    // on a tree that is still hidden; the application's font must win over the one set above.
    tree.ensurePolished();
    QCOMPARE(tree.font(), resolvedFont(QApplication::font()));
    QCOMPARE(tree.sizeHint(), QSize(20, 20));
    QVERIFY(!tree.expandsOnDoubleClick());

    // Dragging with the button held moves neither the selection nor the current item.
    tree.setValueList(valueList({1, 2, 3, 4}));
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QWidget *viewport = tree.viewport();
    const QPoint first = tree.visualItemRect(tree.topLevelItem(0)).center();
    const QPoint fourth = tree.visualItemRect(tree.topLevelItem(3)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, first);
    // A move has no button of its own, hence NoButton; the held left button in the next argument
    // is what makes it a drag. It is sent to the viewport, where item views receive their mouse
    // events.
    QMouseEvent move(QEvent::MouseMove, fourth, viewport->mapToGlobal(fourth), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, fourth);
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
}

// Supplies main() with the application object that widgets need. The moc output is included
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TTreeWidgetTest)
#include "tst_tree_widget.moc"

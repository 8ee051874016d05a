#include "widget/value/list_widget.h"

#include "core/int_text_list.h"
#include "widget/helpers/widget_helpers.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

TIntTextList valueList(const QList<int> &values)
{
    TIntTextList list;
    for (int value : values)
        list.add(value, QStringLiteral("Item %1").arg(value));
    return list;
}

QList<int> listValues(const TListWidget &list)
{
    QList<int> values;
    for (int row = 0; row < list.count(); ++row)
        values.append(list.item(row)->data(Qt::UserRole).toInt());
    return values;
}

// Turns item changes into itemToggled, as the check-box list does, leaving out the
// changes the list makes itself.
class TToggleList : public TListWidget
{
public:
    TToggleList()
    {
        connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
            if (!suppressItemToggled)
                emit itemToggled(rowOfItem(item), item->checkState() == Qt::Checked);
        });
    }
};

void sendMouseMove(QWidget *viewport, const QPoint &position, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, position, viewport->mapToGlobal(position), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

} // namespace

class TListWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refill_data();
    void refill();
    void refillKeepsChecksByValue();
    void refillWithoutChecks();
    void refillIsSilentUnderGuard();
    void refillReusesItems();
    void toggledOnlyForOutsideChanges();
    void lookups();
    void valueAfterRemoval_data();
    void valueAfterRemoval();
    void checks();
    void selection();
    void toolTips();
    void dragDoesNotSelect();
    void polishPinsApplicationFont();
};

void TListWidgetTest::refill_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("noValue");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("empty list") << QList<int>{1, 2} << 2 << QList<int>{} << 0 << 0 << -1;
    QTest::newRow("keeps the current value") << QList<int>{1, 7, 9} << 7 << QList<int>{3, 8, 7} << 0 << 0 << 2;
    QTest::newRow("current value gone: first") << QList<int>{1, 7} << 7 << QList<int>{3, 8} << 0 << 0 << 0;
    QTest::newRow("nothing current: entry holding noValue") << QList<int>{} << -99 << QList<int>{5, 0} << 0 << 0
                                                            << 1;
    QTest::newRow("value above noValue") << QList<int>{4, 5} << 4 << QList<int>{4, 5, 6} << 6 << 0 << 2;
    QTest::newRow("value 0 above noValue -1") << QList<int>{7, 0} << 7 << QList<int>{7, 0} << 0 << -1 << 1;
    QTest::newRow("value twice: the later entry") << QList<int>{} << -99 << QList<int>{5, 1, 5} << 5 << 0 << 2;
    QTest::newRow("value absent: first") << QList<int>{1} << 1 << QList<int>{8, 9} << 4 << 0 << 0;
}

void TListWidgetTest::refill()
{
    QFETCH(QList<int>, before);
    QFETCH(int, current);
    QFETCH(QList<int>, after);
    QFETCH(int, value);
    QFETCH(int, noValue);
    QFETCH(int, expectedRow);

    TListWidget list;
    list.setValueList(valueList(before));
    list.setCurrentRow(int(before.indexOf(current)));

    QCOMPARE(list.setValueList(valueList(after), value, noValue), expectedRow);
    QCOMPARE(list.currentRow(), expectedRow);
    QCOMPARE(listValues(list), after);
    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(list.item(row)->text(), QStringLiteral("Item %1").arg(after.at(row)));
}

void TListWidgetTest::refillKeepsChecksByValue()
{
    TListWidget list;
    list.setValueList(valueList({1, 2, 3}), 0, 0, true);
    list.setValueChecked(2, true);
    list.setValueChecked(3, true);

    // 3 and 2 move to other rows and keep their checks; 4 is new and comes in unchecked.
    list.setValueList(valueList({3, 4, 2}), 0, 0, true);
    QCOMPARE(list.checkedValues(), (QList<int>{3, 2}));
    for (int row = 0; row < list.count(); ++row)
        QVERIFY(list.item(row)->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);
}

void TListWidgetTest::refillWithoutChecks()
{
    TListWidget list;
    list.setValueList(valueList({1, 2}), 0, 0, true);
    list.setRowChecked(1, true);

    list.setValueList(valueList({1, 2}), 0, 0, false);
    QVERIFY(!(list.item(0)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!(list.item(1)->flags() & Qt::ItemIsUserCheckable));
    // The state itself is left where it was.
    QCOMPARE(list.item(1)->checkState(), Qt::Checked);
}

void TListWidgetTest::refillIsSilentUnderGuard()
{
    TListWidget list;
    list.setValueList(valueList({1, 2, 3}), 1, 0, true);
    QSignalSpy rowChanged(&list, &QListWidget::currentRowChanged);
    QSignalSpy selectionChanged(&list, &QListWidget::itemSelectionChanged);
    QSignalSpy itemChanged(&list, &QListWidget::itemChanged);
    QList<bool> updatesDuringRefill;
    QList<int> cursorsDuringRefill;
    connect(list.model(), &QAbstractItemModel::dataChanged, &list, [&] {
        updatesDuringRefill.append(list.updatesEnabled());
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorsDuringRefill.append(cursor ? int(cursor->shape()) : -1);
    });

    QCOMPARE(list.setValueList(valueList({4, 3, 5, 6}), 3, 0, true), 1);

    QCOMPARE(rowChanged.count(), 0);
    QCOMPARE(selectionChanged.count(), 0);
    QCOMPARE(itemChanged.count(), 0);
    QVERIFY(!updatesDuringRefill.isEmpty());
    QVERIFY(!updatesDuringRefill.contains(true));
    QCOMPARE(cursorsDuringRefill, QList<int>(cursorsDuringRefill.size(), int(Qt::WaitCursor)));
    QVERIFY(list.updatesEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!list.signalsBlocked());
}

void TListWidgetTest::refillReusesItems()
{
    TListWidget list;
    list.setValueList(valueList({1, 2, 3, 4, 5}));
    QListWidgetItem *first = list.item(0);
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);

    list.setValueList(valueList({9, 8}));
    QCOMPARE(list.item(0), first);
    QCOMPARE(inserts.count(), 0);

    // Missing items come in one insertion.
    list.setValueList(valueList({1, 2, 3, 4, 5, 6}));
    QCOMPARE(list.item(0), first);
    QCOMPARE(inserts.count(), 1);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(listValues(list), (QList<int>{1, 2, 3, 4, 5, 6}));
}

void TListWidgetTest::toggledOnlyForOutsideChanges()
{
    TToggleList list;
    list.setValueList(valueList({1, 2, 3, 4}), 0, 0, true);
    QSignalSpy toggled(&list, &TListWidget::itemToggled);

    list.checkAll();
    list.uncheckAll();
    list.setRowChecked(2, true);
    list.setValueChecked(1, true);
    list.setCheckedValues({3, 4});
    list.addValue(QStringLiteral("five"), 5, true, true);
    list.hideAll();
    list.showAll();
    // Renames and tooltips rewrite items without touching a check.
    list.replaceValueName(3, QStringLiteral("Three"));
    list.setItemText(list.item(0), QStringLiteral("One"));
    list.setToolTipLength(3);
    list.setValueList(valueList({4, 3, 2, 1}), 0, 0, true);
    list.clear();
    QCOMPARE(toggled.count(), 0);

    // A change from outside the list, as the user's click makes it, is reported.
    list.setValueList(valueList({1, 2, 3, 4}), 0, 0, true);
    list.item(3)->setCheckState(Qt::Checked);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toInt(), 3);
    QCOMPARE(toggled.at(0).at(1).toBool(), true);
}

void TListWidgetTest::lookups()
{
    TListWidget list;
    QCOMPARE(list.rowOfTextOrFirst(QStringLiteral("x")), -1);
    QCOMPARE(list.rowOfValueOrFirst(1), -1);
    QCOMPARE(list.setCurrentValueOrFirst(1), -1);
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(list.currentValue(-3), -3);
    QCOMPARE(list.currentText(), QString());

    list.setValueList(valueList({3, 4, 5, 4}));
    QCOMPARE(list.rowOfValue(4), 1);
    QCOMPARE(list.rowOfValue(9), -1);
    QCOMPARE(list.rowOfValueOrFirst(9), 0);
    QCOMPARE(list.rowOfTextOrFirst(QStringLiteral("iTEM 5")), 2);
    QCOMPARE(list.rowOfTextOrFirst(QStringLiteral("Item 55")), 0);
    QCOMPARE(list.textOfValue(5), QStringLiteral("Item 5"));
    QCOMPARE(list.textOfValue(42), QStringLiteral("Value 42"));
    QCOMPARE(list.rowValue(7, -1), -1);
    QCOMPARE(list.itemValue(nullptr, -2), -2);

    QListWidgetItem foreign(QStringLiteral("elsewhere"));
    QCOMPARE(list.rowOfItem(&foreign), -1);
    QCOMPARE(list.rowOfItem(list.item(2)), 2);

    QCOMPARE(list.setCurrentValueOrFirst(5), 2);
    QCOMPARE(list.currentValue(), 5);
    QCOMPARE(list.currentText(), QStringLiteral("Item 5"));

    list.replaceValueName(4, QStringLiteral("Four"));
    QCOMPARE(list.item(1)->text(), QStringLiteral("Four"));
    QCOMPARE(list.item(3)->text(), QStringLiteral("Item 4"));

    list.moveRow(0, 2);
    QCOMPARE(listValues(list), (QList<int>{4, 5, 3, 4}));

    list.setItemFlags(list.item(1), Qt::ItemIsEnabled, false);
    QCOMPARE(list.enabledValues(), (QList<int>{4, 3, 4}));
    QVERIFY(!list.itemHasFlags(list.item(1), Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    QVERIFY(list.itemHasFlags(list.item(0), Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    QVERIFY(!list.itemHasFlags(nullptr, Qt::ItemIsEnabled));
}

void TListWidgetTest::valueAfterRemoval_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("expected");

    QTest::newRow("first row: the next") << QList<int>{10, 20, 30} << 0 << 10 << 20;
    QTest::newRow("middle row: the next") << QList<int>{10, 20, 30} << 0 << 20 << 30;
    QTest::newRow("last row: the one before") << QList<int>{10, 20, 30} << 0 << 30 << 20;
    QTest::newRow("only row: noValue") << QList<int>{10} << 0 << 10 << -1;
    QTest::newRow("absent value: around the current row") << QList<int>{10, 20, 30} << 2 << 99 << 20;
    QTest::newRow("next holds noValue: the one before") << QList<int>{10, 20, -1} << 0 << 20 << 10;
}

void TListWidgetTest::valueAfterRemoval()
{
    QFETCH(QList<int>, values);
    QFETCH(int, currentRow);
    QFETCH(int, removed);
    QFETCH(int, expected);

    TListWidget list;
    list.setValueList(valueList(values));
    list.setCurrentRow(currentRow);
    QCOMPARE(list.valueAfterRemoval(removed, -1), expected);
}

void TListWidgetTest::checks()
{
    TListWidget list;
    QVERIFY(list.allChecked());
    QCOMPARE(list.selectFirstChecked(), -1);

    list.setValueList(valueList({1, 2, 3, 4}), 0, 0, true);
    list.setCurrentRow(3);
    list.setCheckedValues({7, 8}, true);
    QCOMPARE(list.checkedCount(), 0);
    QCOMPARE(list.currentRow(), 0);

    list.setCheckedValueSet({3, 4}, true);
    QCOMPARE(list.checkedValues(), (QList<int>{3, 4}));
    QCOMPARE(list.checkedValueSet(), (QSet<int>{3, 4}));
    QCOMPARE(list.currentRow(), 2);
    QVERIFY(list.currentChecked());
    QVERIFY(list.valueChecked(4));
    QVERIFY(!list.valueChecked(9));
    QVERIFY(!list.itemChecked(nullptr));

    // A partial check is no check.
    list.item(0)->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(list.checkedCount(), 2);
    list.checkAll();
    QVERIFY(list.allChecked());
    QCOMPARE(list.checkedCount(), 4);
    list.uncheckAll();
    QCOMPARE(list.checkedCount(), 0);

    // New items count with the checks they were given.
    QListWidgetItem *added = list.addValue(QStringLiteral("five"), 5, true, true);
    QCOMPARE(list.rowOfItem(added), 4);
    QCOMPARE(list.checkedValues(), QList<int>{5});
    list.insertValue(0, QStringLiteral("zero"), 0, true, true);
    QCOMPARE(list.checkedValues(), (QList<int>{0, 5}));
    QListWidgetItem *plain = list.insertValue(1, QStringLiteral("plain"), 9);
    QVERIFY(!plain->data(Qt::CheckStateRole).isValid());
}

void TListWidgetTest::selection()
{
    TListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setValueList(valueList({1, 2, 3, 4, 5}));
    list.selectionModel()->select(list.model()->index(3, 0), QItemSelectionModel::Select);
    list.selectionModel()->select(list.model()->index(1, 0), QItemSelectionModel::Select);
    // In the order the rows were selected, not in row order.
    QCOMPARE(list.selectedValues(), (QList<int>{1, 4, 2}));

    list.selectRow(4);
    QCOMPARE(list.currentRow(), 4);
    QVERIFY(list.selectedValues().contains(5));
}

void TListWidgetTest::toolTips()
{
    TListWidget list;
    TIntTextList entries;
    entries.add(1, QStringLiteral("abcd"));
    entries.add(2, QStringLiteral("abcde"));
    entries.add(3, QString(20, QLatin1Char('x')));
    entries.add(4, QString(19, QLatin1Char('y')));
    list.setValueList(entries);
    QCOMPARE(list.item(0)->toolTip(), QString());
    QCOMPARE(list.item(2)->toolTip(), QString(20, QLatin1Char('x')));
    QCOMPARE(list.item(3)->toolTip(), QString());

    list.setToolTipLength(5);
    QCOMPARE(list.item(0)->toolTip(), QString());
    QCOMPARE(list.item(1)->toolTip(), QStringLiteral("abcde"));
    QCOMPARE(list.item(3)->toolTip(), QString(19, QLatin1Char('y')));

    // Renaming rewrites the tooltip both ways.
    list.setItemText(list.item(1), QStringLiteral("ab"));
    QCOMPARE(list.item(1)->toolTip(), QString());
    list.replaceValueName(1, QStringLiteral("abcdefg"));
    QCOMPARE(list.item(0)->toolTip(), QStringLiteral("abcdefg"));

    QListWidgetItem *shortItem = list.addValue(QStringLiteral("abc"), 5);
    QListWidgetItem *longItem = list.addValue(QStringLiteral("abcdef"), 6);
    QCOMPARE(shortItem->toolTip(), QString());
    QCOMPARE(longItem->toolTip(), QStringLiteral("abcdef"));

    list.setToolTipLength(0);
    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(list.item(row)->toolTip(), QString());
}

void TListWidgetTest::dragDoesNotSelect()
{
    TListWidget list;
    QListWidget plain;
    const QList<QListWidget *> views{&list, &plain};
    for (QListWidget *view : views) {
        for (int value = 1; value <= 6; ++value)
            view->addItem(QStringLiteral("Item %1").arg(value));
        view->resize(200, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QWidget *viewport = view->viewport();
        const QPoint first = view->visualItemRect(view->item(0)).center();
        const QPoint fourth = view->visualItemRect(view->item(3)).center();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, first);
        sendMouseMove(viewport, fourth, Qt::LeftButton);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, fourth);
    }
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem *>{list.item(0)});
    // The plain list follows the drag: the move above is one that would have selected.
    QCOMPARE(plain.currentRow(), 3);
}

void TListWidgetTest::polishPinsApplicationFont()
{
    TListWidget list;
    list.setFont(QFont(QStringLiteral("Liberation Serif"), 31));
    list.ensurePolished();
    QCOMPARE(list.font(), resolvedFont(QApplication::font()));
    QCOMPARE(list.sizeHint(), QSize(20, 20));
}

QTEST_MAIN(TListWidgetTest)
#include "tst_list_widget.moc"

/*
 * Checks a combo box whose items each carry an integer value: refilling it from a list, looking
 * values up, editing items, a blank first item, and its indifference to the wheel. The helpers
 * turn a list of values into entries with matching texts and read both back, so a test can tell a
 * changed value from a changed text. Refills are expected to be silent and to reuse items, while
 * other changes of the current item are reported; signal spies, connected after the first fill,
 * tell the two apart.
 */
#include "widget/value/combo_box.h"

#include "core/int_text_list.h"

#include <QtGui/QStandardItemModel>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Entries named after their values, so that a text shows which entry landed where.
TIntTextList valueList(const QList<int> &values)
{
    TIntTextList list;
    for (int value : values)
        list.add(value, QStringLiteral("Item %1").arg(value));
    return list;
}

QList<int> boxValues(const TComboBox &box)
{
    QList<int> values;
    // The value sits in the item's user role, apart from the text.
    for (int i = 0; i < box.count(); ++i)
        values.append(box.itemData(i, Qt::UserRole).toInt());
    return values;
}

QStringList boxTexts(const TComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

// Counts the wheel events that reach it, to see whether a child passed one on.
class TWheelCounter : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        // An accepted wheel event goes no further up the parent chain.
        event->accept();
    }
};

void sendWheel(QWidget *widget, int delta)
{
    const QPointF position(widget->width() / 2.0, widget->height() / 2.0);
    // The angle of 120 is one notch of a common wheel; a negative one turns towards later entries.
    // The event can live on the stack because sendEvent delivers it before returning.
    QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

class TComboBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refill_data();
    void refill();
    void refillReusesItems_data();
    void refillReusesItems();
    void refillIsSilent();
    void refillHoldsRefreshGuard();
    void userChangesAreSignalled();
    void lookups();
    void emptyBox();
    void editValues();
    void blankItem_data();
    void blankItem();
    void wheelChangesNothing_data();
    void wheelChangesNothing();
};

void TComboBoxTest::refill_data()
{
    QTest::addColumn<QList<int>>("before");
    // The value current before the refill; none when before holds no such value.
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("noValue");
    QTest::addColumn<int>("expectedIndex");

    // The rows pin down an order of choice: a value above noValue is looked up first; otherwise
    // the value that was current is kept; with nothing current, the entry holding noValue is
    // taken; failing these, the first entry. An empty list leaves -1.
    QTest::newRow("empty list") << QList<int>{1, 2, 3} << 2 << QList<int>{} << 0 << 0 << -1;
    QTest::newRow("keeps the current value") << QList<int>{1, 7, 9} << 7 << QList<int>{3, 8, 7} << 0 << 0 << 2;
    QTest::newRow("current value gone: first") << QList<int>{1, 7, 9} << 7 << QList<int>{3, 8} << 0 << 0 << 0;
    QTest::newRow("nothing current: entry holding noValue") << QList<int>{} << -99 << QList<int>{5, 0, 6} << 0
                                                            << 0 << 1;
    QTest::newRow("nothing current, noValue absent: first") << QList<int>{} << -99 << QList<int>{5, 6} << 0 << 0
                                                            << 0;
    QTest::newRow("value above noValue wins over current") << QList<int>{4, 5} << 4 << QList<int>{4, 5, 6} << 5
                                                           << 0 << 1;
    // The comparison is with noValue, not with 0, so 0 is a real value here and beats the current
    // 7.
    QTest::newRow("value 0 above noValue -1") << QList<int>{7, 0} << 7 << QList<int>{7, 0} << 0 << -1 << 1;
    QTest::newRow("value equal to noValue keeps current") << QList<int>{3, 4} << 4 << QList<int>{2, 3, 4} << 2
                                                          << 2 << 2;
    // The refill takes the last of two equal values, index 2 here, whereas indexOfValue takes the
    // first.
    QTest::newRow("value twice: the later entry") << QList<int>{} << -99 << QList<int>{5, 1, 5, 2} << 5 << 0 << 2;
    QTest::newRow("value absent: first") << QList<int>{1} << 1 << QList<int>{8, 9} << 4 << 0 << 0;
}

void TComboBoxTest::refill()
{
    QFETCH(QList<int>, before);
    QFETCH(int, current);
    QFETCH(QList<int>, after);
    QFETCH(int, value);
    QFETCH(int, noValue);
    QFETCH(int, expectedIndex);

    TComboBox box;
    box.setValueList(valueList(before), 0, 0);
    // Overrides the choice made by the first fill. A value missing from the list gives -1, which
    // leaves nothing current, and the rows with -99 rely on that.
    box.setCurrentIndex(int(before.indexOf(current)));

    QCOMPARE(box.setValueList(valueList(after), value, noValue), expectedIndex);
    QCOMPARE(box.currentIndex(), expectedIndex);
    QCOMPARE(boxValues(box), after);
    QCOMPARE(boxTexts(box), valueList(after).texts());
    // With no current item there is no entry to compare, and at(-1) would be out of range.
    if (expectedIndex >= 0)
        QCOMPARE(box.currentValue(-1), after.at(expectedIndex));
}

void TComboBoxTest::refillReusesItems_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");

    QTest::newRow("grow") << 3 << 5 << 2 << 0;
    QTest::newRow("shrink") << 5 << 3 << 0 << 2;
    QTest::newRow("same size") << 4 << 4 << 0 << 0;
    QTest::newRow("to empty") << 4 << 0 << 0 << 4;
}

void TComboBoxTest::refillReusesItems()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);

    TComboBox box;
    QList<int> oldValues;
    QList<int> newValues;
    for (int i = 0; i < before; ++i)
        oldValues.append(i + 1);
    // The new values share none with the old ones, so an item that was reused but not overwritten
    // would show up in the last comparison.
    for (int i = 0; i < after; ++i)
        newValues.append(100 + i);
    box.setValueList(valueList(oldValues), 0, 0);

    // Only the difference in count may be inserted or removed; the box is never cleared.
    QSignalSpy inserts(box.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(box.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(box.model(), &QAbstractItemModel::modelReset);
    box.setValueList(valueList(newValues), 0, 0);

    int insertedRows = 0;
    // The arguments are parent, first row and last row, the last one included. Growing from 3 to 5
    // in one step reports rows 3 and 4, so 4 - 3 + 1 = 2; two separate insertions would add up to
    // the same.
    for (const QList<QVariant> &arguments : std::as_const(inserts))
        insertedRows += arguments.at(2).toInt() - arguments.at(1).toInt() + 1;
    int removedRows = 0;
    for (const QList<QVariant> &arguments : std::as_const(removals))
        removedRows += arguments.at(2).toInt() - arguments.at(1).toInt() + 1;
    QCOMPARE(insertedRows, inserted);
    QCOMPARE(removedRows, removed);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(boxValues(box), newValues);
}

void TComboBoxTest::refillIsSilent()
{
    TComboBox box;
    box.setValueList(valueList({1, 2, 3}), 1, 0);
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    QSignalSpy changedInt(&box, &TComboBox::currentIndexChangedInt);

    // The current item changes from 1 to 3, yet nothing is reported.
    QCOMPARE(box.setValueList(valueList({2, 3}), 3, 0), 1);
    QCOMPARE(box.setValueList(valueList({}), 0, 0), -1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(changedInt.count(), 0);
    // The silence must end with the refill, or later changes by the user would go unreported.
    QVERIFY(!box.signalsBlocked());

    // A caller that blocked the box itself gets it back blocked.
    box.blockSignals(true);
    box.setValueList(valueList({4}), 0, 0);
    QVERIFY(box.signalsBlocked());
}

void TComboBoxTest::refillHoldsRefreshGuard()
{
    TComboBox box;
    box.setValueList(valueList({1, 2}), 0, 0);
    QList<bool> updatesDuringRefill;
    QList<int> cursorsDuringRefill;
    // Runs in the middle of a refill, whenever the model reports a change, and notes whether the
    // box may repaint and which override cursor is set; -1 stands for none.
    const auto record = [&] {
        updatesDuringRefill.append(box.updatesEnabled());
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorsDuringRefill.append(cursor ? int(cursor->shape()) : -1);
    };
    // Listens to the model because the box itself reports nothing during a refill. Going from two
    // items to three touches both signals: two entries are overwritten and one is inserted.
    connect(box.model(), &QAbstractItemModel::dataChanged, &box, record);
    connect(box.model(), &QAbstractItemModel::rowsInserted, &box, record);

    box.setValueList(valueList({5, 6, 7}), 0, 0);

    // Without any record the two checks below would pass with nothing tested.
    QVERIFY(!updatesDuringRefill.isEmpty());
    QVERIFY(!updatesDuringRefill.contains(true));
    QCOMPARE(cursorsDuringRefill, QList<int>(cursorsDuringRefill.size(), int(Qt::WaitCursor)));
    // Both the updates and the cursor are back as they were once the refill is done.
    QVERIFY(box.updatesEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TComboBoxTest::userChangesAreSignalled()
{
    TComboBox box;
    box.setValueList(valueList({1, 2, 3}), 1, 0);
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    QSignalSpy changedInt(&box, &TComboBox::currentIndexChangedInt);

    box.setCurrentValue(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changedInt.count(), 1);
    // The argument is the index, not the value: 3 sits at index 2.
    QCOMPARE(changedInt.at(0).at(0).toInt(), 2);

    // An absent value leaves no current item, and says so.
    box.setCurrentValue(42);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changedInt.count(), 2);
    QCOMPARE(changedInt.at(1).at(0).toInt(), -1);
    // With nothing current, the caller's fallback comes back, so a fallback should be a number
    // that is no real value.
    QCOMPARE(box.currentValue(-5), -5);
}

void TComboBoxTest::lookups()
{
    TComboBox box;
    // The value 4 twice: lookups take the first item holding it.
    box.setValueList(valueList({3, 4, 5, 4}), 0, 0);

    QCOMPARE(box.indexOfValue(4), 1);
    QCOMPARE(box.indexOfValue(9), -1);
    QCOMPARE(box.indexOfValueOrFirst(5), 2);
    QCOMPARE(box.indexOfValueOrFirst(9), 0);
    QVERIFY(box.firstValueIs(3));
    QVERIFY(!box.firstValueIs(4));
    // Index 3 is the last item; one past it and one before the first both give the fallback.
    QCOMPARE(box.valueAt(3, -1), 4);
    QCOMPARE(box.valueAt(4, -1), -1);
    QCOMPARE(box.valueAt(-1, -7), -7);

    // Returns the index it settled on, so a caller can see that an absent value led to the first
    // item.
    QCOMPARE(box.setCurrentValueOrFirst(9), 0);
    QCOMPARE(box.currentValue(-1), 3);
    QCOMPARE(box.setCurrentValueOrFirst(5), 2);
    QCOMPARE(box.currentValue(-1), 5);
}

void TComboBoxTest::emptyBox()
{
    TComboBox box;
    QCOMPARE(box.currentValue(-1), -1);
    QCOMPARE(box.indexOfValueOrFirst(0), -1);
    // An empty box has no first item to fall back to, so callers must still expect -1.
    QCOMPARE(box.setCurrentValueOrFirst(0), -1);
    QCOMPARE(box.currentIndex(), -1);
    // Asked with 0 on purpose: missing item data converts to 0, and an empty box must not pass for
    // one whose first value is 0.
    QVERIFY(!box.firstValueIs(0));
}

void TComboBoxTest::editValues()
{
    TComboBox box;
    box.setValueList(valueList({3, 4, 5, 4}), 0, 0);

    // An index of -1, the usual result of a failed lookup, changes nothing.
    box.setValueAt(-1, 99);
    QCOMPARE(boxValues(box), (QList<int>{3, 4, 5, 4}));
    // Only the value changes. The text stays "Item 5", as the next text comparison shows.
    box.setValueAt(2, 50);
    QCOMPARE(boxValues(box), (QList<int>{3, 4, 50, 4}));

    // Of two items with the same value only the first is renamed, and removeValue below likewise
    // takes only the first: the 4 at the end stays. A value that is absent changes nothing in
    // either case.
    box.replaceValueName(4, QStringLiteral("Four"));
    QCOMPARE(boxTexts(box), (QStringList{"Item 3", "Four", "Item 5", "Item 4"}));
    box.replaceValueName(77, QStringLiteral("None"));
    QCOMPARE(boxTexts(box), (QStringList{"Item 3", "Four", "Item 5", "Item 4"}));

    box.removeValue(4);
    QCOMPARE(boxValues(box), (QList<int>{3, 50, 4}));
    box.removeValue(77);
    QCOMPARE(boxValues(box), (QList<int>{3, 50, 4}));
}

void TComboBoxTest::blankItem_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("blankValue");
    QTest::addColumn<QList<int>>("expectedValues");
    QTest::addColumn<int>("expectedIndex");

    QTest::newRow("show on an empty box") << QList<int>{} << true << -1 << QList<int>{-1} << 0;
    QTest::newRow("show before other items") << QList<int>{1, 2} << true << -1 << QList<int>{-1, 1, 2} << 0;
    // The first item already stands for the blank value, so no second one is added.
    QTest::newRow("show when the first item holds the value") << QList<int>{-1, 1} << true << -1
                                                              << QList<int>{-1, 1} << 0;
    // The last item is current beforehand, so removing the one in front moves it from index 1 to
    // 0.
    QTest::newRow("hide the blank item") << QList<int>{-1, 1} << false << -1 << QList<int>{1} << 0;
    // Hiding removes the first item only if it holds the blank value; otherwise list and current
    // item stay as they are.
    QTest::newRow("hide with another first value") << QList<int>{2, 1} << false << -1 << QList<int>{2, 1} << 1;
}

void TComboBoxTest::blankItem()
{
    QFETCH(QList<int>, values);
    QFETCH(bool, show);
    QFETCH(int, blankValue);
    QFETCH(QList<int>, expectedValues);
    QFETCH(int, expectedIndex);

    TComboBox box;
    box.setValueList(valueList(values), 0, 0);
    if (!values.isEmpty())
        box.setCurrentIndex(int(values.size()) - 1);
    QSignalSpy changedInt(&box, &TComboBox::currentIndexChangedInt);

    box.showBlankItem(show, blankValue);

    QCOMPARE(boxValues(box), expectedValues);
    QCOMPARE(box.currentIndex(), expectedIndex);
    // The count has grown only if a blank item was added, and its text is empty.
    if (box.count() > values.size())
        QCOMPARE(box.itemText(0), QString());
    if (show) {
        // The change of current item is reported as usual.
        QVERIFY(!changedInt.isEmpty());
        // Inserting in front may itself shift the current index and be reported, so only the last
        // signal has to carry 0.
        QCOMPARE(changedInt.last().at(0).toInt(), 0);
    }
}

void TComboBoxTest::wheelChangesNothing_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("without focus") << false;
    QTest::newRow("with focus") << true;
}

void TComboBoxTest::wheelChangesNothing()
{
    QFETCH(bool, focused);

    TWheelCounter parent;
    auto *box = new TComboBox(&parent);
    // The middle item is current, so a turn in either direction would have somewhere to go.
    box->setValueList(valueList({1, 2, 3}), 2, 0);
    parent.resize(200, 100);
    box->setGeometry(10, 10, 150, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    if (focused) {
        parent.activateWindow();
        box->setFocus();
    }
    QSignalSpy changedInt(box, &TComboBox::currentIndexChangedInt);

    sendWheel(box, 120);
    sendWheel(box, -120);
    // The second downward turn matters: up and down alone would end on the starting item even in a
    // box that follows the wheel, while these three would end on value 3.
    sendWheel(box, -120);

    QCOMPARE(box->currentValue(0), 2);
    QCOMPARE(changedInt.count(), 0);
    // The box must swallow the event as well as ignore it, or a parent that scrolls would move
    // instead.
    QCOMPARE(parent.wheels, 0);
    // A plain combo box in the same place does turn with the wheel: the event is a real one.
    auto *plain = new QComboBox(&parent);
    plain->addItems({"a", "b", "c"});
    plain->setGeometry(10, 50, 150, 30);
    plain->show();
    sendWheel(plain, -120);
    QCOMPARE(plain->currentIndex(), 1);
}

QTEST_MAIN(TComboBoxTest)
#include "tst_combo_box.moc"

/*
 * Item delegates for tables are exercised here: a check box centred in its cell, a delegate
 * without an editor, a spin box and a date field. Most tests build a small visible table whose two
 * columns share one check box delegate, then send it mouse and key events, either straight to the
 * delegate or through the view, and read the check state back from the model. For a check box with
 * text, a plain QStyledItemDelegate on a second model gets the same events and serves as the
 * reference. The editor test needs no view and moves values between model and editor by direct
 * calls.
 */
#include "widget/delegates/centered_check_box.h"
#include "widget/delegates/date_calendar_delegate.h"
#include "widget/delegates/no_edit_delegate.h"
#include "widget/delegates/spin_box_delegate.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

namespace {

// A table of check cells: column 0 holds check boxes only, column 1 a check box and text.
struct TCheckTable
{
    // Both cells begin unchecked; they differ only in that the second has text, which is what
    // selects centred or standard treatment. The model takes ownership of the items.
    TCheckTable()
    {
        model.setRowCount(1);
        model.setColumnCount(2);
        auto *check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        model.setItem(0, 0, check);
        auto *labelled = new QStandardItem(QStringLiteral("Scales"));
        labelled->setCheckable(true);
        labelled->setCheckState(Qt::Unchecked);
        model.setItem(0, 1, labelled);
        // The view owns neither the model nor the delegate, which is why both are members of this
        // struct.
        view.setModel(&model);
        view.setItemDelegateForColumn(0, &delegate);
        view.setItemDelegateForColumn(1, &delegate);
        view.horizontalHeader()->setMinimumSectionSize(10);
        // Columns much wider than an indicator keep the middle of a cell clearly apart from its
        // left edge, where a standard check box sits.
        view.setColumnWidth(0, 120);
        view.setColumnWidth(1, 120);
        view.setRowHeight(0, 40);
        view.resize(400, 200);
        // Shown so that the view lays out its cells; the tests take their positions from
        // visualRect.
        view.show();
    }

    // Builds the option a view would hand to its delegate. The enabled flag is set whatever the
    // item says, so a refusal for a disabled item must come from the item's own flags.
    QStyleOptionViewItem option(const QModelIndex &index) const
    {
        QStyleOptionViewItem opt;
        opt.initFrom(view.viewport());
        opt.rect = view.visualRect(index);
        opt.widget = &view;
        opt.state |= QStyle::State_Enabled;
        return opt;
    }

    QRect indicator(const QModelIndex &index) const
    {
        QStyleOptionViewItem opt = option(index);
        // The style yields an indicator rectangle only when this feature is set.
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        QRect rect = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &view);
        // Keeps the style's size and vertical position and moves only the left edge. In a cell at
        // x = 0, 120 wide, a 16 pixel indicator starts at (120 - 16) / 2 = 52.
        rect.moveLeft(opt.rect.x() + (opt.rect.width() - rect.width()) / 2);
        return rect;
    }

    // Sends a lone release to the delegate without a preceding press, and returns whether the
    // delegate took the event.
    bool release(const QModelIndex &index, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, pos, view.viewport()->mapToGlobal(pos), button, button,
                          Qt::NoModifier);
        return delegate.editorEvent(&event, &model, option(index), index);
    }

    Qt::CheckState state(const QModelIndex &index) const
    {
        return Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    }

    QStandardItemModel model;
    QTableView view;
    TCenteredCheckBox delegate;
};

} // namespace

class TestItemDelegates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centredCheckBoxToggles();
    void centredCheckBoxClicksInTheView();
    void centredCheckBoxKeys();
    void centredCheckBoxTristate();
    void centredCheckBoxIgnoresWhatItCannotChange();
    void checkWithTextIsAStandardItem();
    void centredCheckBoxPaintsInTheMiddle();
    void editors();
};

void TestItemDelegates::centredCheckBoxToggles()
{
    TCheckTable table;
    const QModelIndex index = table.model.index(0, 0);
    const QRect indicator = table.indicator(index);
    // The return value and the state are checked separately, since an event can be taken without
    // toggling anything.
    QVERIFY(table.release(index, indicator.center()));
    QCOMPARE(table.state(index), Qt::Checked);
    QVERIFY(table.release(index, indicator.center()));
    QCOMPARE(table.state(index), Qt::Unchecked);

    // Just outside the centred indicator nothing happens.
    QVERIFY(!table.release(index, QPoint(indicator.left() - 2, indicator.center().y())));
    QVERIFY(!table.release(index, QPoint(indicator.right() + 2, indicator.center().y())));
    // At the right spot but with the wrong button, so only the button can be the reason for
    // refusing it.
    QVERIFY(!table.release(index, indicator.center(), Qt::RightButton));
    QCOMPARE(table.state(index), Qt::Unchecked);

    // A double click on it is taken but does not toggle.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, indicator.center(), QPointF(), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    // Taken means that the event is not passed on, for instance to start editing.
    QVERIFY(table.delegate.editorEvent(&doubleClick, &table.model, table.option(index), index));
    QCOMPARE(table.state(index), Qt::Unchecked);
}

void TestItemDelegates::centredCheckBoxClicksInTheView()
{
    TCheckTable table;
    const QModelIndex index = table.model.index(0, 0);
    // The view delivers both press and release. The box must toggle once for the pair; two toggles
    // would cancel out and leave it unchecked.
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, {}, table.indicator(index).center());
    QCOMPARE(table.state(index), Qt::Checked);
    // The left part of the cell is not the indicator of a centred check box.
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, {}, table.view.visualRect(index).topLeft() + QPoint(4, 20));
    QCOMPARE(table.state(index), Qt::Checked);
}

void TestItemDelegates::centredCheckBoxKeys()
{
    TCheckTable table;
    const QModelIndex index = table.model.index(0, 0);
    // Starts from the partial state, which on an item without tristate must go to checked and not
    // to unchecked.
    table.model.setData(index, Qt::PartiallyChecked, Qt::CheckStateRole);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QVERIFY(table.delegate.editorEvent(&space, &table.model, table.option(index), index));
    QCOMPARE(table.state(index), Qt::Checked);
    QKeyEvent select(QEvent::KeyPress, Qt::Key_Select, Qt::NoModifier);
    QVERIFY(table.delegate.editorEvent(&select, &table.model, table.option(index), index));
    QCOMPARE(table.state(index), Qt::Unchecked);
    // A key that does not toggle is left to the view, so the delegate returns false.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QVERIFY(!table.delegate.editorEvent(&other, &table.model, table.option(index), index));
    QCOMPARE(table.state(index), Qt::Unchecked);
}

void TestItemDelegates::centredCheckBoxTristate()
{
    TCheckTable table;
    // With this flag a click steps through three states rather than two.
    table.model.item(0, 0)->setAutoTristate(true);
    const QModelIndex index = table.model.index(0, 0);
    const QPoint centre = table.indicator(index).center();
    QList<Qt::CheckState> states;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(table.release(index, centre));
        states.append(table.state(index));
    }
    // From unchecked (0) the clicks go to partial (1), checked (2) and back to 0, one step up each
    // time.
    QCOMPARE(states, (QList<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}));
}

void TestItemDelegates::centredCheckBoxIgnoresWhatItCannotChange()
{
    TCheckTable table;
    const QModelIndex index = table.model.index(0, 0);
    const QPoint centre = table.indicator(index).center();
    // Each flag is removed on its own: the item is enabled again before it loses its check box, so
    // either one alone must block the click.
    table.model.item(0, 0)->setEnabled(false);
    QVERIFY(!table.release(index, centre));
    table.model.item(0, 0)->setEnabled(true);
    table.model.item(0, 0)->setCheckable(false);
    QVERIFY(!table.release(index, centre));
    QCOMPARE(table.state(index), Qt::Unchecked);
}

void TestItemDelegates::checkWithTextIsAStandardItem()
{
    TCheckTable table;
    QStandardItemModel reference;
    reference.appendRow({new QStandardItem, new QStandardItem(QStringLiteral("Scales"))});
    reference.item(0, 1)->setCheckable(true);
    reference.item(0, 1)->setCheckState(Qt::Unchecked);
    QStyledItemDelegate styled;
    // editorEvent is protected in QStyledItemDelegate but public in the base class, so the call
    // goes through a base reference.
    QAbstractItemDelegate &standard = styled;
    const QModelIndex index = table.model.index(0, 1);
    const QStyleOptionViewItem option = table.option(index);
    QStyleOptionViewItem standardOption = option;
    // The standard indicator sits at the left of the cell; the centre of the cell is text.
    QStyleOptionViewItem probe = option;
    // Check indicator and text are both announced, since the style places the indicator according
    // to what else is in the cell.
    probe.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect left = table.view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &probe, &table.view);
    for (const QPoint &pos : {option.rect.center(), left.center()}) {
        QMouseEvent press(QEvent::MouseButtonPress, pos, QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The single bar is deliberate: both events have to be delivered, while || would skip the
        // release once the press was taken.
        const bool ours = table.delegate.editorEvent(&press, &table.model, option, index)
            | table.delegate.editorEvent(&release, &table.model, option, index);
        const bool theirs = standard.editorEvent(&press, &reference, standardOption, reference.index(0, 1))
            | standard.editorEvent(&release, &reference, standardOption, reference.index(0, 1));
        QCOMPARE(ours, theirs);
        QCOMPARE(table.state(index), Qt::CheckState(reference.index(0, 1).data(Qt::CheckStateRole).toInt()));
    }
    // Of the two positions only the indicator toggles, so one change must remain. Without this
    // check, two delegates that both did nothing would also agree.
    QCOMPARE(table.state(index), Qt::Checked);
}

void TestItemDelegates::centredCheckBoxPaintsInTheMiddle()
{
    TCheckTable table;
    // Grid lines would differ from the background and be measured as part of the indicator.
    table.view.setShowGrid(false);
    const QModelIndex index = table.model.index(0, 0);
    const QRect cell = table.view.visualRect(index);
    const QImage image = table.view.viewport()->grab().toImage();
    // One pixel in from the corner, where a centred check box does not reach.
    const QColor background = image.pixelColor(cell.topLeft() + QPoint(1, 1));
    // The bounds start out crossed, so the first differing pixel sets both. If nothing was drawn
    // they stay crossed and the check for left < right fails.
    int left = cell.right(), right = cell.left();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y) != background) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(left < right);
    // The drawn indicator sits in the middle of the cell, within a pixel or two.
    QVERIFY(qAbs((left + right) / 2 - cell.center().x()) <= 2);
    // An indicator stretched across the cell would also be centred, so its width is limited to
    // less than half the cell.
    QVERIFY(right - left < cell.width() / 2);
}

void TestItemDelegates::editors()
{
    QWidget parent;
    const QStyleOptionViewItem option;
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);

    // A null editor means that the cell cannot be edited in place.
    QVERIFY(!TCenteredCheckBox().createEditor(&parent, option, index));
    QVERIFY(!TNoEditDelegate().createEditor(&parent, option, index));

    TSpinBoxDelegate spin(2, 9);
    auto *spinBox = qobject_cast<QSpinBox *>(spin.createEditor(&parent, option, index));
    QVERIFY(spinBox);
    // Created as a child of the given widget, the editor is destroyed along with it.
    QCOMPARE(spinBox->parentWidget(), &parent);
    QCOMPARE(spinBox->minimum(), 2);
    QCOMPARE(spinBox->maximum(), 9);
    model.setData(index, 5);
    spin.setEditorData(spinBox, index);
    QCOMPARE(spinBox->value(), 5);
    // The spin box holds 12 down to its maximum of 9, and that is the value written to the model.
    spinBox->setValue(12);
    spin.setModelData(spinBox, &model, index);
    QCOMPARE(index.data().toInt(), 9);

    TDateCalendarDelegate dates;
    auto *dateEdit = qobject_cast<QDateEdit *>(dates.createEditor(&parent, option, index));
    QVERIFY(dateEdit);
    QVERIFY(dateEdit->calendarPopup());
    model.setData(index, QDate(2024, 3, 15));
    // Follows the order a view uses: fill the editor from the model, let it change, then write it
    // back. The second date differs in day, month and year, so a partial transfer would show.
    dates.setEditorData(dateEdit, index);
    QCOMPARE(dateEdit->date(), QDate(2024, 3, 15));
    dateEdit->setDate(QDate(2025, 1, 2));
    dates.setModelData(dateEdit, &model, index);
    QCOMPARE(index.data().toDate(), QDate(2025, 1, 2));
}

// Supplies the QApplication the views and editors need and runs the slots in the order they are
// declared.
QTEST_MAIN(TestItemDelegates)
#include "tst_item_delegates.moc"

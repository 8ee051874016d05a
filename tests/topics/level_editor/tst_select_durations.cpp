/*
 * Drives the duration selector, a table with notes in rows 0 to 2, rests in rows 3 to 5, and a
 * column for each value from breve to thirty-second. Tests pass an offered and a selected list to
 * setDurations(), act on cells or headers with simulated input, then read the ticks back through
 * selectedDurations() or straight from the cells. Tests that click first show the selector and
 * wait until its window is exposed. The last three tests look at the note pictures in the
 * horizontal header.
 */
#include "reference_picture.h"

#include "notation/widgets/notation_duration_picker.h"
#include "test_paths.h"
#include "topics/level_editor/durations_header.h"
#include "topics/level_editor/select_durations.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace {

// The value is the note's denominator, such as 4 for a quarter, except that 5 means a breve. The
// last constructor argument is the rest flag.
TDuration note(int value, int dots = 0)
{
    return TDuration(value, dots, false);
}

TDuration rest(int value, int dots = 0)
{
    return TDuration(value, dots, true);
}

TDurationList durations(std::initializer_list<TDuration> items)
{
    TDurationList list;
    for (const TDuration &d : items)
        list.append(d);
    return list;
}

// The grid is found by its object name and stays owned by the selector, so the pointer must not
// outlive it.
QTableWidget *gridOf(TSelectDurations &selector)
{
    return selector.findChild<QTableWidget *>(QStringLiteral("Durations"));
}

// Returns an invalid QVariant for a cell without a check box, which is different from a valid
// Qt::Unchecked. The cell must have an item, as the pointer is used directly.
QVariant checkState(TSelectDurations &selector, int row, int column)
{
    return gridOf(selector)->item(row, column)->data(Qt::CheckStateRole);
}

// False both for an unticked box and for a cell without one. Tests that must tell these apart look
// at checkState().
bool ticked(TSelectDurations &selector, int row, int column)
{
    return checkState(selector, row, column) == Qt::Checked;
}

// A point of the cell: its centre (on the check box) or near its left edge (beside it).
QPoint cellPoint(TSelectDurations &selector, int row, int column, bool onCheckBox)
{
    QTableWidget *grid = gridOf(selector);
    // visualItemRect() gives viewport coordinates, which is why click() sends its events to the
    // viewport and not to the table itself.
    const QRect rect = grid->visualItemRect(grid->item(row, column));
    return onCheckBox ? rect.center() : QPoint(rect.left() + 3, rect.center().y());
}

void click(TSelectDurations &selector, int row, int column, bool onCheckBox = false)
{
    QTest::mouseClick(gridOf(selector)->viewport(), Qt::LeftButton, {}, cellPoint(selector, row, column, onCheckBox));
}

// Reduces each duration to its signed value and its dots, so a dotted eighth rest becomes (-8, 1)
// and a plain quarter (4, 0). Partner links are left out of the comparison, but the order of the
// list counts.
QList<QPair<int, int>> values(const QList<TDuration> &list)
{
    QList<QPair<int, int>> out;
    for (const TDuration &d : list)
        out.append({d.duration * (d.rest ? -1 : 1), d.dotted});
    return out;
}

// Quarter, eighth, dotted quarter and sixteenth, as a 4/4 host links them: the dotted
// quarter needs the eighth that fills its half bar.
TDurationList linkedQuarters()
{
    TDurationList list;
    list << note(4) << note(8) << note(4, 1) << note(16);
    // The partner is a position in this same list: item 2, the dotted quarter, points at item 1,
    // the eighth. Reordering the list would break the link.
    list[2].partnerIndex = 1;
    return list;
}

} // namespace

class TstSelectDurations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void emptyBeforeValuesAreGiven();
    void valuesLandInTheirCells_data();
    void valuesLandInTheirCells();
    void hiddenRestsAreIgnored();
    void selectedValuesMustBeOffered();
    void tickingAValueTicksItsCompanion();
    void clicksTickThenMakeCurrentThenUntick();
    void groupTogglesFollowTheirFirstCell_data();
    void groupTogglesFollowTheirFirstCell();
    void disabledSelectorIgnoresClicks();
    void headerPicturesSitAtTheBottomOfTheirSections();
    void headerZoomReplacesThePictures();
    void headerPicture();
};

void TstSelectDurations::initTestCase()
{
    // QtTest runs this once before the other tests, so the colour table exists before the first
    // selector is built.
    TSkinning::buildColorTable(2);
}

void TstSelectDurations::emptyBeforeValuesAreGiven()
{
    TSelectDurations selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    // Every cell already has an item at this point, but none of them carries a check state.
    for (int row = 0; row < TSelectDurations::RowCount; ++row)
        for (int column = 0; column < TSelectDurations::ColumnCount; ++column)
            QVERIFY(!checkState(selector, row, column).isValid());
    // Clicks on and beside the place of a check box must not create one in a blank cell.
    click(selector, 0, 3, true);
    click(selector, 0, 3, false);
    QVERIFY(!checkState(selector, 0, 3).isValid());
    TDurationList out;
    // The list starts with a quarter, so an empty result proves that selectedDurations() replaces
    // the old contents and does not just append.
    out << note(4);
    selector.selectedDurations(out);
    QVERIFY(out.isEmpty());
    QVERIFY(selector.showRests());
}

void TstSelectDurations::valuesLandInTheirCells_data()
{
    QTest::addColumn<TDuration>("duration");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // The row is the number of dots, plus 3 for a rest, and the column follows the length from
    // breve at 0 to thirty-second at 6. A double-dotted sixteenth rest therefore lands in row 3 +
    // 2 = 5, column 5.
    QTest::newRow("breve") << note(5) << 0 << 0;
    QTest::newRow("whole") << note(1) << 0 << 1;
    QTest::newRow("thirty-second") << note(32) << 0 << 6;
    QTest::newRow("dotted quarter") << note(4, 1) << 1 << 3;
    QTest::newRow("double-dotted half") << note(2, 2) << 2 << 2;
    QTest::newRow("eighth rest") << rest(8) << 3 << 4;
    QTest::newRow("double-dotted sixteenth rest") << rest(16, 2) << 5 << 5;
    // A row of -1 marks a duration for which the grid has no cell.
    QTest::newRow("sixty-fourth: no cell") << note(64) << -1 << -1;
    QTest::newRow("triple-dotted: no cell") << note(4, 3) << -1 << -1;
}

void TstSelectDurations::valuesLandInTheirCells()
{
    QFETCH(TDuration, duration);
    QFETCH(int, row);
    QFETCH(int, column);

    TSelectDurations selector;
    TDurationList offered;
    offered << duration;
    // The same list is offered and selected, so the cell that gets a check box must also come up
    // ticked.
    selector.setDurations(offered, offered);
    QList<QPoint> checkable;
    for (int r = 0; r < TSelectDurations::RowCount; ++r) {
        for (int c = 0; c < TSelectDurations::ColumnCount; ++c) {
            const QTableWidgetItem *item = gridOf(selector)->item(r, c);
            if (item->flags() != Qt::NoItemFlags) {
                // The exact match also rules out selectable and editable cells.
                QCOMPARE(item->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                // The user role holds 0 in the cell of the single offered duration and -1 in the
                // blank cells.
                QCOMPARE(item->data(Qt::UserRole).toInt(), 0);
                QVERIFY(ticked(selector, r, c));
                // The point is stored as x = column, y = row, the reverse of the item(row, column)
                // order.
                checkable.append(QPoint(c, r));
            } else {
                QCOMPARE(item->data(Qt::UserRole).toInt(), -1);
            }
        }
    }
    TDurationList out;
    selector.selectedDurations(out);
    // A duration without a cell is dropped quietly: it makes nothing tickable and is missing from
    // the result.
    if (row < 0) {
        QVERIFY(checkable.isEmpty());
        QVERIFY(out.isEmpty());
    } else {
        QCOMPARE(checkable, QList<QPoint>({QPoint(column, row)}));
        QCOMPARE(values(out), values(offered));
    }
}

void TstSelectDurations::hiddenRestsAreIgnored()
{
    TSelectDurations selector;
    selector.setShowRests(false);
    QVERIFY(!selector.showRests());
    for (int row = 3; row < TSelectDurations::RowCount; ++row)
        QVERIFY(gridOf(selector)->isRowHidden(row));
    TDurationList offered;
    // The note stands between two rests, so the results show both the filtering and the
    // reordering.
    offered << rest(4) << note(4) << rest(8, 1);
    selector.setDurations(offered, offered);
    TDurationList out;
    selector.selectedDurations(out);
    QCOMPARE(values(out), values(durations({note(4)})));
    // The rest's row is not merely hidden: its cell gets no check box at all while rests are
    // switched off.
    QVERIFY(!checkState(selector, 3, 3).isValid());

    selector.setShowRests(true);
    QVERIFY(!gridOf(selector)->isRowHidden(3));
    // The lists are given again because the earlier call left the rest cells blank.
    selector.setDurations(offered, offered);
    selector.selectedDurations(out);
    // Grid order: the note row comes before the rest rows, whatever the offered order.
    QCOMPARE(values(out), values(durations({note(4), rest(4), rest(8, 1)})));
}

void TstSelectDurations::selectedValuesMustBeOffered()
{
    TSelectDurations selector;
    TDurationList offered;
    // The offered values are out of length order on purpose, and the selection is in yet another
    // order, so neither can pass for the order of the grid.
    offered << note(16) << note(4, 1) << note(2) << note(8);
    TDurationList selected;
    selected << note(8) << note(1) << note(16) << note(4, 1);
    selector.setDurations(offered, selected);
    QVERIFY(!checkState(selector, 0, 1).isValid()); // the whole note was never offered
    TDurationList out;
    // The half note is offered but not selected, so it is missing from the result. The eighth and
    // sixteenth come from row 0, columns 4 and 5, and the dotted quarter from row 1, column 3.
    selector.selectedDurations(out);
    // Plain values from long to short, then dotted ones.
    QCOMPARE(values(out), values(durations({note(8), note(16), note(4, 1)})));
}

void TstSelectDurations::tickingAValueTicksItsCompanion()
{
    TSelectDurations selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    const TDurationList offered = linkedQuarters();
    selector.setDurations(offered, TDurationList());
    QVERIFY(!ticked(selector, 0, 4));

    // One click has to tick two cells: this one, and the eighth that its partner index leads to.
    click(selector, 1, 3); // the dotted quarter
    QVERIFY(ticked(selector, 1, 3));
    QVERIFY(ticked(selector, 0, 4)); // its eighth

    click(selector, 1, 3); // now current: unticks it, the eighth stays
    QVERIFY(!ticked(selector, 1, 3));
    QVERIFY(ticked(selector, 0, 4));

    // A shown selection brings the companions up ticked as well.
    selector.setDurations(offered, durations({note(4, 1)}));
    // The eighth was not in the selected list; it is ticked through the dotted quarter's link. The
    // plain quarter has no link and stays unticked.
    QVERIFY(ticked(selector, 0, 4));
    QVERIFY(!ticked(selector, 0, 3));
    TDurationList out;
    selector.selectedDurations(out);
    QCOMPARE(values(out), values(durations({note(8), note(4, 1)})));
}

void TstSelectDurations::clicksTickThenMakeCurrentThenUntick()
{
    TSelectDurations selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    TDurationList offered;
    offered << note(4) << note(8);
    selector.setDurations(offered, durations({note(8)}));
    QTableWidget *grid = gridOf(selector);

    // This click also makes the cell current, which the following steps depend on: whether a click
    // beside the box unticks a ticked cell depends on that cell being current already.
    click(selector, 0, 3); // an unticked cell: the first click ticks it
    QVERIFY(ticked(selector, 0, 3));

    // The eighth came up ticked from setDurations() but was not current, so this click moves the
    // current cell and leaves the tick alone.
    click(selector, 0, 4); // beside the box of a ticked cell that is not current
    QVERIFY(ticked(selector, 0, 4));
    QCOMPARE(grid->currentItem(), grid->item(0, 4));

    click(selector, 0, 4); // the same, now current cell
    QVERIFY(!ticked(selector, 0, 4));

    // The quarter is still ticked from the first step, while the eighth is current. A click on the
    // box itself unticks at once, with no extra click to make the cell current.
    click(selector, 0, 3, true); // on the box of a ticked cell that is not current: the delegate unticks it
    QVERIFY(!ticked(selector, 0, 3));
    QCOMPARE(grid->currentItem(), grid->item(0, 3));
    // Exactly one toggle may happen here. A second one from the handling of clicks beside the box
    // would leave the cell unticked.
    click(selector, 0, 4, true);

    QVERIFY(ticked(selector, 0, 4));
    // The Space key toggles the current cell through the delegate.
    QTest::keyClick(grid, Qt::Key_Space);
    QVERIFY(!ticked(selector, 0, 4));
}

void TstSelectDurations::groupTogglesFollowTheirFirstCell_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<TDuration>>("selected");
    QTest::addColumn<QList<TDuration>>("expected");

    // Used in the last row as the expected result; it lists the same four durations that the test
    // offers, in grid order.
    QList<TDuration> all;
    all << note(4) << note(8) << note(4, 1) << rest(4);
    // Column 3 holds the quarter, the dotted quarter and the quarter rest.
    QTest::newRow("column, first ticked: all off") << "column" << QList<TDuration>({note(4), note(8)})
                                                   << QList<TDuration>({note(8)});
    // The quarter in row 0 is the first cell of column 3 and is unticked, so all three cells go on
    // although the dotted quarter was ticked already.
    QTest::newRow("column, first unticked: all on") << "column" << QList<TDuration>({note(4, 1)})
                                                    << QList<TDuration>({note(4), note(4, 1), rest(4)});
    // Row 0 holds the quarter and the eighth.
    QTest::newRow("row, first unticked: all on") << "row" << QList<TDuration>({note(8)})
                                                 << QList<TDuration>({note(4), note(8)});
    // The quarter rest lies in row 3, so it keeps its tick when row 0 is cleared.
    QTest::newRow("row, first ticked: all off") << "row" << QList<TDuration>({note(4), rest(4)})
                                                << QList<TDuration>({rest(4)});
    QTest::newRow("corner, first ticked: all off") << "corner" << QList<TDuration>({note(4), rest(4)})
                                                   << QList<TDuration>();
    // The first cell of the whole grid with a check box is the quarter at row 0, column 3. The
    // ticked eighth has no say.
    QTest::newRow("corner, first unticked: all on") << "corner" << QList<TDuration>({note(8)}) << all;
}

void TstSelectDurations::groupTogglesFollowTheirFirstCell()
{
    QFETCH(QString, target);
    QFETCH(QList<TDuration>, selected);
    QFETCH(QList<TDuration>, expected);

    TSelectDurations selector;
    selector.resize(700, 400);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    TDurationList offered;
    offered << note(4) << note(8) << note(4, 1) << rest(4);
    TDurationList selectedList;
    // The data column is a QList, so its items are copied into the list type that setDurations()
    // takes.
    selectedList.append(selected);
    selector.setDurations(offered, selectedList);
    QTableWidget *grid = gridOf(selector);
    if (target == QLatin1String("column")) {
        QHeaderView *header = grid->horizontalHeader();
        // The double-click goes to the middle of section 3, in viewport coordinates.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2));
    } else if (target == QLatin1String("row")) {
        QHeaderView *header = grid->verticalHeader();
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(header->width() / 2, header->sectionViewportPosition(0) + header->sectionSize(0) / 2));
    } else {
        // Qt's corner button class is private, so it cannot be named in a cast and is found by its
        // class name.
        QAbstractButton *corner = nullptr;
        for (QAbstractButton *button : grid->findChildren<QAbstractButton *>())
            if (button->inherits("QTableCornerButton"))
                corner = button;
        QVERIFY(corner);
        QTest::mouseDClick(corner, Qt::LeftButton, {}, corner->rect().center());
    }
    TDurationList out;
    selector.selectedDurations(out);
    QCOMPARE(values(out), values(expected));
}

void TstSelectDurations::disabledSelectorIgnoresClicks()
{
    TSelectDurations selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    TDurationList offered;
    offered << note(4);
    selector.setDurations(offered, TDurationList());
    selector.setEnabled(false);
    click(selector, 0, 3);
    // Both places are tried because a click on the box and a click beside it behave differently in
    // an enabled selector.
    click(selector, 0, 3, true);
    QVERIFY(!ticked(selector, 0, 3));
}

void TstSelectDurations::headerPicturesSitAtTheBottomOfTheirSections()
{
    TSelectDurations selector;
    selector.resize(560, 300);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    auto *header = qobject_cast<TDurationsHeader *>(gridOf(selector)->horizontalHeader());
    // The cast gives null if the grid has an ordinary header, so this proves that the custom one
    // is installed.
    QVERIFY(header);
    QCOMPARE(header->zoom(), 60);
    // The column text keeps to the top, which leaves the bottom of each section to the picture.
    QCOMPARE(header->defaultAlignment(), Qt::AlignTop | Qt::AlignHCenter);
    QCOMPARE(gridOf(selector)->horizontalHeaderItem(0)->sizeHint(), QSize(50, 42));
    header->grab(); // paints every section
    for (int column = 0; column < TDurationsHeader::ColumnCount; ++column) {
        TNotationDuration *picture = header->picture(column);
        QVERIFY(picture);
        QVERIFY(picture->isVisible());
        // The pictures lie over the header, so mouse events have to pass through them for clicks
        // to reach the sections below.
        QVERIFY(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
        const int left = header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        // Integer division rounds down: a picture 21 pixels wide in a section of 50 starts 14
        // pixels from the section's left edge.
        QCOMPARE(picture->x(), left + (width - picture->width()) / 2);
        // One pixel is left for the bottom line and four for a gap. In a viewport 42 pixels high,
        // a picture of 20 pixels starts at y = 17.
        QCOMPARE(picture->y(), header->viewport()->height() - 1 - picture->height() - 4);
    }
    // Each column has its own value: the stemmed thirty-second stands taller than the whole note.
    QVERIFY(header->picture(6)->height() > header->picture(1)->height());
}

void TstSelectDurations::headerZoomReplacesThePictures()
{
    TDurationsHeader header;
    // A QPointer turns null when its object is destroyed, so the test can see when the old picture
    // really goes. The size is copied while the object still exists.
    QPointer<TNotationDuration> old = header.picture(3);
    const QSize oldSize = old->size();
    // Setting the zoom already in force must keep the same picture object.
    header.setZoom(60);
    QCOMPARE(header.picture(3), old.data());
    header.setZoom(120);
    QCOMPARE(header.zoom(), 120);
    QVERIFY(header.picture(3) != old.data());
    QVERIFY(header.picture(3)->width() > oldSize.width());
    QVERIFY(old); // deleted later, not while it may still be painting
    // No event loop is running here, so the pending deletions have to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

// The seven note pictures of the header, compared with the reference drawing.
void TstSelectDurations::headerPicture()
{
    TSelectDurations selector;
    selector.resize(560, 200);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QHeaderView *header = gridOf(selector)->horizontalHeader();
    header->grab();
    // The comparison returns an empty text when the images match; otherwise the text becomes the
    // failure message.
    const QString problem = TReferencePicture::compare(header->grab().toImage(),
                                                       kdTestPath(KD_LEVEL_EDITOR_REFERENCE_DIR),
                                                       QStringLiteral("durations_header"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TstSelectDurations)
#include "tst_select_durations.moc"

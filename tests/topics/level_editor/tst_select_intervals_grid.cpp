/*
 * Tests a table that offers intervals as rows and groups as columns, with a check box where the
 * two can be combined. showIntervals() fills it from a TLevelIntervalGroup and scrapeIntervals()
 * writes the ticks back as selections. Each test gets a fresh grid from init(), and most fill it
 * from the shared block without selections. Tests of user input count intervalChanged signals as
 * well as ticks, so the moment a signal spy is created matters.
 */
#include "content/music/interval.h"
#include "content/music/interval_name.h"
#include "topics/level_editor/select_intervals_grid.h"
#include "topics/level_interval/level_interval_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/table_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace TIntervalNameNS;
using Selections = QList<TLevelIntervalGroup::Selection>;

namespace {

// Both a failed comparison and a data row name a selection as "group/interval".
QString selectionText(const Selections &selections)
{
    QStringList texts;
    // The group comes first: group 2 with interval 3, then group 1 with interval 7, gives "2/3
    // 1/7".
    for (const TLevelIntervalGroup::Selection &selection : selections)
        texts.append(QStringLiteral("%1/%2").arg(selection.group).arg(selection.interval));
    return texts.join(QLatin1Char(' '));
}

TLevelIntervalGroup block(const QList<int> &intervals, const QList<int> &groups, const Selections &selections)
{
    TLevelIntervalGroup result;
    result.allowedIntervals = intervals;
    result.allowedGroups = groups;
    result.selections = selections;
    return result;
}

} // namespace

class TSelectIntervalsGridTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableFollowsTheBlock();
    void columnWidthsFollowTheScale_data();
    void columnWidthsFollowTheScale();
    void showAndScrape_data();
    void showAndScrape();
    void showingWidensNarrowColumns();
    void allAndNone();
    void clickingACellTicksIt();
    void headerDoubleClickTogglesAColumn();
    void titleHeadsTheTable();

private:
    void doubleClickHeader(int column);
    QList<int> checkedRows(int column) const;

    std::unique_ptr<TSelectIntervalsGrid> mGrid;
    // The table belongs to mGrid, so this pointer is valid only from init() until cleanup()
    // destroys the grid.
    TTableWidget *mTable = nullptr;
    // Rows: unison, minor 3rd, perfect 5th; columns: none, asc., desc., harmonic.
    const TLevelIntervalGroup mBlock = block({intUnison, intMin3, intPer5}, {0, 1, 2, 3}, {});
};

void TSelectIntervalsGridTest::init()
{
    mGrid = std::make_unique<TSelectIntervalsGrid>();
    mGrid->resize(400, 300);
    mTable = mGrid->findChild<TTableWidget *>(QStringLiteral("grid"));
    // When this check fails in init(), QtTest skips the test function, so no test goes on with a
    // null table.
    QVERIFY(mTable);
}

void TSelectIntervalsGridTest::cleanup()
{
    mGrid.reset();
}

QList<int> TSelectIntervalsGridTest::checkedRows(int column) const
{
    QList<int> rows;
    for (int row = 0; row < mTable->rowCount(); ++row) {
        // A cell without a check box reads as Qt::Unchecked, so the descending unison is never
        // listed.
        if (mTable->item(row, column)->checkState() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

void TSelectIntervalsGridTest::doubleClickHeader(int column)
{
    QHeaderView *header = mTable->horizontalHeader();
    // The point is the middle of the section in viewport coordinates, so the double-click cannot
    // land on a border between two columns.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

void TSelectIntervalsGridTest::tableFollowsTheBlock()
{
    mGrid->showIntervals(mBlock);

    // One column for the interval names plus one for each of the four groups.
    QCOMPARE(mTable->columnCount(), 5);
    QCOMPARE(mTable->rowCount(), 3);
    const QStringList headers{"Interval", "None", "Asc.", "Desc.", "Harmonic"};
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(mTable->horizontalHeaderItem(column)->text(), headers.at(column));
    QCOMPARE(mTable->columnWidth(4), 72);
    QCOMPARE(mTable->columnWidth(2), 50);
    QCOMPARE(mTable->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(mTable->horizontalHeader()->sectionResizeMode(2), QHeaderView::Fixed);
    QVERIFY(mTable->verticalHeader()->isHidden());
    for (int row = 0; row < 3; ++row) {
        // The name cell carries the interval number in its user role, so a row can be identified
        // without reading its text.
        QCOMPARE(mTable->item(row, 0)->data(Qt::UserRole).toInt(), mBlock.allowedIntervals.at(row));
        QCOMPARE(mTable->item(row, 0)->text(), intervalShortName(mBlock.allowedIntervals.at(row)));
    }
    // A unison cannot descend: no check box there, every other cell has one.
    const Qt::ItemFlags tickable = Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    for (int row = 0; row < 3; ++row) {
        for (int column = 1; column < 5; ++column) {
            // The block's groups start at 0, so group g stands in column g + 1 and the descending
            // group 2 in column 3.
            const bool expected = !(row == 0 && column == 3);
            QCOMPARE((mTable->item(row, column)->flags() & tickable) == tickable, expected);
            QCOMPARE(mTable->item(row, column)->data(Qt::CheckStateRole).isValid(), expected);
        }
    }
}

void TSelectIntervalsGridTest::columnWidthsFollowTheScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("groupWidth");
    QTest::addColumn<int>("harmonicWidth");

    // The widths of 50 and 72 pixels grow with the scale: 50 * 1.25 = 62.5 rounds up to 63, and 72
    // * 1.25 = 90.
    QTest::newRow("1.25") << 120 << 63 << 90;
    QTest::newRow("1.5") << 144 << 75 << 108;
}

void TSelectIntervalsGridTest::columnWidthsFollowTheScale()
{
    QFETCH(int, dpi);
    QFETCH(int, groupWidth);
    QFETCH(int, harmonicWidth);

    // The scale has to be set before the table is filled. It is put back before the comparisons,
    // because a failed QCOMPARE returns at once and would leave it set for later tests.
    setSimulatedDpi(dpi);
    mGrid->showIntervals(mBlock);
    setSimulatedDpi(0);
    QCOMPARE(mTable->columnWidth(2), groupWidth);
    QCOMPARE(mTable->columnWidth(4), harmonicWidth);
}

void TSelectIntervalsGridTest::showAndScrape_data()
{
    QTest::addColumn<QList<int>>("intervals");
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<Selections>("shown");
    QTest::addColumn<QString>("scraped");

    const QList<int> intervals{intUnison, intMin3, intPer5};
    const QList<int> groups{1, 2, 3};
    // The order of the shown selections is lost: the minor 3rd row gives groups 1 and 2, then the
    // perfect 5th row gives group 3.
    QTest::newRow("row by row, groups in column order")
        << intervals << groups << Selections{{3, intPer5}, {2, intMin3}, {1, intMin3}}
        << QStringLiteral("1/%1 2/%1 3/%2").arg(int(intMin3)).arg(int(intPer5));
    // Group 2 has no check box in the unison row, so that selection has nowhere to go, while group
    // 1 keeps its own.
    QTest::newRow("descending unison dropped") << intervals << groups << Selections{{2, intUnison}, {1, intUnison}}
                                               << QStringLiteral("1/%1").arg(int(intUnison));
    // Group 5 has no column and the major 2nd has no row, so nothing is ticked.
    QTest::newRow("unknown group or interval dropped")
        << intervals << groups << Selections{{5, intMin3}, {1, intMaj2}} << QString();
    // The minor 3rd fills rows 0 and 2. If both were ticked, the scraped text would hold the entry
    // twice.
    QTest::newRow("interval listed twice ticks its first row")
        << QList<int>{intMin3, intPer5, intMin3} << groups << Selections{{2, intMin3}}
        << QStringLiteral("2/%1").arg(int(intMin3));
    QTest::newRow("no groups") << intervals << QList<int>{} << Selections{{1, intMin3}} << QString();
}

void TSelectIntervalsGridTest::showAndScrape()
{
    QFETCH(QList<int>, intervals);
    QFETCH(QList<int>, groups);
    QFETCH(Selections, shown);
    QFETCH(QString, scraped);

    mGrid->showIntervals(block(intervals, groups, shown));
    QCOMPARE(mTable->columnCount(), groups.size() + 1);
    // The scrape writes only the selections; the offered lists are the caller's.
    TLevelIntervalGroup target = block({intMaj2}, {9}, {{9, intMaj2}});
    // The selection already in the target has to disappear, even in the rows where nothing is
    // ticked.
    mGrid->scrapeIntervals(target);
    QCOMPARE(selectionText(target.selections), scraped);
    QCOMPARE(target.allowedIntervals, QList<int>{intMaj2});
    QCOMPARE(target.allowedGroups, QList<int>{9});
}

void TSelectIntervalsGridTest::showingWidensNarrowColumns()
{
    // Columns follow the order of the group list: with groups 3 and 1, "Harmonic" stands in column
    // 1 and "Asc." in column 2.
    mGrid->showIntervals(block({intMin3}, {3, 1}, {}));
    QFont large = mTable->horizontalHeaderItem(1)->font();
    large.setPointSize(40);
    for (int column = 1; column < 3; ++column)
        mTable->horizontalHeaderItem(column)->setFont(large);
    const QFontMetrics metrics(large);
    // Confirms that the column really is too narrow for the large font before the grid is shown.
    // Without this, the checks after showing could pass with no widening at all.
    QVERIFY(mTable->columnWidth(1) < metrics.horizontalAdvance(QStringLiteral("Harmonic")));

    mGrid->show();
    QVERIFY(QTest::qWaitForWindowExposed(mGrid.get()));
    QVERIFY(mTable->columnWidth(1) >= metrics.horizontalAdvance(QStringLiteral("Harmonic")));
    QVERIFY(mTable->columnWidth(2) >= metrics.horizontalAdvance(QStringLiteral("Asc.")));
}

void TSelectIntervalsGridTest::titleHeadsTheTable()
{
    mGrid->showIntervals(mBlock);
    mGrid->show();
    QVERIFY(QTest::qWaitForWindowExposed(mGrid.get()));
    auto *title = mGrid->findChild<QLabel *>(QStringLiteral("title"));
    QVERIFY(title);
    // The window is on screen, so an invisible label means that the label itself is hidden while
    // the title is empty.
    QVERIFY(!title->isVisible());

    QVERIFY(mGrid->setProperty("title", QStringLiteral("Simple intervals")));
    QCOMPARE(mGrid->title(), QStringLiteral("Simple intervals"));
    QCOMPARE(title->text(), QStringLiteral("Simple intervals"));
    QVERIFY(title->isVisible());
    QVERIFY(title->geometry().bottom() <= mTable->geometry().top());

    mGrid->setTitle(QString());
    QVERIFY(!title->isVisible());
}

void TSelectIntervalsGridTest::allAndNone()
{
    // The spy is created before the table is filled, so the single signal from showIntervals() is
    // part of the counts below.
    QSignalSpy changed(mGrid.get(), &TSelectIntervalsGrid::intervalChanged);
    mGrid->showIntervals(mBlock);
    QCOMPARE(changed.size(), 1);
    mGrid->show();
    QVERIFY(QTest::qWaitForWindowExposed(mGrid.get()));

    QTest::mouseClick(mGrid->findChild<QPushButton *>(QStringLiteral("bSelect")), Qt::LeftButton);
    // The button ticks the whole table but sends one signal, not one for each cell.
    QCOMPARE(changed.size(), 2);
    TLevelIntervalGroup scraped;
    mGrid->scrapeIntervals(scraped);
    // Three intervals by four groups make 12 cells, less the descending unison.
    QCOMPARE(scraped.selections.size(), 11);

    QTest::mouseClick(mGrid->findChild<QPushButton *>(QStringLiteral("bClear")), Qt::LeftButton);
    QCOMPARE(changed.size(), 3);
    // The same object still holds the 11 selections, so the empty result shows that they were
    // replaced.
    mGrid->scrapeIntervals(scraped);
    QCOMPARE(scraped.selections, Selections{});
}

void TSelectIntervalsGridTest::clickingACellTicksIt()
{
    mGrid->showIntervals(mBlock);
    mGrid->show();
    QVERIFY(QTest::qWaitForWindowExposed(mGrid.get()));
    // Created after the fill, so the count starts at 0 and the click alone has to raise it.
    QSignalSpy changed(mGrid.get(), &TSelectIntervalsGrid::intervalChanged);

    // Row 1 is the minor 3rd, and column 2 is group 1 because the shared block starts with group
    // 0.
    const QRect cell = mTable->visualItemRect(mTable->item(1, 2));
    QTest::mouseClick(mTable->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(changed.size(), 1);
    TLevelIntervalGroup scraped;
    mGrid->scrapeIntervals(scraped);
    QCOMPARE(selectionText(scraped.selections), QStringLiteral("1/%1").arg(int(intMin3)));
}

void TSelectIntervalsGridTest::headerDoubleClickTogglesAColumn()
{
    // Without group 0, group and column numbers agree here: ascending is column 1 and descending
    // is column 2.
    mGrid->showIntervals(block({intUnison, intMin3, intPer5}, {1, 2}, {{2, intPer5}}));
    mGrid->show();
    QVERIFY(QTest::qWaitForWindowExposed(mGrid.get()));
    QSignalSpy changed(mGrid.get(), &TSelectIntervalsGrid::intervalChanged);

    // Column 0 holds the interval names, so a double-click on its header has nothing to toggle and
    // sends no signal.
    doubleClickHeader(0);
    QCOMPARE(changed.size(), 0);

    // The descending column's first tickable cell (minor 3rd) is unticked: tick them all.
    doubleClickHeader(2);
    QCOMPARE(checkedRows(2), (QList<int>{1, 2}));
    // The perfect 5th was ticked already, so the minor 3rd is the one cell that changes and gives
    // the one signal.
    QCOMPARE(changed.size(), 1);
    doubleClickHeader(2);
    QCOMPARE(checkedRows(2), QList<int>{});
    // Two cells are unticked this time, each with its own signal: 1 + 2 = 3. This differs from the
    // buttons for all and none, which send one signal for the whole table.
    QCOMPARE(changed.size(), 3);
    // The ascending column must be left as it was.
    QCOMPARE(checkedRows(1), QList<int>{});
}

QTEST_MAIN(TSelectIntervalsGridTest)
#include "tst_select_intervals_grid.moc"

/*
 * Checks a report grid built from two tables: a body with the lines and a summary that shows the
 * totals in its header. TTestGrid makes the base's members reachable, and its fill() acts as a
 * real subclass would: columns and headings, then rows while filling is set, then totals, then one
 * selection signal. Most tests build a fresh grid and compare headings, widths, cell texts or
 * signals in both tables. The last one runs a report's SQL on a test database and follows the
 * query until filling ends.
 */
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "widget/forms/dpi_scale.h"
#include "widget/report_grid/report_grid.h"
#include "widget/skin/skinning.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

// The grid's subclass protocol, as TTestEntryGrid and the message widget use it.
class TTestGrid : public TReportGrid
{
public:
    using TReportGrid::body;
    using TReportGrid::durationItem;
    using TReportGrid::filling;
    using TReportGrid::fractionItem;
    using TReportGrid::percentItem;
    using TReportGrid::query;
    using TReportGrid::setColumnCount;
    using TReportGrid::setFilling;
    using TReportGrid::setHeader;
    using TReportGrid::setQuestionsHeaders;
    using TReportGrid::setScoreHeaders;
    using TReportGrid::summary;

    // Lines of (number, name) with the number under Qt::UserRole and twice it under + 1,
    // then a total, in the order the base relies on.
    void fill(const QList<QPair<int, QString>> &lines)
    {
        // Comes first, because the headings and cells set below need their columns to exist.
        setColumnCount(2);
        setHeader(0, QStringLiteral("Name"), 0, Qt::AlignLeft | Qt::AlignVCenter);
        setHeader(1, QStringLiteral("Time"), 60, Qt::AlignCenter);
        // While this is set, selection changes in the body are not passed on.
        setFilling(true);
        // setItem() does not add rows, so the row count has to be right before the loop.
        body->setRowCount(int(lines.size()));
        for (int row = 0; row < lines.size(); ++row) {
            auto *item = new QTableWidgetItem(lines.at(row).second);
            // The values are stored in column 0 only, and selectedValue() finds them there
            // whichever cell of the line is current.
            item->setData(Qt::UserRole, lines.at(row).first);
            item->setData(Qt::UserRole + 1, 2 * lines.at(row).first);
            body->setItem(row, 0, item);
            body->setItem(row, 1, durationItem(lines.at(row).first, false));
            // Selecting each line provokes the body's own selection signals, which filling has to
            // hold back.
            body->selectRow(row);
        }
        // The total goes into a header item because the summary has no rows. 99 seconds show as
        // 1:39.
        summary->setHorizontalHeaderItem(1, durationItem(99, false));
        resizeRows();
        setFilling(false);
        // Sent by hand once filling is over, so listeners hear of the finished table one time and
        // not once per line.
        Q_EMIT itemSelectionChanged();
    }
};

class TstReportGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TSkinning::buildColorTable(2); }
    // The simulated DPI outlives a test, so without this the 144 DPI row of headerWidth() would
    // scale the grids of later tests.
    void cleanup() { setSimulatedDpi(0); }

    void constructionLayout()
    {
        TTestGrid grid;
        QCOMPARE(grid.body->objectName(), QStringLiteral("ReportBody"));
        QCOMPARE(grid.summary->objectName(), QStringLiteral("ReportSummary"));
        QVERIFY(!grid.filling);
        QCOMPARE(grid.subframeShape(), QFrame::StyledPanel);
        QCOMPARE(grid.body->frameShape(), QFrame::StyledPanel);
        // The grid itself has no frame; the shape reported by subframeShape() belongs to the two
        // tables inside.
        QCOMPARE(grid.frameShape(), QFrame::NoFrame);
        QCOMPARE(grid.body->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(grid.body->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid.body->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid.body->verticalHeader()->isHidden());
        const int line = QFontMetrics(grid.body->font()).lineSpacing();
        // Two text lines, enough for headings with a line break such as "Detailed\nMarks".
        QCOMPARE(grid.body->horizontalHeader()->height(), 2 * line);
        QCOMPARE(grid.summary->height(), line);
        QCOMPARE(grid.summary->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // With no rows and the height of one text line, the summary shows nothing but its header.
        QCOMPARE(grid.summary->rowCount(), 0);
    }

    void selectedValueReadsTheCurrentLine()
    {
        TTestGrid grid;
        QCOMPARE(grid.selectedValue(), 0);
        grid.fill({{7, "Anna"}, {12, "Ben"}});
        // Cell (1, 1) holds a duration without user data, so getting 12 proves that the value
        // comes from column 0 of the line.
        grid.body->setCurrentCell(1, 1);
        QCOMPARE(grid.selectedValue(), 12);
        QCOMPARE(grid.selectedValue(1), 24);
        grid.body->setCurrentCell(-1, -1);
        // 0 stands for "no current line", here and in an empty grid alike; isEmpty() tells the two
        // apart.
        QCOMPARE(grid.selectedValue(), 0);
        QVERIFY(!grid.isEmpty());
        grid.fill({});
        QVERIFY(grid.isEmpty());
        QCOMPARE(grid.selectedValue(), 0);
    }

    void fillEmitsOneSelectionChange()
    {
        TTestGrid grid;
        QSignalSpy spy(&grid, &TReportGrid::itemSelectionChanged);
        grid.fill({{1, "Anna"}, {2, "Ben"}, {3, "Clara"}});
        // The three selectRow() calls in fill() add nothing; the one signal is the one sent at its
        // end.
        QCOMPARE(spy.count(), 1);
        grid.body->selectRow(0);
        QCOMPARE(spy.count(), 2);
        grid.setFilling(true);
        grid.body->selectRow(2);
        QCOMPARE(spy.count(), 2);
    }

    void columnCountAndTotal()
    {
        TTestGrid grid;
        grid.setColumnCount(3);
        QCOMPARE(grid.body->columnCount(), 3);
        QCOMPARE(grid.summary->columnCount(), 3);
        QCOMPARE(grid.summary->horizontalHeaderItem(0)->text(), QStringLiteral("Total"));
        // Every summary column gets a header item, empty except for the label in column 0, so its
        // text can be read without a null check.
        QCOMPARE(grid.summary->horizontalHeaderItem(2)->text(), QString());
        // Without columns there is no place for the "Total" label, and the call has to cope with
        // that.
        grid.setColumnCount(0);
        QCOMPARE(grid.body->columnCount(), 0);
        QCOMPARE(grid.summary->columnCount(), 0);
    }

    void headerWidth_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scaled");
        QTest::newRow("narrow width grows to the widest line") << 96 << "Time\n(h:mm:ss)" << 60 << 60;
        // 144 / 96 gives a scale of 1.5, and 110 * 1.5 = 165.
        QTest::newRow("scale 1.5") << 144 << "%" << 110 << 165;
        QTest::newRow("scale 1") << 96 << "%" << 110 << 110;
    }

    void headerWidth()
    {
        QFETCH(int, dpi);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, scaled);
        setSimulatedDpi(dpi);
        TTestGrid grid;
        grid.setColumnCount(2);
        QTableWidgetItem *item = grid.setHeader(1, text, width, Qt::AlignCenter, QColor(Qt::red));
        QCOMPARE(grid.body->horizontalHeaderItem(1), item);
        QCOMPARE(item->background().color(), QColor(Qt::red));
        QCOMPARE(grid.summary->horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignCenter));
        int expected = scaled;
        // The lines are measured one by one and the widest plus 20 pixels sets the lower limit. If
        // "(h:mm:ss)" took 70 pixels, the column would be 90 wide and not 60.
        for (const QString &line : text.split('\n'))
            expected = qMax(expected, QFontMetrics(item->font()).horizontalAdvance(line) + 20);
        QCOMPARE(grid.body->horizontalHeader()->sectionSize(1), expected);
        QCOMPARE(grid.body->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
        // The summary takes the final width and not the requested one, otherwise the totals would
        // not stand under their columns.
        QCOMPARE(grid.summary->horizontalHeader()->sectionSize(1), expected);
    }

    void headerWidthModes()
    {
        TTestGrid grid;
        grid.setColumnCount(2);
        // The width also selects the mode: 0 stretches the column, -1 fits it to its contents, and
        // a positive number fixes it.
        QTableWidgetItem *item = grid.setHeader(0, "Name", 0, Qt::AlignLeft);
        grid.setHeader(1, "Class", -1, Qt::AlignLeft);
        QCOMPARE(item->background().style(), Qt::NoBrush);
        QCOMPARE(grid.body->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(grid.body->horizontalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents);
    }

    void pairedHeadings_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("questions");
        QTest::newRow("marks plain") << true << true << "Marks" << "Questions";
        QTest::newRow("marks detailed") << true << false << "Detailed\nMarks" << "Questions\nMarks";
        QTest::newRow("score plain") << false << true << "Score" << "Questions";
        QTest::newRow("score detailed") << false << false << "Detailed\nScore" << "Questions\nScore";
    }

    void pairedHeadings()
    {
        QFETCH(bool, marks);
        QFETCH(bool, plain);
        QFETCH(QString, score);
        QFETCH(QString, questions);
        TTestGrid grid;
        grid.setColumnCount(5);
        // Fills two columns, the heading at the given index and "%" right after it.
        grid.setScoreHeaders(0, marks, plain);
        // The last argument asks for the "%" column; with true the call takes columns 2 and 3 and
        // must leave column 4 alone.
        grid.setQuestionsHeaders(2, marks, plain, true);
        QCOMPARE(grid.body->horizontalHeaderItem(0)->text(), score);
        QCOMPARE(grid.body->horizontalHeaderItem(1)->text(), QStringLiteral("%"));
        QCOMPARE(grid.body->horizontalHeaderItem(2)->text(), questions);
        QCOMPARE(grid.body->horizontalHeaderItem(3)->text(), QStringLiteral("%"));
        QCOMPARE(grid.body->horizontalHeaderItem(0)->background().color(), QColor("#f0f0f0"));
        QCOMPARE(grid.body->horizontalHeaderItem(2)->background().color(), QColor("#d7ecfa"));
        QVERIFY(grid.body->horizontalHeader()->sectionSize(0) >= 110);
        QVERIFY(!grid.body->horizontalHeaderItem(4));

        // Column 4 is the last of the five, so with false the heading must get by without a
        // neighbour.
        grid.setQuestionsHeaders(4, marks, plain, false);
        QCOMPARE(grid.body->horizontalHeaderItem(4)->text(), questions);
    }

    void pairedHeadingsSkipColumnMinusOne()
    {
        TTestGrid grid;
        grid.setColumnCount(2);
        // Column -1 means that the pair is not shown: neither the heading nor its "%" may be
        // written, not even at column 0, which is -1 + 1.
        grid.setScoreHeaders(-1, true, true);
        grid.setQuestionsHeaders(-1, true, true, true);
        QVERIFY(!grid.body->horizontalHeaderItem(0));
        QVERIFY(!grid.body->horizontalHeaderItem(1));
        QCOMPARE(grid.summary->horizontalHeaderItem(1)->text(), QString());
    }

    void cells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // The kind picks the cell maker in cells(): 0 duration, 1 fraction, 2 percent. Durations
        // ignore the total. 68 seconds are 1:08, and the hours appear only once there are any, as
        // in the next row.
        QTest::newRow("duration") << 0 << 68 << 0 << false << "1:08" << right;
        QTest::newRow("duration of an hour") << 0 << 3661 << 0 << false << "1:01:01" << right;
        // A duration of zero gives an empty text, while a blank cell gives "-", so the two stay
        // distinct.
        QTest::newRow("duration zero") << 0 << 0 << 0 << false << "" << right;
        QTest::newRow("duration blank") << 0 << 68 << 0 << true << "-" << right;
        QTest::newRow("fraction") << 1 << 3 << 4 << false << "3 / 4" << int(Qt::AlignCenter);
        QTest::newRow("fraction blank") << 1 << 3 << 4 << true << "-" << int(Qt::AlignCenter);
        QTest::newRow("percent") << 2 << 1 << 3 << false << "33.33" << right;
        // A total of 0 must not lead to a division; the cell shows 0.00.
        QTest::newRow("percent of nothing") << 2 << 3 << 0 << false << "0.00" << right;
        QTest::newRow("percent blank") << 2 << 3 << 4 << true << "-" << right;
    }

    void cells()
    {
        QFETCH(int, kind);
        QFETCH(int, part);
        QFETCH(int, total);
        QFETCH(bool, blank);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        TTestGrid grid;
        // The cell never enters a table that would own it, so the test does, and it is freed even
        // when a comparison returns early.
        std::unique_ptr<QTableWidgetItem> item(kind == 0   ? grid.durationItem(part, blank)
                                               : kind == 1 ? grid.fractionItem(part, total, blank)
                                                           : grid.percentItem(part, total, blank));
        QCOMPARE(item->text(), text);
        QCOMPARE(item->textAlignment(), alignment);
    }

    void frameShape()
    {
        TTestGrid grid;
        // Called on the grid, this sets the frames of the inner tables, as the checks below show.
        grid.setFrameShape(QFrame::StyledPanel);
        QCOMPARE(grid.body->frameShape(), QFrame::StyledPanel);
        grid.setFrameShape(QFrame::NoFrame);
        QCOMPARE(grid.property("subframeShape").value<QFrame::Shape>(), QFrame::NoFrame);
        QCOMPARE(grid.body->frameShape(), QFrame::NoFrame);
        QCOMPARE(grid.summary->frameShape(), QFrame::NoFrame);
        QCOMPARE(grid.frameShape(), QFrame::NoFrame);
        // The qualified call reaches the grid's own frame, which the subframeShape property must
        // then leave as Box.
        grid.QFrame::setFrameShape(QFrame::Box);
        grid.setProperty("subframeShape", QVariant::fromValue(QFrame::Panel));
        QCOMPARE(grid.summary->frameShape(), QFrame::Panel);
        QCOMPARE(grid.frameShape(), QFrame::Box);
    }

    void totalsFollowTheBody()
    {
        TTestGrid grid;
        grid.resize(400, 300);
        grid.fill({{1, "Anna"}});
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Created after the grid is on screen, so that resizing during the first layout is not
        // counted.
        QSignalSpy spy(&grid, &TReportGrid::columnResized);
        const int before = grid.body->horizontalHeader()->sectionSize(1);
        grid.body->horizontalHeader()->resizeSection(1, before + 33);
        QCOMPARE(grid.summary->horizontalHeader()->sectionSize(1), before + 33);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), before);
        QCOMPARE(spy.at(0).at(2).toInt(), before + 33);
        // The viewport excludes a vertical scroll bar of the body, so matching its width keeps the
        // two sets of columns aligned.
        QCOMPARE(grid.summary->width(), grid.body->viewport()->width());
        grid.resize(500, 300);
        // The new size may take a few events to reach the inner tables, so the comparison is
        // repeated until it holds or times out.
        QTRY_COMPARE(grid.summary->width(), grid.body->viewport()->width());
        QCOMPARE(grid.summary->horizontalHeaderItem(1)->text(), QStringLiteral("1:39"));
    }

    void setReportRunsTheStatement()
    {
        TPackagedTestDatabase copies(QStringLiteral("report_grid"));
        QSqlDatabase db = copies.open();
        QVERIFY(db.isOpen());
        // An empty type list makes 99 unknown and shows that the second report does not depend on
        // a stored type.
        reportTypes.clear();
        TReportParams params(nullptr, QStringLiteral("US"), 800);

        // Declared after the database objects, so the grid and its query are destroyed before
        // them.
        TTestGrid grid;
        TTaskResult result;
        params.type = 99;
        params.sql = QStringLiteral("unchanged");
        QVERIFY(!grid.setReport(&params, result, db));
        QCOMPARE(result.message(), QStringLiteral("Unknown report type 99"));
        // A refused report leaves the parameters as they were, so the caller still has its earlier
        // statement.
        QCOMPARE(params.sql, QStringLiteral("unchanged"));

        // The home page's activity list builds without a stored report type.
        params.resetDefaults();
        params.type = int(Reports::Type::OverallSummaryScreen);
        // A fresh result, so that the message of the refused report cannot be taken for one of
        // this call.
        result = TTaskResult();
        QVERIFY2(grid.setReport(&params, result, db), qPrintable(result.message() + result.detail()));
        QVERIFY(grid.query->isActive());
        // Active but not valid means that the statement has run and stands before its first
        // record, so a subclass starts reading with next().
        QVERIFY(!grid.query->isValid());
        grid.setFilling(true);
        // The end of filling also finishes the query, so a subclass must read its records before
        // this call.
        grid.setFilling(false);
        QVERIFY(!grid.query->isActive());
    }
};

QTEST_MAIN(TstReportGrid)
#include "tst_report_grid.moc"

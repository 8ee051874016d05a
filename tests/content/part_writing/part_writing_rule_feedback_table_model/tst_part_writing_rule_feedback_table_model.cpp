/*
 * Checks the table model that shows rule feedback: its sort order, the value of each cell by role,
 * its lookup from failure id to row, and its reset signals. The model is filled in three steps,
 * clearItems, appendItem for each item and commitItems, and the fill helper keeps that order for
 * most tests. Rows are then read back through model indexes, as a view would do. The failure ids
 * given to the rows often serve as tags that show where a row ended up.
 */
#include "content/part_writing/part_writing_rule_feedback_table_model.h"

#include <QtCore/QSize>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Sets just the place, type and id; the other fields keep their defaults until a test fills them.
// A voice of -1 means that there is none, and the rows with one chord pass 0 as the second.
RuleFeedbackItem row(int bar, int chord1, int chord2, int voice1, int voice2, const QString &type, int failureId)
{
    RuleFeedbackItem item;
    item.barNumber = bar;
    item.chordInBar1 = chord1;
    item.chordInBar2 = chord2;
    item.voice1 = voice1;
    item.voice2 = voice2;
    item.errorType = type;
    item.failureId = failureId;
    return item;
}

// Replaces the whole content. The commit must come last, since it sorts the rows and ends the
// reset that clearItems began.
void fill(RuleFeedbackTableModel &model, const QList<RuleFeedbackItem> &items)
{
    model.clearItems();
    for (const RuleFeedbackItem &item : items)
        model.appendItem(item);
    model.commitItems();
}

// Goes through data() instead of the items, so it sees the rows in the order a view would show.
QList<int> failureIdsInOrder(const RuleFeedbackTableModel &model)
{
    QList<int> ids;
    for (int r = 0; r < model.rowCount(); ++r)
        ids.append(model.data(model.index(r, RuleFeedbackTableModel::FailureIdColumn)).toInt());
    return ids;
}

} // namespace

class tst_PartWritingRuleFeedbackTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyModelHasColumnsAndHeaders();
    void rowsSortIntoDisplayOrder_data();
    void rowsSortIntoDisplayOrder();
    void rowsEqualInEveryKeyKeepTheirOrder();
    void cellValues_data();
    void cellValues();
    void rolesOutsideTheirColumns();
    void foreignAndOutOfRangeIndexesGiveNothing();
    void fillingResetsTwiceAndIndexesFailures();
    void clearEmptiesInOneReset();
    void rowsHaveNoChildren();
};

void tst_PartWritingRuleFeedbackTableModel::emptyModelHasColumnsAndHeaders()
{
    const RuleFeedbackTableModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 9);
    const QStringList titles{ "Bar", "Type", "Position", "Detail", "Points deducted", "FailureId", "Has links",
        "Linked ids", "View widget" };
    for (int section = 0; section < titles.size(); ++section) {
        QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), titles.at(section));
        // 0x81 is Qt::AlignLeft (0x01) combined with Qt::AlignVCenter (0x80).
        QCOMPARE(model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
    }
    // Sections count from 0, so 9 is the first one past the nine columns.
    QVERIFY(!model.headerData(9, Qt::Horizontal).isValid());
    // Vertical headers are the base class's row numbers.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
}

void tst_PartWritingRuleFeedbackTableModel::rowsSortIntoDisplayOrder_data()
{
    QTest::addColumn<QList<RuleFeedbackItem>>("items");
    QTest::addColumn<QList<int>>("expectedIds");

    // Up to the second voice, each two-item row gives the item that must come last the smaller
    // later keys. Here bar 3 has the lower chord, voices, type and id, so leaving out the bar
    // would put id 1 first.
    QTest::newRow("bar decides first") << QList{ row(3, 1, 0, 1, -1, "A", 1), row(2, 4, 2, 4, 4, "Z", 2) }
                                       << QList{ 2, 1 };
    QTest::newRow("then first chord") << QList{ row(2, 3, 0, 1, -1, "A", 1), row(2, 2, 5, 4, 4, "Z", 2) }
                                      << QList{ 2, 1 };
    QTest::newRow("then second chord") << QList{ row(2, 2, 3, 1, -1, "A", 1), row(2, 2, 0, 4, 4, "Z", 2) }
                                       << QList{ 2, 1 };
    // Voices sort as plain numbers, so -1 comes before 1 and 4, which gives the ids 2, 1, 3.
    QTest::newRow("then first voice, none before soprano")
        << QList{ row(1, 1, 0, 1, -1, "A", 1), row(1, 1, 0, -1, 3, "Z", 2), row(1, 1, 0, 4, -1, "A", 3) }
        << QList{ 2, 1, 3 };
    QTest::newRow("then second voice") << QList{ row(1, 1, 0, 2, 4, "A", 1), row(1, 1, 0, 2, 3, "Z", 2) }
                                       << QList{ 2, 1 };
    // Capitals precede small letters: Range, Spelling, spacing. Ignoring case would put spacing
    // before Spelling and give 3, 1, 2.
    QTest::newRow("same place: type text, case-sensitive")
        << QList{ row(1, 1, 0, 1, 2, "spacing", 1), row(1, 1, 0, 1, 2, "Spelling", 2), row(1, 1, 0, 1, 2, "Range", 3) }
        << QList{ 3, 2, 1 };
    // The id is the last key, so 9, 4, 7 come out as 4, 7, 9.
    QTest::newRow("same place and type: failure id")
        << QList{ row(1, 1, 0, 1, 2, "Range", 9), row(1, 1, 0, 1, 2, "Range", 4), row(1, 1, 0, 1, 2, "Range", 7) }
        << QList{ 4, 7, 9 };
}

void tst_PartWritingRuleFeedbackTableModel::rowsSortIntoDisplayOrder()
{
    QFETCH(QList<RuleFeedbackItem>, items);
    QFETCH(QList<int>, expectedIds);

    RuleFeedbackTableModel model;
    fill(model, items);
    QCOMPARE(failureIdsInOrder(model), expectedIds);

    // The order does not depend on the order of appending.
    std::reverse(items.begin(), items.end());
    // Filling the same model again also shows that nothing of the first fill remains.
    fill(model, items);
    QCOMPARE(failureIdsInOrder(model), expectedIds);
}

void tst_PartWritingRuleFeedbackTableModel::rowsEqualInEveryKeyKeepTheirOrder()
{
    QList<RuleFeedbackItem> items;
    for (const char *position : { "first", "second", "third" }) {
        // The three items agree in every sort key, including the id 5, and differ only in the
        // position text, which is not a key. Only a stable sort keeps them as appended.
        items.append(row(1, 1, 0, 1, 2, "Range", 5));
        items.last().position = QString::fromLatin1(position);
    }
    // Put in front although its bar 2 sorts last, so the sort has real work to do. It has no
    // position text, hence the empty string at the end of the expected list.
    items.prepend(row(2, 1, 0, 1, 2, "Range", 1));
    RuleFeedbackTableModel model;
    fill(model, items);

    QStringList positions;
    for (int r = 0; r < model.rowCount(); ++r)
        positions.append(model.data(model.index(r, RuleFeedbackTableModel::PositionColumn)).toString());
    QCOMPARE(positions, (QStringList{ "first", "second", "third", QString() }));
}

void tst_PartWritingRuleFeedbackTableModel::cellValues_data()
{
    QTest::addColumn<QList<int>>("linkedIds");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QVariant>("edit");

    const QList<int> links{ 3, 12 };
    // The bar is the one column whose two roles differ: the display role gives a text, the edit
    // role the bare number.
    QTest::newRow("bar") << links << 0 << QVariant(QStringLiteral("BAR 4")) << QVariant(4);
    QTest::newRow("type") << links << 1 << QVariant(QStringLiteral("Spelling")) << QVariant(QStringLiteral("Spelling"));
    QTest::newRow("position") << links << 2 << QVariant(QStringLiteral("Chord 2, alto"))
                              << QVariant(QStringLiteral("Chord 2, alto"));
    QTest::newRow("detail") << links << 3 << QVariant(QStringLiteral("G# is not in the chord"))
                            << QVariant(QStringLiteral("G# is not in the chord"));
    QTest::newRow("points") << links << 4 << QVariant(2) << QVariant(2);
    QTest::newRow("failure id") << links << 5 << QVariant(17) << QVariant(17);
    QTest::newRow("has links") << links << 6 << QVariant(true) << QVariant(true);
    QTest::newRow("linked ids in list order") << links << 7 << QVariant(QStringLiteral("3,12"))
                                              << QVariant(QStringLiteral("3,12"));
    QTest::newRow("no links") << QList<int>() << 6 << QVariant(false) << QVariant(false);
    // No links give a valid but empty string, not an invalid QVariant, and the comparison tells
    // the two apart.
    QTest::newRow("no linked ids") << QList<int>() << 7 << QVariant(QString()) << QVariant(QString());
    // This column has no text of its own to offer, and the sort and link data do not show up in
    // it.
    QTest::newRow("view widget") << links << 8 << QVariant(QString()) << QVariant(QString());
}

void tst_PartWritingRuleFeedbackTableModel::cellValues()
{
    QFETCH(QList<int>, linkedIds);
    QFETCH(int, column);
    QFETCH(QVariant, display);
    QFETCH(QVariant, edit);

    RuleFeedbackItem item = row(4, 2, 0, 2, -1, QStringLiteral("Spelling"), 17);
    item.position = QStringLiteral("Chord 2, alto");
    item.errorDetail = QStringLiteral("G# is not in the chord");
    item.errorDesc = QStringLiteral("Notes must belong to the chord");
    item.pointsDeducted = 2;
    item.linkedFailureIds = linkedIds;
    RuleFeedbackTableModel model;
    fill(model, { item });

    const QModelIndex cell = model.index(0, column);
    QCOMPARE(model.data(cell, Qt::DisplayRole), display);
    QCOMPARE(model.data(cell, Qt::EditRole), edit);
    // The tooltip is the general description in every column, also over the detail column, which
    // shows errorDetail.
    QCOMPARE(model.data(cell, Qt::ToolTipRole).toString(), item.errorDesc);
    QCOMPARE(model.data(cell, Qt::TextAlignmentRole).toInt(), 0x81);
}

void tst_PartWritingRuleFeedbackTableModel::rolesOutsideTheirColumns()
{
    RuleFeedbackItem item = row(1, 1, 0, 1, -1, QStringLiteral("Range"), 1);
    // Three different channel values, so that swapped channels would show in the expected text.
    item.errorTypeColor = QColor(0x12, 0xab, 0xef);
    RuleFeedbackTableModel model;
    fill(model, { item });

    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(0, column);
        const QVariant foreground = model.data(cell, Qt::ForegroundRole);
        const QVariant sizeHint = model.data(cell, Qt::SizeHintRole);
        // The colour comes back as a "#rrggbb" string, not as a QColor, and only in the type
        // column. The other columns must give an invalid value, which leaves the view's own colour
        // in force.
        if (column == RuleFeedbackTableModel::TypeColumn)
            QCOMPARE(foreground, QVariant(QStringLiteral("#12abef")));
        else
            QVERIFY2(!foreground.isValid(), qPrintable(QString::number(column)));
        // Only the view widget column asks for a size; a hint in any other column would affect the
        // layout of the table.
        if (column == RuleFeedbackTableModel::ViewWidgetColumn)
            QCOMPARE(sizeHint, QVariant(QSize(200, 100)));
        else
            QVERIFY2(!sizeHint.isValid(), qPrintable(QString::number(column)));
        // Roles that the model does not serve give an invalid value in every column.
        QVERIFY(!model.data(cell, Qt::DecorationRole).isValid());
        QVERIFY(!model.data(cell, Qt::UserRole).isValid());
    }
}

void tst_PartWritingRuleFeedbackTableModel::foreignAndOutOfRangeIndexesGiveNothing()
{
    const QList<RuleFeedbackItem> two{ row(1, 1, 0, 1, -1, "Range", 1), row(2, 1, 0, 1, -1, "Range", 2) };
    RuleFeedbackTableModel model;
    RuleFeedbackTableModel other;
    // Both models hold the same two rows, so row 1 exists in each and only the index's owner can
    // make the difference below.
    fill(model, two);
    fill(other, two);

    QVERIFY(!model.data(QModelIndex()).isValid());
    QVERIFY(!model.data(other.index(1, 0)).isValid());
    QVERIFY(!model.data(other.index(1, 0), Qt::ToolTipRole).isValid());
    // An index of this model left over from a larger fill.
    const QModelIndex stale = model.index(1, 0);
    // A plain QModelIndex is not updated by a reset: it still names row 1 of this model, which now
    // has row 0 only. data() must therefore check the row against the present size.
    fill(model, { two.first() });
    QVERIFY(!model.data(stale).isValid());
    QVERIFY(!model.data(stale, Qt::TextAlignmentRole).isValid());
}

void tst_PartWritingRuleFeedbackTableModel::fillingResetsTwiceAndIndexesFailures()
{
    RuleFeedbackTableModel model;
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Opens the reset and leaves it open, so views are told nothing about the single appends that
    // follow.
    model.clearItems();
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 0);
    // Display order differs from this order: bar 1 chord 1 (id 8) becomes row 0, bar 1 chord 2 (id
    // 3) row 1, and bar 2 (id 8) row 2.
    model.appendItem(row(2, 1, 0, 1, -1, "Range", 8));
    model.appendItem(row(1, 1, 0, 1, -1, "Range", 8));
    model.appendItem(row(1, 2, 0, 1, -1, "Range", 3));
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 0);

    model.commitItems();
    // The commit closes the reset that clearItems opened and sends one more pair of signals, so
    // both counts reach 2.
    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.rowCount(), 3);
    // The repeated id keeps its last row in display order.
    QCOMPARE(model.rowOfFailure(8), 2);
    QCOMPARE(model.rowOfFailure(3), 1);
    // An id without a row gives -1, which is never a row number.
    QCOMPARE(model.rowOfFailure(5), -1);

    // A refill forgets the old rows and their ids.
    fill(model, { row(1, 1, 0, 1, -1, "Range", 5) });
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.rowOfFailure(5), 0);
    QCOMPARE(model.rowOfFailure(8), -1);
}

void tst_PartWritingRuleFeedbackTableModel::clearEmptiesInOneReset()
{
    RuleFeedbackTableModel model;
    fill(model, { row(1, 1, 0, 1, -1, "Range", 5) });
    // The spies are made after the fill, so they count only the signals of clear().
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Unlike clearItems, this ends its own reset and needs no commit; the lookup by failure id is
    // emptied along with the rows.
    model.clear();
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.rowOfFailure(5), -1);
}

// A table: the model tester walks every row as a parent and fails when a row reports
// children of its own.
void tst_PartWritingRuleFeedbackTableModel::rowsHaveNoChildren()
{
    RuleFeedbackTableModel model;
    // Attached while the model is empty, so it also follows the resets of the fill. In QtTest mode
    // a broken model rule counts as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(model, { row(2, 1, 0, 1, -1, "Range", 2), row(1, 1, 0, 1, -1, "Range", 1) });
    const QModelIndex first = model.index(0, 0);
    // A valid parent has neither rows nor columns in a table; only the invalid root index reports
    // the real size.
    QCOMPARE(model.rowCount(first), 0);
    QCOMPARE(model.columnCount(first), 0);
    QCOMPARE(model.rowCount(), 2);
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(model.columnCount(), int(RuleFeedbackTableModel::ColumnCount));
}


// A core application is enough, since no widget is created and colours and sizes are plain values.
QTEST_GUILESS_MAIN(tst_PartWritingRuleFeedbackTableModel)
#include "tst_part_writing_rule_feedback_table_model.moc"

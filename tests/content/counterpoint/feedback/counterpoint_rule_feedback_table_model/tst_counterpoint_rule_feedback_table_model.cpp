/*
 * Checks the table model that lists rule failures: its headers, cells, roles, sort order and reset
 * signals, and also how its row type is stored as JSON and compared. Rows enter the model in three
 * steps, clearItems, appendItem for each row and commitItems, which sorts them into display order.
 * The tests then read the table through the usual model interface, mostly by failure id, since
 * that shows the order of rows most briefly. Each test builds its own model and rows.
 */
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"

#include "core/json/json_registry.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// Builds a row from the values the sort looks at: bar, beat, end beat (kept in chordInBar2), type
// and failure id. Other texts stay empty unless a test sets them.
RuleFeedbackItem row(int bar, int beat, int endBeat, const QString &type, int failureId)
{
    RuleFeedbackItem item;
    item.barNumber = bar;
    item.beatNumber = beat;
    item.chordInBar2 = endBeat;
    item.voice1 = 0;
    item.voice2 = 0;
    item.errorType = type;
    item.failureId = failureId;
    return item;
}

// The calls must keep this order: clearItems drops the old rows and opens the reset, and
// commitItems closes it and sorts. Until then, views must not read the model.
void fill(RuleFeedbackTableModel &model, const QList<RuleFeedbackItem> &items)
{
    model.clearItems();
    for (const RuleFeedbackItem &item : items)
        model.appendItem(item);
    model.commitItems();
}

// Reads the ids through data() with the default display role, so the order seen here is the one a
// view would show.
QList<int> failureIdsInOrder(const RuleFeedbackTableModel &model)
{
    QList<int> ids;
    for (int r = 0; r < model.rowCount(); ++r)
        ids.append(model.data(model.index(r, RuleFeedbackTableModel::FailureIdColumn)).toInt());
    return ids;
}

} // namespace

class tst_CounterpointRuleFeedbackTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headers();
    void rowsSortIntoDisplayOrder_data();
    void rowsSortIntoDisplayOrder();
    void rowsEqualInEveryKeyKeepTheirOrder();
    void barColumn_data();
    void barColumn();
    void cellsOfACounterpointRow();
    void fillingPassesTheModelTester();
    void storedRowReadsBackUnchanged();
    void rowsCompareByRuleDetailPositionBarAndPoints();
};

void tst_CounterpointRuleFeedbackTableModel::headers()
{
    const RuleFeedbackTableModel model;
    QCOMPARE(model.columnCount(), 9);
    const QStringList titles{ "Bar", "Type", "Position", "Detail", "Points deducted", "FailureId", "Has links",
        "Linked ids", "View widget" };
    for (int section = 0; section < titles.size(); ++section) {
        QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), titles.at(section));
        // 129 is Qt::AlignLeft (1) plus Qt::AlignVCenter (128).
        QCOMPARE(model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
    }
    // Nine columns have sections 0 to 8, so 9 is the first one outside and gives an invalid
    // QVariant.
    QVERIFY(!model.headerData(9, Qt::Horizontal).isValid());
}

void tst_CounterpointRuleFeedbackTableModel::rowsSortIntoDisplayOrder_data()
{
    QTest::addColumn<QList<RuleFeedbackItem>>("items");
    QTest::addColumn<QList<int>>("expectedIds");

    // Bars 1 and 3 come first, then -1, and 0 comes last. Type "Z" of the row in bar 1 has no say,
    // because the bar is compared earlier.
    QTest::newRow("bars ascending, the whole score last")
        << QList{ row(0, 0, 0, "A", 1), row(3, 1, 0, "A", 2), row(-1, 0, 0, "A", 3), row(1, 3, 0, "Z", 4) }
        << QList{ 4, 2, 3, 1 };
    // The earlier beat wins even against a later end beat and a later type text.
    QTest::newRow("then beat") << QList{ row(2, 3, 0, "A", 1), row(2, 1, 4, "Z", 2) } << QList{ 2, 1 };
    QTest::newRow("then end beat") << QList{ row(2, 3, 1, "A", 1), row(2, 3, 0, "Z", 2) } << QList{ 2, 1 };
    QTest::newRow("same place: type text, case-sensitive")
        << QList{ row(1, 1, 0, "motion", 1), row(1, 1, 0, "Melody", 2), row(1, 1, 0, "Leap", 3) }
        << QList{ 3, 2, 1 };
    QTest::newRow("same place and type: failure id")
        << QList{ row(1, 3, 0, "Leap", 9), row(1, 3, 0, "Leap", 4), row(1, 3, 0, "Leap", 7) } << QList{ 4, 7, 9 };
}

void tst_CounterpointRuleFeedbackTableModel::rowsSortIntoDisplayOrder()
{
    QFETCH(QList<RuleFeedbackItem>, items);
    QFETCH(QList<int>, expectedIds);

    RuleFeedbackTableModel model;
    fill(model, items);
    QCOMPARE(failureIdsInOrder(model), expectedIds);
    // rowOfFailure must give back the row in which the id was just seen.
    for (int r = 0; r < expectedIds.size(); ++r)
        QCOMPARE(model.rowOfFailure(expectedIds.at(r)), r);

    // Filling again from the reversed list must give the same order, so the result depends on the
    // sort keys and not on the order of arrival. It also shows that a second fill replaces the old
    // rows.
    std::reverse(items.begin(), items.end());
    fill(model, items);
    QCOMPARE(failureIdsInOrder(model), expectedIds);
}

void tst_CounterpointRuleFeedbackTableModel::rowsEqualInEveryKeyKeepTheirOrder()
{
    QList<RuleFeedbackItem> items;
    // The three rows agree in bar, beat, end beat, type and id. Only the position text differs,
    // and it is no sort key, so just a stable sort keeps them in this order.
    for (const char *position : { "first", "second", "third" }) {
        items.append(row(1, 1, 0, "Leap", 5));
        items.last().position = QString::fromLatin1(position);
    }
    // The row for the whole score is put in front and has to move to the end, so the sort has real
    // work to do. Its empty position closes the expected list.
    items.prepend(row(0, 0, 0, "Leap", 5));
    RuleFeedbackTableModel model;
    fill(model, items);

    QStringList positions;
    for (int r = 0; r < model.rowCount(); ++r)
        positions.append(model.data(model.index(r, RuleFeedbackTableModel::PositionColumn)).toString());
    QCOMPARE(positions, (QStringList{ "first", "second", "third", QString() }));
}

void tst_CounterpointRuleFeedbackTableModel::barColumn_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("display");

    QTest::newRow("a bar") << 4 << "BART 4";
    QTest::newRow("the first bar") << 1 << "BART 1";
    QTest::newRow("the whole score") << 0 << "General";
    QTest::newRow("below 0") << -1 << "General";
}

void tst_CounterpointRuleFeedbackTableModel::barColumn()
{
    QFETCH(int, bar);
    QFETCH(QString, display);

    RuleFeedbackTableModel model;
    fill(model, { row(bar, 1, 0, "Leap", 1) });
    const QModelIndex cell = model.index(0, RuleFeedbackTableModel::BarColumn);
    QCOMPARE(model.data(cell).toString(), display);
    // The edit role gives the plain number, even where the display shows "General" for 0 or -1.
    QCOMPARE(model.data(cell, Qt::EditRole), QVariant(bar));
}

// The columns that counterpoint rows fill, and the roles beside the display.
void tst_CounterpointRuleFeedbackTableModel::cellsOfACounterpointRow()
{
    RuleFeedbackItem item = row(3, 3, 1, QStringLiteral("Leap"), 17);
    item.position = QStringLiteral("Beat 3-1 next bar");
    item.errorDesc = QStringLiteral("Leaps should be recovered by step");
    item.errorDetail = item.errorDesc;
    item.errorTypeColor = QColor(0x12, 0xab, 0xef);
    RuleFeedbackTableModel model;
    fill(model, { item });

    // One value per column in column order. Points, links, linked ids and view widget are not set
    // on the item, so their cells show the defaults: 0, false and two empty strings.
    const QList<QVariant> expected{ QStringLiteral("BART 3"), item.errorType, item.position, item.errorDetail, 0, 17,
        false, QString(), QString() };
    // Tool tip and alignment are the same in every column. The colour is given in the type column
    // only, as a name such as "#12abef" and not as a QColor, and the size hint in the view widget
    // column only.
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(0, column);
        QCOMPARE(model.data(cell), expected.at(column));
        QCOMPARE(model.data(cell, Qt::ToolTipRole).toString(), item.errorDesc);
        QCOMPARE(model.data(cell, Qt::TextAlignmentRole).toInt(), 129);
        QCOMPARE(model.data(cell, Qt::ForegroundRole),
                 column == RuleFeedbackTableModel::TypeColumn ? QVariant(QStringLiteral("#12abef")) : QVariant());
        QCOMPARE(model.data(cell, Qt::SizeHintRole),
                 column == RuleFeedbackTableModel::ViewWidgetColumn ? QVariant(QSize(200, 100)) : QVariant());
        // A role the model does not serve gives an invalid QVariant, and so does an invalid index.
        QVERIFY(!model.data(cell, Qt::UserRole).isValid());
    }
    QVERIFY(!model.data(QModelIndex()).isValid());
}

// Filling opens one reset that stays open while rows are added, then sorts in a second;
// clearing is one reset of its own.
void tst_CounterpointRuleFeedbackTableModel::fillingPassesTheModelTester()
{
    RuleFeedbackTableModel model;
    // The tester listens to the model's signals and reports broken model rules as test failures,
    // so it must be attached before the rows are filled in.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    fill(model, { row(2, 1, 0, "Leap", 3), row(0, 0, 0, "Range", 0), row(1, 3, 0, "Leap", 1) });
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.rowCount(), 3);
    // Failure id 0 is a normal id here; its row is last because its bar is 0.
    QCOMPARE(failureIdsInOrder(model), (QList<int>{ 1, 3, 0 }));

    model.clear();
    QCOMPARE(resets.count(), 3);
    QCOMPARE(model.rowCount(), 0);
    // After clearing, an id that was found before gives -1.
    QCOMPARE(model.rowOfFailure(1), -1);
}

void tst_CounterpointRuleFeedbackTableModel::storedRowReadsBackUnchanged()
{
    RuleFeedbackItem item = row(4, 3, 1, QStringLiteral("Leap"), 12);
    item.ruleCode = QStringLiteral("CP60.04");
    item.errorDesc = QStringLiteral("Leaps should be recovered by step");
    item.errorDetail = item.errorDesc;
    item.position = QStringLiteral("Beat 3-1 bar 6");
    item.errorTypeColor = QColor(0x9b, 0x00, 0xff);
    item.pointsDeducted = 2;
    item.linkedFailureIds = { 5, 8 };

    // The row travels inside a list, first to JSON and then back through QVariant's conversion.
    const QJsonValue written = variantToJson(QVariant::fromValue(QList<RuleFeedbackItem>{ item }));
    QVariant readBack = QVariant::fromValue(written);
    // convert() changes the variant in place and returns false if no conversion to the list type
    // is known or it fails, so this is checked before the value is taken out.
    QVERIFY(readBack.convert(QMetaType::fromType<QList<RuleFeedbackItem>>()));
    const QList<RuleFeedbackItem> rows = readBack.value<QList<RuleFeedbackItem>>();
    // The size is checked before first(), which must not be called on an empty list.
    QCOMPARE(rows.size(), 1);
    const RuleFeedbackItem &back = rows.first();
    QCOMPARE(back.ruleCode, item.ruleCode);
    QCOMPARE(back.errorType, item.errorType);
    QCOMPARE(back.errorTypeColor, item.errorTypeColor);
    QCOMPARE(back.errorDesc, item.errorDesc);
    QCOMPARE(back.errorDetail, item.errorDetail);
    QCOMPARE(back.position, item.position);
    QCOMPARE(back.barNumber, item.barNumber);
    QCOMPARE(back.beatNumber, item.beatNumber);
    QCOMPARE(back.chordInBar2, item.chordInBar2);
    QCOMPARE(back.voice1, item.voice1);
    QCOMPARE(back.voice2, item.voice2);
    QCOMPARE(back.pointsDeducted, item.pointsDeducted);
    QCOMPARE(back.failureId, item.failureId);
    QCOMPARE(back.linkedFailureIds, item.linkedFailureIds);
}

void tst_CounterpointRuleFeedbackTableModel::rowsCompareByRuleDetailPositionBarAndPoints()
{
    // Type, beat, failure id and description take no part in the comparison: all four differ below
    // and the rows still count as equal.
    const RuleFeedbackItem item = row(2, 1, 0, QStringLiteral("Leap"), 3);
    RuleFeedbackItem other = item;
    other.errorType = QStringLiteral("Motion");
    other.beatNumber = 3;
    other.failureId = 9;
    other.errorDesc = QStringLiteral("another description");
    QVERIFY(item == other);

    // Starting again from item each time leaves one changed field per check, so each of the five
    // compared fields has to make the rows unequal on its own.
    other = item;
    other.errorDetail = QStringLiteral("x");
    QVERIFY(!(item == other));
    other = item;
    other.position = QStringLiteral("Beat 1");
    QVERIFY(!(item == other));
    other = item;
    other.barNumber = 3;
    QVERIFY(!(item == other));
    other = item;
    other.pointsDeducted = 1;
    QVERIFY(!(item == other));
    other = item;
    other.ruleCode = QStringLiteral("CP10.01");
    QVERIFY(!(item == other));
}

// A QCoreApplication is enough, as the model is read directly and no window is shown.
QTEST_GUILESS_MAIN(tst_CounterpointRuleFeedbackTableModel)
#include "tst_counterpoint_rule_feedback_table_model.moc"

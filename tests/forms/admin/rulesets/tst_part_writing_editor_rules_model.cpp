/*
 * Checks the tree model that shows part-writing rules as group rows with rule rows below them, in
 * four columns: title, enabled box, mark box and deduction. init builds the same small tree for
 * each test, and the tests then go through the item model interface or change the row objects
 * directly. Stored settings come in through loadRuleStates as a map from rule id to key and value,
 * and ruleStates gives them back in the same shape. One row may serve several rule ids, so loading
 * merges several entries into a row and storing spreads the row over its ids.
 */
#include "content/part_writing/rules/rule_set.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <memory>

using Model = TPartWritingEditorRulesModel;

namespace {

// Builds the settings of one rule from a braced list. A key given twice keeps its last value, and
// the map holds its keys sorted whatever the order of writing, which the load tests rely on.
QVariantMap settings(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap map;
    for (const auto &[key, value] : entries)
        map.insert(key, value);
    return map;
}

} // namespace

// The four-part rules in two groups, a few rows of each kind, as the editor builds them.
class TstPartWritingEditorRulesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so a changed
    // row or a read-only model does not leak into the next case.
    void init();
    void cleanup();
    void passesTheModelTester();
    void cellsOfRowsAndGroups_data();
    void cellsOfRowsAndGroups();
    void flagsFollowEditableAndEnabled_data();
    void flagsFollowEditableAndEnabled();
    void enabledCarriesMarkAndLocksDeduction();
    void setDataRefused_data();
    void setDataRefused();
    void loadAppliesStoredStatesInKeyOrder_data();
    void loadAppliesStoredStatesInKeyOrder();
    void rowOfSeveralRulesTakesTheLastAndStoresToAll();
    void statesCoverExactlyTheRowsRules();
    void headerTitlesAndAlignment();

private:
    std::unique_ptr<TPartWriting::RuleSet> ruleSet;
    std::unique_ptr<QWidget> page;
    std::unique_ptr<Model> model;
    // These point at rows handed out by the model in init. They may be used only while that model
    // lives, and the next init sets them again.
    Model::RuleRow *range = nullptr;
    Model::RuleRow *spacing = nullptr;
    Model::RuleRow *parallel = nullptr;
};

void TstPartWritingEditorRulesModel::init()
{
    ruleSet = std::make_unique<TPartWriting::RuleSet>();
    page = std::make_unique<QWidget>();
    model = std::make_unique<Model>();
    // A height of 0 stands for the default height, for which the model gives neither size hint nor
    // alignment. The second group, with 25, covers the other case.
    auto *spelling = model->addGroup(QStringLiteral("Chord Spelling"), 0);
    // The 2 is the default deduction, which a load returns to when nothing is stored. The row
    // serves the single rule id 4P02.
    range = model->addRow(spelling, QStringLiteral("Range"), page.get(), 2, {&ruleSet->r4P02});
    // This one row serves three rule ids, 4P03.01 to 4P03.03, and is what the merging test works
    // on.
    spacing = model->addRow(spelling, QStringLiteral("Spacing"), page.get(), 1,
                            {&ruleSet->r4P03_01, &ruleSet->r4P03_02, &ruleSet->r4P03_03});
    auto *leading = model->addGroup(QStringLiteral("Voice Leading"), 25);
    // A row may come without an option page, so null is passed for it here.
    parallel = model->addRow(leading, QStringLiteral("Parallel 5ths"), nullptr, 2, {&ruleSet->r4P10_01});
    model->setEditable(true);
    // Loading an empty map puts the rows at their defaults: enabled, marked and with their own
    // default deduction.
    model->loadRuleStates({});
}

void TstPartWritingEditorRulesModel::cleanup()
{
    // The model goes first because its rows were given pointers to the page and to the rules of
    // the rule set.
    model.reset();
    page.reset();
    ruleSet.reset();
}

void TstPartWritingEditorRulesModel::passesTheModelTester()
{
    // The tester listens to the model's signals and checks its consistency as the changes below
    // happen. It therefore has to exist before the row is added, or a wrong insert notification
    // would go unnoticed.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *added = model->addRow(model->ruleGroups().at(1), QStringLiteral("Parallel 8ves"), page.get(), 2,
                                {&ruleSet->r4P11_01});
    // The second group started with one row, so the added one makes two and gets position 1,
    // counted within its group from 0.
    QCOMPARE(model->rowCount(model->index(1, 0)), 2);
    QCOMPARE(added->position, 1);
    QCOMPARE(model->rowForRule(QStringLiteral("4P11.01")), added);
    // A box edit, a deduction edit and a full reload follow one another so that the tester sees
    // both data changes and a reset.
    QVERIFY(model->setData(model->index(1, Model::EnabledColumn, model->index(1, 0)), Qt::Unchecked,
                           Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(0, Model::DeductionColumn, model->index(0, 0)), 7, Qt::EditRole));
    model->loadRuleStates({{QStringLiteral("4P02"), settings({{QStringLiteral("marks"), 4}})}});
    QCOMPARE(model->rowCount(model->index(0, 0)), 2);
    // A row has no children and the columns are always four.
    QCOMPARE(model->rowCount(model->index(0, 0, model->index(0, 0))), 0);
    // The column count is asked of a cell in column 2 of a rule row, to show that it does not
    // depend on the parent.
    QCOMPARE(model->columnCount(model->index(0, 2, model->index(0, 0))), 4);
    // The tree has groups 0 and 1 and columns 0 to 3, so 2 and 4 are the first positions outside.
    QVERIFY(!model->index(2, 0).isValid());
    QVERIFY(!model->index(0, 4).isValid());
}

void TstPartWritingEditorRulesModel::cellsOfRowsAndGroups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row"); // -1: the group row itself
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    const QVariant none;
    // Alignments are wrapped as Qt::Alignment because the later comparison of variants also looks
    // at the type inside.
    const QVariant leftCentred = QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    const QVariant centred = QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    const QVariant leftBottom = QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
    QTest::newRow("group text") << 0 << -1 << 0 << int(Qt::DisplayRole) << QVariant(QStringLiteral("Chord Spelling"));
    QTest::newRow("group of default height: no alignment") << 0 << -1 << 0 << int(Qt::TextAlignmentRole) << none;
    QTest::newRow("group of default height: no size hint") << 0 << -1 << 0 << int(Qt::SizeHintRole) << none;
    // Asked in column 2 on purpose: the alignment of a taller group holds beyond the text column.
    QTest::newRow("taller group: bottom left") << 1 << -1 << 2 << int(Qt::TextAlignmentRole) << leftBottom;
    // The width of 0 leaves the column width alone; only the height of 25 given to addGroup is
    // passed on.
    QTest::newRow("taller group: its height") << 1 << -1 << 0 << int(Qt::SizeHintRole) << QVariant(QSize(0, 25));
    QTest::newRow("group: nothing beside the text") << 1 << -1 << 3 << int(Qt::DisplayRole) << none;
    QTest::newRow("row text") << 0 << 1 << 0 << int(Qt::DisplayRole) << QVariant(QStringLiteral("Spacing"));
    QTest::newRow("row text to edit") << 0 << 0 << 0 << int(Qt::EditRole) << QVariant(QStringLiteral("Range"));
    // The value 2 is the default given to addRow in init, and it comes as a number rather than as
    // text.
    QTest::newRow("deduction at its default") << 0 << 0 << 3 << int(Qt::DisplayRole) << QVariant(2);
    QTest::newRow("deduction to edit") << 1 << 0 << 3 << int(Qt::EditRole) << QVariant(2);
    QTest::newRow("row text alignment") << 0 << 0 << 0 << int(Qt::TextAlignmentRole) << leftCentred;
    QTest::newRow("check alignment") << 0 << 0 << 1 << int(Qt::TextAlignmentRole) << centred;
    QTest::newRow("deduction alignment") << 0 << 0 << 3 << int(Qt::TextAlignmentRole) << centred;
    QTest::newRow("enabled") << 0 << 0 << 1 << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
    QTest::newRow("marked") << 0 << 0 << 2 << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
    QTest::newRow("no check in the text column") << 0 << 0 << 0 << int(Qt::CheckStateRole) << none;
    QTest::newRow("no text in a check column") << 0 << 0 << 1 << int(Qt::DisplayRole) << none;
}

void TstPartWritingEditorRulesModel::cellsOfRowsAndGroups()
{
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    // For a group case the column belongs to the group cell itself. For a rule row the group index
    // serves as parent and has to be in column 0, where the children of a Qt tree model hang by
    // convention.
    const QModelIndex groupIndex = model->index(group, row < 0 ? column : 0);
    const QModelIndex index = row < 0 ? groupIndex : model->index(row, column, groupIndex);
    QVERIFY(index.isValid());
    const QVariant value = model->data(index, role);
    // The model may hand out a check state as the enum or as an int, so both sides are reduced to
    // int. An invalid value goes to the other branch, where it must equal an invalid expectation;
    // otherwise toInt would turn it into 0, which is also Qt::Unchecked.
    if (role == Qt::CheckStateRole && value.isValid())
        QCOMPARE(value.toInt(), expected.toInt());
    else
        QCOMPARE(value, expected);
}

void TstPartWritingEditorRulesModel::flagsFollowEditableAndEnabled_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("flags");

    const int sel = Qt::ItemIsSelectable;
    // Enabled and editable come together for the cells a user can change, so the cases below name
    // them as one.
    const int live = Qt::ItemIsEnabled | Qt::ItemIsEditable;
    const int check = Qt::ItemIsUserCheckable;
    QTest::newRow("text column, read-only") << false << true << 0 << (sel | Qt::ItemIsEnabled);
    QTest::newRow("enabled box, editable") << true << true << 1 << (sel | check | live);
    // A read-only box keeps its checkable flag but loses the enabled one, so it still shows its
    // state yet takes no click.
    QTest::newRow("enabled box, read-only") << false << true << 1 << (sel | check);
    // The enabled box of a switched-off row stays live, or the row could not be switched on again.
    QTest::newRow("enabled box of a disabled row") << true << false << 1 << (sel | check | live);
    QTest::newRow("mark box, editable") << true << true << 2 << (sel | check | live);
    QTest::newRow("mark box of a disabled row") << true << false << 2 << (sel | check);
    QTest::newRow("mark box, read-only") << false << true << 2 << (sel | check);
    QTest::newRow("deduction, editable") << true << true << 3 << (sel | live);
    // A deduction that cannot be edited is left with the selectable flag alone.
    QTest::newRow("deduction of a disabled row") << true << false << 3 << sel;
    QTest::newRow("deduction, read-only") << false << true << 3 << sel;
}

void TstPartWritingEditorRulesModel::flagsFollowEditableAndEnabled()
{
    QFETCH(bool, editable);
    QFETCH(bool, enabled);
    QFETCH(int, column);
    QFETCH(int, flags);

    // The field is written directly instead of through setData. That way a disabled row can be
    // combined with a read-only model, and the mark stays as it was, so the flags are shown to
    // follow enabled and not the mark.
    range->enabled = enabled;
    model->setEditable(editable);
    QCOMPARE(int(model->flags(model->index(0, column, model->index(0, 0)))), flags);
    // Group rows are selectable and enabled in every column, whatever the rule set allows.
    QCOMPARE(int(model->flags(model->index(1, column))), int(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QCOMPARE(int(model->flags(QModelIndex())), int(Qt::NoItemFlags));
}

void TstPartWritingEditorRulesModel::enabledCarriesMarkAndLocksDeduction()
{
    const QModelIndex rangeRow = model->index(0, 0, model->index(0, 0));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // Switching a row off also takes its mark away, as the two checks after this show.
    QVERIFY(model->setData(rangeRow.siblingAtColumn(Model::EnabledColumn), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!range->enabled);
    QVERIFY(!range->markable);
    // One signal covers the change. Its range runs from the enabled column to the deduction
    // column, because the mark value and the flags of both later cells change with the box; a view
    // told only about the first cell would keep painting the others as before.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), rangeRow.siblingAtColumn(Model::EnabledColumn));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), rangeRow.siblingAtColumn(Model::DeductionColumn));
    QVERIFY(!(model->flags(rangeRow.siblingAtColumn(Model::MarkColumn)) & Qt::ItemIsEnabled));
    QVERIFY(!(model->flags(rangeRow.siblingAtColumn(Model::DeductionColumn)) & Qt::ItemIsEditable));

    // Switching the row on again brings the mark back as well, so the enabled box carries the mark
    // in both directions.
    QVERIFY(model->setData(rangeRow.siblingAtColumn(Model::EnabledColumn), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(range->enabled);
    QVERIFY(range->markable);
    // The coupling works one way only: taking the mark away leaves the row enabled.
    QVERIFY(model->setData(rangeRow.siblingAtColumn(Model::MarkColumn), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(range->enabled);
    QVERIFY(!range->markable);
    // Any state but unchecked marks the row.
    QVERIFY(model->setData(rangeRow.siblingAtColumn(Model::MarkColumn), Qt::PartiallyChecked, Qt::CheckStateRole));
    QVERIFY(range->markable);
    QVERIFY(model->setData(rangeRow.siblingAtColumn(Model::DeductionColumn), 9, Qt::EditRole));
    QCOMPARE(range->deduction, 9);
}

void TstPartWritingEditorRulesModel::setDataRefused_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row"); // -1: the group row
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");

    QTest::newRow("read-only rule set") << false << 0 << 0 << 1 << int(Qt::CheckStateRole);
    QTest::newRow("read-only deduction") << false << 0 << 0 << 3 << int(Qt::EditRole);
    // For a group the row number is -1 and the column is not used, since the index is then the
    // group's first cell.
    QTest::newRow("group row") << true << 0 << -1 << 0 << int(Qt::CheckStateRole);
    QTest::newRow("text column") << true << 0 << 0 << 0 << int(Qt::EditRole);
    // Each column accepts just one role: the boxes take the check role and the deduction takes the
    // edit role. This case and the next one swap them.
    QTest::newRow("check box by the edit role") << true << 0 << 0 << 1 << int(Qt::EditRole);
    QTest::newRow("deduction by the check role") << true << 0 << 0 << 3 << int(Qt::CheckStateRole);
}

void TstPartWritingEditorRulesModel::setDataRefused()
{
    QFETCH(bool, editable);
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);

    model->setEditable(editable);
    const QModelIndex groupIndex = model->index(group, 0);
    const QModelIndex index = row < 0 ? groupIndex : model->index(row, column, groupIndex);
    // The whole state map is kept, so a change to any row would show, not just one to the
    // addressed cell.
    const QMap<QString, QVariantMap> before = model->ruleStates();
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // The value fits the role that is tried, Unchecked for the check role and 5 for the edit role.
    // A refusal then comes from the cell, the role or the read-only state and not from an unusable
    // value.
    QVERIFY(!model->setData(index, role == Qt::CheckStateRole ? QVariant(int(Qt::Unchecked)) : QVariant(5), role));
    QCOMPARE(model->ruleStates(), before);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!model->setData(QModelIndex(), 5, Qt::EditRole));
}

void TstPartWritingEditorRulesModel::loadAppliesStoredStatesInKeyOrder_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("markable");
    QTest::addColumn<int>("deduction");

    QTest::newRow("nothing stored") << QVariantMap() << true << true << 2;
    // Only "enabled" is stored here. Applying it also clears the mark, and the deduction stays at
    // its default of 2.
    QTest::newRow("disabled, mark follows") << settings({{QStringLiteral("enabled"), false}}) << false << false << 2;
    // "markable" sorts after "enabled", so a stored markable wins.
    QTest::newRow("disabled but marked") << settings({{QStringLiteral("enabled"), false}, {QStringLiteral("markable"), true}})
                                         << false << true << 2;
    // The row stays enabled since nothing is stored for that, while the stored "marks" value of 6
    // replaces the default deduction.
    QTest::newRow("not marked, own deduction")
        << settings({{QStringLiteral("markable"), false}, {QStringLiteral("marks"), 6}}) << true << false << 6;
    QTest::newRow("options of the rule are ignored")
        << settings({{QStringLiteral("1_sop"), QStringLiteral("C4-G5")}, {QStringLiteral("marks"), 3}}) << true << true << 3;
}

void TstPartWritingEditorRulesModel::loadAppliesStoredStatesInKeyOrder()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, enabled);
    QFETCH(bool, markable);
    QFETCH(int, deduction);

    // A row changed before the load starts again from its defaults.
    range->enabled = range->markable = false;
    // The value 40 appears in no expected result, so a load that forgot to restore the default
    // would be caught.
    range->deduction = 40;
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    // The second id belongs to no row. Its 9 must neither land in a row nor come back from
    // ruleStates.
    model->loadRuleStates({{QStringLiteral("4P02"), stored}, {QStringLiteral("4P99.99"), settings({{QStringLiteral("marks"), 9}})}});
    // The load is announced as one reset, so views reread the whole tree a single time.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(range->enabled, enabled);
    QCOMPARE(range->markable, markable);
    QCOMPARE(range->deduction, deduction);
    // A row without a stored entry ends at its default, even though another row was loaded.
    QCOMPARE(parallel->deduction, 2);
    // The unknown rule id is served by no row and is not stored.
    QVERIFY(!model->ruleStates().contains(QStringLiteral("4P99.99")));
}

void TstPartWritingEditorRulesModel::rowOfSeveralRulesTakesTheLastAndStoresToAll()
{
    // The outer map is sorted by rule id, so the three entries reach the row in turn. The
    // deduction becomes 3, then 4, then 5. The first entry switches the row off and takes the mark
    // with it, and the last one stores the missing mark explicitly.
    model->loadRuleStates({
        {QStringLiteral("4P03.01"), settings({{QStringLiteral("marks"), 3}, {QStringLiteral("enabled"), false}})},
        {QStringLiteral("4P03.02"), settings({{QStringLiteral("marks"), 4}})},
        {QStringLiteral("4P03.03"), settings({{QStringLiteral("marks"), 5}, {QStringLiteral("markable"), false}})},
    });
    // Each id in key order: 4P03.03 comes last; no later id stores "enabled", so 4P03.01's stays.
    QCOMPARE(spacing->deduction, 5);
    QVERIFY(!spacing->enabled);
    QVERIFY(!spacing->markable);
    const QMap<QString, QVariantMap> states = model->ruleStates();
    // A row has one state, so storing writes the merged values to each of its ids. The separate 3
    // and 4 are gone after a load and a store.
    const QVariantMap expected = settings(
        {{QStringLiteral("enabled"), false}, {QStringLiteral("markable"), false}, {QStringLiteral("marks"), 5}});
    for (const QString &id : {QStringLiteral("4P03.01"), QStringLiteral("4P03.02"), QStringLiteral("4P03.03")})
        QCOMPARE(states.value(id), expected);
}

void TstPartWritingEditorRulesModel::statesCoverExactlyTheRowsRules()
{
    // Written straight into the row, which shows that ruleStates reads the live rows and not the
    // settings last loaded.
    parallel->deduction = 8;
    const QMap<QString, QVariantMap> states = model->ruleStates();
    // The list has the five ids of the three rows in sorted order; group rows add nothing.
    QCOMPARE(states.keys(), (QStringList{QStringLiteral("4P02"), QStringLiteral("4P03.01"), QStringLiteral("4P03.02"),
                                         QStringLiteral("4P03.03"), QStringLiteral("4P10.01")}));
    QCOMPARE(states.value(QStringLiteral("4P10.01")),
             settings({{QStringLiteral("enabled"), true}, {QStringLiteral("markable"), true}, {QStringLiteral("marks"), 8}}));
    // The type matters as well as the number: "marks" is expected as an int and not as text or a
    // floating-point value.
    QCOMPARE(states.value(QStringLiteral("4P02")).value(QStringLiteral("marks")).typeId(), QMetaType::Int);
}

void TstPartWritingEditorRulesModel::headerTitlesAndAlignment()
{
    const QStringList titles{QStringLiteral("Rule"), QStringLiteral("Enabled"), QStringLiteral("Mark"),
                             QStringLiteral("Deduction")};
    for (int section = 0; section < titles.size(); ++section) {
        QCOMPARE(model->headerData(section, Qt::Horizontal).toString(), titles.at(section));
        // Titles are aligned like the cells below them, left for the rule text and centred for the
        // other three columns.
        QCOMPARE(model->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 section == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
    }
    QVERIFY(!model->headerData(4, Qt::Horizontal).isValid());
}

QTEST_MAIN(TstPartWritingEditorRulesModel)
#include "tst_part_writing_editor_rules_model.moc"

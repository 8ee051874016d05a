/*
 * Checks the tree model behind a page of counterpoint rules and the combo-box delegate for its
 * deduction column, with no editor window or database. Before a test runs, a fresh model is filled
 * with two groups of rows bound to a rule set, and the row pointers that come back are kept. The
 * tests then work from both sides: they write a row's fields and read the cells, or call setData
 * and read the fields. Cells are reached by group, then row, then column, where columns 0 to 3 are
 * rule, enabled, mark and deduction.
 */
#include "content/counterpoint/rules/rule_set.h"
#include "forms/admin/rulesets/counterpoint_editor_rules_model.h"
#include "forms/admin/rulesets/deduction_combo_box_delegate.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QWidget>

#include <memory>

using Model = TCounterpointEditorRulesModel;

// The first species' rules in two groups, as a page builds them.
class TstCounterpointEditorRulesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test function and again before every data row, so a test may
    // change rows freely without affecting the next.
    void init();
    void cleanup();
    void passesTheModelTester();
    void cellsOfRows_data();
    void cellsOfRows();
    void flagsFollowEditableEnabledAndNoDeduction_data();
    void flagsFollowEditableEnabledAndNoDeduction();
    void uncheckingEnabledClearsMarkAndLocksDeduction();
    void setDataRefusedWhenNotEditable();
    void headerTitlesAndAlignment();
    void comboOffersMinimumToMaximumAndMax_data();
    void comboOffersMinimumToMaximumAndMax();
    void maxDeductionShownChosenAndStored();
    void storedDeductionAboveMaximumSurvivesAWalk();

private:
    // The rows are given addresses of this object's members, so it is declared first and destroyed
    // last.
    std::unique_ptr<TCounterpoint::RuleSet> ruleSet;
    std::unique_ptr<QWidget> page;
    std::unique_ptr<Model> model;
    // Not owned: both point at rows of the model's first group, at positions 0 and 1, and hold
    // good from init to cleanup.
    Model::RuleRow *rhythm = nullptr;
    Model::RuleRow *ties = nullptr;
};

void TstCounterpointEditorRulesModel::init()
{
    ruleSet = std::make_unique<TCounterpoint::RuleSet>();
    page = std::make_unique<QWidget>();
    model = std::make_unique<Model>();
    auto *group = model->addGroup(QStringLiteral("Rhythm"));
    rhythm = model->addRow(group, QStringLiteral("Rhythm"), page.get(), 3, {&ruleSet->r01_01});
    ties = model->addRow(group, QStringLiteral("Ties %: Bar lines"), page.get(), 3, {&ruleSet->r01_02});
    auto *vertical = model->addGroup(QStringLiteral("Vertical"));
    model->addRow(vertical, QStringLiteral("Spacing"), page.get(), 2, {&ruleSet->r30_01});
    // While this switch is off setData refuses changes, so the tests that edit cells depend on it
    // being on.
    model->setEditable(true);
}

void TstCounterpointEditorRulesModel::cleanup()
{
    // The model goes before the page and the rule set, since its rows were built with pointers to
    // both.
    model.reset();
    page.reset();
    ruleSet.reset();
}

void TstCounterpointEditorRulesModel::passesTheModelTester()
{
    // The tester stays connected to the model and checks its structure on every change it signals,
    // so the row added below must be announced as a proper insertion.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The second group already holds Spacing, so the new row lands at position 1 and the count
    // becomes 2.
    model->addRow(model->ruleGroups().at(1), QStringLiteral("Voice crossing"), page.get(), 3, {&ruleSet->r30_03});
    QCOMPARE(model->rowCount(model->index(1, 0)), 2);
    // Rows are found by rule identifier, not by title: the row built on r30_03 answers to CP30.03,
    // and an unknown identifier gives null.
    QCOMPARE(model->rowForRule(QStringLiteral("CP30.03")), model->ruleGroups().at(1)->rows.at(1));
    QCOMPARE(model->rowForRule(QStringLiteral("CP99.99")), nullptr);
}

void TstCounterpointEditorRulesModel::cellsOfRows_data()
{
    QTest::addColumn<int>("deduction");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("markable");
    QTest::addColumn<QString>("deductionText");
    QTest::addColumn<int>("markState");

    QTest::newRow("three marks, marked") << 3 << true << true << QStringLiteral("3") << int(Qt::Checked);
    // A deduction of -1 is how the row holds the choice shown as Max.
    QTest::newRow("max, marked") << -1 << true << true << QStringLiteral("Max") << int(Qt::Checked);
    // Mark is unchecked while the row is off, whatever markable holds.
    QTest::newRow("disabled but markable") << 2 << false << true << QStringLiteral("2") << int(Qt::Unchecked);
    QTest::newRow("enabled, not marked") << 1 << true << false << QStringLiteral("1") << int(Qt::Unchecked);
}

void TstCounterpointEditorRulesModel::cellsOfRows()
{
    QFETCH(int, deduction);
    QFETCH(bool, enabled);
    QFETCH(bool, markable);
    QFETCH(QString, deductionText);
    QFETCH(int, markState);

    // The fields are written straight into the row, with no setData and no signal, so the model
    // has to work out the cells from the row when asked.
    rhythm->deduction = deduction;
    rhythm->enabled = enabled;
    rhythm->markable = markable;
    const QModelIndex row = model->index(0, 0, model->index(0, 0));
    QCOMPARE(row.data().toString(), QStringLiteral("Rhythm"));
    QCOMPARE(row.siblingAtColumn(3).data().toString(), deductionText);
    // The edit role gives the same text as the display, so an editor is handed "Max" rather than
    // -1.
    QCOMPARE(row.siblingAtColumn(3).data(Qt::EditRole).toString(), deductionText);
    QCOMPARE(row.siblingAtColumn(1).data(Qt::CheckStateRole).toInt(), int(enabled ? Qt::Checked : Qt::Unchecked));
    // The check needs both fields: with enabled false and markable true the cell still reads
    // unchecked.
    QCOMPARE(row.siblingAtColumn(2).data(Qt::CheckStateRole).toInt(), markState);
    QCOMPARE(row.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(row.siblingAtColumn(2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    // A group shows its title and nothing else.
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Rhythm"));
    // An invalid check state, unlike Unchecked, tells a view to draw no check box at all.
    QVERIFY(!model->index(0, 1).data(Qt::CheckStateRole).isValid());
    QVERIFY(!model->index(0, 0).data(Qt::TextAlignmentRole).isValid());
}

void TstCounterpointEditorRulesModel::flagsFollowEditableEnabledAndNoDeduction_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("enabled");
    // Position within the first group: 0 is the rhythm row, 1 the ties row.
    QTest::addColumn<int>("rulesRow");
    QTest::addColumn<bool>("enabledLive");
    QTest::addColumn<bool>("markLive");
    QTest::addColumn<bool>("deductionLive");

    QTest::newRow("editable, on") << true << true << 0 << true << true << true;
    QTest::newRow("editable, off") << true << false << 0 << true << false << false;
    QTest::newRow("read-only") << false << true << 0 << false << false << false;
    // Ties over bar lines is marked as a whole: its deduction never opens.
    QTest::newRow("no deduction") << true << true << 1 << true << true << false;
}

void TstCounterpointEditorRulesModel::flagsFollowEditableEnabledAndNoDeduction()
{
    QFETCH(bool, editable);
    QFETCH(bool, enabled);
    QFETCH(int, rulesRow);
    QFETCH(bool, enabledLive);
    QFETCH(bool, markLive);
    QFETCH(bool, deductionLive);

    model->setEditable(editable);
    auto *row = model->ruleGroups().at(0)->rows.at(rulesRow);
    row->enabled = enabled;
    const QModelIndex index = model->index(rulesRow, 0, model->index(0, 0));
    // The two flags that come and go together as a cell opens or closes; the other flags of a
    // column stay the same in every case.
    const Qt::ItemFlags live = Qt::ItemIsEnabled | Qt::ItemIsEditable;
    // The rule column keeps its flags whatever the switch and the row say, so a rule can be
    // selected even in a read-only set.
    QCOMPARE(model->flags(index), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model->flags(index.siblingAtColumn(1)),
             Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (enabledLive ? live : Qt::ItemFlags()));
    QCOMPARE(model->flags(index.siblingAtColumn(2)),
             Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (markLive ? live : Qt::ItemFlags()));
    // Deduction is edited through a combo box, so this column has no checkable flag.
    QCOMPARE(model->flags(index.siblingAtColumn(3)), Qt::ItemIsSelectable | (deductionLive ? live : Qt::ItemFlags()));
    QCOMPARE(model->flags(model->index(0, 2)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // The invalid index is the tree's root, which is no item and so has no flags.
    QCOMPARE(model->flags(QModelIndex()), Qt::NoItemFlags);
}

void TstCounterpointEditorRulesModel::uncheckingEnabledClearsMarkAndLocksDeduction()
{
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    const QModelIndex enabled = model->index(0, 1, model->index(0, 0));
    QVERIFY(model->setData(enabled, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!rhythm->enabled);
    QVERIFY(!rhythm->markable);
    // One signal spans columns 1 to 3, because Enabled also decides how Mark and Deduction look; a
    // signal for column 1 alone would leave the other two stale in a view.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().column(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().column(), 3);
    QVERIFY(!(model->flags(enabled.siblingAtColumn(3)) & Qt::ItemIsEditable));
    // Turning the rule on again also brings the mark back, so the user need not tick two boxes.
    QVERIFY(model->setData(enabled, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(rhythm->enabled);
    QVERIFY(rhythm->markable);
    // The link runs one way: clearing Mark leaves the rule enabled.
    QVERIFY(model->setData(enabled.siblingAtColumn(2), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(rhythm->enabled);
    QVERIFY(!rhythm->markable);
    // Mark is off at this point, yet the deduction is still accepted, as it depends on Enabled and
    // not on Mark.
    QVERIFY(model->setData(enabled.siblingAtColumn(3), 4, Qt::EditRole));
    QCOMPARE(rhythm->deduction, 4);
}

void TstCounterpointEditorRulesModel::setDataRefusedWhenNotEditable()
{
    model->setEditable(false);
    // A known value that differs from the 5 offered below, so a write that slipped through would
    // show.
    rhythm->deduction = 2;
    const QModelIndex row = model->index(0, 0, model->index(0, 0));
    QVERIFY(!model->setData(row.siblingAtColumn(1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!model->setData(row.siblingAtColumn(3), 5, Qt::EditRole));
    QVERIFY(rhythm->enabled);
    QCOMPARE(rhythm->deduction, 2);
    // Editing is switched on again so that the refusals below come from the cell addressed and not
    // from the switch.
    model->setEditable(true);
    // Groups and the rule column take nothing either.
    QVERIFY(!model->setData(model->index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!model->setData(row, QStringLiteral("renamed"), Qt::EditRole));
    QCOMPARE(row.data().toString(), QStringLiteral("Rhythm"));
}

void TstCounterpointEditorRulesModel::headerTitlesAndAlignment()
{
    const QStringList titles{QStringLiteral("Rule"), QStringLiteral("Enabled"), QStringLiteral("Mark"),
                             QStringLiteral("Deduction")};
    for (int section = 0; section < titles.size(); ++section) {
        QCOMPARE(model->headerData(section, Qt::Horizontal).toString(), titles.at(section));
        QCOMPARE(model->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
    }
    // Valid sections are 0 to 3, so 4 is the first one past the end.
    QVERIFY(!model->headerData(4, Qt::Horizontal).isValid());
}

void TstCounterpointEditorRulesModel::comboOffersMinimumToMaximumAndMax_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("five") << 5
                          << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                         QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("Max")};
    // With the minimum at 1 and the maximum at 0 the range of numbers is empty, and Max alone is
    // left.
    QTest::newRow("zero") << 0 << QStringList{QStringLiteral("Max")};
}

void TstCounterpointEditorRulesModel::comboOffersMinimumToMaximumAndMax()
{
    QFETCH(int, maximum);
    QFETCH(QStringList, items);

    DeductionComboBoxDelegate delegate;
    delegate.setMinimum(1);
    delegate.setMaximum(maximum);
    QWidget parent;
    // The editor is a child of the widget above and is also owned here. Being declared later, it
    // is deleted first and leaves its parent's list; in the other order it would be deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), {}));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(combo);
    QStringList offered;
    for (int item = 0; item < combo->count(); ++item)
        offered.append(combo->itemText(item));
    QCOMPARE(offered, items);
}

void TstCounterpointEditorRulesModel::maxDeductionShownChosenAndStored()
{
    DeductionComboBoxDelegate delegate;
    delegate.setMaximum(5);
    rhythm->deduction = -1;
    const QModelIndex cell = model->index(0, 3, model->index(0, 0));
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    auto *combo = static_cast<QComboBox *>(editor.get());
    delegate.setEditorData(combo, cell);
    QCOMPARE(combo->currentText(), QStringLiteral("Max"));
    // The entry is looked up by text because its position depends on the delegate's minimum. A
    // text that is not offered gives index -1, which clears the choice.
    combo->setCurrentIndex(combo->findText(QStringLiteral("2")));
    delegate.setModelData(combo, model.get(), cell);
    QCOMPARE(rhythm->deduction, 2);
    QCOMPARE(cell.data().toString(), QStringLiteral("2"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Max")));
    delegate.setModelData(combo, model.get(), cell);
    // The text Max must go back to the row as -1, completing the round trip from the start of the
    // test.
    QCOMPARE(rhythm->deduction, -1);
}

void TstCounterpointEditorRulesModel::storedDeductionAboveMaximumSurvivesAWalk()
{
    DeductionComboBoxDelegate delegate;
    delegate.setMaximum(3);
    // The value lies above the maximum of 3, so the delegate's usual range does not reach it and
    // the combo needs an extra entry to show it.
    rhythm->deduction = 7;
    const QModelIndex cell = model->index(0, 3, model->index(0, 0));
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    auto *combo = static_cast<QComboBox *>(editor.get());
    delegate.setEditorData(combo, cell);
    // Opening and leaving the cell without a choice keeps what was stored.
    QCOMPARE(combo->currentText(), QStringLiteral("7"));
    delegate.setModelData(combo, model.get(), cell);
    QCOMPARE(rhythm->deduction, 7);
    // The extra entry for 7 goes in before Max, which keeps its place at the end.
    QCOMPARE(combo->itemText(combo->count() - 1), QStringLiteral("Max"));
}

QTEST_MAIN(TstCounterpointEditorRulesModel)
#include "tst_counterpoint_editor_rules_model.moc"

/*
 * Checks the small binder objects that connect a rule option in memory with its widget: load
 * copies the option to the widget, store copies the widget back, and setEnabled switches the
 * widget. The cases go from single boxes, numbers and combo boxes through note ranges and check
 * box tables up to the binders of a whole rule set. Other tests cover parent check boxes that
 * enable their children, and marking parameters that are computed from the rules model. The
 * widgets hang on one host that is made anew for each test and is not shown, so their state is
 * read through their properties.
 */
#include "content/part_writing/rules/blob.h"
#include "content/part_writing/rules/options/check_box_table_option.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/json_option.h"
#include "content/part_writing/rules/options/note_steps_option.h"
#include "content/part_writing/rules/options/pitch_range_options.h"
#include "forms/admin/rulesets/check_box_table_gui.h"
#include "forms/admin/rulesets/nested_check_box_map.h"
#include "forms/admin/rulesets/part_writing_blob_guis.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "widget/delegates/centered_check_box.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TPartWriting;

namespace {

// The first line gives the option key 1b and a title, the second the column headers, and the
// others one row each. The declared on and off values also serve as the default grid.
const QString TableText = QStringLiteral("1b: Major Root Position Triads\n"
                                         "Selector, Chord, V - I, Other motion\n"
                                         "I, I, off, on\n"
                                         "IV, IV, on, off\n"
                                         "V, V, off, off\n");

// Wraps a table text the way a stored document holds it, under the key 1b that TableText declares.
QJsonObject tableDocument(const QString &table)
{
    return QJsonObject{{QStringLiteral("1b"), table}};
}

} // namespace

// The binders between the options of a rule set in memory and their widgets, each on real
// widgets of a hidden parent.
class TstPartWritingOptionGuis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void checkBoxShowsOnAndStoresOnOrOff_data();
    void checkBoxShowsOnAndStoresOnOrOff();
    void leafWithoutWidgetDoesNothing();
    void integerIsClampedByTheSpinBox();
    void comboBoxFilledOnceAtWiring();
    void comboBoxIndexOutsideTheItemsShowsNone();
    void noteStepsAndRangesForwardToTheirCombos();
    void valueListComboRefilledTranslatedAndStoredAsKey();
    void valueListComboWithUnknownValueKeepsIt();
    void tableLoadsHeaderAndSelectorHiddenAndCheckItems();
    void tableStoresToggledCellsOnly();
    void tableItemsFollowEnablingAtTheNextLoad();
    void raggedStoredTableLoadsTheDeclaredOneAndStoresItWhole();
    void emptyTableStoresTheDefault();
    void movedTableBinderHandsOverItsModel();
    void nestedChildrenFollowTheParentsCheckState();
    void nestedRuleIgnoresEnablingWithoutStateChange();
    void reapplyDisablesChildrenOfUncheckedParents();
    void markingStoreTakesExclusionsAndDeductionsFromTheTree();
    void setEnabledOfTheSetSparesMarkingAndFeedback();

private:
    // Owns the widgets created by the tests through the Qt parent relation, so plain new is enough
    // there and resetting the host deletes them.
    std::unique_ptr<QWidget> host;
};

void TstPartWritingOptionGuis::init()
{
    host = std::make_unique<QWidget>();
}

void TstPartWritingOptionGuis::cleanup()
{
    host.reset();
}

void TstPartWritingOptionGuis::checkBoxShowsOnAndStoresOnOrOff_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("stored");

    QTest::newRow("on") << QStringLiteral("on") << true << QStringLiteral("on");
    QTest::newRow("off") << QStringLiteral("off") << false << QStringLiteral("off");
    // The comparison is case-sensitive: "On" shows as unchecked, and a following store turns it
    // into "off".
    QTest::newRow("other case") << QStringLiteral("On") << false << QStringLiteral("off");
    QTest::newRow("not on or off") << QStringLiteral("yes") << false << QStringLiteral("off");
}

void TstPartWritingOptionGuis::checkBoxShowsOnAndStoresOnOrOff()
{
    QFETCH(QString, value);
    QFETCH(bool, checked);
    QFETCH(QString, stored);

    CheckBoxOption option(QStringLiteral("1: Allow [default: on]"));
    auto *box = new QCheckBox(host.get());
    // The box starts in the opposite state, so load has to change it. A load that did nothing
    // would otherwise pass for half of the cases.
    box->setChecked(!checked);
    CheckBoxWidgetGui<QCheckBox> gui(&option, box);
    QVERIFY(gui.bound);
    option.value = value;
    gui.load();
    QCOMPARE(box->isChecked(), checked);
    // Storing writes plain "on" or "off" from the box, so the value "yes" does not survive a load
    // and a store.
    gui.store();
    QCOMPARE(option.value, stored);
    gui.setEnabled(false);
    QVERIFY(!box->isEnabled());
}

void TstPartWritingOptionGuis::leafWithoutWidgetDoesNothing()
{
    CheckBoxOption option(QStringLiteral("1: Allow [default: on]"));
    CheckBoxWidgetGui<QCheckBox> check(&option, nullptr);
    IntegerOption number(QStringLiteral("2: Marks [default: 3]"));
    IntegerGui integer(&number, nullptr);
    // This binder has neither option nor widget, while the two before it lack only the widget.
    ComboBoxGui combo(nullptr, nullptr);
    // The calls go through the common interface, as for a whole tree of binders, where one widget
    // left out must not stop the others.
    for (GuiInterface *gui : std::initializer_list<GuiInterface *>{&check, &integer, &combo}) {
        gui->load();
        gui->store();
        gui->setEnabled(false);
    }
    QVERIFY(!check.bound);
    // Storing without a widget leaves the options at their declared defaults, "on" and 3.
    QCOMPARE(option.value, QStringLiteral("on"));
    QCOMPARE(number.value, 3);
}

void TstPartWritingOptionGuis::integerIsClampedByTheSpinBox()
{
    IntegerOption option(QStringLiteral("spelling_max: Marks [default: 2]"));
    auto *spin = new QSpinBox(host.get());
    IntegerGui gui(&option, spin);
    // A new QSpinBox has the range 0 to 99, so 250 is cut to 99 on loading. The next store writes
    // that 99 back, which means a load and a store alone can change an option that lies outside
    // the range of its box.
    option.value = 250;
    gui.load();
    QCOMPARE(spin->value(), 99);
    gui.store();
    QCOMPARE(option.value, 99);
    spin->setValue(7);
    gui.store();
    QCOMPARE(option.value, 7);
}

void TstPartWritingOptionGuis::comboBoxFilledOnceAtWiring()
{
    // The first line holds the key and title, and each further line a choice with its own key. The
    // [default] mark selects choice b, index 1, and is cut off the text that is shown.
    ComboBoxOption option(QStringLiteral("1: Parallel 5ths\n"
                                         "a: Disallow\n"
                                         "b: Allow after Aug6 Ger [default]\n"
                                         "c: Allow always\n"));
    auto *combo = new QComboBox(host.get());
    // An entry already in the box must be gone once the binder is made, so the count of 3 covers
    // the declared choices alone.
    combo->addItem(QStringLiteral("left over"));
    ComboBoxGui gui(&option, combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(1), QStringLiteral("Allow after Aug6 Ger"));
    gui.load();
    QCOMPARE(combo->currentIndex(), 1);
    combo->setCurrentIndex(2);
    gui.store();
    // In memory the choice is an index, but the document holds its key: index 2 is written as "c".
    // Reordering the choices therefore changes what an index means, not what a stored document
    // means.
    QCOMPARE(option.currentIndex, 2);
    QJsonObject stored;
    option.toJson(stored);
    QCOMPARE(stored.value(QStringLiteral("1")).toString(), QStringLiteral("c"));
    // A load shows again without refilling.
    gui.load();
    QCOMPARE(combo->count(), 3);
}

void TstPartWritingOptionGuis::comboBoxIndexOutsideTheItemsShowsNone()
{
    ComboBoxOption option(QStringLiteral("1: Choice\na: One [default]\nb: Two\n"));
    auto *combo = new QComboBox(host.get());
    ComboBoxGui gui(&option, combo);
    // With two choices the valid indexes are 0 and 1. Index 5 leaves the box without a selection
    // instead of falling back to some entry.
    option.currentIndex = 5;
    gui.load();
    QCOMPARE(combo->currentIndex(), -1);
}

void TstPartWritingOptionGuis::noteStepsAndRangesForwardToTheirCombos()
{
    NoteStepsOption steps(QStringLiteral("3: Tenor - Bass [default: 2 8ves]"));
    auto *stepsCombo = new QComboBox(host.get());
    NoteStepsGui stepsGui(&steps, stepsCombo);
    QCOMPARE(stepsCombo->count(), 11);
    stepsGui.load();
    QCOMPARE(stepsCombo->currentText(), QStringLiteral("2 8ves"));
    // The entry is found by its text, so the test does not depend on where it stands among the 11
    // steps.
    stepsCombo->setCurrentIndex(stepsCombo->findText(QStringLiteral("10th")));
    stepsGui.store();
    QJsonObject stored;
    steps.toJson(stored);
    QCOMPARE(stored.value(QStringLiteral("3")).toString(), QStringLiteral("10th"));

    PitchRangesOption ranges(QStringLiteral(
        "1: Voices should stay within ranges [default: soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4]"));
    QList<QComboBox *> combos;
    // Two boxes for each of four voices, the low end before the high end, in the order soprano,
    // alto, tenor, bass. Box 2 is thus the low end of the alto and box 7 the high end of the bass.
    // The order of the list is the only link between box and voice.
    for (int i = 0; i < 8; ++i)
        combos.append(new QComboBox(host.get()));
    PitchRangesGui rangesGui;
    rangesGui.bind(&ranges, combos);
    rangesGui.load();
    for (QComboBox *combo : combos) {
        // Each box offers 15 notes with the declared default in the middle, at index 7, which
        // leaves seven notes on either side.
        QCOMPARE(combo->count(), 15);
        QCOMPARE(combo->currentIndex(), 7);
    }
    QCOMPARE(combos.at(7)->currentText(), ranges.bass.high.option.valueLabel());
    combos.at(2)->setCurrentIndex(6);
    rangesGui.setEnabled(false);
    QVERIFY(!combos.at(5)->isEnabled());
    // Storing reads the boxes even though they are disabled now. The change made to box 2 reaches
    // the low end of the alto, and the soprano keeps index 7.
    rangesGui.store();
    QCOMPARE(ranges.alto.low.option.currentIndex, 6);
    QCOMPARE(ranges.soprano.low.option.currentIndex, 7);
}

void TstPartWritingOptionGuis::valueListComboRefilledTranslatedAndStoredAsKey()
{
    // The root stands for the rule that contains the option. The option gets a pointer to it, so
    // it is declared first and outlives the option.
    JsonOption root("4P03.02", QJsonValue(), nullptr);
    ComboOption option("1", "Largest interval in a single chord",
                       {{"a", "Between any voices"}, {"b", "Between bass - tenor"}, {"c", "Either"}},
                       QJsonValue(QStringLiteral("a")), &root);
    auto *combo = new QComboBox(host.get());
    ComboGui gui(&option, combo);
    option.value = QStringLiteral("b");
    gui.load();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("Between any voices"));
    // The items carry no key of their own, so the link from an entry to its key is its position in
    // the declared list. Items added to the box or sorted in it would break that link.
    QVERIFY(!combo->itemData(0).isValid());
    combo->setCurrentIndex(2);
    gui.store();
    // Entry 2 is the third pair, so the key "c" is stored and not the text "Either".
    QCOMPARE(option.value, QJsonValue(QStringLiteral("c")));
    // Every load refills: a text changed in between comes back.
    combo->setItemText(0, QStringLiteral("changed"));
    gui.load();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Between any voices"));
    // The selection after refilling comes from the option, which has held "c" since the store
    // above.
    QCOMPARE(combo->currentIndex(), 2);
}

void TstPartWritingOptionGuis::valueListComboWithUnknownValueKeepsIt()
{
    JsonOption root("4P03.02", QJsonValue(), nullptr);
    ComboOption option("1", "Largest", {{"a", "Any"}, {"b", "Bass"}}, QJsonValue(QStringLiteral("a")), &root);
    auto *combo = new QComboBox(host.get());
    ComboGui gui(&option, combo);
    option.value = QStringLiteral("z");
    gui.load();
    QCOMPARE(combo->currentIndex(), -1);
    // Without a selection there is no key to write, so the value that was loaded stays. An option
    // with an unlisted key can pass through the editor without losing it.
    gui.store();
    QCOMPARE(option.value, QJsonValue(QStringLiteral("z")));
}

void TstPartWritingOptionGuis::tableLoadsHeaderAndSelectorHiddenAndCheckItems()
{
    CheckBoxTableOption option(TableText);
    auto *view = new QTableView(host.get());
    CheckBoxTableGui gui(&option, view);
    // The view is set up when the binder is made, so these properties hold before the first load.
    QVERIFY(view->verticalHeader()->isHidden());
    QVERIFY(view->alternatingRowColors());
    QCOMPARE(view->itemDelegate(), static_cast<QAbstractItemDelegate *>(gui.delegate));
    // Enabling comes before loading because the items take over the state during the load.
    gui.setEnabled(true);
    gui.load();
    // The header line is kept as row 0 of the model, so three table rows give four model rows. The
    // same texts also serve as horizontal headers, which is why row 0 is hidden in the view, as is
    // the selector column 0.
    QCOMPARE(gui.model->rowCount(), 4);
    QCOMPARE(gui.model->columnCount(), 4);
    QCOMPARE(gui.model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("V - I"));
    QVERIFY(view->isRowHidden(0));
    QVERIFY(view->isColumnHidden(0));
    QVERIFY(!view->isColumnHidden(1));
    const QStandardItem *chord = gui.model->item(2, 1);
    QCOMPARE(chord->text(), QStringLiteral("IV"));
    QVERIFY(!chord->isCheckable());
    // Row 2, column 2 is the "V - I" cell of chord IV, declared "on". An on or off cell becomes a
    // check box without text, while the chord name beside it is plain text that cannot be checked.
    const QStandardItem *cell = gui.model->item(2, 2);
    QVERIFY(cell->isCheckable());
    QVERIFY(cell->text().isEmpty());
    QCOMPARE(cell->checkState(), Qt::Checked);
    QCOMPARE(gui.model->item(1, 2)->checkState(), Qt::Unchecked);
    QCOMPARE(cell->data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(view->horizontalHeader()->stretchLastSection());
    int rows = 0;
    // Starts at 1 because row 0 is hidden and takes up no height.
    for (int row = 1; row < 4; ++row)
        rows += view->rowHeight(row);
    // The minimum height has room for the header, the visible rows and a horizontal scroll bar, so
    // the table can be shown without scrolling vertically.
    QCOMPARE(view->minimumHeight(),
             view->horizontalScrollBar()->height() + view->horizontalHeader()->height() + rows);
}

void TstPartWritingOptionGuis::tableStoresToggledCellsOnly()
{
    CheckBoxTableOption option(TableText);
    auto *view = new QTableView(host.get());
    CheckBoxTableGui gui(&option, view);
    gui.load();
    gui.model->item(1, 2)->setCheckState(Qt::Checked);
    gui.model->item(3, 3)->setCheckState(Qt::Checked);
    gui.store();
    CheckBoxGrid expected = option.defaultGrid;
    // The cells lie row after row in one list of width 4, so row 1, column 2 is cell 6 and row 3,
    // column 3 is cell 15. Both were "off" in the declared table.
    expected.cells[1 * 4 + 2] = QStringLiteral("on");
    expected.cells[3 * 4 + 3] = QStringLiteral("on");
    // Comparing the whole grid also shows that the header, the selectors and the chord names came
    // back unchanged, not just the boxes.
    QCOMPARE(option.grid, expected);
}

void TstPartWritingOptionGuis::tableItemsFollowEnablingAtTheNextLoad()
{
    CheckBoxTableOption option(TableText);
    auto *view = new QTableView(host.get());
    CheckBoxTableGui gui(&option, view);
    // A fresh binder has its items disabled, so a load without an earlier setEnabled(true) gives a
    // table that cannot be edited.
    QVERIFY(!gui.itemsEnabled);
    gui.load();
    QVERIFY(!gui.model->item(1, 2)->isEnabled());
    gui.setEnabled(true);
    // Enabling records the wish but does not touch items that already exist. A caller who wants it
    // to take effect has to load afterwards.
    QVERIFY(!gui.model->item(1, 2)->isEnabled());
    gui.load();
    QVERIFY(gui.model->item(1, 2)->isEnabled());
}

void TstPartWritingOptionGuis::raggedStoredTableLoadsTheDeclaredOneAndStoresItWhole()
{
    CheckBoxTableOption option(TableText);
    option.fromJson(tableDocument(QStringLiteral("Selector, Chord, V - I, Other motion\nI, I, on\nIV, IV, on, off")));
    auto *view = new QTableView(host.get());
    CheckBoxTableGui gui(&option, view);
    gui.load();
    QCOMPARE(gui.model->rowCount(), 4);
    // The stored text had "on" at this place and the declared table has "off", so the whole stored
    // table was dropped, not just the short row.
    QCOMPARE(gui.model->item(1, 2)->checkState(), Qt::Unchecked);
    gui.store();
    QCOMPARE(option.grid, option.defaultGrid);
    QJsonObject stored;
    option.toJson(stored);
    // The second option starts from the same declaration and reads the written document, which
    // shows that what is stored now is a complete table that can be read again.
    CheckBoxTableOption reread(TableText);
    reread.fromJson(stored);
    QCOMPARE(reread.grid, option.defaultGrid);
}

void TstPartWritingOptionGuis::emptyTableStoresTheDefault()
{
    CheckBoxTableOption option(TableText);
    // An empty grid is put in place by hand, so loading gives a model without rows. Storing must
    // then not write the empty grid back, or the option would lose its table.
    option.grid = CheckBoxGrid();
    auto *view = new QTableView(host.get());
    CheckBoxTableGui gui(&option, view);
    gui.load();
    QCOMPARE(gui.model->rowCount(), 0);
    gui.store();
    QCOMPARE(option.grid, option.defaultGrid);
}

void TstPartWritingOptionGuis::movedTableBinderHandsOverItsModel()
{
    CheckBoxTableOption option(TableText);
    auto *view = new QTableView(host.get());
    CheckBoxTableGui source(&option, view);
    // A QPointer becomes null when its object is deleted, so the end of the model can be seen
    // without touching freed memory.
    QPointer<QStandardItemModel> model = source.model;
    CheckBoxTableGui target;
    target = std::move(source);
    // The source has to give up its pointer; with two binders holding one model, both would try to
    // delete it.
    QVERIFY(!source.model);
    QCOMPARE(target.model, model.data());
    target.load();
    QCOMPARE(model->rowCount(), 4);
    {
        // The last binder takes the model over and is destroyed at the end of the block. The model
        // must go with it although the view still exists, so the binder and not the view decides
        // how long the model lives.
        CheckBoxTableGui last(std::move(target));
    }
    QVERIFY(model.isNull());
}

void TstPartWritingOptionGuis::nestedChildrenFollowTheParentsCheckState()
{
    auto *parent = new QCheckBox(host.get());
    auto *child = new QCheckBox(host.get());
    auto *grandchild = new QCheckBox(host.get());
    auto *other = new QCheckBox(host.get());
    // The child is checked before registration. Its own box would allow the grandchild, so only
    // the unchecked parent above can be what disables it.
    child->setChecked(true);
    NestedCheckBoxMap map;
    // The boxes are all direct children of the host. Qt therefore passes no enabled state between
    // them, and what the test sees is the work of the map alone.
    map.add(parent, {child, other});
    map.add(child, {grandchild});
    // Unchecked at registration: the children and, below the child, its own are disabled.
    QVERIFY(!child->isEnabled());
    QVERIFY(!other->isEnabled());
    QVERIFY(!grandchild->isEnabled());

    CheckBoxOption option(QStringLiteral("7a: viio [default: on]"));
    CheckBoxWidgetGui<QCheckBox> gui(&option, parent);
    // Loading "on" checks the parent, and that state change enables child and other. The child is
    // both checked and enabled then, so the grandchild follows in the same step.
    gui.load();
    QVERIFY(child->isEnabled());
    QVERIFY(other->isEnabled());
    QVERIFY(grandchild->isEnabled());
    // A child's own check mark is never changed.
    QVERIFY(child->isChecked());
    QVERIFY(!other->isChecked());

    option.value = QStringLiteral("off");
    // Unchecking the parent works its way down as well: the grandchild is disabled although the
    // child between them is still checked.
    gui.load();
    QVERIFY(!child->isEnabled());
    QVERIFY(!grandchild->isEnabled());
    QVERIFY(child->isChecked());
}

void TstPartWritingOptionGuis::nestedRuleIgnoresEnablingWithoutStateChange()
{
    auto *parent = new QCheckBox(host.get());
    auto *child = new QCheckBox(host.get());
    parent->setChecked(true);
    NestedCheckBoxMap map;
    map.add(parent, {child});
    QVERIFY(child->isEnabled());
    // Disabling the parent does not change its check state, and the map reacts only to that.
    parent->setEnabled(false);
    QVERIFY(child->isEnabled());
    // The next state change applies the rule with the parent disabled.
    parent->setChecked(false);
    parent->setChecked(true);
    // The parent is checked again but disabled, and the children need both. This is why the order
    // matters when a set is enabled and loaded: the boxes have to be enabled before their state
    // changes.
    QVERIFY(!child->isEnabled());
}

void TstPartWritingOptionGuis::reapplyDisablesChildrenOfUncheckedParents()
{
    auto *parent = new QCheckBox(host.get());
    auto *child = new QCheckBox(host.get());
    NestedCheckBoxMap map;
    map.add(parent, {child});
    CheckBoxOption option(QStringLiteral("2b: All other [default: off]"));
    CheckBoxWidgetGui<QCheckBox> parentGui(&option, parent);
    CheckBoxOption childOption(QStringLiteral("2bi: Only in soprano [default: off]"));
    CheckBoxWidgetGui<QCheckBox> childGui(&childOption, child);
    // What the editor does on every show of an editable rule set whose parent stays off.
    for (GuiInterface *gui : std::initializer_list<GuiInterface *>{&parentGui, &childGui})
        gui->setEnabled(true);
    // The box is already unchecked, so loading "off" changes nothing and sends no state change.
    // The map is not told, and the child stays enabled from the loop above.
    parentGui.load();
    childGui.load();
    QVERIFY(child->isEnabled());
    // Applies the rule to the registered parents without waiting for a signal. It has to come
    // after both enabling and loading, since enabling the child would undo it.
    map.reapply();
    QVERIFY(!child->isEnabled());
}

void TstPartWritingOptionGuis::markingStoreTakesExclusionsAndDeductionsFromTheTree()
{
    Blob blob;
    TPartWritingEditorRulesModel model;
    auto *group = model.addGroup(QStringLiteral("Voice Leading"), 25);
    auto *aug6 = model.addRow(group, QStringLiteral("Chord Resolution: Aug6"), nullptr, 1,
                              {&blob.ruleSet.r4P23_01, &blob.ruleSet.r4P23_02, &blob.ruleSet.r4P23_03});
    auto *fifths = model.addRow(group, QStringLiteral("Parallel 5ths"), nullptr, 2, {&blob.ruleSet.r4P10_01});
    // An empty load puts both rows at their defaults; the two lines after it then change the Aug6
    // row alone.
    model.loadRuleStates({});
    aug6->markable = false;
    aug6->deduction = 3;
    // Old entries are planted so that the store must replace the list and the map. Had it only
    // added to them, 4P10.01 would remain excluded and 4P99.99 would keep its deduction.
    blob.marking.params.excludedRules = {QStringLiteral("4P10.01")};
    blob.marking.params.pointDeductionMap = {{QStringLiteral("4P99.99"), 4}};

    Scoring::ParamsGui gui;
    gui.option = &blob.marking;
    gui.rulesModel = &model;
    auto *spin = new QSpinBox(host.get());
    gui.vlMax2.bind(&blob.marking.vlMax2, spin);
    // The box is changed after binding and without a load, so the 6 can reach the option only
    // through store.
    spin->setValue(6);
    gui.store();
    QCOMPARE(blob.marking.vlMax2.value, 6);
    // The unmarked row serves three rules, so its three ids are excluded. 4P10.01 leaves the list
    // because its row is marked.
    QCOMPARE(blob.marking.params.excludedRules,
             (QStringList{QStringLiteral("4P23.01"), QStringLiteral("4P23.02"), QStringLiteral("4P23.03")}));
    // Deductions are written for excluded rules too, so the 3 entered for the unmarked row is kept
    // for when it is marked again.
    QCOMPARE(blob.marking.params.pointDeductionMap,
             (QMap<QString, QVariant>{{QStringLiteral("4P10.01"), fifths->deduction},
                                      {QStringLiteral("4P23.01"), 3},
                                      {QStringLiteral("4P23.02"), 3},
                                      {QStringLiteral("4P23.03"), 3}}));
    // Loading shows the ten options only; the tree is loaded by the dialog.
    blob.marking.vlMax2.value = 1;
    gui.load();
    QCOMPARE(spin->value(), 1);
    // The row still has its 3, which shows that loading did not write the parameters back into the
    // rules model.
    QCOMPARE(aug6->deduction, 3);
}

void TstPartWritingOptionGuis::setEnabledOfTheSetSparesMarkingAndFeedback()
{
    Blob blob;
    BlobGuis guis;
    auto *spin = new QSpinBox(host.get());
    auto *feedbackBox = new QCheckBox(host.get());
    guis.marking.spellingMax.bind(&blob.marking.spellingMax, spin);
    guis.feedback.errorName.bind(&blob.feedback.errorName, feedbackBox);
    // Marking and feedback are the first two children, and setEnabled has to pass over exactly
    // these, while load and store go through them like the rest.
    QCOMPARE(guis.children().mid(0, 2), (QList<GuiInterface *>{&guis.marking, &guis.feedback}));
    // A rule set that cannot be edited disables its option widgets this way, but these two parts
    // stay open to the user.
    guis.setEnabled(false);
    QVERIFY(spin->isEnabled());
    QVERIFY(feedbackBox->isEnabled());
    // Loading and storing reach them.
    blob.feedback.errorName.value = QStringLiteral("off");
    blob.marking.spellingMax.value = 5;
    guis.load();
    QVERIFY(!feedbackBox->isChecked());
    QCOMPARE(spin->value(), 5);
    // The box was unchecked by the load, so the "on" that is found afterwards must come from the
    // widget by way of store.
    feedbackBox->setChecked(true);
    guis.store();
    QCOMPARE(blob.feedback.errorName.value, QStringLiteral("on"));
}

QTEST_MAIN(TstPartWritingOptionGuis)
#include "tst_part_writing_option_guis.moc"

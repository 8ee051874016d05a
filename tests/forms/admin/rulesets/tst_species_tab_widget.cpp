/*
 * Checks the tabbed editor for the five species by moving values both ways between rule sets, page
 * widgets and the rules tree. A test typically writes into the rule sets, has a page load them
 * with showRuleSet, edits widgets or model rows, then calls storeRuleSet and reads the rule sets
 * again. That order matters, because an edit on a page does not reach its rule set until the
 * store. Every test starts with a new tab widget whose rule sets were read from an empty JSON
 * object.
 */
#include "forms/admin/rulesets/counterpoint_editor_rules_model.h"
#include "forms/admin/rulesets/deduction_combo_box_delegate.h"
#include "forms/admin/rulesets/species_tab_page_widget.h"
#include "forms/admin/rulesets/species_tab_widget.h"

#include <QtCore/QJsonArray>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTreeView>

#include <memory>

using namespace TCounterpoint;

namespace {

// Looks a widget up by both class and object name, so one of another class under that name counts
// as missing. qFatal ends the whole run instead of failing one test, which is why callers use the
// result without a null check.
template<class T>
T *child(QWidget *page, const char *name)
{
    auto *found = page->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Flattens the two-level tree into one list: each group's text, then the texts of its rules with
// two leading spaces. The indent keeps a group apart from a rule of the same name, as with
// "Rhythm" and "  Rhythm". Only column 0 is read.
QStringList rowTexts(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int group = 0; group < model->rowCount(); ++group) {
        const QModelIndex groupIndex = model->index(group, 0);
        texts.append(groupIndex.data().toString());
        for (int row = 0; row < model->rowCount(groupIndex); ++row)
            texts.append(QStringLiteral("  ") + model->index(row, 0, groupIndex).data().toString());
    }
    return texts;
}

} // namespace

// The five species pages on their own rule sets, offscreen.
class TstSpeciesTabWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void onlyTwoTabsShownButAllFiveWritten();
    void rowsFollowTheCategories();
    void pageShowsAndStoresItsRuleSet();
    void readOnlyShowLocksEverything();
    void deductionChoicesFollowTheShownMaximum();
    void currentRuleStaysCurrentOverALoad();
    void columnWidthsFollowTheScale();
    void marksAboveTheRangeAreClamped();
    void unexpectedFeedbackTextLoadsUnchecked();
    void binderSetEnablesTheGeneralMarksOnly();

private:
    std::unique_ptr<SpeciesTabWidget> tabs;
};

// Qt Test calls this before each test function, so values that one test writes into the rule sets
// cannot reach the next.
void TstSpeciesTabWidget::init()
{
    tabs = std::make_unique<SpeciesTabWidget>(1.0, nullptr);
    tabs->ruleSets.fromJson(QJsonObject());
}

void TstSpeciesTabWidget::cleanup()
{
    tabs.reset();
}

void TstSpeciesTabWidget::onlyTwoTabsShownButAllFiveWritten()
{
    QCOMPARE(tabs->count(), 5);
    const QStringList titles{QStringLiteral("1st Species"), QStringLiteral("2nd Species"),
                             QStringLiteral("3rd Species"), QStringLiteral("4th Species"),
                             QStringLiteral("5th Species")};
    for (int tab = 0; tab < 5; ++tab) {
        QCOMPARE(tabs->tabText(tab), titles.at(tab));
        // Tabs 0 and 1 are visible, while 2 to 4 are hidden but still counted, hence the 5 above.
        QCOMPARE(tabs->isTabVisible(tab), tab < 2);
    }
    // A change on a hidden page is still written.
    tabs->ruleSets.fifth.r10_01.errorPenalty.value = 4;
    // Loads the new penalty into the page, so that page and rule set agree on 4 before the JSON is
    // made.
    tabs->fifthPage->showRuleSet(true);
    const QJsonObject json = tabs->toJson();
    QCOMPARE(json.keys().size(), 5);
    QCOMPARE(json.value(QStringLiteral("rule_settings_fifth_species"))
                 .toObject()
                 .value(QStringLiteral("CP10.01"))
                 .toObject()
                 .value(QStringLiteral("error_penalty"))
                 .toInt(),
             4);
}

void TstSpeciesTabWidget::rowsFollowTheCategories()
{
    auto *tree = child<QTreeView>(tabs->firstPage, "rulesTree");
    // Checks the model's structure now and on its later changes for as long as the tester lives,
    // and reports a breach as a test failure.
    QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList texts = rowTexts(tree->model());
    QCOMPARE(texts.mid(0, 3), (QStringList{QStringLiteral("Rhythm"), QStringLiteral("  Rhythm"),
                                           QStringLiteral("  Ties %: Bar lines")}));
    // The leading spaces are part of the match, so only a rule row can count here, never a group
    // heading.
    QCOMPARE(texts.count(QStringLiteral("  Interval (Weak beat)")), 1);
    // Five groups and forty rules; General has no group.
    QCOMPARE(tree->model()->rowCount(), 5);
    QCOMPARE(texts.size(), 45);
    const QStringList groups{QStringLiteral("Rhythm"), QStringLiteral("Melody"), QStringLiteral("Start & End"),
                             QStringLiteral("Vertical"), QStringLiteral("Perfect Consonances")};
    for (int group = 0; group < groups.size(); ++group)
        QCOMPARE(tree->model()->index(group, 0).data().toString(), groups.at(group));
}

void TstSpeciesTabWidget::pageShowsAndStoresItsRuleSet()
{
    // A reference into the tab widget's own rule sets: what the page stores later is read through
    // it without fetching it again.
    RuleSet &second = tabs->ruleSets.second;
    second.maxMarksPerNote.value = 7;
    second.r50_02.errorGeneralMaxMarks.value = 9;
    second.feedback.errorLocation.value = QStringLiteral("off");
    second.r30_01.enabled.value = QStringLiteral("off");
    second.r30_02.markingEnabled.value = QStringLiteral("off");
    second.r40_01.errorPenalty.value = -1;
    SpeciesTabPageWidget *page = tabs->secondPage;
    page->showRuleSet(true);
    QCOMPARE(child<QSpinBox>(page, "maximum_marks_spin")->value(), 7);
    QCOMPARE(child<QSpinBox>(page, "cp50_02_max_marks_spin")->value(), 9);
    QVERIFY(!child<QCheckBox>(page, "fb_error_location_cb")->isChecked());
    QVERIFY(child<QCheckBox>(page, "fb_error_name_cb")->isChecked());
    // Points at the model's own row, so setting enabled through it further down changes what the
    // page stores.
    auto *spacing = page->rulesModel->rowForRule(QStringLiteral("CP30.01"));
    QVERIFY(!spacing->enabled);
    QVERIFY(!page->rulesModel->rowForRule(QStringLiteral("CP30.02"))->markable);
    QCOMPARE(page->rulesModel->rowForRule(QStringLiteral("CP40.01"))->deduction, -1);

    // Widgets and rows go back into the rule set.
    child<QSpinBox>(page, "cp60_15_max_marks_spin")->setValue(11);
    child<QCheckBox>(page, "fb_score_in_drill_cb")->setChecked(false);
    spacing->enabled = true;
    page->rulesModel->rowForRule(QStringLiteral("CP10.02"))->deduction = 2;
    // Up to here the edits exist only in the widgets and rows; this call copies them into the rule
    // set.
    page->storeRuleSet();
    QCOMPARE(second.r60_15.errorGeneralMaxMarks.value, 11);
    QCOMPARE(second.feedback.scoreInDrill.value, QStringLiteral("off"));
    QCOMPARE(second.r30_01.enabled.value, QStringLiteral("on"));
    // Not edited since the load, so the store has to write the same "off" back.
    QCOMPARE(second.r30_02.markingEnabled.value, QStringLiteral("off"));
    QCOMPARE(second.r10_02.errorPenalty.value, 2);
    // A negative penalty has to survive the round trip as -1 and not end up as 0.
    QCOMPARE(second.r40_01.errorPenalty.value, -1);
    // The first species was not touched.
    QCOMPARE(tabs->ruleSets.first.r10_02.errorPenalty.value, tabs->ruleSets.first.r10_02.errorPenalty.defaultValue);
}

// Shows the same page first locked, then editable, so the second half proves that the lock is
// lifted again and is not a lasting state.
void TstSpeciesTabWidget::readOnlyShowLocksEverything()
{
    SpeciesTabPageWidget *page = tabs->firstPage;
    page->showRuleSet(false);
    QVERIFY(!child<QGroupBox>(page, "markingGroup")->isEnabled());
    QVERIFY(!child<QGroupBox>(page, "feedbackGroup")->isEnabled());
    QVERIFY(!child<QWidget>(page, "ruleOptionsStacked")->isEnabled());
    // Top-level rows are groups, so a rule's index needs its group as parent: this is column 1 of
    // the first rule in the first group.
    const QModelIndex row = page->rulesModel->index(0, 1, page->rulesModel->index(0, 0));
    QVERIFY(!(page->rulesModel->flags(row) & Qt::ItemIsEnabled));
    // Flags only guide views; a direct setData call bypasses them, so the model has to refuse the
    // change itself.
    QVERIFY(!page->rulesModel->setData(row, Qt::Unchecked, Qt::CheckStateRole));
    page->showRuleSet(true);
    QVERIFY(child<QGroupBox>(page, "markingGroup")->isEnabled());
    QVERIFY(page->rulesModel->flags(row) & Qt::ItemIsEnabled);
}

void TstSpeciesTabWidget::deductionChoicesFollowTheShownMaximum()
{
    SpeciesTabPageWidget *page = tabs->firstPage;
    tabs->ruleSets.first.maxMarksPerNote.value = 3;
    page->showRuleSet(true);
    QCOMPARE(page->deductionDelegate->maximumValue(), 3);
    // The spin box alone changes nothing until the rule set is shown again.
    child<QSpinBox>(page, "maximum_marks_spin")->setValue(6);
    QCOMPARE(page->deductionDelegate->maximumValue(), 3);
    page->storeRuleSet();
    page->showRuleSet(true);
    // The maximum is 3 after the first load, still 3 with the spin box at 6, and 6 once that value
    // has been stored and loaded again.
    QCOMPARE(page->deductionDelegate->maximumValue(), 6);
}

void TstSpeciesTabWidget::currentRuleStaysCurrentOverALoad()
{
    SpeciesTabPageWidget *page = tabs->firstPage;
    auto *tree = child<QTreeView>(page, "rulesTree");
    page->showRuleSet(true);
    // Rule 2 inside group 1, so the checks compare the parent's row as well as the index's own.
    tree->setCurrentIndex(page->rulesModel->index(2, 0, page->rulesModel->index(1, 0)));
    page->showRuleSet(true);
    QCOMPARE(tree->currentIndex().parent().row(), 1);
    QCOMPARE(tree->currentIndex().row(), 2);
    // A group heading has no valid parent, which is how the checks tell group 3 from a rule in row
    // 3 of some group.
    tree->setCurrentIndex(page->rulesModel->index(3, 0));
    page->showRuleSet(true);
    QVERIFY(!tree->currentIndex().parent().isValid());
    QCOMPARE(tree->currentIndex().row(), 3);
}

void TstSpeciesTabWidget::columnWidthsFollowTheScale()
{
    // A second widget is needed because the one from init has scale 1.0. Each expected width is
    // 1.5 times a base width: 450 gives 675 for the tree, and 60, 50, 80 and 240 give 90, 75, 120
    // and 360 for columns 1, 2, 3 and 0.
    SpeciesTabWidget scaled(1.5, nullptr);
    SpeciesTabPageWidget *page = scaled.firstPage;
    page->showRuleSet(true);
    auto *tree = child<QTreeView>(page, "rulesTree");
    QCOMPARE(tree->minimumWidth(), 675);
    QCOMPARE(tree->header()->sectionSize(1), 90);
    QCOMPARE(tree->header()->sectionSize(2), 75);
    QCOMPARE(tree->header()->sectionSize(3), 120);
    QCOMPARE(tree->header()->sectionSize(0), 360);
    // With stretching on, the last column would grow to fill the view and its 120 would not hold.
    QVERIFY(!tree->header()->stretchLastSection());
}

// Loading 120 leaves the spin box at its upper limit of 99, and the store then writes 99 back.
// Showing and storing a page can therefore change a rule set that nobody edited.
void TstSpeciesTabWidget::marksAboveTheRangeAreClamped()
{
    tabs->ruleSets.first.maxMarksPerNote.value = 120;
    tabs->firstPage->showRuleSet(true);
    QCOMPARE(child<QSpinBox>(tabs->firstPage, "maximum_marks_spin")->value(), 99);
    tabs->firstPage->storeRuleSet();
    QCOMPARE(tabs->ruleSets.first.maxMarksPerNote.value, 99);
}

// "yes" is not taken as checked, and the store writes the box's state and not the old text, so the
// value comes back as "off".
void TstSpeciesTabWidget::unexpectedFeedbackTextLoadsUnchecked()
{
    tabs->ruleSets.first.feedback.errorDetail.value = QStringLiteral("yes");
    tabs->firstPage->showRuleSet(true);
    QVERIFY(!child<QCheckBox>(tabs->firstPage, "fb_error_detail_cb")->isChecked());
    tabs->firstPage->storeRuleSet();
    QCOMPARE(tabs->ruleSets.first.feedback.errorDetail.value, QStringLiteral("off"));
}

void TstSpeciesTabWidget::binderSetEnablesTheGeneralMarksOnly()
{
    SpeciesTabPageWidget *page = tabs->firstPage;
    page->showRuleSet(true);
    // Disabling through the page's binder set reaches the four spin boxes for the general marks of
    // single rules. The marks-per-note spin box and the feedback check boxes are outside its reach
    // and stay enabled.
    page->guis.setEnabled(false);
    for (const char *name : {"cp50_02_max_marks_spin", "cp50_03_max_marks_spin", "cp01_02_max_marks_spin",
                             "cp60_15_max_marks_spin"})
        QVERIFY2(!child<QSpinBox>(page, name)->isEnabled(), name);
    QVERIFY(child<QSpinBox>(page, "maximum_marks_spin")->isEnabled());
    for (const char *name : {"fb_score_in_drill_cb", "fb_error_name_cb", "fb_error_location_cb", "fb_error_detail_cb"})
        QVERIFY2(child<QCheckBox>(page, name)->isEnabled(), name);
    // An unbound binder does nothing.
    IntegerGui unbound;
    unbound.load();
    unbound.store();
    unbound.setEnabled(false);
    // None of the three calls may turn the binder into a bound one.
    QVERIFY(!unbound.bound);
}

QTEST_MAIN(TstSpeciesTabWidget)
#include "tst_species_tab_widget.moc"

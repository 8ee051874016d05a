/*
 * Shows one species' rule set in a tree of rules and a set of option widgets, and writes the edits
 * back. The constructor builds the rows and binds the widgets once; after that showRuleSet()
 * copies from the rule set to the page and storeRuleSet() copies back. Rules and rows are matched
 * by jsonKey. Edits reach the rule set only through storeRuleSet(), so showing again before
 * storing discards them.
 */
#include "forms/admin/rulesets/species_tab_page_widget.h"

#include "ui_species_tab_page_widget.h"

#include "content/counterpoint/rules/rule_set.h"
#include "forms/admin/rulesets/counterpoint_editor_rules_model.h"
#include "forms/admin/rulesets/deduction_combo_box_delegate.h"
#include "forms/admin/rulesets/rules_tree_layout.h"
#include "widget/delegates/centered_check_box.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace TCounterpoint {

namespace {

// A non-zero showName selects the short name as it stands; otherwise the full name is translated
// when the row is built.
QString ruleText(const RuleBase *rule)
{
    if (rule->showName != 0)
        return rule->shortName;
    return QCoreApplication::translate("TCounterpoint::RuleBase", rule->name.toUtf8().constData());
}

} // namespace

SpeciesTabPageWidget::SpeciesTabPageWidget(double pageScale, QWidget *parent, RuleSet *speciesRuleSet)
    : QWidget(parent)
    , ruleSet(speciesRuleSet)
    , ui(std::make_unique<Ui::CounterpointRulesetSpeciesTabPage>())
    , scale(pageScale)
{
    ui->setupUi(this);
    ui->rulesTree->setMinimumWidth(int(std::lround(450 * scale)));

    rulesModel = new TCounterpointEditorRulesModel(this);
    // The order here is the order of the groups in the tree. The titles are only marked for
    // translation in the table and are translated in the loop below, so both must use the same
    // context.
    const struct
    {
        const char *title;
        int group;
    } groups[] = {
        {QT_TRANSLATE_NOOP("TCounterpoint::SpeciesTabPageWidget", "Rhythm"), RuleBase::Rhythm},
        {QT_TRANSLATE_NOOP("TCounterpoint::SpeciesTabPageWidget", "Melody"), RuleBase::Melody},
        {QT_TRANSLATE_NOOP("TCounterpoint::SpeciesTabPageWidget", "Start & End"), RuleBase::StartAndEnd},
        {QT_TRANSLATE_NOOP("TCounterpoint::SpeciesTabPageWidget", "Vertical"), RuleBase::Vertical},
        {QT_TRANSLATE_NOOP("TCounterpoint::SpeciesTabPageWidget", "Perfect Consonances"),
         RuleBase::PerfectConsonances},
    };
    for (const auto &entry : groups) {
        auto *group = rulesModel->addGroup(QCoreApplication::translate("TCounterpoint::SpeciesTabPageWidget", entry.title));
        // The penalty passed is the one the rule set holds at construction.
        for (RuleBase *rule : ruleSet->rulesInGroup(entry.group))
            rulesModel->addRow(group, ruleText(rule), ui->pageNoOptions, rule->errorPenalty.value, {rule});
    }

    ui->rulesTree->setModel(rulesModel);
    auto *checkBoxDelegate = new TCenteredCheckBox(this);
    ui->rulesTree->setItemDelegateForColumn(TCounterpointEditorRulesModel::EnabledColumn, checkBoxDelegate);
    ui->rulesTree->setItemDelegateForColumn(TCounterpointEditorRulesModel::MarkColumn, checkBoxDelegate);
    deductionDelegate = new DeductionComboBoxDelegate(this);
    deductionDelegate->setMinimum(1);
    // A deduction runs from 1 up to the rule set's maximum marks per note. That maximum can change
    // with the loaded settings, so showRuleSet() sets it again.
    deductionDelegate->setMaximum(ruleSet->maxMarksPerNote.value);
    ui->rulesTree->setItemDelegateForColumn(TCounterpointEditorRulesModel::DeductionColumn, deductionDelegate);
    ui->rulesTree->expandAll();

    // Each binding joins an option inside the rule set to its widget, so the rule set must stay
    // alive as long as the bindings are used.
    guis.maxMarksPerNote.bind(&ruleSet->maxMarksPerNote, ui->maximum_marks_spin);
    guis.feedback.option = &ruleSet->feedback;
    guis.feedback.scoreInDrill.bind(&ruleSet->feedback.scoreInDrill, ui->fb_score_in_drill_cb);
    guis.feedback.errorName.bind(&ruleSet->feedback.errorName, ui->fb_error_name_cb);
    guis.feedback.errorLocation.bind(&ruleSet->feedback.errorLocation, ui->fb_error_location_cb);
    guis.feedback.errorDetail.bind(&ruleSet->feedback.errorDetail, ui->fb_error_detail_cb);
    guis.cp50_02MaxMarks.bind(&ruleSet->r50_02.errorGeneralMaxMarks, ui->cp50_02_max_marks_spin);
    guis.cp50_03MaxMarks.bind(&ruleSet->r50_03.errorGeneralMaxMarks, ui->cp50_03_max_marks_spin);
    guis.cp01_02MaxMarks.bind(&ruleSet->r01_02.errorGeneralMaxMarks, ui->cp01_02_max_marks_spin);
    guis.cp60_15MaxMarks.bind(&ruleSet->r60_15.errorGeneralMaxMarks, ui->cp60_15_max_marks_spin);
}

SpeciesTabPageWidget::~SpeciesTabPageWidget()
{
    // The delegate is also a child of this page. Deleting it here takes it off the parent's list,
    // so it is not deleted twice.
    delete deductionDelegate;
}

void SpeciesTabPageWidget::showRuleSet(bool editable)
{
    // Taken before the rows are reloaded, since the current index may not survive that.
    const TRulesTreePlace place = rulesTreePlace(ui->rulesTree);

    guis.setEnabled(editable);
    guis.load();
    rulesModel->setEditable(editable);

    rulesModel->beginLoad();
    // Every row goes back to its defaults first, so a row without a matching rule does not keep
    // values from an earlier showing.
    for (auto *group : rulesModel->ruleGroups()) {
        for (auto *row : group->rows) {
            row->enabled = row->markable = true;
            row->deduction = row->defaultDeduction;
        }
    }
    for (RuleBase *rule : ruleSet->rules) {
        // A rule without a row in the tree is passed over, here and when storing.
        if (auto *row = rulesModel->rowForRule(rule->jsonKey)) {
            row->enabled = rule->enabled.isOn();
            row->markable = rule->markingEnabled.isOn();
            row->deduction = rule->errorPenalty.value;
            // A non-zero generalRule marks the row as having no deduction. The flag only goes to
            // the row and is not stored back.
            row->noDeduction = rule->generalRule != 0;
        }
    }
    rulesModel->endLoad();

    deductionDelegate->setMaximum(ruleSet->maxMarksPerNote.value);
    // The place can be restored only once endLoad() has finished the rows, as it is looked up in
    // the model by position.
    restoreRulesTreePlace(ui->rulesTree, place);
    sizeRulesTreeColumns(ui->rulesTree, scale);

    ui->markingGroup->setEnabled(editable);
    ui->feedbackGroup->setEnabled(editable);
    ui->ruleOptionsStacked->setEnabled(editable);
}

// Writes the widgets and rows into the rule set in memory; turning that into JSON is left to the
// caller.
void SpeciesTabPageWidget::storeRuleSet()
{
    guis.store();
    for (RuleBase *rule : ruleSet->rules) {
        if (auto *row = rulesModel->rowForRule(rule->jsonKey)) {
            // The check boxes are stored as the option's on and off texts, the form that isOn() is
            // asked about when the page is shown again.
            rule->enabled.value = row->enabled ? TPartWriting::CheckBoxOption::onText()
                                               : TPartWriting::CheckBoxOption::offText();
            rule->markingEnabled.value = row->markable ? TPartWriting::CheckBoxOption::onText()
                                                       : TPartWriting::CheckBoxOption::offText();
            rule->errorPenalty.value = row->deduction;
        }
    }
}

} // namespace TCounterpoint

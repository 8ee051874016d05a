#pragma once

#include "forms/admin/rulesets/counterpoint_option_guis.h"

#include <QtWidgets/QWidget>

#include <memory>

class DeductionComboBoxDelegate;
class TCounterpointEditorRulesModel;

namespace Ui {
class CounterpointRulesetSpeciesTabPage;
}

namespace TCounterpoint {

class RuleSet;

// The settings of one species: its rules table, feedback and marking, shown from and stored
// into the species' rule set (not owned).
class SpeciesTabPageWidget : public QWidget
{
    Q_OBJECT

public:
    SpeciesTabPageWidget(double scale, QWidget *parent, RuleSet *ruleSet);
    ~SpeciesTabPageWidget() override;

    void showRuleSet(bool editable);
    void storeRuleSet();

    RuleSetGui guis;
    TCounterpointEditorRulesModel *rulesModel = nullptr;
    RuleSet *ruleSet = nullptr;
    DeductionComboBoxDelegate *deductionDelegate = nullptr;

private:
    std::unique_ptr<Ui::CounterpointRulesetSpeciesTabPage> ui;
    double scale = 1.0;
};

} // namespace TCounterpoint

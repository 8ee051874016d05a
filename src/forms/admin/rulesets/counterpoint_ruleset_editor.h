#pragma once

#include "forms/admin/rulesets/ruleset_editor_controller.h"

#include <QtCore/QJsonObject>

#include <memory>

namespace Ui {
class CounterpointRulesetEditor;
}

namespace TCounterpoint {
class SpeciesTabWidget;
}

// What differs between two rule-settings objects: what current changes or adds, and what it
// lacks given by defaults; nested objects compared member by member, empty ones left out.
QJsonObject jsonDifference(const QJsonObject &defaults, const QJsonObject &current);

// The editor of the stored counterpoint rule sets, opened modally on the rule set the caller
// has selected. A rule set is stored as its difference from the defaults of the five species.
// Its declaration has the part-writing editor's shape, as both fill in the controller's hooks.
class TCounterpointRulesetEditor : public TRulesetEditorController
{
    Q_OBJECT

public:
    static constexpr int RulesetType = 2;

    TCounterpointRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent);
    ~TCounterpointRulesetEditor() override;

    TCounterpoint::SpeciesTabWidget *species() const { return speciesTabs; }

protected:
    void retranslateUi() override;
    void showRules(const QJsonObject &rules, bool editableRuleset, int rowCount) override;
    QJsonObject scrapeRules() override;
    void prepareNewRecord(TPartWritingRuleset &record) const override;

private:
    // The controller's messages, marked in this class's context so that lupdate finds them there.
    static const MessageTexts &editorTexts();

    std::unique_ptr<Ui::CounterpointRulesetEditor> ui;
    TCounterpoint::SpeciesTabWidget *speciesTabs = nullptr;
    QJsonObject defaultRules;
};

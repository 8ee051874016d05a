#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"

TCounterpointRulesetEditor::TCounterpointRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent)
    : TRulesetEditorForm(session, RulesetType, rulesetNum, parent)
{
    showRulesets();
}

QString TCounterpointRulesetEditor::captionText() const
{
    return tr("Counterpoint Rule Sets");
}

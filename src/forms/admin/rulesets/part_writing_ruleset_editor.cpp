#include "forms/admin/rulesets/part_writing_ruleset_editor.h"

TPartWritingRulesetEditor::TPartWritingRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent)
    : TRulesetEditorForm(session, RulesetType, rulesetNum, parent)
{
    showRulesets();
}

QString TPartWritingRulesetEditor::captionText() const
{
    return tr("Part Writing Rule Sets");
}

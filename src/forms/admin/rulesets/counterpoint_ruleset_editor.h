#pragma once

#include "forms/admin/rulesets/ruleset_editor_form.h"

// The editor of the stored counterpoint rule sets, opened modally on the rule set the caller
// has selected.
class TCounterpointRulesetEditor : public TRulesetEditorForm
{
    Q_OBJECT

public:
    static constexpr int RulesetType = 2;

    TCounterpointRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent);

protected:
    QString captionText() const override;
};

#pragma once

#include "forms/admin/rulesets/ruleset_editor_form.h"

// The editor of the stored four-part writing rule sets, opened modally on the rule set the caller
// has selected.
class TPartWritingRulesetEditor : public TRulesetEditorForm
{
    Q_OBJECT

public:
    static constexpr int RulesetType = 1;

    TPartWritingRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent);

protected:
    QString captionText() const override;
};

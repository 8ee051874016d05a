#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

class TAppSession;

namespace Ui {
class rulesetEditorForm;
}

// The dialog behind the part-writing and counterpoint rule-set editors: the session's
// stored rule sets of one type, listed by name with the caller's one selected, and Close.
class TRulesetEditorForm : public TKoldarForm
{
    Q_OBJECT

public:
    ~TRulesetEditorForm() override;

    // The number of the rule set selected in the list; 0 when none is.
    int selectedRulesetNum() const;

protected:
    TRulesetEditorForm(TAppSession *session, int rulesetType, int rulesetNum, QWidget *parent);

    // The caption of the rule sets' type.
    virtual QString captionText() const = 0;
    void retranslateUi() override;
    // Fills the list; a subclass calls it once its caption can be given.
    void showRulesets();

private Q_SLOTS:
    void on_btnClose_clicked();

private:
    std::unique_ptr<Ui::rulesetEditorForm> ui;
    TAppSession *mSession;
    int mRulesetType;
    int mRulesetNum;
};

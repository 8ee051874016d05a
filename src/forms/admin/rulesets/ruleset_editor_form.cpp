/*
 * Lists the session's rule sets of one type and reports which one is selected, without changing
 * any. The constructor only sets up the form; the subclass then calls showRulesets(), because the
 * caption comes from a pure virtual method that cannot be called during base construction.
 */
#include "forms/admin/rulesets/ruleset_editor_form.h"

#include "ui_ruleset_editor_form.h"

#include "application/session/app_session.h"
#include "content/part_writing/part_writing_ruleset_db.h"

TRulesetEditorForm::TRulesetEditorForm(TAppSession *session, int rulesetType, int rulesetNum, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::rulesetEditorForm>())
    , mSession(session)
    , mRulesetType(rulesetType)
    , mRulesetNum(rulesetNum)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
}

// Defined here, where the Ui class is complete, as the unique_ptr needs to delete it.
TRulesetEditorForm::~TRulesetEditorForm() = default;

int TRulesetEditorForm::selectedRulesetNum() const
{
    return ui->rulesetList->currentValue(0);
}

void TRulesetEditorForm::showRulesets()
{
    // The caption is set even without a session; the list then stays unfilled.
    ui->windowCaption->setText(captionText());
    if (!mSession)
        return;
    // The list is read once per session; a failed read leaves it empty.
    mSession->reloadPartWritingRulesets(false);
    ui->rulesetList->setValueList(mSession->partWritingRulesets()->intTextList(mRulesetType), mRulesetNum);
}

void TRulesetEditorForm::retranslateUi()
{
    // The selection is read before the list is refilled, so a language change keeps the user's
    // choice and does not return to the caller's.
    const int current = selectedRulesetNum();
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(captionText());
    if (mSession)
        ui->rulesetList->setValueList(mSession->partWritingRulesets()->intTextList(mRulesetType), current);
}

void TRulesetEditorForm::on_btnClose_clicked()
{
    close();
}

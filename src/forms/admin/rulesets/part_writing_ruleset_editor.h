#pragma once

#include "content/part_writing/rules/blob.h"
#include "forms/admin/rulesets/nested_check_box_map.h"
#include "forms/admin/rulesets/part_writing_blob_guis.h"
#include "forms/admin/rulesets/ruleset_editor_controller.h"

#include <QtCore/QPersistentModelIndex>

#include <memory>

class QItemSelection;
class TPartWritingEditorRulesModel;

namespace Ui {
class PartWritingRulesetEditor;
}

// The editor of the stored four-part writing rule sets, opened modally on the rule set the
// caller has selected: feedback, marking, the rules tree with Enabled, Mark and Deduction,
// and the options page of the selected rule. A rule set is stored as the whole document.
class TPartWritingRulesetEditor : public TRulesetEditorController
{
    Q_OBJECT

public:
    static constexpr int RulesetType = 1;

    TPartWritingRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent);
    ~TPartWritingRulesetEditor() override;

    // The rule settings of the rule set on show and the widgets' binders.
    TPartWriting::Blob &ruleSettings() { return blob; }
    TPartWriting::BlobGuis &binders() { return guis; }
    TPartWriting::NestedCheckBoxMap &nestedCheckBoxes() { return nestedChecks; }
    TPartWritingEditorRulesModel *rules() const { return rulesModel; }

    // The rules tree's model with its groups and rows on the form's tree, and every binder
    // tied to its option of blob and its widget of the form: the wiring of the constructor,
    // which the benchmarks also time beside the bare form.
    static TPartWritingEditorRulesModel *buildRulesTree(Ui::PartWritingRulesetEditor &form, TPartWriting::Blob &blob,
                                                        TPartWriting::BlobGuis &guis, QObject *owner);
    // The check boxes of the pages that are usable only while the box above them is checked.
    static void registerNestedCheckBoxes(Ui::PartWritingRulesetEditor &form, TPartWriting::NestedCheckBoxMap &map);

protected:
    void retranslateUi() override;
    void showRules(const QJsonObject &rules, bool editableRuleset, int rowCount) override;
    QJsonObject scrapeRules() override;
    void prepareNewRecord(TPartWritingRuleset &record) const override;

private Q_SLOTS:
    void rulesTree_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    // The controller's messages, marked in this class's context so that lupdate finds them there.
    static const MessageTexts &editorTexts();

    void showRuleOptions();

    std::unique_ptr<Ui::PartWritingRulesetEditor> ui;
    TPartWriting::Blob blob;
    TPartWriting::BlobGuis guis;
    TPartWriting::NestedCheckBoxMap nestedChecks;
    TPartWritingEditorRulesModel *rulesModel = nullptr;
    QPersistentModelIndex currentRuleIndex;
};

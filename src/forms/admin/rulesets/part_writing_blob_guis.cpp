/*
 * Gathers the binders of the four-part editor into nested groups, so that one load or store on the
 * outermost group reaches them all in list order. Storing the marking group also copies the state
 * of the rules tree into the scoring parameters.
 */
#include "forms/admin/rulesets/part_writing_blob_guis.h"

#include "content/part_writing/rules/feedback_options.h"
#include "content/part_writing/rules/scoring_params_option.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"

namespace TPartWriting {

namespace Scoring {

// The base class gets the addresses of members that are not constructed yet, which is fine as long
// as it only keeps them. They point into this object, so it must stay where it is.
ParamsGui::ParamsGui()
    : GuiGroup({&spellingMax, &spellingMax1, &spellingMax2, &spellingMax3, &vlMax, &vlMax1, &vlMax2, &vlMax3,
                &assignZeroVl, &assignZeroVlErrors})
{
}

void ParamsGui::store()
{
    GuiGroup::store();
    if (!option || !rulesModel)
        return;
    // The keys of the rule-settings code; "enabled" plays no part in the marking.
    static const QString markable = QStringLiteral("markable");
    static const QString marks = QStringLiteral("marks");
    // Both collections are rebuilt from nothing, or rules marked again since the last store would
    // stay excluded. An unmarked rule with 3 marks lands in both: its id in excludedRules and 3 in
    // pointDeductionMap.
    option->params.excludedRules.clear();
    option->params.pointDeductionMap.clear();
    const QMap<QString, QVariantMap> states = rulesModel->ruleStates();
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        if (it.value().contains(markable) && !it.value().value(markable).toBool())
            option->params.excludedRules.append(it.key());
        if (it.value().contains(marks))
            option->params.pointDeductionMap.insert(it.key(), it.value().value(marks).toInt());
    }
}

} // namespace Scoring

FeedbackGui::FeedbackGui()
    : GuiGroup({&scoreInDrill, &errorName, &errorLocationVoice, &errorDetailTip, &ruleDefinitions})
{
}

BlobGuis::BlobGuis()
    : GuiGroup({&marking, &feedback, &spellingUpperVoices, &ranges, &sopranoAlto, &altoTenor, &tenorBass,
                &compoundTritones, &largestInterval})
{
}

void BlobGuis::addCheckBox(CheckBoxOption *option, QCheckBox *box)
{
    append(&pageCheckBoxes.emplace_back(option, box));
}

void BlobGuis::addComboBox(ComboBoxOption *option, QComboBox *combo)
{
    append(&pageComboBoxes.emplace_back(option, combo));
}

void BlobGuis::addTable(CheckBoxTableOption *option, QTableView *view)
{
    append(&pageTables.emplace_back(option, view));
}

void BlobGuis::setEnabled(bool on)
{
    // Leaving out a group's pointer leaves out its members too, as they are reached through it.
    for (GuiInterface *child : children()) {
        if (child != &marking && child != &feedback)
            child->setEnabled(on);
    }
}

} // namespace TPartWriting

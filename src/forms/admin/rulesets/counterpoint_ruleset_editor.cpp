#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"

#include "ui_counterpoint_ruleset_editor.h"

#include "content/part_writing/part_writing_ruleset_db.h"
#include "forms/admin/rulesets/species_tab_page_widget.h"
#include "forms/admin/rulesets/species_tab_widget.h"
#include "widget/forms/dpi_scale.h"

QJsonObject jsonDifference(const QJsonObject &defaults, const QJsonObject &current)
{
    QJsonObject difference;
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        const auto found = current.constFind(it.key());
        if (found == current.constEnd()) {
            difference.insert(it.key(), it.value());
        } else if (found.value().type() != it.value().type()) {
            difference.insert(it.key(), found.value());
        } else if (it.value().isObject()) {
            const QJsonObject nested = jsonDifference(it.value().toObject(), found.value().toObject());
            if (!nested.isEmpty())
                difference.insert(it.key(), nested);
        } else if (found.value() != it.value()) {
            difference.insert(it.key(), found.value());
        }
    }
    for (auto it = current.constBegin(); it != current.constEnd(); ++it) {
        if (!defaults.contains(it.key()))
            difference.insert(it.key(), it.value());
    }
    return difference;
}

TCounterpointRulesetEditor::TCounterpointRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent)
    : TRulesetEditorController(session, RulesetType, rulesetNum, parent)
    , ui(std::make_unique<Ui::CounterpointRulesetEditor>())
{
    ui->setupUi(this);
    startEditing({ui->rulesetList, ui->rulesetName, ui->rulesetDesc, ui->rulesetNameGroup, ui->btnNew,
                  ui->btnDelete, ui->btnCopy});

    speciesTabs = new TCounterpoint::SpeciesTabWidget(dpiScaleForWidget(this), ui->speciesGroup);
    ui->verticalLayout_73->addWidget(speciesTabs);

    // The defaults come from the same widgets that later give an edited rule set's settings,
    // so an untouched rule set differs from them in nothing.
    speciesTabs->ruleSets.fromJson(QJsonObject());
    for (TCounterpoint::SpeciesTabPageWidget *page : speciesTabs->pages)
        page->showRuleSet(false);
    defaultRules = speciesTabs->toJson();

    readRulesets();
}

TCounterpointRulesetEditor::~TCounterpointRulesetEditor() = default;

void TCounterpointRulesetEditor::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

void TCounterpointRulesetEditor::showRules(const QJsonObject &rules, bool editableRuleset, int rowCount)
{
    speciesTabs->ruleSets.fromJson(rules);
    for (TCounterpoint::SpeciesTabPageWidget *page : speciesTabs->pages)
        page->showRuleSet(editableRuleset);
    for (TCounterpoint::SpeciesTabPageWidget *page : speciesTabs->pages)
        page->guis.setEnabled(rowCount > 0);
}

QJsonObject TCounterpointRulesetEditor::scrapeRules()
{
    return jsonDifference(defaultRules, speciesTabs->toJson());
}

void TCounterpointRulesetEditor::prepareNewRecord(TPartWritingRuleset &record) const
{
    record.typeVersion = 1;
}


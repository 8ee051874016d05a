/*
 * Shows a stored counterpoint rule set on the species tab pages and reads it back as the part that
 * differs from the defaults. The constructor builds the tabs, takes the defaults from them and
 * then has the rule sets read. After that showRules carries rules into the shared ruleSets object
 * and has the pages show them, while scrapeRules compares what the tabs hold with those defaults.
 */
#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"

#include "ui_counterpoint_ruleset_editor.h"

#include "content/part_writing/part_writing_ruleset_db.h"
#include "forms/admin/rulesets/species_tab_page_widget.h"
#include "forms/admin/rulesets/species_tab_widget.h"
#include "widget/forms/dpi_scale.h"

// Arrays are compared whole, and a change of type counts before any values are compared. With
// defaults {"a":1,"b":{"c":2,"d":3}} and current {"a":1,"b":{"c":5,"d":3}}, "a" is dropped and the
// result is {"b":{"c":5}}.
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
    : TRulesetEditorController(session, RulesetType, editorTexts(), rulesetNum, parent)
    , ui(std::make_unique<Ui::CounterpointRulesetEditor>())
{
    ui->setupUi(this);
    // The widget pointers in ui are set by setupUi, so they can be handed to the controller only
    // after it.
    startEditing(widgetsOf(*ui));

    speciesTabs = new TCounterpoint::SpeciesTabWidget(dpiScaleForWidget(this), ui->speciesGroup);
    ui->verticalLayout_73->addWidget(speciesTabs);

    // The defaults come from the same widgets that later give an edited rule set's settings,
    // so an untouched rule set differs from them in nothing.
    speciesTabs->ruleSets.fromJson(QJsonObject());
    for (TCounterpoint::SpeciesTabPageWidget *page : speciesTabs->pages)
        page->showRuleSet(false);
    // Must be filled before scrapeRules is used: against an empty object every member would count
    // as a difference.
    defaultRules = speciesTabs->toJson();

    readRulesets();
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TCounterpointRulesetEditor::~TCounterpointRulesetEditor() = default;

// The part-writing editor marks the same texts again: lupdate files a text under the class
// whose function marks it, and message() looks it up in the context of the editor on show.
const TRulesetEditorController::MessageTexts &TCounterpointRulesetEditor::editorTexts()
{
    static const MessageTexts texts{
        QT_TR_NOOP("You must provide a name for this ruleset."),
        QT_TR_NOOP("You cannot have two rulesets with the same name."),
        QT_TR_NOOP("Ruleset desc is too long by %1 characters."),
        QT_TR_NOOP("We couldn't save ruleset details."),
        QT_TR_NOOP("Unable to get new ruleset number."),
        QT_TR_NOOP("Are you sure you wish to delete ruleset %1?"),
        QT_TR_NOOP("Copy of %1"),
        QT_TR_NOOP("< New Ruleset >"),
        QT_TR_NOOP("We couldn't read the stored rulesets."),
        QT_TR_NOOP("This ruleset cannot be changed."),
    };
    return texts;
}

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
    // Runs after the pages have shown the rules, so that with a rowCount of 0 the binders end up
    // disabled on every page.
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


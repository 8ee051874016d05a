/*
 * Builds a page for each of five species over the matching rule set, and gathers them into one
 * JSON object. Titles, rule sets and pages share one index, so their order must agree.
 */
#include "forms/admin/rulesets/species_tab_widget.h"

#include "forms/admin/rulesets/species_tab_page_widget.h"

namespace TCounterpoint {

SpeciesTabWidget::SpeciesTabWidget(double scale, QWidget *parent)
    : QTabWidget(parent)
{
    const QStringList titles{QStringLiteral("1st Species"), QStringLiteral("2nd Species"),
                             QStringLiteral("3rd Species"), QStringLiteral("4th Species"),
                             QStringLiteral("5th Species")};
    for (int species = 0; species < titles.size(); ++species) {
        // The page works directly on the rule set held by this widget, not on a copy, which is why
        // toJson() can read the edits from there.
        auto *page = new SpeciesTabPageWidget(scale, this, ruleSets.ruleSets.at(species));
        addTab(page, titles.at(species));
        pages.append(page);
    }
    // These are further names for the entries of pages, not pages of their own.
    firstPage = pages.at(0);
    secondPage = pages.at(1);
    thirdPage = pages.at(2);
    fourthPage = pages.at(3);
    fifthPage = pages.at(4);
    // Indexes 2 to 4 are hidden, which leaves the 1st and 2nd species visible.
    for (int hidden = 2; hidden < pages.size(); ++hidden)
        setTabVisible(hidden, false);
}

QJsonObject SpeciesTabWidget::toJson()
{
    QJsonObject object;
    for (int species = 0; species < pages.size(); ++species) {
        // Storing must come first, or the JSON would hold the values from before the edits. All
        // species write into the same object.
        pages.at(species)->storeRuleSet();
        ruleSets.ruleSets.at(species)->toJson(object);
    }
    return object;
}

} // namespace TCounterpoint

#pragma once

#include "content/counterpoint/rules/species_rule_sets.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtWidgets/QTabWidget>

namespace TCounterpoint {

class SpeciesTabPageWidget;

// The five species of a counterpoint rule set, one page each; only the first two are shown.
class SpeciesTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    SpeciesTabWidget(double scale, QWidget *parent);

    // Every page stores its widgets into its rule set, hidden species included.
    QJsonObject toJson();

    SpeciesRuleSets ruleSets;
    SpeciesTabPageWidget *firstPage = nullptr;
    SpeciesTabPageWidget *secondPage = nullptr;
    SpeciesTabPageWidget *thirdPage = nullptr;
    SpeciesTabPageWidget *fourthPage = nullptr;
    SpeciesTabPageWidget *fifthPage = nullptr;
    QList<SpeciesTabPageWidget *> pages;
};

} // namespace TCounterpoint

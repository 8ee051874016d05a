/*
 * Declares the rhythm rule, whose public check() hands the work to one private method for bar
 * lengths and one for the events of each supported species.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP01.01 "Rhythm".
class R_CP01_01 : public RuleBase
{
    // Sets the translation context for tr(). R_CP01_02 looks up its own texts under this name too,
    // so renaming it affects both rules.
    Q_DECLARE_TR_FUNCTIONS(R_CP01_01)

public:
    R_CP01_01();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString firstSpeciesText;
    // checkBarLength() replaces a step's description with one of these bar texts, while the event
    // checks append theirs to it.
    QString secondSpeciesBar1Text;
    QString secondSpeciesInteriorText;
    QString secondSpeciesPenultimateText;
    QString secondSpeciesFinalText;
    QString fourthSpeciesBar1Text;
    QString fourthSpeciesInteriorText;
    QString fourthSpeciesPenultimateText;
    QString fourthSpeciesFinalText;

private:
    // barNumber counts from 1.
    RuleResult checkBarLength(const Analysis &analysis, const QList<Position> &bar, int barNumber) const;
    RuleResult checkFirstSpeciesEvent(const Position &position) const;
    RuleResult checkSecondSpeciesEvent(const Position &position) const;
    RuleResult checkFourthSpeciesEvent(const Position &position) const;
    RuleResult makeEventResult(const Position &position) const;
};

} // namespace TCounterpoint

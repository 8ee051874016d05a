#include "content/counterpoint/rules/cp/r_cp01_01.h"

namespace TCounterpoint {

R_CP01_01::R_CP01_01()
{
    jsonKey = QStringLiteral("CP01.01");
    name = QStringLiteral("Rhythm");
    group = Rhythm;
    shortName = QStringLiteral("Rhythmic values");
    errorType = tr("Rhythm");
    errorDesc = tr("Incorrect rhythmic value. ");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    firstSpeciesText = tr("Only whole notes are allowed.");
    secondSpeciesBar1Text = tr("Bar 1 can contain a half rest followed by a half note, or two half notes.");
    secondSpeciesInteriorText = tr("Interior bars (ie excluding bar 1, and the last two bars) can only contain two half notes.");
    secondSpeciesPenultimateText = tr("The penultimate bar can contain a two half notes or a whole note.");
    secondSpeciesFinalText = tr("The final bar can only contain a whole note.");
    fourthSpeciesBar1Text = tr("Bar 1 can contain a half rest followed by a half note which can be tied to the next note");
    fourthSpeciesInteriorText = tr("Interior bars (ie excluding bar 1, and the last two bars) can contain a half note which can be tied to the previous note followed by a half note which can be tied to the following note");
    fourthSpeciesPenultimateText = tr("The penultimate bar can contain a half note which can be tied to the previous note followed by a half note which cannot be tied to anything");
    fourthSpeciesFinalText = tr("The final bar can only contain a whole note with no ties to the previous note.");
}

QList<RuleResult> R_CP01_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint

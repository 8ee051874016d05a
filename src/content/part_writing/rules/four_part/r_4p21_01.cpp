/*
 * Judges pairs of voices that reach an octave or double octave by hidden motion. testPair first
 * drops pairs that do not move on or lack that motion. Then isAllowed picks the option group by
 * place, option1 within the phrase and option2 at the cadence, and kindAllows picks one of the
 * group's three choices by how many outer voices the pair has. detailText writes the same options
 * out for the definition.
 */
#include "content/part_writing/rules/four_part/r_4p21_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/four_part/hidden_interval_motion_p.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P21_01::R_4P21_01()
{
    id = QStringLiteral("4P21.01");
    name = QStringLiteral("Hidden 8ves");
    type = Type::Resolution;
    description = QStringLiteral("Hidden 8ves are forbidden under certain circumstances");
    options = {&option1, &option1a, &option1b, &option1c, &option2, &option2a, &option2b, &option2c};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P21_01", "Hidden 8ves");
    definition = QCoreApplication::translate("R_4P21_01",
        "Hidden or direct octaves occur when a perfect octave is approached in the same two parts by "
        "similar motion.%1");
}

namespace {

void appendGroup(QString &text, const CheckBoxOption &group, const QList<const ComboBoxOption *> &choices)
{
    appendWithSpace(text, group.label);
    // A group that is off reads as its label and "never"; its choices are left out because they
    // have no effect then.
    if (!group.isOn()) {
        appendWithSpace(text, QStringLiteral("never"));
        return;
    }
    for (const ComboBoxOption *choice : choices) {
        appendWithSpace(text, choice->key() + QLatin1Char('.'));
        appendWithSpace(text, choice->label);
        appendWithSpace(text, choice->valueLabel());
    }
}

} // namespace

RuleResult R_4P21_01::testPair(const NotePair &pair, const ChordPosition &position) const
{
    RuleResult missing;
    if (!pairMovesOn(pair, &missing))
        return missing;
    if (!isHiddenMotionInto(pair, {TIntervalNameNS::intPer8, TIntervalNameNS::intPer15}))
        return pairNotApplicableResult();
    const bool allowed = isAllowed(pair, position);
    RuleResult result = motionFindingResult(*this, !allowed, pair, position);
    result.definition = definition.arg(detailText());
    if (!allowed)
        result.feedbackItems = dottedLineItems(result.notes, position.map);
    return result;
}

bool R_4P21_01::isAllowed(const NotePair &pair, const ChordPosition &position) const
{
    // The groups exclude each other: at the cadence option1 has no say, so with option2 off a
    // hidden octave there is a finding even if option1 would allow it.
    const bool atCadence = leadsToFinalChord(position);
    if (option1.isOn() && !atCadence && kindAllows(pair, option1a, option1b, option1c))
        return true;
    return option2.isOn() && atCadence && kindAllows(pair, option2a, option2b, option2c);
}

bool R_4P21_01::kindAllows(const NotePair &pair, const ComboBoxOption &outer, const ComboBoxOption &oneInner,
                           const ComboBoxOption &twoInner)
{
    const Note &upper = pair.first;
    const Note &lower = pair.second;
    // True when just one of the voices is an outer one. Soprano and alto give true and false, alto
    // and bass false and true; soprano and bass are equal at true, alto and tenor at false. This
    // relies on pair.first being the upper voice.
    if (upper.isSoprano() != lower.isBass()) {
        switch (oneInner.currentIndex) {
        case 0:
            return movesByStep(upper);
        case 1:
            return movesByStep(upper) || movesByStep(lower);
        case 2:
            // The exposed part is the outer voice of the pair: the soprano if it is there, else
            // the bass, which is then the lower note.
            return movesByStep(upper.isSoprano() ? upper : lower);
        case 3:
            return true;
        default:
            return false;
        }
    }
    // Both flags are equal here, so asking for the soprano is enough to tell an outer pair from an
    // inner one.
    switch ((upper.isSoprano() ? outer : twoInner).currentIndex) {
    case 0:
        return movesByStep(upper);
    case 1:
        return movesByStep(upper) || lower.toNext.byStep;
    case 2:
        return true;
    default:
        return false;
    }
}

QString R_4P21_01::detailText() const
{
    QString text;
    appendGroup(text, option1, {&option1a, &option1b, &option1c});
    appendGroup(text, option2, {&option2a, &option2b, &option2c});
    return text;
}

} // namespace TPartWriting

/*
 * Fails two voices that reach a perfect fifth or twelfth by hidden motion, unless the options
 * allow it for that place and that pair of voices. testPair detects the motion and hands over to
 * hiddenFifthAllowed, which picks the option group by whether the next chord is the last one.
 * Three helpers then split the pairs into both outer parts, one outer part and no outer part, and
 * the one that fits adds its label to the explanation shown in the definition.
 */
#include "content/part_writing/rules/four_part/r_4p12_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/four_part/hidden_interval_motion_p.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P12_01::R_4P12_01()
{
    id = QStringLiteral("4P12.01");
    name = QStringLiteral("Hidden 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Hidden 5ths are forbidden under certain circumstances %1");
    options = {&option1, &option1a, &option1b, &option1c, &option2, &option2a, &option2b, &option2c};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P12_01", "Hidden 5ths");
    definition = QCoreApplication::translate("R_4P12_01",
        "Hidden or direct fifths occur when a perfect fifth is approached in the same two parts by "
        "similar motion.%1");
}


namespace {

// Appends the combo's label and its selected value's label.
void appendChoice(const ComboBoxOption &combo, QString &explanation)
{
    appendWithSpace(explanation, combo.label);
    appendWithSpace(explanation, combo.valueLabel());
}

// The decision of the choices "1a" and "1c" (and "2a", "2c"): i upper part by step, ii
// upper or lower part by step, iii always, iv never.
bool stepChoiceAllows(const NotePair &pair, int index)
{
    // The index is the position of the choice in the combo's list, so reordering those labels
    // changes the verdicts here.
    switch (index) {
    case 0:
        return movesByStep(pair.first);
    case 1:
        return movesByStep(pair.first) || movesByStep(pair.second);
    case 2:
        return true;
    default:
        return false;
    }
}

} // namespace

RuleResult R_4P12_01::testPair(const NotePair &pair, const ChordPosition &position) const
{
    RuleResult missing;
    if (!pairMovesOn(pair, &missing))
        return missing;
    if (!isHiddenMotionInto(pair, {TIntervalNameNS::intPer5, TIntervalNameNS::intPer12}))
        return pairNotApplicableResult();

    QString explanation;
    const bool allowed = hiddenFifthAllowed(pair, position, explanation);
    RuleResult result = motionFindingResult(*this, !allowed, pair, position);
    // The explanation goes in for passes and failures alike. It is empty when the option group for
    // this place is switched off.
    result.definition = definition.arg(explanation);
    if (result.status == 2)
        result.feedbackItems = dottedLineItems(result.notes, position.map);
    return result;
}

bool R_4P12_01::hiddenFifthAllowed(const NotePair &pair, const ChordPosition &position, QString &explanation) const
{
    const qsizetype finalIndex = position.map->chords.size() - 1;
    const int nextIndex = position.index + 1;
    // The place is judged by the chord the fifth arrives in. With 8 chords finalIndex is 7: a pair
    // starting at index 5 arrives at 6 and falls under option 1, while one starting at 6 arrives
    // at 7 and falls under option 2.
    if (option1.isOn() && nextIndex != finalIndex) {
        appendWithSpace(explanation, option1.label);
        // The helpers cover pairs that exclude one another, so at most one of them adds a label
        // and decides; the others return false untouched.
        if (outerPartsAllow(pair, option1a, explanation) || oneInnerPartAllows(pair, option1b, explanation)
            || innerPartsAllow(pair, option1c, explanation))
            return true;
    }
    if (option2.isOn() && nextIndex == finalIndex) {
        appendWithSpace(explanation, option2.label);
        return outerPartsAllow(pair, option2a, explanation) || oneInnerPartAllows(pair, option2b, explanation)
            || innerPartsAllow(pair, option2c, explanation);
    }
    return false;
}

bool R_4P12_01::outerPartsAllow(const NotePair &pair, const ComboBoxOption &combo, QString &explanation)
{
    if (!pair.first.isSoprano() || !pair.second.isBass())
        return false;
    appendChoice(combo, explanation);
    return stepChoiceAllows(pair, combo.currentIndex);
}

bool R_4P12_01::oneInnerPartAllows(const NotePair &pair, const ComboBoxOption &combo, QString &explanation)
{
    // Equal answers mean both outer parts or neither. Soprano with tenor gives true and false and
    // goes on; soprano with bass gives true twice and leaves.
    if (pair.first.isSoprano() == pair.second.isBass())
        return false;
    appendChoice(combo, explanation);
    // The exposed part is the outer one of the two. For alto and bass, index 2 therefore asks
    // whether the bass moves by step, where index 0 asks about the alto.
    const Note &exposed = pair.first.isSoprano() ? pair.first : pair.second;
    switch (combo.currentIndex) {
    case 0:
    case 1:
        return stepChoiceAllows(pair, combo.currentIndex);
    case 2:
        return movesByStep(exposed);
    case 3:
        return true;
    case 4:
        appendWithSpace(explanation, QCoreApplication::translate("R_4P12_01", " - never"));
        return false;
    default:
        return false;
    }
}

bool R_4P12_01::innerPartsAllow(const NotePair &pair, const ComboBoxOption &combo, QString &explanation)
{
    if (pair.first.isSoprano() || pair.second.isBass())
        return false;
    appendChoice(combo, explanation);
    return stepChoiceAllows(pair, combo.currentIndex);
}

} // namespace TPartWriting

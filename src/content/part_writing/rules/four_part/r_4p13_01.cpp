/*
 * Fails two voices that both move between a diminished and a perfect fifth, or between the same
 * twelfths, unless an enabled option excuses them. testPair works out the direction of the change,
 * and isAllowed tries the options in turn: option 1 for diminished to perfect, option 2 for
 * perfect to diminished, option 3 for a single progression in either direction. The progression
 * tests look up chord numbers around the current position, and the tenth tests measure bass to
 * soprano in the same chords. The definition lists options by their settings, whatever the
 * verdict.
 */
#include "content/part_writing/rules/four_part/r_4p13_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P13_01::R_4P13_01()
{
    id = QStringLiteral("4P13.01");
    name = QStringLiteral("Unequal 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Unequal 5ths are not allowed under certain circumstances %1");
    options = {&option1, &option1a, &option1ai, &option1b, &option1bi, &option1c, &option1ci, &option1d,
        &option1di, &option1f, &option1fi, &option2, &option2a, &option2ai, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P13_01", "Unequal 5ths");
    definition = QCoreApplication::translate("R_4P13_01", "Unequal 5th occur when...%1");
}


namespace {

// Chord numbers of the supplied harmony that the progressions name.
const QList<int> tonic{1};
// Each list holds the numbers accepted at one step of a progression, which is why single numbers
// are wrapped in lists too.
const QList<int> tonicSixth{2};
const QList<int> submediant{16};
const QList<int> dominantSixFive{31};
const QList<int> dominantFourThree{32};
const QList<int> leadingNoteSixths{20, 97, 101};

} // namespace

RuleResult R_4P13_01::testPair(const NotePair &pair, const ChordPosition &position) const
{
    // The onward notes are read just below, so a pair without them has to leave first.
    if (!pairMovesOn(pair, nullptr))
        return notApplicableResult();
    const NoteInterval now(pair.first.note, pair.second.note);
    const NoteInterval next(pair.first.toNext.to, pair.second.toNext.to);
    using namespace TIntervalNameNS;
    // Simple and compound fifths are matched separately: a diminished fifth going to a perfect
    // twelfth is not counted. F over B moving to G over C sets dim5ToPer5.
    const bool dim5ToPer5 = (now.interval == intDim5 && next.interval == intPer5)
        || (now.interval == intDim12 && next.interval == intPer12);
    const bool per5ToDim5 = (now.interval == intPer5 && next.interval == intDim5)
        || (now.interval == intPer12 && next.interval == intDim12);
    if (!(dim5ToPer5 || per5ToDim5) || !bothVoicesMove(pair))
        return notApplicableResult();

    RuleResult result = motionFindingResult(*this, !isAllowed(pair, position, dim5ToPer5, per5ToDim5), pair, position);
    result.definition = definition.arg(detailsText());
    if (result.status == 2)
        result.feedbackItems = dottedLineItems(result.notes, position.map);
    return result;
}

bool R_4P13_01::isAllowed(const NotePair &pair, const ChordPosition &position, bool dim5ToPer5, bool per5ToDim5) const
{
    // One option that agrees is enough, so a refusal by option 1 still leaves option 3 to excuse
    // the same pair.
    if (option1Allows(pair, position, dim5ToPer5))
        return true;
    // Option 2ai counts only under 2a. With 2a off, any perfect to diminished pair passes; with
    // both on, alto and tenor pass, but tenor and bass fail because the bass takes part.
    if (option2.isOn() && per5ToDim5
        && (!option2a.isOn() || (hasInnerVoice(pair) && (!option2ai.isOn() || excludesBass(pair)))))
        return true;
    return option3.isOn() && isIV65vi(position);
}

bool R_4P13_01::option1Allows(const NotePair &pair, const ChordPosition &position, bool dim5ToPer5) const
{
    if (!option1.isOn() || !dim5ToPer5)
        return false;
    // With no condition switched on, option 1 allows the motion everywhere. Switching one on
    // narrows it: with 1c alone, a pair in I-V43-I6 is no longer excused here.
    if (!option1a.isOn() && !option1b.isOn() && !option1c.isOn() && !option1d.isOn() && !option1f.isOn())
        return true;
    // The conditions are alternatives, each with its own extra demand. The forms that start on the
    // tonic check tenths in three chords, the shorter forms in two.
    return (option1a.isOn() && isIV43I6(position) && (!option1ai.isOn() || parallelTenthsAround(position)))
        || (option1b.isOn() && isV43I6(position) && (!option1bi.isOn() || parallelTenthsAhead(position)))
        || (option1c.isOn() && isIViio6I6(position) && (!option1ci.isOn() || parallelTenthsAround(position)))
        || (option1d.isOn() && isViio6I6(position) && (!option1di.isOn() || parallelTenthsAhead(position)))
        || (option1f.isOn() && isDescending(pair) && hasInnerVoice(pair) && (!option1fi.isOn() || excludesBass(pair)));
}

QString R_4P13_01::detailsText() const
{
    // The text depends on the settings and not on the pair, so it does not tell which option
    // decided.
    QString details;
    const auto appendWhenOn = [&details](const CheckBoxOption &option) {
        if (option.isOn())
            appendWithSpace(details, option.label);
    };
    if (option1.isOn()) {
        appendWithSpace(details, option1.label);
        for (const CheckBoxOption *option : {&option1a, &option1b, &option1c, &option1d, &option1f})
            appendWhenOn(*option);
    }
    if (option2.isOn()) {
        appendWithSpace(details, option2.label);
        appendWhenOn(option2a);
        appendWhenOn(option2ai);
    }
    return details;
}

bool R_4P13_01::isIV43I6(const ChordPosition &position)
{
    // The offset -1 starts the match one chord back, so the pair leaves from the middle chord of
    // the three.
    return position.chord->hasChordAt({tonic, dominantFourThree, tonicSixth}, -1);
}

bool R_4P13_01::isV43I6(const ChordPosition &position)
{
    // A preceding tonic belongs to isIV43I6. Without this exit, a I-V43-I6 that misses the tenths
    // asked for by 1ai could still pass through 1b.
    if (position.chord->hasChordAt({tonic}, -1))
        return false;
    return position.chord->hasChordAt({dominantFourThree, tonicSixth}, 0);
}

bool R_4P13_01::isIViio6I6(const ChordPosition &position)
{
    return position.chord->hasChordAt({tonic, leadingNoteSixths, tonicSixth}, -1);
}

bool R_4P13_01::isViio6I6(const ChordPosition &position)
{
    // The same split as for V43: after a tonic, isIViio6I6 and its own tenth setting decide.
    if (position.chord->hasChordAt({tonic}, -1))
        return false;
    return position.chord->hasChordAt({leadingNoteSixths, tonicSixth}, 0);
}

bool R_4P13_01::isIV65vi(const ChordPosition &position)
{
    return position.chord->hasChordAt({tonic, dominantSixFive, submediant}, -1);
}

bool R_4P13_01::bothVoicesMove(const NotePair &pair)
{
    // Contrary motion counts too; only a held note makes the motion oblique.
    return !pair.first.toNext.holds && !pair.second.toNext.holds;
}

bool R_4P13_01::isDescending(const NotePair &pair)
{
    return pair.first.toNext.descends || pair.second.toNext.descends;
}

bool R_4P13_01::hasInnerVoice(const NotePair &pair)
{
    return pair.first.isAlto() || pair.first.isTenor() || pair.second.isAlto() || pair.second.isTenor();
}

bool R_4P13_01::excludesBass(const NotePair &pair)
{
    return !pair.first.isBass() && !pair.second.isBass();
}

NoteInterval R_4P13_01::outerVoiceInterval(const ChordPosition &position, int index)
{
    // Callers pass neighbours without checking them: at the first chord, parallelTenthsAround asks
    // for index -1 and gets the empty interval.
    if (!position.map || index < 0 || index >= position.map->chords.size())
        return NoteInterval();
    const Chord &chord = position.map->chords.at(index);
    const Note *bass = chord.bassNote();
    const Note *soprano = chord.sopranoNote();
    if (!bass || !soprano)
        return NoteInterval();
    return NoteInterval(bass->note, soprano->note);
}

bool R_4P13_01::outerVoicesFormTenth(const ChordPosition &position, int index)
{
    // A tenth of any quality; a seventeenth, which the interval names as a tenth, is none.
    const NoteInterval outer = outerVoiceInterval(position, index);
    // Steps are counted between the notes, so a tenth spans 9 and a seventeenth 16; byTenth alone
    // would let both through.
    return outer.byTenth && outer.spanSteps == 9;
}

bool R_4P13_01::parallelTenthsAround(const ChordPosition &position)
{
    return outerVoicesFormTenth(position, position.index - 1) && outerVoicesFormTenth(position, position.index)
        && outerVoicesFormTenth(position, position.index + 1);
}

bool R_4P13_01::parallelTenthsAhead(const ChordPosition &position)
{
    // The chord before is left out, since the two-chord progressions begin at the current
    // position.
    return outerVoicesFormTenth(position, position.index) && outerVoicesFormTenth(position, position.index + 1);
}

} // namespace TPartWriting

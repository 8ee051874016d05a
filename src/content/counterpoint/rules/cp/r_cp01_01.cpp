/*
 * Judges the note values of the counterpoint in two passes. check() first compares the length of
 * each bar with the expected ticks, whatever the species, then sends each position to the event
 * check of the first, second or fourth species. Both passes add to one result list, so a wrong
 * value can show up as a bad bar and again as a bad event. The trace lines record the values a
 * verdict was reached from.
 */
#include "content/counterpoint/rules/cp/r_cp01_01.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event.h"

namespace TCounterpoint {

R_CP01_01::R_CP01_01()
{
    jsonKey = QStringLiteral("CP01.01");
    name = QStringLiteral("Rhythm");
    group = Rhythm;
    shortName = QStringLiteral("Rhythmic values");
    errorType = tr("Rhythm");
    // The trailing space separates this sentence from the bar text that the second and fourth
    // species checks append with +=.
    errorDesc = tr("Incorrect rhythmic value. ");
    // Sets the default and the current penalty together, so the two start out equal.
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

QList<RuleResult> R_CP01_01::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    // Without bars there is nothing to measure, so one not-applicable result stands for the whole
    // rule.
    if (analysis.cpPositionsByBar.isEmpty()) {
        RuleResult result = makeResult();
        result << QStringLiteral("No bars in score to check rhythm on");
        result.setNotApplicable();
        results.append(std::move(result));
        return results;
    }
    // Bars are numbered from 1 in list order; the number is both shown in the result and compared
    // with barCount to choose the text.
    int barNumber = 1;
    for (const QList<Position> &bar : analysis.cpPositionsByBar)
        results.append(checkBarLength(analysis, bar, barNumber++));
    if (analysis.species == QLatin1String("first")) {
        for (const Position &position : analysis.cpPositions)
            results.append(checkFirstSpeciesEvent(position));
    } else if (analysis.species == QLatin1String("second")) {
        for (const Position &position : analysis.cpPositions)
            results.append(checkSecondSpeciesEvent(position));
    } else if (analysis.species == QLatin1String("fourth")) {
        for (const Position &position : analysis.cpPositions)
            results.append(checkFourthSpeciesEvent(position));
    } else {
        // Such a species still has its bar-length results in the list; this entry stands in for
        // the event checks only.
        RuleResult result = makeResult();
        result << QStringLiteral("not checking any other species yet");
        result.setNotApplicable();
        results.append(std::move(result));
    }
    return results;
}

// Compares the summed durations of one bar with ticksPerBar. The description is chosen before the
// outcome is known, so a passing result carries it too; in a species other than the three named
// here the description from makeResult() stays.
RuleResult R_CP01_01::checkBarLength(const Analysis &analysis, const QList<Position> &bar, int barNumber) const
{
    RuleResult result = makeResult();
    QString checking = argText(u"Checking bar ", barNumber);
    checking.append(u" for missing elements");
    result << checking;
    result.bar = barNumber;
    result.beat = 1;
    const int barCount = analysis.barCount;
    // The bar counter, not the bar roles of a Position: a two-bar score's first bar still
    // reads the bar-1 text here.
    const auto byPlace = [&](const QString &bar1, const QString &interior, const QString &penultimate,
                             const QString &final) {
        // The order of the tests matters in short scores. With four bars, bars 1 to 4 read the
        // first, interior, penultimate and final text. With two bars, bar 1 is also the one before
        // the last, but the first test wins. A single bar reads the bar-1 text as well.
        if (barNumber == 1)
            return bar1;
        if (barNumber == barCount)
            return final;
        if (barNumber + 1 == barCount)
            return penultimate;
        return interior;
    };
    if (analysis.species == QLatin1String("first"))
        result.errorDesc = firstSpeciesText;
    else if (analysis.species == QLatin1String("second"))
        result.errorDesc = byPlace(secondSpeciesBar1Text, secondSpeciesInteriorText, secondSpeciesPenultimateText,
                                   secondSpeciesFinalText);
    else if (analysis.species == QLatin1String("fourth"))
        result.errorDesc = byPlace(fourthSpeciesBar1Text, fourthSpeciesInteriorText, fourthSpeciesPenultimateText,
                                   fourthSpeciesFinalText);
    result << traceArg(u"Expected bar length: ", analysis.ticksPerBar);
    int actual = 0;
    for (const Position &position : bar) {
        // A position without an event adds nothing, so a gap shows up as a bar that is too short.
        if (position.refs.event)
            actual += durationToTicks(position.refs.event->duration, 0, NotationWholeTicks);
    }
    result << traceArg(u"Actual bar length: ", actual);
    // The lengths must match exactly: a bar that is too long fails just like one that is too
    // short.
    result.setPassed(actual == analysis.ticksPerBar);
    return result;
}

// The common start of the three event checks: a mark on the note with an empty label, and a trace
// line naming the bar and beat. The verdict is left to the caller.
RuleResult R_CP01_01::makeEventResult(const Position &position) const
{
    RuleResult result = makeResult();
    appendNoteMark(result.marks, position, QString());
    QString checking = argText(u"Checking bar ", position.barNumber());
    checking.append(u" beat ").append(QString::number(position.beat()));
    result << checking;
    return result;
}

// Tests the accepted cases one after another and returns at the first that decides, so the trace
// ends with the line that settled the verdict. A rest fails at once; a plain whole note passes at
// once.
RuleResult R_CP01_01::checkFirstSpeciesEvent(const Position &position) const
{
    RuleResult result = makeEventResult(position);
    const bool rest = position.isRest();
    result << traceArg(u"Is rest: ", boolText(rest));
    if (rest) {
        result.setFail();
        return result;
    }
    const bool whole = position.isPlainWholeNote();
    result << traceArg(u"Is whole note: ", boolText(whole));
    if (whole) {
        result.setPass();
        return result;
    }
    // Together with the next test this allows one tie, from bar 1 into bar 2. The whole note in
    // bar 1 passes here and the one in bar 2 passes below.
    const bool tiedOut = position.inFirstBar() && position.isNote() && position.isWholeNote() && position.isTiedToNext();
    result << traceArg(u"Is first bar whole note tied to next: ", boolText(tiedOut));
    if (tiedOut) {
        result.setPass();
        return result;
    }
    // The note in bar 2 may not be tied onward, so a chain that runs through bar 2 into bar 3
    // fails at its second note.
    const bool tiedIn = position.barNumber() == 2 && position.isNote() && position.isWholeNote()
                        && position.isTiedFromPrevious() && !position.isTiedToNext();
    result << traceArg(u"Is second bar whole note tied from prev: ", boolText(tiedIn));
    result.setPassed(tiedIn);
    return result;
}

// Sorts the event into half rest, plain whole note or plain half note, then lets the role of the
// bar decide which of these is accepted. The matching bar text is appended whether the event
// passes or fails.
RuleResult R_CP01_01::checkSecondSpeciesEvent(const Position &position) const
{
    RuleResult result = makeEventResult(position);
    const bool rest = position.isHalfRest();
    const bool whole = position.isPlainWholeNote();
    const bool half = position.isPlainHalfNote();
    // Serves the trace only; an event of this kind fails because none of the three accepted kinds
    // is true.
    const bool other = !rest && !whole && !half;
    result << traceArg(u"Is rest: ", boolText(rest)) << traceArg(u"Is whole note: ", boolText(whole))
           << traceArg(u"Is half note: ", boolText(half)) << traceArg(u"Is other: ", boolText(other));
    // Starts as false, so a position that fits none of the four bar roles fails and says so in the
    // trace.
    bool passed = false;
    if (position.inFirstBar()) {
        result.errorDesc += secondSpeciesBar1Text;
        // A half rest is accepted only as the opening of the bar; the same rest on beat 3 fails.
        passed = half || (rest && position.beat() == 1);
    } else if (position.inMiddleBar()) {
        result.errorDesc += secondSpeciesInteriorText;
        passed = half;
    } else if (position.inPenultimateBar()) {
        result.errorDesc += secondSpeciesPenultimateText;
        passed = half || whole;
    } else if (position.inLastBar()) {
        result.errorDesc += secondSpeciesFinalText;
        passed = whole;
    } else {
        result << QStringLiteral("Unknown bar position!");
    }
    result.setPassed(passed);
    return result;
}

// Works like the second species check, but the beat and the ties count as well. The note kinds are
// worked out first and all traced, then the bar role and the beat choose which of them is
// accepted.
RuleResult R_CP01_01::checkFourthSpeciesEvent(const Position &position) const
{
    RuleResult result = makeEventResult(position);
    const bool note = position.isNote();
    const bool rest = position.isHalfRest();
    const bool finalWhole = position.isWholeNote() && note && !position.isTiedToNext();
    const bool half = position.isPlainHalfNote();
    // The widest of the half-note tests, with no condition on ties. A half note tied on both sides
    // is true here but false in both of the one-sided tests that follow.
    const bool tiedHalf = position.isHalfNote() && note;
    const bool halfTiedIn = tiedHalf && position.isTiedFromPrevious() && !position.isTiedToNext();
    const bool halfTiedOut = tiedHalf && !position.isTiedFromPrevious() && position.isTiedToNext();
    result << traceArg(u"Is rest: ", boolText(rest))
           << traceArg(u"Is whole note possibly tied from prev: ", boolText(finalWhole))
           << traceArg(u"Is half note: ", boolText(half))
           << traceArg(u"Is half note possibly tied: ", boolText(tiedHalf))
           << traceArg(u"Is half note tied only from prev: ", boolText(halfTiedIn))
           << traceArg(u"Is half note tied only to next: ", boolText(halfTiedOut));
    const int beat = position.beat();
    bool passed = false;
    if (position.inFirstBar()) {
        result.errorDesc += fourthSpeciesBar1Text;
        // Reads as: on beat 1 a half rest is required, on beat 3 a half note with or without ties.
        // An event on another beat, such as beat 2, fails.
        passed = beat == 1 ? rest : beat == 3 && tiedHalf;
    } else if (position.inMiddleBar()) {
        result.errorDesc += fourthSpeciesInteriorText;
        // The && binds to the beat 3 side only. On beat 1 a half note tied on both sides does not
        // count as halfTiedIn, while on beat 3 tiedHalf accepts it.
        passed = beat == 1 ? half || halfTiedIn : beat == 3 && tiedHalf;
    } else if (position.inPenultimateBar()) {
        result.errorDesc += fourthSpeciesPenultimateText;
        passed = (beat == 1 || beat == 3) && (half || halfTiedIn);
    } else if (position.inLastBar()) {
        result.errorDesc += fourthSpeciesFinalText;
        passed = finalWhole;
    } else {
        result << QStringLiteral("Unknown bar position!");
    }
    result.setPassed(passed);
    return result;
}

} // namespace TCounterpoint

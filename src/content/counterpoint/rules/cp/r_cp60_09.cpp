/*
 * Looks for a single melodic climax in the counterpoint and returns one result for the whole line.
 * In one pass, trackClimax gathers the highest cantus-firmus event and the events at the
 * counterpoint's highest and lowest pitches. The check method then judges the highest note. A
 * lower counterpoint whose highest pitch recurs gets a second chance through a single lowest note.
 * The marking helpers add the trace text, mark and position of each offending event.
 */
#include "content/counterpoint/rules/cp/r_cp60_09.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP60_09::R_CP60_09()
{
    jsonKey = QStringLiteral("CP60.09");
    name = QStringLiteral("Climax");
    group = Melody;
    shortName = QStringLiteral("Climax");
    errorType = tr("Climax");
    errorDesc = tr("The %1 counterpoint climax (ie the %2 pitch) must only occur once, be unique (ie. not occur at the same time as the climax in the cantus firmus), and not occur as the first or last note.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markColorRole = 57;
    upperText = tr("upper");
    highestText = tr("highest");
    lowerText = tr("lower");
    highestOrLowestText = tr("highest or lowest");
}

// The list must not be empty, because the first event seeds the cantus climax; check ensures at
// least two events. If every event is a rest, both event lists stay empty, so callers must test
// their size before taking the first element.
R_CP60_09::Climaxes R_CP60_09::trackClimax(const QList<NoteAnalysis> &events)
{
    Climaxes climaxes;
    climaxes.cfClimax = events.constFirst();
    bool started = false;
    for (const NoteAnalysis &event : events) {
        // This comes before the rest test because the cantus firmus still counts while the
        // counterpoint rests. The strict comparison keeps the earliest event when the highest
        // cantus pitch returns.
        if (compareBySpelling(event.cfPitch, climaxes.cfClimax.cfPitch) > 0)
            climaxes.cfClimax = event;
        if (event.isRest)
            continue;
        // The first sounding note is both highest and lowest so far. Without the continue, it
        // would equal its own pitch below and be appended twice, turning one climax into two.
        if (!started) {
            started = true;
            climaxes.highest = climaxes.lowest = event.cpPitch;
            climaxes.highestEvents = climaxes.lowestEvents = {event};
            continue;
        }
        // A higher pitch discards the events gathered so far, while an equal one joins them. For C
        // E D E the list ends with both E events, so the climax is not single.
        if (compareBySpelling(event.cpPitch, climaxes.highest) > 0) {
            climaxes.highest = event.cpPitch;
            climaxes.highestEvents = {event};
        } else if (event.cpPitch == climaxes.highest) {
            climaxes.highestEvents.append(event);
        }
        if (compareBySpelling(climaxes.lowest, event.cpPitch) > 0) {
            climaxes.lowest = event.cpPitch;
            climaxes.lowestEvents = {event};
        } else if (event.cpPitch == climaxes.lowest) {
            climaxes.lowestEvents.append(event);
        }
    }
    return climaxes;
}

QList<RuleResult> R_CP60_09::check(const Analysis &analysis) const
{
    RuleResult result = makeResult();
    if (analysis.events.size() < 2) {
        result << QStringLiteral("score is too short to have multiple maximums");
        result.setNotApplicable();
        return {result};
    }
    const Climaxes climaxes = trackClimax(analysis.events);
    const QList<NoteAnalysis> &highest = climaxes.highestEvents;
    bool passed = false;
    // A single highest note must still be neither first nor last, and must not fall where the
    // cantus firmus peaks.
    if (highest.size() == 1) {
        const NoteAnalysis &climax = highest.constFirst();
        result << QStringLiteral("Only one climax found: %1 at bar %2, beat %3")
                      .arg(climaxes.highest.toString())
                      .arg(climax.bar)
                      .arg(climax.beat)
               << QStringLiteral("check climax position");
        if (climax.isFirstNote) {
            result << QStringLiteral("first note");
        } else if (climax.isLastNote) {
            result << QStringLiteral("last note");
        } else {
            const BarBeat cpPlace = climax.cpPosition.barBeat();
            const BarBeat cfPlace = climaxes.cfClimax.cfPosition.barBeat();
            result << QStringLiteral("neither first or last")
                   << QStringLiteral("climax cf pitch: %1 (%2), cf climax: %3 (%4)")
                          .arg(climax.cfPitch.toString(), cpPlace.text(), climaxes.cfClimax.cfPitch.toString(),
                               cfPlace.text());
            // Bar and beat are compared, not pitches. A climax at bar 4, beat 1 fails if the
            // cantus climax stands at the same place, and passes if that one is in bar 5.
            passed = !(cpPlace == cfPlace);
            result << traceArg(u"unique climax: ", boolText(passed));
        }
        if (!passed) {
            result << QStringLiteral("bar:beat");
            markClimax(result, climax);
        }
    } else {
        result << QStringLiteral("Found %1 climaxes: %2 at").arg(highest.size()).arg(climaxes.highest.toString())
               << traceArg(u"is cp lower: ", boolText(!analysis.cpUpper));
        // An upper counterpoint has no alternative to its highest pitch, so passed stays false and
        // every occurrence is marked.
        if (analysis.cpUpper) {
            result << QStringLiteral("bar:beat(s)");
            markClimaxes(result, highest);
        } else if (climaxes.lowestEvents.size() == 1) {
            const NoteAnalysis &low = climaxes.lowestEvents.constFirst();
            result << traceArg(u"single low climax: ", boolText(true));
            // Here the cantus pitch against the low note is compared with the highest cantus
            // pitch, so the test fails at any occurrence of that pitch, not just the first.
            passed = !(low.cfPitch == climaxes.cfClimax.cfPitch);
            result << traceArg(u"unique low climax: ", boolText(passed));
            if (!passed) {
                result << QStringLiteral("bar:beat");
                markClimax(result, low);
            }
        } else {
            result << traceArg(u"single low climax: ", boolText(false)) << QStringLiteral("bar:beat(s)");
            // Neither extreme is single. The marks go to the highest notes, not the lowest ones.
            markClimaxes(result, highest);
        }
    }
    result.errorDesc = analysis.cpUpper ? errorDesc.arg(upperText, highestText)
                                        : errorDesc.arg(lowerText, highestOrLowestText);
    result.setPassed(passed);
    return {result};
}

// Adds the trace line, the mark and the position together, so the three stay in step for each
// event.
void R_CP60_09::markClimax(RuleResult &result, const NoteAnalysis &event) const
{
    result << QStringLiteral("%1:%2").arg(event.bar).arg(event.beat);
    appendNoteMark(result.marks, event.cpPosition, QString());
    result.positions.append(event.barBeat());
}

void R_CP60_09::markClimaxes(RuleResult &result, const QList<NoteAnalysis> &events) const
{
    for (const NoteAnalysis &event : events)
        markClimax(result, event);
}

} // namespace TCounterpoint

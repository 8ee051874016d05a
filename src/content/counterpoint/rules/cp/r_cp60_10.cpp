/*
 * Measures the distance between the counterpoint's lowest and highest pitch and compares it with a
 * fixed limit of a 12th. One pass in collectExtremes gathers both pitches and the notes that sound
 * them, and check turns these into a single result. That result carries a line between the two
 * extremes whether or not it passes.
 */
#include "content/counterpoint/rules/cp/r_cp60_10.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/music/interval.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP60_10::R_CP60_10()
{
    jsonKey = QStringLiteral("CP60.10");
    name = QStringLiteral("Melodic range");
    group = Melody;
    shortName = QStringLiteral("Melodic range");
    errorType = tr("Melodic range");
    errorDesc = tr("The melodic range should not exceed a 12th");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 54;
    markLineStyle = 2;
    markArrows = 2;
}

// Needs a non-empty list, since the first note seeds both pitches. That note then matches its own
// pitch in the loop, so neither note list can come back empty.
R_CP60_10::Extremes R_CP60_10::collectExtremes(const QList<NoteAnalysis> &notes)
{
    Extremes extremes;
    extremes.highest = extremes.lowest = notes.constFirst().cpPitch;
    for (const NoteAnalysis &note : notes) {
        // A new extreme only clears the list; the equality test that follows appends the note
        // itself. The order of the two tests matters. For C E G E G, highestNotes is emptied at E
        // and again at G, and ends with the two G notes.
        if (compareBySpelling(note.cpPitch, extremes.highest) > 0) {
            extremes.highest = note.cpPitch;
            extremes.highestNotes.clear();
        }
        if (note.cpPitch == extremes.highest)
            extremes.highestNotes.append(note);
        if (compareBySpelling(extremes.lowest, note.cpPitch) > 0) {
            extremes.lowest = note.cpPitch;
            extremes.lowestNotes.clear();
        }
        if (note.cpPitch == extremes.lowest)
            extremes.lowestNotes.append(note);
    }
    return extremes;
}

QList<RuleResult> R_CP60_10::check(const Analysis &analysis) const
{
    RuleResult result = makeResult();
    if (analysis.notes.size() < 2) {
        result << QStringLiteral("score is too short to have multiple maximums");
        result.setNotApplicable();
        return {result};
    }
    const Extremes extremes = collectExtremes(analysis.notes);
    const int range = PitchInterval(extremes.lowest, extremes.highest).spanSemitones;
    const int largest = intervalSemitones(TIntervalNameNS::intPer12);
    // A range exactly as large as the limit passes.
    const bool passed = range <= largest;
    result << traceArg(u"cp min: ", extremes.lowest.toString())
           << traceArg(u"cp max: ", extremes.highest.toString()) << traceArg(u"cp semis: ", range)
           << traceArg(u"Max cp range: ", QStringLiteral("Per12"))
           << traceArg(u"Max cp range semis: ", largest) << traceArg(u"pass: ", boolText(passed));
    const NoteAnalysis &high = extremes.highestNotes.constFirst();
    const NoteAnalysis &low = extremes.lowestNotes.constFirst();
    // The line runs from the earlier note to the later one, using the first occurrence of each
    // extreme. If all notes share one pitch, both ends are the same note.
    const bool highFirst = high.noteIndex < low.noteIndex;
    appendMark(result.marks, highFirst ? high.cpPosition : low.cpPosition,
                                 highFirst ? low.cpPosition : high.cpPosition, QString());
    result.setPassed(passed);
    return {result};
}

} // namespace TCounterpoint

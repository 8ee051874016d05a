/*
 * Reduces the analysis to its downbeat notes, looks there for runs of thirds or of sixths that are
 * too long, and reports a failure for each note past the permitted three. The very first note
 * joins the downbeats even when it starts off beat 1.
 */
#include "content/counterpoint/rules/cp/r_cp50_01.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP50_01::R_CP50_01()
{
    jsonKey = QStringLiteral("CP50.01");
    name = QStringLiteral("Imperfect consonance repetitions");
    group = Vertical;
    shortName = QStringLiteral("Imperfect consonance repetitions");
    errorType = tr("Imperfect consonance repetitions");
    errorDesc = tr("There are greater than %1 consecutive imperfect consonances on downbeats.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markType = LabelColor;
}

QList<RuleResult> R_CP50_01::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    constexpr int longestRun = 3;
    QList<NoteAnalysis> downbeats;
    for (const NoteAnalysis &note : analysis.notes) {
        if (note.beat == 1 || note.isFirstNote)
            downbeats.append(note);
    }
    // Each family has its own search, so thirds followed by sixths never add up to one run.
    // Compound forms count with their simple ones, and the minimum of 4 is the shortest run over
    // the limit.
    const QList<Run> runs = verticalRuns(downbeats, {intMaj3, intMin3, intMaj10, intMin10}, longestRun + 1)
                            + verticalRuns(downbeats, {intMaj6, intMin6, intMaj13, intMin13}, longestRun + 1);
    QList<RuleResult> results;
    for (const Run &run : runs) {
        // A run is a start and a length within downbeats, not within analysis.notes.
        const QList<NoteAnalysis> entries = downbeats.mid(run.first, run.second);
        QList<BarBeat> places;
        for (const NoteAnalysis &entry : entries)
            places.append(entry.barBeat());
        // Index 3 is the fourth entry, the first one over the limit. A run of five fails at
        // indexes 3 and 4, and both results state the length 5 and carry all five positions.
        for (qsizetype index = longestRun; index < entries.size(); ++index) {
            const NoteAnalysis &entry = entries.at(index);
            RuleResult result = makeResult();
            result << QStringLiteral("There are %1 consecutive imperfect consonances on downbeats").arg(entries.size())
                   << traceArg(u"The maximum allowed is ", longestRun);
            appendNoteMark(result.marks, entry.cpPosition, entry.intervalLabelText());
            result.errorDesc = errorDesc.arg(longestRun);
            result.positions = places;
            result.setFail();
            results.append(std::move(result));
        }
    }
    return results;
}

} // namespace TCounterpoint

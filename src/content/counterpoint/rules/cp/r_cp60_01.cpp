/*
 * Finds runs of one repeated counterpoint pitch and reports a failure for each repeat beyond the
 * permitted number. The species decides which notes are searched and how the message is worded.
 * check() finds the runs, and failRepeats() turns each into results appended to the shared list.
 */
#include "content/counterpoint/rules/cp/r_cp60_01.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP60_01::R_CP60_01()
{
    jsonKey = QStringLiteral("CP60.01");
    name = QStringLiteral("Repeated consecutive pitches");
    group = Melody;
    shortName = QStringLiteral("Repeated consecutive pitches");
    errorType = tr("Repeated consecutive pitches");
    errorDesc = tr("A single pitch can be consecutively repeated %1 %2%3.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    options.append({&option1});
}

QList<RuleResult> R_CP60_01::check(const Analysis &analysis) const
{
    const int permitted = option1.value;
    // Outside the first species a note tied on into the next bar counts once.
    const QList<NoteAnalysis> &notes = analysis.species == QLatin1String("first") ? analysis.notes : analysis.attacks;
    QList<RuleResult> results;
    // A run of n notes holds n - 1 repeats, so permitted + 2 notes is the shortest run at fault:
    // three equal notes when one repeat is permitted.
    for (const Run &run : repeatedPitchRuns(notes, permitted + 2))
        failRepeats(analysis, notes, run.first, run.second, results);
    return results;
}

void R_CP60_01::failRepeats(const Analysis &analysis, const QList<NoteAnalysis> &notes, qint64 start, qint64 length,
                            QList<RuleResult> &results) const
{
    const int permitted = option1.value;
    const QString word = permitted == 1 ? tr("time") : tr("times");
    // Affects the wording alone; the choice of notes was made in check().
    const bool withoutTies = analysis.species == QLatin1String("second") || analysis.species == QLatin1String("fourth");
    const QString ending = withoutTies ? QString() : tr(" (including ties)");
    // Offset 0 is the original note and the next permitted offsets are allowed. With 1 permitted
    // and a length of 4, offsets 2 and 3 fail.
    for (qint64 index = permitted + 1; index < length; ++index) {
        RuleResult result = makeResult();
        result << QStringLiteral("There are %1 repeated %2's").arg(length).arg(notes.at(start).cpPitch.toString());
        // The number fills %1 first, then the two-argument call fills %2 and %3 together.
        result.errorDesc = errorDesc.arg(permitted).arg(word, ending);
        appendNoteMark(result.marks, notes.at(start + index).cpPosition, QString());
        result.setFail();
        results.append(std::move(result));
    }
}

} // namespace TCounterpoint

#include "content/counterpoint/rules/cp/r_cp60_11.h"

#include "content/counterpoint/analysis/note_analysis.h"

namespace TCounterpoint {

R_CP60_11::R_CP60_11()
{
    jsonKey = QStringLiteral("CP60.11");
    name = QStringLiteral("Melodic stagnation");
    group = Melody;
    shortName = QStringLiteral("Melodic stagnation");
    errorType = tr("Melodic stagnation");
    errorDesc = tr("The counterpoint is too repetitive. There are <Max repeats> or more occurrences of the same pitch within <Every x> consecutive pitches.");
    options.append({&option1, &option2});
}

QList<RuleResult> R_CP60_11::check(const Analysis &) const
{
    return {};
}

QList<TNotationFeedbackItem> R_CP60_11::noteMarks(const QList<NoteAnalysis> &notes, const QString &text) const
{
    QList<TNotationFeedbackItem> marks;
    marks.reserve(notes.size());
    for (const NoteAnalysis &note : notes)
        marks.append(makeMark(note.cpPosition, note.cfPosition, text));
    return marks;
}

} // namespace TCounterpoint

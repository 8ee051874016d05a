/*
 * Reports the altered notes of the counterpoint that the rule does not accept. chromaticNotes()
 * filters the analysed notes, and check() makes one failed result for each note kept, so a melody
 * without such notes gives an empty list.
 */
#include "content/counterpoint/rules/cp/r_cp10_03.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/music/note_desc.h"
#include "content/part_writing/rules/rule_wording.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP10_03::R_CP10_03()
{
    jsonKey = QStringLiteral("CP10.03");
    name = QStringLiteral("Chromatic pitch");
    group = Melody;
    shortName = QStringLiteral("This chromatic pitch is not allowed");
    errorType = tr("Chromatic pitch");
    errorDesc = tr("This chromatic pitch is not allowed");
}

QList<RuleResult> R_CP10_03::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    for (const NoteAnalysis &note : chromaticNotes(analysis)) {
        RuleResult result = makeNoteResult(note);
        result << TNoteDesc::rawName(note.cpPitch.noteName, false);
        result.setFail();
        results.append(std::move(result));
    }
    return results;
}

// Static and dependent on the analysis alone, so the filter can be used without a rule object.
QList<NoteAnalysis> R_CP10_03::chromaticNotes(const Analysis &analysis)
{
    QList<NoteAnalysis> kept;
    for (const NoteAnalysis &note : analysis.notes) {
        const TScaDeg &degree = note.cpDegree;
        // Degrees 6 and 7 are skipped however they are altered; R_CP10_01 and R_CP10_02 judge
        // their raising.
        if (!isAlteredDegree(analysis.key, degree) || degree.scaleDegree == 6 || degree.scaleDegree == 7)
            continue;
        // The lowered 4th of the Lydian mode is its usual correction of the tritone.
        if (isLydian(analysis.key) && degree.scaleDegree == 4 && degree.accidental == -1)
            continue;
        kept.append(note);
    }
    return kept;
}

} // namespace TCounterpoint

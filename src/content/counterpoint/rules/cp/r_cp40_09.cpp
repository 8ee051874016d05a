/*
 * Compares each counterpoint note with the cantus firmus of the neighbouring note, to find voices
 * that overlap across a move. check gives two results per pair: forwards sets the first
 * counterpoint note against the second cantus firmus note, backwards the second counterpoint note
 * against the first cantus firmus note. The results stay in that order, so a list of n pairs
 * yields 2n results.
 */
#include "content/counterpoint/rules/cp/r_cp40_09.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP40_09::R_CP40_09()
{
    jsonKey = QStringLiteral("CP40.09");
    name = QStringLiteral("Overlap");
    group = Vertical;
    shortName = QStringLiteral("Overlap");
    errorType = tr("Overlap");
    // A template and not a finished message: %1 takes the direction and %2 the bar, both filled in
    // by check.
    errorDesc = tr("The counterpoint has moved to a pitch that is %1 than the cantus firmus in the %2 bar.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 2;
    markArrows = 2;
    lowerText = tr("lower");
    higherText = tr("higher");
    previousText = tr("previous");
    nextText = tr("next");
}

QList<RuleResult> R_CP40_09::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    // Two steps a pair.
    results.reserve(2 * analysis.notePairs.size());
    // The descriptions of both sides, each written once.
    const QString forwardTexts[2] = {errorDesc.arg(higherText, nextText), errorDesc.arg(lowerText, nextText)};
    // Index 0 serves a counterpoint below, which errs by being higher; index 1 serves one above,
    // which errs by being lower.
    const QString backwardTexts[2] = {errorDesc.arg(higherText, previousText), errorDesc.arg(lowerText, previousText)};
    for (const NotePair &pair : analysis.notePairs) {
        const bool upper = pair.cpUpper;

        RuleResult forward = makeResult();
        // The comparison is strict, so meeting the same pitch is no overlap. With the counterpoint
        // above, 64 before a cantus firmus of 65 is crossed, while 65 before 65 passes.
        const bool forwardCrossed = upper ? pair.first.cpMidi < pair.second.cfMidi : pair.second.cfMidi < pair.first.cpMidi;
        forward << QStringLiteral("check forwards") << [pitch = pair.first.cpPitch] { return argText(u"first cp: ", pitch.toString()); }
                << [pitch = pair.second.cfPitch] { return argText(u"next cf: ", pitch.toString()); }
                << traceArg(u"isCrossed: ", boolText(forwardCrossed));
        appendMark(forward.marks, pair.first.cpPosition, pair.second.cfPosition, QString());
        forward.markAtEndNote = false;
        forward.errorDesc = forwardTexts[upper ? 1 : 0];
        forward.setPassed(!forwardCrossed);
        results.append(std::move(forward));

        RuleResult backward = makeResult();
        // The same test with the roles in time exchanged: with the counterpoint above, a cantus
        // firmus of 60 followed by a counterpoint of 59 is crossed.
        const bool backwardCrossed = upper ? pair.second.cpMidi < pair.first.cfMidi : pair.first.cfMidi < pair.second.cpMidi;
        backward << QStringLiteral("check backwards") << [pitch = pair.second.cpPitch] { return argText(u"second cp: ", pitch.toString()); }
                 << [pitch = pair.first.cfPitch] { return argText(u"first cf: ", pitch.toString()); }
                 << traceArg(u"isCrossed: ", boolText(backwardCrossed));
        // The earlier note comes first here too, so the cantus firmus now leads.
        appendMark(backward.marks, pair.first.cfPosition, pair.second.cpPosition, QString());
        // The counterpoint note is the second of the pair in this direction, hence the end;
        // forwards it is the first, and the flag is false.
        backward.markAtEndNote = true;
        backward.errorDesc = backwardTexts[upper ? 1 : 0];
        backward.setPassed(!backwardCrossed);
        results.append(std::move(backward));
    }
    return results;
}

} // namespace TCounterpoint

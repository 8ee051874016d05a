/*
 * Finds stretches where the counterpoint keeps moving in one direction and tests the interval
 * between their outer notes. The check method walks neighbouring pairs of moves, opening a stretch
 * at two equal directions and closing it at a turn, a repeated note or the last note. Each closed
 * stretch goes to checkContour, which yields one result. If none is found, a single not-applicable
 * result is returned.
 */
#include "content/counterpoint/rules/cp/r_cp60_08.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"

namespace TCounterpoint {

R_CP60_08::R_CP60_08()
{
    jsonKey = QStringLiteral("CP60.08");
    name = QStringLiteral("Outlining");
    group = Melody;
    shortName = QStringLiteral("Outlining");
    errorType = tr("Outlining");
    errorDesc = tr("The counterpoint outlines (ie. where the melodic line changes direction) an illegal interval within %1 consecutive notes.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 1;
    markArrows = 2;
    options.append({&option1});
}

QList<RuleResult> R_CP60_08::check(const Analysis &analysis) const
{
    const QList<NotePair> &moves = analysis.attackPairs;
    // Two moves, that is three notes, are the least that can form an outline.
    if (moves.size() < 2) {
        RuleResult result = makeResult();
        result << QStringLiteral("score is too short to outline any intervals");
        result.setNotApplicable();
        return {result};
    }
    QList<RuleResult> results;
    bool open = false;
    NoteAnalysis first;
    int length = 0;
    for (qsizetype j = 1; j < moves.size(); ++j) {
        const NotePair &previous = moves.at(j - 1);
        const NotePair &current = moves.at(j);
        // Repeated notes cannot start an outline. While one is open this test does not fire,
        // because a stationary current move has already closed it below.
        if (previous.cpMotion.direction == Stationary)
            continue;
        if (!open) {
            if (current.cpMotion.direction != previous.cpMotion.direction)
                continue;
            open = true;
            // The two equal moves already span three notes, hence the starting length. For C D E F
            // E, the outline opens at C with length 3, grows to 4 at F, and closes there when the
            // line turns down.
            first = previous.first;
            length = 3;
        } else if (current.cpMotion.direction != previous.cpMotion.direction) {
            // The turning note is the outline's last note and may open the next one.
            results.append(checkContour(first, current.first, length));
            open = false;
            continue;
        } else {
            ++length;
        }
        // No later move will reveal a turn after the last note, so the outline must be closed here
        // or it would be lost.
        if (current.secondIsLastNote) {
            results.append(checkContour(first, current.second, length));
            open = false;
        }
    }
    if (results.isEmpty()) {
        RuleResult result = makeResult();
        result << QStringLiteral("no outlined intervals detected");
        result.setNotApplicable();
        results.append(std::move(result));
    }
    return results;
}

RuleResult R_CP60_08::checkContour(const NoteAnalysis &first, const NoteAnalysis &last, int length) const
{
    RuleResult result = makeResult();
    const PitchInterval outlined(first.cpPitch, last.cpPitch);
    QString detected = argText(u"detected contour between bar ", first.bar);
    detected.append(u" and ").append(QString::number(last.bar));
    result << detected
           << traceArg(u"outlined interval ", outlined.intervalKey());
    bool legal = false;
    if (outlined.isAugmented)
        result << QStringLiteral("augmented");
    else if (outlined.isDiminished)
        result << QStringLiteral("diminished");
    else if (outlined.steps == 6)
        result << QStringLiteral("seventh");
    else
        legal = true;
    const int longest = option1.value;
    result << traceArg(u"max contour length: ", longest)
           << argText(u"actual contour length ", length).append(u" notes");
    appendMark(result.marks, first.cpPosition, last.cpPosition, QString());
    result.errorDesc = errorDesc.arg(longest);
    // An illegal interval fails only if it is outlined within the limit. With a limit of 3, F A B
    // outlines an augmented 4th in three notes and fails, whereas F G A B takes four and passes.
    result.setPassed(legal || length > longest);
    return result;
}

} // namespace TCounterpoint

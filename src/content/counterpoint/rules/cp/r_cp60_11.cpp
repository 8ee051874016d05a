/*
 * Flags pitches that recur too often within a short stretch of the counterpoint. For every
 * attacked note, check looks backwards through the attacks, counting equal pitches until the
 * repeat limit is exceeded, the window is full or the line begins. Each attack gets its own
 * result, marked at the note and at the repeats found, with appendTiedMarks extending each mark
 * over the tied notes.
 */
#include "content/counterpoint/rules/cp/r_cp60_11.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "content/counterpoint/rules/trace_text.h"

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

QList<RuleResult> R_CP60_11::check(const Analysis &analysis) const
{
    const int repeats = option1.value;
    const int window = option2.value;
    QString description = errorDesc;
    // The placeholders in the description are found by the option labels, so the labels and any
    // translation of the text must keep the same wording between the angle brackets. With 2
    // repeats allowed, the text names 3 or more occurrences.
    description.replace(QStringLiteral("<%1>").arg(option1.label), QStringLiteral("%1"));
    description = description.arg(repeats + 1);
    description.replace(QStringLiteral("<%1>").arg(option2.label), QString::number(window));
    const QString moreText = QStringLiteral("More than %1 repeats").arg(repeats);
    const QString enoughText = QStringLiteral("Checked enough notes (%1)").arg(window);
    QList<RuleResult> results;
    const QList<NoteAnalysis> &attacks = analysis.attacks;
    results.reserve(attacks.size());
    for (qsizetype i = 0; i < attacks.size(); ++i) {
        const NoteAnalysis &note = attacks.at(i);
        RuleResult result = makeResult();
        result.errorDesc = description;
        appendTiedMarks(result.marks, analysis, note);
        result << [pitch = note.cpPitch, place = note.barBeat()] {
            // QStringLiteral("Checking pitch %1 (%2").arg(...) without scanning for the place holders.
            const QString pitchText = pitch.toString();
            const QString placeText = place.text();
            QString text;
            // The 17 counts the fixed characters, 15 in "Checking pitch " and 2 in " (".
            text.reserve(17 + pitchText.size() + placeText.size());
            text.append(u"Checking pitch ").append(pitchText).append(u" (").append(placeText);
            return text;
        };
        // The note itself is the first occurrence and the first note of the window, so both counts
        // begin at 1.
        int found = 1;
        int examined = 1;
        bool failed = false;
        for (qsizetype j = i - 1; j >= 0 && !failed; --j) {
            const NoteAnalysis &earlier = attacks.at(j);
            if (earlier.cpPitch == note.cpPitch) {
                appendTiedMarks(result.marks, analysis, earlier);
                result << [bar = earlier.cpPosition.barNumber(), beat = earlier.cpPosition.beat()] {
                    QString repeat = argText(u"Found repeat in bar ", bar);
                    repeat.append(u", beat ").append(QString::number(beat));
                    return repeat;
                };
                // With a limit of 2, the line C D C E C passes at the second C, where found is 2,
                // and fails at the third, where it reaches 3.
                if (++found > repeats) {
                    result << moreText;
                    failed = true;
                    break;
                }
            }
            // Counted after the pitch comparison, so the last note of the window is still
            // compared. A window of 6 covers the note and five earlier attacks.
            if (++examined >= window) {
                result << enoughText;
                break;
            }
        }
        if (failed)
            result.setFail();
        else
            result.setPass();
        results.append(std::move(result));
    }
    return results;
}

// Uses noteIndex as a position in analysis.notes and adds nothing if it lies outside that list.
void R_CP60_11::appendTiedMarks(QList<TNotationFeedbackItem> &marks, const Analysis &analysis,
                                const NoteAnalysis &note) const
{
    const QList<NoteAnalysis> &notes = analysis.notes;
    if (note.noteIndex < 0 || note.noteIndex >= notes.size())
        return;
    // The first note is admitted without looking at its predecessor, which would be index -1 at
    // the start of the line. Each further note is marked only while the one before it is tied
    // onward.
    for (qsizetype i = note.noteIndex; i < notes.size() && (i == note.noteIndex || notes.at(i - 1).tiedToNext); ++i)
        appendMark(marks, notes.at(i).cpPosition, notes.at(i).cfPosition, QString());
}

// Marks just the notes given, without following their ties.
QList<TNotationFeedbackItem> R_CP60_11::noteMarks(const QList<NoteAnalysis> &notes, const QString &text) const
{
    QList<TNotationFeedbackItem> marks;
    marks.reserve(notes.size());
    for (const NoteAnalysis &note : notes)
        appendMark(marks, note.cpPosition, note.cfPosition, text);
    return marks;
}

} // namespace TCounterpoint

/*
 * Checks how the leading tones of a chord move into the chord after it. testChord turns away the
 * last chord and chords without a leading tone, testNotes hands the voices to testNote, and
 * testNote drops notes with nothing to judge before isResolved tries the options. The options are
 * alternatives: the first that accepts the motion settles the matter, while sub-options narrow the
 * option they belong to. A note that none accepts gives a failure with a short line drawn between
 * its two notes.
 */
#include "content/part_writing/rules/four_part/r_4p16_01.h"

#include "content/music/interval.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/melodic_checks.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P16_01::R_4P16_01()
{
    id = QStringLiteral("4P16.01");
    name = QStringLiteral("Resolving Leading Tones");
    type = Type::Resolution;
    description = QStringLiteral("Rules for how leading tones should resolve");
    // The list points at the members themselves, so it must name objects that live as long as the
    // rule.
    options = {&option1, &option2, &option2a, &option3, &option3b, &option3c, &option3d, &option4, &option4a,
        &option4b, &option5, &option6, &option7};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P16_01", "Unresolved LT");
    // The %1 stays open here and is filled with the option texts for each result in testNote.
    definition = QCoreApplication::translate("R_4P16_01",
        "The leading-tone, or seventh degree of the key (raised in minor keys) is a tendency tone that "
        "has a strong ascending 'pull' towards the tonic. The leading tone can resolve:%1");
}

namespace {

bool isInnerVoice(const Note &note)
{
    return note.voice == 2 || note.voice == 3;
}

} // namespace

RuleResult R_4P16_01::testChord(const ChordPosition &position) const
{
    // This must come before next(), because the last chord has nothing to resolve into.
    if (position.isLast)
        return lastChordResult(position);
    const ChordStep step = position.next();
    if (!step.first || !step.first->memberNames.contains(step.first->leadingToneName)) {
        return notApplicableResult(
            QStringLiteral("%1 (%2): does not allow leading tone").arg(position.toString(), step.toString()));
    }
    return testNotes(position);
}

RuleResult R_4P16_01::testNotes(const ChordPosition &position) const
{
    return testVoiceMoves(position, [this](const Note &note, const ChordPosition &at) { return testNote(note, at); });
}

RuleResult R_4P16_01::testNote(const Note &note, const ChordPosition &position) const
{
    const ChordStep step = position.next();
    // The comparison is by note name, so the octave plays no part and a doubled leading tone is
    // judged in each voice that has it.
    if (!step.first || note.noteName != step.first->leadingToneName)
        return notApplicableResult(QStringLiteral(" - na"));
    if (!note.toNext.to)
        return notApplicableResult(QStringLiteral("no resolution for voice - na"));
    // Without the tonic in the next chord the note is skipped rather than failed. In C major, the
    // B of G-B-D is judged before C-E-G but not before D-F-A.
    if (!step.second || !step.second->slotNoteNames.contains(step.first->tonicName))
        return notApplicableResult(QStringLiteral(" - na"));
    const ChordLabel label = chordLabelOf(*position.chord->harmony);
    const bool resolved = isResolved(note, position, step, label);
    RuleResult result =
        voiceFindingResult(*this, !resolved, {note.note, note.toNext.to}, position, position.index + 1, note);
    result.definition = definition.arg(appendOptionText());
    if (!resolved)
        result.feedbackItems = shortLineItems(result.notes, position.map);
    return result;
}

bool R_4P16_01::isResolved(const Note &note, const ChordPosition &position, const ChordStep &step,
                           const ChordLabel &label) const
{
    const NoteInterval &motion = note.toNext;
    // The bass passes whatever its motion and whatever the options say, so the tests below only
    // ever see upper voices.
    if (isBassNote(note))
        return true;
    if (option1.isOn() && motion.ascends && motion.byStep)
        return true;
    // Two steps make a third, as from B down to G. With 2a on, only voices 2 and 3 may do this.
    if (option2.isOn() && motion.descends && motion.steps == 2 && (!option2a.isOn() || isInnerVoice(note)))
        return true;
    if (option3Allows(note, position, step, label))
        return true;
    // With neither 4a nor 4b on, a falling semitone is enough; once one of them is on, the chords
    // must fit as well.
    if (option4.isOn() && motion.descends && motion.bySemitone) {
        if (!option4a.isOn() && !option4b.isOn())
            return true;
        if (option4aAllows(note, step, label) || (option4b.isOn() && isIiiToAppliedV(position)))
            return true;
    }
    if (option5.option.isOn() && option5.pattern.matches(label))
        return true;
    if (option6.isOn() && holdsPitch(note) && isMemberOfBothChords(step.first->leadingToneName, step))
        return true;
    // This looks at the chord pair alone, so a match accepts the leading tone however it moves.
    return option7.isOn() && position.chord->hasChordAt({{14, 31}, {16}}, 0);
}

bool R_4P16_01::option3Allows(const Note &note, const ChordPosition &position, const ChordStep &step,
                              const ChordLabel &label) const
{
    if (!option3.isOn() || !note.toNext.descends || !note.toNext.byStep)
        return false;
    // With the sub-options all off, a descending step is accepted anywhere; otherwise one enabled
    // sub-option has to match.
    if (!option3b.isOn() && !option3c.option.isOn() && !option3d.option.isOn())
        return true;
    return (option3b.isOn() && isVToViInner(note, position, step))
        || (option3c.option.isOn() && option3c.pattern.matches(label))
        || (option3d.option.isOn() && option3d.pattern.matches(label));
}

bool R_4P16_01::option4aAllows(const Note &note, const ChordStep &step, const ChordLabel &label) const
{
    const int from = step.first->chordRootName;
    const int to = step.second->chordRootName;
    // The second root is placed above the first, so the interval is measured upwards. From A to D,
    // A3 lies above D3, so D4 is taken and the result is a fourth: three steps, as the applied
    // dominant needs. From B to C, C4 is taken, giving the one semitone asked of an applied
    // leading-tone chord.
    const int toOctave = noteNameToMidi(from, 3) > noteNameToMidi(to, 3) ? 4 : 3;
    const TIntervalName interval = TPitch(TNoteName(from), 3).intervalTo(TPitch(TNoteName(to), toOctave), false);
    bool rootMoves = false;
    if (isAppliedDominant(label))
        rootMoves = intervalSteps(interval) == 3;
    else if (isAppliedLeadingChord(label))
        rootMoves = intervalSemitones(interval) == 1;
    if (!rootMoves)
        return false;
    return isBassNote(note) || option4a.isOn();
}

bool R_4P16_01::isAppliedDominant(const ChordLabel &label) const
{
    return appliedDominantPattern.matches(label);
}

bool R_4P16_01::isAppliedLeadingChord(const ChordLabel &label) const
{
    return appliedLeadingPattern.matches(label);
}

bool R_4P16_01::isIiiToAppliedV(const ChordPosition &position) const
{
    return position.chord->matchesSequence(iiiToAppliedPatterns, 0);
}

bool R_4P16_01::isVToViInner(const Note &note, const ChordPosition &position, const ChordStep &step)
{
    // The chord numbers must match at this chord and the next, and the key must be major; the
    // soprano is refused because only voices 2 and 3 count as inner.
    return position.chord->hasChordAt({{13, 30}, {16}}, 0) && step.first->key.keyTonality == TTonalityNS::tonMajor
        && isInnerVoice(note);
}

bool R_4P16_01::isBassNote(const Note &note)
{
    return note.voice == 4;
}

bool R_4P16_01::holdsPitch(const Note &note)
{
    return note.toNext.holds;
}

bool R_4P16_01::isMemberOfBothChords(int noteName, const ChordStep &step)
{
    return step.first->memberNames.contains(noteName) && step.second->memberNames.contains(noteName);
}

QString R_4P16_01::appendOptionText() const
{
    return optionListText({&option1, &option2, &option2a, &option3, &option3b, &option4, &option4a});
}

} // namespace TPartWriting

/*
 * Checks that the seventh of a seventh chord moves on in an accepted way. testChord needs exactly
 * one seventh, found by singleSeventh, and passes it to testSeventh, which builds the result from
 * the verdict of isResolutionAllowed. That method tries the descending step first, then the rising
 * step within a three-chord pattern, and finally the cases where the next chord offers no note a
 * step below.
 */
#include "content/part_writing/rules/four_part/r_4p17_01.h"

#include "content/harmony/har_db_chord.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P17_01::R_4P17_01()
{
    id = QStringLiteral("4P17.01");
    name = QStringLiteral("Resolving Chordal 7ths");
    type = Type::Resolution;
    description = QStringLiteral("Chordal 7ths need to resolve in certain ways");
    options = {&option1, &option2, &option2a, &option2ai, &option3, &option3a, &option3b};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P17_01", "Unresolved 7th");
    // The closing %1 receives the option texts in testSeventh.
    definition = QCoreApplication::translate("R_4P17_01",
        "The chordal 7th is a tendency tone that has a strong need to resolve down by step or "
        "half-step.%1");
}

RuleResult R_4P17_01::testChord(const ChordPosition &position) const
{
    if (position.isLast)
        return lastChordResult(position);
    const ChordHarmony *harmony = position.chord->harmony;
    if (!harmony || !harmony->info.isSeventh)
        return notApplicableResult(QStringLiteral("%1: not a 7th chord").arg(position.toString()));
    RuleResult notApplicable;
    const Note *seventh = singleSeventh(position, harmony->chordSeventhName, &notApplicable);
    if (!seventh)
        return notApplicable;
    return combinePositionItems(position, {testSeventh(*seventh, position)});
}

const Note *R_4P17_01::singleSeventh(const ChordPosition &position, int seventhName, RuleResult *notApplicable)
{
    const QList<const Note *> sevenths = Chord::noteEntriesWithNoteName(position.chord->notes, seventhName);
    // Only a lone seventh can be judged. In the other cases the caller's result is filled in and
    // null returned, so callers must test the pointer before using either.
    if (sevenths.size() == 1)
        return sevenths.first();
    const QString name = pitchName(TNoteName(seventhName));
    *notApplicable = notApplicableResult(
        sevenths.isEmpty()
            ? QStringLiteral("%1: no chordal 7ths (%2) appear in chord").arg(position.toString(), name)
            : QStringLiteral("%1: %2 chordal 7ths (%3) appear in chord")
                  .arg(position.toString(), QString::number(sevenths.size()), name));
    return nullptr;
}

RuleResult R_4P17_01::testSeventh(const Note &seventh, const ChordPosition &position) const
{
    if (!seventh.toNext.to)
        return notApplicableResult(QStringLiteral("no leading for chordal 7th %1").arg(notePitchText(seventh.note)));
    const bool allowed = isResolutionAllowed(seventh, position);
    RuleResult result = voiceFindingResult(*this, !allowed, {seventh.toNext.from, seventh.toNext.to}, position,
                                           position.index + 1, seventh);
    result.definition = definition.arg(optionListText({&option1, &option2, &option2a, &option2ai}));
    if (!allowed)
        result.feedbackItems = shortLineItems(result.notes, position.map);
    return result;
}

bool R_4P17_01::isResolutionAllowed(const Note &seventh, const ChordPosition &position) const
{
    const NoteInterval &motion = seventh.toNext;
    if (option1.isOn() && motion.descends && motion.byStep)
        return true;
    const Chord &chord = *position.chord;
    // The pattern begins one chord back, so the first chord is excluded before it is tried;
    // testChord has already excluded the last one, which keeps the offsets -1 to 1 below within
    // the score map.
    if (option2.isOn() && motion.ascends && motion.byStep && !position.isFirst
        && chord.hasChordAt({{1}, {32}, {2}}, -1)) {
        if (!option2a.isOn())
            return true;
        // All three chords must have this voice a tenth above the bass; a missing bass or voice
        // counts as no tenth.
        bool tenths = true;
        for (int offset : {-1, 0, 1}) {
            const Chord &other = position.map->chords.at(position.index + offset);
            const Note *bass = other.bassNote();
            const Note *voice = other.noteOfVoice(seventh.voice);
            if (!bass || !voice || !NoteInterval(bass->note, voice->note).byTenth)
                tenths = false;
        }
        if (tenths && (!option2ai.isOn() || seventh.isSoprano()))
            return true;
    }
    const ChordStep step = position.next();
    if (!option3.isOn() || !step.second || !seventh.harmony)
        return false;
    // If the next chord holds the note a step below, the seventh could have resolved there and
    // option 3 gives no excuse. In C major the F of G-B-D-F has E below it: C-E-G contains E and
    // ends the test, while D-F-A does not and lets it go on.
    const int stepBelow = seventh.harmony->key.noteNameAfterSteps(seventh.noteName, 1, true);
    if (step.second->memberNames.contains(stepBelow))
        return false;
    if (!option3a.isOn() && !option3b.isOn())
        return true;
    const int rootFrom = rootChordNumber(step.first);
    const int rootTo = rootChordNumber(step.second);
    // Membership and holding are both required, so a seventh kept over a chord it does not belong
    // to is not accepted here.
    if (option3a.isOn() && rootFrom != rootTo && step.second->memberNames.contains(seventh.noteName) && motion.holds)
        return true;
    if (option3b.isOn()) {
        if (rootFrom == rootTo)
            return true;
        // Accepts a seventh chord followed by its own triad: root number 22 maps to 4, so a move
        // from 22 to 4 passes if the second chord has no seventh.
        if (step.first->info.isSeventh && !position.isLast && !step.second->info.isSeventh
            && triadOfSeventh(rootFrom) == rootTo)
            return true;
    }
    return false;
}

int R_4P17_01::triadOfSeventh(int rootChordNumber)
{
    // Several seventh chords can share a triad, as 34, 96 and 100 all give 19, so the table cannot
    // be read backwards.
    static const QHash<int, int> triads{{22, 4}, {30, 13}, {34, 19}, {53, 50}, {96, 19}, {100, 19}};
    return triads.value(rootChordNumber, -1);
}

int R_4P17_01::rootChordNumber(const ChordHarmony *harmony)
{
    return harmony && harmony->info.chord ? harmony->info.chord->rootChordNum : -1;
}

} // namespace TPartWriting

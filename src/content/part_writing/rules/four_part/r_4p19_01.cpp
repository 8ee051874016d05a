/*
 * Looks for cross relations by comparing the notes of a chord with those of the chord after it.
 * Control runs from testChord through testNote to testPair, and results are combined on the way
 * back, pairs into a note and notes into a chord. testPair asks classify which voices hold the two
 * notes and, unless a chord progression settles the matter, lets the option for that case decide.
 * The lower steps read the chord at index + 1 without a check of their own, so they depend on
 * testChord having turned away the last chord.
 */
#include "content/part_writing/rules/four_part/r_4p19_01.h"

#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"
#include "notation/bar/widgets/notation_bar_chord.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P19_01::R_4P19_01()
{
    id = QStringLiteral("4P19.01");
    name = QStringLiteral("Cross Relations");
    type = Type::Resolution;
    description = QStringLiteral("Allow cross relations only in certain circumstances");
    options = {&option1, &option1a, &option1b, &option1c, &option1d, &option1e, &option2};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P19_01", "Cross Relation");
    definition = QCoreApplication::translate("R_4P19_01",
        "Cross relations occur when two notes with the same letter name but different accidentals are "
        "featured in consecutive chords. They are allowed when:%1");
}

namespace {

QString optionText(const CheckBoxOption &option)
{
    return QStringLiteral(" option %1").arg(QStringLiteral("%1: %2").arg(option.key(), option.label));
}

} // namespace

RuleResult R_4P19_01::testChord(const ChordPosition &position) const
{
    if (!position.isValid)
        return notApplicableResult(position.toString());
    if (position.isLast)
        return lastChordResult(position);
    QList<RuleResult> results;
    for (const NotePosition &note : position.notePositions())
        results.append(testNote(note, position));
    return combinePositionItems(position, results);
}

RuleResult R_4P19_01::testNote(const NotePosition &note, const ChordPosition &position) const
{
    if (!note.isValid)
        return notApplicableResult(note.toString());
    const ChordPosition next = position.nextPosition();
    QList<RuleResult> pairs;
    // Compares the note with the full next chord and not just with its own voice, since a cross
    // relation may lie between different voices: four notes against four make sixteen calls of
    // testPair.
    for (const NotePosition &other : next.notePositions())
        pairs.append(testPair(note, other, position));
    RuleResult result = combineRuleResults(pairs, nullptr, note.toString());
    result.errorType = errorType;
    result.errorDesc = errorDesc;
    result.errorTip = errorTip;
    result.definition = definition.arg(
        optionListText({&option1, &option1a, &option1b, &option1c, &option1d, &option1e}));
    const Chord &chord = *position.chord;
    result.barIndex1 = chord.barIndex;
    result.precedingInBar1 = chord.precedingInBar;
    result.ordinalInBar1 = chord.ordinalInBar;
    setSecondPlace(result, *position.map, position.index + 1);
    result.setVoicesFromNotes(*position.map);
    return result;
}

VoiceCrossing::Value R_4P19_01::classify(const NotePosition &first, const NotePosition &second)
{
    const TScaDeg &a = first.note->scoreDegree;
    const TScaDeg &b = second.note->scoreDegree;
    // Both halves are needed: 4 then #4 is a relation, 4 then 4 is a repeated degree, and #4 then
    // b5 differs in degree even though a keyboard plays one key for both.
    if (a.scaleDegree != b.scaleDegree || a.accidental == b.accidental)
        return VoiceCrossing::no_crossing;
    const auto inner = [](const NotePosition &note) { return !note.isFirst && !note.isLast; };
    if ((first.isLast && inner(second)) || (second.isLast && inner(first)))
        return VoiceCrossing::bass_and_inner;
    // This has to precede the outer test below. A bass that goes from 4 to #4 has isLast on both
    // notes and would otherwise count as both_outer, which option1c judges, and not as both_bass,
    // which testPair leaves out.
    if (first.index == second.index)
        return first.isLast ? VoiceCrossing::both_bass : VoiceCrossing::same_voice;
    if ((first.isFirst || first.isLast) && (second.isFirst || second.isLast))
        return VoiceCrossing::both_outer;
    if (!first.isLast && !second.isLast)
        return VoiceCrossing::both_upper;
    return VoiceCrossing::other;
}

bool R_4P19_01::isEnharmonicPivotNext(const ChordPosition &position) const
{
    const ChordPair &here = position.chord->slot->pair;
    const ChordPair &next = position.map->chords.at(position.index + 1).slot->pair;
    if (here.isPair || !next.isPair || !next.first || !next.last)
        return false;
    const ChordLabel first(next.firstHarChord(), next.first->figureKeyMinor ? 2 : 1);
    const ChordLabel second(next.secondHarChord(), next.last->figureKeyMinor ? 2 : 1);
    // The two spellings may stand in either order, so V7 with Ger and Ger with V7 both count.
    return (dominantSeventhPattern.matches(first) && germanSixthPattern.matches(second))
        || (dominantSeventhPattern.matches(second) && germanSixthPattern.matches(first));
}

RuleResult R_4P19_01::testPair(const NotePosition &first, const NotePosition &second,
                               const ChordPosition &position) const
{
    const VoiceCrossing::Value crossing = classify(first, second);
    if (crossing == VoiceCrossing::no_crossing)
        return notApplicableResult();
    if (crossing == VoiceCrossing::both_bass)
        return notApplicableResult(QStringLiteral(" ignore bass crossings"));

    RuleResult result;
    result.notes = {first.note->note, second.note->note};
    result.errorType = errorType;
    result.errorDesc = errorDesc;
    result.errorTip = errorTip;
    result.definition = definition;
    // Status 1 means allowed and 2 a finding; only a finding gets arrows. The lambda writes into
    // the shared result and returns a copy, so each branch below can end with it.
    const auto decide = [&](bool allowed, const QString &message, const QString &annotation) {
        result.status = allowed ? 1 : 2;
        result.message = message;
        if (!allowed)
            result.feedbackItems = labelledArrowLineItems(result.notes, position.map, annotation);
        return result;
    };
    // Comes before the option1 test, so the progression from bII6 to V passes even when option1 is
    // off.
    if (option2.isOn() && position.chord->matchesSequence(neapolitanToDominantPatterns, 0))
        return decide(true, QString(), QString());
    if (!option1.isOn())
        return decide(false, optionText(option1), id);
    // Settled before the voices matter: with 1e on, even a relation between the outer parts passes
    // while 1c is off.
    if (option1e.isOn() && isEnharmonicPivotNext(position))
        return decide(true, QString(), QString());
    const CheckBoxOption *governing = nullptr;
    switch (crossing) {
    case VoiceCrossing::bass_and_inner:
        governing = &option1a;
        break;
    case VoiceCrossing::same_voice:
        governing = &option1b;
        break;
    case VoiceCrossing::both_outer:
        governing = &option1c;
        break;
    case VoiceCrossing::both_upper:
        governing = &option1d;
        break;
    default:
        return decide(false, QStringLiteral(" 4P19.01 undefined"), id);
    }
    // The option's text becomes the message whether the pair passes or fails. Alto 4 against tenor
    // #4 is both_upper, so option1d decides; with it off the status is 2.
    return decide(governing->isOn(), optionText(*governing), QString());
}

} // namespace TPartWriting

/*
 * Grades an answer event against the correct one by beams and flag, by rhythm and pitches, or by
 * highlighting. The tally or context passed in carries the options and collects the running
 * counts, so one object can serve a series of events. EventCompare leaves the pitches to
 * NotesCompare in editable-only mode and otherwise compares the chords itself. Mismatches can also
 * be coloured on the answer event or its notes, while the correct event is only read.
 */
#include "notation/symbols/notation_event.h"

#include "notation/model/notation_compare_context.h"
#include "notation/symbols/notation_event_colors.h"
#include "widget/drill/tapping.h"

#include <QtCore/QDebug>

#include <algorithm>

bool TNotationEvent::BeamCompare(const TNotationEvent &correct, const TNotationEvent *previous, BeamTally &tally)
{
    if (notes.IsEmpty() && !rest)
        return true;
    bool result = true;
    if (tailDraw != correct.tailDraw) {
        if (tally.mark)
            tailHighlight = true;
        result = false;
    }
    bool beamed = false;
    bool correctBeamed = false;
    for (int level = 0; level < 3; ++level) {
        // A full beam from the previous event was already judged as that event's right side, so
        // the left side is skipped here. Otherwise one wrong join would count against both events.
        const bool joinedFromPrevious = previous
                                        && previous->beams[1][level].style == TNotationBeamStyleNS::BeamFull;
        for (int side = joinedFromPrevious ? 1 : 0; side < 2; ++side) {
            const int mine = beams[side][level].style;
            const int theirs = correct.beams[side][level].style;
            beamed = beamed || mine != 0;
            correctBeamed = correctBeamed || theirs != 0;
            if (mine != theirs) {
                if (tally.mark)
                    beams[side][level].color = TNotationBeamColorNS::BeamHighlight;
                result = false;
            }
        }
    }
    if (tally.mark && !result && !notes.IsEmpty()) {
        color = QColor(Qt::red);
        highlighted = true;
    }
    // An event raises exactly one counter. If the correct event has neither flag nor beam and the
    // answer has a flag, that is unexpected; if the correct event has a flag and the answer a
    // beam, it is mismatched.
    if (correct.tailDraw || correctBeamed) {
        if (result)
            ++tally.matched;
        else
            ++tally.mismatched;
    } else if (tailDraw || beamed) {
        ++tally.unexpected;
    } else {
        ++tally.matched;
    }
    return result;
}

bool TNotationEvent::EventCompare(const TNotationEvent &correct, TNotationCompareContext &context)
{
    // Tuplet bases of -1 and 0 count as equal, but the left and right counts must still agree.
    const bool rhythmMatch = duration == correct.duration && dotCount == correct.dotCount && rest == correct.rest
                             && (tupletBase == correct.tupletBase || (tupletBase <= 0 && correct.tupletBase <= 0))
                             && tupletLeft == correct.tupletLeft && tupletRight == correct.tupletRight
                             && tieOut == correct.tieOut && tieIn == correct.tieIn;
    bool mismatchFound = !rhythmMatch;
    if (!rhythmMatch && !context.ignoreFirstNote)
        ++context.rhythmErrors;

    bool result = false;
    if (context.rhythmOnly) {
        result = rhythmMatch;
    } else if (context.editableOnly) {
        // A wrong pitch does not set mismatchFound in this mode, because NotesCompare marks wrong
        // notes singly; a wrong rhythm still marks the whole event.
        bool ok = rhythmMatch;
        NotesCompare(&correct, context, ok, rhythmMatch);
        result = ok;
    } else if (rhythmMatch) {
        if (IsRest()) {
            result = true;
        } else {
            result = notes.Count() == correct.notes.Count();
            // Notes are paired by index, so both chords must be in the same order. The equal count
            // keeps the index inside the correct chord.
            for (int i = 0; result && i < notes.Count(); ++i)
                result = notes.Item(i)->Compare(*correct.notes.Item(i), context);
            if (!result) {
                mismatchFound = true;
                if (!context.ignoreFirstNote)
                    ++context.pitchErrors;
            }
        }
    }
    if (!result && mismatchFound && context.markErrors)
        HighlightSet(true, true, context.markColor, nullptr);
    if (!result && context.ignoreFirstNote)
        qDebug() << "EventCompare: ignoreFirstNote true, but result false?";
    return result;
}

bool TNotationEvent::HighlightCompare(const TNotationEvent &correct, HighlightTally &tally)
{
    if (notes.IsEmpty() && !rest)
        return true;
    if (tally.perNote) {
        if (notes.Count() != correct.notes.Count()) {
            tally.failed = true;
            return false;
        }
        bool result = true;
        for (int i = 0; i < notes.Count(); ++i) {
            const bool expected = correct.notes.Item(i)->highlighted;
            if (expected)
                ++tally.expected;
            if (notes.Item(i)->highlighted != expected) {
                if (expected)
                    ++tally.missed;
                else
                    ++tally.extra;
                result = false;
            }
        }
        return result;
    }
    if (correct.highlighted)
        ++tally.expected;
    // Agreement on a highlighted event gets the on-time colour even when tally.mark is off; that
    // flag governs mismatches only.
    if (highlighted == correct.highlighted) {
        if (highlighted)
            HighlightSet(true, true, notationTapResultColor(Tapping::Tap_OnTime), nullptr);
        return true;
    }
    if (correct.highlighted)
        ++tally.missed;
    else
        ++tally.extra;
    if (tally.mark)
        HighlightSet(true, true, notationTapResultColor(correct.highlighted ? Tapping::Tap_Early : Tapping::Tap_Extra),
                     nullptr);
    return false;
}

int TNotationEvent::NotesCompare(const TNotationEvent *correct, TNotationCompareContext &context, bool &ok,
                                 bool rhythmMatched)
{
    const int a = rest ? 0 : notes.Count();
    const int b = (!correct || correct->rest) ? 0 : correct->notes.Count();
    if (a == 0 && !rest)
        return 0;
    int matched = 0;
    int asked = 0;
    int fixed = 0;
    for (int i = 0; i < a; ++i) {
        TNotationNote *note = notes.Item(i);
        if (context.editableOnly && !note->editable) {
            ++fixed;
            continue;
        }
        ++asked;
        if (correct && correct->notes.CompareAny(*note, context)) {
            ++matched;
        } else {
            ok = false;
            if (context.markErrors)
                note->HighlightSet(true, true, context.markColor, nullptr);
        }
    }
    // Fixed notes use up part of the correct chord. With three correct notes, one fixed note and
    // two editable ones of which one is right, expected is 2 and matched 1; scoring per note then
    // adds 2 to the total and 1 to the errors.
    const int expected = std::max(b - fixed, 0);
    if (ok)
        ok = matched == expected;
    const int c = std::max(asked, expected);
    const int counted = context.scoreContentPerNote ? c : 1;
    context.pitchesTotal += counted;
    // ok may arrive false from a rhythm mismatch. Scoring per note then still adds only the
    // unmatched notes, possibly 0, and scoring per event adds nothing, so the rhythm is not
    // charged again as a pitch.
    if (!ok) {
        if (context.scoreContentPerNote)
            context.pitchErrors += c - matched;
        else if (rhythmMatched)
            context.pitchErrors += 1;
    }
    return counted;
}

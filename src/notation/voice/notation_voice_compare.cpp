/*
 * Scores an answer voice against a question voice by beams, events or highlights, and turns a
 * voice into MIDI play lists or play strings and back. The voice a comparison is called on is the
 * answer, the argument is the question, and the counts add up in the result object, which is not
 * reset here. EventCompare has TimingList reduce both voices to timed entries, then pairs the
 * entries by offset. The play string methods go through a TMidiPlayList, and loading ends with
 * GapsCompute so that the new events have their gaps.
 */
#include "notation/voice/notation_voice.h"

#include "notation/symbols/notation_event_colors.h"
#include "sound/midi/midi_play_list.h"
#include "widget/drill/tapping.h"

#include <QtCore/QDebug>

#include <cmath>

namespace {

constexpr double timingTolerance = 0.0000001;

// Offsets can be running sums of fractional tuplet lengths, so two equal rhythms may differ in the
// last bits and an exact test would part them.
bool sameTime(double a, double b)
{
    return std::fabs(a - b) <= timingTolerance;
}

} // namespace

// A missing question or a different event count fails before the tally is touched. After that a
// mismatch does not stop the loop, so the tally takes in each pair of events.
bool TNotationVoice::BeamCompare(const TNotationVoice *question, TNotationBeamCompareResult &result)
{
    if (!question || question->Count() != Count())
        return false;
    result.tally.mark = result.markDifferences;
    bool equal = true;
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *previous = i > 0 ? Event(i - 1) : nullptr;
        if (!Event(i)->BeamCompare(*question->Event(i), previous, result.tally))
            equal = false;
    }
    return equal;
}

bool TNotationVoice::EventCompare(const TNotationVoice *question, TNotationCompareResult &result)
{
    QList<TNotationEventTiming> answers;
    QList<TNotationEventTiming> questions;
    const int a = TimingList(answers, result);
    const int b = Count();
    int c = 0;
    if (question) {
        c = question->TimingList(questions, result);
        // Without editableOnly, b - a is the number of answer events that TimingList skipped for
        // having neither note nor rest, and the question's count is lowered by as many. With 5
        // answer events, one of them empty, and 5 question events, c = 5 + 4 - 5 = 4.
        if (!result.editableOnly && b - a < question->Count())
            c = question->Count() + a - b;
    }
    // The total takes the larger of the two counts. Only missing events are charged here; surplus
    // ones are charged in the loop below if they find no partner.
    if (a < c) {
        result.rhythmErrors += c - a;
        result.eventsTotal += c;
    } else {
        result.eventsTotal += a;
    }
    bool ok = a == c;

    // With no answer entry there is nothing to colour on this side, so the question's own events
    // are marked.
    if (answers.isEmpty() && question && result.markErrors) {
        for (int i = 0; i < question->Count(); ++i)
            question->Event(i)->HighlightSet(true, true, result.markColor, nullptr);
    }

    bool questionsLogged = false;
    for (TNotationEventTiming &answer : answers) {
        if (answer.count <= 0)
            continue;
        const bool pitchMode = result.comparePitches && !result.rhythmOnly;
        TNotationEventTiming *match = nullptr;
        for (TNotationEventTiming &candidate : questions) {
            if (candidate.count <= 0 || !sameTime(candidate.offset, answer.offset))
                continue;
            // In pitch mode the offset alone makes a pair. Otherwise rest, ties and length must
            // agree too, so an eighth given for a quarter at the same offset finds no match and
            // becomes a rhythm error.
            if (!pitchMode
                && (candidate.rest != answer.rest || candidate.tiedToNext != answer.tiedToNext
                    || candidate.tiedFromPrevious != answer.tiedFromPrevious
                    || !sameTime(candidate.length, answer.length)))
                continue;
            match = &candidate;
            break;
        }
        // An entry that is not scored still claims its partner, or the last loop would charge the
        // partner's notes as missed.
        if (!answer.counted) {
            result.ignoreFirstNote = false;
            if (match)
                match->matched = true;
            continue;
        }
        if (match && match->counted) {
            // A rest passed over here leaves its partner unclaimed. If the partner is a note, the
            // last loop of a pitch comparison charges its notes.
            if (!result.rhythmOnly && (result.restsSeparate || !answer.rest)) {
                match->matched = true;
                if (!Event(answer.index)->EventCompare(*question->Event(match->index), result))
                    ok = false;
            }
        } else {
            // The first-note allowance waives the charge only: the event is still coloured and the
            // voice still fails.
            if (!result.ignoreFirstNote) {
                result.rhythmErrors += answer.count;
                if (pitchMode && !answer.rest) {
                    result.pitchesTotal += answer.editableNotes;
                    result.pitchErrors += answer.editableNotes;
                }
            }
            if (result.markErrors) {
                for (int k = 0; k < answer.count; ++k)
                    Event(answer.index + k)->HighlightSet(true, true, result.markColor, nullptr);
            }
            if (!questionsLogged) {
                qDebug() << "Voice.EventCompare duration mismatch;  question items:";
                for (const TNotationEventTiming &item : questions) {
                    qDebug() << item.index << item.offset << item.length << item.rest << item.tiedToNext
                             << item.tiedFromPrevious << item.counted;
                }
                questionsLogged = true;
            }
            qDebug() << "Voice.EventCompare duration mismatch;  answer item: " << answer.index << answer.offset
                     << answer.length << answer.rest << answer.tiedToNext << answer.tiedFromPrevious
                     << answer.counted;
            ok = false;
        }
        // The allowance covers one entry at most, and takes it out of the total whether it matched
        // or not.
        if (result.ignoreFirstNote) {
            result.eventsTotal -= 1;
            result.ignoreFirstNote = false;
        }
    }
    if (result.comparePitches && !result.rhythmOnly) {
        for (const TNotationEventTiming &item : questions) {
            if (!item.matched && !item.rest && item.count > 0) {
                result.pitchesTotal += item.editableNotes;
                result.pitchErrors += item.editableNotes;
            }
        }
    }
    return ok;
}

bool TNotationVoice::HighlightCompare(const TNotationVoice *question, TNotationHighlightCompareResult &result)
{
    if (!question || question->Count() != Count()) {
        result.mismatch = true;
        return false;
    }
    bool ok = true;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *answer = Event(i);
        const TNotationEvent *expected = question->Event(i);
        if (answer->NoteCount() == 0 && !answer->rest)
            continue;
        if (result.compareNotes) {
            // Unequal chords end the whole comparison, so the counts then cover only the events
            // before this one and the mismatch flag has to be read first.
            if (answer->NoteCount() != expected->NoteCount()) {
                result.mismatch = true;
                return false;
            }
            for (int n = 0; n < answer->NoteCount(); ++n) {
                const bool wanted = expected->NoteAt(n)->highlighted;
                if (wanted)
                    ++result.expected;
                if (answer->NoteAt(n)->highlighted != wanted) {
                    if (wanted)
                        ++result.missed;
                    else
                        ++result.extra;
                    ok = false;
                }
            }
            continue;
        }
        if (expected->highlighted)
            ++result.expected;
        if (answer->highlighted == expected->highlighted) {
            if (answer->highlighted)
                answer->HighlightSet(true, true, notationTapResultColor(Tapping::Tap_OnTime), nullptr);
            continue;
        }
        if (expected->highlighted)
            ++result.missed;
        else
            ++result.extra;
        // A highlight not given shows in the colour of an early tap, as in the event comparison.
        if (result.markResults)
            answer->HighlightSet(
                true, true, notationTapResultColor(expected->highlighted ? Tapping::Tap_Early : Tapping::Tap_Extra),
                nullptr);
        ok = false;
    }
    return ok;
}

void TNotationVoice::PlayNotesGet(TMidiPlayList &list, int minLength) const
{
    for (int i = 0; i < Count(); ++i)
        Event(i)->PlayNotesGet(list);
    // Pads the list up to minLength: a voice ending at 7200 with a minLength of 9600 gets 2400
    // ticks of rest. Zero asks for no padding.
    const int end = EndOffset();
    if (minLength > 0 && end < minLength)
        list.addRestTicks(minLength - end);
}

// Appends the entries from first to last to the events already in the voice and returns the index
// of the first entry not read.
int TNotationVoice::PlayNotesLoad(const TMidiPlayList &list, int first, int last, int stemDirection)
{
    this->stemDirection = stemDirection;
    int k = first;
    while (k <= last && k < list.size()) {
        const TMidiPlayNote &entry = list.at(k);
        if (entry.callBack) {
            ++k;
            continue;
        }
        int chordEnd = k;
        if (!entry.rest && entry.noteName != TNoteNameNS::nnNone && entry.duration == 0) {
            // A note of duration 0 sounds together with the entry after it, and the first entry
            // with a length closes the chord. Durations 0, 0, 2400 from k on give chordEnd = k +
            // 2, one event of three notes.
            while (chordEnd < last && chordEnd + 1 < list.size() && list.at(chordEnd).duration == 0)
                ++chordEnd;
        }
        auto *event = new TNotationEvent;
        k = event->PlayNotesLoad(list, k, chordEnd, stemDirection);
        Append(event);
    }
    GapsCompute();
    return k;
}

void TNotationVoice::PlayNotesLoadAll(const TMidiPlayList &list, int stemDirection)
{
    // An empty list gives last = -1: nothing is appended, but the stem direction is still set.
    PlayNotesLoad(list, 0, int(list.size()) - 1, stemDirection);
}

QString TNotationVoice::PlayStringGet() const
{
    TMidiPlayList list;
    PlayNotesGet(list, 0);
    return list.toNoteString(false);
}

void TNotationVoice::PlayStringLoad(const QString &text, int stemDirection)
{
    PlayNotesLoadAll(PlayStringList(text), stemDirection);
}

TMidiPlayList TNotationVoice::PlayStringList(const QString &text)
{
    TMidiPlayList list;
    // A note of a play string takes at least two characters with its separator.
    list.reserve(text.size() / 2 + 1);
    list.appendNoteString(text, true);
    for (TMidiPlayNote &entry : list)
        entry.channel = 1;
    return list;
}

// Lists the events that hold a note or a rest and returns how many are scored. That number is
// taken before rests are merged, so it can exceed the list's size.
int TNotationVoice::TimingList(QList<TNotationEventTiming> &list, const TNotationCompareResult &result) const
{
    list.clear();
    list.reserve(Count());
    double sum = 0;
    int counted = 0;
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        if (event->NoteCount() == 0 && !event->rest)
            continue;
        TNotationEventTiming entry;
        entry.index = i;
        // Outside editableOnly the offset is the sum of the lengths so far, so gaps and empty
        // events do not shift what follows.
        entry.offset = result.editableOnly ? double(event->offset) : sum;
        entry.length = event->DurationReal(true);
        entry.rest = event->IsRest();
        entry.tiedToNext = event->tieOut;
        entry.tiedFromPrevious = event->tieIn;
        entry.counted = result.editableOnly ? event->editable : true;
        entry.editableNotes = event->EditableNoteCount();
        entry.gap = event->barOffsetMin > 0 && event->gapBefore > 0 ? event->gapBefore : 0;
        sum += entry.length;
        if (entry.counted)
            ++counted;
        list.append(entry);
    }
    if (!result.restsSeparate) {
        // Folds a run of scored rests without gaps into its first entry. Rests of 2400, 1200 and
        // 1200 become one entry of length 4800 standing for three events; i stays put after a
        // removal so that the next rest meets the same entry.
        for (int i = 1; i < list.size();) {
            TNotationEventTiming &previous = list[i - 1];
            const TNotationEventTiming &entry = list.at(i);
            if (entry.rest && entry.counted && entry.gap == 0 && previous.rest && previous.counted) {
                previous.count += 1;
                previous.length += entry.length;
                list.removeAt(i);
            } else {
                ++i;
            }
        }
    }
    return counted;
}

/*
 * Grades an answer part against a correct part, adding totals and errors to a shared
 * TNotationCompareContext and highlighting what is wrong in the answer. Rhythm is compared measure
 * by measure. Pitch works on flat event sequences gathered from one voice, over the whole part or
 * one bar at a time, and pairs them strictly by position. The context then selects either a
 * comparison of the notes in each pair or one that also checks the melodic intervals between pairs
 * and adds feedback lines. Beams and highlights are compared separately, each with its own tally.
 */
#include "notation/part/notation_part_compare.h"

#include "content/music/interval.h"
#include "content/music/note_name.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_compare_context.h"
#include "notation/model/notation_logging.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/voice/notation_voice.h"
#include "widget/skin/skinning.h"

#include <QtCore/QList>

#include <algorithm>

namespace {

// Skin colour of the lines that join two notes whose interval is wrong.
constexpr int IntervalLineColorRole = 3;

// One event of a pitch sequence with its address in the answer score.
struct PitchedEvent
{
    // Borrowed from the voice it was found in, so a sequence must not outlive the measures it was
    // built from.
    TNotationEvent *event = nullptr;
    TNotationNoteIndexes address;
};

using PitchSequence = QList<PitchedEvent>;

// Turns a missing measure and an index outside 0 to VoiceCount() - 1 into null, so callers can
// treat "no such bar" and "no such voice" alike.
TNotationVoice *voiceOf(const TNotationMeasure *measure, int voiceIndex)
{
    if (!measure || voiceIndex < 0 || voiceIndex >= measure->VoiceCount())
        return nullptr;
    return measure->VoiceAt(voiceIndex);
}

bool hasNotes(const TNotationEvent *event)
{
    return !event->rest && event->NoteCount() > 0;
}

// With editableOnly set, notes given to the pupil in advance are neither counted nor marked;
// without it every note is assessed.
bool isAssessed(const TNotationNote *note, const TNotationCompareContext &context)
{
    return note->editable || !context.editableOnly;
}

bool intervalMode(const TNotationCompareContext &context)
{
    return context.octavesAssess && context.octavesUseIntervals;
}

// Appends one measure's events to the end of the sequence, so calling it for successive measures
// joins the bars into one run. A missing voice adds nothing, which moves the later events of that
// sequence forward in the pairing.
void sequenceAppend(PitchSequence &sequence, const TNotationMeasure *measure, int partIndex, int measureIndex,
                    int voiceIndex, const TNotationCompareContext &context)
{
    const TNotationVoice *voice = voiceOf(measure, voiceIndex);
    if (!voice)
        return;
    // The interval mode keeps rests and empty events: they break the chain of intervals.
    const bool keepSilent = context.includeRests || intervalMode(context);
    for (int i = 0; i < voice->Count(); ++i) {
        TNotationEvent *event = voice->Event(i);
        if (!event->editable && context.editableOnly)
            continue;
        if (!keepSilent && !hasNotes(event))
            continue;
        PitchedEvent entry;
        entry.event = event;
        entry.address.partIndex = partIndex;
        entry.address.measureIndex = measureIndex;
        entry.address.voiceIndex = voiceIndex;
        // The index within the voice, not within the sequence: if event 1 is filtered out, the
        // entries carry 0 and 2. Feedback lines need this to find the event in the score again.
        entry.address.eventIndex = i;
        sequence.append(entry);
    }
}

// Every assessed note of the event counts as a wrong pitch; returns how many there were.
int wrongNotesCount(TNotationEvent *event, TNotationCompareContext &context, bool mark)
{
    if (!hasNotes(event))
        return 0;
    int count = 0;
    for (int j = 0; j < event->NoteCount(); ++j) {
        TNotationNote *note = event->NoteAt(j);
        if (!isAssessed(note, context))
            continue;
        ++count;
        if (mark && context.markErrors)
            note->HighlightSet(true, true, context.markColor, nullptr);
    }
    context.pitchesTotal += count;
    return count;
}

// Compares one step of the answer with the same step of the correct part. Both must have a named
// interval and the same direction, so a third up never matches a third down, even under
// enharmonic.
bool intervalsAgree(const TNotationNote &answerFrom, const TNotationNote &answerTo, const TNotationNote &correctFrom,
                    const TNotationNote &correctTo, bool enharmonic)
{
    int answerDirection = 0;
    int correctDirection = 0;
    const int answer = melodicInterval(answerFrom.noteName, answerTo.noteName, answerFrom.octave, answerTo.octave,
                                       answerDirection);
    const int correct = melodicInterval(correctFrom.noteName, correctTo.noteName, correctFrom.octave,
                                        correctTo.octave, correctDirection);
    if (answer < 0 || correct < 0 || answerDirection != correctDirection)
        return false;
    // Spelling counts here: C to E flat is a minor third and C to D sharp an augmented second, so
    // they differ. The enharmonic branch below compares the distance in NoteNum instead, and there
    // the two agree.
    if (!enharmonic)
        return answer == correct;
    return qAbs(answerTo.NoteNum() - answerFrom.NoteNum()) == qAbs(correctTo.NoteNum() - correctFrom.NoteNum());
}

// Builds the line between two successive answer events. Both ends use the same note index because
// chord notes are paired by index. The id follows the list length, so with three items already
// present the new one is "interval4"; it stays unique as long as the list only grows.
TNotationFeedbackItem intervalMark(const TNotationNoteIndexes &from, const TNotationNoteIndexes &to, int note,
                                   int listCount)
{
    TNotationFeedbackItem item;
    item.id = QStringLiteral("interval%1").arg(listCount + 1);
    item.itemType = TNotationFeedbackKindNS::KindLineBetweenNotes;
    item.start = from;
    item.start.noteIndex = note;
    item.end = to;
    item.end.noteIndex = note;
    item.color = TSkinning::color(IntervalLineColorRole);
    item.lineType = TNotationLineStyleNS::LineSolid;
    item.arrowsType = TNotationFeedbackEndsNS::EndsEndOnly;
    return item;
}

// Pairs the sequences by position and compares the melodic intervals between
// successive pairs as well as the pitch classes. Bar by bar, a correct chord larger than
// the answer's costs only the answer's notes, and wrong notes count only when pitches
// count per note.
bool intervalsCompare(const PitchSequence &answers, const PitchSequence &corrects, TNotationCompareContext &context,
                      TNotationFeedbackItemList &feedback, bool byBars)
{
    context.octavesSameStructure = false;
    context.eventsTotal += int(corrects.size());
    bool result = true;
    int noteErrors = 0;
    int intervalErrors = 0;
    // While it is not -1, both events at this position have notes, and equally many of them. The
    // interval check relies on this to index all four chords with the same j.
    qsizetype previous = -1; // the position of the previous pair of the chain; -1 when broken

    for (qsizetype k = 0; k < corrects.size(); ++k) {
        TNotationEvent *c = corrects.at(k).event;
        TNotationEvent *a = k < answers.size() ? answers.at(k).event : nullptr;
        // Where the correct part rests, each assessed note of the answer is an error. An answer
        // that also rests, or has already ended, costs nothing, but the chain is broken in every
        // case, so no interval is measured across the rest.
        if (c->rest) {
            if (a && hasNotes(a)) {
                const int wrong = wrongNotesCount(a, context, true);
                noteErrors += wrong;
                if (wrong > 0)
                    result = false;
            }
            previous = -1;
            continue;
        }
        // An empty correct event breaks the chain only when the answer has notes there. If both
        // are silent, previous keeps pointing at the last sounding pair and the next interval is
        // measured from that one.
        if (!hasNotes(c)) {
            if (a && hasNotes(a)) {
                const int wrong = wrongNotesCount(a, context, true);
                noteErrors += wrong;
                if (wrong > 0)
                    result = false;
                previous = -1;
            }
            continue;
        }
        if (!a || !hasNotes(a)) {
            // Every note the answer should have had is missing.
            const int missing = wrongNotesCount(c, context, false);
            noteErrors += missing;
            if (missing > 0)
                result = false;
            if (a && a->rest && context.markErrors)
                a->HighlightSet(true, true, context.markColor, nullptr);
            previous = -1;
            continue;
        }
        // Chords of different size cannot be paired note by note, so all assessed notes of the
        // answer are wrong. With all notes editable, 2 notes against 4 give 2 errors plus a
        // shortfall of 2 over the whole part, but only 2 bar by bar; 3 against 2 give 3, as a
        // negative shortfall is ignored.
        if (a->NoteCount() != c->NoteCount()) {
            const int wrong = wrongNotesCount(a, context, true);
            noteErrors += wrong;
            if (!byBars) {
                const int shortfall = c->EditableNoteCount() - a->EditableNoteCount();
                if (shortfall > 0) {
                    context.pitchesTotal += shortfall;
                    noteErrors += shortfall;
                }
            }
            result = false;
            previous = -1;
            continue;
        }

        // Intervals are only defined between chords of equal size. After a two-note chord, a
        // single note starts a new chain: its pitch is still compared, but no interval into it is.
        if (previous >= 0) {
            const TNotationEvent *pa = answers.at(previous).event;
            const TNotationEvent *pc = corrects.at(previous).event;
            if (pa->NoteCount() != a->NoteCount() || pc->NoteCount() != c->NoteCount())
                previous = -1;
        }
        for (int j = 0; j < a->NoteCount(); ++j) {
            TNotationNote *answerNote = a->NoteAt(j);
            if (!isAssessed(answerNote, context))
                continue;
            ++context.pitchesTotal;
            const TNotationNote *correctNote = c->NoteAt(j);
            if (!answerNote->Compare(*correctNote, context)) {
                ++noteErrors;
                result = false;
                if (context.markErrors)
                    answerNote->HighlightSet(true, true, context.markColor, nullptr);
            }
            // The pitch check above also applies to the first pair of a chain; only the interval
            // needs a predecessor.
            if (previous < 0)
                continue;
            const PitchedEvent &answerFrom = answers.at(previous);
            const TNotationEvent *correctFrom = corrects.at(previous).event;
            if (!intervalsAgree(*answerFrom.event->NoteAt(j), *answerNote, *correctFrom->NoteAt(j), *correctNote,
                                context.enharmonic)) {
                ++intervalErrors;
                result = false;
                feedback.append(intervalMark(answerFrom.address, answers.at(k).address, j, int(feedback.size())));
            }
        }
        // The chain continues from a pair even if its pitches were wrong, so the next interval is
        // measured from the note the pupil actually wrote.
        previous = k;
    }

    // Answer events beyond the end of the correct sequence have no partner, so their assessed
    // notes are all wrong. Extra rests cost nothing.
    for (qsizetype k = corrects.size(); k < answers.size(); ++k) {
        const int extra = wrongNotesCount(answers.at(k).event, context, true);
        noteErrors += extra;
        if (extra > 0)
            result = false;
    }

    // Only the score is relieved here: result stays false for the wrong notes already found, and
    // interval errors still count.
    if (byBars && !context.scoreContentPerNote)
        noteErrors = 0;
    // One wrong stretch of notes breaks the intervals into and out of it: count the notes.
    if (noteErrors > 0 && intervalErrors == noteErrors + 1)
        context.pitchErrors += noteErrors;
    else
        context.pitchErrors += std::max(noteErrors, intervalErrors);
    return result;
}

// Pairs the sequences by position and compares the notes of each pair. Bar by bar,
// correct events beyond the answer cost a pitch error only when pitches count per note.
bool pitchesCompare(const PitchSequence &answers, const PitchSequence &corrects, TNotationCompareContext &context,
                    bool byBars)
{
    bool result = true;
    // Runs over the answer first, passing null as partner once the correct sequence has ended; the
    // second loop then picks up correct events that the answer never reached.
    for (qsizetype k = 0; k < answers.size(); ++k) {
        TNotationEvent *a = answers.at(k).event;
        const TNotationEvent *c = k < corrects.size() ? corrects.at(k).event : nullptr;
        bool ok = true;
        a->NotesCompare(c, context, ok, true);
        if (!ok)
            result = false;
        if (a->rest && c && !c->rest)
            a->HighlightSet(true, true, context.markColor, nullptr);
    }
    for (qsizetype k = answers.size(); k < corrects.size(); ++k) {
        const TNotationEvent *c = corrects.at(k).event;
        if (!hasNotes(c))
            continue;
        int assessed = 0;
        for (int j = 0; j < c->NoteCount(); ++j) {
            if (isAssessed(c->NoteAt(j), context))
                ++assessed;
        }
        if (assessed == 0)
            continue;
        // A missing chord of three assessed notes always adds 3 to the total and fails the
        // comparison. It costs 3 errors when scoring per note, otherwise 1 over the whole part and
        // 0 bar by bar.
        context.pitchesTotal += assessed;
        result = false;
        if (context.scoreContentPerNote)
            context.pitchErrors += assessed;
        else if (!byBars)
            context.pitchErrors += 1;
    }
    return result;
}

bool sequencesCompare(const PitchSequence &answers, const PitchSequence &corrects, TNotationCompareContext &context,
                      TNotationFeedbackItemList &feedback, bool byBars)
{
    if (intervalMode(context))
        return intervalsCompare(answers, corrects, context, feedback, byBars);
    return pitchesCompare(answers, corrects, context, byBars);
}

} // namespace

// Differing measure counts fail at once and leave the tally untouched. Otherwise the loop goes on
// after a failing measure, so the later measures are tallied too.
bool TNotationPart::BeamCompare(TNotationPart *correct, int voiceIndex, BeamTally &tally)
{
    if (!correct || correct->MeasureCount() != MeasureCount())
        return false;
    bool result = true;
    for (int i = 0; i < MeasureCount(); ++i) {
        TNotationBeamCompareResult compare;
        compare.markDifferences = tally.mark;
        // The running tally goes into each measure's comparison and is taken back afterwards;
        // without both copies the counts would not add up over the part.
        compare.tally = tally;
        if (!MeasureAt(i)->Voice(voiceIndex)->BeamCompare(correct->MeasureAt(i)->Voice(voiceIndex), compare))
            result = false;
        tally = compare.tally;
    }
    return result;
}

bool TNotationPartList::BeamCompareAny(TNotationPart *part, int voiceIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        TNotationPart *candidate = Part(i);
        if (candidate->MeasureCount() != part->MeasureCount())
            continue;
        // A fresh tally for each candidate, since one that fails must leave no counts behind for
        // the next.
        BeamTally tally;
        tally.mark = false;
        if (part->BeamCompare(candidate, voiceIndex, tally))
            return true;
    }
    return false;
}

// Walks the measures of the answer. A differing measure count makes the result false from the
// start, yet the measures present are still compared so that their errors are counted.
bool TNotationPart::EventCompare(int answerVoice, TNotationPart *correct, int correctVoice,
                                 TNotationCompareContext &context)
{
    const int correctCount = correct ? correct->MeasureCount() : 0;
    bool result = correctCount == MeasureCount();
    for (int i = 0; i < MeasureCount(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        TNotationVoice *expected = i < correctCount ? voiceOf(correct->MeasureAt(i), correctVoice) : nullptr;
        if (TNotationVoice *voice = voiceOf(measure, answerVoice)) {
            if (!voice->EventCompare(expected, context))
                result = false;
            continue;
        }
        if (!expected)
            continue;
        // The whole bar of the answer is missing.
        context.eventsTotal += expected->Count();
        // Each event of the missing bar is both expected and wrong: a bar of four events adds 4 to
        // eventsTotal and 4 to rhythmErrors. Pitches are added only if they are assessed and
        // scored per note.
        context.rhythmErrors += expected->Count();
        if (!context.rhythmOnly && context.scoreContentPerNote) {
            context.pitchesTotal += expected->EditableNoteCount();
            context.pitchErrors += expected->EditableNoteCount();
        }
        // A measure with no voices has no event to highlight, so its bar rest is coloured instead.
        if (measure->VoiceCount() == 0) {
            measure->barRestHighlight = true;
            measure->barRestHighlightColor = context.markColor;
        }
        result = false;
    }
    qCDebug(lcNotationPart) << "Part.EventCompare:" << result << "events" << context.eventsTotal << "+ pitches"
                            << context.pitchesTotal << "rhythm" << context.rhythmErrors << "pitch"
                            << context.pitchErrors;
    return result;
}

// Joins all bars into one sequence before pairing, so bar lines play no part. One event left out
// shifts every later pair, not just those in its own bar. Correct events carry the answer's part
// index as well, but feedback lines take their addresses from the answer.
bool TNotationPart::EventComparePitch(TNotationFeedbackItemList &feedback, int answerPartIndex, int answerVoice,
                                      TNotationPart *correct, int correctVoice, TNotationCompareContext &context)
{
    PitchSequence answers;
    PitchSequence corrects;
    for (int i = 0; i < MeasureCount(); ++i)
        sequenceAppend(answers, MeasureAt(i), answerPartIndex, i, answerVoice, context);
    const int correctCount = correct ? correct->MeasureCount() : 0;
    for (int i = 0; i < correctCount; ++i)
        sequenceAppend(corrects, correct->MeasureAt(i), answerPartIndex, i, correctVoice, context);

    if (intervalMode(context))
        context.eventsTotal = 0; // the interval mode counts the correct sequence afresh
    const bool result = sequencesCompare(answers, corrects, context, feedback, false);
    qCDebug(lcNotationPart) << "Part.EventComparePitch:" << result << "events" << context.eventsTotal
                            << "+ pitches" << context.pitchesTotal << "pitch" << context.pitchErrors;
    return result;
}

// Pairs afresh in each bar, so a left-out event disturbs only the rest of its own bar.
bool TNotationPart::EventComparePitchBars(TNotationFeedbackItemList &feedback, int answerPartIndex, int answerVoice,
                                          TNotationPart *correct, int correctVoice, TNotationCompareContext &context)
{
    bool result = true;
    const int correctCount = correct ? correct->MeasureCount() : 0;
    for (int i = 0; i < MeasureCount(); ++i) {
        // Every bar fixes its own octave displacement and starts its own interval chain.
        TNotationCompareContext bar = context;
        // The copy starts at zero because its counters are added to the caller's below; keeping
        // the old values would count earlier bars again.
        bar.eventsTotal = 0;
        bar.pitchErrors = 0;
        bar.rhythmErrors = 0;
        bar.pitchesTotal = 0;
        bar.octaveDiff = 0;
        bar.octaveDiffKnown = false;

        PitchSequence answers;
        PitchSequence corrects;
        sequenceAppend(answers, MeasureAt(i), answerPartIndex, i, answerVoice, bar);
        if (i < correctCount)
            sequenceAppend(corrects, correct->MeasureAt(i), answerPartIndex, i, correctVoice, bar);
        if (!sequencesCompare(answers, corrects, bar, feedback, true))
            result = false;

        // Only these counters return to the caller. The octave displacement, and
        // octavesSameStructure as cleared by the interval mode, end with the bar.
        context.eventsTotal += bar.eventsTotal;
        context.pitchesTotal += bar.pitchesTotal;
        context.pitchErrors += bar.pitchErrors;
    }
    qCDebug(lcNotationPart) << "Part.EventComparePitchBars:" << result << "events" << context.eventsTotal
                            << "+ pitches" << context.pitchesTotal << "pitch" << context.pitchErrors;
    return result;
}

bool TNotationPart::EventCompareSame(TNotationPart *correct, int voiceIndex, TNotationCompareContext &context)
{
    return EventCompare(voiceIndex, correct, voiceIndex, context);
}

// Checks the shape of the whole part before comparing any event, so a mismatch leaves no partial
// tally. The failed flag sets such structural mismatches apart from a plain false.
bool TNotationPart::HighlightCompare(TNotationPart *correct, int voiceIndex, HighlightTally &tally)
{
    bool shapesMatch = correct && correct->MeasureCount() == MeasureCount();
    for (int i = 0; shapesMatch && i < MeasureCount(); ++i)
        shapesMatch = MeasureAt(i)->VoiceCount() == correct->MeasureAt(i)->VoiceCount();
    if (!shapesMatch) {
        tally.failed = true;
        return false;
    }
    bool result = true;
    for (int i = 0; i < MeasureCount(); ++i) {
        TNotationVoice *voice = voiceOf(MeasureAt(i), voiceIndex);
        if (!voice)
            continue;
        // Cannot be null: the voice counts were found equal above, so an index valid in the answer
        // is valid here.
        const TNotationVoice *expected = voiceOf(correct->MeasureAt(i), voiceIndex);
        if (voice->Count() != expected->Count()) {
            tally.failed = true;
            result = false;
            continue;
        }
        for (int e = 0; e < voice->Count(); ++e) {
            if (!voice->Event(e)->HighlightCompare(*expected->Event(e), tally))
                result = false;
        }
    }
    return result;
}

// Direction comes from the MIDI numbers, not the spelling: C sharp to D flat in one octave gives
// 2, although the note names differ.
int melodicInterval(int noteName1, int noteName2, int octave1, int octave2, int &direction)
{
    const int from = noteNameToMidi(noteName1, octave1);
    const int to = noteNameToMidi(noteName2, octave2);
    direction = to > from ? 0 : (to < from ? 1 : 2);
    return intervalBetween(noteName1, noteName2, octave1, octave2, true);
}

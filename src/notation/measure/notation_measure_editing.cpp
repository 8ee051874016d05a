/*
 * Changes a measure's labels and voices and gathers its notes for playback. Labels are tied to
 * events through the index of the event's division, so a label list runs parallel to the
 * divisions. Voices are edited by replaying events as entry requests into a voice of rests, which
 * lets the entry code work out the rhythm. Some methods check the voice index and do nothing
 * outside the range, while those that go through Voice(n) pass it on unchecked.
 */
#include "notation/measure/notation_measure.h"

#include "content/music/note_name.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_play_parts.h"

#include <algorithm>
#include <memory>

int TNotationMeasure::LabelIndexForEvent(const TNotationEvent *event) const
{
    if (!event || !event->division)
        return -1;
    return divisions.IndexOf(event->division);
}

// Returns the label now serving the event, or null if there is none. A label already in the right
// place is returned as it is, without taking over the text.
TNotationMeasureLabel *TNotationMeasure::LabelForEventMove(const QString &text, int group,
                                                           const TNotationEvent *event,
                                                           TNotationMeasureLabel *label)
{
    const int index = LabelIndexForEvent(event);
    QList<TNotationMeasureLabel *> &list = labels[group].labels;
    if (label && index >= 0 && index < list.size() && list.at(index) == label)
        return label;
    // The old label is emptied, not deleted, since removing it would shift the labels behind it to
    // other divisions. The text argument must not refer to this label's own text, which is gone
    // after this line.
    if (label)
        label->text.clear();
    TNotationMeasureLabel *moved = LabelForEventSet(text, group, event);
    LabelsTrim(group);
    // Trimming can remove labels, the new one included, so the pointer is returned only if the
    // list still holds it.
    return moved && list.contains(moved) ? moved : nullptr;
}

TNotationMeasureLabel *TNotationMeasure::LabelForEventSet(const QString &text, int group,
                                                          const TNotationEvent *event)
{
    const int index = LabelIndexForEvent(event);
    if (index < 0)
        return nullptr;
    QList<TNotationMeasureLabel *> &list = labels[group].labels;
    // Fills the list up to the index with blank labels: with one label present and index 3, three
    // are added.
    while (list.size() <= index) {
        auto *label = new TNotationMeasureLabel;
        label->position = group;
        label->between = labels[group].between;
        list.append(label);
    }
    TNotationMeasureLabel *label = list.at(index);
    label->position = group;
    label->text = text;
    return label;
}

// A voice that is absent or empty still yields a bar of rests, made in a temporary voice.
void TNotationMeasure::PlayNotesAppend(TMidiPlayList &list, int n)
{
    if (n >= 0 && n < VoiceCount() && !VoiceAt(n)->IsEmpty()) {
        TNotationVoice *voice = VoiceAt(n);
        voice->GapsCompute();
        // The longer of bar and voices counts: a bar of 96 ticks whose voices end at 120 is played
        // with 120.
        voice->PlayNotesGet(list, std::max(LengthTicks(), VoicesEndOffset()));
        return;
    }
    TNotationVoice rests;
    RestBarFill(rests);
    rests.PlayNotesGet(list, 0);
}

void TNotationMeasure::PlayNotesGet(TMidiPlayList &list, int n)
{
    list.clear();
    PlayNotesAppend(list, n);
}

// Adds one part per voice, and one part of rests if there are no voices, because index 0 is
// handled outside the loop. The same part object is reused, so its notes are cleared before each
// further voice. Channels are left to the caller, as PlayPartsGet does once all parts are in.
void TNotationMeasure::PlayPartsAppend(TMidiPlayParts &parts, const TNotationPart &part, int partNumber)
{
    TMidiPlayPart playPart;
    part.PlayPartFill(playPart, partNumber);
    PlayNotesGet(playPart.notes(), 0);
    parts.append(playPart);
    for (int i = 1; i < VoiceCount(); ++i) {
        playPart.notes().clear();
        PlayNotesAppend(playPart.notes(), i);
        parts.append(playPart);
    }
}

void TNotationMeasure::PlayPartsGet(TMidiPlayParts &parts, const TNotationPart &part, int partNumber)
{
    parts.clear();
    PlayPartsAppend(parts, part, partNumber);
    parts.applyChannels();
}

QString TNotationMeasure::PlayStringGet(int n)
{
    return Voice(n)->PlayStringGet();
}

void TNotationMeasure::TiesToNext(TNotationMeasure *next, int x)
{
    if (!next)
        return;
    for (int i = 0; i < VoiceCount() && i < next->VoiceCount(); ++i) {
        if (VoiceAt(i)->tiesRunOn)
            VoiceAt(i)->TiesToNext(next->VoiceAt(i), x);
    }
}

void TNotationMeasure::VoiceEditableFlagsSet(int n, bool flag, bool firstOnly)
{
    if (n >= 0 && n < VoiceCount())
        VoiceAt(n)->EditableSet(flag, firstOnly);
}

void TNotationMeasure::VoiceEditableSet(int n, bool enabled, bool look)
{
    // selectionState is indexed only by 0 and 1, hence a limit apart from the voice count.
    if (n >= 0 && n < 2)
        selectionState[n] = 0;
    if (n >= 0 && n < VoiceCount())
        VoiceAt(n)->EventsActiveSet(enabled);
    // The look belongs to the whole measure, not to voice n; recolouring is skipped when it has
    // not changed.
    if (look == enabledLook)
        return;
    enabledLook = look;
    const QColor colour = look ? QColor(Qt::black) : notationDisabledColor();
    repeatStart.ColorSet(colour);
    repeatEnd.ColorSet(colour);
    timeSig.ColorSet(colour);
    clef.ColorSet(colour);
    keySig.ColorSet(colour);
}

// Copies event by event, pairing source and target by index. Each entry may change the number of
// target events, so the count is tested again before and after it.
void TNotationMeasure::VoiceEventsCopy(const TNotationVoice &source, int n, bool chordMode)
{
    TNotationVoice *target = Voice(n);
    for (int i = 0; i < source.Count(); ++i) {
        // The target is normally a bar of rests of the same rhythm; a shorter one ends
        // the copy rather than reading past its events.
        if (i >= target->Count())
            break;
        const TNotationEvent *event = source.Event(i);
        TNotationEntryRequest request;
        request.options = 11;
        request.index = i;
        // The offset comes from the target as it stands after the earlier entries, not from the
        // source.
        request.offset = target->Event(i)->offset;
        request.stemDirection = target->stemDirection;
        request.duration = event->duration;
        request.dots = event->dotCount;
        request.tupletBase = event->tupletBase;
        request.tupletLeft = event->tupletLeft;
        request.tupletRight = event->tupletRight;
        request.rest = event->rest || event->NoteCount() == 0;
        // A rest without notes still needs a pitch in the request, so C in octave 5 stands in.
        request.noteName = event->NoteCount() > 0 ? event->NoteAt(0)->noteName : int(TNoteNameNS::nnC);
        request.octave = event->NoteCount() > 0 ? event->NoteAt(0)->octave : 5;
        request.timeSigDenominator = RestUnit();
        request.barLength = LengthTicks();
        request.chordMode = chordMode;
        target->EntryApply(request);
        target->GapsCompute();
        if (i >= target->Count())
            continue;
        TNotationEvent *copy = target->Event(i);
        // The request carries only the first note; the rest of the chord is added from index 1.
        for (int k = 1; k < event->NoteCount(); ++k) {
            const TNotationNote *note = event->NoteAt(k);
            copy->notes.NoteAdd(note->noteName, note->octave, false, note->courtesy);
        }
    }
}

void TNotationMeasure::VoiceMerge(int a, int b, bool chordMode)
{
    // If a and b were equal, the voice would be copied onto itself and then deleted.
    if (a == b || a < 0 || b < 0 || a >= VoiceCount() || b >= VoiceCount())
        return;
    VoiceEventsCopy(*VoiceAt(a), b, chordMode);
    voices.Delete(a);
}

void TNotationMeasure::VoicePlayNotesLoad(const TMidiPlayList &list, int n, int stemDir)
{
    Voice(n)->PlayNotesLoadAll(list, stemDir);
}

void TNotationMeasure::VoicePlayNotesLoadRange(const TMidiPlayList &list, int first, int last, int n, int stemDir)
{
    Voice(n)->PlayNotesLoad(list, first, last, stemDir);
}

void TNotationMeasure::VoicePlayStringLoad(const QString &text, int n, int stemDir, int channel)
{
    TMidiPlayList list;
    list.appendNoteString(text, true);
    for (TMidiPlayNote &entry : list)
        entry.channel = channel;
    VoicePlayNotesLoad(list, n, stemDir);
}

// Without all, voices that have no editable events are left alone. A failed replay makes the
// result false, but the rebuilt voice still takes its place and the loop goes on.
bool TNotationMeasure::VoicesRebuild(bool all)
{
    bool ok = true;
    for (int i = 0; i < VoiceCount(); ++i) {
        TNotationVoice *voice = VoiceAt(i);
        const int editable = voice->EditableCount();
        if (!all && editable == 0)
            continue;
        // Every event is editable, so there is nothing to keep and no replay is needed.
        if (editable == voice->Count()) {
            voice->Clear();
            continue;
        }
        std::unique_ptr<TNotationVoice> copy(voice->Clone(false, true, true));
        const int end = voice->EndOffset();
        // An overfull voice keeps its length: if it ends at 120 in a bar of 96, rests run to 120
        // and barLength becomes 120. One ending at 80 gets a normal bar of 96.
        if (end > LengthTicks()) {
            copy->FillWithRests(end, RestUnit());
            copy->GapsCompute();
        } else {
            RestBarFill(*copy);
        }
        TNotationEntryRequest base;
        base.timeSigDenominator = RestUnit();
        base.barLength = std::max(end, LengthTicks());
        voice->GapsCompute();
        if (!voice->EventsReplay(base, *copy, all))
            ok = false;
        // Delete and insert at the same index keep the voice order; voice must not be used after
        // this.
        voices.Delete(i);
        voices.Insert(i, copy.release());
    }
    return ok;
}

void TNotationMeasure::VoicesMoveTo(TNotationMeasure &other, bool tidy)
{
    // The other measure may have fewer voices, so its side uses Voice(i), as Read does for an
    // index just past the end.
    for (int i = 0; i < VoiceCount(); ++i)
        VoiceAt(i)->MoveFrom(0, *other.Voice(i), tidy);
}

#include "content/progression/har_chord_slot.h"

#include "content/harmony/har_db_chord.h"
#include "content/harmony/har_db_construction.h"
#include "content/harmony/har_db_sequence.h"
#include "content/music/key.h"
#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "content/progression/har_voice_rules.h"
#include "core/random/random.h"

namespace {

constexpr int TrialPasses = 20;
constexpr int NiceRangePasses = 10;

bool placeVoice(THar_VoiceNote &note, int voice, const TKey &key, int bound,
                const std::array<std::pair<TPitch, TPitch>, 4> &ranges, int count)
{
    bool placed = false;
    for (int i = 0; i < count && !placed; ++i)
        placed = placeVoicePitch(note, ranges[size_t(voice)], key, bound);
    return placed;
}

} // namespace

THar_ChordSlot::~THar_ChordSlot()
{
    qDeleteAll(vlItems);
}

bool THar_ChordSlot::assignVoiceFromConstruction(int voice, const TScaDeg &degree, std::array<bool, 4> &assigned,
                                                 std::array<bool, 4> &used, const THar_DBConstruction &construction,
                                                 bool fixedNote, const THar_VoiceRules &rules)
{
    const int k = construction.isScaDegInConstructionAdvanced(degree, used);
    if (k == -1)
        return false;
    assigned[size_t(voice)] = true;
    used[size_t(k)] = true;
    setVoiceDegree(voice, degree, fixedNote, rules);
    return true;
}

void THar_ChordSlot::clearVoices()
{
    for (THar_VoiceNote &voice : voices) {
        voice.scaleDegree = -1;
        voice.accidental = 0;
        voice.pitch = 0;
    }
}

bool THar_ChordSlot::constructionFitsVL(const THar_DBChord *slotChord, const THar_DBConstruction &construction) const
{
    const int bass = construction.indexOf(slotChord->bass);
    if (bass < 0)
        return false;
    std::array<bool, 4> used{};
    used[size_t(bass)] = true;
    for (const THar_VLItem *item : vlItems) {
        const int k = construction.isScaDegInConstructionAdvanced(*item->note, used);
        if (k < 0)
            return false;
        used[size_t(k)] = true;
    }
    return true;
}

THar_VLItem *THar_ChordSlot::findVLItem(int id) const
{
    for (THar_VLItem *item : vlItems) {
        if (item->id == id)
            return item;
    }
    return nullptr;
}

bool THar_ChordSlot::hasVoiceConflict() const
{
    std::array<bool, VoiceCount> taken{true, false, false, false}; // the bass belongs to the chord
    for (const THar_VLItem *item : vlItems) {
        const int voice = item->effectiveVoice();
        if (voice < 0)
            continue;
        if (voice >= VoiceCount || taken[size_t(voice)])
            return true;
        taken[size_t(voice)] = true;
    }
    return false;
}

QString THar_ChordSlot::label(const TChordLabelOptions &options, int tonality, bool withMarks) const
{
    QString text;
    if (withMarks && firstOfSequence && sequence)
        text = (fixed ? QStringLiteral("Cad:") : QStringLiteral("Seq:"))
               + QStringLiteral("%1(%2)  ").arg(sequence->sequenceNum).arg(sequence->chords.size());
    return text + (chord ? chord->symbolTextFor(false, options, tonality) : QStringLiteral("NC"));
}

void THar_ChordSlot::setVoiceDegree(int voice, const TScaDeg &degree, bool fixedNote, const THar_VoiceRules &rules)
{
    if (!degree.isValid())
        rules.write(QStringLiteral("Your scale degree %1 accidental %2 is invalid!").arg(degree.scaleDegree).arg(degree.accidental));
    THar_VoiceNote &note = voices[size_t(voice)];
    note.scaleDegree = degree.scaleDegree;
    note.accidental = degree.accidental;
    note.fixed = fixedNote;
}

int THar_ChordSlot::tryConstruction(const THar_DBConstruction &construction, const THar_PreviousSlots &previous,
                                    const THar_VoiceRules &rules, int tonality)
{
    using namespace THar_ReasonNS;
    std::array<bool, 4> assigned{};
    std::array<bool, 4> used{};

    const int bass = construction.indexOf(chord->bass);
    if (bass == -1) {
        rules.write(QStringLiteral("    *** Can't find the bass scale degree in construction # %1").arg(construction.voicingNum));
        return baseDegreeMissing;
    }
    assigned[0] = true;
    used[size_t(bass)] = true;
    setVoiceDegree(0, chord->bass, false, rules);

    for (const THar_VLItem *item : std::as_const(vlItems)) {
        const int voice = item->effectiveVoice();
        if (voice < 0)
            continue;
        if (!assignVoiceFromConstruction(voice, *item->note, assigned, used, construction, true, rules)) {
            rules.write(QStringLiteral("    *** Couldn't find scaDeg %1 %2 in chord %3 - construction %4 - # of voiceleading %5 - from sequence %6")
                            .arg(item->note->scaleDegree)
                            .arg(item->note->accidental)
                            .arg(chord->chordNum)
                            .arg(construction.voicingNum)
                            .arg(vlItems.size())
                            .arg(vlItems.constFirst()->sequence ? vlItems.constFirst()->sequence->sequenceNum : 0));
            return voiceLeadingMissing;
        }
        if (rules.vlVerbosity() > 3)
            rules.write(QStringLiteral("    Seq VL Allocated - Voice %1 ScaDeg %2").arg(voice).arg(item->note->toString()));
    }

    const THar_ChordSlot *before = previous[0];
    if (before) {
        const TScaDeg leadingNote(7, 0);
        const int voice = before->voiceWithDegree(leadingNote);
        if (voice > 0 && !assigned[size_t(voice)] && construction.indexOf(leadingNote) >= 0
            && !assignVoiceFromConstruction(voice, TScaDeg(1, 0), assigned, used, construction, false, rules)) {
            if (rules.vlVerbosity() > 3)
                rules.write(QStringLiteral("    *** Cannot resolve previous leading note in voice %3").arg(voice));
            return previousLeadingNote;
        }
        const THar_DBChord *p = before->chord;
        if (p && p->seventh && !(p->seventhNote == chord->seventhNote)) {
            const int seventhVoice = before->voiceWithDegree(p->seventhNote);
            if (seventhVoice > 0 && !assigned[size_t(seventhVoice)]
                && !assignVoiceFromConstruction(seventhVoice, p->seventhResolution, assigned, used, construction, false, rules)) {
                if (rules.vlVerbosity() > 3)
                    rules.write(QStringLiteral("    *** Cannot resolve previous seventh note in voice %3").arg(seventhVoice));
                return previousSeventh;
            }
        }
    }

    int result = invalid_scadeg;
    for (int pass = 0; pass < TrialPasses; ++pass) {
        std::array<bool, 4> passUsed = used;
        for (int voice = 0; voice < VoiceCount; ++voice) {
            if (assigned[size_t(voice)])
                continue;
            const int k = randomFreeSlot(passUsed);
            if (k < 0) {
                rules.write(QStringLiteral("    *** Chord note not assigned, but construction notes all assigned."));
                continue;
            }
            setVoiceDegree(voice, construction.notes[size_t(k)], false, rules);
            passUsed[size_t(k)] = true;
        }
        int reason = voicing_OK;
        const bool allValid = std::all_of(voices.cbegin(), voices.cend(), [](const THar_VoiceNote &note) { return note.isValid(); });
        if (!allValid) {
            reason = invalid_scadeg;
        } else {
            int bound = -1;
            for (int voice = 0; voice < VoiceCount; ++voice) {
                THar_VoiceNote &note = voices[size_t(voice)];
                if (pass < NiceRangePasses) {
                    if (!placeVoice(note, voice, rules.key, bound, rules.niceRange, 10))
                        placeVoice(note, voice, rules.key, bound, rules.maxRange, 10);
                } else {
                    placeVoice(note, voice, rules.key, bound, rules.maxRange, 20);
                }
                bound = note.pitch;
            }
            const int b = voices[0].pitch, t = voices[1].pitch, a = voices[2].pitch, s = voices[3].pitch;
            if (t - b > rules.maxBassTenor || a - t > rules.maxTenorAlto || s - a > rules.maxAltoSop)
                reason = spacing;
            else
                reason = checkVoiceLeadingRules(previous, rules, tonality);
        }
        if (rules.vlVerbosity() > 3)
            rules.write(QStringLiteral("      Voicing notes: %1  Result: %2").arg(voicingText(rules.key), reasonName(reason)));
        if (reason == voicing_OK)
            return voicing_OK;
        result = std::max(result, reason);
    }
    clearVoices();
    return result;
}

bool THar_ChordSlot::voiceConflicts(THar_VLItem *item, int voice) const
{
    const int saved = item->chosenVoice;
    item->chosenVoice = voice;
    const bool conflict = hasVoiceConflict();
    item->chosenVoice = saved;
    return conflict;
}

int THar_ChordSlot::voiceWithDegree(const TScaDeg &degree, int voice) const
{
    if (voice >= 0)
        return voice < VoiceCount && voices[size_t(voice)] == degree ? voice : -1;
    for (int v = 0; v < VoiceCount; ++v) {
        if (voices[size_t(v)] == degree)
            return v;
    }
    return -1;
}

QString THar_ChordSlot::voicingText(const TKey &key) const
{
    QString text;
    for (const THar_VoiceNote &note : voices)
        text += QStringLiteral("%1(%2)  ").arg(TNoteDesc::rawName(key.noteNameOf(note), false)).arg(note.pitch);
    return text;
}

bool placeVoicePitch(THar_VoiceNote &note, const std::pair<TPitch, TPitch> &range, const TKey &key, int bound)
{
    const int noteName = key.noteNameOf(note);
    const int low = range.first.midiNote();
    const int high = range.second.midiNote();
    // The note in each octave from 1 up; runs once per voice of every distribution pass, so
    // the candidates stay on the stack.
    std::array<int, 10> candidates{};
    int count = 0;
    const int first = noteName != TNoteNameNS::nnNone ? noteNameToMidi(noteName, 1) : 0;
    if (first != 0) {
        const int base = first - 12;
        for (int octave = 1; octave <= 10; ++octave) {
            const int midi = base + 12 * octave;
            if (midi >= low && midi <= high)
                candidates[size_t(count++)] = midi;
        }
    }
    if (count == 0) {
        note.pitch = 0;
        return false;
    }
    const auto draw = [&candidates, count] { return candidates[size_t(TRandom::randomInt(count))]; };
    if (bound == -1) {
        note.pitch = draw();
        return true;
    }
    for (int i = 0; i < 20; ++i) {
        const int candidate = draw();
        if (candidate >= bound) {
            note.pitch = candidate;
            return true;
        }
    }
    note.pitch = draw();
    return true;
}

#include "content/progression/har_chord_slot.h"

#include "content/harmony/har_db_chord.h"
#include "content/harmony/har_db_construction.h"
#include "content/harmony/har_db_sequence.h"
#include "content/music/key.h"
#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "content/progression/har_voice_rules.h"
#include "core/random/random.h"

#include <QtCore/QVarLengthArray>

#include <vector>

namespace {

// The MIDI numbers of the note's degree, in every octave from 1 up, from low to high.
int pitchesInRange(const THar_VoiceNote &note, int low, int high, const TKey &key, std::array<int, 10> &out)
{
    const int noteName = key.noteNameOf(note);
    if (noteName == TNoteNameNS::nnNone)
        return 0;
    const int base = noteNameToMidi(noteName, 1) - 12;
    int count = 0;
    for (int octave = 1; octave <= 10; ++octave) {
        const int midi = base + 12 * octave;
        if (midi >= low && midi <= high)
            out[size_t(count++)] = midi;
    }
    return count;
}

// One voicing before it is made: the spelling it voices and the pitch of each voice.
struct TVoicingDraft
{
    int spelling = 0;
    std::array<int, THar_ChordSlot::VoiceCount> pitches{};
};

// The drafts are shuffled, not the voicings they stand for: the same draws give the same
// order, without copying voicings about.
void shuffle(std::vector<TVoicingDraft> &list)
{
    for (qsizetype i = qsizetype(list.size()) - 1; i > 0; --i)
        std::swap(list[size_t(i)], list[size_t(TRandom::randomInt(int(i + 1)))]);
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

int THar_ChordSlot::tryConstruction(THar_DBConstruction &construction, const THar_PreviousSlots &previous,
                                    const THar_VoiceRules &rules, int tonality)
{
    using namespace THar_ReasonNS;
    untriedVoicings.clear();
    held = &construction;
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

    untriedVoicings = voicingsOf(construction, assigned, used, rules);
    return tryUntriedVoicings(previous, rules, tonality);
}

int THar_ChordSlot::tryUntriedVoicings(const THar_PreviousSlots &previous, const THar_VoiceRules &rules, int tonality)
{
    using namespace THar_ReasonNS;
    int result = invalid_scadeg;
    qsizetype taken = -1;
    qsizetype tested = 0;
    QVarLengthArray<bool, 256> passed(untriedVoicings.size(), false);
    for (; tested < untriedVoicings.size(); ++tested) {
        voices = untriedVoicings.at(tested);
        const int b = voices[0].pitch, t = voices[1].pitch, a = voices[2].pitch, s = voices[3].pitch;
        int reason = voicing_OK;
        if (t - b > rules.maxBassTenor || a - t > rules.maxTenorAlto || s - a > rules.maxAltoSop)
            reason = spacing;
        else
            reason = checkVoiceLeadingRules(previous, rules, tonality);
        if (rules.vlVerbosity() > 3)
            rules.write(QStringLiteral("      Voicing notes: %1  Result: %2").arg(voicingText(rules.key), reasonName(reason)));
        if (reason != voicing_OK) {
            result = std::max(result, reason);
            continue;
        }
        passed[tested] = true;
        if (taken < 0)
            taken = tested;
        // The rules let a free voice move in fifths or octaves beside a prescribed line; a
        // voicing that does not is taken when there is one.
        if (!previous[0] || !movesInParallelWithPrescribedNote(*previous[0])) {
            taken = tested++;
            break;
        }
    }
    if (taken < 0) {
        untriedVoicings.clear();
        clearVoices();
        return result;
    }
    voices = untriedVoicings.at(taken);
    // The rest keep their order, moved up in place over the ones that leave.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < untriedVoicings.size(); ++i) {
        if (i != taken && (i >= tested || passed[i])) {
            if (kept != i)
                untriedVoicings[kept] = untriedVoicings.at(i);
            ++kept;
        }
    }
    untriedVoicings.resize(kept);
    return voicing_OK;
}

QList<THar_Voicing> THar_ChordSlot::voicingsOf(const THar_DBConstruction &construction, const std::array<bool, 4> &assigned,
                                               const std::array<bool, 4> &used, const THar_VoiceRules &rules)
{
    std::array<int, VoiceCount> freeVoices{};
    int freeCount = 0;
    for (int voice = 0; voice < VoiceCount; ++voice) {
        if (!assigned[size_t(voice)])
            freeVoices[size_t(freeCount++)] = voice;
    }
    std::array<int, 4> notes{};
    int noteCount = 0;
    for (int k = 0; k < 4; ++k) {
        if (!used[size_t(k)])
            notes[size_t(noteCount++)] = k;
    }
    if (noteCount < freeCount) {
        rules.write(QStringLiteral("    *** Chord note not assigned, but construction notes all assigned."));
        clearVoices();
        return {};
    }
    // Every way of giving the unused notes to the free voices, each distinct spelling once.
    // At most six spellings of two octaves in each voice: 96 voicings.
    std::vector<TVoicingDraft> comfortable;
    std::vector<TVoicingDraft> extreme;
    comfortable.reserve(96);
    extreme.reserve(96);
    QList<std::array<TScaDeg, VoiceCount>> spellings;
    QList<THar_Voicing> spelled; // the voices of each spelling, before their pitches
    do {
        std::array<TScaDeg, VoiceCount> spelling{};
        for (int i = 0; i < freeCount; ++i) {
            const TScaDeg &degree = construction.notes[size_t(notes[size_t(i)])];
            spelling[size_t(i)] = degree;
            setVoiceDegree(freeVoices[size_t(i)], degree, false, rules);
        }
        if (spellings.contains(spelling))
            continue;
        spellings.append(spelling);
        const bool allValid = std::all_of(voices.cbegin(), voices.cend(), [](const THar_VoiceNote &note) { return note.isValid(); });
        if (!allValid) {
            if (rules.vlVerbosity() > 3)
                rules.write(QStringLiteral("      Voicing notes: %1  Result: %2")
                                .arg(voicingText(rules.key), THar_ReasonNS::reasonName(THar_ReasonNS::invalid_scadeg)));
            continue;
        }
        // Each voice on every octave of its note within its comfortable or extreme range.
        std::array<std::array<int, 10>, VoiceCount> pitches{};
        std::array<int, VoiceCount> counts{};
        int combinations = 1;
        for (int voice = 0; voice < VoiceCount; ++voice) {
            const auto &nice = rules.niceRange[size_t(voice)];
            const auto &max = rules.maxRange[size_t(voice)];
            const int low = std::min(nice.first.midiNote(), max.first.midiNote());
            const int high = std::max(nice.second.midiNote(), max.second.midiNote());
            counts[size_t(voice)] = pitchesInRange(voices[size_t(voice)], low, high, rules.key, pitches[size_t(voice)]);
            combinations *= counts[size_t(voice)];
        }
        std::array<std::pair<int, int>, VoiceCount> nice{};
        for (int voice = 0; voice < VoiceCount; ++voice)
            nice[size_t(voice)] = {rules.niceRange[size_t(voice)].first.midiNote(), rules.niceRange[size_t(voice)].second.midiNote()};
        const int spellingIndex = int(spelled.size());
        spelled.append(voices);
        for (int n = 0; n < combinations; ++n) {
            TVoicingDraft draft;
            draft.spelling = spellingIndex;
            bool inComfort = true;
            for (int voice = 0, rest = n; voice < VoiceCount; ++voice) {
                const int pitch = pitches[size_t(voice)][size_t(rest % counts[size_t(voice)])];
                rest /= counts[size_t(voice)];
                draft.pitches[size_t(voice)] = pitch;
                inComfort = inComfort && pitch >= nice[size_t(voice)].first && pitch <= nice[size_t(voice)].second;
            }
            (inComfort ? comfortable : extreme).push_back(draft);
        }
    } while (std::next_permutation(notes.begin(), notes.begin() + freeCount));
    clearVoices();
    shuffle(comfortable);
    shuffle(extreme);
    // The comfortable ones first.
    QList<THar_Voicing> voicings;
    voicings.reserve(qsizetype(comfortable.size() + extreme.size()));
    for (const std::vector<TVoicingDraft> *drafts : {&comfortable, &extreme}) {
        for (const TVoicingDraft &draft : *drafts) {
            voicings.append(spelled.at(draft.spelling));
            THar_Voicing &voicing = voicings.last();
            for (int voice = 0; voice < VoiceCount; ++voice)
                voicing[size_t(voice)].pitch = draft.pitches[size_t(voice)];
        }
    }
    return voicings;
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

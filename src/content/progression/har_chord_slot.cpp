/*
 * Finds a four-voice voicing for the chord of one slot. tryConstruction() fixes the bass, the
 * prescribed notes and the resolutions owed to the slot before, voicingsOf() lists the octave
 * choices for what remains, and tryUntriedVoicings() takes one that passes the rules. The
 * candidates left over stay in the slot, so a later call to tryUntriedVoicings() can go on from
 * there without building them again. The voices array holds the result but also serves as working
 * space while candidates are made and tested.
 */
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

#include <algorithm>

namespace {

// The MIDI number of the note's degree in octave 0 (whose octave 1 lies 12 above), or
// NoNote for a degree the key does not name. Each degree is looked up once per set of
// voicings.
class TDegreeBases
{
public:
    // Lies far from real pitches and differs from Unknown, so a degree the key does not name is
    // also remembered and not looked up again.
    static constexpr int NoNote = -1000;

    explicit TDegreeBases(const TKey &key)
        : mKey(key)
    {
        mBases.fill(Unknown);
    }

    int baseOf(const TScaDeg &degree)
    {
        const bool cached = degree.scaleDegree >= 1 && degree.scaleDegree <= 7 && degree.accidental >= -2 && degree.accidental <= 2;
        if (!cached)
            return lookUp(degree);
        // Five accidentals per degree: degree 1 with -2 is place 0, degree 5 with +1 is 16 + 7 =
        // 23, and degree 7 with +2 is 34, the last of 35.
        int &base = mBases[size_t((degree.scaleDegree - 1) * 5 + degree.accidental + 2)];
        if (base == Unknown)
            base = lookUp(degree);
        return base;
    }

private:
    static constexpr int Unknown = -2000;

    int lookUp(const TScaDeg &degree) const
    {
        const int noteName = mKey.noteNameOf(degree);
        return noteName == TNoteNameNS::nnNone ? NoNote : noteNameToMidi(noteName, 1) - 12;
    }

    // A reference, so the key must outlive this object.
    const TKey &mKey;
    std::array<int, 35> mBases{};
};

// The MIDI numbers of a note whose octave-0 number is base, in every octave from 1 up, from
// low to high.
int pitchesInRange(int base, int low, int high, std::array<int, 10> &out)
{
    if (base == TDegreeBases::NoNote)
        return 0;
    int count = 0;
    // From the first octave that reaches the range up to the last within it.
    const int first = low > base + 12 ? (low - base + 11) / 12 : 1;
    for (int octave = first; octave <= 10; ++octave) {
        const int midi = base + 12 * octave;
        if (midi > high)
            break;
        if (midi >= low)
            out[size_t(count++)] = midi;
    }
    return count;
}

// The voicings are shuffled in their compact form: the same draws give the same order.
template<typename List>
void shuffle(List &list)
{
    // Swaps from the last entry down, one draw for each entry but the first, so the number of
    // draws depends on the list's length. Lists of none or one draw nothing.
    std::mt19937 &engine = TRandom::engine();
    for (qsizetype i = qsizetype(list.size()) - 1; i > 0; --i)
        std::swap(list[i], list[TRandom::randomIntFrom(engine, int(i + 1))]);
}

} // namespace

THar_ChordSlot::~THar_ChordSlot()
{
    // The slot owns its voice-leading items.
    qDeleteAll(vlItems);
}

bool THar_ChordSlot::assignVoiceFromConstruction(int voice, const TScaDeg &degree, std::array<bool, 4> &assigned,
                                                 std::array<bool, 4> &used, const THar_DBConstruction &construction,
                                                 bool fixedNote, const THar_VoiceRules &rules)
{
    // On failure nothing has been changed, so the caller may simply give up. On success the voice
    // and the construction note are marked together, which keeps the two arrays in step: assigned
    // goes by voice, used by note of the construction.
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
    // The fixed flags stay; setVoiceDegree() writes them anew.
    for (THar_VoiceNote &voice : voices) {
        voice.scaleDegree = -1;
        voice.accidental = 0;
        voice.pitch = 0;
    }
}

bool THar_ChordSlot::constructionFitsVL(const THar_DBChord *slotChord, const THar_DBConstruction &construction) const
{
    // A trial run that leaves the voices alone. The bass claims its note first and each prescribed
    // note must then find one, including items that have no voice yet, which tryConstruction()
    // passes over.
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
        // A negative voice means none is chosen yet and cannot clash. Voice 0 clashes at once
        // because the bass is marked as taken from the start.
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
    // For a sequence numbered 3 with four chords the mark reads "Seq:3(4)", or "Cad:3(4)" on a
    // fixed slot. Without a chord the label is "NC".
    if (withMarks && firstOfSequence && sequence)
        text = (fixed ? QStringLiteral("Cad:") : QStringLiteral("Seq:"))
               + QStringLiteral("%1(%2)  ").arg(sequence->sequenceNum).arg(sequence->chords.size());
    return text + (chord ? chord->symbolTextFor(false, options, tonality) : QStringLiteral("NC"));
}

void THar_ChordSlot::setVoiceDegree(int voice, const TScaDeg &degree, bool fixedNote, const THar_VoiceRules &rules)
{
    // An invalid degree is logged but still stored; voicingsOf() later leaves out spellings that
    // contain one. The pitch is not set here.
    if (!degree.isValid())
        rules.write(QStringLiteral("Your scale degree %1 accidental %2 is invalid!").arg(degree.scaleDegree).arg(degree.accidental));
    THar_VoiceNote &note = voices[size_t(voice)];
    note.scaleDegree = degree.scaleDegree;
    note.accidental = degree.accidental;
    note.fixed = fixedNote;
}

// Returns voicing_OK with the voices filled, or the reason for failing. The slot must have a
// chord, and the voices of its items must be distinct and below VoiceCount, since they index the
// arrays unchecked; hasVoiceConflict() tells whether they are.
int THar_ChordSlot::tryConstruction(THar_DBConstruction &construction, const THar_PreviousSlots &previous,
                                    const THar_VoiceRules &rules, int tonality)
{
    using namespace THar_ReasonNS;
    // Cleared before any early return, so a failed construction leaves no candidates from the one
    // before.
    untriedVoicings.clear();
    // Only the address is kept, so the construction must outlive its use here.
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

    // Prescribed notes come before the resolutions below, so they have first claim on voices and
    // notes. Items without a voice are skipped.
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
        // Above 0 leaves out both the bass, which the chord has already fixed, and -1 for a degree
        // not found.
        if (voice > 0 && !assigned[size_t(voice)] && construction.indexOf(leadingNote) >= 0
            && !assignVoiceFromConstruction(voice, TScaDeg(1, 0), assigned, used, construction, false, rules)) {
            if (rules.vlVerbosity() > 3)
                rules.write(QStringLiteral("    *** Cannot resolve previous leading note in voice %3").arg(voice));
            return previousLeadingNote;
        }
        const THar_DBChord *p = before->chord;
        // A seventh that is also the seventh of this chord may stay, so no resolution is demanded.
        // Otherwise the voice that held it must take the resolution degree, unless a prescribed
        // note already occupies that voice.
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

    // May leave the list empty, in which case the next call returns invalid_scadeg.
    voicingsOf(construction, assigned, used, rules);
    return tryUntriedVoicings(previous, rules, tonality);
}

// Can be called again after a success to get another voicing: the taken one has left the list.
// When nothing passes, both the list and the voices are cleared and the highest-numbered reason
// met is returned.
int THar_ChordSlot::tryUntriedVoicings(const THar_PreviousSlots &previous, const THar_VoiceRules &rules, int tonality)
{
    using namespace THar_ReasonNS;
    int result = invalid_scadeg;
    qsizetype taken = -1;
    qsizetype tested = 0;
    const qsizetype count = untriedVoicings.size();
    // Marks candidates that met the rules, so that those passed over for parallel motion are kept
    // for later calls.
    QVarLengthArray<bool, 256> passed(count, false);
    const bool verbose = rules.vlVerbosity() > 3;
    for (; tested < count; ++tested) {
        const std::array<qint16, 4> &pitches = untriedVoicings.pitchesAt(tested);
        const int b = pitches[0], t = pitches[1], a = pitches[2], s = pitches[3];
        // Checked on the bare pitches first, which spares copying and the full rules for wide
        // voicings. A gap equal to the maximum is still allowed.
        const bool spaced = !(t - b > rules.maxBassTenor || a - t > rules.maxTenorAlto || s - a > rules.maxAltoSop);
        // The voices are set only for a voicing the rules read or the log shows.
        if (spaced || verbose)
            untriedVoicings.copyTo(tested, voices);
        const int reason = spaced ? checkVoiceLeadingRules(previous, rules, tonality) : int(spacing);
        if (verbose)
            rules.write(QStringLiteral("      Voicing notes: %1  Result: %2").arg(voicingText(rules.key), reasonName(reason)));
        if (reason != voicing_OK) {
            result = std::max(result, reason);
            continue;
        }
        passed[tested] = true;
        // Remembers the first passing candidate as a fallback while the search goes on for a
        // better one.
        if (taken < 0)
            taken = tested;
        // The rules let a free voice move in fifths or octaves beside a prescribed line; a
        // voicing that does not is taken when there is one.
        if (!previous[0] || !movesInParallelWithPrescribedNote(*previous[0])) {
            // The increment counts this candidate as tested, so that the filter below keeps
            // everything from the next one on.
            taken = tested++;
            break;
        }
    }
    if (taken < 0) {
        untriedVoicings.clear();
        clearVoices();
        return result;
    }
    // The voices may hold a later candidate by now, so the taken one is copied again. This must
    // come before keepIf(), which shifts the places.
    untriedVoicings.copyTo(taken, voices);
    // The rest keep their order, moved up in place over the ones that leave.
    untriedVoicings.keepIf([&](qsizetype i) { return i != taken && (i >= tested || passed[i]); });
    return voicing_OK;
}

// Only builds and orders the candidates; the rules are applied later. Voices already assigned keep
// their degree but still range over their octaves like the free ones.
void THar_ChordSlot::voicingsOf(const THar_DBConstruction &construction, const std::array<bool, 4> &assigned,
                                const std::array<bool, 4> &used, const THar_VoiceRules &rules)
{
    untriedVoicings.clear();
    std::array<int, VoiceCount> freeVoices{};
    int freeCount = 0;
    for (int voice = 0; voice < VoiceCount; ++voice) {
        if (!assigned[size_t(voice)])
            freeVoices[size_t(freeCount++)] = voice;
    }
    std::array<int, 4> notes{};
    int noteCount = 0;
    // Collected in ascending order, which next_permutation() needs in order to reach every
    // arrangement before it returns false.
    for (int k = 0; k < 4; ++k) {
        if (!used[size_t(k)])
            notes[size_t(noteCount++)] = k;
    }
    if (noteCount < freeCount) {
        rules.write(QStringLiteral("    *** Chord note not assigned, but construction notes all assigned."));
        clearVoices();
        return;
    }
    // Each voice's whole range (comfortable and extreme) and its comfortable range.
    const THar_VoiceRules::MidiRanges &ranges = rules.midiRanges();
    std::array<std::pair<int, int>, VoiceCount> whole{};
    const std::array<std::pair<int, int>, VoiceCount> &nice = ranges.nice;
    for (int voice = 0; voice < VoiceCount; ++voice) {
        // The span covering both ranges: 48 to 67 and 45 to 69 give 45 to 69.
        whole[size_t(voice)] = {std::min(nice[size_t(voice)].first, ranges.max[size_t(voice)].first),
                                std::max(nice[size_t(voice)].second, ranges.max[size_t(voice)].second)};
    }
    TDegreeBases bases(rules.key);
    // Every way of giving the unused notes to the free voices, each distinct spelling once.
    // At most six spellings of two octaves in each voice: 96 voicings.
    QVarLengthArray<THar_VoicingList::Entry, 256> comfortable;
    QVarLengthArray<THar_VoicingList::Entry, 256> extreme;
    // The degree and accidental of each free voice.
    using TSpelling = std::array<int, 2 * VoiceCount>;
    // Room for the 24 arrangements of four notes, the case where no voice is assigned.
    std::array<TSpelling, 24> spellings;
    int spellingCount = 0;
    do {
        // With every voice assigned the body runs once on an empty spelling, since permuting an
        // empty range ends at once.
        TSpelling spelling{};
        for (int i = 0; i < freeCount; ++i) {
            const TScaDeg &degree = construction.notes[size_t(notes[size_t(i)])];
            spelling[size_t(2 * i)] = degree.scaleDegree;
            spelling[size_t(2 * i + 1)] = degree.accidental;
            setVoiceDegree(freeVoices[size_t(i)], degree, false, rules);
        }
        // A doubled note makes arrangements repeat: degrees 1, 5, 1 have six, but only three
        // differ. The continue goes on to the loop's condition, so the next arrangement is still
        // produced.
        if (std::find(spellings.cbegin(), spellings.cbegin() + spellingCount, spelling) != spellings.cbegin() + spellingCount)
            continue;
        spellings[size_t(spellingCount++)] = spelling;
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
            counts[size_t(voice)] = pitchesInRange(bases.baseOf(voices[size_t(voice)]), whole[size_t(voice)].first,
                                                   whole[size_t(voice)].second, pitches[size_t(voice)]);
            combinations *= counts[size_t(voice)];
        }
        // A single voice without a pitch in its range makes the product 0, and the spelling yields
        // nothing.
        if (combinations == 0)
            continue;
        // Stored once per spelling; the entries refer to it by index and carry only their pitches.
        const int spellingIndex = untriedVoicings.addSpelling(voices);
        // Every choice of octaves, the bass's changing fastest.
        std::array<int, VoiceCount> octave{};
        for (int n = 0; n < combinations; ++n) {
            THar_VoicingList::Entry entry;
            entry.spelling = quint16(spellingIndex);
            bool inComfort = true;
            for (int voice = 0; voice < VoiceCount; ++voice) {
                const int pitch = pitches[size_t(voice)][size_t(octave[size_t(voice)])];
                entry.pitches[size_t(voice)] = qint16(pitch);
                // One voice outside its comfortable range is enough to put the whole voicing among
                // the extreme ones.
                inComfort = inComfort && pitch >= nice[size_t(voice)].first && pitch <= nice[size_t(voice)].second;
            }
            (inComfort ? comfortable : extreme).append(entry);
            // Counts like an odometer: a voice that reaches its count returns to 0 and carries to
            // the next. With counts 2, 1, 2, 1 the octaves run 0000, 1000, 0010, 1010.
            for (int voice = 0; voice < VoiceCount && ++octave[size_t(voice)] == counts[size_t(voice)]; ++voice)
                octave[size_t(voice)] = 0;
        }
    } while (std::next_permutation(notes.begin(), notes.begin() + freeCount));
    // The voices were only working space here and still hold the last spelling.
    clearVoices();
    // Shuffled apart so that comfort keeps its priority. Both use the same engine, so swapping
    // these two calls would change the orders for a given seed.
    shuffle(comfortable);
    shuffle(extreme);
    // The comfortable ones first.
    untriedVoicings.reserve(comfortable.size() + extreme.size());
    untriedVoicings.appendEntries(comfortable.constData(), comfortable.size());
    untriedVoicings.appendEntries(extreme.constData(), extreme.size());
}

bool THar_ChordSlot::voiceConflicts(THar_VLItem *item, int voice) const
{
    // The choice is put in place only for the test and then restored, so the item ends unchanged.
    // It should be one of this slot's items, as only those are examined.
    const int saved = item->chosenVoice;
    item->chosenVoice = voice;
    const bool conflict = hasVoiceConflict();
    item->chosenVoice = saved;
    return conflict;
}

int THar_ChordSlot::voiceWithDegree(const TScaDeg &degree, int voice) const
{
    // A voice of 0 or more asks about that voice alone. A negative one searches from the bass
    // upwards, so a doubled degree is reported in its lowest-numbered voice.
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
    // Runs in voice order, bass first, giving each note's name in the key and its MIDI number.
    for (const THar_VoiceNote &note : voices)
        text += QStringLiteral("%1(%2)  ").arg(TNoteDesc::rawName(key.noteNameOf(note), false)).arg(note.pitch);
    return text;
}

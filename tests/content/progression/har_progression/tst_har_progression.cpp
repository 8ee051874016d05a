/*
 * Generates four-part harmony progressions from fixed random seeds and checks the results, along
 * with the voicing, search and layout steps beneath them. The harmony data is loaded once from the
 * packaged database into a member that the cases share. Cases about whole progressions configure
 * one from that data, reseed the shared random source, generate, and judge the pitches with an
 * independent rule check. Cases about single steps build slots, constructions or phrases by hand
 * and call the step directly. The random source is static, so a case that counts on a certain draw
 * has to seed it just before drawing.
 */
#include "content/harmony/har_data.h"
#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/progression/har_progression.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_parts.h"

#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace THar_ReasonNS;

namespace {

// Degrees of C major for the white keys and the two raised degrees the cases use.
TScaDeg degreeOf(int midi)
{
    // The octave is dropped, so 53, 65 and 77 all give remainder 5 and the plain fourth degree,
    // while 66 gives 6 and the raised fourth. Remainders 1, 3 and 10 fall to degree 0, which is
    // not a scale degree, so a new case must keep to the pitches listed here or extend the switch.
    switch (midi % 12) {
    case 0: return {1, 0};
    case 2: return {2, 0};
    case 4: return {3, 0};
    case 5: return {4, 0};
    case 6: return {4, 1};
    case 7: return {5, 0};
    case 8: return {5, 1};
    case 9: return {6, 0};
    case 11: return {7, 0};
    default: return {0, 0};
    }
}

std::pair<TPitch, TPitch> midiRange(int low, int high)
{
    // Both ends belong to the range: midiRange(48, 48) holds exactly one pitch.
    return THar_VoiceRules::midiRange(low, high);
}

// The columns of a drill question: key mode, length in bars or chords, and cadences.
void addQuestionColumns()
{
    // The order here is the order in which the rows stream their values, and the names must match
    // the QFETCH calls of each test that uses these columns.
    QTest::addColumn<bool>("minor");
    QTest::addColumn<bool>("inBars");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cadences");
}

// Kept as a plain enum because the values travel through an int data column; a row that writes 0
// there means DefaultRanges.
enum TRanges { DefaultRanges, NarrowRanges, NarrowComfort };

// Narrow ranges leave C major's tonic chord C E G C two voicings: C E G C and C G C E
// (MIDI 48 52 55 60 and 48 55 60 64). With NarrowComfort only the second lies wholly within
// the comfortable ranges.
THar_VoiceRules rulesWith(int ranges)
{
    THar_VoiceRules rules;
    if (ranges == DefaultRanges)
        return rules;
    // The tenor's 52 to 55 holds E and G but no C, the alto's 55 to 60 holds G and C but no E, and
    // the soprano's 60 to 64 holds C and E but no G. With E in the tenor, a C in the alto would
    // leave the soprano needing a G it cannot reach, so G and C must follow; with G in the tenor
    // only C and E are left.
    rules.maxRange = {midiRange(48, 48), midiRange(52, 55), midiRange(55, 60), midiRange(60, 64)};
    // Making the comfortable range equal to the full one puts both voicings on the same footing,
    // so neither is preferred and the random order decides.
    rules.niceRange = rules.maxRange;
    if (ranges == NarrowComfort)
        rules.niceRange = {midiRange(48, 48), midiRange(55, 55), midiRange(60, 60), midiRange(64, 64)};
    return rules;
}

QList<int> pitchesOf(const THar_ChordSlot &slot)
{
    // Index 0 is the bass and index 3 the soprano, the same order as the pitch lists in the test
    // rows, so the two can be compared directly.
    QList<int> pitches;
    for (const THar_VoiceNote &note : slot.voices)
        pitches.append(note.pitch);
    return pitches;
}

// A voiced slot: pitches bass to soprano, degrees read in C major.
struct TSlotSpec
{
    // Must hold four entries, since makeSlot reads indices 0 to 3 with at().
    QList<int> pitches;
    int chordNum = 1;
    // Group 2 is the value the leading-note check below treats as dominant; the default 1 keeps a
    // slot out of that rule.
    int group = 1;
};

// The rules a finished four-part progression must show, worked out from the pitches alone.
// Returns the first breach found, or an empty text.
QString breachOf(const THar_Progression &progression, bool inBars, int length, int cadences)
{
    // Comfortable or extreme range of each voice, bass to soprano (MIDI numbers).
    static const int lowest[4] = {40, 48, 55, 65};
    // Both limits are allowed pitches: a bass on 40 or 60 passes, while 39 or 61 is a breach.
    static const int highest[4] = {60, 67, 72, 79};
    const int wholeBar = 1024; // 4/4: four crotchets of 256 ticks
    const auto at = [](const QString &what, qsizetype i) { return QStringLiteral("%1 at chord %2").arg(what).arg(i + 1); };

    // The degrees are judged in the progression's own key, so the same check serves major and
    // minor questions.
    const TKey key = progression.key();
    const THar_BarList &bars = progression.bars();
    // Only the unit that was asked for is compared with the length. A question set in chords may
    // take whatever number of bars its rhythm needs, but its bars must still be full.
    if (inBars && bars.barCount() != length)
        return QStringLiteral("%1 bars instead of %2").arg(bars.barCount()).arg(length);
    for (int b = 1; b <= bars.barCount(); ++b) {
        // Each bar is summed from its slots alone, so a minim and two crotchets give 512 + 256 +
        // 256 = 1024. A bar without slots sums to 0 and is reported too.
        int ticks = 0;
        for (const auto &slot : bars.bar(b))
            ticks += slot->duration.effectiveTicks();
        if (ticks != wholeBar)
            return QStringLiteral("bar %1 holds %2 ticks").arg(b).arg(ticks);
    }
    // The slots come as one list across the bar lines. Everything below takes its order as the
    // playing order, so index i - 1 is the chord heard just before i, even in another bar.
    QList<THar_ChordSlot *> chords;
    progression.chordSlots(chords);
    if (!inBars && chords.size() != length)
        return QStringLiteral("%1 chords instead of %2").arg(chords.size()).arg(length);

    for (qsizetype i = 0; i < chords.size(); ++i) {
        const THar_ChordSlot &cur = *chords.at(i);
        // Has to come first: the bass check and the hidden-fifth check read through this pointer.
        if (!cur.chord)
            return at(QStringLiteral("no chord"), i);
        std::array<int, 4> p{};
        for (int v = 0; v < 4; ++v) {
            const THar_VoiceNote &note = cur.voices[size_t(v)];
            p[size_t(v)] = note.pitch;
            // The degree is checked before it is turned into a note name, so a voice that was
            // never filled is reported as such and not as a wrong pitch.
            if (note.scaleDegree < 1 || note.scaleDegree > 7)
                return at(QStringLiteral("voice %1 without a degree").arg(v), i);
            // Compares pitch classes, so the octave passed to noteNameToMidi does not matter.
            // Adding 120, ten octaves, keeps the sum positive: a pitch 12 below the reference
            // gives 108 and remainder 0, one 13 below gives 107 and remainder 11.
            if ((note.pitch - noteNameToMidi(key.noteNameOf(note), 5) + 120) % 12 != 0)
                return at(QStringLiteral("voice %1 does not sound its degree").arg(v), i);
            if (note.pitch < lowest[v] || note.pitch > highest[v])
                return at(QStringLiteral("voice %1 out of range (%2)").arg(v).arg(note.pitch), i);
        }
        // Compares with the chord's bass and not its root, so inversions pass. Both the degree and
        // its accidental have to agree.
        if (!(TScaDeg(cur.voices[0]) == cur.chord->bass))
            return at(QStringLiteral("bass is not the chord's bass"), i);
        // Bass and tenor, and alto and soprano, must be strictly apart, so a unison inside either
        // pair is a breach. Tenor and alto are left out on purpose, as their crossing is limited
        // separately below.
        if (!(p[0] < p[1] && p[2] < p[3]))
            return at(QStringLiteral("voices crossed"), i);
        // The limits are inclusive: 19 semitones, an octave and a fifth, between bass and tenor,
        // and an octave between the upper neighbours. With the alto below the tenor the middle
        // difference is negative and passes.
        if (p[1] - p[0] > 19 || p[2] - p[1] > 12 || p[3] - p[2] > 12)
            return at(QStringLiteral("voices too far apart"), i);
        // The alto may sink below the tenor in at most two of any six chords in a row.
        int altoBelow = 0;
        // The window is the current chord and up to five before it: for i = 7 it covers indices 2
        // to 7, and for i = 2 it is cut short to 0 to 2. Sliding it along with i covers each run
        // of six chords.
        for (qsizetype k = std::max<qsizetype>(0, i - 5); k <= i; ++k)
            altoBelow += chords.at(k)->voices[2].pitch < chords.at(k)->voices[1].pitch ? 1 : 0;
        if (altoBelow > 2)
            return at(QStringLiteral("alto below the tenor too often"), i);
        // The remaining rules compare two neighbouring chords, and the first chord has no
        // neighbour before it.
        if (i == 0)
            continue;

        const THar_ChordSlot &prev = *chords.at(i - 1);
        std::array<int, 4> q{};
        for (int v = 0; v < 4; ++v)
            q[size_t(v)] = prev.voices[size_t(v)].pitch;
        // Gives 1 for a rising voice, -1 for a falling one and 0 for a held one, so equal non-zero
        // values mean similar motion.
        const auto dir = [&](int v) { return (p[size_t(v)] > q[size_t(v)]) - (p[size_t(v)] < q[size_t(v)]); };
        // No voice passes the note the voice next to it held in the chord before.
        if (p[1] > q[2] || p[2] < q[1] || p[2] > q[3] || p[3] < q[2] || p[0] > q[1] || p[1] < q[0])
            return at(QStringLiteral("voices overlap"), i);
        // No consecutive unisons, octaves or fifths; a fifth may pass to a fifth in contrary
        // motion between two voices other than the outer ones. Lines a sequence prescribes are exempt.
        for (int x = 0; x < 4; ++x) {
            // Starting y above x visits each of the six voice pairs once and never compares a
            // voice with itself.
            for (int y = x + 1; y < 4; ++y) {
                // The remainder folds compound intervals onto simple ones: 48 and 67 are 19 apart,
                // which gives 7, the same class as a plain fifth. Unisons and octaves share class
                // 0.
                const int was = std::abs(q[size_t(x)] - q[size_t(y)]) % 12;
                const int is = std::abs(p[size_t(x)] - p[size_t(y)]) % 12;
                // A pair matters only if it forms the same perfect interval in both chords and at
                // least one voice moves. C and G going to D and A, 48 55 to 50 57, stay at 7 with
                // both voices rising and go on to the tests below; the same fifth simply held does
                // not.
                if (was != is || (is != 0 && is != 7) || (dir(x) == 0 && dir(y) == 0))
                    continue;
                // One prescribed note among the four is enough to exempt the pair, whichever voice
                // and whichever of the two chords it belongs to.
                if (cur.voices[size_t(x)].fixed || cur.voices[size_t(y)].fixed || prev.voices[size_t(x)].fixed
                    || prev.voices[size_t(y)].fixed)
                    continue;
                // Differing directions include one voice holding while the other leaps. Octaves
                // and unisons are not excused here, since the interval must be 7, and neither are
                // fifths between bass and soprano.
                const bool contraryFifth = is == 7 && dir(x) != dir(y) && !(x == 0 && y == 3);
                if (!contraryFifth)
                    return at(QStringLiteral("consecutive %1 between voices %2 and %3")
                                  .arg(is == 0 ? QStringLiteral("octaves") : QStringLiteral("fifths"))
                                  .arg(x)
                                  .arg(y),
                              i);
            }
        }
        // Outer voices reach a fifth or an octave in similar motion only with a soprano step,
        // unless the chord only changes its position.
        const bool sameChord = cur.chord->chordNum == prev.chord->chordNum || cur.chord->noRepeat.contains(prev.chord->chordNum);
        // Uses the highest and lowest sounding notes, not voices 3 and 0, because the crossing
        // check above does not compare each voice with all the others.
        const int outer = (*std::max_element(p.cbegin(), p.cend()) - *std::min_element(p.cbegin(), p.cend())) % 12;
        // Octaves are folded away here as well, so a move of 13 or 14 semitones counts as a step
        // of 1 or 2.
        const int sopranoMove = std::abs(p[3] - q[3]) % 12;
        // The bass must really move, since two held voices would also have equal directions. From
        // 48 and 67 to 53 and 77 both rise, the outer distance is 24 and so class 0, and the
        // soprano moves 10: a hidden octave.
        if (!sameChord && dir(0) != 0 && dir(0) == dir(3) && (outer == 0 || outer == 7) && sopranoMove != 1 && sopranoMove != 2)
            return at(QStringLiteral("hidden fifth or octave"), i);
        // After a dominant chord the voice with the leading note rises to the tonic, or keeps it
        // into a further dominant chord; a line a sequence laid on that voice overrides.
        if (prev.group == 2) {
            // Stays -1 when no voice holds the seventh degree, and the rule is then skipped. The
            // search runs upwards from the bass and stops at the first voice that has it.
            int lead = -1;
            for (int v = 0; v < 4 && lead < 0; ++v) {
                if (TScaDeg(prev.voices[size_t(v)]) == TScaDeg(7, 0))
                    lead = v;
            }
            // An item with voice -1 leaves the voice open, and the one picked for it is then in
            // chosenVoice. The result counts only together with lead >= 0, so a match against -1
            // has no effect.
            const bool prescribed = std::any_of(prev.vlItems.cbegin(), prev.vlItems.cend(), [lead](const THar_VLItem *item) {
                return (item->voice != -1 ? item->voice : item->chosenVoice) == lead && *item->note == TScaDeg(7, 0);
            });
            if (lead >= 0 && !prescribed) {
                // Between two dominant chords any voice may take the leading note over; only its
                // disappearance is a breach. In front of other chords the voice that had it must
                // itself go to the first degree.
                if (cur.group == 2) {
                    if (std::none_of(cur.voices.cbegin(), cur.voices.cend(), [](const THar_VoiceNote &n) { return TScaDeg(n) == TScaDeg(7, 0); }))
                        return at(QStringLiteral("leading note dropped inside the dominant"), i);
                } else if (!(TScaDeg(cur.voices[size_t(lead)]) == TScaDeg(1, 0))) {
                    return at(QStringLiteral("leading note in voice %1 does not rise to the tonic").arg(lead), i);
                }
            }
        }
    }

    // Every phrase that ends in a cadence ends with that cadence's chords; the last one is a
    // closing cadence (perfect, plagal or through the cadential six-four) landing on the tonic.
    const auto &placed = progression.placedPhrases();
    // Counts phrases that really received a cadence, not phrases that could hold one, so a cadence
    // that was left out shows up as a wrong number.
    int withCadence = 0;
    for (const auto &phrase : placed) {
        if (!phrase->cadence)
            continue;
        ++withCadence;
        // The cadence is matched backwards from the phrase end. For three chords, index 2 must sit
        // on the last slot, index 1 on the one before and index 0 on the one before that.
        THar_Position p = phrase->end;
        for (qsizetype k = phrase->cadence->chords.size() - 1; k >= 0; --k) {
            const THar_ChordSlot *slot = bars.slotAt(p);
            // The null test catches a cadence longer than the slots available. Chords are compared
            // by pointer, so the slot must hold the very record the cadence names, and it must
            // also be marked as fixed.
            if (!slot || slot->chord != phrase->cadence->chords.at(k) || !slot->fixed)
                return QStringLiteral("phrase %1 does not end with its cadence").arg(phrase->phraseNum);
            // Steps over bar lines, so a cadence may begin in an earlier bar than the one it ends
            // in. In front of the first slot the position becomes invalid and the next lookup
            // yields null.
            p = bars.previous(p);
        }
    }
    if (withCadence != cadences)
        return QStringLiteral("%1 cadences instead of %2").arg(withCadence).arg(cadences);
    // With at least one cadence asked for, as in all the rows that reach this point, the count
    // just checked proves that a phrase exists and back() is valid.
    const THar_DBSequence *last = placed.back()->cadence;
    if (!last || last->cadence < 1 || last->cadence > 3 || !progression.finalCadences().contains(last))
        return QStringLiteral("the progression does not close with a final cadence");
    const THar_DBChord *tonic = chords.constLast()->chord;
    // Root and bass are both needed: an inverted tonic has the right root but another bass, and
    // another chord over the same bass note has the wrong root.
    if (!(tonic->root == TScaDeg(1, 0)) || !(tonic->bass == TScaDeg(1, 0)))
        return QStringLiteral("the last chord is not the tonic in root position");
    // An empty text is the success value, which callers test with isEmpty().
    return {};
}

} // namespace

// Lets the slot type travel through QTest's data columns. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TSlotSpec)

class TstHarProgression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this before all the other slots, and a failure in it keeps them from running.
    // Each slot ending in _data only builds the rows for the test of the same name.
    void initTestCase();
    void parameterChecks_data();
    void parameterChecks();
    void maxCadences_data();
    void maxCadences();
    void ruleReasons_data();
    void ruleReasons();
    void trialReasons_data();
    void trialReasons();
    void voicingsTriedOnce();
    void previousWithAlternatives_data();
    void previousWithAlternatives();
    void slotsAroundAPosition_data();
    void slotsAroundAPosition();
    void goingBackReVoices_data();
    void goingBackReVoices();
    void allocationBeforeEverySearch();
    void layoutFillsTheLength_data();
    void layoutFillsTheLength();
    void placementWithoutChordOrConstructions();
    void generatedProgressionsObeyTheRules_data();
    void generatedProgressionsObeyTheRules();
    void parallelsBesidePrescribedLines_data();
    void parallelsBesidePrescribedLines();
    void internalCadenceNeedsAFreePhrase_data();
    void internalCadenceNeedsAFreePhrase();
    void cadencesNeverShareChords();
    void failedGenerationDrawnAgain();
    void outputForms();
    void rowHelpers_data();
    void rowHelpers();

private:
    // The caller owns the slot, but the chord inside it still belongs to mData.
    std::unique_ptr<THar_ChordSlot> makeSlot(const TSlotSpec &spec) const;
    // A null data argument means the shared mData. A progression built on another THarData must
    // pass that one, so that its vocab and cadence numbers come from the same set.
    void setUp(THar_Progression &progression, bool minor, bool inBars, int length, int cadences,
               const THarData *data = nullptr) const;
    // Generates a question for each seed from 1 and hands each generated progression on;
    // returns how many generated.
    unsigned generateSeeds(unsigned seeds, bool minor, bool inBars, int length, int cadences,
                           const std::function<void(unsigned, const THar_Progression &)> &each) const;

    TPackagedTestDatabase mDatabases;
    // Filled in initTestCase and then only read. Hand-made slots point straight at its chords, so
    // it has to outlive them.
    THarData mData;
};

void TstHarProgression::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    // A static call: the time signatures are not kept in this object, unlike the harmony data read
    // next.
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    mData.loadHarmonyData(database, errors);
    // Problems are gathered in a list, and joining them puts everything the loader reported into
    // one failure message.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Fills just what the rule checks need: chord, group, and degree, accidental and pitch for each
// voice. The degree is worked out from the pitch, so 65 becomes the plain fourth degree, and a row
// cannot give the two inconsistently. The fixed marks keep their default; a case that wants a
// prescribed note sets it afterwards.
std::unique_ptr<THar_ChordSlot> TstHarProgression::makeSlot(const TSlotSpec &spec) const
{
    auto slot = std::make_unique<THar_ChordSlot>();
    slot->chord = mData.chord(spec.chordNum);
    slot->group = spec.group;
    for (int v = 0; v < 4; ++v) {
        const TScaDeg degree = degreeOf(spec.pitches.at(v));
        slot->voices[size_t(v)].scaleDegree = degree.scaleDegree;
        slot->voices[size_t(v)].accidental = degree.accidental;
        slot->voices[size_t(v)].pitch = spec.pitches.at(v);
    }
    return slot;
}

// Sixteen bars with three cadences in C minor: seed 335 fails its first generation (about
// one in 230 seeds does). The drills' generation draws again and succeeds; with one attempt
// alone it fails as a single generation does.
void TstHarProgression::failedGenerationDrawnAgain()
{
    constexpr unsigned FailingSeed = 335;
    THar_Progression progression(mData);
    // The configuration is repeated before each of the three runs because setUp starts with
    // reset(), which clears what the run before left. Together with the same seed this gives each
    // run the same starting point.
    setUp(progression, true, true, 16, 3);
    THar_ProgressionLog single;
    TRandom::seed(FailingSeed);
    // Guards the premise of the case. If the content or the order of random draws changes, this
    // seed may succeed at once, and the retry checks below would then prove nothing.
    QVERIFY2(!progression.generate(single), "the seed no longer fails a first generation: choose another");

    setUp(progression, true, true, 16, 3);
    THar_ProgressionLog once;
    once.enabled = true;
    once.keepLines = true;
    TRandom::seed(FailingSeed);
    // A limit of one attempt must behave like the single generation above, but it also logs the
    // failure in the wording of the attempt counter.
    QVERIFY(!progression.generateAttempts(once, 1));
    QCOMPARE(once.lines.filter(QStringLiteral("Generation attempt 1 of 1 failed")).size(), 1);

    setUp(progression, true, true, 16, 3);
    THar_ProgressionLog log;
    log.enabled = true;
    log.keepLines = true;
    TRandom::seed(FailingSeed);
    // Without a second argument the limit is DrillAttempts, which is why the expected text below
    // says "of 10".
    QVERIFY(progression.generateAttempts(log));
    QCOMPARE(THar_Progression::DrillAttempts, 10);
    // Shows that the first attempt failed and was logged once. How many more attempts were needed
    // is left open.
    QCOMPARE(log.lines.filter(QStringLiteral("Generation attempt 1 of 10 failed")).size(), 1);
    // Success must also leave chords behind, not only return true.
    QList<THar_ChordSlot *> chords;
    progression.chordSlots(chords);
    QVERIFY(!chords.isEmpty());
}

// Brings a progression to the state of a 4/4 drill question. It resets first, so the same object
// can be used again, and then sets parameters, key, vocab and cadences.
void TstHarProgression::setUp(THar_Progression &progression, bool minor, bool inBars, int length, int cadences,
                              const THarData *data) const
{
    const THarData &harmony = data ? *data : mData;
    THar_ProgressionParams params;
    // On by default in these cases; those interested only in layout and chord choice read the
    // parameters back, switch this off and set them again.
    params.voiceLeading = true;
    params.lengthInBars = inBars;
    params.length = length;
    params.cadences = cadences;
    params.timeSignature = TTimeSigNS::ts44;
    progression.reset();
    progression.setParameters(params);
    // Negative counts are flats and positive ones sharps: -3 with the harmonic minor gives C
    // minor, and 2 with the major gives D major.
    progression.setKey(TKey::fromSignedAccidentals(minor ? -3 : 2, minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor));
    const THar_DBVocab *vocab = harmony.vocab(minor ? 20038 : 10038);
    progression.setVocab(vocab, {});
    // Cadences are handed over by number, so the records that suit the vocab are looked up first
    // and reduced to their numbers.
    QList<int> internalNums;
    for (const THar_DBSequence *s : harmony.sequences.internalCadencesFor(vocab))
        internalNums.append(s->sequenceNum);
    QList<int> finalNums;
    for (const THar_DBSequence *s : harmony.sequences.finalCadencesFor(vocab))
        finalNums.append(s->sequenceNum);
    progression.setCadences(internalNums, finalNums);
}

// Seeds again for each progression, so a failure reported for seed 17 can be repeated with that
// seed alone. Seeds that fail to generate are skipped and show only in the returned count, which
// the caller must check if it needs a minimum.
unsigned TstHarProgression::generateSeeds(unsigned seeds, bool minor, bool inBars, int length, int cadences,
                                          const std::function<void(unsigned, const THar_Progression &)> &each) const
{
    unsigned generated = 0;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        TRandom::seed(seed);
        THar_Progression progression(mData);
        setUp(progression, minor, inBars, length, cadences);
        THar_ProgressionLog log;
        if (!progression.generate(log))
            continue;
        ++generated;
        each(seed, progression);
        // A QVERIFY inside the callback returns from the callback alone, so the failure has to be
        // looked up here to stop the loop. The count then covers only the seeds up to that point.
        if (QTest::currentTestFailed())
            break;
    }
    return generated;
}

void TstHarProgression::parameterChecks_data()
{
    QTest::addColumn<bool>("setTimeSig");
    QTest::addColumn<bool>("setVocab");
    QTest::addColumn<bool>("setInternal");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cadences");
    QTest::addColumn<QStringList>("expected");

    // These texts are compared as whole lines and in this order, so rewording a message or moving
    // a check means changing them here too.
    const QString timeSig = QStringLiteral("Please set a time signature before generating... call setParameters.");
    const QString vocab = QStringLiteral("Please set a vocab before generating... call setVocab.");
    const QString finals = QStringLiteral("You don't have any final cadences in your cadence list!  Ensure that you're "
                                          "calling setCadence or setCadences before generating");
    const QString internal = QStringLiteral("You don't have any internal cadences in your cadence list, and you are "
                                            "wanting more than one cadence!  Ensure that you're calling setCadence or "
                                            "setCadences before generating");
    // With setVocab false the test configures nothing at all, so the length and the cadence count
    // in this row never reach the progression.
    QTest::newRow("fresh") << false << false << false << 4 << 1 << QStringList{timeSig, vocab, finals};
    QTest::newRow("one cadence without internal ones") << true << true << false << 4 << 1 << QStringList{};
    QTest::newRow("two cadences without internal ones") << true << true << false << 4 << 2 << QStringList{internal};
    // The upper bound in the message follows the length: four bars allow 4 / 2 = 2 cadences, and
    // the three bars of the next row allow only 1.
    QTest::newRow("no cadence") << true << true << true << 4 << 0
                                << QStringList{QStringLiteral("The number of cadences must be between 1 and 2 for this length.")};
    QTest::newRow("more than the length holds") << true << true << true << 3 << 2
                                                << QStringList{QStringLiteral("The number of cadences must be between 1 and 1 for this length.")};
}

void TstHarProgression::parameterChecks()
{
    QFETCH(bool, setTimeSig);
    QFETCH(bool, setVocab);
    QFETCH(bool, setInternal);
    QFETCH(int, length);
    QFETCH(int, cadences);
    QFETCH(QStringList, expected);
    THar_Progression progression(mData);
    // This flag gates the whole configuration, including the time signature and the cadences.
    if (setVocab) {
        THar_ProgressionParams params;
        params.timeSignature = setTimeSig ? int(TTimeSigNS::ts44) : int(TTimeSigNS::tsNone);
        params.lengthInBars = true;
        params.length = length;
        params.cadences = cadences;
        progression.setParameters(params);
        const THar_DBVocab *vocab = mData.vocab(10038);
        progression.setVocab(vocab, {});
        QList<int> internalNums;
        for (const THar_DBSequence *s : mData.sequences.internalCadencesFor(vocab))
            internalNums.append(s->sequenceNum);
        QList<int> finalNums;
        for (const THar_DBSequence *s : mData.sequences.finalCadencesFor(vocab))
            finalNums.append(s->sequenceNum);
        // Final cadences are always supplied here, so the internal list is the only one a row can
        // leave empty.
        progression.setCadences(setInternal ? internalNums : QList<int>{}, finalNums);
    }
    THar_ProgressionLog log;
    log.enabled = true;
    log.keepLines = true;
    // The return value and the log have to agree: the check passes exactly when no line is
    // expected.
    QCOMPARE(progression.checkParameters(log), expected.isEmpty());
    QCOMPARE(log.lines, expected);
    if (!expected.isEmpty()) {
        // Generating must refuse the same settings by itself, without relying on the caller to
        // have run the check first.
        THar_ProgressionLog run;
        QVERIFY(!progression.generate(run));
    }
}

void TstHarProgression::maxCadences_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("inBars");
    QTest::addColumn<int>("expected");

    // In bars the limit is half the length, rounded down: 7 / 2 gives 3 and 5 / 2 gives 2. A
    // length in chords allows one cadence, even with sixteen chords.
    QTest::newRow("8 bars") << 8 << true << 4;
    QTest::newRow("7 bars") << 7 << true << 3;
    QTest::newRow("6 bars") << 6 << true << 3;
    QTest::newRow("5 bars") << 5 << true << 2;
    QTest::newRow("4 bars") << 4 << true << 2;
    QTest::newRow("3 bars") << 3 << true << 1;
    QTest::newRow("16 chords") << 16 << false << 1;
}

void TstHarProgression::maxCadences()
{
    QFETCH(int, length);
    QFETCH(bool, inBars);
    QFETCH(int, expected);
    QCOMPARE(THar_Progression::maxCadences(length, inBars), expected);
}

void TstHarProgression::ruleReasons_data()
{
    QTest::addColumn<QList<TSlotSpec>>("previous"); // oldest first
    QTest::addColumn<TSlotSpec>("current");
    // An index into the rule switches, or -1 to leave all the rules on.
    QTest::addColumn<int>("switchedOff");
    QTest::addColumn<int>("expected");

    // Holds the three lower voices on 43 50 55 and moves only the soprano, so a melodic rule for
    // the soprano can be set off without the other voices adding reasons of their own.
    const auto still = [](int soprano, int chord = 1, int group = 1) { return TSlotSpec{{43, 50, 55, soprano}, chord, group}; };
    QTest::newRow("parallel fifths") << QList<TSlotSpec>{{{48, 55, 64, 67}}} << TSlotSpec{{50, 57, 65, 69}} << -1 << int(consecutives);
    // Bass and soprano move together through six chords, which makes five moves, and stay 15 or 16
    // semitones apart. The inner voices rest on 60 and 62, so they add no motion.
    QTest::newRow("moving tenths five times")
        << QList<TSlotSpec>{{{48, 60, 62, 64}}, {{50, 60, 62, 65}}, {{52, 60, 62, 67}}, {{53, 60, 62, 69}}, {{55, 60, 62, 71}}}
        << TSlotSpec{{57, 60, 62, 72}} << -1 << int(basic_voiceleading);
    QTest::newRow("alto above soprano") << QList<TSlotSpec>{} << TSlotSpec{{48, 55, 67, 64}} << -1 << int(voicecrossing);
    QTest::newRow("tenor above the alto before") << QList<TSlotSpec>{{{48, 55, 60, 64}}} << TSlotSpec{{48, 62, 65, 69}} << -1
                                                 << int(overlapping);
    // The soprano leaps from 67 to 77 while the bass rises from 48 to 53, ending 24 semitones
    // apart. The chord numbers 1 and 10 differ, as a mere change of position would not count.
    QTest::newRow("hidden octave") << QList<TSlotSpec>{{{48, 55, 64, 67}, 1}} << TSlotSpec{{53, 57, 65, 77}, 10} << -1
                                   << int(parallelApproaches);
    // Both moves are five semitones upwards, 60 to 65 to 70.
    QTest::newRow("fourth after fourth") << QList<TSlotSpec>{still(60), still(65)} << still(70) << -1 << int(mel_leaps);
    // Every move is four semitones, but the direction turns each time, so the number of leaps is
    // what counts here. The next row keeps one direction instead, with moves of 4, 3 and 4.
    QTest::newRow("four leaps") << QList<TSlotSpec>{still(60), still(64), still(60), still(64)} << still(60) << -1 << int(mel_SATleap3);
    QTest::newRow("three leaps up") << QList<TSlotSpec>{still(60), still(64), still(67)} << still(71) << -1 << int(mel_SATleapdir2);
    QTest::newRow("soprano alternates") << QList<TSlotSpec>{still(60), still(62), still(60)} << still(62) << -1
                                        << int(mel_2notesrepeated);
    QTest::newRow("soprano runs up") << QList<TSlotSpec>{still(60), still(62), still(64), still(65)} << still(67) << -1
                                     << int(mel_stepwise);
    QTest::newRow("soprano stays") << QList<TSlotSpec>{still(60), still(60)} << still(60) << -1 << int(mel_norepeat);
    // 65 is the plain fourth degree and 68 the raised fifth. They lie only three semitones apart,
    // so the degrees are needed to tell this from a minor third.
    QTest::newRow("augmented second") << QList<TSlotSpec>{still(65)} << still(68) << -1 << int(mel_interval);
    // The seventh degree on 59 goes to 64, the third degree, and not to the tonic. Group 2 marks
    // the chord before as dominant.
    QTest::newRow("leading note falls") << QList<TSlotSpec>{{{43, 50, 55, 59}, 13, 2}} << TSlotSpec{{48, 52, 55, 64}, 1, 1} << -1
                                        << int(mel_leadingNoteResolve);
    // The tenor holds the seventh on 53 and moves up to 55, where it ought to fall.
    QTest::newRow("seventh rises") << QList<TSlotSpec>{{{43, 53, 59, 67}, 30, 2}} << TSlotSpec{{48, 55, 60, 64}, 1, 1} << -1
                                   << int(mel_seventhResolveDown);
    // The chord before, C A E C, has no F in any voice, so the seventh on 53 and 65 arrives
    // without preparation.
    QTest::newRow("seventh unprepared") << QList<TSlotSpec>{{{48, 57, 64, 72}, 1, 1}} << TSlotSpec{{43, 53, 59, 65}, 30, 2} << -1
                                        << int(mel_seventhPrepared);
    // The same two chords break two rules, and the general one is reported first. Switching it off
    // brings the narrower one to light.
    QTest::newRow("seventh unprepared, plain test off") << QList<TSlotSpec>{{{48, 57, 64, 72}, 1, 1}}
                                                        << TSlotSpec{{43, 53, 59, 65}, 30, 2} << int(mel_seventhPrepared)
                                                        << int(mel_seventhPrepared_exceptDom7);
    // The soprano's 66 is F sharp and the tenor's 53 in the next chord is F natural, so the two
    // forms of the note meet in different voices.
    QTest::newRow("false relation") << QList<TSlotSpec>{{{50, 57, 62, 66}, 4, 1}} << TSlotSpec{{43, 53, 59, 67}, 1, 1} << -1
                                    << int(false_relation);
    // A leap of seven semitones is followed by a step of two in the same direction. The next row
    // switches this rule off, and the soprano-only form then reports the same notes.
    QTest::newRow("leap then on") << QList<TSlotSpec>{still(60), still(67)} << still(69) << -1 << int(mel_changeDirection);
    QTest::newRow("leap then on, soprano") << QList<TSlotSpec>{still(60), still(67)} << still(69) << int(mel_changeDirection)
                                           << int(mel_changeDirection_sopOnly);
    QTest::newRow("outer voices together twice") << QList<TSlotSpec>{{{48, 55, 60, 64}}, {{50, 55, 60, 65}}}
                                                 << TSlotSpec{{52, 55, 60, 67}} << -1 << int(mel_sopBassMotion);
    QTest::newRow("same voicing") << QList<TSlotSpec>{{{48, 55, 64, 72}}} << TSlotSpec{{48, 55, 64, 72}} << -1
                                  << int(mel_noRepeatChordVoicing);
    // With no chord before, rules that compare chords have nothing to work on, and only the
    // voicing itself is judged.
    QTest::newRow("first chord") << QList<TSlotSpec>{} << TSlotSpec{{48, 55, 64, 72}} << -1 << int(voicing_OK);
    QTest::newRow("contrary motion to a fifth") << QList<TSlotSpec>{{{48, 55, 64, 72}}} << TSlotSpec{{43, 55, 62, 71}, 13, 2} << -1
                                                << int(voicing_OK);
}

void TstHarProgression::ruleReasons()
{
    QFETCH(QList<TSlotSpec>, previous);
    QFETCH(TSlotSpec, current);
    QFETCH(int, switchedOff);
    QFETCH(int, expected);
    QVERIFY(mData.chord(current.chordNum));
    // The slots need an owner for the length of the test, as the list handed to the check holds
    // bare pointers.
    std::vector<std::unique_ptr<THar_ChordSlot>> owned;
    THar_PreviousSlots before{};
    for (qsizetype i = 0; i < previous.size(); ++i) {
        owned.push_back(makeSlot(previous.at(i)));
        // Rows list the oldest chord first, but the check expects the newest at index 0. With
        // three chords, row entry 0 goes to index 2 and entry 2 to index 0; places beyond the row
        // stay null.
        before[size_t(previous.size() - 1 - i)] = owned.back().get();
    }
    const auto slot = makeSlot(current);
    THar_VoiceRules rules;
    if (switchedOff >= 0)
        rules.ruleSwitches[size_t(switchedOff)] = false;
    const int code = slot->checkVoiceLeadingRules(before, rules, 1);
    // Comparing names and not numbers makes a failure say which rule answered.
    QCOMPARE(reasonName(code), reasonName(expected));
}

void TstHarProgression::trialReasons_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QList<int>>("construction");
    QTest::addColumn<TSlotSpec>("before");
    QTest::addColumn<bool>("beforeSopranoPrescribed");
    QTest::addColumn<int>("itemDegree");
    QTest::addColumn<int>("ranges");
    QTest::addColumn<int>("maxAltoSop");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int>>("pitches"); // the voicing every seed must give, when one is named

    // Pitch 0 in the bass is the sign for "no chord before"; no slot is built from it.
    const TSlotSpec none{{0, 0, 0, 0}, 1, 1};
    const QList<int> tonic{1, 3, 5, 1};
    // With the narrow ranges C major's tonic has two voicings, C E G C and C G C E (MIDI below).
    const QList<int> lowVoicing{48, 52, 55, 60};
    const QList<int> highVoicing{48, 55, 60, 64};
    // The construction has only the first and fifth degrees, so the bass note chord 2 needs is not
    // among them.
    QTest::newRow("bass degree missing") << 2 << QList<int>{1, 5, 1, 5} << none << false << 0 << 0 << 12 << int(baseDegreeMissing)
                                         << QList<int>{};
    // The soprano is told to sing the second degree, which a tonic of 1 3 5 1 does not contain.
    QTest::newRow("voice-leading note missing") << 1 << tonic << none << false << 2 << 0 << 12 << int(voiceLeadingMissing)
                                                << QList<int>{};
    // The alto's 59 is the leading note and must go to the first degree, but the construction 5 7
    // 2 5 has none.
    QTest::newRow("leading note cannot rise") << 13 << QList<int>{5, 7, 2, 5} << TSlotSpec{{43, 50, 59, 67}, 13, 2} << false << 0
                                              << 0 << 12 << int(previousLeadingNote) << QList<int>{};
    // The seventh on 53 needs a third degree to fall to, and 1 5 1 5 offers none.
    QTest::newRow("seventh cannot fall") << 1 << QList<int>{1, 5, 1, 5} << TSlotSpec{{43, 53, 62, 67}, 30, 2} << false << 0 << 0
                                         << 12 << int(previousSeventh) << QList<int>{};
    QTest::newRow("notes without degrees") << 1 << QList<int>{1, 0, 0, 0} << none << false << 0 << 0 << 12 << int(invalid_scadeg)
                                           << QList<int>{};
    // A limit of -100 semitones cannot be met by any alto and soprano, so each voicing fails on
    // spacing.
    QTest::newRow("no room between the voices") << 1 << tonic << none << false << 0 << 0 << -100 << int(spacing) << QList<int>{};
    QTest::newRow("a voicing that works") << 1 << tonic << none << false << 0 << 0 << 12 << int(voicing_OK) << QList<int>{};
    // The high voicing would repeat the chord before; only the low one passes.
    QTest::newRow("the one voicing that passes") << 1 << tonic << TSlotSpec{highVoicing} << false << 0 << int(NarrowRanges) << 12
                                                 << int(voicing_OK) << lowVoicing;
    // Both voicings pass the rules, but 52 55 60 lies outside the comfortable ranges for the upper
    // voices. The other one must therefore win for every seed, whatever the random order.
    QTest::newRow("comfortable before extreme") << 1 << tonic << none << false << 0 << int(NarrowComfort) << 12 << int(voicing_OK)
                                                << highVoicing;
    // The low voicing is too wide at the top, the high one repeats the chord before: the
    // highest reason of the two is returned.
    QTest::newRow("no voicing passes") << 1 << tonic << TSlotSpec{highVoicing} << false << 0 << int(NarrowRanges) << 4
                                       << int(mel_noRepeatChordVoicing) << QList<int>{};
    // From G G B G with a prescribed soprano, the low voicing's bass and soprano would move in
    // octaves beside the prescribed line (which the rules let pass); the high one moves freely.
    QTest::newRow("no octaves beside a prescribed line") << 1 << tonic << TSlotSpec{{43, 55, 59, 67}} << true << 0
                                                         << int(NarrowRanges) << 12 << int(voicing_OK) << highVoicing;
    // Without the prescribed mark the low voicing is barred as ordinary octaves: 67 over 43 is 24
    // apart and 60 over 48 is 12. The result equals that of the row before, where the mark exempts
    // the pair and only the preference for free motion decides.
    QTest::newRow("octaves beside a line nothing prescribes") << 1 << tonic << TSlotSpec{{43, 55, 59, 67}} << false << 0
                                                              << int(NarrowRanges) << 12 << int(voicing_OK) << highVoicing;
}

void TstHarProgression::trialReasons()
{
    QFETCH(int, chordNum);
    QFETCH(QList<int>, construction);
    QFETCH(TSlotSpec, before);
    QFETCH(bool, beforeSopranoPrescribed);
    QFETCH(int, itemDegree);
    QFETCH(int, ranges);
    QFETCH(int, maxAltoSop);
    QFETCH(int, expected);
    QFETCH(QList<int>, pitches);
    THar_DBConstruction c;
    c.voicingNum = 1;
    for (int i = 0; i < 4; ++i)
        c.notes[size_t(i)] = TScaDeg(construction.at(i), 0);
    THar_ChordSlot slot;
    slot.chord = mData.chord(chordNum);
    QVERIFY(slot.chord);
    // The item keeps a pointer to this note, so it is declared outside the condition and stays
    // alive through all the trials.
    const TScaDeg itemNote(itemDegree, 0);
    if (itemDegree > 0) {
        auto *item = new THar_VLItem;
        item->note = &itemNote;
        // Voice 3 ties the item to the soprano, leaving no choice of voice.
        item->voice = 3;
        slot.vlItems.append(item);
    }
    std::unique_ptr<THar_ChordSlot> previous;
    THar_PreviousSlots chordList{};
    if (before.pitches.constFirst() > 0) {
        previous = makeSlot(before);
        // Marks the soprano of the chord before as prescribed, which is what exempts its parallels
        // from the rules.
        previous->voices[3].fixed = beforeSopranoPrescribed;
        chordList[0] = previous.get();
    }
    THar_VoiceRules rules = rulesWith(ranges);
    // Where a row sets 4 with the narrow ranges, the low voicing's gap of 60 - 55 = 5 is too wide
    // and the high one's 64 - 60 = 4 just fits.
    rules.maxAltoSop = maxAltoSop;
    // Voicings are tried in random order, so twenty seeds show that the outcome does not depend on
    // it. The slot is used again each time, so a trial must also clear what the one before left in
    // it.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        const int code = slot.tryConstruction(c, chordList, rules, 1);
        QCOMPARE(reasonName(code), reasonName(expected));
        if (code == voicing_OK) {
            // Holds in every successful trial, whether or not the row names its pitches.
            QCOMPARE(TScaDeg(slot.voices[0]), slot.chord->bass);
            QVERIFY(slot.voices[0].pitch > 0 && slot.voices[3].pitch > slot.voices[2].pitch);
            if (!pitches.isEmpty())
                QCOMPARE(pitchesOf(slot), pitches);
        } else {
            // A failed trial leaves no pitch behind and nothing to go back to.
            QVERIFY(std::all_of(slot.voices.cbegin(), slot.voices.cend(), [](const THar_VoiceNote &n) { return n.pitch == 0; }));
            // Leftover voicings would make a later search step return to a slot whose construction
            // had already failed.
            QVERIFY(slot.untriedVoicings.isEmpty());
        }
    }
}

void TstHarProgression::voicingsTriedOnce()
{
    // Chord 1 in root position with the default ranges: every voicing the trial offers is
    // distinct, keeps the bass and each voice in its range, and the comfortable ones come first.
    THar_ChordSlot slot;
    slot.chord = mData.chord(1);
    QVERIFY(slot.chord);
    THar_DBConstruction c;
    for (int i = 0; i < 4; ++i)
        c.notes[size_t(i)] = TScaDeg(QList<int>{1, 3, 5, 1}.at(i), 0);
    THar_VoiceRules rules;
    // All rules are off and the spacing limits are far wider than the voices can be apart, so the
    // ranges alone bound the number of voicings. Crossed voices are counted as well.
    rules.ruleSwitches.fill(false);
    rules.maxAltoSop = rules.maxTenorAlto = rules.maxBassTenor = 100;
    TRandom::seed(7);
    QCOMPARE(slot.tryConstruction(c, {}, rules, 1), int(voicing_OK));
    // The voicing the trial settled on comes first, followed by those it kept for going back, in
    // the order they are stored.
    QList<THar_Voicing> all{slot.voices};
    for (qsizetype i = 0; i < slot.untriedVoicings.size(); ++i)
        all.append(slot.untriedVoicings.at(i));
    // C on two octaves in the bass; E, G and C spread over the upper voices in six ways, each
    // voice on the one or two octaves of its note that its ranges hold: 2 x 26 voicings.
    QCOMPARE(int(all.size()), 52);
    // A voicing is identified by eight numbers, the degree and pitch of each voice in turn, so
    // exchanging two notes between voices gives a different key.
    QSet<QList<int>> seen;
    bool extremeSeen = false;
    for (const THar_Voicing &voicing : std::as_const(all)) {
        QList<int> key;
        bool comfortable = true;
        for (int v = 0; v < 4; ++v) {
            const THar_VoiceNote &note = voicing[size_t(v)];
            key << note.scaleDegree << note.pitch;
            // The two ranges are joined by taking the wider end on each side, as either of them
            // may reach further than the other.
            const int low = std::min(rules.niceRange[size_t(v)].first.midiNote(), rules.maxRange[size_t(v)].first.midiNote());
            const int high = std::max(rules.niceRange[size_t(v)].second.midiNote(), rules.maxRange[size_t(v)].second.midiNote());
            QVERIFY(note.pitch >= low && note.pitch <= high);
            QCOMPARE((note.pitch - noteNameToMidi(rules.key.noteNameOf(note), 5) + 120) % 12, 0);
            // A running result over the four voices: one voice outside its comfortable range is
            // enough to make the whole voicing an extreme one.
            comfortable = comfortable && note.pitch >= rules.niceRange[size_t(v)].first.midiNote()
                          && note.pitch <= rules.niceRange[size_t(v)].second.midiNote();
        }
        QCOMPARE(voicing[0].scaleDegree, 1);
        QVERIFY2(!seen.contains(key), "a voicing offered twice");
        seen.insert(key);
        // Works as a latch: after the first extreme voicing, a comfortable one is an error.
        if (!comfortable)
            extremeSeen = true;
        else
            QVERIFY2(!extremeSeen, "a comfortable voicing after one that uses an extreme range");
    }
    // Without at least one extreme voicing the order check above would pass without having tested
    // anything.
    QVERIFY(extremeSeen);
}

void TstHarProgression::previousWithAlternatives_data()
{
    QTest::addColumn<QString>("voicingsLeft");      // per slot 1 to 4: 'v' untried voicings, '-' none
    QTest::addColumn<QString>("constructionsLeft"); // per slot: 'c' remaining constructions, '-' none
    QTest::addColumn<int>("expected");              // the chord of bar 1 the search goes back to

    QTest::newRow("untried voicings only") << QStringLiteral("--v-") << QStringLiteral("----") << 3;
    QTest::newRow("constructions only") << QStringLiteral("----") << QStringLiteral("--c-") << 3;
    QTest::newRow("skips a slot with neither") << QStringLiteral("-v--") << QStringLiteral("----") << 2;
    // The third slot has only constructions and the second only voicings. The nearer one wins, so
    // neither kind of alternative takes precedence over distance.
    QTest::newRow("nearest of two") << QStringLiteral("-v--") << QStringLiteral("--c-") << 3;
    QTest::newRow("back to the first") << QStringLiteral("v---") << QStringLiteral("c---") << 1;
}

void TstHarProgression::previousWithAlternatives()
{
    QFETCH(QString, voicingsLeft);
    QFETCH(QString, constructionsLeft);
    QFETCH(int, expected);
    THar_Progression progression(mData);
    THar_DBPhrase phrase;
    // Four crotchets give bar 1 four slots, one for each character in the rows' texts.
    phrase.setRhythm(QStringLiteral("|CCCC|"));
    std::vector<std::unique_ptr<THar_PlacedPhrase>> placed;
    progression.bars().insertPhrase(phrase, placed);
    THar_DBConstruction construction;
    for (int chord = 1; chord <= 4; ++chord) {
        THar_ChordSlot *slot = progression.bars().slotAt({1, chord});
        QVERIFY(slot);
        if (voicingsLeft.at(chord - 1) == QLatin1Char('v'))
            slot->untriedVoicings.append(THar_Voicing{});
        if (constructionsLeft.at(chord - 1) == QLatin1Char('c'))
            slot->remainingConstructions.append(&construction);
    }
    // The search starts from the fourth chord, which has no alternatives in any row, so the answer
    // is always an earlier slot.
    QCOMPARE(progression.previousWithAlternatives({1, 4}), (THar_Position{1, expected}));
}

void TstHarProgression::slotsAroundAPosition_data()
{
    QTest::addColumn<QStringList>("rhythms"); // the phrases laid one after the other

    QTest::newRow("one bar") << QStringList{QStringLiteral("|CCCC|")};
    // Two bar lines in a row enclose a bar without slots, which stepping backwards or forwards has
    // to cross.
    QTest::newRow("an empty bar between") << QStringList{QStringLiteral("|CCCC||CC|")};
    // The first phrase has no closing bar line, so the second continues in the same bar, and one
    // bar then holds slots from two phrases.
    QTest::newRow("a phrase going on mid-bar") << QStringList{QStringLiteral("|CC"), QStringLiteral("CC|C|"), QStringLiteral("|CCC|")};
    QTest::newRow("empty bars at both ends") << QStringList{QStringLiteral("||CC|"), QStringLiteral("|C||")};
}

void TstHarProgression::slotsAroundAPosition()
{
    // The slots before and after each slot are the ones reached by going back or on one slot
    // at a time, over bars without slots; no place has none.
    QFETCH(QStringList, rhythms);
    THar_Progression progression(mData);
    THar_BarList &bars = progression.bars();
    // Each phrase is held by pointer so that its address stays the same while the vector grows;
    // the bars were given references to the earlier ones.
    std::vector<std::unique_ptr<THar_DBPhrase>> phrases;
    std::vector<std::unique_ptr<THar_PlacedPhrase>> placed;
    for (const QString &rhythm : std::as_const(rhythms)) {
        phrases.push_back(std::make_unique<THar_DBPhrase>());
        phrases.back()->setRhythm(rhythm);
        bars.insertPhrase(*phrases.back(), placed);
    }
    // The expected order is built by plain nested loops over the bars, independently of the
    // stepping functions under test.
    QList<THar_ChordSlot *> inOrder;
    QList<THar_Position> positions;
    for (int b = 1; b <= bars.barCount(); ++b) {
        QCOMPARE(bars.slotCount(b), int(bars.bar(b).size()));
        for (size_t c = 0; c < bars.bar(b).size(); ++c) {
            inOrder.append(bars.bar(b).at(c).get());
            // Positions count bars and chords from 1 while the bar's own vector counts from 0,
            // hence the c + 1.
            positions.append({b, int(c + 1)});
        }
    }
    QVERIFY(!inOrder.isEmpty());
    for (qsizetype at = 0; at < positions.size(); ++at) {
        const THar_Position &position = positions.at(at);
        QCOMPARE(bars.slotAt(position), inOrder.at(at));
        // A default position stands for "no place" and is the expected answer past either end.
        QCOMPARE(bars.next(position), at + 1 < positions.size() ? positions.at(at + 1) : THar_Position{});
        QCOMPARE(bars.previous(position), at > 0 ? positions.at(at - 1) : THar_Position{});
        const THar_BarList::SlotRow before = bars.previousSlots(position);
        const THar_BarList::SlotRow after = bars.nextSlots(position);
        // Index 0 is the nearest slot in both directions. For the second of four slots, before
        // holds the first slot and then null, and after holds the third, the fourth and then null.
        for (qsizetype k = 0; k < qsizetype(before.size()); ++k) {
            QCOMPARE(before[size_t(k)], at - 1 - k >= 0 ? inOrder.at(at - 1 - k) : nullptr);
            QCOMPARE(after[size_t(k)], at + 1 + k < inOrder.size() ? inOrder.at(at + 1 + k) : nullptr);
        }
    }
    const THar_Position none;
    QCOMPARE(bars.slotAt(none), nullptr);
    QCOMPARE(bars.previousSlots(none), THar_BarList::SlotRow{});
    QCOMPARE(bars.nextSlots(none), THar_BarList::SlotRow{});
    // After clearing, a position that was valid a moment ago must give null and not a slot that no
    // longer exists.
    bars.clear();
    QCOMPARE(bars.slotAt({1, 1}), nullptr);
    QCOMPARE(bars.nextSlots({1, 1}), THar_BarList::SlotRow{});
}

void TstHarProgression::goingBackReVoices_data()
{
    QTest::addColumn<int>("sopranoDegree"); // the tonic's prescribed soprano
    QTest::addColumn<bool>("oneOctave");    // each voice keeps to one octave
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("lastLine"); // how the search ends, when it fails

    // Only a dominant with its seventh in the soprano lets the tonic follow: any other voicing
    // leaves the seventh nowhere to fall (previousSeventh).
    QTest::newRow("re-voices the dominant") << 3 << true << true << QString();
    // A tonic without the prescribed note never follows: the dominant's many voicings would
    // keep the search going, but nine failures at the furthest slot end it.
    QTest::newRow("nine failures at the furthest slot") << 2 << false << false
                                                        << QStringLiteral("Voice leading try 1 - max position bar 1 chord 3 - "
                                                                          "reason voiceLeadingMissing count 9 steps 18");
}

void TstHarProgression::goingBackReVoices()
{
    QFETCH(int, sopranoDegree);
    QFETCH(bool, oneOctave);
    QFETCH(bool, found);
    QFETCH(QString, lastLine);
    // A dominant seventh with a single construction, then the tonic whose only third is the
    // one its soprano may need. Going back must re-voice the dominant, as it has no other
    // construction.
    THar_DBChord dominant;
    // Both chords are made by hand and are not in the loaded data, so the case does not depend on
    // the supplied content.
    dominant.chordNum = 901;
    dominant.root = TScaDeg(5, 0);
    dominant.bass = TScaDeg(5, 0);
    dominant.seventh = true;
    dominant.seventhNote = TScaDeg(4, 0);
    dominant.seventhResolution = TScaDeg(3, 0);
    auto *seventhChord = new THar_DBConstruction;
    seventhChord->voicingNum = 1;
    seventhChord->ranking = 1;
    // The four notes are all different, so the random voicing decides which upper voice gets the
    // seventh.
    seventhChord->notes = {TScaDeg(5, 0), TScaDeg(7, 0), TScaDeg(2, 0), TScaDeg(4, 0)};
    dominant.constructions.append(seventhChord);
    THar_DBChord tonic;
    tonic.chordNum = 902;
    tonic.root = TScaDeg(1, 0);
    tonic.bass = TScaDeg(1, 0);
    auto *tonicChord = new THar_DBConstruction;
    tonicChord->voicingNum = 2;
    tonicChord->ranking = 1;
    // The only third degree has two claims on it: the soprano may be told to sing it, and the
    // dominant's seventh must fall to it in its own voice. Both can be met only if the soprano had
    // the seventh, which forces the search to go back and re-voice.
    tonicChord->notes = {TScaDeg(1, 0), TScaDeg(1, 0), TScaDeg(5, 0), TScaDeg(3, 0)};
    tonic.constructions.append(tonicChord);
    const TScaDeg soprano(sopranoDegree, 0);

    int wentBack = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        THar_Progression progression(mData);
        THar_DBPhrase phrase;
        phrase.setRhythm(QStringLiteral("|MCC|"));
        std::vector<std::unique_ptr<THar_PlacedPhrase>> placed;
        progression.bars().insertPhrase(phrase, placed);
        progression.bars().slotAt({1, 1})->chord = mData.chord(1);
        // Points at the local chord, so going back to this slot can only use the single
        // construction given above.
        progression.bars().slotAt({1, 2})->chord = &dominant;
        THar_ChordSlot *last = progression.bars().slotAt({1, 3});
        last->chord = &tonic;
        auto *item = new THar_VLItem;
        item->note = &soprano;
        item->voice = 3;
        last->vlItems.append(item);
        last->validConstructions = {tonicChord};
        // Only the construction trial's own steps decide here: the rules and the spacing limits
        // are out of the way.
        THar_VoiceRules &rules = progression.voiceRules();
        // No accidentals and major gives C major.
        rules.key = TKey::fromSignedAccidentals(0, TTonalityNS::tonMajor);
        rules.ruleSwitches.fill(false);
        rules.maxAltoSop = rules.maxTenorAlto = rules.maxBassTenor = 100;
        // Each range spans twelve semitones, for example 43 to 54, so it holds every note exactly
        // once. The dominant can then be re-voiced only by exchanging notes between voices, not by
        // octave shifts.
        if (oneOctave)
            rules.niceRange = rules.maxRange = {midiRange(43, 54), midiRange(50, 61), midiRange(57, 68), midiRange(64, 75)};
        THar_ProgressionLog log;
        log.enabled = true;
        log.keepLines = true;
        log.vlVerbosity = 2;
        // The rules get the same log as the search, so lines from both end up in one list.
        rules.log = &log;
        QCOMPARE(progression.searchVoiceLeading(log, 1), found);
        if (found) {
            // Success is possible only with the seventh in the soprano, which then falls to the
            // third asked for.
            QCOMPARE(TScaDeg(progression.bars().slotAt({1, 2})->voices[3]), dominant.seventhNote);
            QCOMPARE(TScaDeg(last->voices[3]), soprano);
        } else {
            // The last line must match as a whole, so the reason, the failure count and the number
            // of steps are all pinned for each of the seeds.
            QCOMPARE(log.lines.constLast(), lastLine);
        }
        // Added up over all seeds, as a lucky seed may give the soprano the seventh at once and
        // never go back.
        wentBack += int(log.lines.count(QStringLiteral("  Gone back to bar 1 chord 2...")));
    }
    // Most seeds draw another voicing for the dominant first.
    QVERIFY(wentBack > 0);
}

void TstHarProgression::allocationBeforeEverySearch()
{
    // The line of the first chord's open item meets, on the second chord, lines that hold the
    // tenor and the alto, while the first chord's own soprano is prescribed: no voice fits, so
    // each allocation logs its failure. The first chord has none, so each search ends at once.
    THar_Progression progression(mData);
    THar_DBPhrase phrase;
    phrase.setRhythm(QStringLiteral("|MM|"));
    std::vector<std::unique_ptr<THar_PlacedPhrase>> placed;
    progression.bars().insertPhrase(phrase, placed);
    // One note serves all the items, which hold only its address. What differs between them is the
    // line they belong to and the voice.
    const TScaDeg note(1, 0);
    // Items on different chords with the same id form one line. Voice -1 leaves the voice to the
    // allocation, and any other number fixes it.
    const auto addItem = [&note](THar_ChordSlot *slot, int id, int voice) {
        auto *item = new THar_VLItem;
        item->note = &note;
        item->id = id;
        item->voice = voice;
        slot->vlItems.append(item);
    };
    THar_ChordSlot *first = progression.bars().slotAt({1, 1});
    THar_ChordSlot *second = progression.bars().slotAt({1, 2});
    addItem(first, 1, -1);
    addItem(first, 2, 3);
    addItem(second, 1, -1);
    addItem(second, 3, 1);
    addItem(second, 4, 2);
    THar_ProgressionLog log;
    log.enabled = true;
    log.keepLines = true;
    const int tries = 3;
    QVERIFY(!progression.searchVoicings(log, tries));
    // Counts only the lines that begin with the failure text for the first chord. With three tries
    // the total has to be 6; an allocation made once for each pass would give 2.
    const auto failures = std::count_if(log.lines.cbegin(), log.lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("Couldn't complete voice placement - bar 1 chord 1"));
    });
    // Two passes of three searches, each after its own allocation.
    QCOMPARE(int(failures), 2 * tries);
}

void TstHarProgression::layoutFillsTheLength_data()
{
    addQuestionColumns();

    // The rows range from one cadence to as many as four, and the last two count the length in
    // chords, which goes through a different layout function.
    QTest::newRow("16 bars, 2 cadences") << false << true << 16 << 2;
    QTest::newRow("16 bars, 3 cadences") << true << true << 16 << 3;
    QTest::newRow("16 bars, 4 cadences") << false << true << 16 << 4;
    QTest::newRow("8 bars, 3 cadences") << true << true << 8 << 3;
    QTest::newRow("2 bars") << false << true << 2 << 1;
    QTest::newRow("16 chords") << true << false << 16 << 1;
    QTest::newRow("8 chords") << false << false << 8 << 1;
}

void TstHarProgression::layoutFillsTheLength()
{
    QFETCH(bool, minor);
    QFETCH(bool, inBars);
    QFETCH(int, length);
    QFETCH(int, cadences);
    // Counts the layouts that succeeded, since a random choice of phrases may fail to fit the
    // length exactly.
    int laid = 0;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        TRandom::seed(seed);
        THar_Progression progression(mData);
        setUp(progression, minor, inBars, length, cadences);
        THar_ProgressionLog log;
        // Gathers the phrases to choose from and has to come before either layout call. Unlike the
        // layout itself, it must succeed for every seed.
        QVERIFY(progression.setPhrases(log));
        const bool ok = inBars ? progression.layoutPhrasesByBars() : progression.layoutPhrasesByChords();
        // A reference to the progression's own list, so it shows what the layout has just left
        // there.
        const auto &phrases = progression.placedPhrases();
        if (!ok) {
            // A failed layout leaves nothing behind.
            QVERIFY(phrases.empty());
            QCOMPARE(progression.bars().barCount(), 0);
            continue;
        }
        ++laid;
        QList<THar_ChordSlot *> chords;
        progression.chordSlots(chords);
        if (inBars)
            QCOMPARE(progression.bars().barCount(), length);
        else
            QCOMPARE(int(chords.size()), length);
        // Phrases that can take a cadence are counted before any cadence is placed, so this is a
        // property of the layout alone.
        QCOMPARE(progression.cadencePhraseCount(), cadences);
        // The phrases follow one another without a gap and end with the last chord.
        QCOMPARE(phrases.front()->start, progression.bars().first());
        for (size_t i = 1; i < phrases.size(); ++i)
            QCOMPARE(phrases.at(i)->start, progression.bars().next(phrases.at(i - 1)->end));
        // Together with the checks on the starts, this proves that the phrases cover every slot:
        // nothing follows the last phrase end.
        QVERIFY(!progression.bars().next(phrases.back()->end).isValid());
    }
    // A row in which every seed failed would otherwise pass without any layout having been
    // examined.
    QVERIFY2(laid > 0, "no layout in 50 seeds");
}

void TstHarProgression::placementWithoutChordOrConstructions()
{
    THar_Progression progression(mData);
    setUp(progression, false, true, 2, 1);
    THar_ProgressionLog log;
    log.enabled = true;
    log.keepLines = true;
    // A complete generation comes first, so that the position is filled and ready and only the
    // part removed below can be the cause of the failure.
    QVERIFY(progression.generate(log));
    THar_ChordSlot *slot = progression.bars().slotAt({1, 1});
    QVERIFY(slot);
    // Kept so that the real chord can be put back at the end. The bare chord is a local declared
    // after the progression, so it is destroyed first and the slot must not go on pointing at it.
    const THar_DBChord *chord = slot->chord;
    slot->chord = nullptr;
    QCOMPARE(reasonName(progression.placeChordAt(log, {1, 1})), reasonName(baseDBChord_missing));
    THar_DBChord bare;
    // Has a number but no constructions, so there is a chord to place and no way to voice it.
    bare.chordNum = 99;
    slot->chord = &bare;
    // Removes what the generation left in the slot, so no old construction, untried voicing or
    // prescribed note affects the result.
    slot->vlItems.clear();
    slot->remainingConstructions.clear();
    slot->untriedVoicings.clear();
    QCOMPARE(reasonName(progression.placeChordAt(log, {1, 1})), reasonName(no_valid_constructions));
    slot->chord = chord;
}

void TstHarProgression::generatedProgressionsObeyTheRules_data()
{
    addQuestionColumns();

    // The rows mix both modes with short and long questions, and the last two ask for a number of
    // chords and not of bars.
    QTest::newRow("major, 2 bars") << false << true << 2 << 1;
    QTest::newRow("minor, 4 bars, 1 cadence") << true << true << 4 << 1;
    QTest::newRow("major, 4 bars, 2 cadences") << false << true << 4 << 2;
    QTest::newRow("minor, 8 bars, 2 cadences") << true << true << 8 << 2;
    QTest::newRow("major, 8 bars, 3 cadences") << false << true << 8 << 3;
    QTest::newRow("major, 16 bars, 2 cadences") << false << true << 16 << 2;
    QTest::newRow("minor, 16 bars, 2 cadences") << true << true << 16 << 2;
    QTest::newRow("major, 16 bars, 3 cadences") << false << true << 16 << 3;
    QTest::newRow("minor, 16 bars, 3 cadences") << true << true << 16 << 3;
    QTest::newRow("major, 8 chords") << false << false << 8 << 1;
    QTest::newRow("minor, 14 chords") << true << false << 14 << 1;
}

void TstHarProgression::generatedProgressionsObeyTheRules()
{
    QFETCH(bool, minor);
    QFETCH(bool, inBars);
    QFETCH(int, length);
    QFETCH(int, cadences);
    // With thirty seeds the 95 per cent limit allows one failure: 29 successes give 2900 against
    // 2850, while 28 give only 2800.
    const unsigned seeds = 30;
    const unsigned successes = generateSeeds(seeds, minor, inBars, length, cadences, [&](unsigned seed, const THar_Progression &progression) {
        const QString breach = breachOf(progression, inBars, length, cadences);
        // The seed is part of the message, so a breach can be produced again on its own.
        QVERIFY2(breach.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(breach)));
    });
    // The supplied content must let nearly every drill question be generated.
    QVERIFY2(successes * 100 >= seeds * 95, qPrintable(QStringLiteral("%1 of %2 generated").arg(successes).arg(seeds)));
}

void TstHarProgression::parallelsBesidePrescribedLines_data()
{
    addQuestionColumns();
    QTest::newRow("major, 16 bars, 2 cadences") << false << true << 16 << 2;
    QTest::newRow("minor, 16 bars, 2 cadences") << true << true << 16 << 2;
    QTest::newRow("major, 16 bars, 3 cadences") << false << true << 16 << 3;
    QTest::newRow("minor, 16 bars, 3 cadences") << true << true << 16 << 3;
}

void TstHarProgression::parallelsBesidePrescribedLines()
{
    QFETCH(bool, minor);
    QFETCH(bool, inBars);
    QFETCH(int, length);
    QFETCH(int, cadences);
    // The rules let a free voice move in fifths or octaves beside a prescribed line, but a
    // student reads the result as a model: the search avoids it wherever another voicing of
    // the chord, another construction or another voicing of the chord before allows.
    // Taking the first passing voicing gave about two per progression of this length.
    const unsigned seeds = 40;
    // Counted over all the seeds of a row, because a single progression may need more parallels
    // than the average.
    int parallels = 0;
    const unsigned generated = generateSeeds(seeds, minor, inBars, length, cadences, [&](unsigned, const THar_Progression &progression) {
        QList<THar_ChordSlot *> chords;
        progression.chordSlots(chords);
        // Starts at the second chord, as each is compared with the one before it.
        for (qsizetype i = 1; i < chords.size(); ++i)
            parallels += chords.at(i)->movesInParallelWithPrescribedNote(*chords.at(i - 1)) ? 1 : 0;
    });
    // At most two of the forty seeds may fail, so the average below rests on enough progressions.
    QVERIFY(generated >= 38);
    // The limit is 1.4 per progression, written with whole numbers. Forty progressions may contain
    // 56 such moves, and 38 may contain 53, since 530 is within 532 and 540 is not.
    QVERIFY2(parallels * 10 <= int(generated) * 14,
             qPrintable(QStringLiteral("%1 parallels in %2 progressions").arg(parallels).arg(generated)));
}

void TstHarProgression::internalCadenceNeedsAFreePhrase_data()
{
    QTest::addColumn<bool>("openingEndsPhrase");

    // In aural drills the opening phrase counts as a cadence phrase through its aural flag;
    // whether an internal cadence may go there is decided by its plain flag.
    QTest::newRow("opening takes the internal cadence") << true;
    QTest::newRow("no phrase free for the internal cadence") << false;
}

void TstHarProgression::internalCadenceNeedsAFreePhrase()
{
    // The row's flag goes into END_PHRASE of the opening phrase, while its END_PHRASE_AURAL stays
    // 1. The layout therefore counts two cadence phrases in both rows, and only the placing of the
    // internal cadence differs.
    QFETCH(bool, openingEndsPhrase);
    // 4/4 offers only two phrases: a two-bar opening, and a closing phrase that ends a phrase
    // as well as the exercise, so four bars with two cadences always lay out as both.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM C_CHOPRO_PHRASE WHERE TIME_SIGNATURE = 8"),
         QStringLiteral("INSERT INTO C_CHOPRO_PHRASE (PHRASE_NUM, TIME_SIGNATURE, RHYTHM, ANACRUSIS, START_EXERCISE, "
                        "START_EXERCISE_ONLY_AURAL, END_PHRASE, END_PHRASE_AURAL, END_EXERCISE) VALUES (101, 8, '|W|W|', 0, 1, 0, %1, 1, 0)")
             .arg(openingEndsPhrase ? 1 : 0),
         QStringLiteral("INSERT INTO C_CHOPRO_PHRASE (PHRASE_NUM, TIME_SIGNATURE, RHYTHM, ANACRUSIS, START_EXERCISE, "
                        "START_EXERCISE_ONLY_AURAL, END_PHRASE, END_PHRASE_AURAL, END_EXERCISE) VALUES (102, 8, '|CCCC|W|', 0, 0, 0, 1, 1, 1)")});
    QVERIFY(database.isOpen());
    // A separate data set is read from the altered database, so the phrases the other cases use in
    // mData stay as they were.
    THarData data;
    QStringList errors;
    data.loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));

    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        THar_Progression progression(data);
        // Odd seeds run in major and even ones in minor. The local data is passed along so that
        // the vocab and cadences come from the same set as the phrases.
        setUp(progression, seed % 2 == 0, true, 4, 2, &data);
        THar_ProgressionParams params = progression.parameters();
        // Voice leading is switched off, leaving layout, cadences and chord choice to decide the
        // result.
        params.voiceLeading = false;
        progression.setParameters(params);
        THar_ProgressionLog log;
        log.enabled = true;
        log.verbose = true;
        log.keepLines = true;
        QCOMPARE(progression.generate(log), openingEndsPhrase);
        const auto &placed = progression.placedPhrases();
        // Checked even after a failed generation, which here leaves its last layout in place.
        QCOMPARE(int(placed.size()), 2);
        // The closing phrase keeps its final cadence either way.
        QVERIFY(placed.back()->cadence);
        QVERIFY(progression.finalCadences().contains(placed.back()->cadence));
        if (openingEndsPhrase) {
            QVERIFY(placed.front()->cadence);
            QVERIFY(progression.internalCadences().contains(placed.front()->cadence));
        } else {
            // The internal cadence has nowhere to go, and the opening phrase must stay without
            // one, not borrow a final cadence.
            QVERIFY(!placed.front()->cadence);
            // Every try ends at the cadences: none goes on to choose chords.
            QCOMPARE(int(log.lines.count(QStringLiteral("*** Grammar failed due to Cadences"))), 100);
            QVERIFY(!log.lines.contains(QStringLiteral("*** Grammar failed due to Chords")));
        }
    }
}

void TstHarProgression::cadencesNeverShareChords()
{
    // Five bars of 4/4 always lay out as a bar without a cadence, a two-bar phrase ending in
    // one, and two closing whole notes: a three-chord final cadence would have to start on the
    // last chord of the middle phrase's cadence.
    const QString insert = QStringLiteral("INSERT INTO C_CHOPRO_PHRASE (PHRASE_NUM, TIME_SIGNATURE, RHYTHM, ANACRUSIS, "
                                          "START_EXERCISE, START_EXERCISE_ONLY_AURAL, END_PHRASE, END_PHRASE_AURAL, "
                                          "END_EXERCISE) VALUES (%1, 8, '%2', 0, %3, 0, %4, %4, %5)");
    // QString::arg fills the lowest marker still open, wherever it occurs, so the fourth value
    // goes into both END_PHRASE and END_PHRASE_AURAL. The three phrases have 1, 2 and 2 bars,
    // which together give the five asked for.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DELETE FROM C_CHOPRO_PHRASE WHERE TIME_SIGNATURE = 8"),
                                                   insert.arg(101).arg(QStringLiteral("|CCCC|")).arg(1).arg(0).arg(0),
                                                   insert.arg(102).arg(QStringLiteral("|CCCC|MM|")).arg(0).arg(1).arg(0),
                                                   insert.arg(103).arg(QStringLiteral("|W|W|")).arg(0).arg(1).arg(1)});
    QVERIFY(database.isOpen());
    THarData data;
    QStringList errors;
    data.loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));

    int generated = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        THar_Progression progression(data);
        setUp(progression, seed % 2 == 0, true, 5, 2, &data);
        THar_ProgressionParams params = progression.parameters();
        params.voiceLeading = false;
        progression.setParameters(params);
        THar_ProgressionLog log;
        // Failed seeds are skipped, since only finished progressions can show two cadences sharing
        // a chord.
        if (!progression.generate(log))
            continue;
        ++generated;
        // Collects the slots of all the cadences in one progression. Meeting a slot a second time
        // means that two cadences overlap.
        QSet<const THar_ChordSlot *> covered;
        for (const auto &phrase : progression.placedPhrases()) {
            if (!phrase->cadence)
                continue;
            // Walks back from the phrase end through as many slots as the cadence has chords, even
            // if that leads beyond the start of the phrase, which is where an overlap would be
            // found.
            THar_Position p = phrase->end;
            for (qsizetype k = phrase->cadence->chords.size() - 1; k >= 0; --k) {
                const THar_ChordSlot *slot = progression.bars().slotAt(p);
                QVERIFY(slot);
                QCOMPARE(slot->chord, phrase->cadence->chords.at(k));
                QVERIFY2(!covered.contains(slot), qPrintable(QStringLiteral("seed %1: two cadences on one chord").arg(seed)));
                covered.insert(slot);
                p = progression.bars().previous(p);
            }
        }
    }
    // At least one success is needed, or the overlap check would never have run.
    QVERIFY(generated > 0);
}

void TstHarProgression::outputForms()
{
    TRandom::seed(3);
    THar_Progression progression(mData);
    setUp(progression, false, true, 4, 2);
    THar_ProgressionLog log;
    QVERIFY(progression.generate(log));
    QList<THar_ChordSlot *> chordList;
    progression.chordSlots(chordList);
    QVERIFY(!chordList.isEmpty());

    TMidiPlayParts parts;
    // The same parts object is filled four times and must still hold four parts, so each call
    // replaces the earlier output. The volume of the last part rises with the emphasis and is
    // already at 120 for 32, so 40 adds nothing.
    for (const auto &[emphasis, volume] : {std::pair{0, 100}, std::pair{20, 112}, std::pair{32, 120}, std::pair{40, 120}}) {
        progression.outputVoices(parts, emphasis);
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(3).effectiveVolume(), volume);
    }
    QCOMPARE(parts.tempo, 90);
    QCOMPARE(parts.timeSig, int(TTimeSigNS::ts44));
    for (int i = 0; i < 4; ++i) {
        // Parts run from the soprano down and voices from the bass up: part 0 is voice 3 and
        // carries part number and channel 4, and part 3 is the bass with number and channel 1.
        const int voice = 3 - i;
        QCOMPARE(parts.at(i).partNumber(), voice + 1);
        QCOMPARE(parts.at(i).channel(), voice + 1);
        QCOMPARE(parts.at(i).name(), THar_Progression::voiceName(voice));
        QCOMPARE(parts.at(i).notes().size(), chordList.size());
        // Each part has one note for each chord, so note k can be compared directly with chord k.
        for (qsizetype k = 0; k < chordList.size(); ++k) {
            const TMidiPlayNote &note = parts.at(i).notes().at(k);
            QCOMPARE(note.noteNum, chordList.at(k)->voices[size_t(voice)].pitch);
            QCOMPARE(note.channel, voice + 1);
            QCOMPARE(note.duration, chordList.at(k)->duration.duration);
        }
    }

    const QString text = progression.chordNamesText(progression.parameters().labelOptions, true);
    QVERIFY(text.startsWith(QLatin1String("|    ")));
    // The opening bar line has no spaces in front of it and so is not counted. What remains is one
    // bar line after each bar.
    QCOMPARE(int(text.count(QLatin1String("    |    "))), progression.bars().barCount());
    const QString plain = progression.chordNamesText(progression.parameters().labelOptions, false);
    // Without bar lines, each chord name brings exactly one pair of spaces, so the pairs count the
    // chords.
    QCOMPARE(int(plain.count(QLatin1String("  "))), int(chordList.size()));
    QVERIFY(!plain.contains(QLatin1Char('|')));

    // Chord 3 followed by 13 or 30, not the other way round.
    THar_ChordSlot a, b;
    // The helper only needs the chord pointers, so two otherwise empty slots are enough.
    a.chord = mData.chord(3);
    b.chord = mData.chord(30);
    QVERIFY(THar_Progression::hasChord3Then13Or30({&a, &b}));
    // The same two chords in reverse, showing that the order matters and not just their presence.
    QVERIFY(!THar_Progression::hasChord3Then13Or30({&b, &a}));
    b.chord = mData.chord(13);
    QVERIFY(THar_Progression::hasChord3Then13Or30({&a, &b}));
}

void TstHarProgression::rowHelpers_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<int>("count");

    // Enter takes precedence: mode 0 is the only result, although show is set as well.
    QTest::newRow("enter and show") << true << true << false << QList<int>{0} << 2;
    QTest::newRow("show") << false << true << false << QList<int>{1} << 1;
    // With no flag set the mode is 2, the same value that hide can give, so the mode alone does
    // not tell the two apart.
    QTest::newRow("nothing") << false << false << false << QList<int>{2} << 0;
    // Two modes are possible here, and the choice between them is random.
    QTest::newRow("show or hide") << false << true << true << QList<int>{1, 2} << 2;
    QTest::newRow("all") << true << true << true << QList<int>{0} << 3;
}

void TstHarProgression::rowHelpers()
{
    QFETCH(bool, enter);
    QFETCH(bool, show);
    QFETCH(bool, hide);
    QFETCH(QList<int>, modes);
    QFETCH(int, count);
    // Gathers the modes over twenty seeds. Comparing the sets then shows both that each allowed
    // mode was drawn and that no other one was.
    QSet<int> seen;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        seen.insert(voiceRowMode(enter, show, hide));
    }
    QCOMPARE(seen, QSet<int>(modes.cbegin(), modes.cend()));
    QCOMPARE(voiceRowFlagCount(enter, show, hide), count);
    // Takes the flags by reference and clears them, so it has to run after the calls that still
    // need their values.
    clearVoiceRowFlags(enter, show, hide);
    QVERIFY(!enter && !show && !hide);
    QCOMPARE(THar_Progression::voiceName(0), QStringLiteral("Bass"));
    // Index 4 lies past the four voices and names the row of chord names. From 5 on the text is
    // empty.
    QCOMPARE(THar_Progression::voiceName(4), QStringLiteral("Chord Names"));
    QVERIFY(THar_Progression::voiceName(5).isEmpty());
}

// Runs the tests with a core application only, so no display is needed. The generated moc source
// must be included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstHarProgression)
#include "tst_har_progression.moc"

/*
 * Composes a melody in stages: a rhythm is drawn from fragments or taken from the caller, then its
 * notes get scale degrees in a fixed working key, and appendMelodyNotes finally spells them in the
 * wanted key and range. All stages share one TMel_Params, whose bars are filled by the rhythm and
 * then completed in place by the notes. The chord plan must stand before generate_notes runs,
 * since strong beats look up their spans in it. Functions returning a QString report an error by
 * its text, and an empty text means success.
 */
#include "content/melody/mel_generator.h"

#include "content/melody/mel_motion_rules.h"
#include "content/melody/mel_note_set_list.h"
#include "content/melody/mel_phrase.h"
#include "content/melody/mel_rhythm_frag_list.h"
#include "content/music/interval.h"
#include "content/music/pitch.h"
#include "content/music/time_sig_data.h"
#include "core/random/random.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QHash>

#include <cstdlib>
#include <optional>

namespace {

// A fragment list would have to keep failing this often before a melody with the rests and
// triplets asked for counts as impossible; with the supplied fragments a few tries suffice.
constexpr int MaxRhythmAttempts = 1000;
// After this many draws chooseNextNote stops looking and uses the closing note's degree.
constexpr int MaxNoteAttempts = 100;
// Beats of this strength and above are strong; off-beat notes are weak.
constexpr int StrongBeat = 3;

// The usable fragments, sorted by their place in the melody. The pointers are borrowed from
// TMel_RhythmFragList and owned there.
struct Fragments
{
    QList<const TMel_RhythmFrag *> regular;
    QList<const TMel_RhythmFrag *> regularEnd;
    QList<const TMel_RhythmFrag *> anacrusisStart;
    QList<const TMel_RhythmFrag *> anacrusisEnd;
};

// Each rhythm is read once per melody.
class TRhythmBars
{
public:
    // The reference points into the hash, and a later call may insert and move the entries. Use or
    // copy the bar before asking for another one.
    const TMel_Bar &bar(const QString &rhythm)
    {
        auto found = mBars.constFind(rhythm);
        if (found == mBars.cend())
            found = mBars.insert(rhythm, TMel_Bar::fromRhythm(rhythm));
        return *found;
    }

private:
    QHash<QString, TMel_Bar> mBars;
};

// The list must not be empty, as there would be no index to draw. generate_rhythm checks its lists
// before it draws from them.
const TMel_RhythmFrag *randomFragment(const QList<const TMel_RhythmFrag *> &list)
{
    return list.at(TRandom::randomInt(int(list.size())));
}

// A rhythm that fills one bar with as few notes as it can, used to close an eight-bar melody. In
// 6/8 that is two dotted crotchets, 384 + 384 = 768 ticks. Time signatures not named here give an
// empty text.
QString wholeBarRhythm(int timeSig)
{
    switch (timeSig) {
    case TTimeSigNS::ts24:
        return QStringLiteral("M");
    case TTimeSigNS::ts34:
        return QStringLiteral("M.");
    case TTimeSigNS::ts44:
        return QStringLiteral("W");
    case TTimeSigNS::ts38:
        return QStringLiteral("C.");
    case TTimeSigNS::ts68:
        return QStringLiteral("C.C.");
    case TTimeSigNS::ts98:
        return QStringLiteral("C.C.C.");
    case TTimeSigNS::ts128:
        return QStringLiteral("C.C.C.C.");
    default:
        return QString();
    }
}

bool isStrong(const TMel_Params &params, const TMel_Position &position)
{
    // Positions count bars and notes from 1, lists and ticksBefore from 0, hence the two
    // subtractions.
    const TMel_Bar &bar = params.bars.at(position.bar - 1);
    return TTimeSigData::beatStrengthAt(params.timeSig, bar.ticksBefore(position.note - 1)) >= StrongBeat;
}

// The note set acts as the filter of allowed notes: a degree outside it, or a missing set, gives
// null, and callers then drop that motion.
const TMel_ScaDeg *noteSetEntry(const TMel_Params &params, const TMel_ScaDeg &degree)
{
    return params.noteSet ? params.noteSet->find(degree.scaleDegree, degree.octave) : nullptr;
}

// Direction 0 is up and 1 is down. Going one step at a time leaves it to stepped to carry the
// octave along.
TMel_ScaDeg steppedBy(const TMel_Params &params, const TMel_ScaDeg &from, int steps, int direction)
{
    TMel_ScaDeg degree = from;
    for (int i = 0; i < steps; ++i)
        degree = degree.stepped(params.workingKey.keyTonality, direction);
    return degree;
}

// The note k scale steps away: up or down at random when both are allowed.
const TMel_ScaDeg *stepCandidate(const TMel_Params &params, const TMel_ScaDeg *beforePrevious,
                                 const TMel_ScaDeg &previous, int steps, bool beforeLast)
{
    const auto counted = [&](int direction) -> const TMel_ScaDeg * {
        const TMel_ScaDeg *entry = noteSetEntry(params, steppedBy(params, previous, steps, direction));
        if (entry && TMel_MotionRules::allows(params, beforePrevious, previous, *entry, beforeLast))
            return entry;
        return nullptr;
    };
    // Both directions are tested before the coin is tossed, so a blocked direction never costs the
    // motion its chance. With both open the coin decides, with one open that one is taken, and
    // with none the result is null.
    const TMel_ScaDeg *up = counted(0);
    const TMel_ScaDeg *down = counted(1);
    if (up && (!down || TRandom::randomBool()))
        return up;
    return down;
}

// Any other note within the maximum interval, the nearer the likelier.
const TMel_ScaDeg *leapCandidate(const TMel_Params &params, const TMel_ScaDeg *beforePrevious,
                                 const TMel_ScaDeg &previous, bool beforeLast)
{
    if (!params.noteSet)
        return nullptr;
    // The repeated note and its two neighbours belong to the Repeat and Step motions and are left
    // out below. Notes two or three steps away stay in, so a leap may also land there.
    const TMel_ScaDeg stepUp = previous.stepped(params.workingKey.keyTonality, 0);
    const TMel_ScaDeg stepDown = previous.stepped(params.workingKey.keyTonality, 1);
    const auto samePlace = [](const TMel_ScaDeg &a, const TMel_ScaDeg &b) {
        return a.scaleDegree == b.scaleDegree && a.octave == b.octave;
    };
    QList<const TMel_ScaDeg *> entries;
    QList<int> weights;
    for (const TMel_ScaDeg &entry : params.noteSet->degrees) {
        if (entry.sameAs(&previous) || samePlace(entry, stepUp) || samePlace(entry, stepDown))
            continue;
        const int distance = std::abs(previous.semitonesTo(params.workingKey, entry));
        if (distance > params.maxIntervalSemitones
            || !TMel_MotionRules::allows(params, beforePrevious, previous, entry, beforeLast))
            continue;
        entries.append(&entry);
        // The weight falls by one per semitone and is at least 1 for an admitted note. With a
        // maximum of 7 semitones, a note 3 away weighs 5 and one 7 away weighs 1.
        weights.append(params.maxIntervalSemitones - distance + 1);
    }
    // entries and weights grow together, so the drawn index fits both. A negative index means that
    // no note was admitted.
    const qsizetype index = TRandom::weightedIndex(weights);
    return index < 0 ? nullptr : entries.at(index);
}

} // namespace

// Replaces the content of out, despite its name. The order matters: notes are written in the
// working key, moved to the wanted key, shifted into range and only then shortened, so the clef
// fit sees the whole melody. degreesOut, if given, runs parallel to out, with 0 for a rest.
void TMel_Generator::appendMelodyNotes(TMel_Params &params, TMidiPlayList &out, int maxNotes, QList<int> *degreesOut)
{
    out.clear();
    if (degreesOut)
        degreesOut->clear();
    for (const TMel_Bar &bar : std::as_const(params.bars)) {
        for (const TMel_Note &note : bar) {
            TMidiPlayNote play(note.duration);
            if (note.isRest()) {
                play.rest = true;
                play.noteName = TNoteNameNS::nnNone;
                play.octave = 0;
            } else {
                // The working key's scale already holds the harmonic minor's raised seventh.
                play.noteName = params.workingKey.degreeNoteName(note.degree.scaleDegree);
                play.octave = note.degree.octave;
            }
            // The note number depends on the name and octave just set, so it is brought up to date
            // last.
            play.updateNoteNum();
            out.append(play);
            if (degreesOut)
                degreesOut->append(note.isRest() ? 0 : note.degree.scaleDegree);
        }
    }

    // Moving by the interval between the tonics spells every scale note in the new key.
    const TNoteName from = params.workingKey.tonicNoteName();
    const TNoteName to = params.key.tonicNoteName();
    // Both tonics are compared in the same octave, and a target below the start is raised by one,
    // so that the interval is measured upwards. From C to D, both in octave 5, each note rises by
    // a major second.
    const TPitch start(from, 5);
    TPitch target(to, 5);
    if (target.midiNote() < start.midiNote())
        target.octave = 6;
    const TIntervalName interval = start.intervalTo(target, false);
    if (from != to && interval != TIntervalNameNS::intNone)
        out.transposeByInterval(interval, 0);

    // Fitting stores the shift it found in params, so a later call without fitting can repeat it.
    // Otherwise the shift already in params is applied.
    if (params.fitToClef)
        params.octaveShift = out.fitToClef(params.clef);
    else
        out.shiftOctaves(params.octaveShift);

    if (maxNotes > 0) {
        while (out.size() > maxNotes) {
            // Taking the last note but one keeps the closing note: eight notes cut to five leave
            // the first four and the eighth. The degree at the same place goes too, or the two
            // lists would no longer match.
            out.removeAt(out.size() - 2);
            if (degreesOut)
                degreesOut->removeAt(degreesOut->size() - 2);
        }
    }
}

// Draws a kind of motion by weight and tries to find a note for it, striking out kinds that fail
// until one succeeds. The note at previous must have its degree already, since motion is measured
// from it. The result is an empty text in every case, because the fallback at the end supplies a
// note when no motion does.
QString TMel_Generator::chooseNextNote(TMel_Params &params, const TMel_Position &previous,
                                       const TMel_Position &target, const TMel_Params::Weights &weights,
                                       const QString &beatCode)
{
    const TMel_ScaDeg &x = params.noteAt(previous)->degree;
    const TMel_Position w = params.previousPosition(previous, false);
    const TMel_ScaDeg *beforePrevious = w.isValid() ? &params.noteAt(w)->degree : nullptr;
    // True when the note after target is the closing one. The candidate then also has to lead on
    // to the closing tonic.
    const bool beforeLast = params.nextPosition(target, false) == params.lastSoundingPosition();
    const bool limited = params.maxInterval != TIntervalNameNS::intNone;
    TMel_Note *note = params.noteAt(target);

    // A copy, because spent motions are set to 0 below and the weights in params serve the
    // following notes too.
    QList<int> remaining(weights.cbegin(), weights.cend());
    for (int attempt = 0; attempt < MaxNoteAttempts; ++attempt) {
        const qsizetype drawn = TRandom::weightedIndex(remaining);
        // The draw is negative once no weight is left. Repeat then stands in, even if its own
        // weight was 0 from the start.
        const int motion = drawn < 0 ? int(TMel_Params::Repeat) : int(drawn);
        std::optional<TMel_ScaDeg> chosen;
        switch (motion) {
        case TMel_Params::Repeat:
            // Repeats are not held to the motion rules; only the way to the closing tonic counts.
            if (!beforeLast || !limited
                || std::abs(x.semitonesTo(params.workingKey, TMel_MotionRules::lastNote(params, &x)))
                       <= params.maxIntervalSemitones)
                chosen = x;
            break;
        case TMel_Params::Leap:
            if (const TMel_ScaDeg *entry = leapCandidate(params, beforePrevious, x, beforeLast))
                chosen = *entry;
            break;
        default: {
            // This branch takes all motions other than Repeat and Leap: Step is one scale step,
            // TwoSteps two, and what remains three.
            const int steps = motion == TMel_Params::Step ? 1 : motion == TMel_Params::TwoSteps ? 2 : 3;
            if (const TMel_ScaDeg *entry = stepCandidate(params, beforePrevious, x, steps, beforeLast))
                chosen = *entry;
            break;
        }
        }
        if (chosen) {
            note->degree = *chosen;
            // Records how the note came about: the strength code of the beat pair followed by the
            // number of the motion.
            note->choice = beatCode + QString::number(motion);
            return QString();
        }
        // A failed motion cannot be drawn again by weight. If weights 50 and 30 are left and the
        // 50 fails, the next draw must give the 30.
        remaining[motion] = 0;
    }
    // No motion fitted, so the note takes the degree that would close the melody from here, under
    // the same mark as the real last note.
    note->degree = TMel_MotionRules::lastNote(params, &x);
    note->choice = QStringLiteral("LN");
    return QString();
}

// Walks from the first note to the last sounding one and gives each note on the way a degree based
// on the one before it. The bars must already hold their rhythm, and the working key, note set and
// chord plan must be ready, as melodyGenerate sees to.
QString TMel_Generator::generate_notes(TMel_Params &params)
{
    if (params.bars.isEmpty())
        return QStringLiteral("melody.generate_notes: No bars in melody.");
    if (params.bars.last().isEmpty())
        return QStringLiteral("melody.generate_notes: No notes in the last bar.");
    // The walk stops at the last note that sounds, so rests behind it are left as they are.
    const TMel_Position end = params.lastSoundingPosition();
    if (!end.isValid())
        return QStringLiteral("melody.generate_notes: No notes in melody, rhythm only has rests.");
    // Pentatonic melodies are not written yet, whether or not they have an anacrusis.
    const int tonality = params.workingKey.keyTonality;
    if (tonality == TTonalityNS::tonMajorPentatonic)
        return QStringLiteral("melody.generate_notes: Need to add Major Pentatonic start note selection.");
    if (tonality == TTonalityNS::tonMinorPentatonic)
        return QStringLiteral("melody.generate_notes: Need to add Minor Pentatonic start note selection.");

    // Bar and note both count from 1. With an anacrusis the walk starts from the first note of bar
    // 2 and sets neither that note nor bar 1; melodyGenerate runs TMel_Phrase::generate_anacrusis
    // beforehand.
    TMel_Position current{1, 1};
    if (params.anacrusis) {
        current = {2, 1};
    } else if (!params.chords.isEmpty()) {
        // Every tonality starts on a tone of the first chord, so that no note stays without a degree.
        const QString error = TMel_Phrase::chooseChordNote(params, 1, false);
        if (!error.isEmpty())
            return error;
    } else {
        params.noteAt(current)->degree = TMel_MotionRules::lastNote(params, nullptr);
    }

    // The starting note counts as strong when the weights for the second note are picked.
    bool previousStrong = true;
    while (current != end) {
        const TMel_Position target = params.nextPosition(current, false);
        if (!target.isValid())
            return QStringLiteral("melody.generate_notes:  Logic error - did not hit last note.");
        // The closing note is not chosen by weight; it is set after the loop.
        if (target >= end)
            break;
        const bool strong = isStrong(params, target);
        QString error;
        // In the codes the first letter is the previous note's strength and the second the
        // target's, S for strong and W for weak. Chord tones are placed on strong beats only, so a
        // weak target goes straight to the motion weights.
        if (!strong) {
            error = previousStrong ? chooseNextNote(params, current, target, params.weightsSW, QStringLiteral("SW"))
                                   : chooseNextNote(params, current, target, params.weightsWW, QStringLiteral("WW"));
        } else if (const int span = params.spanStartingAt(target); span > 0) {
            // Starts are tested before ends: where one span ends and the next begins on the same
            // note, the chord of the new span is used.
            error = TMel_Phrase::chooseChordNote(params, span, false);
        } else if (const int span = params.spanEndingAt(target); span > 0) {
            error = TMel_Phrase::chooseChordNote(params, span, true);
        } else {
            error = previousStrong ? chooseNextNote(params, current, target, params.weightsSS, QStringLiteral("SS"))
                                   : chooseNextNote(params, current, target, params.weightsWS, QStringLiteral("WS"));
        }
        if (!error.isEmpty())
            return error;
        current = target;
        previousStrong = strong;
    }

    // With a single sounding note there is none before it, and the closing degree is chosen
    // without a neighbour. It then replaces the degree that the start gave to that same note.
    const TMel_Position before = params.previousPosition(end, false);
    TMel_Note *last = params.noteAt(end);
    last->degree = TMel_MotionRules::lastNote(params, before.isValid() ? &params.noteAt(before)->degree : nullptr);
    last->choice = QStringLiteral("LN");
    return QString();
}

// Fills params.bars with fragments drawn at random in a pattern that depends on the number of
// bars. Fragments are first filtered and sorted, then whole rhythms are drawn until one has the
// rests and triplets asked for. With an anacrusis, except for a single bar, the result has one bar
// more than numBars: two bars become a pickup, a full bar and a shortened closing bar.
QString TMel_Generator::generate_rhythm(TMel_Params &params)
{
    if (params.timeSig == TTimeSigNS::tsNone)
        return QStringLiteral("melody.generate_rhythm: Time signature not set.");

    TRhythmBars parsed;
    Fragments fragments;
    for (const auto &fragment : TMel_RhythmFragList::instance()) {
        // Rests and triplets are kept out unless allowed. Whether an allowed one really occurs is
        // checked on the finished rhythm further down.
        if (fragment->rhythmLevel != params.rhythmLevel || fragment->timeSig != params.timeSig
            || (fragment->rest && !params.allowRests) || (fragment->tripletQuaver && !params.allowTriplets))
            continue;
        // A fragment without length could never fill a bar.
        if (parsed.bar(fragment->rhythm).ticks() <= 0)
            continue;
        switch (fragment->rhythmType) {
        case TMel_RhythmFrag::Regular:
            fragments.regular.append(fragment.get());
            break;
        case TMel_RhythmFrag::RegularEnd:
            fragments.regularEnd.append(fragment.get());
            break;
        case TMel_RhythmFrag::AnacrusisStart:
            fragments.anacrusisStart.append(fragment.get());
            break;
        case TMel_RhythmFrag::AnacrusisEnd:
            fragments.anacrusisEnd.append(fragment.get());
            break;
        default:
            break;
        }
    }
    const QString timeSigName = TTimeSigData::timeSigName(params.timeSig);
    const auto missing = [&](const char *kind, int type) {
        return QStringLiteral("melody.generate_rhythm: There are no %1 fragments (type %2) for rhythm level %3 in "
                              "time signature %4.")
            .arg(QLatin1String(kind))
            .arg(type)
            .arg(params.rhythmLevel)
            .arg(timeSigName);
    };
    // Both regular kinds are required whatever the bar count or anacrusis, although not every
    // pattern draws from both.
    if (fragments.regular.isEmpty())
        return missing("REGULAR", TMel_RhythmFrag::Regular);
    if (fragments.regularEnd.isEmpty())
        return missing("REGULAR END", TMel_RhythmFrag::RegularEnd);
    const bool anacrusis = params.anacrusis;
    if (anacrusis && fragments.anacrusisStart.isEmpty())
        return missing("ANACRUSIS START", TMel_RhythmFrag::AnacrusisStart);
    if (anacrusis && fragments.anacrusisEnd.isEmpty())
        return missing("ANACRUSIS END", TMel_RhythmFrag::AnacrusisEnd);

    // Each anacrusis with the endings that complete its bar; a start that none completes is
    // never drawn.
    const int barTicks = TTimeSigData::timeSig(params.timeSig).ticksPerBar;
    QList<const TMel_RhythmFrag *> starts;
    QHash<const TMel_RhythmFrag *, QList<const TMel_RhythmFrag *>> endingsFor;
    // A one-bar rhythm uses neither starts nor endings, so both stay empty for it, and its case
    // below must not call openingBar.
    if (anacrusis && params.numBars != 1) {
        for (const TMel_RhythmFrag *start : std::as_const(fragments.anacrusisStart)) {
            const int startTicks = parsed.bar(start->rhythm).ticks();
            QList<const TMel_RhythmFrag *> endings;
            for (const TMel_RhythmFrag *ending : std::as_const(fragments.anacrusisEnd)) {
                // Pickup and ending share one bar's length between them: in 4/4 a pickup of 256
                // ticks needs an ending of 768.
                if (startTicks + parsed.bar(ending->rhythm).ticks() == barTicks)
                    endings.append(ending);
            }
            if (!endings.isEmpty()) {
                starts.append(start);
                endingsFor.insert(start, endings);
            }
        }
        if (starts.isEmpty())
            return QStringLiteral("melody.generate_rhythm: No ANACRUSIS END fragment completes an ANACRUSIS START "
                                  "fragment to a whole bar for rhythm level %1 in time signature %2.")
                .arg(params.rhythmLevel)
                .arg(timeSigName);
    }

    // Copies the parsed bar into params, so the degrees written later do not reach the cached
    // rhythm.
    const auto append = [&](const TMel_RhythmFrag *fragment) { params.bars.append(parsed.bar(fragment->rhythm)); };
    const TMel_RhythmFrag *start = nullptr;
    // Each try begins here with no bars, so a rejected rhythm leaves nothing behind. The pickup
    // drawn is remembered in start.
    const auto openingBar = [&] {
        params.bars.clear();
        start = nullptr;
        if (anacrusis) {
            start = randomFragment(starts);
            append(start);
        }
    };
    // Must follow openingBar in the same try, because the ending is picked from those that
    // complete the current start.
    const auto closingBar = [&] {
        append(anacrusis ? randomFragment(endingsFor.value(start)) : randomFragment(fragments.regularEnd));
    };

    // A rhythm is drawn whole and judged whole; one that lacks something asked for is thrown away,
    // not patched.
    for (int attempt = 0; attempt < MaxRhythmAttempts; ++attempt) {
        switch (params.numBars) {
        case 1:
            params.bars.clear();
            append(randomFragment(fragments.regular));
            break;
        case 2:
            openingBar();
            append(randomFragment(fragments.regular));
            closingBar();
            break;
        case 4: {
            openingBar();
            // Bars one and three share this fragment, which gives the pattern A, end, A, close.
            const TMel_RhythmFrag *repeated = randomFragment(fragments.regular);
            append(repeated);
            append(randomFragment(fragments.regularEnd));
            append(repeated);
            closingBar();
            break;
        }
        case 8: {
            openingBar();
            // Four bars are drawn, the first three return, and a closing bar follows: A B C D A B
            // C and the close, eight in all. Without an anacrusis the close is a bar filled by
            // wholeBarRhythm.
            const TMel_RhythmFrag *phrase[4];
            // The loop variable is a reference to the array's pointer, so the assignment fills
            // phrase for the repeat below.
            for (const TMel_RhythmFrag *&fragment : phrase) {
                fragment = randomFragment(fragments.regular);
                append(fragment);
            }
            for (int i = 0; i < 3; ++i)
                append(phrase[i]);
            if (anacrusis)
                closingBar();
            else
                params.bars.append(parsed.bar(wholeBarRhythm(params.timeSig)));
            break;
        }
        default:
            // Other bar counts report no error and leave params.bars untouched, so callers see
            // whatever bars were there before.
            return QString();
        }
        // Allowed also means wanted here: with allowRests set, a rhythm without any rest is drawn
        // again, and likewise for triplets.
        if ((!params.allowRests || params.hasRest()) && (!params.allowTriplets || params.hasTripletQuaver()))
            return QString();
    }
    // Reached only if rests or triplets were asked for, since otherwise the first try is accepted.
    // The message therefore names at least one of them.
    QStringList wanted;
    if (params.allowRests)
        wanted << QStringLiteral("a rest");
    if (params.allowTriplets)
        wanted << QStringLiteral("a quaver triplet");
    return QStringLiteral("melody.generate_rhythm: No rhythm with %1 found for rhythm level %2 in time signature %3.")
        .arg(wanted.join(QLatin1String(" and ")))
        .arg(params.rhythmLevel)
        .arg(timeSigName);
}

// The rhythm has to come first, because the strength of each beat, and with it the choice of each
// note, follows from the note lengths.
QString TMel_Generator::generateMelody(TMel_Params &params)
{
    params.anacrusisTicks = 0;
    const QString error = generate_rhythm(params);
    return error.isEmpty() ? melodyGenerate(params) : error;
}

// Sets notes to a rhythm the caller supplies instead of drawing one. The rhythm must not be
// params.bars itself, which is emptied before the copying starts.
QString TMel_Generator::generateMelodyForRhythm(TMel_Params &params, int timeSig, int numBars,
                                                const QList<TMel_Bar> &rhythm)
{
    params.anacrusisTicks = 0;
    params.singleTonicChord = true;
    if (params.noteSetNum == -1)
        params.noteSetNum = 35;
    if (params.maxInterval == TIntervalNameNS::intNone)
        params.maxInterval = TIntervalNameNS::intPer5;
    params.timeSig = timeSig;
    params.numBars = numBars;
    params.allowRests = false;
    params.bars.clear();
    for (const TMel_Bar &source : rhythm) {
        TMel_Bar bar;
        for (const TMel_Note &note : source) {
            // Copies the duration alone, so degrees and choices in the source do not carry over.
            // allowRests ends up telling whether the rhythm contains a rest.
            bar.append(TMel_Note(note.duration));
            params.allowRests = params.allowRests || note.isRest();
        }
        params.bars.append(bar);
    }
    return melodyGenerate(params);
}

// Gives every sounding note a degree drawn from the list on its own, without note set, chords or
// motion rules. A degree listed twice has two places to be drawn from.
QString TMel_Generator::generateRandomDegrees(TMel_Params &params, const QList<int> &degrees)
{
    if (degrees.isEmpty())
        return QStringLiteral("melody.generateRandomDegrees: No scale degrees to choose from.");
    params.anacrusisTicks = 0;
    // A bar count the rhythm cannot make leaves the bars as they were: none from here.
    params.bars.clear();
    const QString error = generate_rhythm(params);
    if (!error.isEmpty())
        return error;
    // No note set is involved, but appendMelodyNotes spells the degrees from the working key, so
    // it has to be set here too.
    setWorkingKey(params);
    int sounding = 0;
    for (TMel_Bar &bar : params.bars) {
        for (TMel_Note &note : bar) {
            if (note.isRest())
                continue;
            note.degree = TMel_ScaDeg(degrees.at(TRandom::randomInt(int(degrees.size()))), 0, 5);
            ++sounding;
        }
    }
    // The same text as the note-set path gives for a melody without notes.
    if (sounding == 0)
        return QStringLiteral("melody.generate_notes: No bars in melody.");
    return QString();
}

// The common path from a finished rhythm to a finished melody. The note set, the interval limit
// and the working key are settled first, because the later steps read them from params.
QString TMel_Generator::melodyGenerate(TMel_Params &params)
{
    // A number of -1 means that none was chosen, and it ends in the same error as a number that is
    // not found.
    params.noteSet = params.noteSetNum == -1 ? nullptr : TMel_NoteSetList::instance().find(params.noteSetNum);
    if (!params.noteSet)
        return QStringLiteral("melodyGenerate: noteSet number is invalid");
    if (params.maxInterval == TIntervalNameNS::intNone)
        return QStringLiteral("melodyGenerate: maximum interval has not been set.");
    // Distances between notes are compared in semitones, so the named interval is converted once:
    // a perfect fifth becomes 7.
    params.maxIntervalSemitones = intervalSemitones(params.maxInterval);
    setWorkingKey(params);
    // A single bar leaves no room for a pickup before the downbeat: it is a plain bar.
    if (params.bars.size() < 2)
        params.anacrusis = false;
    // Runs before the walk over the notes, which takes the opening for granted when there is an
    // anacrusis.
    if (params.anacrusis) {
        const QString error = TMel_Phrase::generate_anacrusis(params);
        if (!error.isEmpty())
            return error;
    }
    // generate_notes takes the opening chord and the span starts and ends from this plan, so it
    // cannot run earlier.
    TMel_Phrase::buildChordPlan(params);
    return generate_notes(params);
}

// Melodies are composed in a fixed key for their tonality and moved to params.key at output. The
// signature is set for major and harmonic minor; for other tonalities the one already in
// workingKey stays.
void TMel_Generator::setWorkingKey(TMel_Params &params)
{
    params.workingKey.keyTonality = params.key.keyTonality;
    if (params.key.keyTonality == TTonalityNS::tonMajor)
        params.workingKey.keySignature = TKeySignature(0, true);
    else if (params.key.keyTonality == TTonalityNS::tonHarmonicMinor)
        params.workingKey.keySignature = TKeySignature(3, false);
}

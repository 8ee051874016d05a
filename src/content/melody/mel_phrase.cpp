/*
 * Settles the fixed points of a melody: the chords planned for its phrases, the tones at phrase
 * starts and ends, and the pickup with its downbeat. Everything is written into the TMel_Params
 * passed in, whose bars must already hold their notes, since the code here sets degrees and adds
 * no notes. buildChordPlan has to run before chooseChordNote, which looks its span up in
 * params.chords. Choices that the note set or the motion rules exclude get the weight 0 or are
 * left off the list, so nothing loops until a draw happens to fit.
 */
#include "content/melody/mel_phrase.h"

#include "content/melody/mel_motion_rules.h"
#include "content/melody/mel_note_set.h"
#include "content/melody/mel_params.h"
#include "core/random/random.h"

#include <optional>

namespace {

// One way to continue a pickup: the pickup note (possibly moved an octave) and the downbeat.
struct Continuation
{
    // Counts only against the other continuations of the same branch; 0 keeps the entry in the
    // list but out of the draw.
    int weight = 0;
    TMel_ScaDeg pickup;
    TMel_ScaDeg downbeat;
};

// A first draw (for example the downbeat's degree) and the second draws it allows.
struct Branch
{
    // Counts against the other branches and does not shrink when some continuations drop out, so a
    // downbeat degree keeps its share as long as one way to it remains.
    int weight = 0;
    QList<Continuation> continuations;
};

// Compares degree and octave but not the accidental. Without a note set nothing exists, which
// turns all weights built on this test to 0.
bool exists(const TMel_Params &params, const TMel_ScaDeg &degree)
{
    return params.noteSet && params.noteSet->hasDegree(degree.scaleDegree, degree.octave);
}

// The note set's own entry, so that the accidental is the set's; outside the set the
// harmonic minor still raises its leading note.
TMel_ScaDeg degreeOf(const TMel_Params &params, int scaleDegree, int octave)
{
    if (params.noteSet) {
        if (const TMel_ScaDeg *found = params.noteSet->find(scaleDegree, octave))
            return *found;
    }
    const int accidental = params.workingKey.keyTonality == TTonalityNS::tonHarmonicMinor && scaleDegree == 7 ? 1 : 0;
    return TMel_ScaDeg(scaleDegree, accidental, octave);
}

// Drawing again until a draw lands on notes of the set is the same as drawing among the
// draws that do, weighted alike; when none does, there is nothing to draw and no loop.
std::optional<Continuation> drawBranch(const QList<Branch> &branches)
{
    // Both lists keep an entry for each branch and continuation, zeros included, so that a drawn
    // index can be used on branches unchanged.
    QList<int> branchWeights;
    QList<QList<int>> weights;
    for (const Branch &branch : branches) {
        QList<int> inner;
        bool any = false;
        for (const Continuation &continuation : branch.continuations) {
            inner.append(continuation.weight);
            any = any || continuation.weight > 0;
        }
        weights.append(inner);
        // For a pickup on 1 in octave 5 and a set without 1 in octave 6, the first branch is left
        // with only its continuation of weight 80, yet still enters this draw with its full 33.
        branchWeights.append(any ? branch.weight : 0);
    }
    const qsizetype branch = TRandom::weightedIndex(branchWeights);
    if (branch < 0)
        return std::nullopt;
    // A branch that was drawn has at least one continuation with a positive weight, so this index
    // needs no check of its own.
    const qsizetype continuation = TRandom::weightedIndex(weights.at(branch));
    return branches.at(branch).continuations.at(continuation);
}

// The pickup passed on unchanged was already drawn from the set, so only one moved by an octave
// has to be tested again, through needsPickup.
Continuation continuation(const TMel_Params &params, int weight, const TMel_ScaDeg &pickup,
                          const TMel_ScaDeg &downbeat, bool needsPickup = false)
{
    const bool usable = exists(params, downbeat) && (!needsPickup || exists(params, pickup));
    return {usable ? weight : 0, pickup, downbeat};
}

// Branches split the choice by the downbeat's degree, continuations by the octave in which pickup
// and downbeat lie.
QList<Branch> downbeatsAfter(const TMel_Params &params, const TMel_ScaDeg &a)
{
    const int o = a.octave;
    const auto d = [&params](int degree, int octave) { return degreeOf(params, degree, octave); };
    switch (a.scaleDegree) {
    case 1: {
        // Only a pickup on the tonic may itself move up an octave; the entries that use it pass
        // true so that the higher tonic must be in the set too.
        const TMel_ScaDeg raised = d(1, o + 1);
        return {{33, {continuation(params, 80, a, d(1, o)), continuation(params, 10, a, d(1, o + 1)),
                      continuation(params, 10, raised, d(1, o), true)}},
                {33, {continuation(params, 80, a, d(3, o)), continuation(params, 20, raised, d(3, o), true)}},
                {34, {continuation(params, 50, a, d(5, o)), continuation(params, 25, a, d(5, o - 1)),
                      continuation(params, 25, raised, d(5, o), true)}}};
    }
    case 2:
        // A lone continuation of weight 1 is certain once its branch is drawn; only the 70 to 30
        // between the branches matters.
        return {{70, {continuation(params, 1, a, d(1, o))}}, {30, {continuation(params, 1, a, d(3, o))}}};
    case 3:
        return {{50, {continuation(params, 1, a, d(1, o))}},
                {25, {continuation(params, 1, a, d(3, o))}},
                {25, {continuation(params, 1, a, d(5, o))}}};
    case 5:
        // From 5 in octave 5 the tonic lies a fourth up in octave 6 or a fifth down in octave 5,
        // weighted alike, while degree 3 favours the upward way by 70 to 30.
        return {{33, {continuation(params, 50, a, d(1, o + 1)), continuation(params, 50, a, d(1, o))}},
                {33, {continuation(params, 70, a, d(3, o + 1)), continuation(params, 30, a, d(3, o))}},
                {34, {continuation(params, 1, a, d(5, o))}}};
    case 7:
        // The octave number changes at the tonic, so 7 in octave 4 rises by step to 1 in octave 5.
        return {{1, {continuation(params, 1, a, d(1, o + 1))}}};
    default:
        // An empty list makes drawBranch return nothing, which the caller turns into an error
        // text.
        return {};
    }
}

QString oneNoteAnacrusis(TMel_Params &params, bool hasDownbeat)
{
    const TMel_ScaDeg pickups[] = {degreeOf(params, 1, 5), degreeOf(params, 2, 5), degreeOf(params, 3, 5),
                                   degreeOf(params, 5, 5), degreeOf(params, 7, 4)};
    // In the order of pickups and adding up to 100. If the set lacks 7 in octave 4, the rest are
    // drawn out of 90, so the tonic's chance becomes 35 in 90.
    const int pickupWeights[] = {35, 10, 10, 35, 10};
    QList<int> weights;
    for (int i = 0; i < 5; ++i)
        weights.append(exists(params, pickups[i]) ? pickupWeights[i] : 0);
    const qsizetype pickup = TRandom::weightedIndex(weights);
    if (pickup < 0)
        return QStringLiteral("melody.generate_anacrusis: The note set has no note for a one-note anacrusis.");
    TMel_Bar &first = params.bars[0];
    // Set before the downbeat is drawn, because a melody without a second bar is finished here; it
    // also stays set when the downbeat draw fails.
    first[0].degree = pickups[pickup];
    if (!hasDownbeat)
        return QString();
    const std::optional<Continuation> drawn = drawBranch(downbeatsAfter(params, pickups[pickup]));
    if (!drawn)
        return QStringLiteral("melody.generate_anacrusis: The note set has no downbeat after degree %1.")
            .arg(pickups[pickup].scaleDegree);
    // Written a second time because the continuation may have moved the pickup up an octave.
    first[0].degree = drawn->pickup;
    params.bars[1][0].degree = drawn->downbeat;
    return QString();
}

QString twoNoteAnacrusis(TMel_Params &params, bool hasDownbeat)
{
    // Each row holds two pickup notes and the downbeat, as pairs of degree and octave.
    static const int rows[10][3][2] = {
        {{1, 5}, {2, 5}, {3, 5}}, {{1, 5}, {2, 5}, {1, 5}}, {{1, 5}, {7, 4}, {1, 5}}, {{3, 5}, {2, 5}, {1, 5}},
        {{3, 5}, {2, 5}, {3, 5}}, {{3, 5}, {4, 5}, {3, 5}}, {{3, 5}, {4, 5}, {5, 5}}, {{5, 5}, {4, 5}, {3, 5}},
        {{5, 5}, {4, 5}, {5, 5}}, {{5, 5}, {6, 5}, {5, 5}},
    };
    QList<int> usable;
    for (int row = 0; row < 10; ++row) {
        bool all = true;
        // The downbeat counts too, even when there is no second bar to put it in, so a row missing
        // only its third note is dropped.
        for (const auto &note : rows[row])
            all = all && params.noteSet && params.noteSet->hasDegree(note[0], note[1]);
        if (all)
            usable.append(row);
    }
    if (usable.isEmpty())
        return QStringLiteral("melody.generate_anacrusis: The note set has no notes for a two-note anacrusis.");
    // usable holds row numbers, not rows: with rows 3 and 8 left, a draw of 1 picks row 8.
    const auto &row = rows[usable.at(TRandom::randomInt(int(usable.size())))];
    params.bars[0][0].degree = degreeOf(params, row[0][0], row[0][1]);
    params.bars[0][1].degree = degreeOf(params, row[1][0], row[1][1]);
    if (hasDownbeat)
        params.bars[1][0].degree = degreeOf(params, row[2][0], row[2][1]);
    return QString();
}

// The pickups of three notes: five groups drawn alike, then one of the group's two rows.
// The last group ends on the leading note and goes on to the tonic above it.
constexpr int ThreeNoteGroups = 5;
constexpr int threeNoteRows[ThreeNoteGroups][2][3][2] = {
    {{{1, 5}, {2, 5}, {1, 5}}, {{1, 5}, {7, 4}, {1, 5}}},
    {{{2, 5}, {1, 5}, {2, 5}}, {{2, 5}, {3, 5}, {2, 5}}},
    {{{3, 5}, {2, 5}, {3, 5}}, {{3, 5}, {4, 5}, {3, 5}}},
    {{{5, 5}, {4, 5}, {5, 5}}, {{5, 5}, {6, 5}, {5, 5}}},
    {{{7, 4}, {6, 4}, {7, 4}}, {{7, 4}, {6, 4}, {7, 4}}},
};

// Whether a row of three pickup notes keeps the minor key's motion and, when inSet, lies in
// the note set. (Their downbeats are tonic-chord notes, which never make the augmented second.)
bool threeNoteRowFits(const TMel_Params &params, int group, int row, bool inSet)
{
    // The notes carry no accidental here; exists ignores it, and the raised leading note comes in
    // later through degreeOf.
    const auto &notes = threeNoteRows[group][row];
    for (int i = 0; i < 3; ++i) {
        const TMel_ScaDeg note(notes[i][0], 0, notes[i][1]);
        if (inSet && !exists(params, note))
            return false;
        if (i > 0
            && TMel_MotionRules::makesAugmentedSecond(params, TMel_ScaDeg(notes[i - 1][0], 0, notes[i - 1][1]), note))
            return false;
    }
    return true;
}

// Returns no error: when no row fits, the row drawn first is used all the same.
void threeNoteAnacrusis(TMel_Params &params, bool hasDownbeat)
{
    // Draws of 1 to 20 give group 0, and 81 to 100 give group 4.
    int group = (TRandom::randomRange(1, 100) - 1) / 20;
    int row = TRandom::randomInt(2);
    // A row that the minor key's motion forbids, or with a note outside the set, gives way to
    // another drawn alike among those that fit; when the set holds no row, the rows are
    // judged by the motion alone.
    bool inSet = false;
    // One row that passes both tests is enough to demand the set from now on, and it guarantees
    // that the second draw below finds something.
    for (int g = 0; g < ThreeNoteGroups && !inSet; ++g)
        inSet = threeNoteRowFits(params, g, 0, true) || threeNoteRowFits(params, g, 1, true);
    if (!threeNoteRowFits(params, group, row, inSet)) {
        QList<int> weights;
        for (int g = 0; g < ThreeNoteGroups; ++g) {
            for (int r = 0; r < 2; ++r)
                weights.append(threeNoteRowFits(params, g, r, inSet) ? 1 : 0);
        }
        const qsizetype drawn = TRandom::weightedIndex(weights);
        if (drawn >= 0) {
            // Weights were appended group by group with two rows each, so index 7 is group 3, row
            // 1.
            group = int(drawn / 2);
            row = int(drawn % 2);
        }
    }
    const auto &notes = threeNoteRows[group][row];
    TMel_Bar &first = params.bars[0];
    for (int i = 0; i < 3; ++i)
        first[i].degree = degreeOf(params, notes[i][0], notes[i][1]);
    if (!hasDownbeat)
        return;
    // This pickup ends on 7 in octave 4, so the downbeat is fixed on the tonic just above and is
    // not looked up in the set.
    if (group == ThreeNoteGroups - 1) {
        params.bars[1][0].degree = degreeOf(params, 1, 5);
        return;
    }
    // The pickup leads to a tone of the tonic chord that the motion rules allow after it;
    // the tonic nearest the last pickup note when none does.
    QList<TMel_ScaDeg> candidates;
    if (params.noteSet) {
        for (const TMel_ScaDeg &degree : params.noteSet->degrees) {
            const bool tonicChord = degree.scaleDegree == 1 || degree.scaleDegree == 3 || degree.scaleDegree == 5;
            // The rules get the second and third pickup notes as the two notes before the
            // downbeat, so first must be filled by now.
            if (tonicChord && TMel_MotionRules::allows(params, &first[1].degree, first[2].degree, degree))
                candidates.append(degree);
        }
    }
    params.bars[1][0].degree = candidates.isEmpty() ? TMel_MotionRules::lastNote(params, &first[2].degree)
                                                    : candidates.at(TRandom::randomInt(int(candidates.size())));
}

} // namespace

void TMel_Phrase::buildChordPlan(TMel_Params &params)
{
    // The anacrusis takes up bar 1, so later phrase borders move one bar on, while the first
    // phrase still starts at bar 1 and takes the pickup in.
    const int a = params.anacrusis ? 1 : 0;
    const auto lastNote = [&params](int bar) {
        // A bar number outside the melody yields note 0, which makes the span's end an invalid
        // position instead of reading past the list.
        return bar >= 1 && bar <= params.bars.size() ? int(params.bars.at(bar - 1).size()) : 0;
    };
    const int lastBar = int(params.bars.size());
    const auto span = [&](int startBar, int endBar, const QString &start, const QString &end) {
        params.chords.append({startBar, 1, start, endBar, lastNote(endBar), end});
    };
    // A plan listed once has the same chance as its neighbours; to favour one, it would have to be
    // listed again.
    const auto pick = [](const QList<QStringList> &plans) { return plans.at(TRandom::randomInt(int(plans.size()))); };
    const QString I = QStringLiteral("I");
    const QString V = QStringLiteral("V");

    if (params.singleTonicChord) {
        span(1, lastBar, I, I);
        return;
    }
    switch (params.numBars) {
    case 1:
        span(1, 1, I, I);
        break;
    case 2:
        // No end chord is named, and chordNotes refuses an empty label, so only the start of this
        // span can go through chooseChordNote.
        span(1, lastBar, I, QString());
        break;
    case 4: {
        const QStringList plan = pick({{I, I, V, I}, {I, V, I, I}, {I, V, V, I}});
        // With an anacrusis the four bars become five: the first span covers bars 1 to 3, the
        // second bars 4 and 5.
        span(1, 2 + a, plan[0], plan[1]);
        span(3 + a, lastBar, plan[2], plan[3]);
        break;
    }
    case 8: {
        const QList<QStringList> middle = {{I, I}, {I, V}, {V, I}, {V, V}, {QStringLiteral("II"), V},
                                           {QStringLiteral("IV"), V}, {V, QStringLiteral("VI")}};
        const QStringList first = pick({{I, I}, {I, V}});
        const QStringList second = pick(middle);
        const QStringList third = pick(middle);
        const QStringList last = pick({{V, I}, {I, I}});
        // With an anacrusis the spans cover bars 1 to 3, 4 to 5, 6 to 7 and 8 to 9.
        span(1, 2 + a, first[0], first[1]);
        span(3 + a, 4 + a, second[0], second[1]);
        span(5 + a, 6 + a, third[0], third[1]);
        span(7 + a, lastBar, last[0], last[1]);
        break;
    }
    default:
        // Other lengths leave the chord list as it was, so there is no span to ask chooseChordNote
        // for.
        break;
    }
}

QString TMel_Phrase::chordNotes(const QString &label, QList<int> &notes)
{
    static const QStringList numerals = {QStringLiteral("I"),  QStringLiteral("II"), QStringLiteral("III"),
                                         QStringLiteral("IV"), QStringLiteral("V"),  QStringLiteral("VI"),
                                         QStringLiteral("VII")};
    const QString trimmed = label.trimmed();
    // A label not found gives -1 and so root 0, which is refused; the match is case-sensitive, so
    // "ii" fails.
    const int root = int(numerals.indexOf(trimmed)) + 1;
    if (root < 1)
        return QStringLiteral("melody.chordNotes: Invalid chord '%1'").arg(trimmed);
    // The third and fifth wrap past 7 back to 1: for VI, root 6 gives (6 + 1) % 7 + 1 = 1 and (6 +
    // 3) % 7 + 1 = 3, so the tones are 6, 1 and 3.
    notes = {root, (root + 1) % 7 + 1, (root + 3) % 7 + 1};
    return QString();
}

QString TMel_Phrase::chooseChordNote(TMel_Params &params, int spanNumber, bool phraseEnd)
{
    // spanNumber must lie between 1 and the number of chords, as the list is read without a check.
    const TMel_ChordSpan &span = params.chords.at(spanNumber - 1);
    const TMel_Position position = phraseEnd ? TMel_Position{span.endBar, span.endNote}
                                             : TMel_Position{span.startBar, span.startNote};
    TMel_Note *note = params.noteAt(position);
    if (!note)
        return QStringLiteral("melody.chooseChordNote: Span %1 has no note at its %2.")
            .arg(spanNumber)
            .arg(phraseEnd ? QStringLiteral("end") : QStringLiteral("start"));
    QList<int> tones;
    const QString error = chordNotes(phraseEnd ? span.endChord : span.startChord, tones);
    if (!error.isEmpty())
        return error;

    // Rests are skipped, so the motion is judged between sounding notes. Their degrees are read as
    // they stand, so notes before this one should be chosen first.
    const TMel_Position q = params.previousPosition(position, false);
    const TMel_ScaDeg *previous = q.isValid() ? &params.noteAt(q)->degree : nullptr;
    const TMel_Position w = q.isValid() ? params.previousPosition(q, false) : TMel_Position();
    const TMel_ScaDeg *beforePrevious = w.isValid() ? &params.noteAt(w)->degree : nullptr;
    const TMel_Position last = params.lastSoundingPosition();
    // True when the next sounding note is the melody's last one, which the motion rules are told
    // about.
    const bool beforeLast = last.isValid() && params.nextPosition(position, false) == last;
    const auto allowed = [&](const TMel_ScaDeg &degree) {
        // The first sounding note has nothing to move from, so any tone of the chord will do.
        return tones.contains(degree.scaleDegree)
            && (!previous || TMel_MotionRules::allows(params, beforePrevious, *previous, degree, beforeLast));
    };

    // A phrase should not open on the same note as the phrase before it, unless no other tone is
    // allowed.
    const TMel_ScaDeg *repeated = nullptr;
    if (!phraseEnd && spanNumber > 1) {
        const TMel_ChordSpan &before = params.chords.at(spanNumber - 2);
        if (const TMel_Note *start = params.noteAt({before.startBar, before.startNote}))
            repeated = &start->degree;
    }
    QList<TMel_ScaDeg> candidates;
    if (params.noteSet) {
        for (const TMel_ScaDeg &degree : params.noteSet->degrees) {
            if (allowed(degree) && !(repeated && degree.sameAs(repeated)))
                candidates.append(degree);
        }
    }
    // Three steps down: a fresh chord tone, then the previous phrase's opening note if it is
    // allowed, and last whatever lastNote gives, which is not checked against the chord.
    if (!candidates.isEmpty())
        note->degree = candidates.at(TRandom::randomInt(int(candidates.size())));
    else if (repeated && allowed(*repeated))
        note->degree = *repeated;
    else
        note->degree = TMel_MotionRules::lastNote(params, previous);
    // Marks the note as placed by the phrase plan, at a phrase end or a phrase start.
    note->choice = phraseEnd ? QStringLiteral("PE") : QStringLiteral("PS");
    return QString();
}

QString TMel_Phrase::generate_anacrusis(TMel_Params &params)
{
    // Pentatonic keys and a melody without bars count as success but change nothing,
    // anacrusisTicks included.
    const int tonality = params.workingKey.keyTonality;
    if (tonality == TTonalityNS::tonMinorPentatonic || tonality == TTonalityNS::tonMajorPentatonic
        || params.bars.isEmpty())
        return QString();
    TMel_Bar &first = params.bars[0];
    // The helpers write bars[1][0] only when this is true, so it guards against a missing or empty
    // second bar.
    const bool hasDownbeat = params.bars.size() > 1 && !params.bars.at(1).isEmpty();
    QString error;
    switch (first.size()) {
    case 1:
        error = oneNoteAnacrusis(params, hasDownbeat);
        break;
    case 2:
        error = twoNoteAnacrusis(params, hasDownbeat);
        break;
    case 3:
        threeNoteAnacrusis(params, hasDownbeat);
        break;
    default:
        // No notes are drawn for other sizes; the check below then accepts the bar only if its
        // notes already have degrees.
        break;
    }
    if (!error.isEmpty())
        return error;
    for (int i = 0; i < first.size(); ++i) {
        if (!first.at(i).hasDegree())
            return QStringLiteral("melody.generate_anacrusis:  Note %1 has invalid scale degree %2.")
                .arg(i + 1)
                .arg(first.at(i).degree.scaleDegree);
    }
    // Set only once all pickup notes have a degree, so after an error text the old length still
    // stands.
    params.anacrusisTicks = first.ticks();
    // The one-note and two-note draws put only degree 1, 3 or 5 here, which need no accidental;
    // the reset also covers a downbeat taken from elsewhere.
    if (hasDownbeat)
        params.bars[1][0].degree.accidental = 0;
    return QString();
}

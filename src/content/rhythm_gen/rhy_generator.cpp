/*
 * Builds random bars by stringing fragments together, starting the whole rhythm again until one
 * meets the conditions. From the settings in the public fields, prepare filters the fragment list
 * into the pool; generate calls it, works out the beat figures and group lengths, and has
 * addCandidate fill each bar. A finished bar is stored twice, as notes in result and as pieces in
 * barFragments, and the two stay in step. The play list methods read result, so generate comes
 * first. Pool entries point into the fragment list, which must outlive them and not be reloaded
 * meanwhile.
 */
#include "content/rhythm_gen/rhy_generator.h"

#include "content/music/grouping_text.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "core/random/random.h"

#include <algorithm>

namespace {

constexpr int MaxTries = 1000;
// Only the first failed attempts are written out, so that a hopeless search does not fill the log.
constexpr int LoggedTries = 10;

bool durationAllowed(const TDurationList &durations, const TDuration &value)
{
    return std::any_of(durations.cbegin(), durations.cend(), [&value](const TDuration &allowed) {
        return allowed == value;
    });
}

// Works on copies, so the shared fragments keep their own pitch and channel. A midiNote of 0
// leaves the pitch alone and uses channel 1; any other value sets that pitch on channel 10, the
// percussion channel of General MIDI. Rests go to channel 1 either way.
void appendConverted(TMidiPlayList &list, const TMidiPlayList &notes, int midiNote)
{
    for (TMidiPlayNote note : notes) {
        if (note.isRest()) {
            note.channel = 1;
        } else if (midiNote == 0) {
            note.channel = 1;
        } else {
            note.setNoteNum(midiNote, true);
            note.channel = 10;
        }
        list.append(note);
    }
}

QString barText(const QList<TRhy_Generator::PoolEntry> &bar)
{
    QString text;
    for (const TRhy_Generator::PoolEntry &entry : bar)
        text += entry.fragment->rhythm + QLatin1Char(' ');
    return text;
}

} // namespace

TRhy_Generator::TRhy_Generator(const TRhy_DBFragmentList &fragments)
    : mFragments(fragments)
{
}

// Fills one bar group by group with random picks and does not backtrack: at a dead end it returns
// false with chosen partly filled, and the caller drops the attempt.
bool TRhy_Generator::addCandidate(const QList<int> &groups, QList<PoolEntry> &chosen) const
{
    int filled = 0;
    qsizetype index = 0;
    QList<PoolEntry> candidates;
    while (index < groups.size() && filled < beatsPerBar) {
        const int d = groups.at(index);
        candidates.clear();
        for (const PoolEntry &entry : pool) {
            // A tuplet fragment is entered twice, which doubles its chance of being drawn against
            // a plain one.
            const int copies = entry.fragment->hasTuplets ? 2 : 1;
            if (entry.length <= d) {
                for (int n = 0; n < copies; ++n)
                    candidates.append({entry.fragment, entry.length, 0});
                continue;
            }
            // A fragment longer than the group must end exactly where a later group ends. With
            // groups 2, 2, 3 and a length of 4, the boundary reaches 4 at k = 1, so the span is 2
            // and the index moves past both groups; a length of 3 is passed over, since the
            // boundary jumps from 2 to 4.
            int boundary = d;
            for (qsizetype k = 1; index + k < groups.size(); ++k) {
                boundary += groups.at(index + k);
                if (boundary > entry.length)
                    break;
                if (boundary == entry.length && allowsCrossing(entry, groups, int(index), int(k))) {
                    for (int n = 0; n < copies; ++n)
                        candidates.append({entry.fragment, entry.length, int(k) + 1});
                }
            }
        }
        if (candidates.isEmpty())
            return false;
        const PoolEntry pick = candidates.at(TRandom::randomInt(int(candidates.size())));
        filled += pick.length;
        chosen.append(pick);
        if (pick.length > d) {
            index += pick.span;
            continue;
        }
        // The rest of the group is made of fragments that start with a note, so that the
        // group does not sound as if it began late.
        int rest = d - pick.length;
        // Ends because pool lengths are at least 1, so each pass shortens the rest. In a group of
        // 3 after a pick of 1, the rest is 2: either one fragment of 2 or two of 1 fill it.
        while (rest > 0) {
            candidates.clear();
            for (const PoolEntry &entry : pool) {
                if (entry.length > rest || entry.fragment->notes.isEmpty() || entry.fragment->notes.constFirst().isRest())
                    continue;
                const int copies = entry.fragment->hasTuplets ? 2 : 1;
                for (int n = 0; n < copies; ++n)
                    candidates.append({entry.fragment, entry.length, 0});
            }
            if (candidates.isEmpty())
                return false;
            const PoolEntry fill = candidates.at(TRandom::randomInt(int(candidates.size())));
            filled += fill.length;
            rest -= fill.length;
            chosen.append(fill);
        }
        ++index;
    }
    return filled == beatsPerBar;
}

// Tests each group end that falls inside the fragment; the last one is the fragment's own end,
// which the caller has already matched. For groups 2, 2 of crotchet beats and a fragment of 4
// beats, 2 * 256 = 512 ticks must be among its group lengths. Tuplet fragments may cross anywhere.
bool TRhy_Generator::allowsCrossing(const PoolEntry &entry, const QList<int> &groups, int index, int k) const
{
    if (entry.fragment->hasTuplets)
        return true;
    int boundary = 0;
    for (int i = 0; i < k; ++i) {
        boundary += groups.at(index + i);
        if (!entry.fragment->groupLengths.contains(boundary * beatTicks))
            return false;
    }
    return true;
}

void TRhy_Generator::appendFragmentNotes(TMidiPlayList &list, int index, int midiNote) const
{
    // An index outside the pool appends nothing.
    if (index >= 0 && index < pool.size())
        appendConverted(list, pool.at(index).fragment->notes, midiNote);
}

void TRhy_Generator::appendResultNotes(TMidiPlayList &list, int midiNote) const
{
    for (const TMidiPlayList &bar : result)
        appendConverted(list, bar, midiNote);
}

void TRhy_Generator::renderToPlayList(TSMF &smf, int midiNote) const
{
    TMidiPlayList list;
    appendResultNotes(list, midiNote);
    smf.setTimeSig(timeSigNum);
    smf.setPlayList(list, anacrusisTicks);
}

void TRhy_Generator::addToPlayList(TSMF &smf, int midiNote, const TMetronomeOptions &options, const QString &groupingText,
                                   int emphasis) const
{
    renderToPlayList(smf, midiNote);
    smf.addMetronome(int(result.size()), 1, options, groupingText, TSMF::NoTimeSig, 0, emphasis);
}

// Fills the pool with tuplet fragments whatever the duration, syncopation and selection settings
// say, and leaves tupletPool empty. It replaces the pool that prepare made; generate prepares its
// own again.
void TRhy_Generator::buildFragmentTable()
{
    pool.clear();
    tupletPool.clear();
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    const bool compound = timeSigCompound();
    for (const TRhy_DBFragment *fragment : mFragments) {
        if (!fragment->hasTuplets)
            continue;
        const int length = fragment->lengthFor(item.beatType, compound);
        // In compound time a fragment longer than one dotted beat must fill whole dotted beats: a
        // length of 6 passes, 4 does not.
        if (length < 1 || length > item.beatCount || (compound && length > 3 && length % 3 != 0))
            continue;
        // Quaver triplets do not belong in metres of dotted quaver beats.
        if (item.beatType == 8 && item.beatCount % 3 == 0 && fragment->rhythm.indexOf(QLatin1String("T8:3:2")) > 0)
            continue;
        pool.append({fragment, length, 0});
    }
}

void TRhy_Generator::clearResult()
{
    result.clear();
    barFragments.clear();
}

bool TRhy_Generator::generate()
{
    // Also empties the result, so the early returns below leave no bars from an earlier run.
    prepare(true);
    log.clear();
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    log += QStringLiteral("\nStart: %1 frags=%2 numBars=%3 sync=%4 tuplets=%5")
               .arg(TTimeSigData::timeSigName(timeSigNum))
               .arg(pool.size())
               .arg(numBars)
               .arg(syncopation ? 1 : 0)
               .arg(selectedTupletFragments.size());
    if (pool.isEmpty()) {
        log += QStringLiteral("\nCouldn't find any rhythm fragments for the rhythm values specified.");
        return false;
    }
    anacrusisTicks = 0;
    beatsPerBar = item.beatCount;
    // Must be set before the bars are built, since allowsCrossing converts beats to ticks with it.
    beatTicks = item.beatType > 0 ? TDuration::TicksPerWhole / item.beatType : 0;
    // The default grouping is written back to the field, so callers can read which grouping was
    // used.
    if (beatGrouping.isEmpty() || beatGrouping == QLatin1String("S"))
        beatGrouping = item.defaultGroupingText();
    QList<int> groups;
    if (!parseGroupingText(beatGrouping, beatsPerBar, groups)) {
        log += QStringLiteral("\nCouldn't parse the beat grouping.");
        return false;
    }

    const bool wantTuplets = !selectedTupletFragments.isEmpty();
    for (int attempt = 1; attempt <= MaxTries; ++attempt) {
        clearResult();
        int attempted = 0;
        bool built = true;
        for (int bar = 0; bar < numBars; ++bar) {
            ++attempted;
            QList<PoolEntry> chosen;
            if (!addCandidate(groups, chosen)) {
                built = false;
                break;
            }
            TMidiPlayList notes;
            for (const PoolEntry &entry : chosen)
                notes.append(entry.fragment->notes);
            result.append(notes);
            barFragments.append(chosen);
        }
        if (built) {
            // One bar without a sounding note is enough to reject the rhythm, even if the other
            // bars have notes.
            const bool restsOnly = std::any_of(result.cbegin(), result.cend(), [](const TMidiPlayList &bar) {
                return bar.firstNoteIndex() < 0;
            });
            const auto tupletBars = std::count_if(barFragments.cbegin(), barFragments.cend(), [](const QList<PoolEntry> &bar) {
                return std::any_of(bar.cbegin(), bar.cend(), [](const PoolEntry &entry) { return entry.fragment->hasTuplets; });
            });
            // The share of bars with a tuplet is a third, rounded up: 1 of 2 or 3 bars, 2 of 4.
            // Selecting tuplets therefore guarantees that some appear.
            if (!restsOnly && (!wantTuplets || tupletBars >= (numBars + 2) / 3))
                return true;
        }
        if (attempt <= LoggedTries) {
            QStringList bars;
            for (const QList<PoolEntry> &bar : barFragments)
                bars.append(barText(bar));
            log += QStringLiteral("\ntries %1: %2 %3").arg(attempt).arg(attempted).arg(bars.join(QLatin1String("| ")));
        }
    }
    log += QStringLiteral("\nCould not generate a rhythm - sorry!");
    // The last attempt may have left finished bars behind, which must not pass for a result.
    clearResult();
    return false;
}

// With useSelections false, the pool shows what the durations and syncopation setting allow,
// without tuplets; with it true, the chosen fragment numbers narrow it further.
void TRhy_Generator::prepare(bool useSelections)
{
    pool.clear();
    tupletPool.clear();
    clearResult();
    log.clear();
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    const bool compound = timeSigCompound();
    for (const TRhy_DBFragment *fragment : mFragments) {
        const int length = fragment->lengthFor(item.beatType, compound);
        if (length <= 0 || length > item.beatCount || (fragment->syncopated && !syncopation))
            continue;
        // Tuplets come in by selection alone and skip the duration test, while a plain fragment
        // needs every one of its notes and rests to have an allowed duration.
        if (fragment->hasTuplets) {
            if (!useSelections || !selectedTupletFragments.contains(fragment->rhythmNum))
                continue;
        } else {
            const bool allAllowed = std::all_of(fragment->notes.cbegin(), fragment->notes.cend(), [this](const TMidiPlayNote &note) {
                return durationAllowed(durations, note);
            });
            if (!allAllowed)
                continue;
            if (useSelections && useFragmentSelection && !selectedFragments.contains(fragment->rhythmNum))
                continue;
        }
        pool.append({fragment, length, 0});
        if (fragment->hasTuplets)
            tupletPool.append(pool.constLast());
    }
}

bool TRhy_Generator::timeSigCompound() const
{
    // 6/4 is felt in three-beat halves but its fragments count crotchet beats.
    return timeSigNum != TTimeSigNS::ts64 && TTimeSigData::timeSig(timeSigNum).compound;
}

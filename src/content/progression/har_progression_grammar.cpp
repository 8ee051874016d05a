/*
 * Builds the skeleton of a progression in stages, each resting on the one before: phrases are
 * drawn and laid as bars, beat strengths are computed, cadences are set at phrase ends, and chords
 * are chosen. generateGrammar drives the stages and starts again from newly drawn phrases when one
 * fails. The slots in mBars and the phrases in mPlaced are the shared state, and a new layout
 * clears both together.
 */
#include "content/music/time_sig_data.h"
#include "content/progression/har_progression.h"
#include "core/random/random.h"

// Phrase layout and cadences. Every draw is bounded: a layout that finds no fitting phrase
// within its draws fails the grammar try instead of drawing for ever.

namespace {

constexpr int MaxLayoutRestarts = 200;
constexpr int MaxPhraseDraws = 1000;
constexpr int MaxCadenceDraws = 100;
constexpr int MaxGrammarTries = 100;

const THar_DBPhrase *drawPhrase(const THar_DBPhraseList &list)
{
    return list.isEmpty() ? nullptr : list.at(TRandom::randomInt(int(list.size())));
}

} // namespace

// A cadence is laid backwards from the phrase's end, so its last chord lands on the phrase's last
// slot. It fits if that range exists, meets no other cadence, and begins on a beat its record
// allows.
bool THar_Progression::cadenceFits(const THar_PlacedPhrase &phrase, const THar_DBSequence &cadence) const
{
    // The end slot counts as one of the chords: a cadence of three chords starts two slots before
    // the end. Running off the front of the piece gives a position without a slot, which is
    // refused below.
    const THar_Position start = moved(phrase.end, -(int(cadence.chords.size()) - 1));
    const THar_ChordSlot *slot = mBars.slotAt(start);
    if (!slot)
        return false;
    // A cadence may reach back into the phrase before, but never onto the chords of a cadence
    // already given to another phrase: inserting it would overwrite that cadence.
    for (const auto &other : mPlaced) {
        if (other.get() == &phrase || !other->cadence)
            continue;
        const THar_Position otherStart = moved(other->end, -(int(other->cadence->chords.size()) - 1));
        // Two ranges are apart only if one starts after the other ends. With this cadence on slots
        // 5 to 6 and another on 6 to 8, neither does, so they clash on slot 6.
        if (!start.isAfter(other->end) && !otherStart.isAfter(phrase.end))
            return false;
    }
    const THar_ChordSlot *before = mBars.slotAt(mBars.previous(start));
    // The very first slot has no predecessor and counts as a strong start. Equal strengths do not:
    // 2 after 2 passes only for a cadence with startBeatWeak.
    const bool predecessorWeaker = !before || before->beatStrength < slot->beatStrength;
    return (cadence.startBeatStrong && predecessorWeaker) || cadence.startBeatWeak;
}

int THar_Progression::cadencePhraseCount() const
{
    return int(std::count_if(mPlaced.cbegin(), mPlaced.cend(), [this](const auto &phrase) {
        return phrase->endsWithCadence(mParams.aural);
    }));
}

// Must run after the bars are built and before cadences are placed, since cadenceFits compares the
// strengths stored here. Ticks restart at 0 in each bar: slots of 24, 12 and 12 ticks get 0, 24
// and 36.
void THar_Progression::computeBarPositions()
{
    for (int b = 1; b <= mBars.barCount(); ++b) {
        int offset = 0;
        for (const auto &slot : mBars.bar(b)) {
            slot->barIndex = b - 1;
            slot->tick = offset;
            slot->beatStrength = TTimeSigData::beatStrengthAt(mParams.timeSignature, offset);
            offset += slot->duration.effectiveTicks();
        }
    }
}

bool THar_Progression::generateGrammar(THar_ProgressionLog &log)
{
    for (int attempt = 1; attempt <= MaxGrammarTries; ++attempt) {
        QString reason;
        const bool laid = mParams.lengthInBars ? layoutPhrasesByBars() : layoutPhrasesByChords();
        computeBarPositions();
        if (log.verbose) {
            QString text = QStringLiteral("Phrases: ");
            for (const auto &phrase : mPlaced)
                text += QStringLiteral(" - ") + phrase->rhythm;
            log.write(text);
        }
        if (!laid) {
            reason = QStringLiteral("Phrases");
        } else if (!insertCadences(log)) {
            reason = QStringLiteral("Cadences");
        } else if (!chooseChords(log)) {
            reason = QStringLiteral("Chords");
        } else {
            // Starts true when no advanced chord is asked for, which skips the scan. Otherwise one
            // advanced chord anywhere is enough, and a grammar without one is thrown away.
            bool advancedFound = !mParams.advanced;
            for (THar_Position p = mBars.first(); p.isValid() && !advancedFound; p = mBars.next(p)) {
                const THar_ChordSlot *slot = mBars.slotAt(p);
                advancedFound = slot->chord && slot->chord->advanced;
            }
            if (!advancedFound) {
                reason = QStringLiteral("Advanced");
            } else {
                filterValidConstructions(log);
                return true;
            }
        }
        if (log.verbose) {
            log.write(QStringLiteral("*** Grammar failed due to ") + reason);
            log.write(QString());
        }
    }
    log.write(QStringLiteral("Too many tries to generate grammar..."));
    return false;
}

void THar_Progression::placePhrases(const QList<const THar_DBPhrase *> &phrases)
{
    mBars.clear();
    mPlaced.clear();
    for (const THar_DBPhrase *phrase : phrases)
        mBars.insertPhrase(*phrase, mPlaced);
}

// Works in two stages: cadences are first only assigned to phrases, then written into the slots in
// phrase order. No slot changes before the second stage, so a failed draw leaves nothing to undo.
bool THar_Progression::insertCadences(THar_ProgressionLog &log)
{
    const int count = cadencePhraseCount();
    // Layouts made of a single phrase are accepted without counting their cadence phrases, so this
    // is where a wrong number is caught for them.
    if (count != mParams.cadences) {
        log.write(QStringLiteral("Number of cadences in the phrases is incorrect...Required: %1 - Generated: %2")
                      .arg(mParams.cadences)
                      .arg(count));
        return false;
    }
    if (mPlaced.empty() || mFinalCadences.isEmpty())
        return false;
    THar_PlacedPhrase &last = *mPlaced.back();
    const THar_DBSequence *finalCadence = nullptr;
    for (int draw = 0; draw < MaxCadenceDraws && !finalCadence; ++draw) {
        const THar_DBSequence *candidate = mFinalCadences.at(TRandom::randomInt(int(mFinalCadences.size())));
        if (candidate->isActive(tonality()) && cadenceFits(last, *candidate))
            finalCadence = candidate;
    }
    if (!finalCadence)
        return false;
    // Assigned before the internal cadences so that cadenceFits sees its range and keeps them off
    // it.
    last.cadence = finalCadence;

    if (count > 1) {
        if (mInternalCadences.isEmpty())
            return false;
        for (int n = 0; n < mParams.cadences - 1; ++n) {
            bool placed = false;
            for (int draw = 0; draw < MaxCadenceDraws && !placed; ++draw) {
                const THar_DBSequence *candidate = mInternalCadences.at(TRandom::randomInt(int(mInternalCadences.size())));
                // Only a phrase without a cadence may take one: an internal cadence never
                // replaces another, least of all the final one.
                THar_PlacedPhrase *target = nullptr;
                for (int pick = 0; pick < MaxCadenceDraws && !target; ++pick) {
                    THar_PlacedPhrase *phrase = mPlaced.at(size_t(TRandom::randomInt(int(mPlaced.size())))).get();
                    if (!phrase->cadence && phrase->endPhrase)
                        target = phrase;
                }
                if (!target)
                    return false;
                if (candidate->isActive(tonality()) && cadenceFits(*target, *candidate)) {
                    target->cadence = candidate;
                    placed = true;
                }
            }
            if (!placed)
                return false;
        }
    }

    for (size_t i = 0; i < mPlaced.size(); ++i) {
        const THar_PlacedPhrase &phrase = *mPlaced.at(i);
        if (!phrase.cadence)
            continue;
        const THar_Position start = moved(phrase.end, -(int(phrase.cadence->chords.size()) - 1));
        const QString where = QStringLiteral("Cadence #%1 at Bar %2, Chord %3")
                                  .arg(phrase.cadence->sequenceNum)
                                  .arg(start.bar)
                                  .arg(start.chord);
        log.write(where);
        PositionList positions;
        VLList vlList;
        const THar_DBChord *firstChord = phrase.cadence->chords.constFirst();
        const int groupIndex = phrase.cadence->chordGroupIndexes.value(0);
        const int group = firstChord->groupNums[size_t(std::clamp(groupIndex, 0, 1))];
        // Only the last phrase passes true for last, which cuts the voice-leading notes that would
        // follow the cadence and have no slot to land on.
        if (!insertAndCheckSequence(log, start, *phrase.cadence, group, positions, true, i + 1 == mPlaced.size(), vlList)) {
            log.write(QStringLiteral("Cadence not inserted correctly... break and check it out.") + where);
            return false;
        }
    }
    return true;
}

bool THar_Progression::layoutPhrasesByBars()
{
    return layoutPhrases(true);
}

bool THar_Progression::layoutPhrasesByChords()
{
    return layoutPhrases(false);
}

// Each try draws phrase records only and counts their bars or chords and their cadence
// phrases; the bars are built once, for the layout that is kept.
bool THar_Progression::layoutPhrases(bool inBars)
{
    const int length = mParams.length;
    const int wanted = mParams.cadences;
    // Room a phrase must leave for the phrases after it; a single phrase serves up to this length.
    const double minimumRest = inBars ? 2.0 : 3.0;
    const int standaloneUpTo = inBars ? 2 : 10;
    const auto size = [inBars](const THar_DBPhrase *phrase) { return inBars ? phrase->barCount : double(phrase->chordCount); };
    mBars.clear();
    mPlaced.clear();
    QList<const THar_DBPhrase *> chosen;
    for (int restart = 0; restart < MaxLayoutRestarts; ++restart) {
        chosen.clear();
        if (length <= standaloneUpTo) {
            const int shortest = THar_DBSequence::shortestLength(mFinalCadences);
            for (int draw = 0; draw < MaxPhraseDraws; ++draw) {
                const THar_DBPhrase *phrase = drawPhrase(mStandalonePhrases);
                if (phrase && size(phrase) == length && phrase->chordCount >= shortest) {
                    placePhrases({phrase});
                    return true;
                }
            }
            return false;
        }
        const THar_DBPhrase *start = nullptr;
        bool complete = false;
        for (int draw = 0; draw < MaxPhraseDraws && !start; ++draw) {
            const THar_DBPhrase *phrase = drawPhrase(mStartingPhrases);
            if (!phrase)
                break;
            if (size(phrase) == length) {
                // A starting phrase that fills the whole length serves alone only if it can end
                // the exercise and one cadence is wanted; otherwise drawing goes on.
                if (phrase->endExercise && wanted == 1) {
                    start = phrase;
                    complete = true;
                }
            } else if (length - size(phrase) >= minimumRest && phrase->rhythm.startsWith(QLatin1Char('|'))) {
                start = phrase;
            }
        }
        if (!start)
            return false;
        chosen.append(start);
        if (complete) {
            placePhrases(chosen);
            return true;
        }
        double total = size(start);
        // Grows the layout by phrases that either leave enough room or end it exactly. For 12
        // chords with 4 placed, a phrase of 6 is refused since 2 remain, one of 5 leaves 3 and is
        // taken, and one of 8 fills the length and needs endExercise.
        for (int draw = 0; draw < MaxPhraseDraws && total != length; ++draw) {
            const THar_DBPhrase *phrase = drawPhrase(mInternalPhrases);
            if (!phrase)
                break;
            const double t = total + size(phrase);
            // A phrase that starts inside a bar can only follow one that ends inside a bar, and
            // likewise at bar lines.
            if (phrase->startsMidBar == chosen.constLast()->endsMidBar
                && (length - t >= minimumRest || (t == length && phrase->endExercise))) {
                chosen.append(phrase);
                total = t;
            }
        }
        const int n = int(std::count_if(chosen.cbegin(), chosen.cend(), [this](const THar_DBPhrase *phrase) {
            return phrase->endsWithCadence(mParams.aural);
        }));
        // A layout with the wrong number of cadences is dropped whole and drawn again from the
        // starting phrase.
        if (total == length && n <= maxCadences(length, inBars) && n == wanted) {
            placePhrases(chosen);
            return true;
        }
    }
    return false;
}

// Negative steps go back, and walking past either end yields an invalid position. Zero steps
// return the position unchanged, as for the start of a cadence of one chord.
THar_Position THar_Progression::moved(THar_Position position, int steps) const
{
    for (int i = 0; i < std::abs(steps) && position.isValid(); ++i)
        position = steps > 0 ? mBars.next(position) : mBars.previous(position);
    return position;
}

/*
 * Turns a grammar into four-part voicings by a randomized search with backtracking. generate
 * builds a grammar and hands it to searchVoicings, which gives the prescribed lines their voices
 * and runs searchVoiceLeading from the first chord towards the last. Each slot remembers its
 * untried constructions and voicings, so placeChordAt can carry on where it stopped when the
 * search returns to it. Parallel motion with a prescribed note is avoided where another voicing
 * allows it, but does not make a placement fail.
 */
#include "content/progression/har_progression.h"
#include "core/random/random.h"

#include <QtCore/QElapsedTimer>

namespace {

// Counts grammars, not chords: generate builds a new grammar after a failed search, up to this
// number.
constexpr int MaxAttempts = 100;
constexpr int VoicingPasses = 2;
constexpr int MaxSearchSteps = 199;
constexpr int MaxBestCount = 8;
constexpr int MaxVoiceDraws = 100;

} // namespace

// Gives a voice to the lines whose record leaves it open. Choices of an earlier call are cleared
// first, so each call draws afresh.
bool THar_Progression::allocateVoices(THar_ProgressionLog &log)
{
    for (int b = 1; b <= mBars.barCount(); ++b) {
        for (const auto &slot : mBars.bar(b)) {
            for (THar_VLItem *item : std::as_const(slot->vlItems))
                item->chosenVoice = -1;
        }
    }
    for (THar_Position p = mBars.first(); p.isValid(); p = mBars.next(p)) {
        THar_ChordSlot *slot = mBars.slotAt(p);
        if (slot->vlItems.size() >= 4) {
            log.write(QStringLiteral("Too much voiceleading - %1! bar %2 chord %3  ").arg(slot->vlItems.size()).arg(p.bar).arg(p.chord));
            return false;
        }
        // Voice 0 is reserved for the bass, which is why at most three prescribed lines can share
        // a slot.
        std::array<bool, 4> taken{true, false, false, false};
        for (const THar_VLItem *item : std::as_const(slot->vlItems)) {
            const int voice = item->effectiveVoice();
            if (voice >= 0 && voice < 4)
                taken[size_t(voice)] = true;
        }
        const THar_BarList::SlotRow following = mBars.nextSlots(p);
        // Follows a line only while it is unbroken: the first later slot without the id ends it,
        // even if the id returns after that.
        const auto sameIdItems = [&following](int id) {
            QList<THar_VLItem *> items;
            for (THar_ChordSlot *later : following) {
                THar_VLItem *match = later ? later->findVLItem(id) : nullptr;
                if (!match)
                    break;
                items.append(match);
            }
            return items;
        };
        for (qsizetype e = 0; e < slot->vlItems.size(); ++e) {
            THar_VLItem *item = slot->vlItems.at(e);
            if (item->effectiveVoice() != -1)
                continue;
            int accepted = -1;
            for (int attempt = 0; attempt < 20 && accepted < 0; ++attempt) {
                int v = -1;
                // A free voice always exists while at most three items share a slot; the
                // draw is bounded all the same.
                for (int draw = 0; draw < MaxVoiceDraws && v < 0; ++draw) {
                    const int candidate = TRandom::randomInt(4);
                    if (!taken[size_t(candidate)] && !slot->voiceConflicts(item, candidate))
                        v = candidate;
                }
                if (v < 0)
                    continue;
                // A voice that is free here may clash further along, so it is checked against the
                // later slots of the line before it is accepted. Otherwise the clash would only
                // appear once the loop reached that slot, with the voice already fixed.
                bool good = true;
                for (size_t k = 0; k < following.size() && good; ++k) {
                    THar_ChordSlot *later = following[k];
                    THar_VLItem *match = later ? later->findVLItem(item->id) : nullptr;
                    if (!match)
                        break;
                    good = !later->voiceConflicts(match, v);
                }
                if (good)
                    accepted = v;
            }
            if (accepted < 0) {
                log.write(QStringLiteral("Couldn't complete voice placement - bar %1 chord %2 voiceleading %3 sequence %4")
                              .arg(p.bar)
                              .arg(p.chord)
                              .arg(e)
                              .arg(item->sequence ? item->sequence->sequenceNum : 0));
                return false;
            }
            // The voice is written along the line at once, within the slots that nextSlots gives.
            // Those slots then see it as assigned, mark it taken and draw no other for it.
            item->chosenVoice = accepted;
            taken[size_t(accepted)] = true;
            for (THar_VLItem *match : sameIdItems(item->id))
                match->chosenVoice = accepted;
        }
        if (slot->hasVoiceConflict())
            log.write(QStringLiteral("Conflict when allocating voices!"));
    }
    return true;
}

// Without voice leading a valid grammar is the whole result. With it, each grammar is searched,
// and a new one is built when the search fails, until a voicing is found or the attempts run out.
bool THar_Progression::generate(THar_ProgressionLog &log)
{
    log.write(QStringLiteral("------------------------------ Generate harmony started -------------"));
    mRules.key = mKey;
    mRules.log = &log;
    if (log.verbose)
        dumpParameters(log);
    if (!checkParameters(log))
        return false;
    QElapsedTimer timer;
    timer.start();
    if (mSequences.isEmpty())
        setSequences(log);
    if (!setPhrases(log))
        return false;
    if (log.verbose)
        dumpSequences(log);
    QStringList groupMessages;
    mWorkingChords.checkChordGroups(QString(), groupMessages);
    if (!groupMessages.isEmpty()) {
        log.write(groupMessages.join(QLatin1String("  :  ")));
        return false;
    }
    mVLCounter = 0;

    bool grammarFailed = false;
    bool success = false;
    if (!mParams.voiceLeading) {
        success = generateGrammar(log);
        grammarFailed = !success;
    } else {
        // A small vocabulary gets fewer tries: 4 chords give 8, and from 5 on the limit of 10
        // applies. Without a vocabulary it is 0, and searchVoicings then fails without searching.
        const int tries = std::min(10, 2 * int(mVocab ? mVocab->chords.size() : 0));
        for (int attempt = 1; attempt <= MaxAttempts && !success; ++attempt) {
            if (log.verbose)
                log.write(QStringLiteral("------------- generateGrammar #%1").arg(attempt));
            if (!generateGrammar(log)) {
                grammarFailed = true;
                break;
            }
            success = searchVoicings(log, tries);
        }
    }
    mElapsed = timer.elapsed();
    const QString outcome = grammarFailed ? QStringLiteral("Generate grammar failed")
                            : success     ? QStringLiteral("Generation OK")
                                          : QStringLiteral("Generate voice leading failed");
    log.write(outcome + QStringLiteral("  Time: ") + QStringLiteral("%1 seconds").arg(double(mElapsed) / 1000.0, 0, 'f', 3));
    return success && !grammarFailed;
}

// Each attempt is a complete generate call. Zero or fewer attempts return false at once.
bool THar_Progression::generateAttempts(THar_ProgressionLog &log, int attempts)
{
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (generate(log))
            return true;
        log.write(QStringLiteral("Generation attempt %1 of %2 failed").arg(attempt).arg(attempts));
    }
    return false;
}

bool THar_Progression::searchVoicings(THar_ProgressionLog &log, int tries)
{
    // With 10 tries, two passes make up to 20 searches of the same grammar, each with newly drawn
    // voices.
    for (int pass = 1; pass <= VoicingPasses; ++pass) {
        if (log.vlVerbosity >= 1)
            log.write(QStringLiteral("voiceLeading #%1").arg(pass));
        for (int t = 1; t <= tries; ++t) {
            // A clash between two allocated lines would doom every search that keeps it.
            allocateVoices(log);
            if (searchVoiceLeading(log, t))
                return true;
        }
    }
    return false;
}

// Fills one slot against the slots before it and returns voicing_OK or a reason for the failure.
// It serves both the first arrival and a return of the search, and picks up from the slot's own
// lists of what is left to try.
int THar_Progression::placeChordAt(THar_ProgressionLog &log, const THar_Position &position)
{
    using namespace THar_ReasonNS;
    THar_ChordSlot *slot = mBars.slotAt(position);
    if (!slot)
        return no_valid_constructions;
    slot->clearVoices();
    if (!slot->chord) {
        log.write(QStringLiteral("  *** Position: %1, %2 - No DB Chord").arg(position.bar).arg(position.chord));
        return baseDBChord_missing;
    }
    // Refilled only when nothing is left, as on first arrival or after the slot was exhausted. A
    // slot with alternatives keeps them, so going back does not repeat a choice already used.
    if (!slot->hasAlternatives()) {
        if (!slot->vlItems.isEmpty())
            slot->remainingConstructions = slot->validConstructions;
        else
            slot->remainingConstructions = QList<THar_DBConstruction *>(slot->chord->constructions.cbegin(),
                                                                        slot->chord->constructions.cend());
    }
    if (!slot->hasAlternatives()) {
        log.write(QStringLiteral("  *** Position: %1, %2 - No available valid constructions").arg(position.bar).arg(position.chord));
        return no_valid_constructions;
    }
    // The chord's label only for the log lines that show it.
    const QString label = log.vlVerbosity >= 2 ? slot->label(mParams.labelOptions, tonality(), false) : QString();
    if (log.vlVerbosity >= 3)
        log.write(QStringLiteral("  Position: %1, %2, - Chord: %3 %4 - Constructions valid: %5 - Voiceleading valid/count: %6/%7 - Available %8")
                      .arg(position.bar)
                      .arg(position.chord)
                      .arg(slot->chord->chordNum, 2)
                      .arg(label, -8)
                      .arg(slot->chord->constructions.size())
                      .arg(slot->validConstructions.size())
                      .arg(slot->vlItems.size())
                      .arg(slot->remainingConstructions.size()));
    // On failure the highest reason code met is reported, counting from invalid_scadeg, so a
    // later, lower one does not hide it.
    int result = invalid_scadeg;
    int tried = 0;
    const THar_PreviousSlots previous = previousSlotsOf(position);
    // Going back first tries the other voicings of the construction the slot holds.
    if (!slot->untriedVoicings.isEmpty()) {
        const int r = slot->tryUntriedVoicings(previous, mRules, tonality());
        result = r == voicing_OK ? voicing_OK : std::max(result, r);
        ++tried;
    }
    THar_DBConstruction *c = result == voicing_OK ? nullptr : randomBestConstruction(slot->remainingConstructions);
    while (c && result != voicing_OK) {
        // Taken off the list before it is tried, so a later return to this slot moves on to the
        // others, and the loop is sure to end.
        slot->remainingConstructions.removeOne(c);
        if (log.vlVerbosity >= 4)
            log.write(QStringLiteral("    Construction %1 - ScaDegs: %2  Ranking: %3  Available: %4")
                          .arg(c->voicingNum)
                          .arg(c->toString())
                          .arg(c->ranking)
                          .arg(slot->remainingConstructions.size()));
        const int r = slot->tryConstruction(*c, previous, mRules, tonality());
        if (log.vlVerbosity == 3)
            log.write(QStringLiteral("    Construction %1 - ScaDegs: %2  Ranking: %3  Reason: %4")
                          .arg(c->voicingNum)
                          .arg(c->toString())
                          .arg(c->ranking)
                          .arg(reasonName(r)));
        if (r == voicing_OK) {
            result = voicing_OK;
        } else {
            result = std::max(result, r);
            c = randomBestConstruction(slot->remainingConstructions);
        }
        ++tried;
    }
    // The slot already has a valid voicing here, and this only looks for a better one. First the
    // present chord is given another construction; only if the parallel remains is the chord
    // before it voiced again. The result stays voicing_OK either way.
    if (result == voicing_OK && slot->held && previous[0] && slot->movesInParallelWithPrescribedNote(*previous[0])) {
        THar_DBConstruction &held = *slot->held;
        tried += preferConstructionWithoutParallels(*slot, held, previous);
        if (slot->movesInParallelWithPrescribedNote(*previous[0]))
            tried += reVoicePreviousAgainstParallels(*slot, held, position);
    }
    if (log.vlVerbosity == 2)
        log.write(QStringLiteral("  Position: %1, %2, - Chord: %3 %4 - Constructions tried %5 - remaining: %6 - Reason: %7")
                      .arg(position.bar)
                      .arg(position.chord)
                      .arg(slot->chord->chordNum, 2)
                      .arg(label, -8)
                      .arg(tried)
                      .arg(slot->remainingConstructions.size())
                      .arg(reasonName(result)));
    return result;
}

// Draws from a copy of the remaining constructions and keeps a snapshot of the slot, since trying
// another construction replaces what it holds. Returns how many constructions were tried, for the
// log, not whether one was found.
int THar_Progression::preferConstructionWithoutParallels(THar_ChordSlot &slot, THar_DBConstruction &held,
                                                          const THar_PreviousSlots &previous)
{
    using namespace THar_ReasonNS;
    const THar_Voicing heldVoices = slot.voices;
    const THar_VoicingList heldUntried = slot.untriedVoicings;
    const QList<THar_DBConstruction *> remaining = slot.remainingConstructions;
    QList<THar_DBConstruction *> candidates = remaining;
    int tried = 0;
    while (THar_DBConstruction *other = randomBestConstruction(candidates)) {
        candidates.removeOne(other);
        ++tried;
        if (slot.tryConstruction(*other, previous, mRules, tonality()) == voicing_OK
            && !slot.movesInParallelWithPrescribedNote(*previous[0])) {
            // The construction first taken stays to be tried again when the search comes back.
            slot.remainingConstructions = remaining;
            slot.remainingConstructions.removeOne(other);
            slot.remainingConstructions.append(&held);
            return tried;
        }
    }
    slot.voices = heldVoices;
    slot.untriedVoicings = heldUntried;
    slot.remainingConstructions = remaining;
    slot.held = &held;
    return tried;
}

// Changes two slots together: up to MaxReVoicings other voicings of the chord before are taken,
// each tested with the held construction first and then the remaining ones. If no pair avoids the
// parallels, both slots are put back as they were.
int THar_Progression::reVoicePreviousAgainstParallels(THar_ChordSlot &slot, THar_DBConstruction &held,
                                                       const THar_Position &position)
{
    using namespace THar_ReasonNS;
    const THar_Position before = moved(position, -1);
    THar_ChordSlot *previousSlot = mBars.slotAt(before);
    const THar_PreviousSlots beforePrevious = previousSlotsOf(before);
    // The first chord is placed by rules of its own and is never voiced again.
    if (!previousSlot || !beforePrevious[0] || previousSlot->untriedVoicings.isEmpty())
        return 0;
    // These are pointers to the slots, so a new voicing of the previous slot is what the tries
    // below are measured against.
    const THar_PreviousSlots previous = previousSlotsOf(position);
    const THar_Voicing heldVoices = slot.voices;
    const THar_VoicingList heldUntried = slot.untriedVoicings;
    const QList<THar_DBConstruction *> remaining = slot.remainingConstructions;
    const THar_Voicing previousVoices = previousSlot->voices;
    const THar_VoicingList previousUntried = previousSlot->untriedVoicings;
    QList<THar_DBConstruction *> candidates{&held};
    candidates.append(remaining);
    int tried = 0;
    int alternatives = 0;
    while (alternatives++ < MaxReVoicings
           && previousSlot->tryUntriedVoicings(beforePrevious, mRules, tonality()) == voicing_OK) {
        // The chord before must not gain a parallel with its own predecessor in exchange, so such
        // a voicing is skipped.
        if (previousSlot->movesInParallelWithPrescribedNote(*beforePrevious[0]))
            continue;
        for (THar_DBConstruction *candidate : std::as_const(candidates)) {
            ++tried;
            if (slot.tryConstruction(*candidate, previous, mRules, tonality()) == voicing_OK
                && !slot.movesInParallelWithPrescribedNote(*previousSlot)) {
                // The voicing given up stays one to go back to.
                previousSlot->untriedVoicings.append(previousVoices);
                slot.remainingConstructions = remaining;
                if (candidate != &held) {
                    slot.remainingConstructions.removeOne(candidate);
                    slot.remainingConstructions.append(&held);
                }
                return tried;
            }
        }
    }
    previousSlot->voices = previousVoices;
    previousSlot->untriedVoicings = previousUntried;
    slot.voices = heldVoices;
    slot.untriedVoicings = heldUntried;
    slot.remainingConstructions = remaining;
    slot.held = &held;
    return tried;
}

// The first chord has no predecessor, so it is tried against empty previous slots. Its candidates
// stay in a local list and are not offered for a return; once the search comes back here, the try
// is over.
int THar_Progression::placeFirstChord(THar_ProgressionLog &log)
{
    using namespace THar_ReasonNS;
    if (log.vlVerbosity >= 2)
        log.write(QStringLiteral("Generating construction for first chord"));
    THar_ChordSlot *slot = mBars.slotAt(mBars.first());
    if (!slot)
        return no_valid_constructions;
    if (!slot->chord) {
        log.write(QStringLiteral("  *** Position: 1, 1 - No DB Chord"));
        return baseDBChord_missing;
    }
    QList<THar_DBConstruction *> remaining;
    if (!slot->vlItems.isEmpty())
        remaining = slot->validConstructions;
    else
        remaining = QList<THar_DBConstruction *>(slot->chord->constructions.cbegin(), slot->chord->constructions.cend());
    const TScaDeg bass = slot->chord->bass;
    // Chord 1 opens only with a construction of ranking 1 that holds the bass note twice; any
    // other chord just needs its bass note in the construction.
    remaining.removeIf([slot, &bass](const THar_DBConstruction *c) {
        if (slot->chord->chordNum == 1)
            return !(c->ranking == 1 && c->countOf(bass) == 2);
        return c->indexOf(bass) < 0;
    });
    if (remaining.isEmpty()) {
        log.write(QStringLiteral("  *** First chord - No available valid constructions"));
        return no_valid_constructions;
    }
    int result = invalid_scadeg;
    const THar_PreviousSlots none{};
    // The count is fixed up front because takeAt shortens the list while the loop runs; each entry
    // is drawn at most once.
    const qsizetype n = remaining.size();
    for (qsizetype i = 0; i < n && result != voicing_OK; ++i) {
        THar_DBConstruction *c = remaining.takeAt(TRandom::randomInt(int(remaining.size())));
        result = slot->tryConstruction(*c, none, mRules, tonality());
    }
    if (log.vlVerbosity >= 2)
        log.write(QStringLiteral("  First Chord Construction: ") + slot->voicingText(mKey));
    return result;
}

// Steps back at least one slot, then on past slots with nothing left to try. It stops at the first
// slot even if that has no alternatives, and searchVoiceLeading takes that as the end of the try.
THar_Position THar_Progression::previousWithAlternatives(const THar_Position &position) const
{
    const THar_Position first = mBars.first();
    THar_Position p = position;
    do {
        p = mBars.previous(p);
    } while (p.isAfter(first) && !mBars.slotAt(p)->hasAlternatives());
    return p;
}

THar_PreviousSlots THar_Progression::previousSlotsOf(const THar_Position &position) const
{
    return mBars.previousSlots(position);
}

// Depth-first search through the slots: a placed chord moves on by one, and a failed one goes back
// to the nearest earlier slot with something left to try. The limits on steps and on failures at
// the furthest slot end a stuck try early, so the caller can start another.
bool THar_Progression::searchVoiceLeading(THar_ProgressionLog &log, int tryNumber)
{
    using namespace THar_ReasonNS;
    if (log.vlVerbosity >= 2)
        log.write(QStringLiteral("Voice leading attempt %1").arg(tryNumber));
    // Leftovers of an earlier search would make placeChordAt continue that search instead of
    // refilling the slot's lists.
    for (int b = 1; b <= mBars.barCount(); ++b) {
        for (const auto &slot : mBars.bar(b)) {
            slot->remainingConstructions.clear();
            slot->untriedVoicings.clear();
        }
    }
    if (placeFirstChord(log) != voicing_OK)
        return false;
    const THar_Position first = mBars.first();
    THar_Position cur = mBars.next(first);
    int steps = 0;
    THar_Position best;
    int bestReason = 0;
    int bestCount = 0;
    bool lastFailed = false;
    while (true) {
        // An invalid position means the search has run past the last slot, which is the only
        // successful end; a piece of one chord succeeds at once. Coming back to the first slot,
        // using up 200 steps before the end, or failing a ninth time at the furthest slot ends it
        // without success.
        if ((cur.isValid() && !cur.isAfter(first)) || !cur.isValid() || steps > MaxSearchSteps || bestCount > MaxBestCount) {
            if (lastFailed && log.vlVerbosity >= 1)
                log.write(QStringLiteral("Voice leading try %1 - max position bar %2 chord %3 - reason %4 count %5 steps %6")
                              .arg(tryNumber)
                              .arg(best.bar)
                              .arg(best.chord)
                              .arg(reasonName(bestReason))
                              .arg(bestCount)
                              .arg(steps));
            return !cur.isValid();
        }
        ++steps;
        const int r = placeChordAt(log, cur);
        lastFailed = r != voicing_OK;
        if (r == voicing_OK) {
            cur = mBars.next(cur);
            continue;
        }
        // Tracks the furthest slot that failed. Failing at slot 5, then 7, then 7 again gives a
        // count of 2 for slot 7; a later failure at slot 6 changes nothing.
        if (cur.isAfter(best) || !best.isValid()) {
            best = cur;
            bestReason = r;
            bestCount = 1;
        } else if (cur == best) {
            ++bestCount;
            bestReason = std::max(bestReason, r);
        }
        cur = previousWithAlternatives(cur);
        if (log.vlVerbosity >= 2)
            log.write(QStringLiteral("  Gone back to bar %1 chord %2...").arg(cur.bar).arg(cur.chord));
    }
}

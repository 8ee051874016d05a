/*
 * Fills the laid-out slots with chords by weighted random draws, phrase by phrase. chooseChords
 * sets the opening chord and then calls chooseChord for each phrase, stepping back a phrase on
 * failure. For each empty slot a group is drawn from the percentages of the chord before, then a
 * chord from that group's list, which is placed alone if canPlaceChord agrees or as the start of a
 * sequence. The bar list is the shared state: each choice reads the neighbours already placed
 * there, so the order of filling matters. The loops are all bounded, so a setting that cannot be
 * met ends in false.
 */
#include "content/harmony/har_data.h"
#include "content/progression/har_progression.h"
#include "core/random/random.h"

namespace {

// Tries count the draws for one slot, restarts the times chooseChord undoes its placements and
// begins again.
constexpr int MaxChordTries = 100;
constexpr int MaxRestarts = 100;
constexpr int MaxFirstChordDraws = 1000;

} // namespace

// Tests a chord against its neighbours without placing it. The rows before run backwards from the
// position: before[0] is the nearest slot. A missing neighbour, or one without a chord, switches
// off the rules that need it.
bool THar_Progression::canPlaceChord(THar_ProgressionLog &log, const THar_Position &position, const THar_DBChord *x,
                                     int group) const
{
    const THar_BarList::SlotRow before = mBars.previousSlots(position);
    const THar_ChordSlot *prev1 = before[0];
    const THar_ChordSlot *prev2 = before[1];
    const THar_ChordSlot *prev3 = before[2];
    const THar_ChordSlot *after = mBars.slotAt(mBars.next(position));
    const THar_ChordSlot *slot = mBars.slotAt(position);

    if (prev1 && prev1->chord && prev1->chord->chordNum == 30 && x->chordNum == 2)
        return false;
    // Items in the slot prescribe voice lines, so at least one construction of the chord has to
    // fit them.
    if (slot && !slot->vlItems.isEmpty()) {
        const bool fits = std::any_of(x->constructions.cbegin(), x->constructions.cend(),
                                      [slot, x](const THar_DBConstruction *c) { return slot->constructionFitsVL(x, *c); });
        if (!fits)
            return false;
    }
    // The following slot may already be filled, by a cadence for example, so the step into it must
    // have a percentage above 0. The upper bound is tested before the index: group 5 reads element
    // 4, and group 6 is refused.
    if (after && after->group >= 1) {
        const auto percentages = groupPercentages(log, x, x->groupNums[0]);
        if (after->group > 5 || !(percentages[size_t(after->group - 1)] > 0))
            return false;
    }
    // Leaving group 2 requires degree 1: in the bass if the chord before has degree 7 there,
    // otherwise in any valid construction.
    if (prev1 && prev1->chord && prev1->group == 2 && group != 2) {
        if (prev1->chord->bass == TScaDeg(7, 0)) {
            if (!(x->bass == TScaDeg(1, 0)))
                return false;
        } else if (!x->constructions.anyValidConstructionHas(TScaDeg(1, 0))) {
            return false;
        }
    }
    if (!seventhRulesOk(prev1, x))
        return false;
    // Refuses a pair played twice in a row: after chords 1, 5, 1 another 5 is turned down unless
    // the vocab allows it.
    if (mVocab && !mVocab->allowRepeatPairs && prev1 && prev2 && prev3 && prev1->chord && prev2->chord && prev3->chord
        && x->chordNum == prev2->chord->chordNum && prev1->chord->chordNum == prev3->chord->chordNum)
        return false;
    // Three slots of one group are the limit; a fourth in a row is refused.
    if (prev1 && prev2 && prev3 && prev1->chord && prev2->chord && prev3->chord && prev1->group == group
        && prev2->group == group && prev3->group == group)
        return false;
    return true;
}

// Fills the empty slots of one phrase, counted from 1, from left to right. Each placement is noted
// in positions and vlList, so that a dead end can undo them all and start again from the first
// one.
bool THar_Progression::chooseChord(THar_ProgressionLog &log, int phraseIndex)
{
    const THar_PlacedPhrase &phrase = *mPlaced.at(size_t(phraseIndex - 1));
    const THar_Position end = mBars.next(phrase.end);
    THar_Position cur = phrase.start;
    int restarts = 0;
    PositionList positions;
    VLList vlList;

    while (true) {
        THar_ChordSlot *slot = mBars.slotAt(cur);
        if (!slot)
            break;
        if (slot->chord) {
            // Chords already laid, such as cadences or the rest of a sequence just inserted, are
            // kept and passed over.
            cur = mBars.next(cur);
        } else if (phraseIndex == 1 && cur == mBars.next(phrase.start) && mParams.anacrusis) {
            // With an anacrusis the second slot of the first phrase gets no chord here.
            cur = mBars.next(cur);
        } else {
            const int remaining = mBars.emptySlotsBetween(cur, end) + 1;
            const THar_ChordSlot *prev = mBars.slotAt(mBars.previous(cur));
            int prevStrength = 5;
            if (prev) {
                prevStrength = prev->beatStrength;
                // The range is tested first because the group then serves as an index. With only
                // groups 1 and 2 active, a previous group of 3 fails the phrase at once.
                if (prev->group < 1 || prev->group > 5 || !mChordGroups[size_t(prev->group - 1)]) {
                    log.write(QStringLiteral("  *** Position: %1, %2 - Previous chord has group %3 not in chord_groups")
                                  .arg(cur.bar)
                                  .arg(cur.chord)
                                  .arg(prev->group));
                    return false;
                }
            }
            const THar_Position nextPosition = mBars.next(cur);
            const THar_ChordSlot *nextSlot = mBars.slotAt(nextPosition);
            if (nextSlot && !nextSlot->chord)
                nextSlot = nullptr;
            const int nextStrength = nextSlot ? nextSlot->beatStrength : 0;
            const int strength = slot->beatStrength;

            bool taken = false;
            for (int attempt = 0; attempt < MaxChordTries && !taken; ++attempt) {
                // About one draw in ten favours the advanced chords; if the drawn group has none,
                // its normal list is used. An empty list costs one attempt.
                const bool advancedDraw = mParams.advanced && TRandom::randomPercent(10);
                const int h = chooseChordGroup(log, prev, advancedDraw);
                const THar_DBChordList *list = nullptr;
                if (h >= 1 && h <= 5)
                    list = advancedDraw && !mAdvancedGroupLists[size_t(h - 1)].isEmpty() ? &mAdvancedGroupLists[size_t(h - 1)]
                                                                                       : &mGroupLists[size_t(h - 1)];
                if (!list || list->isEmpty())
                    continue;
                const THar_DBChord *x = list->at(TRandom::randomInt(int(list->size())));
                if (prev && prev->chord) {
                    // A chord may not be repeated into a slot of higher beatStrength: from 1 to 2
                    // is refused, from 2 to 1 is not. The test against nextSlot below applies the
                    // same rule on the other side.
                    if (prevStrength < strength && prev->chord->isRepeatOf(x))
                        continue;
                    if (!prev->chord->allowsNext(x, tonality()))
                        continue;
                }
                if (nextSlot && strength < nextStrength && x->isRepeatOf(nextSlot->chord))
                    continue;
                // A chord that can only start a sequence always takes this branch, while one that
                // can also stand alone does so half the time. The group lists hold no other kinds,
                // so a chord reaching canPlaceChord is standalone. A sequence that fails costs the
                // attempt and is not replaced by the single chord.
                if (x->sequenceStart && (!x->standalone || TRandom::randomBool())) {
                    const THar_DBSequence *s = chooseSequence(x->chordNum, remaining, h, cur, prevStrength, strength);
                    if (s && insertAndCheckSequence(log, cur, *s, h, positions, false, false, vlList))
                        taken = true;
                } else if (canPlaceChord(log, cur, x, h)) {
                    slot->chord = x;
                    slot->group = h;
                    positions.append(cur);
                    taken = true;
                }
            }
            if (taken) {
                cur = mBars.next(cur);
            } else if (!positions.isEmpty()) {
                // Read before the undo, which is given the same list to change.
                cur = positions.constFirst();
                undoPlacements(positions, vlList, 0, 0);
                ++restarts;
            } else {
                // Nothing was placed that could be redrawn, so the phrase is given up at once.
                restarts = MaxRestarts;
            }
        }
        // Tested before validity: in the last phrase cur and end both come from the slot after
        // phrase.end, so they match whatever next returns there.
        if (cur == end)
            return true;
        if (restarts >= MaxRestarts || !cur.isValid())
            break;
    }
    for (const THar_Position &p : std::as_const(positions)) {
        if (THar_ChordSlot *placed = mBars.slotAt(p)) {
            placed->chord = nullptr;
            placed->group = -1;
            placed->sequence = nullptr;
            placed->firstOfSequence = false;
            placed->lastOfSequence = false;
        }
    }
    undoPlacements(positions, vlList, 0, 0);
    return false;
}

// Draws a group from 1 to 5, weighted by what may follow the previous chord. Fractions are cut
// off, so 0.9 percent becomes 0.
int THar_Progression::chooseChordGroup(THar_ProgressionLog &log, const THar_ChordSlot *previous, bool advancedDraw)
{
    const auto percentages = previous && previous->chord ? groupPercentages(log, previous->chord, previous->group)
                                                         : std::array<double, 5>{};
    QList<int> weights;
    for (int g = 0; g < 5; ++g) {
        int w = int(percentages[size_t(g)]);
        // Only groups already possible are raised: weights of 60, 30 and 10 with advanced chords
        // in group 3 alone become 60, 30 and 60, which lifts group 3 from 10 to 40 percent.
        if (advancedDraw && w > 0 && !mAdvancedGroupLists[size_t(g)].isEmpty())
            w += 50;
        weights.append(w);
    }
    const qsizetype index = TRandom::weightedIndex(weights);
    // A negative index falls back to group 1.
    return int(std::max<qsizetype>(index, 0)) + 1;
}

bool THar_Progression::chooseChords(THar_ProgressionLog &log)
{
    const int phraseCount = int(mPlaced.size());
    // Three phrases allow six calls of chooseChord, failures included.
    const int limit = 2 * phraseCount;
    int calls = 0;
    if (!chooseFirstChord())
        return false;
    int j = 1;
    while (j <= phraseCount) {
        if (calls == limit)
            break;
        ++calls;
        if (chooseChord(log, j)) {
            ++j;
        } else {
            mBars.clearPhraseChords(*mPlaced.at(size_t(j - 1)));
            if (j > 1)
                --j;
            // Phrase 1 needs its opening chord in place, since a slot without a previous chord has
            // no group weights to draw from. No redraw is made once the calls are used up.
            if (j == 1 && calls < limit && !chooseFirstChord())
                return false;
        }
    }
    // Stopping at the limit leaves j on an unfinished phrase, so only passing the last one counts
    // as success.
    const bool success = j > phraseCount;
    if ((log.enabled && success) || log.verbose) {
        QString line;
        for (int b = 1; b <= mBars.barCount(); ++b) {
            if (b > 1)
                line += QStringLiteral("  |");
            for (const auto &slot : mBars.bar(b))
                line += QStringLiteral("  ") + slot->label(mParams.labelOptions, tonality(), true);
        }
        log.write(line);
    }
    return success;
}

// Keeps an opening slot that belongs to a sequence; otherwise replaces its chord, so it can be
// called again for a new draw.
bool THar_Progression::chooseFirstChord()
{
    THar_ChordSlot *slot = mBars.slotAt(mBars.first());
    if (!slot)
        return false;
    if (slot->sequence)
        return true;
    slot->chord = nullptr;
    static const QList<int> numbers{1, 2, 13, 14};
    static const QList<int> weights{50, 30, 10, 10};
    // Bounded: a working list without any opening chord fails the try instead of drawing for ever.
    for (int draw = 0; draw < MaxFirstChordDraws; ++draw) {
        // Chords absent from the working list are drawn again, which shares out their weight: with
        // only 1 and 2 present, the odds are 50 to 30, or 62.5 percent for chord 1.
        const qsizetype index = TRandom::weightedIndex(weights);
        THar_DBChord *chord = mWorkingChords.findChord(numbers.value(index, 1));
        if (chord) {
            slot->chord = chord;
            slot->group = chord->groupNums[0];
            return true;
        }
    }
    return false;
}

// Gives the chance of each group following this chord, with group 1 at index 0. The columns depend
// on which groups are active: with 1, 2 and 4 the row's _124 values are used and groups 3 and 5
// stay at 0. A missing row or another combination, such as 1 and 4 alone, logs a line and gives
// all zeros, which makes canPlaceChord refuse the chord before a filled slot.
std::array<double, 5> THar_Progression::groupPercentages(THar_ProgressionLog &log, const THar_DBChord *chord,
                                                         int group) const
{
    std::array<double, 5> result{};
    const THar_DBGroupPerc *row = chord ? chord->groupPerc(group) : nullptr;
    if (!row) {
        log.lines.append(QStringLiteral("0 chord group records for chord %1 in group %2.")
                             .arg(chord ? chord->chordNum : 0)
                             .arg(group)
                         + QStringLiteral("This problably means that the chord isn't represented in C_CHOPRO_CHORD_GROUP_PERC.  "
                                          "This may be ok, but the chord shouldn't then be marked standalone"));
        return result;
    }
    using P = THar_DBGroupPerc;
    const auto &g = mChordGroups;
    const auto &p = row->percentages;
    const std::array<bool, 5> set12{true, true, false, false, false};
    const std::array<bool, 5> set13{true, false, true, false, false};
    const std::array<bool, 5> set123{true, true, true, false, false};
    const std::array<bool, 5> set124{true, true, false, true, false};
    const std::array<bool, 5> set1234{true, true, true, true, false};
    const std::array<bool, 5> set12345{true, true, true, true, true};
    if (g == set12) {
        result = {double(p[P::G_1_12]), double(p[P::G_2_12]), 0, 0, 0};
    } else if (g == set13) {
        result = {double(p[P::G_1_13]), 0, double(p[P::G_3_13]), 0, 0};
    } else if (g == set123) {
        result = {double(p[P::G_1_123]), double(p[P::G_2_123]), double(p[P::G_3_123]), 0, 0};
    } else if (g == set124) {
        result = {double(p[P::G_1_124]), double(p[P::G_2_124]), 0, double(p[P::G_4_124]), 0};
    } else if (g == set1234) {
        result = {double(p[P::G_1_1234]), double(p[P::G_2_1234]), double(p[P::G_3_1234]), double(p[P::G_4_1234]), 0};
    } else if (g == set12345) {
        result = {double(p[P::G_1_12345]), double(p[P::G_2_12345]), double(p[P::G_3_12345]), double(p[P::G_4_12345]),
                  double(p[P::G_5_12345])};
    } else {
        QString flags;
        for (bool on : g)
            flags += QString::number(on ? 1 : 0) + QLatin1Char(' ');
        log.lines.append(QStringLiteral("Strange combination of chord groups!") + flags);
    }
    return result;
}

// Checks both sides of a seventh: how x's own is approached and how the previous chord's is left.
// Without a previous chord both pass.
bool THar_Progression::seventhRulesOk(const THar_ChordSlot *previous, const THar_DBChord *x) const
{
    const THar_DBChord *p = previous ? previous->chord : nullptr;
    if (x->seventh && p) {
        // A seventh in the bass must be reached from the previous bass by the same note or a step.
        // In another voice it is enough that some valid construction of the previous chord holds
        // one of those three notes.
        if (x->bass == x->seventhNote) {
            if (!(p->bass == x->seventhNote || p->bass == x->seventhStepUp || p->bass == x->seventhStepDown))
                return false;
        } else if (!p->constructions.anyValidConstructionHas(x->seventhNote)
                   && !p->constructions.anyValidConstructionHas(x->seventhStepUp)
                   && !p->constructions.anyValidConstructionHas(x->seventhStepDown)) {
            return false;
        }
    }
    if (p && p->seventh) {
        // The previous seventh is held or resolved: in the bass if it was there, otherwise in any
        // valid construction of x.
        if (p->bass == p->seventhNote)
            return x->bass == p->seventhResolution || x->bass == p->seventhNote;
        return x->constructions.anyValidConstructionHas(p->seventhNote)
               || x->constructions.anyValidConstructionHas(p->seventhResolution);
    }
    return true;
}

/*
 * Chooses chord sequences and writes them into the slots together with the voice-leading notes
 * they prescribe. insertAndCheckSequence overlays the notes, then checks and places the chords,
 * and on failure lets undoPlacements take back what it added, using the sizes of the two record
 * lists at entry as marks. filterValidConstructions runs once the chords stand and stores, for
 * slots with overlaid notes, the constructions that agree with them.
 */
#include "content/progression/har_progression.h"
#include "core/random/random.h"

const THar_DBSequence *THar_Progression::chooseSequence(int chordNum, int remaining, int group,
                                                        const THar_Position &position, int previousStrength,
                                                        int strength) const
{
    QList<const THar_DBSequence *> candidates;
    for (const THar_DBSequence *s : mSequences) {
        // A strong start needs a rise in strength and a weak start the lack of one: going from 1
        // to 2 is strong, while 2 to 2 or 2 to 1 is weak. A record with neither flag never fits.
        bool beatFits = false;
        if (s->startBeatStrong && s->startBeatWeak)
            beatFits = true;
        else if (s->startBeatStrong)
            beatFits = previousStrength < strength;
        else if (s->startBeatWeak)
            beatFits = previousStrength >= strength;
        if (!beatFits || s->chords.isEmpty())
            continue;
        const THar_DBChord *first = s->chords.constFirst();
        const int groupIndex = std::clamp(s->chordGroupIndexes.value(0), 0, 1);
        if (first->chordNum != chordNum || first->groupNums[size_t(groupIndex)] != group || remaining < s->chords.size())
            continue;
        // Voice-leading notes may lie before and after the chords, so those slots must exist too.
        // A sequence of 3 chords at slot 2 with one note before and one after needs slots 1 to 5.
        if (!moved(position, -int(s->maxNotesBefore)).isValid())
            continue;
        if (!moved(moved(position, int(s->chords.size()) - 1), int(s->maxNotesAfter)).isValid())
            continue;
        candidates.append(s);
    }
    return candidates.isEmpty() ? nullptr : candidates.at(TRandom::randomInt(int(candidates.size())));
}

// Slots without overlaid notes end with an empty list, and placeChordAt then offers all
// constructions of the chord instead.
void THar_Progression::filterValidConstructions(THar_ProgressionLog &log)
{
    for (int b = 1; b <= mBars.barCount(); ++b) {
        int c = 0;
        for (const auto &slot : mBars.bar(b)) {
            ++c;
            slot->validConstructions.clear();
            if (slot->vlItems.isEmpty() || !slot->chord)
                continue;
            for (THar_DBConstruction *construction : slot->chord->constructions) {
                if (slot->constructionFitsVL(slot->chord, *construction))
                    slot->validConstructions.append(construction);
            }
            if (!slot->validConstructions.isEmpty())
                continue;
            QString degrees, ids, sequences;
            for (const THar_VLItem *item : std::as_const(slot->vlItems)) {
                degrees += item->note->toString() + QLatin1Char(' ');
                ids += QString::number(item->id) + QLatin1Char(' ');
                sequences += QString::number(item->sequence ? item->sequence->sequenceNum : 0) + QLatin1Char(' ');
            }
            QString text = QStringLiteral("B%1C%2 - chord number %3 has no constructions that will work with the overlaid "
                                          "voiceleading - MUST be bug in generation code (check canPlaceChord)")
                               .arg(b)
                               .arg(c)
                               .arg(slot->chord->chordNum)
                           + QStringLiteral("VL Scadegs ") + degrees + QStringLiteral(" - VL ID Numbers: ") + ids
                           + QStringLiteral(" - Sequences: ") + sequences;
            if (slot->sequence)
                text += QStringLiteral("\nSequence: %1").arg(slot->sequence->sequenceNum);
            log.write(text);
        }
    }
}

// On success positions and vlList have grown by what was placed, so a caller can still undo it. On
// failure both are cut back to their size at entry and the slots recorded past it are cleared.
bool THar_Progression::insertAndCheckSequence(THar_ProgressionLog &log, const THar_Position &position,
                                              const THar_DBSequence &s, int group, PositionList &positions,
                                              bool fixed, bool last, VLList &vlList)
{
    const int m1 = int(positions.size());
    const int m2 = int(vlList.size());
    const auto fail = [&] {
        undoPlacements(positions, vlList, m1, m2);
        return false;
    };
    // The notes go in before the chord checks, so the slots already hold them when chords are
    // tested, and a clash with a chord that already stands there shows up first.
    if (s.chords.isEmpty() || !overlayVoiceLeading(log, s, position, vlList, last))
        return fail();
    if (!canPlaceChord(log, position, s.chords.constFirst(), group))
        return fail();
    const THar_Position lastPosition = moved(position, int(s.chords.size()) - 1);
    const THar_DBChord *lastChord = s.chords.constLast();
    // The last chord is tested early, under either of its groups, so a sequence that cannot end
    // here fails before the chord of a slot is written.
    if (!lastPosition.isValid()
        || (!canPlaceChord(log, lastPosition, lastChord, lastChord->groupNums[0])
            && !canPlaceChord(log, lastPosition, lastChord, lastChord->groupNums[1])))
        return fail();
    THar_Position p = position;
    for (qsizetype i = 0; i < s.chords.size(); ++i) {
        THar_ChordSlot *slot = mBars.slotAt(p);
        const THar_DBChord *chord = s.chords.at(i);
        const int g = chord->groupNums[size_t(std::clamp(s.chordGroupIndexes.value(i), 0, 1))];
        if (!slot || !canPlaceChord(log, p, chord, g))
            return fail();
        slot->chord = chord;
        slot->group = g;
        slot->sequence = &s;
        slot->firstOfSequence = i == 0;
        slot->lastOfSequence = i == s.chords.size() - 1;
        slot->fixed = fixed;
        positions.append(p);
        p = mBars.next(p);
    }
    return true;
}

// The notes of one voicing share a fresh id, which later lets allocateVoices follow the line from
// slot to slot. A false return leaves the notes laid so far in place, and the caller removes them
// through vlList.
bool THar_Progression::overlayVoiceLeading(THar_ProgressionLog &log, const THar_DBSequence &s,
                                           const THar_Position &position, VLList &vlList, bool dropAfter)
{
    for (const THar_DBVoicing *voicing : s.voicings) {
        const int id = ++mVLCounter;
        // At the end of the piece the notes after the sequence have no slot: 5 notes with 1 after
        // leave 4 to lay.
        const int n = int(voicing->notes.size()) - (dropAfter ? int(voicing->notesAfter) : 0);
        if (n <= 0)
            continue;
        const THar_Position start = voicing->notesBefore > 0 ? moved(position, -int(voicing->notesBefore))
                                                              : moved(position, voicing->vlPosition);
        if (!start.isValid()) {
            log.write(QStringLiteral("Somehow we're trying to put voiceleading into a spot that doesn't have a chord.  "
                                     "chooseSequence has stuffed up!"));
            // Nothing can be laid outside the piece: the insertion fails.
            return false;
        }
        THar_Position p = start;
        for (int i = 0; i < n; ++i) {
            THar_ChordSlot *slot = mBars.slotAt(p);
            if (!slot) {
                log.write(QStringLiteral("Somehow we're trying to put voiceleading into a spot that doesn't have a chord.  "
                                         "chooseSequence has stuffed up!"));
                return false;
            }
            const TScaDeg &note = voicing->notes.at(i);
            // A degree of -1 lays nothing but still uses up its slot, so the notes after it keep
            // their places.
            if (note.scaleDegree != -1) {
                auto *item = new THar_VLItem;
                item->note = &note;
                item->voicing = voicing;
                item->voice = voicing->voice;
                item->id = id;
                item->sequence = &s;
                slot->vlItems.append(item);
                // Listed before the tests below, so that a failure on this very note still removes
                // it.
                vlList.append({&slot->vlItems, id});
                if (slot->hasVoiceConflict() || slot->vlItems.size() > 3)
                    return false;
                // A slot may already hold a chord from an earlier insertion; it must keep at least
                // one valid construction with its bass and every note now laid there.
                if (slot->chord) {
                    QList<TScaDeg> wanted{slot->chord->bass};
                    for (const THar_VLItem *laid : std::as_const(slot->vlItems))
                        wanted.append(*laid->note);
                    if (!slot->chord->constructions.anyValidConstructionHasAll(wanted))
                        return false;
                }
            }
            p = mBars.next(p);
        }
    }
    return true;
}

void THar_Progression::undoPlacements(PositionList &positions, VLList &vlList, int positionsMark, int vlMark)
{
    for (qsizetype i = positionsMark; i < positions.size(); ++i) {
        if (THar_ChordSlot *slot = mBars.slotAt(positions.at(i))) {
            slot->chord = nullptr;
            slot->group = -1;
            slot->sequence = nullptr;
            slot->firstOfSequence = false;
            slot->lastOfSequence = false;
        }
    }
    positions.resize(std::min<qsizetype>(positionsMark, positions.size()));
    // Each entry stands for one item, so the inner loop stops after the first match. takeAt
    // unlinks the item from its slot before it is freed.
    for (qsizetype i = vlList.size() - 1; i >= vlMark; --i) {
        QList<THar_VLItem *> *items = vlList.at(i).first;
        const int id = vlList.at(i).second;
        for (qsizetype k = items->size() - 1; k >= 0; --k) {
            if (items->at(k)->id == id) {
                delete items->takeAt(k);
                break;
            }
        }
    }
    vlList.resize(std::min<qsizetype>(vlMark, vlList.size()));
}

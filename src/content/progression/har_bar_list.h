#pragma once

#include "content/progression/har_chord_slot.h"
#include "content/progression/har_placed_phrase.h"
#include "content/progression/har_position.h"

#include <QtCore/QList>

#include <array>
#include <memory>
#include <vector>

struct THar_DBPhrase;

// The bars of a progression, each an ordered list of owned chord slots.
class THar_BarList
{
public:
    using SlotRow = std::array<THar_ChordSlot *, 5>;

    int barCount() const { return int(mBars.size()); }
    void clear();
    // The chords of the phrase's slots that no cadence placed.
    void clearPhraseChords(const THar_PlacedPhrase &phrase);
    int emptySlotsBetween(const THar_Position &from, const THar_Position &to) const;
    THar_Position first() const;
    // Lays the phrase's rhythm into the bars and records it in the placed list.
    THar_PlacedPhrase *insertPhrase(const THar_DBPhrase &phrase, std::vector<std::unique_ptr<THar_PlacedPhrase>> &placed);
    THar_Position next(const THar_Position &position) const;
    SlotRow nextSlots(const THar_Position &position) const;
    THar_Position previous(const THar_Position &position) const;
    SlotRow previousSlots(const THar_Position &position) const;
    int slotCount(int bar) const;
    THar_ChordSlot *slotAt(const THar_Position &position) const;
    // Bars from 1.
    const std::vector<std::unique_ptr<THar_ChordSlot>> &bar(int bar) const { return mBars.at(size_t(bar - 1)); }

private:
    // The slot's place among all the slots, -1 for a position that is none.
    int indexOf(const THar_Position &position) const;
    void index();

    std::vector<std::vector<std::unique_ptr<THar_ChordSlot>>> mBars;
    // Every slot in order, and where each bar's slots begin among them (one more for the end).
    std::vector<THar_ChordSlot *> mSlots;
    std::vector<int> mBarStarts{0};
};

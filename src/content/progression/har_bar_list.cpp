/*
 * Stores chord slots bar by bar and moves between them by 1-based bar and chord positions. The
 * bars own the slots; a flat list of pointers with the start offset of each bar is derived from
 * them by index(), and lookups, slot counts and neighbour rows read that derived data. Any change
 * to the bars must therefore be followed by index() before positions are used again. Phrases add
 * slots at the end, and clearing removes them all.
 */
#include "content/progression/har_bar_list.h"

#include "content/harmony/har_db_phrase.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcProgressionBars, "kd.content.harmony.db")

void THar_BarList::clear()
{
    // Destroys the slots, so pointers from slotAt() or the rows end here; index() then drops the
    // list's own.
    mBars.clear();
    index();
}

void THar_BarList::index()
{
    mSlots.clear();
    // One more entry than there are bars: bars of 2 and 3 slots give 0, 2, 5, so a bar's slot
    // count is the difference of two neighbours.
    mBarStarts.assign(1, 0);
    for (const auto &bar : mBars) {
        for (const auto &slot : bar)
            mSlots.push_back(slot.get());
        mBarStarts.push_back(int(mSlots.size()));
    }
}

int THar_BarList::indexOf(const THar_Position &position) const
{
    if (!position.isValid() || position.bar > barCount() || position.chord > slotCount(position.bar))
        return -1;
    // With starts 0, 2, 5 the position bar 2, chord 1 gives 2 + 1 - 1 = 2, the third slot.
    return mBarStarts[size_t(position.bar - 1)] + position.chord - 1;
}

void THar_BarList::clearPhraseChords(const THar_PlacedPhrase &phrase)
{
    // The end is tested after the work, so the last slot of the phrase is included.
    for (THar_Position p = phrase.start; p.isValid(); p = next(p)) {
        THar_ChordSlot *slot = slotAt(p);
        if (slot && !slot->fixed)
            slot->chord = nullptr;
        if (p == phrase.end)
            break;
    }
}

int THar_BarList::emptySlotsBetween(const THar_Position &from, const THar_Position &to) const
{
    // Without this the walk would start past the target and count to the end of the list. Both
    // ends are left out of the count.
    if (from == to)
        return 0;
    int count = 0;
    for (THar_Position p = next(from); p.isValid() && !(p == to); p = next(p)) {
        const THar_ChordSlot *slot = slotAt(p);
        if (slot && !slot->chord)
            ++count;
    }
    return count;
}

THar_Position THar_BarList::first() const
{
    // Only the first bar is looked at: when it is empty the result is the default position.
    if (!mBars.empty() && !mBars.front().empty())
        return {1, 1};
    return {};
}

THar_PlacedPhrase *THar_BarList::insertPhrase(const THar_DBPhrase &phrase,
                                              std::vector<std::unique_ptr<THar_PlacedPhrase>> &placed)
{
    auto record = std::make_unique<THar_PlacedPhrase>();
    record->phraseNum = phrase.phraseNum;
    record->endPhrase = phrase.endPhrase;
    record->endPhraseAural = phrase.endPhraseAural;
    record->endExercise = phrase.endExercise;
    record->rhythm = phrase.rhythm;
    // Keeps the address only, so the phrase must outlive the record.
    record->phrase = &phrase;

    const QString &rhythm = phrase.rhythm;
    // The start is fixed before anything is added. With two bars, the last holding three slots, a
    // rhythm opening with a bar line starts at bar 3, chord 1; any other starts at bar 2, chord 4.
    if (rhythm.startsWith(QLatin1Char('|'))) {
        record->start = {barCount() + 1, 1};
    } else if (!mBars.empty()) {
        record->start = {barCount(), slotCount(barCount()) + 1};
    } else {
        mBars.emplace_back();
        record->start = {1, 1};
        qCDebug(lcProgressionBars) << "insertPhrase: bar list is empty and phrase rhythm doesn't start with |, for phrase"
                                   << phrase.phraseNum;
    }

    const auto appendRun = [this](const QString &run) {
        if (run.isEmpty())
            return;
        if (mBars.empty())
            mBars.emplace_back();
        TMidiPlayList notes;
        notes.appendRhythmString(run);
        for (const TMidiPlayNote &note : std::as_const(notes)) {
            auto slot = std::make_unique<THar_ChordSlot>();
            slot->duration = TDuration(note.duration, note.dotted);
            mBars.back().push_back(std::move(slot));
        }
    };
    QString run;
    for (qsizetype i = 0; i < rhythm.size(); ++i) {
        if (rhythm.at(i) != QLatin1Char('|')) {
            run += rhythm.at(i);
            continue;
        }
        appendRun(run);
        run.clear();
        // A bar line at the very end opens no bar, so no empty bar is left behind for the next
        // phrase.
        if (i != rhythm.size() - 1)
            mBars.emplace_back();
    }
    appendRun(run);
    // The end position below reads slot counts, which are out of date until the index is rebuilt.
    index();
    record->end = {barCount(), slotCount(barCount())};
    placed.push_back(std::move(record));
    // The record is held by pointer, so this address stays good when the placed list grows.
    return placed.back().get();
}

THar_Position THar_BarList::next(const THar_Position &position) const
{
    if (!position.isValid() || position.bar > barCount())
        return {};
    if (position.chord < slotCount(position.bar))
        return {position.bar, position.chord + 1};
    if (position.bar < barCount()) {
        // An empty bar has no slot to stand on: go on to the next bar that has one.
        THar_Position p{position.bar + 1, 1};
        while (p.bar <= barCount() && slotCount(p.bar) == 0)
            ++p.bar;
        return p.bar <= barCount() ? p : THar_Position{};
    }
    return {};
}

THar_BarList::SlotRow THar_BarList::nextSlots(const THar_Position &position) const
{
    SlotRow row{};
    if (const int at = indexOf(position); at >= 0) {
        for (size_t k = 0; k < row.size(); ++k) {
            // The flat list has no entries for empty bars, so stepping by one gives the same slots
            // as next(). Places past the end are null.
            const size_t i = size_t(at) + 1 + k;
            row[k] = i < mSlots.size() ? mSlots[i] : nullptr;
        }
        return row;
    }
    THar_Position p = position;
    for (THar_ChordSlot *&slot : row) {
        p = next(p);
        slot = slotAt(p);
    }
    return row;
}

THar_Position THar_BarList::previous(const THar_Position &position) const
{
    if (!position.isValid())
        return {};
    // The bar is not checked against the bar count, so the place just after the last slot can be
    // stepped back from.
    if (position.chord > 1)
        return {position.bar, position.chord - 1};
    THar_Position p{position.bar - 1, 0};
    while (p.bar >= 1 && slotCount(p.bar) == 0)
        --p.bar;
    if (p.bar < 1)
        return {};
    p.chord = slotCount(p.bar);
    return p;
}

THar_BarList::SlotRow THar_BarList::previousSlots(const THar_Position &position) const
{
    SlotRow row{};
    if (const int at = indexOf(position); at >= 0) {
        for (size_t k = 0; k < row.size(); ++k) {
            const int i = at - 1 - int(k);
            row[k] = i >= 0 ? mSlots[size_t(i)] : nullptr;
        }
        return row;
    }
    // Reached when the position is no slot, such as the one after the last: with three slots in
    // the bar, chord 4 steps back to chord 3. Once the walk runs out the rest of the row is null.
    THar_Position p = position;
    for (THar_ChordSlot *&slot : row) {
        p = previous(p);
        slot = slotAt(p);
    }
    return row;
}

int THar_BarList::slotCount(int bar) const
{
    // Gives 0 for a bar out of range, which lets the walks over empty bars call it freely.
    return bar >= 1 && bar <= barCount() ? mBarStarts[size_t(bar)] - mBarStarts[size_t(bar - 1)] : 0;
}

THar_ChordSlot *THar_BarList::slotAt(const THar_Position &position) const
{
    const int at = indexOf(position);
    return at >= 0 ? mSlots[size_t(at)] : nullptr;
}

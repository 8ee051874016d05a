/*
 * Counts record marks program-wide and compares that count with the marks that reached one
 * tracker, so a store learns whether its queue tells the whole story. A mark travels from a record
 * through its root node into the owning tracker's queue, which the scan empties from the back;
 * restart begins a new count.
 */
#include "database/records/record_change_tracker.h"

#include "database/records/data_record.h"

#include <atomic>

namespace {

// Relaxed: a store and the records it tracks live on one thread; marks of other threads
// only ever make a tracker incomplete.
std::atomic<quint64> marks{0};

} // namespace

void TRecordChangeRoot::noteChange(bool counted)
{
    const std::shared_ptr<TRecordChangeTracker> owner = tracker.lock();
    if (!owner)
        return;
    // Counted even when the root is already queued, or isComplete would take the mark for a
    // foreign one.
    if (counted)
        ++owner->mReceived;
    if (!queued) {
        queued = true;
        owner->mQueue.push_back(shared_from_this());
    }
}

TRecordChangeTracker::TRecordChangeTracker()
    : mBaseline(markCount())
{
}

quint64 TRecordChangeTracker::markCount()
{
    return marks.load(std::memory_order_relaxed);
}

void TRecordChangeTracker::countMark()
{
    marks.fetch_add(1, std::memory_order_relaxed);
}

void TRecordChangeTracker::track(TDataRecord &root)
{
    std::shared_ptr<TRecordChangeRoot> &node = root.mChangeRoot;
    if (!node || node->record != &root || node->tracker.lock().get() != this) {
        // The record's old root (another tracker's, or the one it shared) no longer
        // stands for it.
        if (node && node->record == &root)
            node->record = nullptr;
        // A fresh node, since the old one may be shared with the record that holds this one or
        // belong to another tracker.
        node = std::make_shared<TRecordChangeRoot>();
        node->record = &root;
        node->tracker = weak_from_this();
    }
    root.shareChangeTracking(root);
}

void TRecordChangeTracker::untrack(TDataRecord &root)
{
    const std::shared_ptr<TRecordChangeRoot> &node = root.mChangeRoot;
    if (node && node->record == &root && node->tracker.lock().get() == this)
        node->record = nullptr;
}

bool TRecordChangeTracker::isComplete() const
{
    // With baseline 10 and 3 marks received, a count of 13 is complete; one foreign mark makes it
    // 14 - 10 = 4, which no longer matches.
    return markCount() - mBaseline == mReceived;
}

bool TRecordChangeTracker::anyQueuedModified()
{
    while (!mQueue.empty()) {
        const std::shared_ptr<TRecordChangeRoot> &last = mQueue.back();
        // The modified root stays at the back, so the next call finds it at once.
        if (last->record && last->record->modified())
            return true;
        last->queued = false;
        mQueue.pop_back();
    }
    return false;
}

void TRecordChangeTracker::restart()
{
    // Without this reset noteChange would not queue these roots again.
    for (const std::shared_ptr<TRecordChangeRoot> &root : mQueue)
        root->queued = false;
    mQueue.clear();
    mBaseline = markCount();
    mReceived = 0;
}

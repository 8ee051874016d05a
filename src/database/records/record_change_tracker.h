#pragma once

#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

class TDataRecord;
class TRecordChangeTracker;

// One record that a tracker watches with the records it holds (the rows of its children):
// the marks of any of them queue it. The record clears the pointer when it goes.
struct TRecordChangeRoot : std::enable_shared_from_this<TRecordChangeRoot>
{
    TDataRecord *record = nullptr;
    std::weak_ptr<TRecordChangeTracker> tracker;
    bool queued = false;

    // Queues the root with its tracker; counted says the call reports a mark.
    void noteChange(bool counted);
};

// Which records of a store may need writing, so that the store's scan for unsaved changes
// visits those instead of every record it holds. A store tracks each of its top records
// (the roots); a root shares the tracking with the records it holds (TDataRecord::
// shareChangeTracking), so that a mark of any of them queues the root. The scan asks the
// queued roots whether they are modified and drops those that are not.
//
// Every mark of any record (modified, inserted, deleted, or a change its modified() tells
// without a flag) is counted program-wide. While all marks since the tracker's last
// restart came from records it tracks, the queue holds every root that may be modified
// (isComplete). A mark of a record it does not track (a record of another store, or one
// not yet given the tracking of the record that holds it) leaves it incomplete: the store
// then walks all of its records once, tracks them again and restarts. The count cannot
// tell of a record that was marked before the store last looked and is put into one of its
// records later without a new mark: whoever puts a record into a tracked one passes the
// tracking on to it.
class TRecordChangeTracker : public std::enable_shared_from_this<TRecordChangeTracker>
{
public:
    TRecordChangeTracker();
    TRecordChangeTracker(const TRecordChangeTracker &) = delete;
    TRecordChangeTracker &operator=(const TRecordChangeTracker &) = delete;

    // Marks counted program-wide since the start.
    static quint64 markCount();
    // Counts one mark (TDataRecord counts its own).
    static void countMark();

    // Makes the record a root of this tracker, shares the tracking with the records it
    // holds and queues it when it is modified (as sharing the tracking tells).
    void track(TDataRecord &root);
    // The root no longer stands for a record of the store (its row is deleted and gone).
    void untrack(TDataRecord &root);
    // Whether every mark since the last restart came from a record tracked here.
    bool isComplete() const;
    // Whether a queued root is modified; the roots found unmodified leave the queue.
    bool anyQueuedModified();
    // Empties the queue and counts marks afresh from now.
    void restart();

private:
    friend struct TRecordChangeRoot;

    std::vector<std::shared_ptr<TRecordChangeRoot>> mQueue;
    quint64 mBaseline = 0;
    quint64 mReceived = 0;
};

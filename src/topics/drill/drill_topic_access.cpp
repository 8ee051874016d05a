#include "topics/drill/drill_topic_access.h"

#include <atomic>

namespace {

std::atomic<TDrillTopicAccess *> installedAccess{nullptr};
std::atomic<TDrillTopicAccess::EntryMarks> installedMarks{nullptr};

} // namespace

TDrillTopicAccess *TDrillTopicAccess::instance()
{
    return installedAccess.load(std::memory_order_acquire);
}

void TDrillTopicAccess::install(TDrillTopicAccess *access)
{
    installedAccess.store(access, std::memory_order_release);
}

TDrillTopicAccess::EntryMarks TDrillTopicAccess::entryMarks()
{
    return installedMarks.load(std::memory_order_acquire);
}

void TDrillTopicAccess::setEntryMarks(EntryMarks marks)
{
    installedMarks.store(marks, std::memory_order_release);
}

/*
 * Holds one process-wide pointer to the installed access, stored with release and loaded with
 * acquire order, so a reader that sees it also sees the object behind it.
 */
#include "content/drill_user_access.h"

#include <atomic>

namespace {

std::atomic<TDrillUserAccess *> installedAccess{nullptr};

} // namespace

TDrillUserAccess *TDrillUserAccess::instance()
{
    return installedAccess.load(std::memory_order_acquire);
}

void TDrillUserAccess::install(TDrillUserAccess *access)
{
    installedAccess.store(access, std::memory_order_release);
}

TDrillUserAccess::Facts TDrillUserAccess::factsOf(const TUser *user)
{
    const TDrillUserAccess *access = instance();
    return (user && access) ? access->facts(*user) : Facts();
}

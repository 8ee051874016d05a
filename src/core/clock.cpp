/*
 * Answers with the installed time source, or the system clock when there is none.
 */
#include "core/clock.h"

#include <atomic>

namespace {

std::atomic<TClock::Source> installedSource{nullptr};

} // namespace

QDateTime TClock::now()
{
    // Loaded once, so removing the source meanwhile cannot turn the call into a null one.
    const Source source = installedSource.load(std::memory_order_acquire);
    return source ? source() : QDateTime::currentDateTime();
}

void TClock::setSource(Source source)
{
    installedSource.store(source, std::memory_order_release);
}

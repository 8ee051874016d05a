/*
 * Reads the settings through an installed function, or returns the defaults without one.
 */
#include "core/controller_settings.h"

#include <atomic>

namespace {

std::atomic<TControllerSettings::Reader> installedReader{nullptr};

} // namespace

TControllerSettings TControllerSettings::current()
{
    // The local copy keeps the test and the call on the same pointer if another thread swaps the
    // reader.
    const Reader reader = installedReader.load(std::memory_order_acquire);
    return reader ? reader() : TControllerSettings();
}

void TControllerSettings::setReader(Reader reader)
{
    installedReader.store(reader, std::memory_order_release);
}

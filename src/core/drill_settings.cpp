#include "core/drill_settings.h"

#include <atomic>

namespace {

std::atomic<TDrillSettings::Reader> installedReader{nullptr};

} // namespace

TDrillSettings TDrillSettings::current()
{
    const Reader reader = installedReader.load(std::memory_order_acquire);
    return reader ? reader() : TDrillSettings();
}

void TDrillSettings::setReader(Reader reader)
{
    installedReader.store(reader, std::memory_order_release);
}

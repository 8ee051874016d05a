#include "core/text/note_text_settings.h"

#include <atomic>

namespace {

std::atomic<TNoteTextSettings::Reader> installedReader{nullptr};

} // namespace

TNoteTextSettings TNoteTextSettings::current()
{
    const Reader reader = installedReader.load(std::memory_order_acquire);
    return reader ? reader() : TNoteTextSettings();
}

void TNoteTextSettings::setReader(Reader reader)
{
    installedReader.store(reader, std::memory_order_release);
}

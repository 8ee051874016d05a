/*
 * Supplies the note text settings through an installable reader function, with default-constructed
 * settings while there is none.
 */
#include "core/text/note_text_settings.h"

#include <atomic>

namespace {

std::atomic<TNoteTextSettings::Reader> noteTextReader{nullptr};

} // namespace

TNoteTextSettings TNoteTextSettings::current()
{
    // Loaded once, so the null test and the call use the same pointer even when setReader() runs
    // in between.
    const Reader reader = noteTextReader.load(std::memory_order_acquire);
    return reader ? reader() : TNoteTextSettings();
}

void TNoteTextSettings::setReader(Reader reader)
{
    noteTextReader.store(reader, std::memory_order_release);
}

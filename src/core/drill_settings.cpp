/*
 * Routes settings reads and the password question through two independent atomic function
 * pointers, with defaults or a refusal when one is not installed.
 */
#include "core/drill_settings.h"

#include <atomic>

namespace {

std::atomic<TDrillSettings::Reader> installedReader{nullptr};
std::atomic<TDrillSettings::PasswordPrompt> installedPrompt{nullptr};

} // namespace

TDrillSettings TDrillSettings::current()
{
    const Reader reader = installedReader.load(std::memory_order_acquire);
    return reader ? reader() : TDrillSettings();
}

TDrillSettings::Reader TDrillSettings::setReader(Reader reader)
{
    // Swaps in one atomic step, so the returned reader is exactly the one replaced and a caller
    // can put it back later.
    return installedReader.exchange(reader, std::memory_order_acq_rel);
}

bool TDrillSettings::askDrillInfoPassword(QWidget *parent)
{
    const PasswordPrompt prompt = installedPrompt.load(std::memory_order_acquire);
    // A missing prompt counts as a refusal.
    return prompt ? prompt(parent) : false;
}

void TDrillSettings::setPasswordPrompt(PasswordPrompt prompt)
{
    installedPrompt.store(prompt, std::memory_order_release);
}

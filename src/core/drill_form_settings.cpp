/*
 * Passes settings reads and the password question to two separately installed functions, each held
 * in its own atomic pointer. Without a reader the member defaults apply.
 */
#include "core/drill_form_settings.h"

#include <atomic>

namespace {

std::atomic<TDrillFormSettings::Reader> installedReader{nullptr};
std::atomic<TDrillFormSettings::PasswordPrompt> installedPrompt{nullptr};

} // namespace

TDrillFormSettings TDrillFormSettings::current()
{
    // One load serves both the test and the call, so a concurrent removal cannot cause a null
    // call.
    const Reader reader = installedReader.load(std::memory_order_acquire);
    return reader ? reader() : TDrillFormSettings();
}

void TDrillFormSettings::setReader(Reader reader)
{
    installedReader.store(reader, std::memory_order_release);
}

bool TDrillFormSettings::askDrillInfoPassword(QWidget *parent)
{
    const PasswordPrompt prompt = installedPrompt.load(std::memory_order_acquire);
    // With no prompt installed the answer is false, the same as a failed password.
    return prompt ? prompt(parent) : false;
}

void TDrillFormSettings::setPasswordPrompt(PasswordPrompt prompt)
{
    installedPrompt.store(prompt, std::memory_order_release);
}

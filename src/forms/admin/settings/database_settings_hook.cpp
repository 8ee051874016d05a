/*
 * Holds one callback for the whole program, tied to a main window, and hands it to widgets inside
 * that window. A later install replaces the earlier one.
 */
#include "forms/admin/settings/database_settings_hook.h"

namespace {

struct TInstalled
{
    // QPointer turns null when the window is destroyed, so a window that never called remove() is
    // not matched afterwards.
    QPointer<QWidget> window;
    TDatabaseSettingsHook::TChange change;
};

TInstalled &installed()
{
    static TInstalled hook;
    return hook;
}

} // namespace

void TDatabaseSettingsHook::install(QWidget *mainWindow, TChange change)
{
    installed() = TInstalled{mainWindow, std::move(change)};
}

void TDatabaseSettingsHook::remove(const QWidget *mainWindow)
{
    // A window whose hook has since been replaced leaves the newer one in place.
    if (installed().window == mainWindow)
        installed() = TInstalled();
}

TDatabaseSettingsHook::TChange TDatabaseSettingsHook::changeFor(const QWidget *widget)
{
    const TInstalled &hook = installed();
    // The search starts at the widget itself and follows its parents, so a dialog parented to the
    // main window is matched too. Otherwise a default TChange is returned.
    for (const QWidget *ancestor = widget; hook.window && ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor == hook.window)
            return hook.change;
    }
    return TChange();
}

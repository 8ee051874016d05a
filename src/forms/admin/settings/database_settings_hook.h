#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class TProgramSettings;

// How the connection form hands a new connection to the main window, which sits above the
// forms: the window installs its change of the database settings for itself while it
// lives. True when the new connection is open, the settings read, the user signed in and
// the INI file written.
class TDatabaseSettingsHook
{
public:
    using TChange = std::function<bool(const TProgramSettings &settings, QWidget *parent)>;

    static void install(QWidget *mainWindow, TChange change);
    // Only the window that installed the change takes it away.
    static void remove(const QWidget *mainWindow);
    // The change of the window that is the widget or one of its ancestors; empty when
    // none installed one.
    static TChange changeFor(const QWidget *widget);
};

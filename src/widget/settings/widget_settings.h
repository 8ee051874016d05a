#pragma once

#include <QtCore/QString>

// The few program settings that the shared forms read. The start-up copies them from
// the program settings once those are read; until then they keep these defaults.
// This is deliberately minimal: it holds only what this area needs.
struct TWidgetSettings
{
    static TWidgetSettings &instance();

    // The application's display name: the default message-box title and the name in
    // the closing sentence of a fatal error.
    QString appName;
    // Set while the user should be pointed to an instructor when something fails.
    bool showInstructorContact = false;
    // The address of the maker's support page; no default.
    QString supportPageUrl;
    // The current language code, as the language switch sets it.
    QString languageCode = QStringLiteral("en_US");
};

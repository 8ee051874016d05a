#pragma once

#include <QtCore/QLoggingCategory>

// The chord progression topics' debug lines about the questions they make; off under the
// program's default rules.
Q_DECLARE_LOGGING_CATEGORY(lcChoProDrill)
// The harmony chords panel's debug lines about the chord it shows.
Q_DECLARE_LOGGING_CATEGORY(lcChoProInfo)

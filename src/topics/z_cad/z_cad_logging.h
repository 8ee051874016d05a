#pragma once

#include <QtCore/QLoggingCategory>

// The cadence topic's debug lines about the examples it loads; off under the program's
// default rules.
Q_DECLARE_LOGGING_CATEGORY(lcDrillCadence)

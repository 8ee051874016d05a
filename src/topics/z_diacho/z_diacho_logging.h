#pragma once

#include <QtCore/QLoggingCategory>

// The diatonic chord topic's debug lines about the questions it makes; off under the
// program's default rules.
Q_DECLARE_LOGGING_CATEGORY(lcZDiaChoDrill)

#pragma once

#include <QtCore/QLoggingCategory>

// The key-change drill's debug lines about the questions it makes; off under the
// program's default rules.
Q_DECLARE_LOGGING_CATEGORY(lcDrillModulation)

#pragma once

#include <QtCore/QLoggingCategory>

// Start-up writes its steps, timings and what it found to this category.
Q_DECLARE_LOGGING_CATEGORY(lcProgramStartup)

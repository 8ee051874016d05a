#pragma once

#include <QtCore/QLoggingCategory>

// Life of the shared progress window.
Q_DECLARE_LOGGING_CATEGORY(lcProgressForm)

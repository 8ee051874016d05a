#pragma once

#include <QtCore/QLoggingCategory>

// The library question editor.
Q_DECLARE_LOGGING_CATEGORY(lcAdminContentQuestion)

#pragma once

#include <QtCore/QLoggingCategory>

// The multiple-choice editor of library questions.
Q_DECLARE_LOGGING_CATEGORY(lcAdminContentChoice)

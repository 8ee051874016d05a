#pragma once

#include <QtCore/QLoggingCategory>

// Size and placement messages of the form bases and their helpers.
Q_DECLARE_LOGGING_CATEGORY(lcKoldarForm)

#pragma once

#include <QtCore/QLoggingCategory>

// The user details form: its change slots and the users it shows.
Q_DECLARE_LOGGING_CATEGORY(lcEditUser)

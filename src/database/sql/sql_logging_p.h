#pragma once

#include <QtCore/QLoggingCategory>

// Statements, transactions and the schema cache.
Q_DECLARE_LOGGING_CATEGORY(lcDatabaseSql)

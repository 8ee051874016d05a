/*
 * Defines the logging category under which the SQL code reports.
 */
#include "database/sql/sql_logging_p.h"

Q_LOGGING_CATEGORY(lcDatabaseSql, "kd.database_sql")

#include "database/sql/sql_logging.h"

Q_LOGGING_CATEGORY(lcDatabaseSql, "kd.database_sql")

/*
 * Defines the logging category that the cloud connection's code shares.
 */
#include "database/http_ibase_common/http_ibase_logging_p.h"

Q_LOGGING_CATEGORY(lcIbaseClient, "kd.ibase.client")

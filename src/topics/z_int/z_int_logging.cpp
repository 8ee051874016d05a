/*
 * Defines the logging category that filter rules address as kd.topic.z_int_dd.
 */
#include "topics/z_int/z_int_logging.h"

Q_LOGGING_CATEGORY(lcZIntDrill, "kd.topic.z_int_dd")

/*
 * Defines the logging category that the topic's header declares.
 */
#include "topics/z_diacho/z_diacho_logging.h"

Q_LOGGING_CATEGORY(lcZDiaChoDrill, "kd.topic.z_diacho")

/*
 * Defines the logging category kd.topic.z_cho for the chord topics.
 */
#include "topics/z_cho/z_cho_logging.h"

Q_LOGGING_CATEGORY(lcZChoDrill, "kd.topic.z_cho")

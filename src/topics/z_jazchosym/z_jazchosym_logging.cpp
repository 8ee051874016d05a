/*
 * Defines the logging category, which Qt's filter rules address as kd.topic.z_jazchosym.
 */
#include "topics/z_jazchosym/z_jazchosym_logging.h"

Q_LOGGING_CATEGORY(lcZJazChoSymDrill, "kd.topic.z_jazchosym")

/*
 * Defines the logging category used by the cadence topic's sources.
 */
#include "topics/z_cad/z_cad_logging.h"

Q_LOGGING_CATEGORY(lcDrillCadence, "kd.drill_cadence")

/*
 * Defines the drill's debug category under the name kd.drill_modulation, which logging rules use.
 */
#include "topics/z_mod/modulation_logging.h"

Q_LOGGING_CATEGORY(lcDrillModulation, "kd.drill_modulation")

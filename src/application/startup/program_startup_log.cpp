/*
 * Defines the logging category once for the start-up sources that include its header.
 */
#include "application/startup/program_startup_log_p.h"

Q_LOGGING_CATEGORY(lcProgramStartup, "kd.program_startup")

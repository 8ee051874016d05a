/*
 * Defines the wizard's logging category, which Qt's logging rules address as
 * "kd.application_setup".
 */
#include "application/setup/setup_log_p.h"

Q_LOGGING_CATEGORY(lcSetupWizard, "kd.application_setup")

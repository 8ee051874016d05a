/*
 * Defines the logging category that the settings forms use for debug messages.
 */
#include "forms/admin/settings/settings_forms_logging_p.h"

Q_LOGGING_CATEGORY(lcSettingsForms, "kd.admin.settings_forms")

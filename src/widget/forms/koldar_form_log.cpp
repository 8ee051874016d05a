#include "widget/forms/koldar_form_log_p.h"

Q_LOGGING_CATEGORY(lcKoldarForm, "kd.koldar_form")

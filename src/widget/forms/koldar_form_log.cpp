#include "widget/forms/koldar_form_log.h"

Q_LOGGING_CATEGORY(lcKoldarForm, "kd.koldar_form")

/*
 * Gives the lcKoldarMain category its single definition and its name.
 */
#include "application/startup/koldar_main_log_p.h"

Q_LOGGING_CATEGORY(lcKoldarMain, "kd.koldar_main")

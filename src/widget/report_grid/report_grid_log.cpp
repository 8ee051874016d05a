/*
 * Defines the logging category that messages named "kd.reports" go through.
 */
#include "widget/report_grid/report_grid_log_p.h"

Q_LOGGING_CATEGORY(lcReportGrid, "kd.reports")

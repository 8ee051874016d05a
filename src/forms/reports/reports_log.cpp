/*
 * Defines the logging category that filter rules address as kd.reports.
 */
#include "forms/reports/reports_log_p.h"

Q_LOGGING_CATEGORY(lcReportRun, "kd.reports")

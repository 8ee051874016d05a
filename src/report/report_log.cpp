#include "report/report_log.h"

Q_LOGGING_CATEGORY(lcReport, "kd.report")

#include "report/report_log_p.h"

Q_LOGGING_CATEGORY(lcReport, "kd.report")

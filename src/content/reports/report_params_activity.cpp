#include "content/reports/report_params.h"

// Placeholder bodies until the activity, practice and test result statements land.
void TReportParams::buildPractiseOverall() {}
void TReportParams::buildPractiseBySyllabus() {}
void TReportParams::buildPractiseByTopic() {}
void TReportParams::buildPractiseDetailed() {}
void TReportParams::buildTestDetailed() {}
void TReportParams::buildTestStatus() {}
void TReportParams::buildTestOverall() {}
void TReportParams::buildNoActivity() {}
void TReportParams::buildActivitySummary() {}
void TReportParams::buildActivityByDate() {}

QString TReportParams::testAttemptCaption() const
{
    return QString();
}

QString TReportParams::testResultsCaption() const
{
    return QString();
}

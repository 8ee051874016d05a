#include "content/reports/report_params.h"

// Placeholder bodies until the course, class, syllabus, test and user statements land.
void TReportParams::buildUserList() {}
void TReportParams::buildClassSettings() {}
void TReportParams::buildClassLevels() {}
void TReportParams::buildTestList() {}
void TReportParams::buildTestEntries() {}
void TReportParams::buildSyllabusList() {}
void TReportParams::buildClassTopics() {}
void TReportParams::buildCourseList() {}
void TReportParams::buildCourseEntries() {}
void TReportParams::buildCourseDetailed() {}
void TReportParams::buildCourseStatus() {}
void TReportParams::buildCourseOverall() {}

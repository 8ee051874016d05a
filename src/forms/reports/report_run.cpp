#include "forms/reports/report_run.h"

#include "widget/progress/progress_form.h"

TReportRun::TReportRun(TReportParams *params, QObject *parent)
    : TReport(parent)
    , params(params)
{
}

TReportRun::~TReportRun() = default;

QString TReportRun::runReportPreview(QWidget *parent) { Q_UNUSED(parent) return QStringLiteral("not built yet"); }
QString TReportRun::runReportCsv(const QString &fileName) { return runReportCsv(params, fileName); }
QString TReportRun::runReportCsv(TReportParams *params, const QString &fileName) { Q_UNUSED(params) Q_UNUSED(fileName) return QStringLiteral("not built yet"); }
void TReportRun::dataSourceOpening() {}
void TReportRun::pageStarted(int page) { Q_UNUSED(page) }
void TReportRun::customizeDefinition(TReportDef &definition) { Q_UNUSED(definition) }
void TReportRun::adjustDateFormats(TReportDef &) {}
void TReportRun::adjustFieldFormats(TReportDef &) {}
void TReportRun::adjustDataSources(TReportDef &) {}

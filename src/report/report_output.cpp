#include "report/report_output.h"

TReportOutput::TReportOutput(QObject *parent)
    : QObject(parent)
{
}

void TReportOutput::abort()
{
}

bool TReportOutput::begin(QString &error)
{
    error.clear();
    return true;
}

bool TReportOutput::finish(QString &error)
{
    error.clear();
    return true;
}

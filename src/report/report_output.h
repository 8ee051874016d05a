#pragma once

#include "report/report_page.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QSaveFile>

#include <memory>

// Where a report's paint pass sends its pages: begin, one addPage per page in order with
// the page count filled in, then finish. abort ends a run that will not finish (a
// cancel or an error) and must leave no partial result behind.
class TReportOutput : public QObject
{
    Q_OBJECT

public:
    explicit TReportOutput(QObject *parent = nullptr);

    virtual bool begin(QString &error);
    virtual bool addPage(const TReportPage &page, QString &error) = 0;
    virtual bool finish(QString &error);
    virtual void abort();

protected:
    // Files that replace others are written aside and take their place on commit.
    // Null, with the error, when the file cannot be opened.
    static std::unique_ptr<QSaveFile> openSaveFile(const QString &fileName, QString &error);
    static bool commitSaveFile(QSaveFile &file, QString &error);
};

#pragma once

#include "report/report.h"
#include "report/report_output.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;
class TProgressForm;
class TReportParams;

// Runs one report of a report parameters object: hands its definition and statement to
// the report engine, fits the loaded definition to the program (language, paper, date
// formats, the program's data sources) and shows the pages in the preview window, from
// which they are printed, saved as PDF or exported as CSV.
class TReportRun : public TReport
{
    Q_OBJECT

public:
    explicit TReportRun(TReportParams *params, QObject *parent = nullptr);
    ~TReportRun() override;

    // Renders the report and shows it modally; an empty text on success, else the error.
    QString runReportPreview(QWidget *parent);
    // Writes the report's rows as CSV; an empty text on success, else the error.
    QString runReportCsv(const QString &fileName);
    static QString runReportCsv(TReportParams *params, const QString &fileName);

    TReportParams *reportParams() const { return params; }
    // The preview window's minimum width and zoom for a screen width, a UI scale and the
    // page orientation (1 = landscape): the page at 100 % unless it is wider than 90 % of
    // the screen.
    static void previewWidthAndZoom(int screenWidth, double scale, int orientation, int &minimumWidth, int &zoom);
    // The loaded definition's page orientation (1 = landscape).
    int pageOrientation() const { return orientation; }

public Q_SLOTS:
    void dataSourceOpening();
    void pageStarted(int page);

protected:
    void customizeDefinition(TReportDef &definition) override;

private:
    void adjustDateFormats(TReportDef &definition);
    void adjustFieldFormats(TReportDef &definition);
    void adjustDataSources(TReportDef &definition);

    bool firstPass = false;
    TReportParams *params;
    QPointer<TProgressForm> progressForm;
    int orientation = 0;
};

#pragma once

#include "report/report_paged_output.h"

#include <functional>

class QPrinter;
class QWidget;

// Paints the pages on a printer that the caller has set up.
class TReportPrinterOutput : public TReportPagedOutput
{
    Q_OBJECT

public:
    explicit TReportPrinterOutput(QPrinter *printer, QObject *parent = nullptr);

    // Asks the user to set up the printer; true to print. Tests replace it through
    // setPrintDialog; the default shows Qt's print dialog.
    using TPrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static bool execPrintDialog(QPrinter &printer, QWidget *parent);
    static void setPrintDialog(TPrintDialog dialog);

protected:
    QPagedPaintDevice *device() override;

private:
    QPrinter *mPrinter;
};

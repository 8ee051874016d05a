/*
 * Lends the caller's printer to the paged base class, and asks the user to set a printer up
 * through a replaceable function or Qt's dialog. The printer is a plain pointer that is not
 * deleted here, so it must outlive the drawing.
 */
#include "report/report_printer_output.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

namespace {

TReportPrinterOutput::TPrintDialog &printDialog()
{
    static TReportPrinterOutput::TPrintDialog dialog;
    return dialog;
}

} // namespace

TReportPrinterOutput::TReportPrinterOutput(QPrinter *printer, QObject *parent)
    : TReportPagedOutput(parent)
    , mPrinter(printer)
{
}

QPagedPaintDevice *TReportPrinterOutput::device()
{
    return mPrinter;
}

bool TReportPrinterOutput::execPrintDialog(QPrinter &printer, QWidget *parent)
{
    // Storing an empty function brings Qt's dialog back.
    if (printDialog())
        return printDialog()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TReportPrinterOutput::setPrintDialog(TPrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

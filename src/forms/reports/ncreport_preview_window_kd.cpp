#include "forms/reports/ncreport_preview_window_kd.h"

#include "forms/reports/report_run.h"
#include "report/report_preview_output.h"

#include <QtPrintSupport/QPrinter>

NCReportPreviewScrollAreaKD::NCReportPreviewScrollAreaKD(NCReportPreviewWindowKD *window, QWidget *parent)
    : QScrollArea(parent), mWindow(window) {}
void NCReportPreviewScrollAreaKD::keyPressEvent(QKeyEvent *event) { QScrollArea::keyPressEvent(event); }

NCReportPreviewWindowKD::NCReportPreviewWindowKD(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog) {}
NCReportPreviewWindowKD::~NCReportPreviewWindowKD() { delete output; }
void NCReportPreviewWindowKD::setOutput(TReportPreviewOutput *o) { delete output; output = o; }
void NCReportPreviewWindowKD::setZoomPercent(int) {}
int NCReportPreviewWindowKD::pageCount() const { return output ? output->pageCount() : 0; }
void NCReportPreviewWindowKD::print() {}
void NCReportPreviewWindowKD::printPDF() {}
void NCReportPreviewWindowKD::printCSV() {}
void NCReportPreviewWindowKD::zoomPlus() {}
void NCReportPreviewWindowKD::zoomMinus() {}
void NCReportPreviewWindowKD::zoom1() {}
void NCReportPreviewWindowKD::nextPage(int) {}
void NCReportPreviewWindowKD::prevPage(int) {}
void NCReportPreviewWindowKD::firstPage(int) {}
void NCReportPreviewWindowKD::lastPage(int) {}
void NCReportPreviewWindowKD::gotoPage() {}
void NCReportPreviewWindowKD::loadPage(int) {}
void NCReportPreviewWindowKD::loadPage(int, int) {}
void NCReportPreviewWindowKD::zoomIndexChanged(int) {}
void NCReportPreviewWindowKD::closeEvent(QCloseEvent *event) { TKoldarForm::closeEvent(event); }
void NCReportPreviewWindowKD::showEvent(QShowEvent *event) { QDialog::showEvent(event); }
void NCReportPreviewWindowKD::retranslateUi() {}
QAction *NCReportPreviewWindowKD::addAction(const QString &, const QString &, const QString &, const QString &,
                                            const QKeySequence &, void (NCReportPreviewWindowKD::*)()) { return nullptr; }
void NCReportPreviewWindowKD::updateActions() {}
void NCReportPreviewWindowKD::scrollToTop() {}
void NCReportPreviewWindowKD::scrollToBottom() {}
void NCReportPreviewWindowKD::showPage(int) {}
void NCReportPreviewWindowKD::preparePrinter(QPrinter &) const {}
bool NCReportPreviewWindowKD::printPages(QPrinter &) { return false; }
void NCReportPreviewWindowKD::setReport(TReportRun *run) { report = run; }
TReportRun *NCReportPreviewWindowKD::reportRun() const { return report; }

#include "forms/reports/ncreport_preview_window_kd.h"

#include "application/settings/program_settings.h"
#include "core/file/file_helpers.h"
#include "core/guards/override_cursor.h"
#include "core/int_text_list.h"
#include "forms/reports/report_run.h"
#include "forms/reports/reports_log_p.h"
#include "report/report_definition.h"
#include "report/report_page_container.h"
#include "report/report_preview_output.h"
#include "report/report_printer_output.h"
#include "widget/skin/theme_icon.h"
#include "widget/value/combo_box.h"

#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>

NCReportPreviewScrollAreaKD::NCReportPreviewScrollAreaKD(NCReportPreviewWindowKD *window, QWidget *parent)
    : QScrollArea(parent)
    , mWindow(window)
{
}

void NCReportPreviewScrollAreaKD::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    const bool hasOutput = mWindow->output != nullptr;
    if (event->key() == Qt::Key_PageDown && bar->value() == bar->maximum()) {
        if (hasOutput && mWindow->currentPage < mWindow->pageCount()) {
            mWindow->showPage(mWindow->currentPage + 1);
            mWindow->scrollToTop();
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_PageUp && bar->value() == bar->minimum()) {
        if (hasOutput && mWindow->currentPage >= 2) {
            mWindow->showPage(mWindow->currentPage - 1);
            mWindow->scrollToBottom();
        }
        event->accept();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

NCReportPreviewWindowKD::NCReportPreviewWindowKD(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint
                              | Qt::WindowCloseButtonHint)
    , lastDirectory(documentsPath())
{
    toolBar = new QToolBar(this);
    toolBar->setFloatable(false);
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(16, 16));

    scrollArea = new NCReportPreviewScrollAreaKD(this, this);
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setBackgroundRole(QPalette::Dark);
    // The container shows the page at its full size; this area does the scrolling, so that
    // the page keys can tell when the top or the bottom of a page is reached.
    pageContainer = new TReportPageContainer(scrollArea);
    pageContainer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageContainer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageContainer->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidget(pageContainer);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar, 0, 0);
    layout->addWidget(scrollArea, 1, 0);

    pageContainer->setSinglePage(true);
    pageContainer->setScaleFactor(1.0);

    const bool endless = TProgramSettings::instance()->reportEndlessPages();
    const QString endlessTip = tr("Printing is not available when endless pages is selected");
    actionPrint = addAction(tr("Print the report"), tr("Print"), {QStringLiteral("document-print")},
                            endless ? endlessTip : tr("Print"), QKeySequence(), &NCReportPreviewWindowKD::print);
    actionPdf = addAction(tr("Print report to PDF file"), tr("PDF"), {QStringLiteral("application-pdf"), QStringLiteral("gnome-mime-application-pdf")},
                          endless ? endlessTip : tr("Print to PDF file"), QKeySequence(),
                          &NCReportPreviewWindowKD::printPDF);
    actionPrint->setEnabled(!endless);
    actionPdf->setEnabled(!endless);
    actionCsv = addAction(tr("Export to CSV file"), tr("CSV"), {QStringLiteral("text-csv"), QStringLiteral("x-office-spreadsheet")},
                          tr("Export to CSV file"), QKeySequence(), &NCReportPreviewWindowKD::printCSV);
    actionZoomIn = addAction(tr("Zoom in the page"), tr("Zoom in"), {QStringLiteral("zoom-in"), QStringLiteral("list-add")},
                             tr("Zoom in page"), QKeySequence(Qt::Key_Plus), &NCReportPreviewWindowKD::zoomPlus);
    actionZoomOut = addAction(tr("Zoom out page"), tr("Zoom out"), {QStringLiteral("zoom-out"), QStringLiteral("list-remove")},
                              tr("Zoom out"), QKeySequence(Qt::Key_Minus), &NCReportPreviewWindowKD::zoomMinus);
    actionZoom1 = addAction(tr("Original page size"), tr("1:1"), {QStringLiteral("zoom-original"), QStringLiteral("edit-find")}, tr("1:1 size"),
                            QKeySequence(Qt::Key_0), &NCReportPreviewWindowKD::zoom1);
    toolBar->addSeparator();

    zoomBox = new TComboBox(toolBar);
    TIntTextList zooms;
    for (int percent = 20; percent <= 200; percent += 10)
        zooms.add(percent, tr("%1 %").arg(percent));
    for (int percent : {300, 400, 500})
        zooms.add(percent, tr("%1 %").arg(percent));
    zoomBox->setValueList(zooms, 100);
    zoomBox->setMinimumWidth(60);
    zoomBox->setFocusPolicy(Qt::NoFocus);
    toolBar->addWidget(zoomBox);

    actionFirst = addAction(tr("First page"), tr("First"), {QStringLiteral("go-first")}, tr("Go to first page"),
                            QKeySequence(Qt::CTRL | Qt::Key_Home), nullptr);
    connect(actionFirst, &QAction::triggered, this, [this] { firstPage(); });
    actionPrevious = addAction(tr("Previous page"), tr("Previous"), {QStringLiteral("go-previous")},
                               tr("Go to previous page"), QKeySequence(Qt::CTRL | Qt::Key_Left), nullptr);
    connect(actionPrevious, &QAction::triggered, this, [this] { prevPage(); });
    actionNext = addAction(tr("Next page"), tr("Next"), {QStringLiteral("go-next")}, tr("Go to next page"),
                           QKeySequence(Qt::CTRL | Qt::Key_Right), nullptr);
    connect(actionNext, &QAction::triggered, this, [this] { nextPage(); });
    actionLast = addAction(tr("Last page"), tr("Last"), {QStringLiteral("go-last")}, tr("Go to final page"),
                           QKeySequence(Qt::CTRL | Qt::Key_End), nullptr);
    connect(actionLast, &QAction::triggered, this, [this] { lastPage(); });
    toolBar->addSeparator();
    actionGoto = addAction(tr("Go to page..."), tr("Go to"), {QStringLiteral("go-jump")},
                           tr("Go to specified page"), QKeySequence(Qt::CTRL | Qt::Key_G),
                           &NCReportPreviewWindowKD::gotoPage);

    pageBox = new QSpinBox(toolBar);
    pageBox->setPrefix(tr("Page: "));
    pageBox->setMinimum(1);
    pageBox->setMaximum(1);
    toolBar->addWidget(pageBox);
    toolBar->addSeparator();
    auto *spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolBar->addWidget(spacer);

    connect(zoomBox, &QComboBox::currentIndexChanged, this, &NCReportPreviewWindowKD::zoomIndexChanged);
    connect(pageBox, &QSpinBox::valueChanged, this, qOverload<int>(&NCReportPreviewWindowKD::loadPage));

    scrollToTop();
    updateActions();
}

NCReportPreviewWindowKD::~NCReportPreviewWindowKD()
{
    pageContainer->setOutput(nullptr);
    delete output;
    qCDebug(lcReportRun) << "NCReportPreviewWindowKD deleted.";
}

QAction *NCReportPreviewWindowKD::addAction(const QString &text, const QString &iconText, const QStringList &iconNames,
                                            const QString &toolTip, const QKeySequence &shortcut,
                                            void (NCReportPreviewWindowKD::*slot)())
{
    auto *action = new QAction(themeIcon(iconNames), text, this);
    action->setIconText(iconText);
    action->setToolTip(toolTip);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    toolBar->addAction(action);
    return action;
}

void NCReportPreviewWindowKD::closeEvent(QCloseEvent *event)
{
    event->accept();
    QDialog::closeEvent(event);
}

void NCReportPreviewWindowKD::firstPage(int position)
{
    loadPage(1, position);
}

void NCReportPreviewWindowKD::fitContainer()
{
    if (QWidget *view = pageContainer->widget())
        pageContainer->resize(view->size());
}

void NCReportPreviewWindowKD::gotoPage()
{
    bool ok = false;
    const int page = QInputDialog::getInt(this, tr("Go to page"), tr("Page number:"), 1, 1, qMax(1, pageCount()), 1,
                                          &ok);
    if (ok && output) {
        showPage(page);
        scrollToTop();
    }
}

void NCReportPreviewWindowKD::lastPage(int position)
{
    loadPage(pageCount(), position);
}

void NCReportPreviewWindowKD::loadPage(int page)
{
    if (page != currentPage)
        loadPage(page, PageTop);
}

void NCReportPreviewWindowKD::loadPage(int page, int position)
{
    if (!output)
        return;
    showPage(page);
    if (position == PageBottom)
        scrollToBottom();
    else
        scrollToTop();
}

void NCReportPreviewWindowKD::nextPage(int position)
{
    if (currentPage < pageCount())
        loadPage(currentPage + 1, position);
}

int NCReportPreviewWindowKD::pageCount() const
{
    return output ? output->pageCount() : 0;
}

void NCReportPreviewWindowKD::preparePrinter(QPrinter &printer) const
{
    if (!output)
        return;
    printer.setFullPage(true);
    const QSizeF size = output->pageSize(0);
    const bool landscape = size.width() > size.height();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QSizeF portrait = landscape ? size.transposed() : size;
    printer.setPageSize(QPageSize(portrait, QPageSize::Point));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void NCReportPreviewWindowKD::prevPage(int position)
{
    if (currentPage > 1)
        loadPage(currentPage - 1, position);
}

void NCReportPreviewWindowKD::print()
{
    if (report) {
        report->runToPrinter(1, true, this);
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    preparePrinter(printer);
    if (TReportPrinterOutput::execPrintDialog(printer, this))
        printPages(printer);
}

void NCReportPreviewWindowKD::printCSV()
{
    if (!report)
        return;
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Export to CSV File"),
                                                          lastDirectory + QStringLiteral("/report.csv"),
                                                          tr("Csv files (*.csv);;All files (*.*)"));
    if (fileName.isEmpty())
        return;
    lastDirectory = QFileInfo(fileName).absolutePath();
    QString error;
    {
        TOverrideCursor cursor(Qt::WaitCursor);
        error = report->runReportCsv(fileName);
    }
    if (!error.isEmpty())
        warningBox(this, tr("Export to CSV File"), error);
}

bool NCReportPreviewWindowKD::printPages(QPrinter &printer)
{
    if (!output)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool first = true;
    const bool range = printer.printRange() == QPrinter::PageRange;
    for (int page = 1; page <= output->pageCount(); ++page) {
        if (range && (page < printer.fromPage() || page > printer.toPage()))
            continue;
        if (!first)
            printer.newPage();
        first = false;
        QPicture picture;
        picture.setData(output->pageData(page - 1).constData(), uint(output->pageData(page - 1).size()));
        painter.drawPicture(0, 0, picture);
    }
    return painter.end();
}

void NCReportPreviewWindowKD::printPDF()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save PDF File"),
                                                          lastDirectory + QStringLiteral("/report.pdf"),
                                                          tr("Pdf files (*.pdf);;All files (*.*)"));
    if (fileName.isEmpty())
        return;
    setEnabled(false);
    lastDirectory = QFileInfo(fileName).absolutePath();
    QString error;
    if (report) {
        TOverrideCursor cursor(Qt::WaitCursor);
        if (!report->runToPdf(fileName))
            error = report->lastErrorText();
    } else {
        QPrinter printer(QPrinter::ScreenResolution);
        preparePrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        if (!printPages(printer))
            error = tr("Unable to write PDF file %1").arg(fileName);
    }
    setEnabled(true);
    // A failed run says so instead of passing for a saved file.
    if (!error.isEmpty())
        warningBox(this, tr("Save PDF File"), error);
}

void NCReportPreviewWindowKD::retranslateUi()
{
}

TReportRun *NCReportPreviewWindowKD::reportRun() const
{
    return report;
}

void NCReportPreviewWindowKD::scrollToBottom()
{
    scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());
}

void NCReportPreviewWindowKD::scrollToTop()
{
    scrollArea->verticalScrollBar()->setValue(0);
}

void NCReportPreviewWindowKD::setOutput(TReportPreviewOutput *newOutput)
{
    if (output) {
        pageContainer->setOutput(nullptr);
        delete output;
    }
    output = newOutput;
    pageContainer->setOutput(output);
    const int count = pageCount();
    pageBox->setMaximum(qMax(1, count));
    pageBox->setSuffix(tr("/%1").arg(count));
    if (output) {
        showPage(1);
        scrollToTop();
    }
    fitContainer();
}

void NCReportPreviewWindowKD::setReport(TReportRun *run)
{
    report = run;
}

void NCReportPreviewWindowKD::setZoomPercent(int percent)
{
    int index = zoomBox->count() - 1;
    while (index > 0 && zoomBox->valueAt(index) > percent)
        --index;
    if (index != zoomBox->currentIndex())
        zoomBox->setCurrentIndex(index);
}

void NCReportPreviewWindowKD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

void NCReportPreviewWindowKD::showPage(int page)
{
    pageContainer->showPage(page);
    currentPage = page;
    fitContainer();
    updateActions();
}

void NCReportPreviewWindowKD::updateActions()
{
    const int count = pageCount();
    actionFirst->setEnabled(output && currentPage > 1);
    actionPrevious->setEnabled(output && currentPage > 1);
    actionNext->setEnabled(output && currentPage < count);
    actionLast->setEnabled(output && currentPage < count);
    if (pageBox->value() != currentPage)
        pageBox->setValue(currentPage);
}

void NCReportPreviewWindowKD::zoom1()
{
    int index = zoomBox->count() - 1;
    while (index > 0 && zoomBox->valueAt(index) > 100)
        --index;
    zoomBox->setCurrentIndex(index);
}

void NCReportPreviewWindowKD::zoomIndexChanged(int index)
{
    const int value = zoomBox->valueAt(index);
    if (value > 0) {
        pageContainer->setScaleFactor(value / 100.0);
        fitContainer();
    }
}

void NCReportPreviewWindowKD::zoomMinus()
{
    if (zoomBox->currentIndex() > 0)
        zoomBox->setCurrentIndex(zoomBox->currentIndex() - 1);
}

void NCReportPreviewWindowKD::zoomPlus()
{
    if (zoomBox->currentIndex() < zoomBox->count() - 1)
        zoomBox->setCurrentIndex(zoomBox->currentIndex() + 1);
}

/*
 * Exercises the report preview window from outside: each test builds a fresh window, usually hands
 * it rendered pages through setOutput, then drives it by method calls, key presses or the page box
 * and reads the result back from its child widgets. Pages come from a score report fixture run in
 * memory. File dialogs, message boxes and the print dialog are answered or recorded by helpers, so
 * no test waits for a user. PDF results are read back from a temporary folder. The program
 * settings and the print dialog hook are global, so they are reset after each test.
 */
#include "application/settings/program_settings.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "core/file/file_helpers.h"
#include "report/report_page_container.h"
#include "report/report_preview_output.h"
#include "report/report_printer_output.h"
#include "widget/value/combo_box.h"

#include "../report_dialog_answerer.h"
#include "../report_pdf_text.h"
#include "message_box_catcher.h"
#include "report_test_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

namespace {

// The pages of the score report: one page per class of the fixture, each copy of its
// twelve rows adding two classes.
TReportPreviewOutput *scorePages(int repeat = 1)
{
    TReportTestFixture::TScoreReport report(TReportTestFixture::scoreDefinition(), repeat);
    auto *output = new TReportPreviewOutput;
    // Loading is checked before the run, and either failure frees the output and yields null, so a
    // returned pointer always holds a completed run. With repeat 2 the pages are Class A, Class B,
    // Class A 0001 and Class B 0001.
    if (!report.loaded || !report.run(*output)) {
        delete output;
        return nullptr;
    }
    return output;
}

// Turns off the page break per class in the definition's XML, so the same rows that fill two pages
// in scorePages(1) flow onto one. The replacement depends on the exact spelling newpage="true" in
// the fixture's definition.
TReportPreviewOutput *onePage()
{
    const QString xml = TReportTestFixture::scoreDefinition().replace(R"(newpage="true")", R"(newpage="false")");
    TReportTestFixture::TScoreReport report(xml);
    auto *output = new TReportPreviewOutput;
    report.run(*output);
    return output;
}

// Searches all descendants of the window for an exact text match, trailing dots included, and
// returns null when there is none. A renamed button therefore has to be renamed in these tests
// too.
QAction *action(NCReportPreviewWindowKD &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests in the order of declaration, except initTestCase, which
// runs once at the start, cleanup, which runs after each test, and zoomSteps_data, which supplies
// the rows for zoomSteps.
class TstNCReportPreviewWindowKD : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and deleted with its contents when the test object goes. Each test uses
    // its own file name in it, so no result can be mistaken for another's.
    QTemporaryDir mTemp;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        TProgramSettings::instance()->setReportEndlessPages(false);
    }

    // Runs even when a test stops early at a failed check, so endless pages can't leak into the
    // next one. Clearing the print dialog also matters because the hook set in printWithoutRunner
    // captures local variables by reference, which are gone once that test returns.
    void cleanup()
    {
        TProgramSettings::instance()->setReportEndlessPages(false);
        TReportPrinterOutput::setPrintDialog({});
    }

    void toolBar()
    {
        NCReportPreviewWindowKD window;
        auto *zoom = window.findChild<TComboBox *>();
        QVERIFY(zoom);
        // The checked positions fit steps of 10 from 20 % to 200 %, which fill indexes 0 to 18,
        // followed by 300, 400 and 500 at 19 to 21: 19 + 3 = 22.
        QCOMPARE(zoom->count(), 22);
        QCOMPARE(zoom->itemText(0), QStringLiteral("20 %"));
        QCOMPARE(zoom->valueAt(18), 200);
        QCOMPARE(zoom->valueAt(19), 300);
        QCOMPARE(zoom->valueAt(21), 500);
        QCOMPARE(zoom->focusPolicy(), Qt::NoFocus);
        QCOMPARE(action(window, "Zoom in the page")->shortcut(), QKeySequence(Qt::Key_Plus));
        QCOMPARE(action(window, "Go to page...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QVERIFY(action(window, "Print the report")->isEnabled());
        QCOMPARE(action(window, "Print the report")->toolTip(), QStringLiteral("Print"));
        // No output has been set yet, so there is no page to move to, while printing is already
        // enabled.
        QVERIFY(!action(window, "First page")->isEnabled());
        QVERIFY(!action(window, "Next page")->isEnabled());
    }

    // Each button of the tool bar shows a picture of the installed icon theme.
    void everyActionHasAPicture()
    {
        NCReportPreviewWindowKD window;
        int pictures = 0;
        auto *bar = window.findChild<QToolBar *>();
        QVERIFY(bar);
        for (QAction *button : bar->actions()) {
            // Separators and embedded widgets have no icon of their own to check.
            if (button->isSeparator() || qobject_cast<QWidgetAction *>(button))
                continue;
            QVERIFY2(!button->icon().pixmap(16, 16).isNull(), qPrintable(button->text()));
            ++pictures;
        }
        // The exact count keeps the loop from passing on an empty bar, and has to change whenever
        // a button is added or removed.
        QCOMPARE(pictures, 11);
    }

    void endlessPagesDisablePrinting()
    {
        // Set before the window is constructed, so the window meets the setting from its start.
        TProgramSettings::instance()->setReportEndlessPages(true);
        NCReportPreviewWindowKD window;
        const QString tip = QStringLiteral("Printing is not available when endless pages is selected");
        for (const QString &text : {QStringLiteral("Print the report"), QStringLiteral("Print report to PDF file")}) {
            QVERIFY(!action(window, text)->isEnabled());
            QCOMPARE(action(window, text)->toolTip(), tip);
        }
        QVERIFY(action(window, "Export to CSV file")->isEnabled());
    }

    void onePageReport()
    {
        NCReportPreviewWindowKD window;
        window.setOutput(onePage());
        QCOMPARE(window.pageCount(), 1);
        for (const QString &text : {"First page", "Previous page", "Next page", "Last page"})
            QVERIFY2(!action(window, text)->isEnabled(), qPrintable(text));
        auto *pageBox = window.findChild<QSpinBox *>();
        QCOMPARE(pageBox->suffix(), QStringLiteral("/1"));
        QCOMPARE(pageBox->maximum(), 1);
    }

    void navigation()
    {
        NCReportPreviewWindowKD window;
        window.setOutput(scorePages(2));
        QCOMPARE(window.pageCount(), 4);
        auto *pageBox = window.findChild<QSpinBox *>();
        QCOMPARE(pageBox->suffix(), QStringLiteral("/4"));
        QCOMPARE(window.page(), 1);
        QVERIFY(action(window, "Next page")->isEnabled());
        QVERIFY(!action(window, "Previous page")->isEnabled());

        window.nextPage();
        QCOMPARE(window.page(), 2);
        QCOMPARE(pageBox->value(), 2);
        QVERIFY(action(window, "Previous page")->isEnabled());
        window.lastPage();
        QCOMPARE(window.page(), 4);
        QVERIFY(!action(window, "Last page")->isEnabled());
        window.nextPage();
        QCOMPARE(window.page(), 4);
        // The page box works both ways: nextPage updated its value above, and here setting its
        // value moves the window. Stepping past either end leaves the page where it is.
        pageBox->setValue(3);
        QCOMPARE(window.page(), 3);
        window.firstPage();
        QCOMPARE(window.page(), 1);
        window.prevPage();
        QCOMPARE(window.page(), 1);
    }

    void pageKeys()
    {
        NCReportPreviewWindowKD window;
        // The window is kept low and the zoom fixed at 100 % so that the page is taller than the
        // view. Without a scroll range, scrolling within a page could not be told apart from
        // turning it.
        window.resize(600, 300);
        window.setOutput(scorePages(1));
        window.setZoomPercent(100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *area = window.findChild<NCReportPreviewScrollAreaKD *>();
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);

        // Page Up at the top of the first page: nothing.
        QTest::keyClick(area, Qt::Key_PageUp);
        QCOMPARE(window.page(), 1);
        // Page Down scrolls within the page until its bottom, then turns the page.
        QTest::keyClick(area, Qt::Key_PageDown);
        QCOMPARE(window.page(), 1);
        QVERIFY(bar->value() > 0);
        // Jumps straight to the bottom, so the next Page Down has nothing left to scroll and must
        // turn the page, which then starts at its top.
        bar->setValue(bar->maximum());
        QTest::keyClick(area, Qt::Key_PageDown);
        QCOMPARE(window.page(), 2);
        QCOMPARE(bar->value(), 0);
        // At the bottom of the last page Page Down does nothing, nor scrolls.
        bar->setValue(bar->maximum());
        QTest::keyClick(area, Qt::Key_PageDown);
        QCOMPARE(window.page(), 2);
        QCOMPARE(bar->value(), bar->maximum());
        // Page Up at the top turns back to the bottom of the previous page.
        bar->setValue(0);
        QTest::keyClick(area, Qt::Key_PageUp);
        QCOMPARE(window.page(), 1);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // Requests between two steps go down to the lower one, not to the nearest: 29 gives 20 %,
    // although 30 % is closer. Values outside the list end at its limits, so 5 gives 20 % and 1000
    // gives 500 %.
    void zoomSteps_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("selected");
        QTest::newRow("90") << 90 << "90 %";
        QTest::newRow("95") << 95 << "90 %";
        QTest::newRow("1000") << 1000 << "500 %";
        QTest::newRow("29") << 29 << "20 %";
        QTest::newRow("5") << 5 << "20 %";
        QTest::newRow("250") << 250 << "200 %";
    }

    void zoomSteps()
    {
        QFETCH(int, percent);
        QFETCH(QString, selected);
        NCReportPreviewWindowKD window;
        window.setOutput(onePage());
        auto *zoom = window.findChild<TComboBox *>();
        window.setZoomPercent(percent);
        QCOMPARE(zoom->currentText(), selected);
        const auto *container = window.findChild<TReportPageContainer *>();
        // The pages are scaled by the step chosen, not by the percentage asked for: a request for
        // 95 selects 90 % and scales by 0.9.
        QCOMPARE(container->scaleFactor(), zoom->currentValue() / 100.0);
        window.zoom1();
        QCOMPARE(zoom->currentText(), QStringLiteral("100 %"));
        window.zoomPlus();
        QCOMPARE(zoom->currentText(), QStringLiteral("110 %"));
        window.zoomMinus();
        // Two steps down from 110 % pass 100 % and reach 90 %. At 500 %, the last entry, zooming
        // in further changes nothing.
        window.zoomMinus();
        QCOMPARE(zoom->currentText(), QStringLiteral("90 %"));
        window.setZoomPercent(500);
        window.zoomPlus();
        QCOMPARE(zoom->currentText(), QStringLiteral("500 %"));
    }

    // Without a runner the window prints the pages it holds.
    void pdfWithoutRunner()
    {
        NCReportPreviewWindowKD window;
        window.setOutput(scorePages(1));
        const QString pdf = mTemp.filePath("pages.pdf");
        // Holds a single answer, which the first printPDF uses up; the second call below is the
        // cancelled one.
        TReportDialogAnswerer files({pdf});
        TMessageBoxCatcher boxes;
        window.printPDF();
        QCOMPARE(files.titles, QStringList{"Save PDF File"});
        // Nothing has been saved yet, so the proposal starts in the documents folder. Reading with
        // value() gives an empty string instead of an assertion if no dialog was opened.
        QCOMPARE(files.proposed.value(0), documentsPath() + "/report.pdf");
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(TReportPdf::pageCount(pdf), 2);
        const QString text = TReportPdf::text(pdf);
        QVERIFY2(text.contains("Score report") && text.contains("Clara") && text.contains("David, Jr."), qPrintable(text));
        QCOMPARE(window.lastFolder(), mTemp.path());
        QVERIFY(window.isEnabled());

        // The next dialog proposes the folder of the last file; cancelling writes nothing.
        window.printPDF();
        QCOMPARE(files.proposed.value(1), mTemp.path() + "/report.pdf");
        QVERIFY(boxes.seen.isEmpty());
    }

    void pdfFailureWithoutRunnerIsShown()
    {
        NCReportPreviewWindowKD window;
        window.setOutput(scorePages(1));
        // The parent folder does not exist, so the file can't be created. The expected entry joins
        // the box's title and its text with a colon.
        const QString pdf = mTemp.filePath("no-such-folder/pages.pdf");
        TReportDialogAnswerer files({pdf});
        TMessageBoxCatcher boxes;
        window.printPDF();
        QCOMPARE(boxes.seen, QStringList{"Save PDF File: Unable to write PDF file " + pdf});
        QVERIFY(window.isEnabled());
    }

    void printWithoutRunner()
    {
        NCReportPreviewWindowKD window;
        window.setOutput(scorePages(2));
        const QString pdf = mTemp.filePath("printed_pages.pdf");
        // Starts as the opposite of the expected value, so the Portrait check also proves that the
        // hook ran and that the printer was set up before the dialog.
        QPageLayout::Orientation orientation = QPageLayout::Landscape;
        TReportPrinterOutput::setPrintDialog([&](QPrinter &printer, QWidget *) {
            orientation = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPrintRange(QPrinter::PageRange);
            // Picks the two middle pages of four, Class B and Class A 0001; returning true stands
            // for an accepted dialog.
            printer.setFromTo(2, 3);
            return true;
        });
        window.print();
        QCOMPARE(orientation, QPageLayout::Portrait);
        QCOMPARE(TReportPdf::pageCount(pdf), 2);
        const QString text = TReportPdf::text(pdf);
        // "Class B" would also match inside "Class B 0001", so only together with the negative
        // check does it prove that page 2 was printed and page 4 was not.
        QVERIFY2(text.contains("Class B") && text.contains("Class A 0001") && !text.contains("Class B 0001"),
                 qPrintable(text));
    }

    void csvNeedsARunner()
    {
        NCReportPreviewWindowKD window;
        window.setOutput(onePage());
        TReportDialogAnswerer files({mTemp.filePath("never.csv")});
        window.printCSV();
        // An empty list of titles shows that the export stopped before asking for a file name,
        // although an answer was ready.
        QVERIFY(files.titles.isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The moc include below it is
// required because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TstNCReportPreviewWindowKD)
#include "tst_ncreport_preview_window_kd.moc"

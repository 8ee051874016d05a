/*
 * Renders the score report through the PDF, HTML, CSV, preview and printer outputs and checks what
 * each of them produced. TScoreReport from the fixture supplies definition and data, and its run()
 * sends them to a given output. Results are read back by other means: poppler tools for PDF,
 * QTextDocument for HTML and parseCsvLine for CSV. initTestCase writes one PDF that three later
 * tests inspect. Preview pages are compared by the area and amount of their dark pixels, not pixel
 * by pixel, and failed runs must leave an existing file alone.
 */
#include "../report_test_fixture.h"
#include "core/text/csv.h"
#include "report/report.h"
#include "report/report_csv_output.h"
#include "report/report_html_output.h"
#include "report/report_page_container.h"
#include "report/report_pdf_output.h"
#include "report/report_preview_output.h"
#include "report/report_printer_output.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtGui/QTextTable>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>

using namespace TReportTestFixture;

namespace {

// Runs a poppler tool; fails the test when it is missing or fails.
QString popplerOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also ends up here, because waitForFinished() then returns
    // false. The empty text returned makes the caller's search for expected content fail.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << process.errorString() << process.readAllStandardError();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The file's content; empty when it cannot be read.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The formatted detail texts in row order, as both the HTML and the CSV test expect to read them
// back.
QList<QStringList> expectedRows()
{
    QList<QStringList> rows;
    for (const TScoreRow &row : scoreRows())
        rows.append(detailTexts(row));
    return rows;
}

// The smallest rectangle around all dark pixels. It starts as a null rectangle, which a union
// ignores, so a page without ink gives an empty result that callers must check for.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            // Grayscale8 has one byte per pixel, 0 for black and 255 for white. The threshold of
            // 160 leaves out the pale edges of smoothed text, which differ between renderers.
            if (line[x] < 160)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// How many pixels of the image are dark enough to be ink.
int inkPixels(const QImage &image)
{
    int count = 0;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            count += line[x] < 160 ? 1 : 0;
    }
    return count;
}

QString boundsText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class TstReportOutputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfHasItsPaperAndTexts_data();
    void pdfHasItsPaperAndTexts();
    void pdfEmbedsTheShippedFonts();
    void rightAlignedNumbersShareOneEdge();
    void previewPagesMatchThePdf();
    void pageContainerTurnsPages();
    void pageContainerDrawsThePageAsRendered();
    void htmlParsesBackToTheRows();
    void csvParsesBackToTheRows();
    void failedWritesKeepTheExistingFile_data();
    void failedWritesKeepTheExistingFile();
    void printsThroughThePrintDialog();

private:
    // Shared by the tests of this class, so the files they write there need different names.
    QTemporaryDir mDir;
    // Written once in initTestCase and only read afterwards, by the font, alignment and preview
    // tests.
    QString mPdf;
};

void TstReportOutputs::initTestCase()
{
    // Qt Test runs initTestCase first and skips the other tests when it fails, so they can rely on
    // the folder and the PDF.
    QVERIFY(mDir.isValid());
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QFAIL("poppler-utils (pdftotext, pdfinfo, pdffonts, pdftoppm) are needed; see tools/packages.txt");
    mPdf = mDir.filePath("scores.pdf");
    TScoreReport runner;
    QVERIFY(runner.loaded);
    QVERIFY2(runner.report.runToPdf(mPdf), qPrintable(runner.report.lastErrorText()));
}

void TstReportOutputs::pdfHasItsPaperAndTexts_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("pages");

    // Class B starts a new page, which makes two pages on each fixed paper size. Landscape swaps
    // the two lengths.
    QTest::newRow("A4 portrait") << R"(<page size="A4"/>)" << "595 x 842 pts (A4)" << 2;
    QTest::newRow("A4 landscape") << R"(<page size="A4" orientation="landscape"/>)" << "842 x 595 pts (A4)" << 2;
    QTest::newRow("Letter portrait") << R"(<page size="Letter"/>)" << "612 x 792 pts (letter)" << 2;
    QTest::newRow("Letter landscape") << R"(<page size="Letter" orientation="landscape"/>)" << "792 x 612 pts (letter)" << 2;
    // Endless output puts everything on a single page whose height follows the content, so only
    // the width is given.
    QTest::newRow("endless") << R"(<page size="A4" endless="true"/>)" << "595 x " << 1;
}

void TstReportOutputs::pdfHasItsPaperAndTexts()
{
    QFETCH(QString, page);
    QFETCH(QString, size);
    QFETCH(int, pages);

    // The row's name becomes the file name, for example A4_portrait.pdf, which keeps the rows from
    // overwriting each other.
    const QString file = mDir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".pdf");
    TScoreReport runner(scoreDefinition(page));
    TReportPdfOutput output(file);
    QVERIFY2(runner.run(output), qPrintable(runner.report.lastErrorText()));

    const QString info = popplerOutput("pdfinfo", {file});
    // The line break closes the pattern; without it a count of 2 would also match 20.
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+" + QString::number(pages) + "\n")), qPrintable(info));
    // The size contains parentheses, which would form a group in the pattern if they were not
    // escaped.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + QRegularExpression::escape(size))), qPrintable(info));

    const QString text = popplerOutput("pdftotext", {"-layout", file, "-"});
    for (const char *expected : {"Score report", "Term 2", "Term results", "Class A", "Anna", "Intervals", "8.50",
                                 "02.03.2026", "68 s", "Class total", "46.25", "Class B", "David, Jr.",
                                 "Chords \"maj7\"", "43.25", "Rows on page: "})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + " is missing from\n" + text));
    if (pages == 2) {
        // Class B starts the second page.
        const QStringList pageTexts = text.split('\f');
        QVERIFY(pageTexts.at(0).contains("Class A") && !pageTexts.at(0).contains("Class B"));
        QVERIFY(pageTexts.at(1).contains("Class B"));
    }
}

void TstReportOutputs::pdfEmbedsTheShippedFonts()
{
    const QString fonts = popplerOutput("pdffonts", {mPdf});
    // The first two lines of the pdffonts output are the column titles and a row of dashes.
    const QStringList lines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!lines.isEmpty(), qPrintable(fonts));
    QVERIFY2(fonts.contains("LiberationSans") && fonts.contains("LiberationSerif"), qPrintable(fonts));
    for (const QString &line : lines) {
        QVERIFY2(line.contains("Liberation"), qPrintable(line));
        // Columns are counted from the end because the font type may itself contain a space, as in
        // "CID TrueType". The last five are emb, sub, uni and the two numbers of the object ID.
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 5 && columns.at(columns.size() - 5) == "yes", qPrintable(line)); // emb
    }
}

void TstReportOutputs::rightAlignedNumbersShareOneEdge()
{
    // This mode lists each word with its box in points, here for the first page only.
    const QString layout = popplerOutput("pdftotext", {"-bbox-layout", "-f", "1", "-l", "1", mPdf, "-"});
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    QList<double> rightEdges;
    double titleRight = 0;
    for (auto it = word.globalMatch(layout); it.hasNext();) {
        const auto match = it.next();
        const QString text = match.captured(3);
        // Two decimals pick out the marks: 8.50 matches, while 02.03.2026 and the bare numbers do
        // not.
        if (QRegularExpression("^\\d+\\.\\d\\d$").match(text).hasMatch())
            rightEdges.append(match.captured(2).toDouble());
        // "Term 2" arrives as two words, so its right edge is that of the "2". The limit of 400
        // points rules out a 2 further left, and only the first hit counts.
        if (text == "2" && match.captured(1).toDouble() > 400 && titleRight == 0)
            titleRight = match.captured(2).toDouble();
    }
    // Six scores, two best marks and the class total, all against the Score column's right edge.
    QCOMPARE(rightEdges.size(), 9);
    // The column ends at 15 + 75 + 30 = 120 mm from the left edge of the paper, which is 340.2
    // points.
    const double columnRight = (15 + 75 + 30) * 72 / 25.4;
    for (double right : std::as_const(rightEdges))
        QVERIFY2(qAbs(right - columnRight) < 1.0, qPrintable(QString::number(right)));
    // The right-aligned title parameter ends at the page's right margin.
    QVERIFY2(qAbs(titleRight - (15 + 180) * 72 / 25.4) < 1.0, qPrintable(QString::number(titleRight)));
}

void TstReportOutputs::previewPagesMatchThePdf()
{
    TScoreReport runner;
    TReportPreviewOutput preview;
    QVERIFY(runner.run(preview));
    QCOMPARE(preview.pageCount(), 2);
    QCOMPARE(preview.pageSize(0), QPageSize(QPageSize::A4).size(QPageSize::Point));
    QVERIFY(!preview.pageData(1).isEmpty());

    const double dpi = 50;
    const QString prefix = mDir.filePath("page");
    popplerOutput("pdftoppm", {"-r", QString::number(dpi), "-png", mPdf, prefix});
    for (int index = 0; index < 2; ++index) {
        // pdftoppm numbers its files from 1, while the preview counts pages from 0.
        const QImage fromPdf(prefix + QStringLiteral("-%1.png").arg(index + 1));
        QVERIFY(!fromPdf.isNull());
        const QImage fromPreview = preview.renderPage(index, dpi);
        // Page sizes in points rarely give whole pixels, and the two renderers may round them
        // differently.
        QVERIFY(qAbs(fromPdf.width() - fromPreview.width()) <= 1 && qAbs(fromPdf.height() - fromPreview.height()) <= 1);
        const QRect pdfInk = inkBounds(fromPdf);
        const QRect previewInk = inkBounds(fromPreview);
        QVERIFY(!pdfInk.isEmpty());
        // The same geometry: the ink of both pages spans the same area within two pixels.
        QVERIFY2(qAbs(pdfInk.left() - previewInk.left()) <= 2 && qAbs(pdfInk.top() - previewInk.top()) <= 2
                     && qAbs(pdfInk.right() - previewInk.right()) <= 2
                     && qAbs(pdfInk.bottom() - previewInk.bottom()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                                .arg(pdfInk.x()).arg(pdfInk.y()).arg(pdfInk.width()).arg(pdfInk.height())
                                .arg(previewInk.x()).arg(previewInk.y()).arg(previewInk.width()).arg(previewInk.height())));
    }
}

void TstReportOutputs::pageContainerTurnsPages()
{
    TScoreReport runner;
    TReportPreviewOutput preview;
    QVERIFY(runner.run(preview));
    // Declared after the preview, so it is destroyed first and its pointer to the preview stays
    // valid for its whole life.
    TReportPageContainer container;
    container.resize(500, 400);
    container.setOutput(&preview);
    QCOMPARE(container.currentPage(), 1);
    container.setScaleFactor(0.5);
    const QSize half = container.widget()->size();
    container.setScaleFactor(1.0);
    // A gap of twelve pixels on each side does not scale with the page. A page 800 pixels wide
    // gives 424 at half size and 824 at full size, and 824 - 2 * 424 + 24 = 0.
    QVERIFY(qAbs(container.widget()->width() - 2 * half.width() + 24) <= 2);
    container.showPage(2);
    QCOMPARE(container.currentPage(), 2);
    // A number past the last page must not move the view beyond page 2.
    container.showPage(9);
    QCOMPARE(container.currentPage(), 2);
    container.setSinglePage(false);
    // With both pages below each other the widget is taller than two A4 pages. The factor 841
    // instead of 842 leaves room for rounding.
    QVERIFY(container.widget()->height() > 2 * 841 * container.pixelsPerPoint());
    // Grabbing makes the container paint itself, so the view of several pages is drawn at least
    // once.
    QVERIFY(!container.grab().isNull());
}

// The page view shows a page as it is rendered on its own: the page header's texts, drawn
// before the page sets a pen of its own, are as dark there as on the image.
void TstReportOutputs::pageContainerDrawsThePageAsRendered()
{
    TScoreReport runner;
    TReportPreviewOutput preview;
    QVERIFY(runner.run(preview));
    TReportPageContainer container;
    container.resize(900, 1200);
    container.setOutput(&preview);
    const QImage drawn = container.widget()->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    // On a screen with a device pixel ratio of 2 the grabbed image has twice the pixels, so the
    // page is rendered at the matching resolution.
    const QImage rendered = preview.renderPage(0, container.logicalDpiX() * ratio);
    // The view puts the page a gap of twelve pixels from its top left corner.
    const QImage page = drawn.copy(QRect((QPointF(12, 12) * ratio).toPoint(), rendered.size()));
    const QRect drawnInk = inkBounds(page);
    const QRect renderedInk = inkBounds(rendered);
    QVERIFY(!renderedInk.isEmpty());
    QVERIFY2(qAbs(drawnInk.left() - renderedInk.left()) <= 2 && qAbs(drawnInk.top() - renderedInk.top()) <= 2
                 && qAbs(drawnInk.right() - renderedInk.right()) <= 2
                 && qAbs(drawnInk.bottom() - renderedInk.bottom()) <= 2,
             qPrintable(boundsText(drawnInk) + " against " + boundsText(renderedInk)));
    const int drawnCount = inkPixels(page);
    const int renderedCount = inkPixels(rendered);
    // The counts may differ by at most one fiftieth, or 2 percent: 10000 ink pixels allow a
    // difference of 200. Text drawn too pale drops below the threshold and shows up here even when
    // the bounds still agree.
    QVERIFY2(qAbs(drawnCount - renderedCount) * 50 <= renderedCount,
             qPrintable(QStringLiteral("%1 ink pixels against %2").arg(drawnCount).arg(renderedCount)));
}

void TstReportOutputs::htmlParsesBackToTheRows()
{
    const QString file = mDir.filePath("scores.html");
    TScoreReport runner;
    TReportHtmlOutput output(file);
    QVERIFY2(runner.run(output), qPrintable(runner.report.lastErrorText()));
    const QString html = QString::fromUtf8(fileBytes(file));
    // The file must hold exactly what the output object reports, so the checks below apply to
    // both.
    QCOMPARE(html, output.html());

    // No scripts and no outside addresses: images travel as data: addresses.
    QVERIFY(!html.contains("<script", Qt::CaseInsensitive));
    QVERIFY(!html.contains("href=", Qt::CaseInsensitive));
    const QRegularExpression source(R"(src=\"([^\"]*)\")");
    int images = 0;
    // The loop header counts the images while the body advances the iterator, so each source is
    // checked once.
    for (auto it = source.globalMatch(html); it.hasNext(); ++images)
        QVERIFY(it.next().captured(1).startsWith("data:image/png;base64,"));
    QCOMPARE(images, 1);

    QTextDocument document;
    document.setHtml(html);
    QList<QStringList> rows;
    int tables = 0;
    // Child frames come in document order, which keeps the collected rows in report order.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        ++tables;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
                // Selecting from the first to the last position of the cell yields its whole text.
                cursor.setPosition(table->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
                cells.append(cursor.selectedText());
            }
            rows.append(cells);
        }
    }
    // One table per student, whose group header and footer stand between them.
    QCOMPARE(tables, 4);
    // The tables hold detail rows and nothing else: a heading row inside one of them would break
    // this comparison.
    QCOMPARE(rows, expectedRows());
    const QString plain = document.toPlainText();
    QVERIFY(plain.contains("Score report") && plain.contains("Class total  46.25") && plain.contains("Term results"));
}

void TstReportOutputs::csvParsesBackToTheRows()
{
    const QString file = mDir.filePath("scores.csv");
    TScoreReport runner;
    TReportCsvOutput output(file);
    QVERIFY2(runner.run(output), qPrintable(runner.report.lastErrorText()));
    // Splitting at line breaks works because the score rows contain none inside a field. One line
    // more than there are rows is expected, for the column titles.
    const QStringList lines = QString::fromUtf8(fileBytes(file)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), scoreRows().size() + 1);
    QCOMPARE(parseCsvLine(lines.at(0)), QStringList({"Test", "Score", "Taken", "Time"}));
    QList<QStringList> rows;
    for (const QString &line : lines.mid(1))
        rows.append(parseCsvLine(line));
    QCOMPARE(rows, expectedRows());
}

void TstReportOutputs::failedWritesKeepTheExistingFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("csv") << "csv";
}

void TstReportOutputs::failedWritesKeepTheExistingFile()
{
    QFETCH(QString, kind);

    // A folder of its own, so the listing below shows exactly what a failed run leaves behind.
    QTemporaryDir dir;
    const QString file = dir.filePath("existing." + kind);
    {
        // The inner block closes the file, so its content is on disk before the report runs.
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("the previous report");
    }
    // The return type is spelled out because the two branches create different classes.
    const auto makeOutput = [&kind](const QString &name) -> std::unique_ptr<TReportOutput> {
        if (kind == "pdf")
            return std::make_unique<TReportPdfOutput>(name);
        return std::make_unique<TReportCsvOutput>(name);
    };

    // Cancelled while painting the second page.
    TScoreReport runner;
    int seen = 0;
    // The counter cancels at the fourth progress signal, after output has begun, so the run has
    // something to discard.
    connect(&runner.report, &TReport::pageProgress, &runner.report, [&] {
        if (++seen == 4)
            runner.report.cancel();
    });
    auto output = makeOutput(file);
    QVERIFY(!runner.run(*output));
    QVERIFY(runner.report.hasError());
    QCOMPARE(fileBytes(file), QByteArray("the previous report"));
    // The output object still exists here. A temporary file must therefore be gone when the run
    // ends, not only when the output is destroyed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"existing." + kind}));

    // A folder that does not exist.
    disconnect(&runner.report, nullptr, &runner.report, nullptr);
    const QString missing = dir.filePath("missing/scores." + kind);
    output = makeOutput(missing);
    QVERIFY(!runner.run(*output));
    // The same report runs again after a cancel, and its error must now describe the new failure.
    QCOMPARE(runner.report.lastErrorText(), QStringLiteral("Unable to open output file %1").arg(missing));
}

void TstReportOutputs::printsThroughThePrintDialog()
{
    const QString file = mDir.filePath("printed.pdf");
    int asked = 0;
    // Stands in for the dialog and sends the printer's output to a PDF file, so no real printer is
    // needed. It accepts the first call and declines later ones.
    TReportPrinterOutput::setPrintDialog([&](QPrinter &printer, QWidget *) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return asked == 1;
    });
    TScoreReport runner;
    QVERIFY2(runner.report.runToPrinter(1, true, nullptr), qPrintable(runner.report.lastErrorText()));
    QCOMPARE(asked, 1);
    QVERIFY(popplerOutput("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+2\n")));
    const QString text = popplerOutput("pdftotext", {file, "-"});
    QVERIFY(text.contains("Class total") && text.contains("David, Jr."));

    // A closed dialog prints nothing and is no error.
    QFile::remove(file);
    QVERIFY(!runner.report.runToPrinter(1, true, nullptr));
    QVERIFY(!runner.report.hasError());
    QVERIFY(!QFile::exists(file));
    // The function refers to local variables of this test, so it must not stay installed after
    // they are gone.
    TReportPrinterOutput::setPrintDialog({});
}

// The page container is a widget and needs a full QApplication, which this macro creates.
QTEST_MAIN(TstReportOutputs)
#include "tst_report_outputs.moc"

/*
 * Runs one fixed report definition over one generated table and sends it to different outputs. The
 * preview, PDF and page-turn benchmarks go through runReport, which builds a new report each time
 * and differs only in the output it is given. The table behind rows() is shared by all of them and
 * by the HTML peer, so the figures compare the same data.
 */
#include "report/report.h"
#include "report/report_page_container.h"
#include "report/report_pdf_output.h"
#include "report/report_preview_output.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPdfWriter>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

// A grouped report of 10,000 rows (50 classes of 10 students with 20 results each) makes
// about 200 A4 pages. The report runs on the GUI thread while the user waits: both passes
// into the preview, the PDF file, and turning a preview page are measured. The peer is the
// same rows as an HTML table in a QTextDocument printed to a QPdfWriter.

namespace {

constexpr int rowCount = 10000;

// Widths fill the 180 mm that A4 leaves between two margins of 15. A class takes 8 + 10 * 6 + 200
// * 4.5 + 7 = 975 mm, so 50 classes need 48750; with 267 - 10 - 7 = 250 mm of body per page that
// is about 195 pages. The seconds field is an expression, so each detail row also costs an
// evaluation, and the page footer prints a total that is not known while the first pages are being
// laid out.
const char definition[] = R"(<report version="1" name="Bench">
  <page size="A4" margins="15"/>
  <datasource id="rows" type="model"/>
  <variable id="classTotal" function="sum" column="SCORE" reset="group" group="Class"/>
  <pageheader height="10">
    <label x="0" y="0" width="100" height="6" bold="true"><text>Score report</text></label>
    <line x1="0" y1="8" x2="180" y2="8"/>
  </pageheader>
  <body datasource="rows">
    <group id="Class" key="CLASS_NAME">
      <header height="8"><field x="0" y="0" width="120" height="8" value="CLASS_NAME" bold="true"/></header>
      <group id="Student" key="STUDENT">
        <header height="6"><field x="5" y="0" width="100" height="6" value="STUDENT" italic="true"/></header>
        <detail height="4.5">
          <field x="10" y="0" width="60" height="4.5" value="TEST_NAME"/>
          <field x="75" y="0" width="30" height="4.5" value="SCORE" type="number" decimals="2" align="right"/>
          <field x="145" y="0" width="35" height="4.5" source="expression">row.SECONDS + " s"</field>
        </detail>
      </group>
      <footer height="7">
        <label x="10" y="0" width="60" height="7"><text>Class total</text></label>
        <field x="75" y="0" width="30" height="7" source="variable" value="classTotal" type="number" decimals="2" align="right"/>
      </footer>
    </group>
  </body>
  <pagefooter height="7">
    <field x="150" y="1" width="15" height="6" source="system" value="pageno" align="right"/>
    <field x="165" y="1" width="15" height="6" source="system" value="pagecount" align="right"/>
  </pagefooter>
</report>)";

// Built on the first call and reused afterwards. The model is deliberately kept on the heap
// without a delete, so it is not torn down after the QApplication of main has gone.
QStandardItemModel &rows()
{
    static QStandardItemModel *model = [] {
        auto *m = new QStandardItemModel(0, 5);
        m->setHorizontalHeaderLabels({"CLASS_NAME", "STUDENT", "TEST_NAME", "SCORE", "SECONDS"});
        static const char *const tests[] = {"Intervals", "Scales", "Chords", "Rhythm", "Key signatures"};
        // Rows come out already ordered by class and student, so each group key forms one unbroken
        // run. Row 4321 is Class 22, Student 217, Scales, with score 877 / 100 = 8.77 and 30 + 321
        // = 351 seconds.
        for (int i = 0; i < rowCount; ++i) {
            QList<QStandardItem *> items;
            items << new QStandardItem(QStringLiteral("Class %1").arg(i / 200 + 1))
                  << new QStandardItem(QStringLiteral("Student %1").arg(i / 20 + 1))
                  << new QStandardItem(QString::fromLatin1(tests[i % 5]));
            auto *score = new QStandardItem;
            // Stored through setData as a number, not as text, so that the sum variable and the
            // decimals formatting get a numeric value.
            score->setData((i * 37 % 1000) / 100.0, Qt::DisplayRole);
            auto *seconds = new QStandardItem;
            seconds->setData(30 + i % 500, Qt::DisplayRole);
            items << score << seconds;
            m->appendRow(items);
        }
        return m;
    }();
    return *model;
}

// Linux gives ru_maxrss in kilobytes, hence the division. It is the high-water mark of the whole
// process and does not fall again, so a benchmark's figure also covers the ones run before it;
// filter to a single benchmark to see its own peak.
void setPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

// Returns false if the definition does not load, leaving pages untouched; otherwise pages receives
// the last number that pageProgress reported, even when the run itself fails.
bool runReport(TReportOutput &output, int *pages = nullptr)
{
    TReport report;
    if (!report.loadFromXml(QString::fromUtf8(definition)))
        return false;
    report.setItemModel("rows", &rows());
    report.setOutput(&output);
    int last = 0;
    QObject::connect(&report, &TReport::pageProgress, [&last](int page) { last = page; });
    const bool ok = report.run();
    if (pages)
        *pages = last;
    return ok;
}

// Both passes into the preview output (pages kept as serialised pictures).
void BM_BothPassesToPreview(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        TReportPreviewOutput output;
        if (!runReport(output, &pages))
            state.SkipWithError("The report failed");
    }
    state.counters["pages"] = pages;
    setPeakMemory(state);
}
BENCHMARK(BM_BothPassesToPreview)->Unit(benchmark::kMillisecond)->MinTime(3);

// Both passes into a PDF file.
void BM_PdfFile(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        // Constructed and destroyed inside the iteration, so finishing the output is timed too;
        // every iteration uses the same file name.
        TReportPdfOutput output(dir.filePath("bench.pdf"));
        if (!runReport(output))
            state.SkipWithError("The report failed");
    }
    setPeakMemory(state);
}
BENCHMARK(BM_PdfFile)->Unit(benchmark::kMillisecond)->MinTime(3);

// Turning to the next page of the preview window at 100 % on the screen.
void BM_PreviewPageTurn(benchmark::State &state)
{
    TReportPreviewOutput output;
    if (!runReport(output)) {
        state.SkipWithError("The report failed");
        return;
    }
    TReportPageContainer container;
    container.resize(900, 1000);
    container.setOutput(&output);
    container.show();
    // Handles the events that show() queued, so that they do not fall into the first timed page
    // turn.
    QCoreApplication::processEvents();
    int page = 1;
    for (auto _ : state) {
        // Pages count from 1 and wrap around: with 195 pages, 194 leads to 195 and 195 back to 1.
        page = page % output.pageCount() + 1;
        container.showPage(page);
        // repaint() paints at once, whereas update() would only queue the work and leave it
        // outside the measurement.
        container.viewport()->repaint();
        container.widget()->repaint();
    }
}
BENCHMARK(BM_PreviewPageTurn)->Unit(benchmark::kMillisecond);

// The peer: the same rows as a QTextDocument HTML table printed to a PDF writer.
void BM_PeerHtmlTableToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    // The HTML text is put together once, untimed; the loop measures parsing, layout and printing.
    QString html = QStringLiteral("<table>");
    QStandardItemModel &model = rows();
    for (int row = 0; row < model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < model.columnCount(); ++column)
            html += QStringLiteral("<td>") + model.index(row, column).data().toString().toHtmlEscaped()
                    + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath("peer.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    setPeakMemory(state);
}
BENCHMARK(BM_PeerHtmlTableToPdf)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    // A platform already set in the environment wins, so the page turn can be measured on a real
    // screen. This has to precede the QApplication, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

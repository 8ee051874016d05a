#include "notation/widget/notation_widget.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/lesson_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// A lesson page of 20 embedded objects between paragraphs, from loadUrl until the page with
// its objects placed is painted once. BM_LessonPageWithObjects uses plain painted panels,
// so it measures the page's own cost: reading, cutting out the elements, the text layout and
// placing the widgets. BM_LessonPageWithNotation embeds real scores, each reading its own
// notation file. The short delay before placed objects are shown is left out: the objects
// are shown at once. Target: under 300 ms.

namespace {

class TPanelObject : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Four bars of a two-part cadence, the usual size of a lesson example.
const char kExample[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<notation version="2">
    <bars><bar/><bar/><bar/><bar bar-line-type="Single"/></bars>
    <parts>
        <part>
            <measure><voice midiplay="X1L4O6EFGA"/></measure>
            <measure><voice midiplay="X1L4O6GFED"/></measure>
            <measure><voice midiplay="X1L2O6CD"/></measure>
            <measure><voice midiplay="X1L1O6C"/></measure>
        </part>
        <part clef-type="Bass">
            <measure clef-type="Bass"><voice midiplay="X1L4O4CDEF"/></measure>
            <measure><voice midiplay="X1L4O4EDCO3B"/></measure>
            <measure><voice midiplay="X1L2O4FG"/></measure>
            <measure><voice midiplay="X1L1O4C"/></measure>
        </part>
    </parts>
</notation>
)";

QString writePage(const QTemporaryDir &folder, const QString &type)
{
    QString html = QStringLiteral("<html><body><h1>Intervals</h1>");
    for (int i = 0; i < 20; ++i) {
        html += QStringLiteral("<p>Example %1: listen to the [[duration duration=4 plural]] and name the interval.</p>"
                               "<p><object type=\"%2\" data=\"example%1.kdml\" width=\"400\" height=\"120\">"
                               "</object></p>")
                    .arg(i + 1)
                    .arg(type);
        QFile example(folder.filePath(QStringLiteral("example%1.kdml").arg(i + 1)));
        if (!example.open(QIODevice::WriteOnly))
            return QString();
        example.write(kExample);
    }
    html += QStringLiteral("</body></html>");
    const QString path = folder.filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(html.toUtf8());
    return path;
}

} // namespace

static void BM_LessonPageWithObjects(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = writePage(folder, QStringLiteral("bench_panel"));
    if (path.isEmpty()) {
        state.SkipWithError("the page cannot be written");
        return;
    }
    TLessonObjectFactory::registerCreator(QStringLiteral("bench_panel"),
                                          [](const TLessonObjectRequest &request) -> QWidget * {
                                              return new TPanelObject(request.parent);
                                          });
    TLessonWidget widget;
    widget.resize(800, 600);
    widget.show();
    const QString url = QStringLiteral("file://") + QDir::fromNativeSeparators(path);
    for (auto _ : state) {
        widget.loadUrl(url);
        benchmark::DoNotOptimize(widget.grab());
    }
    TLessonObjectFactory::unregisterCreator(QStringLiteral("bench_panel"));
}
BENCHMARK(BM_LessonPageWithObjects)->Unit(benchmark::kMillisecond);

static void BM_LessonPageWithNotation(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = writePage(folder, QStringLiteral("notation"));
    if (path.isEmpty()) {
        state.SkipWithError("the page cannot be written");
        return;
    }
    TLessonWidget widget;
    widget.resize(800, 600);
    widget.show();
    const QString url = QStringLiteral("file://") + QDir::fromNativeSeparators(path);
    for (auto _ : state) {
        widget.loadUrl(url);
        // The first paint lays the page out and places the scores; they then show.
        benchmark::DoNotOptimize(widget.grab());
        widget.objectHandler()->showObjects();
        benchmark::DoNotOptimize(widget.grab());
    }
    const auto &objects = widget.objectHandler()->objects();
    const auto *first = objects.empty() ? nullptr : qobject_cast<const TNotation *>(objects.front().widget.data());
    if (objects.size() != 20 || !first || first->PartCount() != 2)
        state.SkipWithError("the scores were not read");
}
BENCHMARK(BM_LessonPageWithNotation)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

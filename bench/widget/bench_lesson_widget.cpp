#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/lesson_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// A lesson page of 20 embedded objects between paragraphs, from loadUrl until the page with
// its objects placed is painted once. The objects are plain painted panels standing in for
// the notation widgets, so this measures the page's own cost: reading, cutting out the
// elements, the text layout and placing the widgets. Target: well under 300 ms.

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

QString writePage(const QTemporaryDir &folder)
{
    QString html = QStringLiteral("<html><body><h1>Intervals</h1>");
    for (int i = 0; i < 20; ++i) {
        html += QStringLiteral("<p>Example %1: listen to the [[duration duration=4 plural]] and name the interval.</p>"
                               "<p><object type=\"bench_panel\" data=\"example%1.kdml\" width=\"400\" height=\"120\">"
                               "</object></p>")
                    .arg(i + 1);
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
    const QString path = writePage(folder);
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

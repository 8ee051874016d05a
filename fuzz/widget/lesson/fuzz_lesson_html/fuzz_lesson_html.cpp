// Lesson texts as the lesson widget takes them: the first byte chooses the road, the rest is
// the text. A course entry's text, a school message or instructions (showHtml), or an
// instruction page carried in its address ("data:"); each laid out and painted as the browser
// paints it, and printed on every other input. Only the lesson widget's own object type
// ("notation") makes widgets here; the registered objects have a harness of their own.

#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"

#include <QtCore/QBuffer>
#include <QtCore/QLoggingCategory>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

namespace {

QApplication *application = nullptr;
TLessonWidget *lessonWidget = nullptr;

// Lays the page out and paints the part of it that shows, which places the object widgets.
void paintPage(TLessonWidget &widget)
{
    TextBrowser *browser = widget.browser();
    browser->document()->size();
    QImage image(browser->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    browser->viewport()->render(&image);
}

void printPage(TLessonWidget &widget)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    widget.printPage(&writer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_lesson_html";
    static char *argv[] = {name, nullptr};
    // Lives as long as the process: destroyed at exit, it would outlive Qt's own statics.
    application = new QApplication(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    lessonWidget = new TLessonWidget;
    lessonWidget->resize(640, 480);
    lessonWidget->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t road = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    lessonWidget->setTerminology(road % 3);
    if (road & 0x10)
        lessonWidget->loadUrl(QStringLiteral("data:") + text);
    else
        lessonWidget->showHtml(text);
    paintPage(*lessonWidget);
    if (road & 0x20)
        printPage(*lessonWidget);
    // The object widgets of the page before go with deleteLater; their show runs from a timer.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// Lesson texts as the lesson widget takes them: the first byte chooses the road, the rest is
// the text. A course entry's text, a school message or instructions (showHtml), or an
// instruction page carried in its address ("data:"); each laid out and painted as the browser
// paints it, and printed on every other input. Only the lesson widget's own object type
// ("notation") makes widgets here; the registered objects have a harness of their own.

#include "../lesson_page_p.h"
#include "fuzz_start.h"
#include "widget/lesson/lesson_widget.h"

#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

namespace {

TLessonWidget *lessonWidget = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start<QApplication>("fuzz_lesson_html", kdfuzz::TQuiet::DebugAndWarnings);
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
    kdfuzz::paintPage(*lessonWidget);
    if (road & 0x20)
        kdfuzz::printPage(*lessonWidget);
    // The object widgets of the page before go with deleteLater; their show runs from a timer.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

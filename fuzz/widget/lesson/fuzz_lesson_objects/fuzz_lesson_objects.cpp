// Lesson pages read from a local file, as the lesson widget reads the pages a user opens:
// the bytes are the page (the first one chooses the rhythm terminology). Every object type
// the program registers at start-up is registered; each object element becomes its widget,
// configured from the element's attributes, and notation objects read the supplied notation
// files beside the page ("../notation/<file>"). The page is laid out and painted, which
// places the widgets, and printed on every other input.

#include "../lesson_page_p.h"
#include "fuzz_start.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>

namespace {

TLessonWidget *lessonWidget = nullptr;
QTemporaryDir *pages = nullptr;
QString pagePath;

// A lesson folder of one language as the packs hold it: pages in html/, scores in notation/.
bool makeLessonFolder()
{
    // Removed at exit, which needs no application.
    static QTemporaryDir temporary;
    pages = &temporary;
    const QDir root(pages->path());
    if (!pages->isValid() || !root.mkpath(QStringLiteral("en-US/html")) || !root.mkpath(QStringLiteral("en-US/notation")))
        return false;
    const QDir supplied(QStringLiteral(KD_LESSON_NOTATION_DIR));
    for (const QString &name : supplied.entryList(QDir::Files)) {
        if (!QFile::copy(supplied.filePath(name), root.filePath(QStringLiteral("en-US/notation/") + name)))
            return false;
    }
    pagePath = root.filePath(QStringLiteral("en-US/html/page.html"));
    return true;
}

bool writePage(const uint8_t *data, size_t size)
{
    QFile file(pagePath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start<QApplication>("fuzz_lesson_objects", kdfuzz::TQuiet::DebugAndWarnings);
    registerLessonObjects();
    if (!makeLessonFolder())
        qFatal("fuzz_lesson_objects: cannot make the lesson folder");
    lessonWidget = new TLessonWidget;
    lessonWidget->resize(800, 600);
    lessonWidget->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (!writePage(data + 1, size - 1))
        qFatal("fuzz_lesson_objects: cannot write the page");
    lessonWidget->setTerminology(data[0] % 3);
    lessonWidget->loadUrl(QStringLiteral("file://") + pagePath);
    kdfuzz::paintPage(*lessonWidget);
    if (data[0] & 0x20)
        kdfuzz::printPage(*lessonWidget);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

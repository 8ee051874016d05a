#pragma once

// What the lesson harnesses share: the page shown laid out and painted as the browser paints
// it (which places the object widgets), and printed.

#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>

namespace kdfuzz {

// Lays the page out and paints the part of it that shows, which places the object widgets.
inline void paintPage(TLessonWidget &widget)
{
    TextBrowser *browser = widget.browser();
    browser->document()->size();
    QImage image(browser->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    browser->viewport()->render(&image);
}

inline void printPage(TLessonWidget &widget)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    widget.printPage(&writer);
}

} // namespace kdfuzz

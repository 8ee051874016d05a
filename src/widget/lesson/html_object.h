#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

// One object element of a lesson page: what the element says, and the widget that stands
// in its place in the text. Destroying it schedules the widget's deletion.
struct HtmlObject {
    HtmlObject() = default;
    HtmlObject(const HtmlObject &) = delete;
    HtmlObject &operator=(const HtmlObject &) = delete;
    HtmlObject(HtmlObject &&) = default;
    HtmlObject &operator=(HtmlObject &&) = default;
    ~HtmlObject();

    // Attributes other than type, data, width, height and class, in reverse order of the
    // element.
    QStringList names;
    QStringList values;
    QRect placedRect;
    int position = -1;
    bool needsShow = false;
    QPointer<QWidget> widget;
    QString type;
    QString data;
    int height = 0;
    int width = 0;
};

// The attribute text of an element cut at blanks outside double quotes; the quotes stay
// in the tokens and empty tokens are dropped.
QStringList splitObjectAttributes(const QString &text);
// Reads the simplified text between "<object " and "</object>" into the object; false when
// it holds no attribute. A width or height above 10000 is cut to 10000.
bool parseObjectElement(const QString &text, HtmlObject &object);

#pragma once

#include "widget/lesson/html_object.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QTextObjectInterface>

#include <vector>

class QTextEdit;
class QPagedPaintDevice;
class TLessonWidget;

// Cuts the object elements out of a page, leaves numbered placeholders, and after the text
// is set puts an object character with the object's widget in each placeholder's place.
// Widgets are moved where the layout draws their character and shown in one batch after.
class HtmlObjectHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The object type of the characters that stand for embedded objects.
    static constexpr int ObjectFormat = QTextFormat::UserObject + 1;

    explicit HtmlObjectHandler(QTextEdit *textEdit);

    // The HTML with every parsed object element replaced by "[[object<index>]]".
    QString replaceObjects(const QString &html);
    // Called right after the browser received the HTML of replaceObjects.
    void insertObjects(TLessonWidget *lessonWidget);

    const std::vector<HtmlObject> &objects() const { return mObjects; }

    // Prints the document with the object widgets rendered in place.
    void printDocument(QPagedPaintDevice *device);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

public Q_SLOTS:
    void showObjects();

private:
    HtmlObject *objectAt(int position);
    void printObject(QPainter *painter, const QRectF &rect, const HtmlObject &object);

    QPointer<QTextEdit> mTextEdit;
    std::vector<HtmlObject> mObjects;
    bool mPrinting = false;
    bool mShowPending = false;
};

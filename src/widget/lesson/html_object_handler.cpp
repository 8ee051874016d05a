/*
 * Carries embedded objects from the HTML of a page to live widgets in the text edit.
 * replaceObjects must run first, then the text edit receives its result, then insertObjects turns
 * the placeholders into object characters and records their positions. From then on the layout
 * asks intrinsicSize for the space and calls drawObject to place or print, and both find the
 * object by that position.
 */
#include "widget/lesson/html_object_handler.h"

#include "widget/forms/dpi_scale.h"
#include "widget/lesson/lesson_log_p.h"
#include "widget/lesson/lesson_widget.h"

#include <QtCore/QTimer>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

const QLatin1String kObjectStart("<object ");
const QLatin1String kObjectEnd("</object>");
constexpr int kShowDelayMs = 10;
constexpr qreal kPrintMargin = 50;

QString placeholder(qsizetype index)
{
    // The closing brackets keep a search for object 1 from matching the start of object 10.
    return QStringLiteral("[[object%1]]").arg(index);
}

} // namespace

HtmlObjectHandler::HtmlObjectHandler(QTextEdit *textEdit)
    : QObject(textEdit)
    , mTextEdit(textEdit)
{
}

QString HtmlObjectHandler::replaceObjects(const QString &html)
{
    // Dropping the previous page's objects also schedules the deletion of their widgets.
    mObjects.clear();
    QString text = html;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(kObjectStart, from);
        if (start < 0)
            break;
        const qsizetype attributes = start + kObjectStart.size();
        const qsizetype end = text.indexOf(kObjectEnd, attributes);
        if (end < 0)
            break;
        HtmlObject object;
        const bool parsed = parseObjectElement(text.mid(attributes, end - attributes).simplified(), object);
        // The number is the index that push_back gives the object below, which is how
        // insertObjects finds its placeholder again. An element without attributes is cut out and
        // takes no number.
        const QString replacement = parsed ? placeholder(qsizetype(mObjects.size())) : QString();
        text.replace(start, end + kObjectEnd.size() - start, replacement);
        if (parsed)
            mObjects.push_back(std::move(object));
        // Continues behind the replacement, since the text has changed length and end no longer
        // fits it.
        from = start + replacement.size();
    }
    return text;
}

void HtmlObjectHandler::insertObjects(TLessonWidget *lessonWidget)
{
    if (!mTextEdit)
        return;
    QTextDocument *document = mTextEdit->document();
    const QString pageUrl = document->metaInformation(QTextDocument::DocumentUrl);
    const double scale = dpiScaleForDevice(mTextEdit);
    QTextCharFormat objectFormat;
    objectFormat.setObjectType(ObjectFormat);
    for (size_t index = 0; index < mObjects.size(); ++index) {
        HtmlObject &object = mObjects[index];
        if (object.width <= 0 || object.height <= 0)
            continue;
        QTextCursor cursor = document->find(placeholder(qsizetype(index)));
        if (cursor.isNull())
            continue;
        QWidget *widget = lessonWidget
            ? lessonWidget->createObjectWidget(object.type, object.data, pageUrl, object.names, object.values)
            : nullptr;
        if (widget) {
            // Uses the same scale as intrinsicSize, so widget and reserved space agree: 100 by 40
            // at a scale of 1.5 becomes 150 by 60.
            widget->setFixedSize(int(std::lround(object.width * scale)), int(std::lround(object.height * scale)));
            widget->hide();
        }
        cursor.removeSelectedText();
        object.widget = widget;
        // Read after the placeholder is gone, when the cursor stands where the object character
        // will go, and stored before the insertion, during which the layout can already ask
        // intrinsicSize for this position.
        object.position = cursor.position();
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat);
    }
}

HtmlObject *HtmlObjectHandler::objectAt(int position)
{
    for (HtmlObject &object : mObjects) {
        if (object.position == position)
            return &object;
    }
    return nullptr;
}

QSizeF HtmlObjectHandler::intrinsicSize(QTextDocument *, int position, const QTextFormat &)
{
    const HtmlObject *object = objectAt(position);
    if (!object)
        return QSizeF();
    const double scale = mTextEdit ? dpiScaleForDevice(mTextEdit) : 1.0;
    return QSizeF(object->width * scale, object->height * scale);
}

void HtmlObjectHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int position,
                                   const QTextFormat &)
{
    HtmlObject *object = objectAt(position);
    if (mPrinting) {
        if (object)
            printObject(painter, rect, *object);
        return;
    }
    if (!object || !object->widget)
        return;
    const QRect placed = rect.toRect();
    // Repaints with an unchanged rectangle end here and do not move the widget again.
    if (placed == object->placedRect)
        return;
    object->placedRect = placed;
    object->widget->setGeometry(placed);
    object->needsShow = true;
    // Showing a widget is put off because this runs during painting; the flag lets one timer serve
    // all objects placed until it fires.
    if (!mShowPending) {
        mShowPending = true;
        QTimer::singleShot(kShowDelayMs, this, &HtmlObjectHandler::showObjects);
    }
}

void HtmlObjectHandler::showObjects()
{
    for (HtmlObject &object : mObjects) {
        if (object.needsShow && object.widget)
            object.widget->show();
        object.needsShow = false;
    }
    mShowPending = false;
}

void HtmlObjectHandler::printObject(QPainter *painter, const QRectF &rect, const HtmlObject &object)
{
    painter->save();
    if (object.widget) {
        QRectF target = rect;
        const qreal available = painter->clipBoundingRect().width() - kPrintMargin;
        const int widgetWidth = object.widget->width();
        // With 600 available, a widget 800 wide gets the factor 0.75. The target is divided by it,
        // so a corner at (60, 300) becomes (80, 400), which the scaled painter maps back to (60,
        // 300).
        if (widgetWidth > 0 && widgetWidth > available && available > 0) {
            const qreal factor = available / widgetWidth;
            qCDebug(lcLessonWidget) << "scaling by" << qRound(factor * 100) << "%";
            painter->scale(factor, factor);
            target = QRectF(target.topLeft() / factor, target.bottomRight() / factor);
        }
        object.widget->render(painter, target.topLeft().toPoint(),
                              QRegion(0, 0, qRound(target.width()), qRound(target.height())),
                              QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter->restore();
}

void HtmlObjectHandler::printDocument(QPagedPaintDevice *device)
{
    if (!mTextEdit)
        return;
    // Printing calls drawObject too; without the flag it would move the widgets on the screen to
    // their places on paper.
    mPrinting = true;
    mTextEdit->document()->print(device);
    mPrinting = false;
}

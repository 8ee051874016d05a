/*
 * Catches the split and join keys in event() before the base class can treat them as ordinary
 * typing, and passes everything else on. groupKey edits through a text cursor, and sizeFromSample
 * measures a throwaway editor once the widget is polished, which gives both size hints their
 * value.
 */
#include "notation/controls/beam_grouping_text_edit.h"

#include "widget/forms/dpi_scale.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>

#include <cmath>

namespace {

const QChar Space = QLatin1Char(' ');

} // namespace

TBeamGroupingTextEdit::TBeamGroupingTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

bool TBeamGroupingTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && groupKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Polish)
        sizeFromSample();
    return handled;
}

bool TBeamGroupingTextEdit::groupKey(const QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Delete && key != Qt::Key_Backspace)
        return false;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return false;
    const QString text = cursor.block().text();
    const int position = cursor.positionInBlock();
    // Both neighbours must exist, so a group can't be split off at either end: in "QQQ QQQ" (7
    // characters) only positions 1 to 6 pass.
    if (position <= 0 || position >= text.size())
        return false;
    const bool spaceAt = text.at(position) == Space;
    const bool spaceBefore = text.at(position - 1) == Space;
    // The text cursor edits the document whatever the read-only setting.
    if (key == Qt::Key_Space && !spaceAt && !spaceBefore)
        cursor.insertText(QString(Space));
    else if (key == Qt::Key_Delete && spaceAt)
        cursor.deleteChar();
    else if (key == Qt::Key_Backspace && spaceBefore)
        cursor.deletePreviousChar();
    else
        return false;
    setTextCursor(cursor);
    return true;
}

QSize TBeamGroupingTextEdit::minimumSizeHint() const
{
    return mSize;
}

QSize TBeamGroupingTextEdit::sizeHint() const
{
    return mSize;
}

void TBeamGroupingTextEdit::sizeFromSample()
{
    auto *sample = new QPlainTextEdit(parentWidget());
    sample->setPlainText(QStringLiteral("QQQQQQ QQQQQQ"));
    sample->ensurePolished();
    sample->adjustSize();
    const QSizeF documentSize = sample->document()->size();
    const double scale = dpiScaleForDevice(this);
    // The floor at a scale of 1.5 is 2 by 30. It matters for the height, because a plain text
    // document reports its height in lines, not pixels.
    const QSize least(int(std::round(1 * scale)), int(std::round(20 * scale)));
    mSize = QSize(int(std::round(documentSize.width())), int(std::round(documentSize.height()))).expandedTo(least);
    sample->hide();
    sample->deleteLater();
}

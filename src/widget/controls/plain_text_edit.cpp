/*
 * Answers both size hints with a fixed 20 by 20; the scroll area's own hint is computed only for
 * the debug log.
 */
#include "widget/controls/plain_text_edit.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlainTextEdit, "kd.widget.plain_text_edit")

TPlainTextEdit::TPlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

QSize TPlainTextEdit::minimumSizeHint() const
{
    // The content-based hint is still worth seeing when a layout looks wrong.
    const QSize hint = QAbstractScrollArea::minimumSizeHint();
    if (lcPlainTextEdit().isDebugEnabled())
        qCDebug(lcPlainTextEdit) << "minimumSizeHint =" << hint;
    // The constant keeps long text from pushing the form's other widgets apart.
    return QSize(20, 20);
}

QSize TPlainTextEdit::sizeHint() const
{
    const QSize hint = QAbstractScrollArea::sizeHint();
    if (lcPlainTextEdit().isDebugEnabled())
        qCDebug(lcPlainTextEdit) << "sizeHint =" << hint;
    return QSize(20, 20);
}

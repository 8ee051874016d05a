/*
 * Fixes both size hints and restyles the widget on each setReadOnly call.
 */
#include "widget/controls/text_edit.h"

#include <QtWidgets/QStyle>

TTextEdit::TTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

bool TTextEdit::event(QEvent *event)
{
    return QTextEdit::event(event);
}

QSize TTextEdit::minimumSizeHint() const
{
    // The form's layout decides the size, not the text.
    return QSize(20, 20);
}

void TTextEdit::setReadOnly(bool on)
{
    QTextEdit::setReadOnly(on);
    // Property selectors are evaluated on polishing, so the rules are applied anew here.
    style()->unpolish(this);
    style()->polish(this);
}

QSize TTextEdit::sizeHint() const
{
    return QSize(20, 20);
}

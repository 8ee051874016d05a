/*
 * Runs follow-up work on user edits. textEdited enters textEditedSlot, which converts to upper
 * case at once and, if a delayed behaviour is on, restarts one single-shot timer. Its timeout
 * reads the flags again, so a behaviour switched off during the wait is skipped.
 */
#include "widget/controls/line_edit.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

Q_LOGGING_CATEGORY(lcLineEdit, "kd.widget.line_edit")

TLineEdit::TLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textEdited, not textChanged: text the program sets starts no delayed work.
    connect(this, &QLineEdit::textEdited, this, &TLineEdit::textEditedSlot);
}

void TLineEdit::applyUppercase()
{
    if (!mForceUppercase)
        return;
    // setText moves the cursor to the end, so without the saved position typing mid-text would
    // jump there. It emits textChanged but not textEdited, so the slot isn't entered again.
    const int position = cursorPosition();
    setText(text().toUpper());
    setCursorPosition(position);
}

bool TLineEdit::event(QEvent *event)
{
    return QLineEdit::event(event);
}

void TLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (mSelectAllOnFocus)
        selectAll();
}

void TLineEdit::resizeToContents()
{
    // Polishing first applies the stylesheet's font before the text is measured with it.
    ensurePolished();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    const QSize textSize = option.fontMetrics.boundingRect(measured).size();
    QSize control = style()->sizeFromContents(QStyle::CT_LineEdit, &option, textSize, this);
    control.rwidth() += 6;
    // The minimum size is a floor per dimension: 14 by 22 against a minimum of 40 by 20 gives 40
    // by 22.
    const QSize newSize = control.expandedTo(minimumSize());
    if (lcLineEdit().isDebugEnabled())
        qCDebug(lcLineEdit) << "resizeToContents: text" << textSize << "control" << control << "minimum" << newSize;
    resize(newSize);
}

void TLineEdit::setDelayedEditedSignal(bool on)
{
    mDelayedEditedSignal = on;
}

void TLineEdit::setDelayInterval(int msecs)
{
    mDelayInterval = msecs;
    // Before the first delayed edit there is no timer; the stored interval is then used when it is
    // created.
    if (mDelayTimer)
        mDelayTimer->setInterval(msecs);
}

void TLineEdit::setForceUppercase(bool on)
{
    mForceUppercase = on;
    applyUppercase();
}

void TLineEdit::setResizeToContents(bool on)
{
    mResizeToContents = on;
    if (on)
        resizeToContents();
}

void TLineEdit::setSelectAllOnFocus(bool on)
{
    mSelectAllOnFocus = on;
}

void TLineEdit::textEditedSlot()
{
    applyUppercase();
    if (!mDelayedEditedSignal && !mResizeToContents)
        return;
    if (mDelayTimer) {
        mDelayTimer->stop();
    } else {
        mDelayTimer = new QTimer(this);
        mDelayTimer->setSingleShot(true);
        mDelayTimer->setInterval(mDelayInterval);
        connect(mDelayTimer, &QTimer::timeout, this, &TLineEdit::timerSlot);
    }
    // Every edit restarts the wait, so the work runs once after the user pauses.
    mDelayTimer->start();
}

void TLineEdit::timerSlot()
{
    // Resizing comes first, so receivers of the signal find the field already fitted.
    if (mResizeToContents)
        resizeToContents();
    if (mDelayedEditedSignal)
        emit textEditedDelayed();
}

#include "widget/html/html_text_edit.h"

#include "widget/helpers/link_policy_p.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_editor_log_p.h"
#include "widget/html/safe_text_document.h"

#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>

HtmlTextEdit::HtmlTextEdit(QWidget *parent)
    : TTextEdit(parent)
    , editor(qobject_cast<HtmlEditor *>(parent))
{
    // Stored texts come from other users and shared databases: they may name images but
    // never make the program read local files.
    setDocument(new TSafeTextDocument(this));
}

void HtmlTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        TTextEdit::keyPressEvent(event);
        return;
    }
    if (editor && editor->isSingleLine()) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier) {
        // Soft line breaks and the like are not part of stored texts: nothing is inserted.
        return;
    }
    QTextCursor cursor = textCursor();
    const int headingLevel = cursor.blockFormat().headingLevel();
    if (editor && headingLevel > 0 && cursor.atBlockEnd()) {
        // A heading is followed by body text, as one undo step.
        cursor.beginEditBlock();
        TTextEdit::keyPressEvent(event);
        editor->applyParagraphStyle(0, true);
        cursor.endEditBlock();
        return;
    }
    if (headingLevel > 0) {
        // Splitting a heading gives two headings; the text engine would make the second
        // half body text.
        cursor.beginEditBlock();
        TTextEdit::keyPressEvent(event);
        QTextBlockFormat heading;
        heading.setHeadingLevel(headingLevel);
        textCursor().mergeBlockFormat(heading);
        cursor.endEditBlock();
        return;
    }
    TTextEdit::keyPressEvent(event);
}

void HtmlTextEdit::leaveEvent(QEvent *event)
{
    if (!hoverAnchor.isEmpty()) {
        restoreViewportCursor();
        hoverAnchor.clear();
    }
    TTextEdit::leaveEvent(event);
}

void HtmlTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    hoverAnchor = anchorAt(event->position().toPoint());
    if (!hoverAnchor.isEmpty() && event->modifiers().testFlag(Qt::ControlModifier)) {
        if (viewport()->cursor().shape() != Qt::PointingHandCursor) {
            savedCursor = viewport()->cursor();
            viewport()->setCursor(Qt::PointingHandCursor);
        }
    } else {
        hoverAnchor.clear();
        restoreViewportCursor();
    }
    TTextEdit::mouseMoveEvent(event);
}

void HtmlTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (hoverAnchor.isEmpty()) {
        TTextEdit::mouseReleaseEvent(event);
        return;
    }
    restoreViewportCursor();
    // Only web and mail links leave the program; the policy warns about any other.
    openAllowedLink(QUrl(hoverAnchor, QUrl::StrictMode));
    hoverAnchor.clear();
    event->accept();
}

void HtmlTextEdit::resizeToContents()
{
    ensurePolished();
    const QSizeF documentSize = document()->size();
    QSize size = documentSize.toSize();
    size.rwidth() += 6;
    const QSize result = size.expandedTo(minimumSize());
    qCDebug(lcHtmlEditor) << "resizeToContents: text" << documentSize << "minimum" << result;
    resize(result);
}

void HtmlTextEdit::restoreViewportCursor()
{
    if (viewport()->cursor().shape() == Qt::PointingHandCursor)
        viewport()->setCursor(savedCursor);
}

#pragma once

#include "widget/controls/text_edit.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>

class HtmlEditor;

// The document of an HTML editor. It keeps following its editor's modes after a host
// has moved it into another widget: Return in single-line mode, a Normal paragraph
// after a heading, fitting to its text. Links open on Ctrl+click only, so that a plain
// click on a link edits it.
class HtmlTextEdit : public TTextEdit
{
    Q_OBJECT

public:
    // Only an HtmlEditor creates one, for itself, as the parent.
    explicit HtmlTextEdit(QWidget *parent = nullptr);

    // Resizes the text edit to its document, never below its minimum size.
    void resizeToContents();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void restoreViewportCursor();

    // Guarded: a host that took the text edit out of the editor may outlive the editor.
    QPointer<HtmlEditor> editor;
    QString hoverAnchor;
    QCursor savedCursor;
};

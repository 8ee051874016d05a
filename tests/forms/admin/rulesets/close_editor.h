#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QWidget>

// The window's close button: true when the editor let itself be closed.
inline bool closeEditor(QWidget *editor)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(editor, &event);
    return event.isAccepted();
}

/*
 * Pushes a cursor on construction and pops one on destruction, so the two calls stay paired.
 */
#include "core/guards/override_cursor.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

TOverrideCursor::TOverrideCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

TOverrideCursor::~TOverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

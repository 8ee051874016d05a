#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>

class QWidget;

// The frame position nearest to position at which the window's frame lies wholly inside the
// available area of its screen (its top-left corner inside it when the frame is larger).
QPoint positionOnScreen(const QWidget *window, const QPoint &position);
// Moves a top-level widget to the centre of its parent's window (or of the screen),
// kept inside the available screen area.
void centreOnParentWindow(QWidget *widget, QWidget *parent);
// Sizes a window to the main window less a margin, bounded by the preferred size, and
// centres it there; within the area the main window names (IFormArea) or else the central
// widget of a QMainWindow, so that the tool bars and the status line stay in sight. Without a main window, the widget's
// nearest QMainWindow ancestor (or its parent) is used.
void fitToMainWindow(QWidget *widget, QWidget *mainWindow, const QSize &preferred, int margin);

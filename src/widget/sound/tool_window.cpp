/*
 * Sets up a floating window without a frame line and keeps the wanted shown state in step with
 * visibility.
 */
#include "widget/sound/tool_window.h"

#include "widget/forms/window_flags_helper.h"

TToolWindow::TToolWindow(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , mFlagsHelper(new TWindowFlagsHelper(this, flags))
{
    setFrameShape(QFrame::NoFrame);
}

void TToolWindow::setShown(bool shown)
{
    mShown = shown;
    setVisible(shown);
}

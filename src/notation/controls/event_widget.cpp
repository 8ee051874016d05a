/*
 * Creates a chord frame for the one kind it supports, and styles and scales it before showing it.
 */
#include "notation/controls/event_widget.h"

#include "widget/chord/chord_frame.h"

QWidget *eventWidgetCreate(QWidget *parent, int kind, int height, int width, double zoom)
{
    if (kind != ewkChordFrame)
        return nullptr;
    auto *frame = new TChordFrame(parent);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    frame->setPalette(palette);
    frame->setJazz(false);
    frame->setSelected(false);
    // The conversion cuts off fractions: width 33 at zoom 1.5 gives 49.
    frame->resize(int(width * zoom), int(height * zoom));
    frame->show();
    return frame;
}

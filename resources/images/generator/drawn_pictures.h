/*
 * Declares the drawing functions, each of which paints one whole picture onto the TIconPainter it
 * is given and returns nothing. They keep no state between calls, so they can be called in any
 * order, and none of them clears what is already on the canvas.
 */
#pragma once

#include "icon_painter.h"

// Pictures that no icon theme offers, drawn in the Tango style.
namespace DrawnPictures {

void alarmClock(TIconPainter &icon);
void badgeClock(TIconPainter &icon);
void book(TIconPainter &icon);
void checklist(TIconPainter &icon);
// A true value gives the filled, ticked disc, false the empty ring.
void disc(TIconPainter &icon, bool attempted);
void eraser(TIconPainter &icon);
void eye(TIconPainter &icon);
void filter(TIconPainter &icon);
void highlighter(TIconPainter &icon);
void info(TIconPainter &icon);
void link(TIconPainter &icon);
void listBulleted(TIconPainter &icon);
void listNumbered(TIconPainter &icon);
void magnifier(TIconPainter &icon, bool plus);
void markup(TIconPainter &icon);
void metronome(TIconPainter &icon);
void multipleChoice(TIconPainter &icon);
void padlock(TIconPainter &icon);
void pianoKeys(TIconPainter &icon);
void scriptText(TIconPainter &icon, bool superscript);
void slur(TIconPainter &icon, bool above);
void tapRipple(TIconPainter &icon);
void target(TIconPainter &icon);
void tick(TIconPainter &icon);
void tie(TIconPainter &icon);
void transportPause(TIconPainter &icon);
void transportPlay(TIconPainter &icon);
// Passing false gives the mirror image, pointing left.
void transportSkip(TIconPainter &icon, bool forward);
void transportStop(TIconPainter &icon);
void tuningFork(TIconPainter &icon);
void tuplet(TIconPainter &icon);

} // namespace DrawnPictures

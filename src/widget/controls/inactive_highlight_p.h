#pragma once

class QWidget;

// Gives a view's disabled state the inactive highlight colour, so that a disabled list
// still shows which row is current instead of greying it out with the rest.
void useInactiveHighlightWhenDisabled(QWidget *view);

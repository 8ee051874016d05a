#pragma once

class QAbstractItemView;
class QAbstractScrollArea;

// Clears the hover highlight of a list, table or tree after a row was reselected by the
// program, so that no row stays highlighted that the mouse no longer points at.
void resetHover(QAbstractScrollArea *view);
// Scrolls the view just enough to show its current index.
void scrollToCurrent(QAbstractItemView *view);

#pragma once

class QWidget;

// After one of its choices was hidden or shown, a box that may grow and shrink takes its
// new size hint; a box fixed in either direction keeps its size.
void resizeOptionalBox(QWidget *box);

#pragma once

#include <QtGui/QFont>

class QEvent;
class QScrollBar;
class QString;
class QWidget;
class QWizard;

// Lays out the children of a widget before the widget itself, so that sizes read
// afterwards are final.
void activateLayouts(QWidget *widget);
// Moves the focus to the next child of the widget that takes focus by Tab, is enabled
// and visible; null when there is none.
QWidget *focusNextChild(QWidget *widget);
// The font actually matched for the requested one, so that a widget can pin the font
// it was polished with.
QFont resolvedFont(const QFont &font);
// The width of a vertical (or height of a horizontal) scroll bar in its style; 0 for none.
int scrollBarExtent(QScrollBar *scrollBar);
// The program's texts on a wizard's buttons. The next and finish texts are also given
// back without their mnemonic and arrow, for instruction texts that name the buttons.
void setWizardButtonTexts(QWizard *wizard, QString *nextText, QString *finishText);

// Mouse, wheel, tablet, touch and context-menu events: what a disabled control that
// must stay silent swallows.
bool isPointerInputEvent(const QEvent *event);

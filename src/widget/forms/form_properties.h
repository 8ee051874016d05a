#pragma once

class QObject;
class QWidget;

// Gives every image-less tool button, and every push button without text or image,
// below root the skin image of its object name, unless the button's "no-add-image"
// property is true.
void addButtonImages(QWidget *root);
// The button box's rejecting button closes the dialog through reject; its accepting
// button is left to the dialog's own handling.
void connectDialogButtons(QObject *dialog, QObject *buttonBox);
// Marks the main window as not the mobile layout, for the stylesheet.
void clearMobileProperty(QObject *object);
// The form keeps the size it is given: no adjustSize on polish, no centring on show.
void setNoAdjustSize(QObject *object);

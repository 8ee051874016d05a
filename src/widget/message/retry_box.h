#pragma once

#include <QtWidgets/QMessageBox>

// Asks whether to try a failed step again, under the arrow cursor: the text, the detail as
// informative or detailed text as the program shows details, Retry (the default) beside
// the other button, and a button that copies the text and the detail. Returns the standard
// button chosen.
QMessageBox::StandardButton execRetryBox(QWidget *parent, const QString &title, const QString &text,
                                         const QString &detail, QMessageBox::StandardButton otherButton,
                                         QMessageBox::Icon icon = QMessageBox::NoIcon);

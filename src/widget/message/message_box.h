#pragma once

#include <QtWidgets/QMessageBox>

// The program's message box: its buttons keep the width of their own text, so that a
// long caption such as "Copy to clipboard..." is not squeezed or stretched.
class TMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit TMessageBox(QWidget *parent = nullptr);

    // Links in the box's texts open only through the program's link handler, with
    // its scheme allow-list, instead of Qt's open-anything default. Call it once all
    // texts are set.
    static void guardLinks(QMessageBox *box);

protected:
    bool event(QEvent *event) override;
};

#pragma once

#include "widget/popup/pop_up_menu.h"

#include <QtCore/QPointer>

class QAbstractButton;

// A pop-up menu bound to a button: the button shows the current item's text and opens
// the menu under itself when clicked.
class TPopUpComboMenu : public TPopUpMenu
{
    Q_OBJECT

public:
    // The button is not owned; it usually sits in the widget the menu covers.
    explicit TPopUpComboMenu(QAbstractButton *button, QWidget *parent = nullptr);

private Q_SLOTS:
    void button_clicked();
    void on_listWidget_currentItemChanged(QListWidgetItem *item, QListWidgetItem *previous);

private:
    QPointer<QAbstractButton> button;
};

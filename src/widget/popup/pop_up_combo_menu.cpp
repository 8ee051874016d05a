#include "widget/popup/pop_up_combo_menu.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QListWidget>

TPopUpComboMenu::TPopUpComboMenu(QAbstractButton *button, QWidget *parent)
    : TPopUpMenu(parent)
    , button(button)
{
    // The base form connected the slots it knows by name before this class existed.
    connect(listWidget(), &QListWidget::currentItemChanged, this, &TPopUpComboMenu::on_listWidget_currentItemChanged);
    if (button)
        connect(button, &QAbstractButton::clicked, this, &TPopUpComboMenu::button_clicked);
}

void TPopUpComboMenu::button_clicked()
{
    popUp(button, QRect());
}

void TPopUpComboMenu::on_listWidget_currentItemChanged(QListWidgetItem *item, QListWidgetItem *)
{
    if (button)
        button->setText(item ? item->text() : QString());
}

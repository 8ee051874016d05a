#include "widget/popup/pop_up_menu.h"

#include "ui_pop_up_menu.h"
#include "widget/skin/skinning.h"

#include <QtGui/QAction>

TPopUpMenu::TPopUpMenu(QWidget *parent)
    : TPopUpDialog(parent)
    , ui(std::make_unique<Ui::PopUpMenu>())
{
    ui->setupUi(this);
    frame = ui->frame;
    background = ui->background;
    ui->listWidget->clear();
    ui->listWidget->setIconSize(QSize(32, 32));
}

TPopUpMenu::~TPopUpMenu() = default;

void TPopUpMenu::addItem(QAction *action)
{
    ui->listWidget->addItem(new QListWidgetItem(action->icon(), action->text()));
    mActions.append(action);
}

void TPopUpMenu::beforeShow()
{
    if (QListWidgetItem *item = ui->listWidget->currentItem())
        ui->listWidget->scrollToItem(item);
}

void TPopUpMenu::clearItems()
{
    ui->listWidget->clear();
    mActions.clear();
}

void TPopUpMenu::fitToSpace(const QSize &space)
{
    QListWidget *list = ui->listWidget;
    list->setMinimumHeight(qMin(list->sizeHintForRow(0) * list->count(), space.height() - padding()));
    ui->frame->adjustSize();
}

QListWidget *TPopUpMenu::listWidget() const
{
    return ui->listWidget;
}

void TPopUpMenu::on_listWidget_itemClicked(QListWidgetItem *)
{
    if (updating)
        return;
    // The current row, not the clicked item: they are the same after a click, and the
    // row is what indexes the actions.
    const int row = ui->listWidget->currentRow();
    QAction *action = row >= 0 && row < mActions.size() ? mActions.at(row) : nullptr;
    hide();
    if (action)
        emit triggered(action);
}

int TPopUpMenu::padding()
{
    switch (TSkinning::instance()->skinSize()) {
    case 1:
        return 20;
    case 2:
        return 40;
    default:
        return 0;
    }
}

void TPopUpMenu::prepareSize()
{
    QListWidget *list = ui->listWidget;
    const int width = padding() + list->sizeHintForColumn(0);
    list->setMinimumWidth(width);
    list->setMaximumWidth(width);
    list->setMinimumHeight(list->sizeHintForRow(0) * qMin(list->count(), 4));
    list->adjustSize();
    ui->frame->adjustSize();
}

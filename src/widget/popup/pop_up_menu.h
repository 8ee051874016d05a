#pragma once

#include "widget/popup/pop_up_dialog.h"

#include <QtCore/QList>

#include <memory>

class QAction;
class QListWidget;
class QListWidgetItem;

namespace Ui {
class PopUpMenu;
}

// A pop-up list of actions: a click on an item closes the pop-up and reports the item's
// action.
class TPopUpMenu : public TPopUpDialog
{
    Q_OBJECT

public:
    explicit TPopUpMenu(QWidget *parent = nullptr);
    ~TPopUpMenu() override;

    // Appends a row showing the action's icon and text. The menu does not own the action.
    void addItem(QAction *action);
    void clearItems();
    QListWidget *listWidget() const;

    // Set by the owner while it changes the list, so that no click is reported meanwhile.
    bool updating = false;

Q_SIGNALS:
    void triggered(QAction *action);

protected:
    void beforeShow() override;
    void fitToSpace(const QSize &space) override;
    void prepareSize() override;

private Q_SLOTS:
    virtual void on_listWidget_itemClicked(QListWidgetItem *item);

private:
    // Extra width and the room kept free below the list, larger for the touch skins.
    static int padding();

    std::unique_ptr<Ui::PopUpMenu> ui;
    // One per list row, in row order.
    QList<QAction *> mActions;
};

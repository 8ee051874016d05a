#pragma once

#include "widget/controls/group_box.h"

#include <memory>

class QListWidgetItem;
class TGuitarTab;
class TListWidget;

namespace Ui {
class TZGuiSymInfoWidget;
}

// The guitar symbol panel of lesson pages: the guitar symbols in a list, and the tab of
// the one chosen.
class TZGuiSymInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TZGuiSymInfoWidget(QWidget *parent = nullptr);
    ~TZGuiSymInfoWidget() override;

    TListWidget *symbolList() const;
    TGuitarTab *symbolTab() const;

private Q_SLOTS:
    void on_symbolList_currentItemChanged(QListWidgetItem *current);

private:
    std::unique_ptr<Ui::TZGuiSymInfoWidget> ui;
};

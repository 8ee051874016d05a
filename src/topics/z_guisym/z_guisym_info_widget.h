#pragma once

#include "widget/controls/group_box.h"

// The guitar symbol panel of lesson pages: a chord list with the guitar tab of the chord chosen.
// For now the panel shows only its title; its contents come with its topic.
class TZGuiSymInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TZGuiSymInfoWidget(QWidget *parent = nullptr);
};

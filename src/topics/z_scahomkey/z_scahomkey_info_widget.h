#pragma once

#include "widget/controls/group_box.h"

// The home key panel of lesson pages: a scale or mode list with the home key of the one chosen.
// For now the panel shows only its title; its contents come with its topic.
class TZScaHomKeyInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TZScaHomKeyInfoWidget(QWidget *parent = nullptr);
};

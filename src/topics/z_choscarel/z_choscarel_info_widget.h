#pragma once

#include "widget/controls/group_box.h"

// The chord-scale panel of lesson pages: a chord list with the scales related to the chord chosen.
// For now the panel shows only its title; its contents come with its topic.
class TZChoScaRelInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TZChoScaRelInfoWidget(QWidget *parent = nullptr);
};

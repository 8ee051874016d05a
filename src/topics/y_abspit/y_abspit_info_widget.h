#pragma once

#include "widget/controls/group_box.h"

// The absolute pitch panel of lesson pages: a piano keyboard whose keys sound their pitch,
// through MIDI or as a sine tone.
// For now the panel shows only its title; its contents come with its topic.
class TYAbsPitInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TYAbsPitInfoWidget(QWidget *parent = nullptr);
};
